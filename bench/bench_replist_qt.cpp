// The Qt peer of bench_replist: QStandardItemModel with QXmlStreamReader
// and QXmlStreamWriter.
#include <QFile>
#include <QStandardItemModel>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include "bench_replist.h"

namespace replist_bench {

// The model sits behind TImpl so that the shared header needs no Qt include; it is owned by FImpl,
// which the constructor fills with make_unique.
struct TQtPeer::TImpl {
  QStandardItemModel Model;
};

TQtPeer::TQtPeer() : FImpl(std::make_unique<TImpl>()) {}
// Defaulted here, where TImpl is complete, because the unique_ptr must see the full type to delete
// it.
TQtPeer::~TQtPeer() = default;

void TQtPeer::Fill() {
  QStandardItemModel &m = FImpl->Model;
  // clear drops the items of an earlier Fill, and restarting from kSeed gives the same rows as
  // fillList, which calls RowTexts in the same order.
  m.clear();
  m.setColumnCount(kCols);
  m.setRowCount(kRows);
  uint32_t x = kSeed;
  std::string t[kCols];
  for (int32_t r = 0; r < kRows; ++r) {
    RowTexts(x, t);
    for (int32_t c = 0; c < kCols; ++c)
      m.setItem(r, c, new QStandardItem(QString::fromStdString(t[c])));
  }
}

int TQtPeer::Load(const std::string &File) {
  QStandardItemModel &m = FImpl->Model;
  QFile f(QString::fromStdString(File));
  // A file that cannot be opened returns 0 rows, which BM_QtModel_Load reports as "not read"; the
  // model is left as it was.
  if (!f.open(QIODevice::ReadOnly))
    return 0;
  QXmlStreamReader rd(&f);
  m.clear();
  while (!rd.atEnd()) {
    // Only start elements are handled; readElementText reads through the end tag, so the loop
    // resumes after the element.
    if (rd.readNext() != QXmlStreamReader::StartElement)
      continue;
    const auto name = rd.name();
    if (name == QLatin1String("numcols")) {
      // The size is set from numcols and numrows before any cell arrives, so the returned count
      // comes from numrows, not from the cells read.
      m.setColumnCount(rd.readElementText().toInt());
    } else if (name == QLatin1String("numrows")) {
      m.setRowCount(rd.readElementText().toInt());
    } else if (name == QLatin1String("cell")) {
      const auto a = rd.attributes();
      const int c = a.value(QLatin1String("ix")).toInt();
      const int r = a.value(QLatin1String("iy")).toInt();
      const QString text = rd.readElementText();
      // ix and iy are 1-based, as Save writes them; a missing or non-numeric ix converts to 0 and
      // that cell is skipped.
      if (c >= 1)
        m.setItem(r - 1, c - 1, new QStandardItem(text));
    }
  }
  return m.rowCount();
}

void TQtPeer::Save(const std::string &File) {
  const QStandardItemModel &m = FImpl->Model;
  QFile f(QString::fromStdString(File));
  if (!f.open(QIODevice::WriteOnly))
    return;
  QXmlStreamWriter w(&f);
  w.writeStartDocument();
  w.writeStartElement(QStringLiteral("replist"));
  w.writeAttribute(QStringLiteral("id"), QStringLiteral("bench"));
  // The same layout Load reads: the two counts first, then one cell element per item with its
  // 1-based column (ix) and row (iy).
  w.writeTextElement(QStringLiteral("numcols"), QString::number(m.columnCount()));
  w.writeTextElement(QStringLiteral("numrows"), QString::number(m.rowCount()));
  for (int r = 0; r < m.rowCount(); ++r)
    for (int c = 0; c < m.columnCount(); ++c) {
      w.writeStartElement(QStringLiteral("cell"));
      w.writeAttribute(QStringLiteral("ix"), QString::number(c + 1));
      w.writeAttribute(QStringLiteral("iy"), QString::number(r + 1));
      w.writeCharacters(m.item(r, c)->text());
      w.writeEndElement();
    }
  w.writeEndElement();
  w.writeEndDocument();
}

// Uses the model's default ascending order on the item texts.
void TQtPeer::Sort(int Column) { FImpl->Model.sort(Column); }

} // namespace replist_bench

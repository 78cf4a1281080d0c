// The report list's data with 10^5 rows x 6 columns: saving and loading its
// XML file and sorting one column, beside the same data in a
// QStandardItemModel written with QXmlStreamWriter, loaded with
// QXmlStreamReader (from the same file) and sorted with its sort.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QStandardItemModel>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cstdint>
#include <cstdio>
#include <string>

#include "widgets/ZYR_replist.h"

using namespace zyr;

namespace {

constexpr int32_t kRows = 100000;
constexpr int32_t kCols = 6;

std::string scratch(const char *name) { return std::string("/tmp/zyr_bench_replist_") + name + ".xml"; }

// Texts of one row, reproducible.
void rowTexts(uint32_t &x, std::string (&t)[kCols]) {
  auto next = [&x] {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    return x;
  };
  t[0] = "Name " + std::to_string(next() % 50000);
  t[1] = std::to_string(next() % 100000);
  t[2] = "Sample & " + std::to_string(next() % 977);
  t[3] = "2024-" + std::to_string(1 + next() % 12) + "-" + std::to_string(1 + next() % 28);
  t[4] = std::to_string(next() % 1000) + "." + std::to_string(next() % 100);
  t[5] = "id" + std::to_string(next());
}

void fillList(TRLData &d) {
  d.SetNrCols(kCols);
  d.SetNrRows(kRows);
  uint32_t x = 2463534242u;
  std::string t[kCols];
  for (int32_t r = 1; r <= kRows; ++r) {
    rowTexts(x, t);
    for (int32_t c = 1; c <= kCols; ++c)
      d.SetElem(c, r, t[c - 1]);
  }
}

void fillModel(QStandardItemModel &m) {
  m.clear();
  m.setColumnCount(kCols);
  m.setRowCount(kRows);
  uint32_t x = 2463534242u;
  std::string t[kCols];
  for (int32_t r = 0; r < kRows; ++r) {
    rowTexts(x, t);
    for (int32_t c = 0; c < kCols; ++c)
      m.setItem(r, c, new QStandardItem(QString::fromStdString(t[c])));
  }
}

// Reads a replist file into the model: numcols, numrows, then the cells.
void loadModel(QStandardItemModel &m, const QString &file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly))
    return;
  QXmlStreamReader rd(&f);
  m.clear();
  while (!rd.atEnd()) {
    if (rd.readNext() != QXmlStreamReader::StartElement)
      continue;
    const auto name = rd.name();
    if (name == QLatin1String("numcols")) {
      m.setColumnCount(rd.readElementText().toInt());
    } else if (name == QLatin1String("numrows")) {
      m.setRowCount(rd.readElementText().toInt());
    } else if (name == QLatin1String("cell")) {
      const auto a = rd.attributes();
      const int c = a.value(QLatin1String("ix")).toInt();
      const int r = a.value(QLatin1String("iy")).toInt();
      const QString text = rd.readElementText();
      if (c >= 1)
        m.setItem(r - 1, c - 1, new QStandardItem(text));
    }
  }
}

void saveModel(const QStandardItemModel &m, const QString &file) {
  QFile f(file);
  if (!f.open(QIODevice::WriteOnly))
    return;
  QXmlStreamWriter w(&f);
  w.writeStartDocument();
  w.writeStartElement(QStringLiteral("replist"));
  w.writeAttribute(QStringLiteral("id"), QStringLiteral("bench"));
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

void BM_RepList_Save(benchmark::State &state) {
  TRLData d(nullptr);
  fillList(d);
  for (auto _ : state)
    d.SaveAsXMLFile(scratch("ours"), "bench");
  std::remove(scratch("ours").c_str());
}

void BM_RepList_Load(benchmark::State &state) {
  {
    TRLData d(nullptr);
    fillList(d);
    d.SaveAsXMLFile(scratch("load"), "bench");
  }
  TRLData e(nullptr);
  for (auto _ : state)
    benchmark::DoNotOptimize(e.LoadFromXMLFile(scratch("load"), "bench"));
  if (e.NrOfRows() != kRows)
    state.SkipWithError("not read");
  std::remove(scratch("load").c_str());
}

void BM_RepList_Sort(benchmark::State &state) {
  TRLData d(nullptr);
  fillList(d);
  for (auto _ : state) {
    d.UnSort(); // the stored order, random by column 1
    d.Sort(1, 0, true);
  }
}

void BM_QtModel_Save(benchmark::State &state) {
  QStandardItemModel m;
  fillModel(m);
  for (auto _ : state)
    saveModel(m, QString::fromStdString(scratch("qt")));
  std::remove(scratch("qt").c_str());
}

void BM_QtModel_Load(benchmark::State &state) {
  {
    TRLData d(nullptr);
    fillList(d);
    d.SaveAsXMLFile(scratch("qtload"), "bench");
  }
  QStandardItemModel m;
  for (auto _ : state)
    loadModel(m, QString::fromStdString(scratch("qtload")));
  if (m.rowCount() != kRows)
    state.SkipWithError("not read");
  std::remove(scratch("qtload").c_str());
}

void BM_QtModel_Sort(benchmark::State &state) {
  QStandardItemModel m;
  fillModel(m);
  for (auto _ : state) {
    state.PauseTiming();
    m.sort(5); // random by column 0, as our stored order is
    state.ResumeTiming();
    m.sort(0);
  }
}

} // namespace

BENCHMARK(BM_RepList_Save)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtModel_Save)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepList_Load)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtModel_Load)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepList_Sort)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtModel_Sort)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

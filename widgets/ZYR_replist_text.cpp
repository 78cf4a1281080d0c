// The report list's text files: delimited text (CSV) in and out, lines of a
// text file into a column, and an HTML table.
#include <algorithm>
#include <array>
#include <limits>

#include "base/ZYR_htmlsupport.h"
#include "base/ZYR_zyrbase.h"
#include "platform/ZYP_SysUtils.h"
#include "widgets/ZYR_replist.h"
#include "widgets/ZYR_replist_p.h"

namespace zyr {

namespace {

using TRecord = std::vector<std::string>;

// The whole file as text (Latin-1 on disk).
std::string loadText(const std::string &FName) {
  TMemoryStream m;
  m.LoadFromFile(FName);
  return Latin1ToUtf8(std::string(reinterpret_cast<const char *>(m.Memory()), size_t(m.Size())));
}

// The delimiter of csvUnknown: the most frequent of ";", ",", ":" and TAB
// outside double quotes before the first line end outside them (the first
// in that order on a tie; "," when there is none).
char guessDelimiter(const std::string &Text) {
  std::array<size_t, 5> count{};
  bool quoted = false;
  for (char ch : Text) {
    if (ch == '"')
      quoted = !quoted;
    else if (!quoted && (ch == '\n' || ch == '\r'))
      break;
    else if (!quoted && ResolveCSVDelimiter(ch) != csvUnknown)
      ++count[ResolveCSVDelimiter(ch)];
  }
  const auto best = std::max_element(count.begin() + 1, count.end());
  return *best == 0 ? ',' : CSVDelimiters[best - count.begin()];
}

// Records of RFC 4180 text: a field that begins with a double quote runs to
// the next single double quote ("" inside stands for one) and may hold the
// delimiter and line breaks; text after its closing quote is kept. Records
// end at LF or CR LF; empty lines are skipped; an unclosed quote runs to the
// end of the text.
std::vector<TRecord> parseCSV(const std::string &Text, char Delim) {
  std::vector<TRecord> records;
  TRecord rec;
  std::string field;
  bool quoted = false, wasQuoted = false, lineHasText = false;
  auto endField = [&] {
    rec.push_back(std::move(field));
    field.clear();
    wasQuoted = false;
  };
  auto endRecord = [&] {
    if (lineHasText) {
      endField();
      records.push_back(std::move(rec));
    }
    rec.clear();
    field.clear();
    wasQuoted = false;
    lineHasText = false;
  };
  for (size_t i = 0; i < Text.size(); ++i) {
    const char ch = Text[i];
    if (quoted) {
      if (ch != '"')
        field += ch;
      else if (i + 1 < Text.size() && Text[i + 1] == '"')
        field += Text[++i];
      else
        quoted = false;
      continue;
    }
    if (ch == '\n' || (ch == '\r' && i + 1 < Text.size() && Text[i + 1] == '\n')) {
      if (ch == '\r')
        ++i;
      endRecord();
      continue;
    }
    lineHasText = true;
    if (ch == '"' && field.empty() && !wasQuoted)
      quoted = wasQuoted = true;
    else if (ch == Delim)
      endField();
    else
      field += ch;
  }
  endRecord();
  return records;
}

// A CSV field: quoted when asked or when it holds the delimiter, a double
// quote or a line break; quotes inside doubled.
std::string csvField(const std::string &Text, char Delim, bool QuoteAll) {
  const bool quote = QuoteAll || Text.find_first_of(std::string("\"\r\n") + Delim) != std::string::npos;
  if (!quote)
    return Text;
  std::string r = "\"";
  for (char ch : Text) {
    r += ch;
    if (ch == '"')
      r += '"';
  }
  return r + '"';
}

struct TRange {
  int32_t C1, C2, R1, R2; // R1 > R2: no rows
};

TRange clampRange(int32_t Cols, int32_t Rows, int32_t Left, int32_t Top, int32_t Right,
                  int32_t Bottom) {
  if (Left > Right)
    std::swap(Left, Right);
  if (Top > Bottom)
    std::swap(Top, Bottom);
  return {std::clamp(Left, 0, Cols), std::clamp(Right, 0, Cols), std::max(Top, 1),
          std::min(Bottom, Rows)};
}

// Progress of a long operation in steps of at least 1 %.
class TProgress {
public:
  TProgress(const TOnPercentDoneEvent &Event, TObject *Sender, int64_t Total)
      : FEvent(Event), FSender(Sender), FTotal(std::max<int64_t>(Total, 1)) {
    report(0);
  }
  void At(int64_t Done) {
    const int32_t p = int32_t(std::min<int64_t>(100, Done * 100 / FTotal));
    if (p != FLast)
      report(p);
  }
  void Finish() { report(100); }

private:
  void report(int32_t p) {
    FLast = p;
    if (FEvent)
      FEvent(FSender, p);
  }
  const TOnPercentDoneEvent &FEvent;
  TObject *FSender;
  int64_t FTotal;
  int32_t FLast = -1;
};

} // namespace

int32_t TRLData::ImportCSV(const std::string &FName, TCSVDelimiters Delimiter, bool HeaderLine) {
  const std::string text = loadText(FName);
  const char delim = Delimiter == csvUnknown || Delimiter > csvTab ? guessDelimiter(text)
                                                                   : CSVDelimiters[Delimiter];
  const std::vector<TRecord> records = parseCSV(text, delim);
  const size_t first = HeaderLine && !records.empty() ? 1 : 0;
  size_t cols = 1;
  int64_t fields = 0;
  for (const TRecord &rec : records) {
    cols = std::max(cols, rec.size());
    fields += int64_t(rec.size());
  }
  const size_t rows = records.size() - first;
  // Refused before anything changes: more than 2^31-1 cells, or a ragged
  // file whose longest record would make every short one pay for its
  // length (memory and time would grow with the square of the file).
  if (cols > size_t(std::numeric_limits<int32_t>::max()) ||
      rows > size_t(std::numeric_limits<int32_t>::max()))
    RaiseError<EZYRRLDataError>(this, "not enough memory on heap");
  checkCells(int32_t(cols), int32_t(rows));
  const int64_t cells = (int64_t(cols) + 1) * int64_t(std::max<size_t>(rows, 1));
  if (cells > std::max(MaxCSVFreeCells, CSVCellsPerField * (fields + int64_t(records.size()))))
    RaiseError<EZYRRLDataError>(
        this, "CSV file too ragged: " + std::to_string(cols) + " columns by " + std::to_string(rows) +
                  " rows for " + std::to_string(fields) + " fields");
  // Built aside and taken over when complete: formats stay, names of the
  // columns kept too unless a header line gives them.
  TRLData fresh(nullptr);
  fresh.Strings->SetAllocRowsBy(Strings->AllocRowsBy());
  fresh.SetNrCols(int32_t(cols));
  fresh.SetNrRows(int32_t(rows));
  for (int32_t c = 1; c <= std::min(int32_t(cols), FNrOfCols); ++c) {
    fresh.FColName[size_t(c - 1)] = FColName[size_t(c - 1)];
    fresh.FColumnFormat[size_t(c - 1)] = FColumnFormat[size_t(c - 1)];
  }
  TProgress progress(OnPercentDone, this, int64_t(rows));
  if (first == 1)
    for (size_t c = 0; c < records[0].size(); ++c)
      fresh.SetColName(int32_t(c + 1), records[0][c]);
  for (size_t r = 0; r < rows; ++r) {
    const TRecord &rec = records[first + r];
    for (size_t c = 0; c < rec.size(); ++c)
      fresh.SetElem(int32_t(c + 1), int32_t(r + 1), rec[c]);
    progress.At(int64_t(r + 1));
  }
  adoptTable(fresh);
  progress.Finish();
  return int32_t(rows);
}

std::string TRLData::csvText(TCSVDelimiters Delimiter, bool AddHeader, bool QuoteAll,
                             int32_t LeftCol, int32_t TopRow, int32_t RightCol,
                             int32_t BottomRow) {
  const char delim = Delimiter == csvUnknown || Delimiter > csvTab ? ',' : CSVDelimiters[Delimiter];
  const TRange g = clampRange(FNrOfCols, FNrOfRows, LeftCol, TopRow, RightCol, BottomRow);
  std::string out;
  auto line = [&](auto text) {
    for (int32_t c = g.C1; c <= g.C2; ++c) {
      if (c > g.C1)
        out += delim;
      out += csvField(text(c), delim, QuoteAll);
    }
    out += "\r\n";
  };
  if (AddHeader)
    line([this](int32_t c) { return GetColName(c); });
  TProgress progress(OnPercentDone, this, int64_t(g.R2) - g.R1 + 1);
  for (int32_t r = g.R1; r <= g.R2; ++r) {
    line([this, r](int32_t c) { return GetElem(c, r); });
    progress.At(int64_t(r) - g.R1 + 1);
  }
  progress.Finish();
  return out;
}

void TRLData::ExportCSV(const std::string &FName, TCSVDelimiters Delimiter, bool AddHeader,
                        bool QuoteAll, int32_t LeftCol, int32_t TopRow, int32_t RightCol,
                        int32_t BottomRow) {
  const std::string text =
      csvText(Delimiter, AddHeader, QuoteAll, LeftCol, TopRow, RightCol, BottomRow);
  TextFile f(FName);
  f.Rewrite();
  f.Write(text);
  f.Close();
}

int32_t TRLData::LoadLinesFromFile(int32_t Col, int32_t FirstRow, const std::string &FName) {
  if (Col < 0 || Col > FNrOfCols)
    return 0;
  std::vector<std::string> lines;
  {
    TextFile f(FName);
    f.Reset();
    while (!f.Eof())
      lines.push_back(f.ReadLn());
    f.Close();
  }
  const int32_t from = std::clamp(FirstRow, 1, FNrOfRows + 1);
  const int64_t needed = int64_t(from) - 1 + int64_t(lines.size());
  if (needed > std::numeric_limits<int32_t>::max())
    RaiseError<EZYRRLDataError>(this, "not enough memory on heap");
  if (needed > FNrOfRows)
    SetNrRows(int32_t(needed));
  TProgress progress(OnPercentDone, this, int64_t(lines.size()));
  for (size_t k = 0; k < lines.size(); ++k) {
    SetElem(Col, from + int32_t(k), lines[k]);
    progress.At(int64_t(k) + 1);
  }
  progress.Finish();
  return int32_t(lines.size());
}

void TRLData::ExportHTMLTable(const std::string &FName, int32_t LeftCol, int32_t TopRow,
                              int32_t RightCol, int32_t BottomRow,
                              const std::vector<int32_t> &ColWidths, int32_t Border,
                              int32_t CellPadding, int32_t CellSpacing, int32_t WidthPercent,
                              bool AddHeader, const std::string &Title,
                              const std::string &Caption, const std::string &Footer) {
  const TRange g = clampRange(FNrOfCols, FNrOfRows, LeftCol, TopRow, RightCol, BottomRow);
  using replist::EscapeText;
  std::string out = DefaultHTMLHead(Title, "", "", "", true);
  std::string table = "<table";
  auto attr = [&table](const char *name, int32_t v, const char *unit = "") {
    table += std::string(" ") + name + "=\"" + std::to_string(v) + unit + "\"";
  };
  if (Border >= 0)
    attr("border", Border);
  if (CellPadding >= 0)
    attr("cellpadding", CellPadding);
  if (CellSpacing >= 0)
    attr("cellspacing", CellSpacing);
  if (WidthPercent >= 1)
    attr("width", WidthPercent, "%");
  out += table + ">\r\n";
  if (!Caption.empty())
    out += "<caption>" + EscapeText(Caption) + "</caption>\r\n";
  auto row = [&](const char *cellTag, int32_t r, auto text) {
    out += "<tr>";
    for (int32_t c = g.C1; c <= g.C2; ++c) {
      const size_t k = size_t(c - g.C1);
      std::string t = text(c);
      BeforeHTMLExport(t, c, r);
      out += std::string("<") + cellTag;
      if (k < ColWidths.size() && ColWidths[k] >= 1)
        out += " width=\"" + std::to_string(ColWidths[k]) + "\"";
      out += ">" + EscapeText(t) + "</" + cellTag + ">";
    }
    out += "</tr>\r\n";
  };
  if (AddHeader)
    row("th", 0, [this](int32_t c) { return GetColName(c); });
  TProgress progress(OnPercentDone, this, int64_t(g.R2) - g.R1 + 1);
  for (int32_t r = g.R1; r <= g.R2; ++r) {
    row("td", r, [this, r](int32_t c) { return GetElem(c, r); });
    progress.At(int64_t(r) - g.R1 + 1);
  }
  out += "</table>\r\n";
  if (!Footer.empty())
    out += "<p>" + EscapeText(Footer) + "</p>\r\n";
  out += DefaultHTMLFoot(true);
  TextFile f(FName);
  f.Rewrite();
  f.Write(out);
  f.Close();
  progress.Finish();
}

} // namespace zyr

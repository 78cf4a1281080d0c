// TDataTable: loading ASC data files.
//
// After the four header lines (read by ReadHeaderOfASC): the column names
// when switch 2 is on, then one record per row, [attribute] [name] value
// (1) .. value(C), and, when switch 4 is on, an optional block
//
//   <VARTYPES>
//   2 Nominal <1=red><2=green>
//   3 Ratio
//   </VARTYPES>
//
// Tokens are separated by any characters up to code 32; names may be quoted
// with double quotes; "NAN" and "###" mark cells that are not a number and
// empty cells.
#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>
#include <system_error>

#include "base/ZYR_filesys.h"
#include "base/ZYR_stringl.h"
#include "numerics/ZYR_datatable.h"
#include "numerics/ZYR_datatable_p.h"
#include "numerics/ZYR_math1.h"
#include "platform/ZYP_SysUtils.h"
#include "platform/ZYP_TextFile.h"

namespace zyr {

namespace {

// A file this short may declare this many columns although it cannot hold a
// token for each; beyond it, a column count needs a character and a
// separator in the file per column.
constexpr int64_t kFreeColumns = 4096;
// Rows are allocated as records arrive, starting with this many.
constexpr int32_t kFirstRows = 64;
// A name token is cut while it is read, so that an unclosed quote cannot
// collect the whole file.
constexpr size_t kNameBytesKept = 4 * MaxDTNameLeng;

const char *const kMissingName = "(.;#;.)";

// One name token: blanks and control characters before it skipped; it ends
// at a blank or control character unless quoted. Empty at the end of the
// file; "(.;#;.)" gives an empty name too.
std::string readNameToken(TextFile &F) {
  std::string name;
  TQuotedStrState state = vsStart;
  while (!F.Eof()) {
    if (ParseQuotedName(char32_t(F.ReadChar()), U'"', name, state))
      break;
    if (name.size() > kNameBytesKept)
      name.resize(kNameBytesKept); // may split a character: cut properly below
  }
  name = LeftChars(name, MaxDTNameLeng);
  return name == kMissingName ? std::string() : name;
}

// The text of a decimal integer as the platform's StrToInt converts it;
// anything else raises its conversion error.
int32_t decimalOrRaise(const std::string &Text) {
  if (!IsValidDecInt(Text))
    throw EConvertError("'" + Text + "' is not a valid integer value");
  return StrToInt(Text);
}

} // namespace

void TDataTable::applyVarTypeLine(const std::string &Line) {
  const size_t blank = Line.find(' ');
  const int32_t col = decimalOrRaise(Line.substr(0, blank == std::string::npos ? 0 : blank));
  const size_t wordStart = blank + 1;
  const size_t wordEnd = std::min(Line.find(' ', wordStart), Line.size());
  const std::string word = Line.substr(wordStart, wordEnd - wordStart);
  uint8_t type;
  if (SameText(word, MScaleTypeNames[mstNominal]))
    type = mstNominal;
  else if (SameText(word, MScaleTypeNames[mstOrdinal]))
    type = mstOrdinal;
  else if (SameText(word, MScaleTypeNames[mstRatio]))
    type = mstRatio;
  else
    return;
  SetMScaleType(col, type);
  // The identifiers "<n=text>", one directly after the other; trailing
  // blanks of the line do not count. Each item begins with its bracket, so
  // anything else in its place ends up in the number and fails there.
  size_t end = Line.size();
  while (end > wordEnd && Line[end - 1] == ' ')
    --end;
  size_t pos = wordEnd + 1;
  while (pos < end) {
    const size_t numStart = pos + 1;
    const size_t eq = std::min(Line.find('=', numStart), end);
    const int32_t ix = decimalOrRaise(Line.substr(numStart, eq - numStart));
    const size_t textStart = std::min(eq + 1, end);
    const size_t close = std::min(Line.find('>', textStart), end);
    SetNominalID(col, ix, Line.substr(textStart, close - textStart));
    pos = close + 1;
  }
}

int32_t TDataTable::readASCBody(const std::string &FileName) {
  std::string comment;
  int32_t nc = 0, nr = 0;
  bool withAttrib = false, withColNames = false, withRowNames = false, withVarTypes = false;
  int32_t result = ReadHeaderOfASC(FileName, comment, nc, nr, withAttrib, withColNames,
                                   withRowNames, withVarTypes);
  if (result != 0)
    return result;
  nc = std::max(nc, 0);
  nr = std::max(nr, 0);
  // A hostile header must not make us allocate what the file cannot hold.
  std::error_code ec;
  const auto fileSize = std::filesystem::file_size(FileName, ec);
  const int64_t bytes = ec ? 0 : int64_t(std::min<uintmax_t>(fileSize, INT64_MAX / 4));
  if (nc > std::max(kFreeColumns, (bytes + 1) / 2))
    return -6;

  FComment = comment;
  TextFile f(FileName);
  f.Reset();
  for (int i = 0; i < 4; ++i)
    (void)f.ReadLn();

  // A fresh table of nc columns: shrinking to nothing drops every item, so
  // that growing again gives defaults everywhere.
  resizeStorage(0, 0, false);
  int32_t capacity = std::min(nr, kFirstRows);
  resizeStorage(nc, capacity, false);

  // Names and attributes are stored without events (the events fire once
  // at the end); the checks guard against handlers of the events that do
  // fire while reading and change the size.
  if (withColNames)
    for (int32_t c = 1; c <= nc && !f.Eof(); ++c) {
      const std::string name = readNameToken(f);
      if (validCol(c))
        FColNames[size_t(c - 1)] = name;
    }

  int32_t r = 0;
  while (result == 0 && r < nr) {
    ++r;
    if (r > capacity) {
      capacity = int32_t(std::min<int64_t>(nr, 2 * int64_t(capacity)));
      resizeStorage(nc, capacity, false);
    }
    // A record without any item reads nothing, so it cannot fail on its own
    // and would repeat up to the row count of the header: whatever text
    // follows is not a record, and neither is the end of the file.
    if (nc == 0 && (f.SeekEof() || (!withAttrib && !withRowNames))) {
      result = -6;
      break;
    }
    if (withAttrib) {
      try {
        const double a = f.ReadReal();
        if (!(std::fabs(a) <= 2147483647.0))
          result = -5;
        else if (validRow(r))
          FRowAttrib[size_t(r - 1)] = int32_t(Round(a));
      } catch (const EInOutError &) {
        result = -5;
      }
      if (result != 0)
        break;
    }
    if (withRowNames) {
      const std::string name = readNameToken(f);
      if (validRow(r))
        FRowNames[size_t(r - 1)] = name;
    }
    for (int32_t c = 1; c <= nc && result == 0; ++c) {
      std::string word;
      try {
        word = StripLTBlanks(ReadNextWordInTextFile(f));
      } catch (const EInOutError &) {
        result = -6;
        break;
      }
      if (word == "NAN") {
        FData->SetVal(c, r, 0.0);
        SetCellState(c, r, dtsNaN);
      } else if (word == "###") {
        FData->SetVal(c, r, 0.0);
        SetCellState(c, r, dtsEmpty);
      } else {
        double v;
        int code;
        Val(word, v, code);
        // A number beyond the double range is as unreadable as any other.
        if (code != 0 || word.empty() || !std::isfinite(v))
          result = -6;
        else
          FData->SetVal(c, r, v);
      }
    }
  }
  // A failing load is undone by the caller.
  resizeStorage(nc, r, false);

  if (withVarTypes) {
    bool inBlock = false;
    while (!f.Eof()) {
      const std::string line = f.ReadLn();
      if (!inBlock) {
        inBlock = NumberedPos("<VARTYPES>", line, 1, true, 1) > 0;
      } else if (NumberedPos("</VARTYPES>", line, 1, true, 1) > 0) {
        break;
      } else {
        applyVarTypeLine(line);
      }
    }
  }
  f.Close();
  return result;
}

int32_t TDataTable::ReadFromASCFile(const std::string &FileName) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(FileName, ec))
    return -8;
  const int32_t oldCols = FNrOfColumns, oldRows = FNrOfRows;
  // No resize event while reading; one at the end.
  TDataTableResizeEvent resizeEvent = std::move(OnResize);
  OnResize = nullptr;
  int32_t result = 0;
  std::exception_ptr failure;
  {
    MatrixMute mute(FData);
    // What the table holds now, put back when the file fails: a failed
    // load changes nothing.
    TMatrix values(nullptr);
    const int32_t cols = FNrOfColumns, rows = FNrOfRows;
    const size_t stateStride = FStateStride;
    std::string comment;
    std::vector<int32_t> colAttrib, rowAttrib;
    std::vector<TColumnSetup> colSetup;
    std::vector<uint8_t> cellState;
    std::vector<TDTNameStr> colNames, rowNames;
    bool saved = false;
    try {
      values.CopyFromMatrix(FData);
      comment = FComment;
      colAttrib = FColAttrib;
      rowAttrib = FRowAttrib;
      colSetup = FColSetup;
      cellState = FCellState;
      colNames = FColNames;
      rowNames = FRowNames;
      saved = true;
      result = readASCBody(FileName);
    } catch (...) {
      failure = std::current_exception();
    }
    if (saved && (failure || result != 0)) {
      FData->CopyFromMatrix(&values);
      FNrOfColumns = cols;
      FNrOfRows = rows;
      FComment.swap(comment);
      FColAttrib.swap(colAttrib);
      FRowAttrib.swap(rowAttrib);
      FColSetup.swap(colSetup);
      FCellState.swap(cellState);
      FStateStride = stateStride;
      FColNames.swap(colNames);
      FRowNames.swap(rowNames);
    }
  }
  hookMatrix();
  OnResize = std::move(resizeEvent);
  fire(OnChange, this);
  fire(OnChangeCellState, this);
  fire(OnChangeAttrib, this);
  fire(OnChangeNames, this);
  fire(OnChangeSetup, this);
  if (OnResize)
    OnResize(this, oldCols, oldRows, FNrOfColumns, FNrOfRows);
  if (failure)
    std::rethrow_exception(failure);
  return result;
}

} // namespace zyr

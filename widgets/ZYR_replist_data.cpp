// TRLData: the cells, columns, check marks, rows, sorting, clipboard text and
// copying of the report list's content model.
#include <algorithm>
#include <limits>
#include <new>

#include "base/ZYR_stringl.h"
#include "platform/ZYP_Clipbrd.h"
#include "platform/ZYP_SysUtils.h"
#include "widgets/ZYR_replist.h"
#include "widgets/ZYR_replist_p.h"

namespace zyr {

EZYRRLDataError::~EZYRRLDataError() = default;
EZYRRepListError::~EZYRRepListError() = default;

namespace replist {

// Returns the byte length of the first UTF-8 character, or 0 for an empty string. The check-mark
// code uses it to strip the leading mark character.
size_t FirstCharLen(const std::string &s) {
  if (s.empty())
    return 0;
  char32_t cp;
  return Utf8CharAt(s, 0, cp);
}

// Steps over up to n UTF-8 characters and cuts there, so a string of at most n characters comes
// back whole. With "äbc" and n 2 the cut falls after 3 bytes, giving "äb".
std::string CutToChars(const std::string &s, size_t n) {
  size_t i = 0;
  for (size_t k = 0; k < n && i < s.size(); ++k) {
    char32_t cp;
    i += Utf8CharAt(s, i, cp);
  }
  return i >= s.size() ? s : s.substr(0, i);
}

// Counts characters, not bytes, by stepping from one UTF-8 character to the next.
size_t CharCount(const std::string &s) {
  size_t n = 0;
  for (size_t i = 0; i < s.size(); ++n) {
    char32_t cp;
    i += Utf8CharAt(s, i, cp);
  }
  return n;
}

} // namespace replist

namespace {

// These limits are in characters and are enforced through CutToChars in SetColName and
// SetColumnFormat.
constexpr size_t kMaxColName = 50;
constexpr size_t kMaxColFormat = 80;

// Column 3 gets the name "C-3".
std::string defaultColName(int32_t c) { return "C-" + std::to_string(c); }

// Restores a notification of the cell store when the scope ends.
struct TQuietChange {
  TStringArray &S;
  TNotifyEvent Saved;
  // Moves the store's change handler out and clears it, so the SetString calls made in its scope
  // fire no change notifications. Copies are deleted because each copy would restore the handler
  // again.
  explicit TQuietChange(TStringArray &s) : S(s), Saved(std::move(s.OnChange)) {
    S.OnChange = nullptr;
  }
  ~TQuietChange() { S.OnChange = std::move(Saved); }
  TQuietChange(const TQuietChange &) = delete;
  TQuietChange &operator=(const TQuietChange &) = delete;
};

} // namespace

using replist::FirstCharLen;

// The store is created in the initializer list, where a lambda turns bad_alloc and
// EZYRDStructError into a null pointer. The body then reports a null store, like any bad_alloc
// during setup, as EZYRRLDataError.
TRLData::TRLData(TComponent *AOwner)
    : TNonVisualComponent(AOwner), Strings([] {
        try {
          return std::make_unique<TStringArray>(nullptr);
        } catch (const std::bad_alloc &) {
          return std::unique_ptr<TStringArray>();
        } catch (const EZYRDStructError &) {
          return std::unique_ptr<TStringArray>();
        }
      }()) {
  try {
    if (!Strings)
      throw std::bad_alloc();
    // The store is sized to one column and one row and then emptied. The column lists get entries
    // for one column, so every list starts out with one column.
    Strings->SetAllocRowsBy(10);
    (void)Strings->Resize(1, 1);
    Strings->Clear();
    FColName.assign(1, defaultColName(1));
    FColumnFormat.assign(1, std::string());
    FColButMode.assign(1, cmNone);
  } catch (const std::bad_alloc &) {
    RaiseError<EZYRRLDataError>(this, "failed to initialize (out of memory)");
  }
  // This is set only after setup has succeeded. The store's sort key hook goes through
  // BeforeSortExchange, which calls the user handler only if one is set.
  Strings->OnBeforeSortExchange = [this](TObject *Sender, const std::string &In,
                                          std::string &Out) {
    BeforeSortExchange(Sender, In, Out);
  };
}

TRLData::~TRLData() = default;

// ---- size ------------------------------------------------------------------------

void TRLData::countersForRows() {
  // Counts cells including column 0, clamped to the int32 range, with a step of 1% plus 1. 99 rows
  // by 4 columns give 495 cells and a step of 5. Zero rows count as 1 cell, so the step stays 1.
  const int64_t n = int64_t(FNrOfRows) * (int64_t(FNrOfCols) + 1);
  FFeedbkNumCells = n == 0 ? 1 : int32_t(std::min<int64_t>(n, std::numeric_limits<int32_t>::max()));
  FFeedbkStep = FFeedbkNumCells / 100 + 1;
}

void TRLData::countersForCols() {
  // Works like countersForRows, except that zero rows count as one row, so 0 rows by 4 columns
  // give 5 cells.
  const int64_t n = int64_t(std::max(FNrOfRows, 1)) * (int64_t(FNrOfCols) + 1);
  FFeedbkNumCells = int32_t(std::min<int64_t>(n, std::numeric_limits<int32_t>::max()));
  FFeedbkStep = FFeedbkNumCells / 100 + 1;
}

void TRLData::checkCells(int32_t Nc, int32_t Nr) const {
  // Cells are counted with column 0; beyond 2^31-1 of them the progress
  // counters would no longer fit. Checked before anything is allocated.
  const int64_t cells = (int64_t(Nc) + 1) * int64_t(std::max(Nr, 1));
  if (cells > std::numeric_limits<int32_t>::max())
    RaiseError<EZYRRLDataError>(this, "not enough memory on heap");
}

// The cell count is checked before the store is touched. A false return and a bad_alloc from
// Resize both become EZYRRLDataError. At least one row is always requested.
void TRLData::resizeStrings(int32_t Nc, int32_t Nr) {
  checkCells(Nc, Nr);
  bool ok = false;
  try {
    ok = Strings->Resize(Nc, std::max(Nr, 1));
  } catch (const std::bad_alloc &) {
    ok = false;
  }
  if (!ok)
    RaiseError<EZYRRLDataError>(this, "not enough memory on heap");
}

void TRLData::SetNrRows(int32_t n) {
  // Negative counts act as 0.
  if (n < 0)
    n = 0;
  if (n == 0) {
    // The store refuses 0 rows: its rows are emptied instead, so that rows
    // added later start empty.
    Strings->Clear();
  } else {
    // If this throws, FNrOfRows and the counters keep their old values.
    resizeStrings(FNrOfCols, n);
  }
  FNrOfRows = n;
  countersForRows();
}

void TRLData::SetNrCols(int32_t n) {
  // At least one column is kept.
  if (n <= 0)
    n = 1;
  const int32_t old = FNrOfCols;
  if (n == old)
    return;
  checkCells(n, FNrOfRows);
  // The new column lists are built aside first, so a failed allocation or resize leaves the old
  // names, formats and modes in place. Growing from 3 to 5 columns keeps three entries and adds
  // "C-4", "C-5", empty formats and cmNone. Shrinking drops the tail.
  std::vector<std::string> names, formats;
  std::vector<TCheckMode> modes;
  try {
    names.reserve(size_t(n));
    formats.reserve(size_t(n));
    modes.reserve(size_t(n));
    const size_t kept = size_t(std::min(old, n));
    names.assign(FColName.begin(), FColName.begin() + kept);
    formats.assign(FColumnFormat.begin(), FColumnFormat.begin() + kept);
    modes.assign(FColButMode.begin(), FColButMode.begin() + kept);
    for (int32_t c = int32_t(kept) + 1; c <= n; ++c)
      names.push_back(defaultColName(c));
    formats.resize(size_t(n));
    modes.resize(size_t(n), cmNone);
  } catch (const std::bad_alloc &) {
    RaiseError<EZYRRLDataError>(this, "not enough memory on heap");
  }
  resizeStrings(n, FNrOfRows);
  // The new lists are committed only after the store has its new size.
  FColName = std::move(names);
  FColumnFormat = std::move(formats);
  FColButMode = std::move(modes);
  FNrOfCols = n;
  countersForCols();
}

void TRLData::SetCommonHeader(const std::string &Value) {
  if (Value != FCommonHeader)
    FCommonHeader = Value;
}

// ---- cells -------------------------------------------------------------------------

std::string TRLData::GetElem(int32_t Col, int32_t Row) const {
  // Out-of-range cells read as empty. In a check column the stored text starts with the mark
  // character, which is cut off here.
  if (!inCell(Col, Row))
    return std::string();
  std::string s = Strings->GetString(Col, Row);
  if (isCheckCol(Col))
    s.erase(0, FirstCharLen(s));
  return s;
}

void TRLData::SetElem(int32_t Col, int32_t Row, const std::string &Text) {
  if (!inCell(Col, Row))
    return;
  // The existing mark is kept in front of the new text. An empty cell gets a blank mark, so it
  // starts unchecked.
  if (isCheckCol(Col)) {
    const std::string old = Strings->GetString(Col, Row);
    const std::string mark = old.empty() ? std::string(" ") : old.substr(0, FirstCharLen(old));
    Strings->SetString(Col, Row, mark + Text);
  } else {
    Strings->SetString(Col, Row, Text);
  }
}

bool TRLData::GetElemChecked(int32_t Col, int32_t Row) const {
  if (!isCheckCol(Col) || !inCell(Col, Row))
    return false;
  const std::string s = Strings->GetString(Col, Row);
  // Any first byte other than a blank counts as checked, and an empty text is unchecked.
  return !s.empty() && s[0] != ' ';
}

// Writes 'X' or a blank as the mark. The cell is rewritten only when the first byte differs or the
// first character spans more than one byte; in that case the whole first character is replaced by
// the one-byte mark.
void TRLData::setCheckChar(int32_t c, int32_t r, bool Checked) {
  const std::string old = Strings->GetString(c, r);
  const char mark = Checked ? 'X' : ' ';
  if (old.empty())
    Strings->SetString(c, r, std::string(1, mark));
  else if (old[0] != mark || FirstCharLen(old) != 1)
    Strings->SetString(c, r, mark + old.substr(FirstCharLen(old)));
}

void TRLData::SetElemChecked(int32_t Col, int32_t Row, bool Checked) {
  if (!isCheckCol(Col) || !inCell(Col, Row))
    return;
  // In a radio column every mark is cleared first, so at most one row stays checked. Unchecking
  // therefore leaves the column with no checked row.
  if (FColButMode[size_t(Col - 1)] == cmRadio)
    SetAllCheckmarksOfColIntern(Col, false, false);
  setCheckChar(Col, Row, Checked);
}

long double TRLData::GetAsNumber(int32_t Col, int32_t Row) const {
  // The stored text, mark included, is kept only for the error message.
  const std::string stored = Strings && inCell(Col, Row) ? Strings->GetString(Col, Row) : "";
  const std::string text = GetElem(Col, Row);
  // After StripLTBlanks a comma becomes a point, so "1,5" reads as 1.5. An empty result gives 0
  // rather than an error.
  const std::string t = ReplaceCharInString(StripLTBlanks(text), ',', '.');
  if (t.empty())
    return 0;
  long double v = 0;
  int code = 0;
  Val(t, v, code);
  // A nonzero code from Val means the text did not parse, and an EZYRDStructError naming the cell
  // is raised.
  if (code != 0)
    throw EZYRDStructError(ClassErrorText("TRLData", "invalid numeric string: [" +
                                                         std::to_string(Col) + "," +
                                                         std::to_string(Row) + "]: " + stored));
  return v;
}

std::string TRLData::GetCellDefaultValue(int32_t Col, int32_t Row) const {
  if (!inCol(Col))
    return std::string();
  // The default comes from the column's format string and may depend on Row.
  return ColumnFormatDefaultValue(FColumnFormat[size_t(Col - 1)], Row);
}

// ---- columns -----------------------------------------------------------------------

std::string TRLData::GetColName(int32_t Col) const {
  return inCol(Col) ? FColName[size_t(Col - 1)] : std::string();
}

void TRLData::SetColName(int32_t Col, const std::string &Name) {
  if (inCol(Col))
    FColName[size_t(Col - 1)] = replist::CutToChars(Name, kMaxColName);
}

std::string TRLData::GetColumnFormat(int32_t Col) const {
  return inCol(Col) ? FColumnFormat[size_t(Col - 1)] : std::string();
}

void TRLData::SetColumnFormat(int32_t Col, const std::string &Format) {
  if (inCol(Col))
    FColumnFormat[size_t(Col - 1)] = replist::CutToChars(Format, kMaxColFormat);
}

TCheckMode TRLData::GetColCheckMode(int32_t Col) const {
  return inCol(Col) ? FColButMode[size_t(Col - 1)] : cmNone;
}

void TRLData::SetColCheckMode(int32_t Col, TCheckMode Mode) {
  // Invalid columns, modes beyond cmRadio and unchanged modes are ignored.
  if (!inCol(Col) || Mode > cmRadio || FColButMode[size_t(Col - 1)] == Mode)
    return;
  const TCheckMode old = FColButMode[size_t(Col - 1)];
  // Change notifications stay off for the whole rewrite, including the clearing of marks below.
  TQuietChange quiet(*Strings);
  // Turning a plain column into a check column puts a blank (unchecked) mark in front of each
  // non-empty text. Empty texts stay empty and also read as unchecked. The reverse change strips
  // the first character. Switching between cmBox and cmRadio leaves the texts as they are.
  if (old == cmNone) {
    for (int32_t r = 1; r <= FNrOfRows; ++r) {
      const std::string s = Strings->GetString(Col, r);
      if (!s.empty())
        Strings->SetString(Col, r, " " + s);
    }
  } else if (Mode == cmNone) {
    for (int32_t r = 1; r <= FNrOfRows; ++r) {
      const std::string s = Strings->GetString(Col, r);
      if (!s.empty())
        Strings->SetString(Col, r, s.substr(FirstCharLen(s)));
    }
  }
  FColButMode[size_t(Col - 1)] = Mode;
  // A box column may hold several marks and a radio column may not, so all marks are cleared.
  if (old == cmBox && Mode == cmRadio)
    SetAllCheckmarksOfColIntern(Col, false, false);
}

// Returns true only for cmBox, so radio columns report false.
bool TRLData::GetCheckedCol(int32_t Col) const { return GetColCheckMode(Col) == cmBox; }

void TRLData::SetCheckedCol(int32_t Col, bool Value) {
  SetColCheckMode(Col, Value ? cmBox : cmNone);
}

// Searches case-insensitively from the last column down, so among equal names the highest column
// wins. Partial matches a substring, and an empty partial pattern returns -1 instead of matching
// the last column. -1 means the name was not found.
int32_t TRLData::ColumnIndex(const std::string &Head, bool Partial) const {
  const std::string h = LowerCase(Head);
  if (Partial && h.empty())
    return -1;
  for (int32_t c = FNrOfCols; c >= 1; --c) {
    const std::string name = LowerCase(FColName[size_t(c - 1)]);
    if (Partial ? name.find(h) != std::string::npos : name == h)
      return c;
  }
  return -1;
}

// ---- check marks -------------------------------------------------------------------

void TRLData::SetAllCheckmarksOfColIntern(int32_t Col, bool Checked, bool EnabledRowsOnly) {
  if (!isCheckCol(Col))
    return;
  for (int32_t r = 1; r <= FNrOfRows; ++r)
    if (!EnabledRowsOnly || (Strings->GetRowAttrib(r) & rlaDisabled) == 0)
      setCheckChar(Col, r, Checked);
}

void TRLData::SetAllCheckmarksOfCol(int32_t Col, bool Checked) {
  const TCheckMode m = GetColCheckMode(Col);
  // A radio column may only be cleared as a whole, never fully checked. Plain columns are ignored.
  if (m == cmBox || (m == cmRadio && !Checked))
    SetAllCheckmarksOfColIntern(Col, Checked, false);
}

void TRLData::InvertAllCheckmarksOfColIntern(int32_t Col, bool EnabledRowsOnly) {
  // Only box columns can be inverted.
  if (GetColCheckMode(Col) != cmBox)
    return;
  for (int32_t r = 1; r <= FNrOfRows; ++r) {
    if (EnabledRowsOnly && (Strings->GetRowAttrib(r) & rlaDisabled) != 0)
      continue;
    const std::string s = Strings->GetString(Col, r);
    // An empty cell becomes a checked cell holding just the mark. Otherwise an 'X' turns to a
    // blank and any other first character turns to 'X'.
    if (s.empty())
      Strings->SetString(Col, r, "X");
    else
      Strings->SetString(Col, r, (s[0] == 'X' ? " " : "X") + s.substr(FirstCharLen(s)));
  }
}

void TRLData::InvertAllCheckmarksOfCol(int32_t Col) { InvertAllCheckmarksOfColIntern(Col, false); }

int32_t TRLData::CountCheckedElemsInCol(int32_t Col) const {
  int32_t n = 0;
  if (isCheckCol(Col))
    for (int32_t r = 1; r <= FNrOfRows; ++r)
      n += GetElemChecked(Col, r) ? 1 : 0;
  return n;
}

int32_t TRLData::CountCheckedElemsInRow(int32_t Row) const {
  int32_t n = 0;
  // Columns without check marks add nothing, because GetElemChecked returns false for them.
  for (int32_t c = 1; c <= FNrOfCols; ++c)
    n += GetElemChecked(c, Row) ? 1 : 0;
  return n;
}

int32_t TRLData::FirstCheckedElemInCol(int32_t Col) const {
  if (isCheckCol(Col))
    for (int32_t r = 1; r <= FNrOfRows; ++r)
      if (GetElemChecked(Col, r))
        return r;
  // Rows are 1-based, so 0 means no row is checked.
  return 0;
}

int32_t TRLData::FirstCheckedElemInRow(int32_t Row) const {
  for (int32_t c = 1; c <= FNrOfCols; ++c)
    if (GetElemChecked(c, Row))
      return c;
  // Columns are 1-based, so 0 means no column is checked in this row.
  return 0;
}

// ---- rows and whole contents -------------------------------------------------------

void TRLData::RemoveRow(int32_t Row) {
  // Out-of-range rows are ignored. The store's sorting is committed before its row is emptied, and
  // then the row count drops by one.
  if (Row < 1 || Row > FNrOfRows)
    return;
  Strings->CommitSorting();
  // The store empties a single row (texts and attribute) instead of removing it.
  Strings->RemoveRow(Row);
  --FNrOfRows;
}

void TRLData::RemoveEmptyRows() {
  if (FNrOfRows == 0)
    return;
  // A row counts as empty when every column from 0 up reads empty through GetElem, so a check mark
  // alone does not keep a row.
  auto rowEmpty = [this](int32_t r) {
    for (int32_t c = 0; c <= FNrOfCols; ++c)
      if (!GetElem(c, r).empty())
        return false;
    return true;
  };
  // One pass: the kept rows move up in their display order.
  Strings->CommitSorting();
  // Each kept row is copied up to the next free slot. With rows 1 and 3 empty and rows 2 and 4
  // filled, row 2 goes to slot 1 and row 4 to slot 2, leaving kept at 2.
  int32_t kept = 0;
  for (int32_t r = 1; r <= FNrOfRows; ++r)
    if (!rowEmpty(r)) {
      ++kept;
      if (kept != r)
        Strings->CopyRow(r, kept);
    }
  // No row was empty, so the store and the counters stay as they were.
  if (kept == FNrOfRows)
    return;
  // The store cannot hold 0 rows, so one row is kept and then emptied.
  if (kept == 0) {
    (void)Strings->Resize(FNrOfCols, 1);
    Strings->RemoveRow(1);
  } else {
    (void)Strings->Resize(FNrOfCols, kept);
  }
  FNrOfRows = kept;
  countersForRows();
}

void TRLData::CopyRow(int32_t Source, int32_t Target) {
  // Both rows must lie in 1..FNrOfRows, or nothing is copied.
  if (Source < 1 || Source > FNrOfRows || Target < 1 || Target > FNrOfRows)
    return;
  Strings->CopyRow(Source, Target);
}

void TRLData::Sort(int32_t Col, int32_t SecCol, bool Ascending) {
  // The sort settings are recorded before sorting starts.
  FSortColumn = Col;
  FSortColumnSec = SecCol;
  FSortOrder = Ascending;
  // Without a handler the key hook would only copy every text twice per
  // comparison: the store then compares the texts themselves.
  TBeforeSortExchgEvent hook;
  // The store's hook is moved into hook only when there is no user handler. TRestore puts it back
  // when the scope ends, even if Sort throws, and leaves the slot alone when hook stayed empty.
  if (!OnBeforeSortExchange)
    std::swap(hook, Strings->OnBeforeSortExchange);
  struct TRestore {
    TBeforeSortExchgEvent &Slot, &Saved;
    ~TRestore() {
      if (Saved)
        Slot = std::move(Saved);
    }
  } restore{Strings->OnBeforeSortExchange, hook};
  Strings->Sort(Col, SecCol, Ascending);
}

void TRLData::UnSort() {
  // -1 marks that there is no sort column; FSortOrder keeps its value.
  FSortColumn = -1;
  FSortColumnSec = -1;
  Strings->UnSort();
}

void TRLData::Fill(const std::string &Text) {
  for (int32_t c = 1; c <= FNrOfCols; ++c) {
    // Check columns keep their state as a one-byte mark. An empty or blank-marked cell becomes
    // unchecked, and any other cell gets 'X'.
    const bool check = isCheckCol(c);
    for (int32_t r = 1; r <= FNrOfRows; ++r) {
      if (!check) {
        Strings->SetString(c, r, Text);
        continue;
      }
      const std::string old = Strings->GetString(c, r);
      Strings->SetString(c, r, (old.empty() || old[0] == ' ' ? " " : "X") + Text);
    }
  }
}

void TRLData::Clear() {
  // Cells are emptied and each column's name, format and check mode are reset, while the row and
  // column counts stay the same.
  Strings->Clear();
  for (int32_t c = 1; c <= FNrOfCols; ++c) {
    FColName[size_t(c - 1)] = defaultColName(c);
    FColumnFormat[size_t(c - 1)].clear();
    FColButMode[size_t(c - 1)] = cmNone;
  }
}

void TRLData::adoptTable(TRLData &Fresh) {
  // The contents are exchanged with Fresh, so Fresh ends up holding the old contents and column
  // lists. The counts and counters are copied from Fresh.
  Strings->ExchangeContents(*Fresh.Strings);
  FColName.swap(Fresh.FColName);
  FColumnFormat.swap(Fresh.FColumnFormat);
  FColButMode.swap(Fresh.FColButMode);
  FNrOfCols = Fresh.FNrOfCols;
  FNrOfRows = Fresh.FNrOfRows;
  FFeedbkNumCells = Fresh.FFeedbkNumCells;
  FFeedbkStep = Fresh.FFeedbkStep;
  UnSort(); // the new contents in their stored order; Strings' OnChange fires
}

// ---- clipboard -------------------------------------------------------------------

std::string TRLData::ClipBoardText(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom,
                                   bool AddHeader, const std::string &Separator) const {
  std::string out;
  // Each call writes one line: the column texts of Left..Right joined by Separator, followed by a
  // line feed.
  auto line = [&](auto text) {
    for (int32_t c = Left; c <= Right; ++c) {
      if (c > Left)
        out += Separator;
      out += text(c);
    }
    out += '\n';
  };
  // The header line is followed by an empty line.
  if (AddHeader) {
    line([this](int32_t c) { return GetColName(c); });
    out += '\n';
  }
  for (int32_t r = Top; r <= Bottom; ++r)
    line([this, r](int32_t c) { return GetElem(c, r); });
  return out;
}

std::string TRLData::ClipBoardText(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom,
                                   bool AddHeader, bool TabSeparated) const {
  if (TabSeparated)
    return ClipBoardText(Left, Top, Right, Bottom, AddHeader, std::string("\t"));
  // Fixed width: each column as wide as its widest stored text (and name),
  // plus one blank; nothing is ever cut.
  std::vector<size_t> width;
  for (int32_t c = Left; c <= Right; ++c) {
    // Widths count the characters of the stored texts, mark character included, and of the names
    // when a header is written. A widest text of 5 characters gives a width of 6.
    size_t w = AddHeader ? replist::CharCount(GetColName(c)) : 0;
    for (int32_t r = Top; r <= Bottom; ++r)
      if (inCell(c, r))
        w = std::max(w, replist::CharCount(Strings->GetString(c, r)));
    width.push_back(w + 1);
  }
  std::string out;
  auto padded = [&](const std::string &t, int32_t c) {
    out += t;
    // The std::min keeps the pad count from wrapping around when a text is longer than its width.
    out.append(width[size_t(c - Left)] - std::min(width[size_t(c - Left)], replist::CharCount(t)),
               ' ');
  };
  if (AddHeader) {
    for (int32_t c = Left; c <= Right; ++c)
      padded(GetColName(c), c);
    // The header is followed by an empty line, as in the separated form.
    out += "\n\n";
  }
  for (int32_t r = Top; r <= Bottom; ++r) {
    for (int32_t c = Left; c <= Right; ++c)
      padded(GetElem(c, r), c);
    out += '\n';
  }
  return out;
}

void TRLData::CopyToClipBoard(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom,
                              bool AddHeader, bool TabSeparated) {
  // Both overloads build the text with the matching ClipBoardText and set it as the clipboard's
  // text.
  Clipboard()->SetAsText(ClipBoardText(Left, Top, Right, Bottom, AddHeader, TabSeparated));
}

void TRLData::CopyToClipBoard(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom,
                              bool AddHeader, const std::string &Separator) {
  Clipboard()->SetAsText(ClipBoardText(Left, Top, Right, Bottom, AddHeader, Separator));
}

// ---- copying -----------------------------------------------------------------------

void TRLData::Assign(const TPersistent *Source) {
  // A source of another kind goes to TComponent::Assign, and assigning an object to itself does
  // nothing.
  const auto *src = dynamic_cast<const TRLData *>(Source);
  if (src == nullptr) {
    TComponent::Assign(Source);
    return;
  }
  if (src == this)
    return;
  // The store's handlers stay this object's: the source's would lead to
  // the source and its view.
  TNotifyEvent onChange = Strings->OnChange;
  TOnPercentDoneEvent onPercent = Strings->OnPercentDone;
  TBeforeSortExchgEvent onKey = Strings->OnBeforeSortExchange;
  try {
    // The column lists are copied before the store is assigned. On bad_alloc the saved handlers
    // are restored before the error is raised.
    std::vector<std::string> names = src->FColName, formats = src->FColumnFormat;
    std::vector<TCheckMode> modes = src->FColButMode;
    Strings->Assign(src->Strings.get());
    FColName = std::move(names);
    FColumnFormat = std::move(formats);
    FColButMode = std::move(modes);
  } catch (const std::bad_alloc &) {
    Strings->OnChange = std::move(onChange);
    Strings->OnPercentDone = std::move(onPercent);
    Strings->OnBeforeSortExchange = std::move(onKey);
    RaiseError<EZYRRLDataError>(this, "not enough memory on heap");
  }
  // The saved handlers replace whatever the store's Assign left in them.
  Strings->OnChange = std::move(onChange);
  Strings->OnPercentDone = std::move(onPercent);
  Strings->OnBeforeSortExchange = std::move(onKey);
  // The counts, sort state, comment, header, user sort handler and DataID come from the source,
  // and the counters are recomputed from the copied counts.
  FNrOfCols = src->FNrOfCols;
  FNrOfRows = src->FNrOfRows;
  FSortColumn = src->FSortColumn;
  FSortColumnSec = src->FSortColumnSec;
  FSortOrder = src->FSortOrder;
  FSortToggle = src->FSortToggle;
  Comment = src->Comment;
  FCommonHeader = src->FCommonHeader;
  OnBeforeSortExchange = src->OnBeforeSortExchange;
  DataID = src->DataID;
  countersForCols();
}

void TRLData::AssignTo(TPersistent *Dest) const {
  // A TRLData destination is filled through its own Assign; other destinations go to
  // TComponent::AssignTo.
  if (auto *d = dynamic_cast<TRLData *>(Dest))
    d->Assign(this);
  else
    TComponent::AssignTo(Dest);
}

// ---- events ------------------------------------------------------------------------

void TRLData::BeforeSortExchange(TObject * /*Sender*/, const std::string &InString,
                                 std::string &OutString) {
  // Forwards the store's sort key request to the user handler, with this object as sender. Without
  // a handler, OutString is left as it is.
  if (OnBeforeSortExchange)
    OnBeforeSortExchange(this, InString, OutString);
}

void TRLData::BeforeHTMLExport(std::string &Text, int32_t Col, int32_t Row) {
  // The handler may rewrite Text for the given cell before the cell is exported.
  if (OnBeforeHTMLExport)
    OnBeforeHTMLExport(this, Text, Col, Row);
}

void TRLData::percentDone(int32_t Percent) {
  // Forwards progress to OnPercentDone when it is set.
  if (OnPercentDone)
    OnPercentDone(this, Percent);
}

} // namespace zyr

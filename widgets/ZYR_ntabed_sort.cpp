// The table editor's sorting (through the value matrix's sorting, so that
// the table moves states, names and attributes along and the editor its
// decimal places), and taking another table or another editor's contents.
#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <utility>

#include "numerics/ZYR_containers_p.h"
#include "widgets/ZYR_ntabed_p.h"

namespace zyr {

namespace {

// Sort key given to cells that hold no number.
constexpr double kNoNumber = std::numeric_limits<double>::quiet_NaN();

// Takes the matrix's OnChange aside for its lifetime.
class MatrixChangeHold {
public:
  // The saved handler is moved out, leaving the matrix without one. The destructor moves it back,
  // also when an exception leaves the scope.
  explicit MatrixChangeHold(TMatrix *M) : FMatrix(M), FSaved(std::move(M->OnChange)) {
    M->OnChange = nullptr;
  }
  MatrixChangeHold(const MatrixChangeHold &) = delete;
  MatrixChangeHold &operator=(const MatrixChangeHold &) = delete;
  ~MatrixChangeHold() { FMatrix->OnChange = std::move(FSaved); }

private:
  TMatrix *FMatrix;
  TNotifyEvent FSaved;
};

// Only A to Z are changed; every other byte stays as it is.
std::string lowerAscii(std::string s) {
  for (char &ch : s)
    if (ch >= 'A' && ch <= 'Z')
      ch = char(ch - 'A' + 'a');
  return s;
}

// Ranks of the names (equal names equal ranks), as sort keys.
std::vector<double> nameRanks(std::vector<std::string> Names, bool IgnoreCase) {
  // Keys are positions in the sorted list of distinct names. For ["b", "A", "b"] with IgnoreCase,
  // the names become ["b", "a", "b"], the distinct list is ["a", "b"] and the keys are [1, 0, 1].
  // Without IgnoreCase, byte order puts "A" before "b", which gives the same keys here, but "B"
  // would also sort before "a".
  if (IgnoreCase)
    for (std::string &n : Names)
      n = lowerAscii(std::move(n));
  std::vector<std::string> sorted = Names;
  std::sort(sorted.begin(), sorted.end());
  sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
  std::vector<double> keys(Names.size());
  for (size_t i = 0; i < Names.size(); ++i)
    keys[i] = double(std::lower_bound(sorted.begin(), sorted.end(), Names[i]) - sorted.begin());
  return keys;
}

} // namespace

void TNTabEd::tableSortExchange(uint8_t ExchgWhat, int32_t Index1, int32_t Index2) {
  // Column exchanges with headers included move the decimal places along. FDecP is 0-based while
  // Index1 and Index2 are 1-based, and indexes out of range leave FDecP alone.
  const bool cols = ExchgWhat == TMatrix::smSortCols;
  if (cols && FSortIncludeHd && Index1 >= 1 && Index2 >= 1 && Index1 <= int32_t(FDecP.size()) &&
      Index2 <= int32_t(FDecP.size()))
    std::swap(FDecP[size_t(Index1 - 1)], FDecP[size_t(Index2 - 1)]);
  // Set only inside sortLines. The saved key-line values are swapped along with their lines so
  // each line gets its own value back afterwards, and FSortMoved records that at least one
  // exchange happened.
  if (FSortKeySave != nullptr) {
    FSortMoved = true;
    // An index below FSortKeyLow wraps to a huge size_t and fails the bound check.
    const size_t a = size_t(Index1 - FSortKeyLow), b = size_t(Index2 - FSortKeyLow);
    if (a < FSortKeySave->size() && b < FSortKeySave->size())
      std::swap((*FSortKeySave)[a], (*FSortKeySave)[b]);
  }
}

void TNTabEd::sortLines(bool Columns, std::vector<double> Keys, int32_t KeyLine, bool Ascending,
                        int32_t LowCol, int32_t LowRow, int32_t HighCol, int32_t HighRow,
                        bool WithHeaders) {
  // The matrix sorts by the values of one line of the block. The keys are
  // written into that line for the sort (their places exchanged as the
  // lines move) and its own values put back afterwards, so the values,
  // states, names, attributes and decimals all travel through the one
  // sorting routine.
  TMatrix *m = Data->DataMatrix();
  // First index in the sorted direction. at(i) gives the key-line cell of the i-th line: (low + i,
  // KeyLine) for columns and (KeyLine, low + i) for rows.
  const int32_t low = Columns ? LowCol : LowRow;
  auto at = [&](int32_t i) {
    return Columns ? std::make_pair(low + i, KeyLine) : std::make_pair(KeyLine, low + i);
  };
  std::vector<double> saved(Keys.size());
  HideEditor();
  {
    InternalSuppress hold(this);
    // With OnChange held, the single changes made during the sort report nothing; one report
    // follows after the sort.
    MatrixChangeHold mute(m);
    const bool oldWithNames = Data->SortWithNames();
    // The key line's values are saved and replaced by the keys.
    for (size_t i = 0; i < Keys.size(); ++i) {
      const auto [c, r] = at(int32_t(i));
      saved[i] = m->GetVal(c, r);
      m->SetVal(c, r, Keys[i]);
    }
    // Points to the local saved vector. restore sets it back to null before the vector's scope
    // ends.
    FSortKeySave = &saved;
    FSortKeyLow = low;
    FSortMoved = false;
    FSortIncludeHd = WithHeaders;
    Data->SetSortWithNames(WithHeaders);
    // Example: keys [3, 1] over saved values [a, b], sorted ascending. The exchange swaps saved to
    // [b, a], and writing that back gives each line its own value in its new place.
    auto restore = [&] {
      Data->SetSortWithNames(oldWithNames);
      FSortIncludeHd = false;
      FSortKeySave = nullptr;
      for (size_t i = 0; i < saved.size(); ++i) {
        const auto [c, r] = at(int32_t(i));
        m->SetVal(c, r, saved[i]);
      }
    };
    // On an exception, the settings and the key line are restored before the exception is
    // rethrown.
    try {
      if (Columns)
        m->SortCols(KeyLine, Ascending, LowCol, LowRow, HighCol, HighRow);
      else
        m->SortRows(KeyLine, Ascending, LowCol, LowRow, HighCol, HighRow);
    } catch (...) {
      restore();
      throw;
    }
    restore();
  }
  // When no exchange happened, nothing is reported or repainted.
  if (!FSortMoved)
    return;
  // The table reports its values once (its handler repaints).
  if (m->OnChange)
    m->OnChange(m);
  ChangedCellStates();
  // With headers, names and attributes moved too. Column sorts also moved decimal places, hence
  // ChangedLayout.
  if (WithHeaders) {
    ChangedHeading();
    ChangedAttrib();
    if (Columns)
      ChangedLayout();
  }
  repaint();
}

void TNTabEd::sortByValues(bool Columns, int32_t KeyIx, bool Ascending, int32_t LowCol,
                           int32_t LowRow, int32_t HighCol, int32_t HighRow, bool WithHeaders) {
  const int32_t nc = NormalizeRange(LowCol, HighCol, NrOfColumns());
  const int32_t nr = NormalizeRange(LowRow, HighRow, NrOfRows());
  // KeyIx must lie inside the block across the sort direction: a row between LowRow and HighRow
  // when sorting columns, and a column between LowCol and HighCol otherwise.
  const int32_t lo = Columns ? LowRow : LowCol, hi = Columns ? HighRow : HighCol;
  // Fewer than two lines to sort, or no cells across the sort direction, leaves the table as it
  // is.
  if ((Columns ? nc : nr) < 2 || (Columns ? nr : nc) == 0 || KeyIx < lo || KeyIx > hi)
    return;
  std::vector<double> keys;
  for (int32_t i = Columns ? LowCol : LowRow; i <= (Columns ? HighCol : HighRow); ++i) {
    const int32_t c = Columns ? i : KeyIx, r = Columns ? KeyIx : i;
    // Cells that hold no number get NaN as their key.
    keys.push_back(IsNumber(c, r) ? Data->GetElem(c, r) : kNoNumber);
  }
  sortLines(Columns, std::move(keys), KeyIx, Ascending, LowCol, LowRow, HighCol, HighRow,
            WithHeaders);
}

void TNTabEd::SortCols(int32_t SortRowIx, bool Ascending, int32_t LowCol, int32_t LowRow,
                       int32_t HighCol, int32_t HighRow, bool IncludeHeaders) {
  sortByValues(true, SortRowIx, Ascending, LowCol, LowRow, HighCol, HighRow, IncludeHeaders);
}

void TNTabEd::SortRows(int32_t SortColIx, bool Ascending, int32_t LowCol, int32_t LowRow,
                       int32_t HighCol, int32_t HighRow, bool IncludeHeaders) {
  sortByValues(false, SortColIx, Ascending, LowCol, LowRow, HighCol, HighRow, IncludeHeaders);
}

void TNTabEd::sortByAttributes(bool Columns, bool Ascending, int32_t LowCol, int32_t LowRow,
                               int32_t HighCol, int32_t HighRow) {
  if (NormalizeRange(LowCol, HighCol, NrOfColumns()) == 0 ||
      NormalizeRange(LowRow, HighRow, NrOfRows()) == 0)
    return;
  // Keys are the attributes. The first row (or column) of the block holds them during the sort,
  // and headers always move along.
  std::vector<double> keys;
  if (Columns)
    for (int32_t c = LowCol; c <= HighCol; ++c)
      keys.push_back(Data->GetColAttrib(c));
  else
    for (int32_t r = LowRow; r <= HighRow; ++r)
      keys.push_back(Data->GetRowAttrib(r));
  sortLines(Columns, std::move(keys), Columns ? LowRow : LowCol, Ascending, LowCol, LowRow,
            HighCol, HighRow, true);
}

void TNTabEd::sortByNames(bool Columns, bool Ascending, bool IgnoreCase, int32_t LowCol,
                          int32_t LowRow, int32_t HighCol, int32_t HighRow) {
  if (NormalizeRange(LowCol, HighCol, NrOfColumns()) == 0 ||
      NormalizeRange(LowRow, HighRow, NrOfRows()) == 0)
    return;
  std::vector<std::string> names;
  if (Columns)
    for (int32_t c = LowCol; c <= HighCol; ++c)
      names.push_back(Data->GetColName(c));
  else
    for (int32_t r = LowRow; r <= HighRow; ++r)
      names.push_back(Data->GetRowName(r));
  // Names become numeric ranks, so the same numeric sort serves for names.
  sortLines(Columns, nameRanks(std::move(names), IgnoreCase), Columns ? LowRow : LowCol,
            Ascending, LowCol, LowRow, HighCol, HighRow, true);
}

void TNTabEd::SortColAttributes(bool Ascending, int32_t LowCol, int32_t LowRow, int32_t HighCol,
                                int32_t HighRow) {
  sortByAttributes(true, Ascending, LowCol, LowRow, HighCol, HighRow);
}

void TNTabEd::SortRowAttributes(bool Ascending, int32_t LowCol, int32_t LowRow, int32_t HighCol,
                                int32_t HighRow) {
  sortByAttributes(false, Ascending, LowCol, LowRow, HighCol, HighRow);
}

// Without IgnoreCase, names compare byte by byte.
void TNTabEd::SortColNames(bool Ascending, int32_t LowCol, int32_t LowRow, int32_t HighCol,
                           int32_t HighRow) {
  sortByNames(true, Ascending, false, LowCol, LowRow, HighCol, HighRow);
}

void TNTabEd::SortColNames(bool Ascending, bool IgnoreCase, int32_t LowCol, int32_t LowRow,
                           int32_t HighCol, int32_t HighRow) {
  sortByNames(true, Ascending, IgnoreCase, LowCol, LowRow, HighCol, HighRow);
}

void TNTabEd::SortRowNames(bool Ascending, int32_t LowCol, int32_t LowRow, int32_t HighCol,
                           int32_t HighRow) {
  sortByNames(false, Ascending, false, LowCol, LowRow, HighCol, HighRow);
}

void TNTabEd::SortRowNames(bool Ascending, bool IgnoreCase, int32_t LowCol, int32_t LowRow,
                           int32_t HighCol, int32_t HighRow) {
  sortByNames(false, Ascending, IgnoreCase, LowCol, LowRow, HighCol, HighRow);
}

// ---- other tables ------------------------------------------------------------------------

void TNTabEd::AssignAnotherDataMatrix(TDataTable *NewDTab) {
  // A null table or the current one changes nothing.
  if (NewDTab == nullptr || NewDTab == Data)
    return;
  HideEditor();
  // Column count before the switch, passed to resizeDecimals.
  const int32_t oldCols = NrOfColumns();
  unhookTable(Data);
  // Only a table assigned from outside has a free notification to remove.
  if (FExtMatAssigned)
    RemoveFreeNotification(Data);
  Data = NewDTab;
  // Data is switched first, then FOwnData is reset, so Data never points at a table the reset has
  // released. From here on, FExtMatAssigned marks Data as external.
  FOwnData.reset();
  FExtMatAssigned = true;
  FreeNotification(NewDTab);
  hookTable(NewDTab);
  // The decimal places are resized from the old column count to the new one.
  resizeDecimals(oldCols, NewDTab->NrOfColumns());
  {
    InternalSuppress hold(this);
    applyGridSize();
  }
  ChangedSetup();
  repaint();
}

void TNTabEd::CopyContentsFrom(const TNTabEd *ExtTab) {
  // A null source or this editor itself changes nothing.
  if (ExtTab == nullptr || ExtTab == this)
    return;
  const TDataTable *src = ExtTab->Data;
  HideEditor();
  {
    InternalSuppress hold(this);
    // The destination is resized to the source's size before the values are copied.
    Data->Resize(src->NrOfColumns(), src->NrOfRows());
    Data->DataMatrix()->CopyFromMatrix(src->DataMatrix());
    for (int32_t c = 1; c <= src->NrOfColumns(); ++c) {
      Data->SetColName(c, src->GetColName(c));
      Data->SetColAttrib(c, src->GetColAttrib(c));
      const uint8_t st = src->GetMScaleType(c);
      Data->SetMScaleType(c, st);
      // Nominal identifiers are copied only for nominal and ordinal columns, all MaxNominalIDs of
      // them.
      if (st == mstNominal || st == mstOrdinal)
        for (int32_t i = 1; i <= MaxNominalIDs; ++i)
          Data->SetNominalID(c, i, src->GetNominalID(c, i));
      for (int32_t r = 1; r <= src->NrOfRows(); ++r)
        Data->SetCellState(c, r, src->GetCellState(c, r));
    }
    for (int32_t r = 1; r <= src->NrOfRows(); ++r) {
      Data->SetRowName(r, src->GetRowName(r));
      Data->SetRowAttrib(r, src->GetRowAttrib(r));
    }
  }
  // All reports come after the guard ends.
  ChangedSetup();
  ChangedData();
  ChangedHeading();
  ChangedAttrib();
  ChangedCellStates();
  repaint();
}

bool TNTabEd::CopyCellStatesFrom(const TNTabEd *ExtTab) {
  // Returns false when there is no source or its row or column count differs, so states are copied
  // cell by cell only between tables of equal size.
  if (ExtTab == nullptr || ExtTab->NrOfColumns() != NrOfColumns() ||
      ExtTab->NrOfRows() != NrOfRows())
    return false;
  // Passing this editor itself counts as success without copying.
  if (ExtTab == this)
    return true;
  {
    InternalSuppress hold(this);
    for (int32_t c = 1; c <= NrOfColumns(); ++c)
      for (int32_t r = 1; r <= NrOfRows(); ++r)
        Data->SetCellState(c, r, ExtTab->Data->GetCellState(c, r));
  }
  ChangedCellStates();
  repaint();
  return true;
}

} // namespace zyr

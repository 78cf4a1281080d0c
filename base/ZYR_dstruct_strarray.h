// TStringArray: a two-dimensional table of short texts with an attribute
// byte per row and per column, and a sort index through which the physical
// rows are shown in another (logical) order without moving any text.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/ZYR_dstruct_error.h"
#include "base/ZYR_zyrbase.h"
#include "base/zyrcore_export.h"
#include "platform/ZYP_Classes.h"
#include "platform/ZYP_Published.h"
#include "platform/ZYP_TextFile.h"

namespace zyr {

// Sort key of a cell: OutString arrives as a copy of InString; what the
// handler leaves in it is compared instead of the cell's text.
using TBeforeSortExchgEvent =
    std::function<void(TObject *Sender, const std::string &InString, std::string &OutString)>;

// One block of the string store, offsets 1..32768.
using TStringPool = std::array<uint8_t, 32768>;

// Columns 0..NrOfColumns (column 0 is an extra column beside the numbered
// ones) by rows 1..NrOfRows. Rows given to the operations are logical rows:
// row r is the physical row SortOrder(r). Row attributes belong to physical
// rows and travel with them when the index is sorted.
//
// Texts live in a store of 32768-byte blocks, one entry (a length byte and
// the text) per cell, addressed by a 32-bit handle: (block shl 16) or the
// 1-based offset of the entry, 0 for a cell without entry. A cell keeps at
// most 255 characters (a longer text is cut after the 255th): the length byte
// counts the characters, which follow in UTF-8, one byte each for ASCII. A
// byte of a text that starts no valid UTF-8 sequence is stored as its Latin-1
// character. Rewriting a cell with a text that is not longer in bytes reuses
// its entry; abandoned entries are reclaimed only by GarbageCollection.
//
// Indices out of range are never an error: getters give the empty text, 0
// or -1, setters and row operations do nothing.
class ZYRCORE_EXPORT TStringArray : public TNonVisualComponent {
  Q_OBJECT
  ZYR_PROP_DEF(INT, NrOfColumns, 1)
  ZYR_PROP_DEF(INT, NrOfRows, 1)
  ZYR_PROP_DEF(INT, AllocRowsBy, 10)

public:
  explicit TStringArray(TComponent *AOwner);
  ~TStringArray() override;

  // From another TStringArray: counts, store, sort index, attributes and
  // the three event handlers, without firing. Other sources: EConvertError.
  void Assign(const TPersistent *Source) override;

  // ---- size ---------------------------------------------------------------
  int32_t NrOfColumns() const { return FNCol; }
  void SetNrOfColumns(int32_t Value) { (void)Resize(Value, FNRow); }
  int32_t NrOfRows() const { return FNRow; }
  void SetNrOfRows(int32_t Value) { (void)Resize(FNCol, Value); }
  // Rows are allocated in steps of this many (values below 1 count as 1).
  int32_t AllocRowsBy() const { return FAllocRowsBy; }
  void SetAllocRowsBy(int32_t Value) { FAllocRowsBy = Value; }
  // Number of blocks of the string store.
  int32_t NumBuffers() const { return FNumPoolAddr; }

  // Nc numbered columns by Nr rows. Same size: true, nothing happens. Nc or
  // Nr below 1, or no memory: false (OnChange fires when memory ran out).
  // Otherwise rows that come (back) into existence are empty with attribute
  // 0, the sort index becomes the identity and OnChange fires.
  bool Resize(int32_t Nc, int32_t Nr);
  // One more row (the sort index becomes the identity); the new row count.
  int32_t AddRow();

  // ---- cells ----------------------------------------------------------------
  std::string GetString(int32_t c, int32_t r) const;
  void SetString(int32_t c, int32_t r, const std::string &s);
  std::string Elem(int32_t c, int32_t r) const { return GetString(c, r); }
  void SetElem(int32_t c, int32_t r, const std::string &s) { SetString(c, r, s); }
  // The text without surrounding blanks, "," read as ".": empty gives 0;
  // a text that is no number raises EZYRDStructError.
  double GetAsNumber(int32_t c, int32_t r) const;
  // GetAsNumber clamped to -2147483647..2147483647 and rounded, halves to even.
  int32_t GetAsInteger(int32_t c, int32_t r) const;
  double AsNumber(int32_t c, int32_t r) const { return GetAsNumber(c, r); }
  int32_t AsInteger(int32_t c, int32_t r) const { return GetAsInteger(c, r); }

  uint8_t GetRowAttrib(int32_t r) const;
  void SetRowAttrib(int32_t r, uint8_t b);
  uint8_t RowAttrib(int32_t r) const { return GetRowAttrib(r); }
  // Columns 1..NrOfColumns; column 0 has no attribute.
  uint8_t GetColAttrib(int32_t c) const;
  void SetColAttrib(int32_t c, uint8_t b);
  uint8_t ColAttrib(int32_t c) const { return GetColAttrib(c); }

  // The physical row shown as logical row ix; -1 outside 1..NrOfRows.
  int32_t GetSortOrder(int32_t ix) const;
  int32_t SortOrder(int32_t ix) const { return GetSortOrder(ix); }
  // Sets one entry of the sort index (both in 1..NrOfRows); the caller keeps
  // the index a permutation. No event.
  void SetSortOrder(int32_t ix, int32_t Position);

  // ---- rows and whole contents -------------------------------------------
  // An empty row at logical position r; the other rows keep their view order.
  void InsertRow(int32_t r);
  // Removes logical row r (a single row is emptied instead).
  void RemoveRow(int32_t r);
  // Texts and attribute of logical row Source into logical row Target.
  void CopyRow(int32_t Source, int32_t Target);
  // Empties every cell, resets attributes, sort index and store; no event.
  void Clear();
  // Writes s into every cell; the empty text is Clear.
  void Fill(const std::string &s);
  // True when every row holds only blanks in the column (a column out of
  // range counts as empty) / every column 1..NrOfColumns of the row.
  bool ColumnEmpty(int32_t ACol) const;
  bool RowEmpty(int32_t ARow) const;

  // ---- searching ------------------------------------------------------------
  // First cell, rows outer and columns inner, that contains (FindCell) or
  // equals (FindCellExact) FindStr; without MatchCase A..Z count as a..z.
  // ColLow or ColHigh -1: all columns; RowLow and RowHigh -1: all rows;
  // bounds are clamped and put in order. Col and Row (logical) are set only
  // when found. An empty FindStr is never contained.
  bool FindCell(const std::string &FindStr, bool MatchCase, int32_t ColLow, int32_t ColHigh,
                int32_t RowLow, int32_t RowHigh, int32_t &Col, int32_t &Row) const;
  bool FindCellExact(const std::string &FindStr, bool MatchCase, int32_t ColLow, int32_t ColHigh,
                     int32_t RowLow, int32_t RowHigh, int32_t &Col, int32_t &Row) const;
  // Bisection in column ColIx, which must be sorted (as Sort without a key
  // event sorts it when MatchCase is false). Found: Row is the first of the
  // equal texts (possibly before RowLow). Not found: Row is the last row
  // examined.
  bool FindCellInSortedColumn(const std::string &FindStr, bool MatchCase, int32_t ColIx,
                              int32_t RowLow, int32_t RowHigh, bool ColIsAscending,
                              int32_t &Row) const;

  // ---- sorting ----------------------------------------------------------------
  // Sorts the sort index by column Col (A..Z as a..z), ties broken by column
  // ColSec when it is 1 or more, both through the key event. A comb sort
  // (gaps shrinking by 1.3) starting from the current logical order; equal
  // keys are never exchanged. OnPercentDone fires with 0, after each pass,
  // and with 100; OnChange fires after sorting more than one row.
  void Sort(int32_t Col, int32_t ColSec, bool Ascending);
  // Sort index := identity; fires OnChange.
  void UnSort();
  // Moves the rows physically into their logical order; no event.
  void CommitSorting();
  // Compacts every block of the store; no event.
  void GarbageCollection();
  // OutString := InString, then OnBeforeSortExchange when assigned.
  void BeforeSortExchange(const std::string &InString, std::string &OutString);
  // Fires OnChange when assigned.
  void Changed();
  // Exchanges size, cells, sort index and attributes with Other (not the
  // events or AllocRowsBy); no event. For readers that build a table aside
  // and take it over only when it is complete.
  void ExchangeContents(TStringArray &Other) { swapContents(Other); }

  // ---- XML --------------------------------------------------------------------
  // The element "strarray" of the library's XML files (see
  // ZYR_streams_xmlconv.h) holds the size and the cells that are not empty,
  // in logical order:
  //   <numcols val=2 />  <numrows val=3 />  <cell col=1 row=2>text</cell>
  // Attributes and the sort order are not stored.
  //
  // Appends the element to F, open for writing; DataID becomes its id.
  void WriteToOpenXMLFile(TextFile &F, bool CreateHeader, const std::string &DataID) const;
  // Reads the next element (with the id DataID unless it is empty) from F,
  // open for reading: the array takes its size and cells, with the identity
  // sort order and attributes 0, and OnChange fires once. False, with
  // nothing changed, when there is no such element, when the file ends
  // before its closing tag, or when the element claims a size of more than
  // MaxXMLClaimCells cells ((numcols + 1) x (numrows + 16), a column's own
  // bookkeeping counted as 16 cells) while holding fewer than a quarter of
  // them: empty cells are not written, so a larger claim is taken only as
  // far as the cells in the file bear it out.
  bool ReadFromOpenXMLFile(TextFile &F, const std::string &DataID);
  static constexpr int64_t MaxXMLClaimCells = int64_t(1) << 22;
  // A new file holding the element (with the XML declaration) / the first
  // element of the file. Input and output errors raise EInOutError.
  void SaveAsXMLFile(const std::string &FName, const std::string &DataID) const;
  bool LoadFromXMLFile(const std::string &FName, const std::string &DataID);

  // ---- events -----------------------------------------------------------------
  TNotifyEvent OnChange;
  TOnPercentDoneEvent OnPercentDone;
  TBeforeSortExchgEvent OnBeforeSortExchange;

protected:
  void AssignTo(TPersistent *Dest) const override;

  // Fields; rows and columns are stored 0-based (physical row p at p - 1,
  // column attribute c at c - 1).
  int32_t FNCol = 1;
  int32_t FNRow = 1;
  int32_t FAllocRowsBy = 10;
  int32_t FRAllocated = 10;
  int32_t FNumPoolAddr = 1;
  std::vector<int32_t> FFirstFree;                    // per block
  std::vector<std::vector<uint32_t>> FPoiArray;       // [column][physical row - 1]
  std::vector<int32_t> FSortIx;                       // [logical row - 1]
  std::vector<std::unique_ptr<TStringPool>> FStgPool; // the blocks
  std::vector<uint8_t> FRowAttrib;                    // [physical row - 1]
  std::vector<uint8_t> FColAttrib;                    // [column - 1]

private:
  bool inRange(int32_t c, int32_t r) const { return c >= 0 && c <= FNCol && r >= 1 && r <= FNRow; }
  int32_t physRow(int32_t r) const { return FSortIx[size_t(r - 1)]; }
  // The text behind a handle, as stored (a view into the store).
  std::string_view entryText(uint32_t h) const;
  std::string_view cellText(int32_t c, int32_t p) const {
    return entryText(FPoiArray[size_t(c)][size_t(p - 1)]);
  }
  // Stores s into column c of physical row p, without event.
  void storeText(int32_t c, int32_t p, std::string_view s);
  bool resizeTables(int32_t Nc, int32_t Nr);
  // Exchanges size, tables and store with Other (not the events or
  // AllocRowsBy).
  void swapContents(TStringArray &Other);
  void resetSortIndex();
  // Compares the keys of column Col in logical rows i and j: <0, 0, >0.
  int compareKeys(int32_t Col, int32_t i, int32_t j);
  bool findCell(const std::string &FindStr, bool MatchCase, int32_t ColLow, int32_t ColHigh,
                int32_t RowLow, int32_t RowHigh, bool Exact, int32_t &Col, int32_t &Row) const;
  std::string FKey1, FKey2; // scratch of compareKeys
};

} // namespace zyr

// The report list: TRLData, the content model (a table of short texts with
// named columns, per-column formats and check marks, row and column
// attribute bytes, the state of the last sort), its XML element "replist",
// its text, CSV and HTML import and export, and the grammar of the column
// formats.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/ZYR_dstruct_bits.h"
#include "base/ZYR_dstruct_error.h"
#include "base/ZYR_dstruct_strarray.h"
#include "base/ZYR_zyrbase.h"
#include "platform/ZYP_Classes.h"
#include "platform/ZYP_Grids.h"
#include "platform/ZYP_SysUtils.h"
#include "platform/ZYP_TextFile.h"
#include "widgets/zyrwidgets_export.h"

namespace zyr {

namespace replist {
class TLineSink;
class TXmlSource;
} // namespace replist
class TCustomForm;
class TSpeedButton;

class ZYRWIDGETS_EXPORT EZYRRLDataError : public EZYRError {
public:
  using EZYRError::EZYRError;
  ~EZYRRLDataError() override;
};

class ZYRWIDGETS_EXPORT EZYRRepListError : public EZYRError {
public:
  using EZYRError::EZYRError;
  ~EZYRRepListError() override;
};

// Check-mark mode of a column (one byte).
enum TCheckMode : uint8_t { cmNone, cmBox, cmRadio };

// The child tags of the "replist" element, in the order of the reader's tag
// list; xmlInvalid stands for every other tag and for the end of the input.
enum TRepListXmlTag : uint8_t {
  xmlNumCols,
  xmlNumRows,
  xmlColName,
  xmlCheckedColumn,
  xmlCommonHd,
  xmlColumnFormat,
  xmlCell,
  xmlComment,
  xmlEndReplist,
  xmlInvalid
};

// Row attribute bits (the other bits are carried along uninterpreted).
inline constexpr uint8_t rlaSelected = 0x80; // row or column selected
inline constexpr uint8_t rlaDisabled = 0x40; // row disabled

// Called per column before the row editor reads its format; the handler may
// give another format for this one dialog.
using TRequestEditFormatEvent =
    std::function<void(TObject *Sender, int32_t Col, int32_t Row, std::string &Format)>;

// Text may be changed by the handler before it is written into the table.
using TBeforeHTMLExportEvent =
    std::function<void(TObject *Sender, std::string &Text, int32_t Col, int32_t Row)>;

// ---- column formats --------------------------------------------------------------------
// A column format "[type][width]default", every part optional:
// - type: the text between the first "[" and the first "]"; a leading "#"
//   makes the field read only and is dropped; the first character left is the
//   type letter (c, l, d, e, f, h, i, s), the rest its parameters (":" + n
//   drop-down items for c and l, the date/time format for d). Without a type
//   part the letter is 's' and the whole format is the default part.
// - width: "[" + decimal pixels + "]" right after the type part; missing, not
//   a number or below 1 gives 200.
// - default: what follows the last part present.
struct ZYRWIDGETS_EXPORT TRLColumnFormat {
  bool HasTypePart = false;
  bool ReadOnly = false;
  char TypeLetter = 's';  // 0 for an empty type part ("[]" or "[#]")
  std::string TypeParams; // the type part after its letter
  int32_t Width = 200;
  std::string DefaultPart;
  // For c and l: n of a ":" + n parameter, else 0.
  int32_t DropDownCount() const;
  // For c and l: the default part split into items; every text before a "|"
  // is an item once a missing trailing "|" is added ("a|b" gives a, b; the
  // empty default part gives no items).
  std::vector<std::string> Items() const;
};

ZYRWIDGETS_EXPORT TRLColumnFormat ParseColumnFormat(const std::string &Format);

// The default text of a cell in row Row under a column format:
// c, l: the first item; d: the default part; e, f, h, i: when the default
// part contains "rix" (any case), the row number formatted with n = the
// decimal number from the 4th character of the default part on (e, f: n
// decimals; h: n hexadecimal digits, at most 8; i: ZeroPaddedIntString),
// else the default part; s: a new InventPassword(n) when the default part
// contains "$pwd$" (any case), n read from its 6th character on, else the
// default part; an empty format, any other letter or an empty default part:
// the empty text. A read-only type ("#i") follows its letter after the "#".
ZYRWIDGETS_EXPORT std::string ColumnFormatDefaultValue(const std::string &Format, int32_t Row);

// The lowest Digits decimal digits of |Value| with leading zeros, "-" in
// front of a negative value: (-7, 3) "-007", (1234, 2) "34". Digits below 1
// count as 1, above 255 (a cell's length) as 255.
ZYRWIDGETS_EXPORT std::string ZeroPaddedIntString(int64_t Value, int32_t Digits);

// Reads a date and time from Text by a picker format (SplitPickerFormat's
// tokens), from the front of both. Error: 0 read; -1 the text lacks a
// literal of the format; -2 a run without meaning (yyy, ddddd); -3 a number
// or name is missing where a run wants one. The names of MMM, MMMM, ddd and
// dddd are Language's (without regard to case); yy reads through
// FormatSettings.TwoDigitYearCenturyWindow; h and hh count on a twelve-hour
// clock set by t ("a"/"p") or tt ("am"/"pm"). With a year, month or day the
// result is that date plus the time, else the time alone; 0 on an error. A
// date or time that does not exist (month 0, 30 February, hour 24) raises
// EConvertError.
ZYRWIDGETS_EXPORT TDateTime ParseDateTimeByFormat(const std::string &Text,
                                                  const std::string &Format, TLanguage Language,
                                                  int32_t &Error);

// ---- TRLData ---------------------------------------------------------------------------

// Columns 1..NrOfColumns carry a name (at most 50 characters), a format (at
// most 80) and a check mode; column 0 is an extra text column of every row
// that has none of these and is never shown. Rows 1..NrOfRows are addressed
// in display order (Strings' sort index). A cell keeps what Strings keeps of
// a text: at most 255, cut before a character, never inside one.
//
// In a check column every non-empty stored text begins with a check
// character, "X" checked or a blank unchecked; Elem is the text after it.
//
// Out-of-range indices are no error: getters give "", false, 0 or cmNone,
// setters do nothing.
class ZYRWIDGETS_EXPORT TRLData : public TNonVisualComponent {
  Q_OBJECT
  ZYR_PROP_DEF(INT, NrOfColumns, 1)
  ZYR_PROP_DEF(INT, NrOfRows, 0)
  ZYR_PROP_DEF(STR, CommonHeader, std::string("Zyr Report Listview"))

public:
  explicit TRLData(TComponent *AOwner);
  ~TRLData() override;

  // ---- size and texts of the whole list --------------------------------------------------
  int32_t NrOfColumns() const { return FNrOfCols; }
  // Values below 1 count as 1; kept columns keep name, format and check
  // mode, new ones are named "C-" + number. EZYRRLDataError "not enough
  // memory on heap" when the table cannot be had (also beyond 2^31-1 cells).
  void SetNrCols(int32_t n);
  void SetNrOfColumns(int32_t n) { SetNrCols(n); }
  int32_t NrOfRows() const { return FNrOfRows; }
  // Negative values count as 0; new rows are empty. Errors as SetNrCols.
  void SetNrRows(int32_t n);
  void SetNrOfRows(int32_t n) { SetNrRows(n); }
  const std::string &CommonHeader() const { return FCommonHeader; }
  void SetCommonHeader(const std::string &Value);
  std::string Comment;
  std::string DataID;
  int32_t LastSortColumn() const { return FSortColumn; }
  int32_t LastSortColumnSec() const { return FSortColumnSec; }
  bool LastSortOrder() const { return FSortOrder; }
  // Records a secondary sort column without sorting again.
  void SetLastSortColumnSec(int32_t Col) { FSortColumnSec = Col; }
  // Forgets the recorded sort columns; the display order stays.
  void ForgetSortColumns() { FSortColumn = FSortColumnSec = -1; }
  // Direction flipped by each header click of the view.
  bool SortToggle() const { return FSortToggle; }
  void SetSortToggle(bool Value) { FSortToggle = Value; }

  // ---- cells -------------------------------------------------------------------------
  // Columns 0..NrOfColumns, rows 1..NrOfRows.
  std::string GetElem(int32_t Col, int32_t Row) const;
  void SetElem(int32_t Col, int32_t Row, const std::string &Text);
  std::string Elem(int32_t Col, int32_t Row) const { return GetElem(Col, Row); }
  bool GetElemChecked(int32_t Col, int32_t Row) const;
  // In a cmRadio column every other mark of the column is cleared first.
  void SetElemChecked(int32_t Col, int32_t Row, bool Checked);
  bool ElemChecked(int32_t Col, int32_t Row) const { return GetElemChecked(Col, Row); }
  // The text without its check character and surrounding blanks, "," read
  // as ".", converted without the process locale; an empty text gives 0.
  // EZYRDStructError "Class TRLData: invalid numeric string: [c,r]: text"
  // when it is no number.
  long double GetAsNumber(int32_t Col, int32_t Row) const;
  long double AsNumber(int32_t Col, int32_t Row) const { return GetAsNumber(Col, Row); }
  // The default text of the cell by its column's format (ColumnFormatDefaultValue).
  std::string GetCellDefaultValue(int32_t Col, int32_t Row) const;
  std::string DefaultValue(int32_t Col, int32_t Row) const { return GetCellDefaultValue(Col, Row); }

  // ---- columns 1..NrOfColumns ------------------------------------------------------------
  std::string GetColName(int32_t Col) const;
  void SetColName(int32_t Col, const std::string &Name); // cut to 50 characters
  std::string Header(int32_t Col) const { return GetColName(Col); }
  std::string GetColumnFormat(int32_t Col) const;
  void SetColumnFormat(int32_t Col, const std::string &Format); // cut to 80 characters
  std::string ColumnFormat(int32_t Col) const { return GetColumnFormat(Col); }
  TCheckMode GetColCheckMode(int32_t Col) const;
  // Entering a check mode puts a blank before every non-empty text; leaving
  // it removes the first character; cmBox to cmRadio clears every mark.
  // Strings' OnChange does not fire meanwhile.
  void SetColCheckMode(int32_t Col, TCheckMode Mode);
  TCheckMode ColumnCheckMode(int32_t Col) const { return GetColCheckMode(Col); }
  bool GetCheckedCol(int32_t Col) const; // cmBox only
  void SetCheckedCol(int32_t Col, bool Value); // cmBox or cmNone
  bool IsCheckedColumn(int32_t Col) const { return GetCheckedCol(Col); }

  // The highest column whose name equals Head (Partial: contains it), both
  // in lower case; -1 when none (an empty Head never matches partially).
  int32_t ColumnIndex(const std::string &Head, bool Partial) const;

  // ---- check marks -------------------------------------------------------------------
  // cmBox columns both ways, cmRadio columns only clearing, nothing else.
  void SetAllCheckmarksOfCol(int32_t Col, bool Checked);
  void SetAllCheckmarksOfColIntern(int32_t Col, bool Checked, bool EnabledRowsOnly);
  // cmBox columns only: an empty text becomes "X", an "X" a blank, any other
  // first character "X".
  void InvertAllCheckmarksOfCol(int32_t Col);
  void InvertAllCheckmarksOfColIntern(int32_t Col, bool EnabledRowsOnly);
  int32_t CountCheckedElemsInCol(int32_t Col) const;
  int32_t CountCheckedElemsInRow(int32_t Row) const;
  int32_t FirstCheckedElemInCol(int32_t Col) const; // 0 when none
  int32_t FirstCheckedElemInRow(int32_t Row) const; // 0 when none

  // ---- rows and whole contents -------------------------------------------------------
  // The display order becomes the stored order; the row goes (a single row
  // is emptied and NrOfRows becomes 0).
  void RemoveRow(int32_t Row);
  // Removes every row whose visible texts (columns 0..NrOfColumns) are all
  // empty; a check mark alone does not keep a row. The display order of the
  // others is kept (as their stored order).
  void RemoveEmptyRows();
  // Stored texts of columns 0..NrOfColumns and the attribute byte.
  void CopyRow(int32_t Source, int32_t Target);
  // Sorts the display order (texts without regard to case, ties by SecCol
  // when it is 1 or more, check characters included) and records the three.
  void Sort(int32_t Col, int32_t SecCol, bool Ascending);
  void UnSort();
  // Columns 1..NrOfColumns of every row; check columns keep their marks.
  void Fill(const std::string &Text);
  // Empties the cells and attributes, resets names, formats and check
  // modes; the counts and the recorded sort stay.
  void Clear();

  // ---- clipboard -------------------------------------------------------------------
  // Rows Top..Bottom, columns Left..Right (outside the table: empty texts),
  // each line ended by LF; with AddHeader the names first, then two LFs.
  // TabSeparated: cells joined by TAB; otherwise every text padded with
  // blanks to its column's widest stored text (and name) + 1 characters.
  void CopyToClipBoard(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom, bool AddHeader,
                       bool TabSeparated);
  // Cells joined by Separator.
  void CopyToClipBoard(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom, bool AddHeader,
                       const std::string &Separator);
  // ---- copying -----------------------------------------------------------------------
  // From another TRLData: sizes, texts, attributes, display order, names,
  // formats, check modes, sort state, comment, common header, DataID and the
  // OnBeforeSortExchange handler (OnBeforeHTMLExport and OnPercentDone stay
  // this object's own, and so do Strings' event handlers).
  void Assign(const TPersistent *Source) override;

  // ---- events ------------------------------------------------------------------------
  // Strings' sort-key hook: fires OnBeforeSortExchange with this object.
  void BeforeSortExchange(TObject *Sender, const std::string &InString, std::string &OutString);
  void BeforeHTMLExport(std::string &Text, int32_t Col, int32_t Row);
  TBeforeSortExchgEvent OnBeforeSortExchange;
  TBeforeHTMLExportEvent OnBeforeHTMLExport;
  TOnPercentDoneEvent OnPercentDone;

  // ---- XML element "replist" --------------------------------------------------------------
  // Files are Latin-1 text with CR LF; texts are written with "&", "<", ">"
  // escaped and every character from code 128 on as "&#n;" (by code point),
  // so a file holds ASCII apart from the identifier, which is written as it
  // is. An empty identifier means DataID; an identifier holding a double
  // quote, CR or LF raises EZYRRLDataError before anything is written.
  // Output errors raise the platform's EInOutError (EStreamError on streams).
  void WriteToOpenXMLFile(TextFile &F, bool CreateHeader, const std::string &ID);
  void SaveAsXMLFile(const std::string &FName, const std::string &ID);
  // The same bytes at the stream's position.
  void WriteToXMLStream(TStream &Stream, bool CreateHeader, const std::string &ID);

  // Reads the next element whose id equals ID without regard to case (any
  // element for an empty ID). False, with nothing changed, when there is
  // none, when a tag outside the element's list or the end of the input
  // comes before "</replist>", or when numcols/numrows ask for a table that
  // cannot be had: beyond 2^31-1 cells, or beyond
  // TStringArray::MaxXMLClaimCells ((numcols + 1) x (numrows + 16)) while
  // the element holds fewer than a quarter as many cells (empty cells are
  // not written, so a larger size is taken only as far as the file bears it
  // out). On success DataID becomes the element's id in lower case. Only
  // the first numcols and numrows of an element count.
  // Input errors raise the platform's EInOutError.
  bool ReadFromOpenXMLFile(TextFile &F, const std::string &ID);
  // Never raises: false on any failure, a missing file included.
  bool LoadFromXMLFile(const std::string &FName, const std::string &ID);
  // From the stream's position; lines end with LF or CR LF.
  bool ReadFromXMLStream(TStream &Stream, const std::string &ID);
  // From a text holding the element (Latin-1 characters; a character above
  // U+00FF reads as "?", write it as "&#n;"); lines end with LF or CR LF.
  bool ReadFromXMLString(const std::string &XMLText, const std::string &ID);

  // ---- text files ----------------------------------------------------------------------
  // Replaces the contents by the records of a delimited text file (RFC 4180:
  // fields in double quotes may hold delimiters, line breaks and doubled
  // quotes). csvUnknown takes the most frequent of ";", ",", ":" and TAB
  // outside quotes in the first record. With HeaderLine the first record
  // gives the column names. The table gets as many columns as the longest
  // record; check modes become cmNone, the sort is undone, formats stay.
  // Missing or unreadable file: EInOutError / EFOpenError; a table that
  // cannot be had: EZYRRLDataError. Returns the number of rows read.
  // A table of more than MaxCSVFreeCells cells (column 0 counted) is taken
  // only while the file holds a field or record for every CSVCellsPerField
  // of its cells; a more ragged file raises EZYRRLDataError "CSV file too
  // ragged: ..." and changes nothing, so that memory and time of an import
  // grow with the file. Nothing changes when the import fails.
  int32_t ImportCSV(const std::string &FName, TCSVDelimiters Delimiter, bool HeaderLine);
  static constexpr int64_t MaxCSVFreeCells = int64_t(1) << 22;
  static constexpr int64_t CSVCellsPerField = 16;
  // Writes columns LeftCol..RightCol of rows TopRow..BottomRow (clamped to
  // the table, in either order) as delimited text: the visible texts,
  // quoted when they hold the delimiter, a double quote, CR or LF (always
  // with QuoteAll), doubled quotes inside; csvUnknown writes ",". With
  // AddHeader the column names come first. Lines end with CR LF.
  void ExportCSV(const std::string &FName, TCSVDelimiters Delimiter, bool AddHeader,
                 bool QuoteAll, int32_t LeftCol, int32_t TopRow, int32_t RightCol,
                 int32_t BottomRow);
  // Each line of the text file into column Col (0..NrOfColumns), one per row,
  // from row FirstRow on (clamped to 1..NrOfRows + 1); rows are added as
  // needed, other cells stay. Returns the number of lines loaded; a column
  // outside the table loads nothing.
  int32_t LoadLinesFromFile(int32_t Col, int32_t FirstRow, const std::string &FName);
  // An HTML page with a table of columns LeftCol..RightCol and rows
  // TopRow..BottomRow (clamped as ExportCSV): each text passes through
  // BeforeHTMLExport (row 0 for the column names) and is then escaped
  // ("&", "<", ">", characters from 128 on as "&#n;"). ColWidths[k] is the
  // width in pixels of the k-th exported column (missing or below 1: none);
  // Border, CellPadding, CellSpacing: the table's attributes (negative:
  // left out); WidthPercent: the table's width in per cent (below 1: none).
  // Title names the page; Caption (above) and Footer (below the table) are
  // left out when empty.
  void ExportHTMLTable(const std::string &FName, int32_t LeftCol, int32_t TopRow, int32_t RightCol,
                       int32_t BottomRow, const std::vector<int32_t> &ColWidths, int32_t Border,
                       int32_t CellPadding, int32_t CellSpacing, int32_t WidthPercent,
                       bool AddHeader, const std::string &Title, const std::string &Caption,
                       const std::string &Footer);

  // The cell store: columns 0..NrOfColumns by max(NrOfRows, 1) rows; with
  // NrOfRows 0 its rows are blank and unused. Owned.
  const std::unique_ptr<TStringArray> Strings;

  // Progress is reported every FeedbkStep units of work out of FeedbkNumCells.
  int32_t FeedbkNumCells() const { return FFeedbkNumCells; }
  int32_t FeedbkStep() const { return FFeedbkStep; }

protected:
  void AssignTo(TPersistent *Dest) const override;

private:
  bool inCol(int32_t c) const { return c >= 1 && c <= FNrOfCols; }
  bool inCell(int32_t c, int32_t r) const {
    return c >= 0 && c <= FNrOfCols && r >= 1 && r <= FNrOfRows;
  }
  bool isCheckCol(int32_t c) const { return inCol(c) && FColButMode[size_t(c - 1)] != cmNone; }
  // Sets the check character of one cell, without the radio rule.
  void setCheckChar(int32_t c, int32_t r, bool Checked);
  // EZYRRLDataError when Nc columns by Nr rows (and column 0) exceed 2^31-1 cells.
  void checkCells(int32_t Nc, int32_t Nr) const;
  void resizeStrings(int32_t Nc, int32_t Nr);
  void countersForRows();
  void countersForCols();
  void percentDone(int32_t Percent);
  // Takes over the table a reader built aside in Fresh (cells, names,
  // formats, check modes, counts); the sort is undone. Fresh gets this
  // object's old table.
  void adoptTable(TRLData &Fresh);
  std::string checkedID(const std::string &ID) const;
  void writeXML(replist::TLineSink &Out, bool CreateHeader, const std::string &ID);
  bool readXML(replist::TXmlSource &In, const std::string &ID);
  bool readXMLElement(replist::TXmlSource &In, const std::string &ID);
  // The texts the two CopyToClipBoard put on the clipboard.
  std::string ClipBoardText(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom,
                            bool AddHeader, bool TabSeparated) const;
  std::string ClipBoardText(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom,
                            bool AddHeader, const std::string &Separator) const;
  std::string csvText(TCSVDelimiters Delimiter, bool AddHeader, bool QuoteAll, int32_t LeftCol,
                      int32_t TopRow, int32_t RightCol, int32_t BottomRow);

  std::string FCommonHeader = "Zyr Report Listview";
  std::vector<std::string> FColName;
  std::vector<std::string> FColumnFormat;
  std::vector<TCheckMode> FColButMode;
  int32_t FNrOfCols = 1;
  int32_t FNrOfRows = 0;
  int32_t FSortColumn = -1;
  int32_t FSortColumnSec = -1;
  bool FSortOrder = true;
  bool FSortToggle = true;
  int32_t FFeedbkNumCells = 1;
  int32_t FFeedbkStep = 1;
};

// Whether the file / the stream from its position holds a line with the
// opening tag "<replist", the signature and, for a non-empty ID, that id
// (without regard to case). The stream is left after the last line read.
// A missing or unreadable file raises the platform's EInOutError.
ZYRWIDGETS_EXPORT bool CheckIfValidReplist(const std::string &FName, const std::string &ID);
ZYRWIDGETS_EXPORT bool CheckIfValidReplist(TStream &Stream, const std::string &ID);


// ---- TReportListView ---------------------------------------------------------------------

// How FilterAndSort compares the search text with a cell.
enum TFilterMode : uint8_t { fmSimple, fmBoolean, fmGrep };

// State may be changed (or the change refused) by the handler.
using TCheckStateChangeEvent =
    std::function<void(TObject *Sender, bool &State, int32_t Col, int32_t Row)>;
// Per data row during FilterAndSort: Found may be changed; Combine tells how
// the handler's Found joins the search's own result.
using TBeforeFilterEvent =
    std::function<void(TObject *Sender, int32_t Row, bool &Found, TLogicOp &Combine)>;
// ACol, ARow are the data column and data row of the cell about to be drawn.
using TRenderCellEvent =
    std::function<void(TObject *Sender, int32_t ACol, int32_t ARow, TColor &PenColor,
                       TColor &BrushColor, TColor &FontColor, TFontStyles &FontStyles,
                       std::string &Text)>;
using TCursorKeyActionEvent = std::function<void(TObject *Sender, uint16_t Key)>;
// Text (its first 255 characters are kept) may be changed before Elem returns it.
using TReadCellEvent =
    std::function<void(TObject *Sender, int32_t ACol, int32_t ARow, std::string &Text)>;

// A grid showing an owned TRLData: H header rows (0, 1 or 2: the common
// header, then the column names) are the grid's fixed rows; grid row H + r - 1
// shows data row r; grid column d shows data column ColumnOrder(d + 1). With
// no data rows the grid still has one (empty) row below the headers.
// "Repaint" here means Paint at once; nothing is drawn while SuppressPaint.
class ZYRWIDGETS_EXPORT TReportListView : public TCustomDrawGrid {
  Q_OBJECT
  ZYR_PROP(INT, NrOfColumns)
  ZYR_PROP(INT, NrOfRows)
  ZYR_PROP_DEF(BOOL, AutoAdvance, false)
  ZYR_PROP_DEF(BOOL, SortEnabled, true)
  ZYR_PROP_DEF(BOOL, UseCtrlForMultiSel, true)
  ZYR_PROP_DEF(COLOR, ColorHigh, 0xCC9966)
  ZYR_PROP_DEF(COLOR, ColorText, 0x002000)
  ZYR_PROP_DEF(COLOR, ColorBkgdNormal, 0xFFFFFF)
  ZYR_PROP_DEF(COLOR, ColorBkgdShaded, 0xF0EFE8)
  ZYR_PROP_DEF(COLOR, ColorColumnHd, clBtnFace)
  ZYR_PROP_DEF(COLOR, ColorColumnHdText, 0)
  ZYR_PROP_DEF(COLOR, ColorCommonHd, clBtnFace)
  ZYR_PROP_DEF(COLOR, ColorCommonHdText, 0)
  ZYR_PROP_DEF(COLOR, ColorDisabledBkgd, 0xF0F0F0)
  ZYR_PROP_DEF(COLOR, ColorDisabledText, 0xC0C0C0)
  ZYR_PROP_DEF(COLOR, ColorHighText, 0xFFFFFF)
  ZYR_PROP_DEF(COLOR, ColorSelectedRow, 0x94BAED)
  ZYR_PROP_DEF(COLOR, ColorSelectedRowText, 0x800000)
  ZYR_PROP_DEF(COLOR, ColorSelectedCol, 0)
  ZYR_PROP_DEF(COLOR, ColorSelectedColText, 0)
  ZYR_PROP_DEF(COLOR, ColorSelectedBoth, 0)
  ZYR_PROP_DEF(COLOR, ColorSelectedBothText, 0)
  ZYR_PROP_DEF(COLOR, InterRowIndicatorColor, 0x0000FF)
  ZYR_PROP_DEF(COLOR, ColorEmptyMsg, 0)
  ZYR_PROP_DEF(INT, HighLightRow, 0)
  ZYR_PROP_DEF(INT, HighLightColumn, 0)
  ZYR_PROP_DEF(INT, InterRowIndicatorWidth, 3)
  ZYR_PROP_DEF(INT, RowColPattern, 1)
  ZYR_PROP_DEF(BOOL, HighLightBold, false)
  ZYR_PROP_DEF(STR, CommonHeader, std::string("Zyr Report Listview"))
  ZYR_PROP_DEF(STR, EmptyMessage, std::string())
  ZYR_PROP_ENUM_DEF(CommonHeaderAlignment, zyr::types_enums::TAlignment, taCenter)
  ZYR_PROP_DEF(BOOL, CommonHeaderVisible, false)
  ZYR_PROP_DEF(BOOL, ColumnHeadersVisible, true)
  ZYR_PROP_DEF(INT, CommonHeaderHeight, 20)
  ZYR_PROP_DEF(INT, ColumnHeadersHeight, 20)
  ZYR_PROP(INT, DefaultColWidth)
  ZYR_PROP(INT, DefaultRowHeight)
  ZYR_PROP_DEF(BOOL, Enabled, true)
  ZYR_PROP(INT, LeftCol)
  ZYR_PROP(INT, TopRow)
  ZYR_PROP_DEF(INT, RowSelectMode, 1)
  ZYR_PROP_DEF(BOOL, ShowEmptyCheckBoxes, true)
  ZYR_PROP_DEF(BOOL, FixedFirstColumn, false)
  // The grid's own: the view draws its cells itself unless switched on.
  ZYR_PROP_DEF(BOOL, DefaultDrawing, false)
  // The grid's fixed colour, another name of the column headers' background.
  Q_PROPERTY(QString FixedColor READ qtGetColorColumnHd WRITE qtSetColorColumnHd STORED false)
  // The grid's own, read only: the scrolling columns and rows it shows whole.
  Q_PROPERTY(int VisibleColCount READ VisibleColCount STORED false)
  Q_PROPERTY(int VisibleRowCount READ VisibleRowCount STORED false)

public:
  explicit TReportListView(TComponent *AOwner);
  ZYR_QT_PARENT_CONSTRUCTOR(TReportListView)
  ~TReportListView() override;

  TRLData *Data() const { return FRLData.get(); }

  // ---- sizes and coordinates ----
  int32_t NrOfColumns() const { return FRLData->NrOfColumns(); }
  void SetNrOfColumns(int32_t n);
  int32_t NrOfRows() const { return FRLData->NrOfRows(); }
  void SetNrOfRows(int32_t n);
  // Visible header rows: common header + column headers.
  int32_t CountHeadRows() const { return int32_t(FComHdVis) + int32_t(FColHdVis); }
  bool CommonHeaderVisible() const { return FComHdVis; }
  void SetCommonHeaderVisible(bool Value);
  bool ColumnHeadersVisible() const { return FColHdVis; }
  void SetColumnHeadersVisible(bool Value);
  // 8..127 pixels.
  int32_t CommonHeaderHeight() const { return FComHdHgt; }
  void SetCommonHeaderHeight(int32_t Value);
  int32_t ColumnHeadersHeight() const { return FColHdHgt; }
  void SetColumnHeadersHeight(int32_t Value);
  void SetDefaultColWidth(int32_t Value);
  void SetDefaultRowHeight(int32_t Value);
  // First visible data row / data column (1-based).
  int32_t TopRow() const { return TCustomDrawGrid::TopRow() - CountHeadRows() + 1; }
  void SetTopRow(int32_t t);
  int32_t LeftCol() const { return TCustomDrawGrid::LeftCol() + 1; }
  void SetLeftCol(int32_t c);
  bool FixedFirstColumn() const { return FFixedColOne; }
  void SetFixedFirstColumn(bool Value);
  // 0 no selection, 1 one row, 2 several rows.
  int32_t RowSelectMode() const { return FRowSelectMode; }
  void SetRowSelectMode(int32_t m);
  bool SuppressPaint() const { return FSuppressPaint; }
  void SetSuppressPaint(bool Value);

  // ---- texts and settings ----
  std::string CommonHeader() const { return FRLData->CommonHeader(); }
  void SetCommonHeader(const std::string &Value);
  TAlignment CommonHeaderAlignment() const { return FHeaderAlignment; }
  void SetCommonHeaderAlignment(TAlignment Value);
  const std::string &EmptyMessage() const { return FEmptyMsg; }
  // Lines are separated by "|".
  void SetEmptyMessage(const std::string &Value);
  std::string Comment() const { return FRLData->Comment; }
  void SetComment(const std::string &Value) { FRLData->Comment = Value; }
  std::string DataID() const { return FRLData->DataID; }
  void SetDataID(const std::string &Value) { FRLData->DataID = Value; }
  int32_t LastSortColumn() const { return FRLData->LastSortColumn(); }
  bool LastSortOrder() const { return FRLData->LastSortOrder(); }
  int32_t SecondarySortColumn() const { return FRLData->LastSortColumnSec(); }
  // -1..NrOfColumns; other values are ignored.
  void SetSecondarySortColumn(int32_t Value);
  bool CheckMarksReadOnly() const { return FROCheckMarks; }
  void SetCheckMarksReadOnly(bool Value);
  bool ShowEmptyCheckBoxes() const { return FShowEmptyCBx; }
  void SetShowEmptyCheckBoxes(bool Value);
  // Data row above which a line is drawn; 0 none.
  int32_t InterRowIndicatorPos() const { return FInterRowIndi; }
  void SetInterRowIndicatorPos(int32_t Value);
  int32_t InterRowIndicatorWidth() const { return FInterRowWidth; }
  void SetInterRowIndicatorWidth(int32_t Value) { setInt(FInterRowWidth, Value); }
  // Rows per background band (shaded first); 0 or less: all normal.
  int32_t RowColPattern() const { return FRowColPattern; }
  void SetRowColPattern(int32_t Value) { setInt(FRowColPattern, Value); }
  // Data numbers; 0 none.
  int32_t HighLightRow() const { return FHiLgtRow; }
  void SetHighLightRow(int32_t Value) { setInt(FHiLgtRow, Value); }
  int32_t HighLightColumn() const { return FHiLgtColumn; }
  void SetHighLightColumn(int32_t Value) { setInt(FHiLgtColumn, Value); }
  bool HighLightBold() const { return FHiLgtBold; }
  void SetHighLightBold(bool Value);
  bool AutoAdvance() const { return FAutoAdvance; }
  void SetAutoAdvance(bool Value) { FAutoAdvance = Value; }
  bool SortEnabled() const { return FSortEnabled; }
  void SetSortEnabled(bool Value) { FSortEnabled = Value; }
  bool UseCtrlForMultiSel() const { return FCtrlForMultiSel; }
  void SetUseCtrlForMultiSel(bool Value) { FCtrlForMultiSel = Value; }
  // The view draws texts and marks of a disabled view in clInactiveCaption.
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);

#define ZYR_RLV_COLOR(Name, Field)                                                             \
  TColor Name() const { return Field; }                                                        \
  void Set##Name(TColor Value) { setColor(Field, Value, false); }
  ZYR_RLV_COLOR(ColorHigh, FHiLgtColor)
  ZYR_RLV_COLOR(ColorHighText, FHiLgtTextColor)
  ZYR_RLV_COLOR(ColorText, FColorNormal)
  ZYR_RLV_COLOR(ColorBkgdNormal, FRColorNormal)
  ZYR_RLV_COLOR(ColorBkgdShaded, FRColorShaded)
  ZYR_RLV_COLOR(ColorColumnHd, FColHdColor)
  ZYR_RLV_COLOR(ColorColumnHdText, FColHdTxtColor)
  ZYR_RLV_COLOR(ColorCommonHd, FComHdColor)
  ZYR_RLV_COLOR(ColorCommonHdText, FComHdTxtColor)
  ZYR_RLV_COLOR(ColorDisabledBkgd, FDisabledBkgdColor)
  ZYR_RLV_COLOR(ColorDisabledText, FDisabledTextColor)
  ZYR_RLV_COLOR(ColorSelectedRow, FSelRowColor)
  ZYR_RLV_COLOR(ColorSelectedRowText, FSelRowTextColor)
  ZYR_RLV_COLOR(ColorSelectedCol, FSelColColor)
  ZYR_RLV_COLOR(ColorSelectedColText, FSelColTextColor)
  ZYR_RLV_COLOR(ColorSelectedBoth, FSelBothColor)
  ZYR_RLV_COLOR(ColorSelectedBothText, FSelBothTextColor)
  ZYR_RLV_COLOR(InterRowIndicatorColor, FInterRowColor)
#undef ZYR_RLV_COLOR
  TColor ColorEmptyMsg() const { return FColorEmptyMsg; }
  void SetColorEmptyMsg(TColor Value) { setColor(FColorEmptyMsg, Value, true); }

  // ---- array properties (data columns and rows) ----
  // The data's text, passed through OnReadCell.
  std::string Elem(int32_t Col, int32_t Row) const;
  void SetElem(int32_t Col, int32_t Row, const std::string &Text) { FRLData->SetElem(Col, Row, Text); }
  // False for a column without check mode or outside the table.
  bool ElemChecked(int32_t Col, int32_t Row) const;
  void SetElemChecked(int32_t Col, int32_t Row, bool Checked);
  // EZYRDStructError "Class TReportListView: invalid numeric string: [c,r]: text".
  long double AsNumber(int32_t Col, int32_t Row) const;
  std::string DefaultValue(int32_t Col, int32_t Row) const { return FRLData->DefaultValue(Col, Row); }
  std::string Header(int32_t Col) const { return FRLData->Header(Col); }
  void SetHeader(int32_t Col, const std::string &Name);
  std::string ColumnFormat(int32_t Col) const { return FRLData->ColumnFormat(Col); }
  void SetColumnFormat(int32_t Col, const std::string &Format);
  bool IsCheckedColumn(int32_t Col) const { return FRLData->IsCheckedColumn(Col); }
  void SetIsCheckedColumn(int32_t Col, bool Value);
  TCheckMode ColumnCheckMode(int32_t Col) const { return FRLData->ColumnCheckMode(Col); }
  void SetColumnCheckMode(int32_t Col, TCheckMode Mode);
  TAlignment ColumnAlignment(int32_t Col) const;
  void SetColumnAlignment(int32_t Col, TAlignment Value);
  bool ColumnIsPwd(int32_t Col) const;
  void SetColumnIsPwd(int32_t Col, bool Value);
  bool ColumnEditable(int32_t Col) const;
  void SetColumnEditable(int32_t Col, bool Value);
  // The data column shown in display column Display (1-based); 0 outside.
  int32_t ColumnOrder(int32_t Display) const;
  bool ColumnSelected(int32_t Col) const;
  void SetColumnSelected(int32_t Col, bool Value);
  bool RowSelected(int32_t Row) const;
  void SetRowSelected(int32_t Row, bool Value);
  bool RowEnabled(int32_t Row) const;
  void SetRowEnabled(int32_t Row, bool Value);

  // ---- rows ----
  int32_t AddRow();
  // Row 1..NrOfRows: an empty row there; above: appended (the new last row
  // is returned); 0 or less: nothing (0 returned as given).
  int32_t InsertRow(int32_t Row);
  void RemoveRow(int32_t Row);
  void RemoveEmptyRows();
  void Fill(const std::string &Text);
  void Clear();
  void Sort(int32_t Col, int32_t SecCol, bool Ascending);
  void UnSort();

  // ---- check marks and counts ----
  void SetAllCheckmarksOfCol(int32_t Col, bool Checked);
  void SetAllCheckmarksOfCol(int32_t Col, bool Checked, bool EnabledRowsOnly);
  void InvertAllCheckmarksOfCol(int32_t Col);
  void InvertAllCheckmarksOfCol(int32_t Col, bool EnabledRowsOnly);
  // Checked cells of the column in rows that are not disabled.
  int32_t CountCheckedElemsInCol(int32_t Col) const;
  int32_t CountCheckedElemsInRow(int32_t Row) const { return FRLData->CountCheckedElemsInRow(Row); }
  int32_t FirstCheckedElemInCol(int32_t Col) const { return FRLData->FirstCheckedElemInCol(Col); }
  int32_t FirstCheckedElemInRow(int32_t Row) const { return FRLData->FirstCheckedElemInRow(Row); }
  int32_t ColumnIndex(const std::string &Head, bool Partial) const {
    return FRLData->ColumnIndex(Head, Partial);
  }

  // ---- files (the data's, the grid adjusted as after NrOfRows/NrOfColumns) ----
  bool LoadFromXMLFile(const std::string &FName, const std::string &ID);
  bool ReadFromOpenXMLFile(TextFile &F, const std::string &ID);
  bool ReadFromXMLStream(TStream &Stream, const std::string &ID);
  bool ReadFromXMLString(const std::string &XMLText, const std::string &ID);
  void SaveAsXMLFile(const std::string &FName, const std::string &ID) {
    FRLData->SaveAsXMLFile(FName, ID);
  }
  void WriteToOpenXMLFile(TextFile &F, bool CreateHeader, const std::string &ID) {
    FRLData->WriteToOpenXMLFile(F, CreateHeader, ID);
  }
  void WriteToXMLStream(TStream &Stream, bool CreateHeader, const std::string &ID) {
    FRLData->WriteToXMLStream(Stream, CreateHeader, ID);
  }
  int32_t ImportCSV(const std::string &FName, TCSVDelimiters Delimiter, bool HeaderLine);
  int32_t LoadLinesFromFile(int32_t Col, int32_t FirstRow, const std::string &FName);
  void ExportCSV(const std::string &FName, TCSVDelimiters Delimiter, bool AddHeader,
                 bool QuoteAll, int32_t LeftCol, int32_t TopRow, int32_t RightCol,
                 int32_t BottomRow) {
    FRLData->ExportCSV(FName, Delimiter, AddHeader, QuoteAll, LeftCol, TopRow, RightCol,
                       BottomRow);
  }

  // Shows only the rows whose texts in Cols (data columns; empty: all)
  // match Text, after sorting them as Sort(SortCol, 0, Ascending) when
  // SortCol is 1 or more. fmSimple: Text is contained in a cell; fmBoolean:
  // words joined by AND, OR, NOT and parentheses (adjacent words: AND), each
  // word contained in a cell; fmGrep: TGrep's expression matches a cell
  // (a faulty expression matches nothing). Without MatchCase the ASCII
  // letters are compared without regard to case. OnBeforeFilter may give
  // its own Found per row, joined with the search's result by its TLogicOp
  // (loAND unless it says otherwise). Hidden rows get height 0; the data
  // keep them. An empty Text shows every row. Returns the rows shown.
  int32_t FilterAndSort(const std::string &Text, const std::vector<int32_t> &Cols, bool MatchCase,
                        TFilterMode Mode, int32_t SortCol, bool Ascending);
  // False for a row hidden by FilterAndSort (and outside the table).
  bool RowShown(int32_t Row) const;

  // The data's HTML export; texts pass through OnBeforeHTMLExport.
  void ExportHTMLTable(const std::string &FName, int32_t LeftCol, int32_t TopRow, int32_t RightCol,
                       int32_t BottomRow, const std::vector<int32_t> &ColWidths, int32_t Border,
                       int32_t CellPadding, int32_t CellSpacing, int32_t WidthPercent,
                       bool AddHeader, const std::string &Title, const std::string &Caption,
                       const std::string &Footer) {
    FRLData->ExportHTMLTable(FName, LeftCol, TopRow, RightCol, BottomRow, ColWidths, Border,
                             CellPadding, CellSpacing, WidthPercent, AddHeader, Title, Caption,
                             Footer);
  }

  // ---- row editor ----
  // A dialog with one labelled field per column for data row Row, built from
  // the column formats; OK writes every field back into the row. Returns
  // the modal result (1 OK, 2 Cancel); 0 and no dialog for a row outside
  // the table. The own dialog appears at screen position (Left, Top) with
  // the caption "Editing Row " + Row and the buttons "OK" and "Cancel", or
  // with the given texts. With a container form the fields are placed on it
  // at (Left, Top), without buttons and with an empty caption; the form
  // must set its own modal result. A cell date the format cannot hold
  // raises EConvertError; nothing of the dialog is left behind then. A field
  // is as wide as its format says, at most MaxRowEditFieldWidth pixels.
  static constexpr int32_t MaxRowEditFieldWidth = 4096;
  int32_t EditRowEntries(int32_t Row, int32_t Left, int32_t Top);
  int32_t EditRowEntries(int32_t Row, int32_t Left, int32_t Top, const std::string &Caption,
                         const std::string &OKCaption, const std::string &CancelCaption);
  int32_t EditRowEntries(int32_t Row, TCustomForm *Container, int32_t Left, int32_t Top);
  // Close the running row editor with modal result 1 or 2; Enter (13) in a
  // field closes it with 1.
  void EdRowOKClick(TObject *Sender);
  void EdRowCancelClick(TObject *Sender);
  void EdRowKeyPress(TObject *Sender, char &Key);
  TRequestEditFormatEvent OnRequestEditFormat;
  // ---- selection state (bit 7 of the row and column attributes) ----
  // Each helper changes the bits with painting suppressed, repaints once
  // and fires OnSelectedChange. Indices outside the table change nothing
  // but still deselect the others.
  void SelectRow(int32_t Row);       // Row selected, every other row not
  void SelectColumn(int32_t Col);    // likewise for the data columns
  void SelectAllRows();
  void SelectAllColumns();
  void DeselectAllRows();
  void DeselectAllColumns();
  void EnableAllRows();  // clears bit 6 of every row
  void DisableAllRows(); // sets bit 6 of every row
  // Selects Row alone, scrolls it to the middle of the visible rows (or
  // shows the last page when it is near the end) and makes its grid row the
  // grid's selection.
  void CenterScrollAndSelect(int32_t Row);
  // The first selected row, or 0 when there is none or when that row is
  // disabled (the next selected row is not looked for).
  int32_t FirstSelectedRow() const;
  int32_t FirstSelectedColumn() const; // 0 when none
  int32_t NumSelectedRows() const;
  int32_t NumSelectedColumns() const;
  int32_t NumEnabledRows() const;

  // The cell under a client point: X = grid column + 1 (0 off the cells);
  // Y = 0 off the cells, -1 on the column-header row, -2 on the common
  // header, otherwise the data row.
  TGridCoord MouseCell(int32_t X, int32_t Y) const;

  // ---- column order and widths ----
  // Order[i - 1] is the data column shown in display column i. False and no
  // change unless Order has NrOfColumns entries; an entry outside
  // 1..NrOfColumns leaves its display column as it was and gives false.
  // No repaint.
  bool SetColumnOrder(const std::vector<int32_t> &Order);
  // Width in pixels of data column i (1..NrOfColumns), wherever the column
  // order shows it; 0 outside or when no display column shows it. Writing
  // fires OnChangeSetup (ignored outside). The grid's own widths, by grid
  // column, stay available as TCustomDrawGrid::ColWidths.
  int32_t ColWidths(int32_t i) const;
  void SetColWidths(int32_t i, int32_t Width);
  // The widest stored text of data column Col (check character included,
  // + 16 in a check column) and, with IncludeHeader, its name (+ 13 when
  // it is the last sort column), measured with the view's font (+ 2 each
  // when italic), + 10; 10 for a column outside the table.
  int32_t DetermineMaxColWidth(int32_t Col, bool IncludeHeader);
  // ColWidths(Col) := max(DetermineMaxColWidth + Extra, 4), in the second
  // form at most Maximum.
  void AutoColWidth(int32_t Col, bool IncludeHeader, int32_t Extra);
  void AutoColWidth(int32_t Col, bool IncludeHeader, int32_t Maximum, int32_t Extra);
  // Column Col takes what the client width leaves after RightMargin and the
  // other columns, at least 16 pixels; fires OnChangeSetup also for a
  // column outside the table (which changes nothing).
  void ExpandColWidth(int32_t Col, int32_t RightMargin);
  // Every column but ExpandCol sized by AutoColWidth(.., Maximum, Extra),
  // then ExpandColWidth(ExpandCol, RightMargin); painted once.
  void FitAllColWidths(int32_t ExpandCol, bool IncludeHeader, int32_t RightMargin,
                       int32_t Maximum, int32_t Extra);

  // Copies settings, colours, events and data from another view.
  void Assign(const TPersistent *Source) override;

  // ---- events ----
  TNotifyEvent OnChange;
  TNotifyEvent OnChangeSetup;
  TNotifyEvent OnSelectedChange;
  // After a click toggled a check mark. State is the opposite of the cell's
  // new state (handlers written for this event rely on that) and is a
  // copy: changing it has no effect. Col and Row are data numbers.
  TCheckStateChangeEvent OnCheckedChange;
  // Before a click toggles a check mark: State is the new state and may be
  // changed (in a cmRadio column the clicked cell is checked regardless).
  TCheckStateChangeEvent OnBeforeCheckedChange;
  TBeforeFilterEvent OnBeforeFilter;
  TRenderCellEvent OnBeforeRenderCell;
  TCursorKeyActionEvent OnCursorKeyAction;
  TReadCellEvent OnReadCell;
  TBeforeSortExchgEvent OnBeforeSortExchange;
  TBeforeHTMLExportEvent OnBeforeHTMLExport;
  TOnPercentDoneEvent OnPercentDone;
  // OnMouseWheelDown and OnMouseWheelUp are the control's own events.

  void Paint() override;
  void SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) override;

protected:
  // The view paints once it has a place on screen, whatever its parent.
  void HandleCreated() override;
  // ---- mouse and keys (the grid's own handling first, except where said) ----
  // Left button: a click on a column header sorts by its column (unless
  // within 4 pixels of its borders, which are for sizing); a click on a
  // data cell switches in-place editing by ColumnEditable, toggles a check
  // mark within 18 pixels of the cell's left edge and selects rows by
  // RowSelectMode (Shift: range from the anchor, Ctrl: toggle).
  void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  // Records the position, then the grid's handling.
  void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
  // In RowSelectMode 2 a release right of the cells (or, with the left
  // button, below them) deselects every row.
  void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  // Fire OnMouseWheelDown / OnMouseWheelUp; unless a handler took the
  // wheel, the rows scroll by the wheel's turn as in Qt's lists (the
  // grid's ScrollByWheel) and the current row stays where it is. The view
  // scrolls on the wheel by itself on purpose: a list in a Qt program that
  // ignores the wheel is broken for its users; a handler that sets Handled
  // keeps the rows still.
  bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override;
  bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override;
  // On a header border: auto-sizes the column left of it, no OnDblClick; on
  // the rest of the header row: nothing; elsewhere the grid's (OnDblClick).
  void DblClick() override;
  // Cursor keys (33..40) select the new current row alone, then fire
  // OnCursorKeyAction and OnSelectedChange.
  void KeyDown(uint16_t &Key, TShiftState Shift) override;
  // With AutoAdvance, Enter (or a key the grid consumed) acts as Down.
  void KeyPress(char &Key) override;
  // Switches goEditing by the column's ColumnEditable, then OnSelectCell.
  bool SelectCell(int32_t ACol, int32_t ARow) override;
  // The cell's text without its check character, then OnGetEditText.
  std::string GetEditText(int32_t ACol, int32_t ARow) override;
  // Stores the text behind the old check character (cut to 255), then
  // OnSetEditText.
  void SetEditText(int32_t ACol, int32_t ARow, const std::string &Value) override;
  void TopLeftChanged() override;
  // The editor opens over the current cell although the grid selects whole
  // rows (the current cell's column is the one clicked).
  bool CanEditShow() override;

  void DrawCell(int32_t ACol, int32_t ARow, const TRect &ARect, TGridDrawState AState) override;
  // Keeps the view's own Enabled with the control's, however it was set.
  void EnabledChanged() override;

  // The worker of the EditRowEntries forms; Container nullptr: own dialog.
  int32_t EditRowEntriesIntern(int32_t Row, TCustomForm *Container, int32_t Left, int32_t Top,
                               const std::string &Caption, const std::string &OKCaption,
                               const std::string &CancelCaption);

private:
  void repaint();
  void changeSetup() {
    if (OnChangeSetup)
      OnChangeSetup(this);
  }
  void changed() {
    if (OnChange)
      OnChange(this);
  }
  void setColor(TColor &Field, TColor Value, bool OnlyWhenChanged);
  void setInt(int32_t &Field, int32_t Value);
  void hookData();
  // The data's Sort, with the view's OnBeforeSortExchange as the key hook.
  void sortData(int32_t Col, int32_t SecCol, bool Ascending);
  // Grid rows H + max(NrOfRows, 1), fixed rows H, header heights.
  void applyRows();
  void headerHeights();
  // The grid's fixed column from FixedFirstColumn: one while the flag is
  // set and the grid has a second column to scroll, else none.
  void applyFixedColumn();
  void resetColumnArrays(int32_t Count, bool KeepOld);
  bool inCol(int32_t c) const { return c >= 1 && c <= NrOfColumns(); }
  bool inRow(int32_t r) const { return r >= 1 && r <= NrOfRows(); }
  void drawDataCell(int32_t GCol, int32_t GRow, const TRect &R);
  void drawHeaderCell(int32_t GCol, int32_t GRow, const TRect &R);
  void paintAfterGrid();
  // Painting suppressed while it lives; the old state comes back at its
  // end (with a repaint when painting was on, unless an exception leaves).
  class PaintHold {
  public:
    explicit PaintHold(TReportListView &V);
    ~PaintHold();
    PaintHold(const PaintHold &) = delete;
    PaintHold &operator=(const PaintHold &) = delete;

  private:
    TReportListView &FV;
    bool FOld;
    int FExceptions;
  };
  // Data column shown in grid column GCol (0 outside).
  int32_t dataCol(int32_t GCol) const { return ColumnOrder(GCol + 1); }
  // Grid column that shows data column Col (the first, should an order show
  // it twice); -1 when none does.
  int32_t gridColOf(int32_t Col) const;
  // Grid row of the column headers; -1 when they are hidden.
  int32_t colHeaderRow() const { return FColHdVis ? int32_t(FComHdVis) : -1; }
  // Sets or clears Bits in the attribute of every row (Rows) or column.
  void setAllRowBits(uint8_t Bits, bool Set);
  void setAllColBits(uint8_t Bits, bool Set);
  void selectedChanged() {
    if (OnSelectedChange)
      OnSelectedChange(this);
  }
  // The data row shown by the grid's current row (0 when none).
  int32_t currentDataRow() const;
  void setEditing(bool On);
  void headerClick(int32_t GCol, int32_t X);
  void toggleCheck(int32_t Col, int32_t Row);
  void selectByClick(int32_t Row, TShiftState Shift);

  std::unique_ptr<TRLData> FRLData;
  bool FAutoAdvance = false;
  int32_t FLastMousePosX = 0, FLastMousePosY = 0;
  std::vector<TAlignment> FColAlignment;
  TAlignment FHeaderAlignment = taCenter;
  std::string FEmptyMsg;
  std::vector<bool> FColumnEditable;
  std::vector<bool> FColumnIsPwd;
  std::vector<int32_t> FColOrder;
  bool FComHdVis = false;
  TColor FComHdColor = clBtnFace, FComHdTxtColor = 0;
  int32_t FComHdHgt = 20;
  bool FColHdVis = true;
  TColor FColHdColor = clBtnFace, FColHdTxtColor = 0;
  int32_t FColHdHgt = 20;
  TColor FColorEmptyMsg = 0;
  TColor FDisabledTextColor = 0xC0C0C0, FDisabledBkgdColor = 0xF0F0F0;
  bool FEnabled = true;
  int32_t FSelectAnchor = 1;
  int32_t FRowSelectMode = 1;
  bool FCtrlForMultiSel = true;
  bool FSortEnabled = true;
  TColor FSelRowColor = 0x94BAED, FSelRowTextColor = 0x800000;
  TColor FSelColColor = 0, FSelColTextColor = 0;
  TColor FSelBothColor = 0, FSelBothTextColor = 0;
  bool FShowEmptyCBx = true;
  bool FROCheckMarks = false;
  TColor FHiLgtColor = 0xCC9966, FHiLgtTextColor = 0xFFFFFF;
  bool FHiLgtBold = false;
  int32_t FHiLgtRow = 0, FHiLgtColumn = 0;
  bool FSuppressPaint = true;
  TColor FColorNormal = 0x002000;
  TColor FRColorNormal = 0xFFFFFF, FRColorShaded = 0xF0EFE8;
  int32_t FRowColPattern = 1;
  int32_t FInterRowIndi = 0;
  TColor FInterRowColor = 0x0000FF;
  int32_t FInterRowWidth = 3;
  bool FFixedColOne = false;
  // The form of the running row editor; nullptr outside it.
  TCustomForm *FContainerForm = nullptr;
  TSpeedButton *FSBERCancel = nullptr;
};

} // namespace zyr

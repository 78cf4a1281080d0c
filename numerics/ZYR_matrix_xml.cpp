// TMatrix: the matrix element in the library's component XML convention.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <new>
#include <string>
#include <system_error>
#include <vector>

#include "base/ZYR_streams_xmlconv.h"
#include "numerics/ZYR_containers_p.h"
#include "numerics/ZYR_matrix.h"
#include "platform/ZYP_SysUtils.h"
#include "platform/ZYP_TextFile.h"

namespace zyr {

namespace {

const char *const kNoMemory = "not enough memory on heap";

// Indices into MatXmlElementNames.
enum : int32_t { xeNumCols, xeNumRows, xeNumPlanes, xeNumTimeSlots, xeCell, xeMatrix };

// The text without blanks around it, and without one leading "+", which
// from_chars does not take.
std::string numberPart(const std::string &Text) {
  size_t from = Text.find_first_not_of(" \t");
  if (from == std::string::npos)
    return std::string();
  const size_t to = Text.find_last_not_of(" \t");
  if (Text[from] == '+' && from < to && Text[from + 1] != '-' && Text[from + 1] != '+')
    ++from;
  return Text.substr(from, to - from + 1);
}

// Whole-text conversions; false for anything else (empty, trailing text,
// out of range).
bool parseInt(const std::string &Text, int32_t &Value) {
  const std::string s = numberPart(Text);
  const auto res = std::from_chars(s.data(), s.data() + s.size(), Value);
  return !s.empty() && res.ec == std::errc() && res.ptr == s.data() + s.size();
}

bool parseReal(const std::string &Text, double &Value) {
  const std::string s = numberPart(Text);
  const auto res = std::from_chars(s.data(), s.data() + s.size(), Value);
  return !s.empty() && res.ec == std::errc() && res.ptr == s.data() + s.size();
}

struct TXMLCell {
  int32_t Col;
  int32_t Row;
  double Value;
};

} // namespace

void TMatrix::WriteToOpenXMLFile(TextFile &F, bool CreateHeader, const std::string &ID,
                                 int32_t Indent) const {
  TXMLConvWriter w(F, Indent);
  w.BeginElement(MatXmlElementNames[xeMatrix], "TMatrix", ID, CreateHeader);
  w.ChildEmpty(MatXmlElementNames[xeNumCols], {XMLConvAttr("val", IntToStr(FNrOfColumns))});
  w.ChildEmpty(MatXmlElementNames[xeNumRows], {XMLConvAttr("val", IntToStr(FNrOfRows))});
  w.ChildEmpty(MatXmlElementNames[xeNumPlanes], {XMLConvAttr("val", "1")});
  w.ChildEmpty(MatXmlElementNames[xeNumTimeSlots], {XMLConvAttr("val", "1")});
  const std::string cellTag = std::string("<") + MatXmlElementNames[xeCell] + " col=";
  for (int32_t c = 1; c <= FNrOfColumns; ++c) {
    const std::string colPart = cellTag + IntToStr(c) + " row=";
    const double *col = FData.data() + size_t(c - 1) * FStride;
    for (int32_t r = 1; r <= FNrOfRows; ++r)
      w.Line(colPart + IntToStr(r) + " val=" + FloatToStrExact(col[r - 1]) + " />");
  }
  w.EndElement();
}

bool TMatrix::ReadFromOpenXMLFile(TextFile &F, const std::string &ID) {
  TXMLConvReader r(F, MatXmlElementNames[xeMatrix],
                   {MatXmlElementNames[xeNumCols], MatXmlElementNames[xeNumRows],
                    MatXmlElementNames[xeNumPlanes], MatXmlElementNames[xeNumTimeSlots],
                    MatXmlElementNames[xeCell]});
  if (!r.FindElement(ID))
    return false;
  int32_t cols = -1, rows = -1;
  bool valid = true;
  // The cells as read: their memory grows with the file, never with the
  // size the file claims.
  std::vector<TXMLCell> cells;
  while (valid && r.NextChild()) {
    int32_t v = 0;
    switch (r.Index()) {
    case xeNumCols: valid = parseInt(r.Attrib("val"), cols) && cols >= 0; break;
    case xeNumRows: valid = parseInt(r.Attrib("val"), rows) && rows >= 0; break;
    case xeNumPlanes:
    case xeNumTimeSlots:
      // A two-dimensional matrix has one plane and one time slot.
      valid = parseInt(r.Attrib("val"), v) && v == 1;
      break;
    case xeCell: {
      TXMLCell cell{};
      valid = parseInt(r.Attrib("col"), cell.Col) && parseInt(r.Attrib("row"), cell.Row) &&
              parseReal(r.Attrib("val"), cell.Value) && cell.Col >= 1 && cell.Row >= 1;
      if (valid && cols >= 0 && rows >= 0)
        valid = uint64_t(cells.size()) < uint64_t(cols) * uint64_t(rows);
      if (valid) {
        try {
          cells.push_back(cell);
        } catch (const std::bad_alloc &) {
          RaiseError<EZYRMatrixError>(this, kNoMemory);
        }
      }
      break;
    }
    default: break; // other elements carry nothing for the matrix
    }
  }
  if (!valid || !r.Closed() || cols < 0 || rows < 0 ||
      uint64_t(cells.size()) != uint64_t(cols) * uint64_t(rows))
    return false;
  const size_t ncols = size_t(std::max(cols, 1));
  const size_t stride = size_t(std::max(rows, 1));
  // An empty matrix has no cells to back the storage of its other
  // dimension.
  if (cells.empty() && ncols * stride > size_t(kMaxXMLEmptyExtent))
    return false;
  std::vector<double> data;
  std::vector<bool> seen;
  AllocOrRaise<EZYRMatrixError>(this, kNoMemory, [&] {
    data.assign(ncols * stride, 0.0);
    seen.assign(cells.size(), false);
  });
  for (const TXMLCell &cell : cells) {
    if (cell.Col > cols || cell.Row > rows)
      return false;
    const size_t ix = size_t(cell.Col - 1) * stride + size_t(cell.Row - 1);
    if (seen[ix])
      return false; // a cell given twice leaves another one missing
    seen[ix] = true;
    data[ix] = cell.Value;
  }
  FData.swap(data);
  FStride = stride;
  FNrOfColumns = cols;
  FNrOfRows = rows;
  changed();
  return true;
}

} // namespace zyr

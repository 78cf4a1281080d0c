// The table editor's block exchange: the copy buffer, the clipboard text it
// writes, and the numbers read back from a clipboard text.
#include <algorithm>
#include <climits>
#include <cctype>

#include "base/ZYR_stringl.h"
#include "platform/ZYP_Clipbrd.h"
#include "widgets/ZYR_ntabed_p.h"

namespace zyr {

namespace {
constexpr const char *kNoNumber = "####";

bool isNumberStart(char c) {
  return c == '+' || c == '-' || c == '.' || std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// The clipboard's plain text; empty when it holds none.
std::string clipboardText() {
  return Clipboard()->HasFormat(CF_TEXT) ? Clipboard()->AsText() : std::string();
}
} // namespace

TGridRect TNTabEd::tableSelection() const {
  TGridRect s = Selection();
  s.Left -= FColOffset;
  s.Right -= FColOffset;
  s.Top -= FRowOffset;
  s.Bottom -= FRowOffset;
  return s;
}

void TNTabEd::selectBlock(int32_t Left, int32_t Top, int32_t Cols, int32_t Rows) {
  TGridRect r;
  r.Left = Left;
  r.Top = Top;
  r.Right = std::max(Left, std::min(Left + std::max(Cols, 1) - 1, ColCount() - 1));
  r.Bottom = std::max(Top, std::min(Top + std::max(Rows, 1) - 1, RowCount() - 1));
  SetSelection(r);
}

void TNTabEd::PopupMenuClickCopy(TObject *Sender) {
  (void)Sender;
  const TGridRect s = tableSelection();
  const int32_t cols = s.Right - s.Left + 1;
  const int32_t rows = s.Bottom - s.Top + 1;
  if (!FDataCopy)
    FDataCopy = std::make_unique<TDataTable>(nullptr);
  FDataCopy->Resize(cols, rows);
  std::string text;
  for (int32_t r = s.Top; r <= s.Bottom; ++r) {
    for (int32_t c = s.Left; c <= s.Right; ++c) {
      const double v = Data->GetElem(c, r);
      const uint8_t st = Data->GetCellState(c, r);
      FDataCopy->SetElem(c - s.Left + 1, r - s.Top + 1, v);
      FDataCopy->SetCellState(c - s.Left + 1, r - s.Top + 1, st);
      text += c == s.Left ? ' ' : '\t';
      if ((st & (dtsNaN | dtsEmpty)) != 0)
        text += kNoNumber;
      else if (FClipUseFullPrec)
        text += strff(v, 22, -1);
      else
        text += strff(v, 1, Precision(c));
    }
    text += "\r\n";
  }
  Clipboard()->SetAsText(text);
  FDataCopyAvail = true;
}

void TNTabEd::PopupMenuClickPaste(TObject *Sender) {
  (void)Sender;
  if (!FDataCopyAvail || !FDataCopy)
    return;
  const TGridRect s = tableSelection();
  {
    InternalSuppress hold(this);
    TableMute mute(this);
    for (int32_t i = 1; i <= FDataCopy->NrOfRows(); ++i)
      for (int32_t b = 1; b <= FDataCopy->NrOfColumns(); ++b) {
        Data->SetElem(s.Left + b - 1, s.Top + i - 1, FDataCopy->GetElem(b, i));
        Data->SetCellState(s.Left + b - 1, s.Top + i - 1, FDataCopy->GetCellState(b, i));
      }
  }
  repaint();
  ChangedData();
  ChangedCellStates();
  if (OnPaste)
    OnPaste(this);
  selectBlock(Selection().Left, Selection().Top, FDataCopy->NrOfColumns(),
              FDataCopy->NrOfRows());
  ChangedSelection();
}

// The text's numbers left to right, lines top to bottom. A "####" counts as
// a cell without a number (the next number goes to the cell after it);
// other text between numbers is passed over, and a line feed starts the
// next row once the first cell was met.
template <class F> bool TNTabEd::scanClipText(const std::string &Text, F &&Place) {
  if (Text.empty() || Text.size() > size_t(INT32_MAX / 2))
    return false;
  std::string s = Text;
  for (char &ch : s)
    if (ch == '\t' || ch == '\r')
      ch = ' ';
  s += ' ';
  const int32_t len = int32_t(s.size());
  int32_t n = 0; // cells placed in the current row
  int32_t k = 0; // row
  bool started = false;
  bool any = false;
  int32_t pos = 1; // 1-based
  auto at = [&](int32_t p) { return s[size_t(p - 1)]; };
  // Passes over what lies between numbers, up to the next number start.
  auto skip = [&] {
    while (pos <= len && !isNumberStart(at(pos))) {
      if (at(pos) == '\n') {
        if (started) {
          ++k;
          n = 0;
        }
        ++pos;
      } else if (s.compare(size_t(pos - 1), 4, kNoNumber) == 0) {
        Place(n, k, 0.0, false);
        started = true;
        ++n;
        pos += 4;
      } else {
        ++pos;
      }
    }
  };
  skip();
  while (pos <= len) {
    if (pos == len && std::isdigit(static_cast<unsigned char>(at(pos))) == 0)
      break;
    const int32_t start = pos;
    const double v = ScanFloatInString(s, true, 3, pos);
    pos = std::max(pos, start);
    // A sign or point without a digit is text, not a number.
    bool digits = false;
    for (int32_t p = start; p < pos && !digits; ++p)
      digits = std::isdigit(static_cast<unsigned char>(at(p))) != 0;
    if (digits) {
      Place(n, k, v, true);
      started = true;
      any = true;
      ++n;
    }
    // The character that ended the number is passed over (a line feed
    // still ends the row).
    if (pos <= len && at(pos) != '\n')
      ++pos;
    skip();
  }
  return any;
}

bool TNTabEd::clipMatrixSize(const std::string &Text, int32_t &NCols, int32_t &NRows) const {
  int32_t cols = 0;
  int32_t lastRow = 0;
  const bool any = scanClipText(Text, [&](int32_t n, int32_t k, double, bool) {
    cols = std::max(cols, n + 1);
    lastRow = k;
  });
  NCols = any ? cols : 1;
  NRows = any ? lastRow + 1 : 1;
  return any;
}

bool TNTabEd::GetClipMatrixSize(int32_t &NCols, int32_t &NRows) {
  return clipMatrixSize(clipboardText(), NCols, NRows);
}

void TNTabEd::PopupMenuClickExtClip(TObject *Sender) {
  (void)Sender;
  const std::string text = clipboardText();
  if (text.empty())
    return;
  const TGridRect s = tableSelection();
  bool any = false;
  {
    InternalSuppress hold(this);
    TableMute mute(this);
    any = scanClipText(text, [&](int32_t n, int32_t k, double v, bool IsNumber) {
      if (IsNumber)
        Data->SetElem(s.Left + n, s.Top + k, v);
    });
  }
  if (!any)
    return;
  repaint();
  ChangedData();
  if (OnPaste)
    OnPaste(this);
  int32_t cols = 1;
  int32_t rows = 1;
  clipMatrixSize(text, cols, rows);
  selectBlock(Selection().Left, Selection().Top, cols, rows);
  ChangedSelection();
}

} // namespace zyr

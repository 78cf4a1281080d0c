#include "widgets/ZYR_NumIO.h"

#include <algorithm>
#include <cmath>

#include "base/ZYR_stringl_numfmt.h"
#include "base/ZYR_stringl_text.h"
#include "base/ZYR_univconst.h"
#include "platform/ZYP_Dialogs.h"
#include "platform/ZYP_SysUtils.h"
#include "widgets/ZYR_NumIO_p.h"

namespace zyr {

uint32_t numio_detail::RoundedLow32(double x) {
  double low = std::isfinite(x) ? std::fmod(std::nearbyint(x), 4294967296.0) : 0;
  if (low < 0)
    low += 4294967296.0;
  return uint32_t(low);
}

// ---- unit routines ------------------------------------------------------------------

namespace {

// Digits below Radix (2 or 8) from Pos on, blanks before them skipped.
int32_t scanDigits(const std::string &Text, int32_t &Pos, uint32_t Radix) {
  const int32_t len = int32_t(Text.size());
  if (Pos < 1)
    Pos = 1;
  while (Pos < len && Text[size_t(Pos - 1)] == ' ')
    ++Pos;
  uint32_t value = 0;
  while (Pos <= len) {
    const char c = Text[size_t(Pos - 1)];
    if (c < '0' || uint32_t(c - '0') >= Radix)
      break;
    value = value * Radix + uint32_t(c - '0');
    ++Pos;
  }
  return int32_t(value);
}

template <typename Pred> bool allChars(const std::string &Text, Pred isDigit) {
  return !Text.empty() && std::all_of(Text.begin(), Text.end(), isDigit);
}

// The lowest Count digits of Value in base 2^Bits.
std::string digitString(uint32_t Value, int32_t Count, int Bits) {
  std::string s(size_t(Count), '0');
  for (int32_t i = Count - 1; i >= 0; --i) {
    s[size_t(i)] = char('0' + (Value & ((1u << Bits) - 1)));
    Value >>= Bits;
  }
  return s;
}

} // namespace

int32_t ScanBinDigits(const std::string &Text, int32_t &Pos) { return scanDigits(Text, Pos, 2); }

int32_t ScanOctDigits(const std::string &Text, int32_t &Pos) { return scanDigits(Text, Pos, 8); }

bool IsBinString(const std::string &Text) {
  return allChars(Text, [](char c) { return c == '0' || c == '1'; });
}

bool IsOctString(const std::string &Text) {
  return allChars(Text, [](char c) { return c >= '0' && c <= '7'; });
}

bool IsHexString(const std::string &Text) {
  return allChars(Text, [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
  });
}

bool IsValidFixPointString(const std::string &Text, int32_t SepMode) {
  if (SepMode == 0)
    SepMode = FormatSettings.DecimalSeparator == '.' ? 1 : 2;
  if (Text.empty())
    return false;
  const auto isSep = [SepMode](char c) {
    return (c == '.' && (SepMode & 1) != 0) || (c == ',' && (SepMode & 2) != 0);
  };
  // 0 start, 1 after the sign, 2 after the separator, 3 integer digits,
  // 4 decimals, 5 invalid.
  int state = 0;
  for (char c : Text) {
    const bool digit = c >= '0' && c <= '9';
    switch (state) {
    case 0:
      state = c == '+' || c == '-' ? 1 : isSep(c) ? 2 : digit ? 3 : 5;
      break;
    case 1:
    case 3:
      state = isSep(c) ? 2 : digit ? 3 : 5;
      break;
    default: // 2, 4
      state = digit ? 4 : 5;
    }
    if (state == 5)
      return false;
  }
  return true;
}

std::string OctDigitString(uint32_t Value, int32_t Count) {
  return digitString(Value, std::clamp<int32_t>(Count, 1, 11), 3);
}

std::string BinDigitString(uint32_t Value, int32_t Count) {
  return digitString(Value, std::clamp<int32_t>(Count, 1, 32), 1);
}

namespace {

// Where the caret goes in the reformatted fixed-point text Shown when it
// stood at Caret (0-based) in the typed text Typed: as far before or after
// the separator as it was.
int32_t fixPointCaret(const std::string &Typed, int32_t Caret, const std::string &Shown) {
  const size_t typedDot = Typed.find('.');
  const int32_t typedInt = int32_t(typedDot == std::string::npos ? Typed.size() : typedDot);
  const size_t shownDot = Shown.find('.');
  const int32_t shownInt = int32_t(shownDot == std::string::npos ? Shown.size() : shownDot);
  const int32_t c = Caret <= typedInt ? shownInt - (typedInt - Caret) : shownInt + (Caret - typedInt);
  return std::clamp<int32_t>(c, 0, int32_t(Shown.size()));
}

} // namespace

int32_t DecPSepMode(TDecPSep Sep) {
  switch (Sep) {
  case dsDot:
    return 1;
  case dsComma:
    return 2;
  case dsBoth:
    return 3;
  default:
    return FormatSettings.DecimalSeparator == ',' ? 2 : 1;
  }
}

// ---- TNumIO -------------------------------------------------------------------------

TNumIO::TNumIO(TComponent *AOwner) : TCustomEdit(AOwner) {
  const bool designing = ComponentState().Contains(csDesigning) ||
                         (AOwner != nullptr && AOwner->ComponentState().Contains(csDesigning));
  if (designing) {
    FMinimum = double(-uc_MaxDouble);
    FMaximum = double(uc_MaxDouble);
  }
  SetEditText(std::string());
}

TNumIO::~TNumIO() = default;

void TNumIO::SetEditText(const std::string &Text) {
  // The flag covers exactly the change notification of this assignment; an
  // equal text causes none, so it is not raised then.
  if (Text == this->Text())
    return;
  FInternalChg = true;
  SetText(Text);
  FInternalChg = false;
}

void TNumIO::textSettingsChanged() {
  FOldText.clear();
  Change();
}

void TNumIO::SetDecPlaceSep(TDecPSep Value) {
  if (Value == FDecPSep)
    return;
  FDecPSep = Value;
  textSettingsChanged();
}

void TNumIO::SetInputFormat(TInFormat Value) {
  if (Value == FInFormat)
    return;
  FInFormat = Value;
  textSettingsChanged();
}

void TNumIO::SetFixPointDecPlaces(int32_t Value) { FFixPDecPl = std::clamp<int32_t>(Value, 1, 8); }

// While a form is read each bound is taken as it stands: the other one may
// not be read yet (a range -20..-10 would come back as -20..0 otherwise).
// Loaded puts them in order.
void TNumIO::Loaded() {
  TCustomEdit::Loaded();
  if (FMinimum > FMaximum)
    std::swap(FMinimum, FMaximum);
}

void TNumIO::SetRangeLow(double Value) {
  if (ComponentState().Contains(csLoading)) {
    FMinimum = Value;
    FOldText.clear();
    return;
  }
  if (Value >= FMaximum) {
    FMinimum = FMaximum;
    FMaximum = Value;
  } else {
    FMinimum = Value;
  }
  textSettingsChanged();
}

void TNumIO::SetRangeHigh(double Value) {
  if (ComponentState().Contains(csLoading)) {
    FMaximum = Value;
    FOldText.clear();
    return;
  }
  if (Value <= FMinimum) {
    FMaximum = FMinimum;
    FMinimum = Value;
  } else {
    FMaximum = Value;
  }
  textSettingsChanged();
}

bool TNumIO::convert(std::string Text, double &Value, int32_t SepMode) const {
  if (Text.empty())
    return false;
  Value = 0;
  const size_t first = Text.find_first_not_of(' ');
  Text.erase(0, first == std::string::npos ? Text.size() : first);
  if (Text.find(' ') != std::string::npos)
    return false;
  Text = LowerCase(Text);
  if (Text.empty())
    return true;
  TInFormat fmt = FInFormat;
  if (fmt == itDynamic)
    fmt = Text[0] == '$' ? itHex : Text[0] == '%' ? itBin : Text[0] == '&' ? itOct : itExp;
  const auto dropPrefix = [&Text](char c) {
    if (!Text.empty() && Text[0] == c)
      Text.erase(0, 1);
  };
  int32_t pos = 1;
  switch (fmt) {
  case itExp: {
    // A trailing "e", "e-" or "e+" is a number being typed.
    const size_t p = Text.find('e');
    if (p != std::string::npos &&
        (p + 1 == Text.size() ||
         (p + 2 == Text.size() && (Text.back() == '-' || Text.back() == '+'))))
      Text.erase(p);
    Value = ScanFloatInString(Text, true, SepMode, pos);
    break;
  }
  case itFloat:
  case itFixPoint:
    Value = ScanFloatInString(Text, false, SepMode, pos);
    break;
  case itInt:
    Value = ScanDecimalInString(Text, pos);
    break;
  case itHex: {
    dropPrefix('$');
    Value = int32_t(ScanHexInString(Text, pos));
    break;
  }
  case itOct:
    dropPrefix('&');
    Value = ScanOctDigits(Text, pos);
    break;
  default: // itBin
    dropPrefix('%');
    Value = ScanBinDigits(Text, pos);
  }
  return pos == int32_t(Text.size()) + 1;
}

bool TNumIO::ConvertNumString(const std::string &Text, double &Value) const {
  return convert(Text, Value, DecPSepMode(FDecPSep));
}

void TNumIO::Change() {
  if (ComponentState().Contains(csDesigning))
    return;
  if (FInternalChg) {
    FInternalChg = false;
    return;
  }
  if (ComponentState().Contains(csLoading))
    return;
  std::string text = Text();
  int32_t caret = SelStart();
  bool replace = false;
  std::string replacement;
  int32_t typedCaret = caret;
  if (FInFormat == itFixPoint) {
    // A "." typed next to the field's own one steps over it, so that a
    // number is typed left to right through the shown decimals.
    const size_t dot = text.find('.');
    if (dot != std::string::npos && dot + 1 < text.size() && text[dot + 1] == '.' &&
        text.find('.', dot + 2) == std::string::npos &&
        (caret == int32_t(dot) + 1 || caret == int32_t(dot) + 2)) {
      text.erase(dot, 1);
      caret = int32_t(dot) + 1;
    }
    typedCaret = caret;
    // Only the caret is placed here: a text without one "." is either
    // reformatted or rejected below.
    const int32_t p1 = NumberedPos(".", text, 1, false, 1);
    const int32_t p2 = p1 == 0 ? 0 : NumberedPos(".", text, p1 + 1, false, 1);
    const int32_t oldDot = NumberedPos(".", FOldText, 1, false, 1);
    if (p1 == 0)
      caret = oldDot > 1 ? oldDot - 1 : oldDot;
    if (p1 < p2 || (p1 == 0 && oldDot == 0))
      caret = oldDot;
  }
  double value = 0;
  bool accepted = false;
  if (ConvertNumString(text, value)) {
    if (FInFormat == itFixPoint) {
      replacement = strff(value, 1, FFixPDecPl);
      // "-", "-0" and "-0." are a negative number being typed: the sign stays.
      if (value == 0 && !text.empty() && text.find('-') != std::string::npos &&
          replacement[0] != '-')
        replacement.insert(0, 1, '-');
      // The caret keeps its place among the digits typed, counted from the
      // separator, so the next digit lands where the user expects it.
      caret = fixPointCaret(text, typedCaret, replacement);
      replace = true;
    }
    if ((value >= FMinimum && value <= FMaximum) || value == 0) {
      accepted = true;
      FOldText = text;
      TCustomEdit::Change();
    }
  }
  if (!accepted) {
    replacement = FOldText;
    replace = true;
    caret -= 1;
    Repaint();
    if (FBeep)
      MessageBeep(0);
  }
  if (replace) {
    SetEditText(replacement);
    SetSelStart(std::max(0, caret));
  }
}

double TNumIO::Value() const {
  std::string text = Text();
  const size_t comma = text.find(',');
  if (comma != std::string::npos)
    text[comma] = '.';
  if (!text.empty() && text.back() == '.')
    text += '0';
  // "." is always a separator here; dsBoth keeps ",".
  const int32_t mode = FDecPSep == dsBoth ? 3 : 1;
  double v = 0;
  return convert(text, v, mode) ? v : 0;
}

void TNumIO::SetValue(double Value) {
  std::string text;
  switch (FInFormat) {
  case itFloat:
    text = strff(Value, 1, 8);
    break;
  case itFixPoint:
    text = strff(Value, 1, FFixPDecPl);
    break;
  case itInt:
    text = strff(Value, 1, 0);
    break;
  case itHex:
  case itOct:
  case itBin: {
    // The digits the value needs, at least 8, so no digit is cut off.
    const uint32_t u = numio_detail::RoundedLow32(Value);
    const int bits = FInFormat == itHex ? 4 : FInFormat == itOct ? 3 : 1;
    int32_t needed = 1;
    while (needed * bits < 32 && (u >> (needed * bits)) != 0)
      ++needed;
    const int32_t count = std::max(8, needed);
    text = FInFormat == itHex   ? FormatHexDigits(u, uint8_t(count))
           : FInFormat == itOct ? OctDigitString(u, count)
                                : BinDigitString(u, count);
    break;
  }
  default: // itExp, itDynamic
    text = strff(Value, 12, -2);
  }
  SetEditText(text);
}

void TNumIO::Assign(const TPersistent *Source) {
  if (const auto *s = dynamic_cast<const TNumIO *>(Source)) {
    FInFormat = s->FInFormat;
    FBeep = s->FBeep;
    FMinimum = s->FMinimum;
    FMaximum = s->FMaximum;
    FDecPSep = s->FDecPSep;
    textSettingsChanged();
    return;
  }
  TCustomEdit::Assign(Source);
}

void TNumIO::AssignTo(TPersistent *Dest) const {
  if (auto *d = dynamic_cast<TNumIO *>(Dest))
    d->Assign(this);
  else
    TCustomEdit::AssignTo(Dest);
}

} // namespace zyr

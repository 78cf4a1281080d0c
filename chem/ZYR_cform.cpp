/*
 * Holds a molecular formula as up to MaxFormulaParts parts. Each part is an element number, a
 * nominal isotope weight and a count, stored as bytes in 1-based arrays of which FBFLeng are in
 * use. Text comes in through ScanMolFormula, which handles parenthesised groups with multipliers,
 * or through ReadFromString; both cut the text into parts with ScanNextFormPart and store them
 * with appendPart, while ChemElem and AsString write parts back as text. The mass search is set up
 * by InitFindFormula and stepped by findFormula, whose counters in FPermutCnt and flag
 * FSearchEnded carry over from call to call. Changes redraw through RepaintIt.
 */
#include "chem/ZYR_cform.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "chem/ZYR_CData.h"
#include "chem/ZYR_CData_p.h"
#include "numerics/ZYR_math1.h"
#include "platform/ZYP_System.h"

namespace zyr {

namespace {

constexpr int32_t kLastElement = cdata::NrOfElements;
// Counts and weights are bytes; a scanned number stops growing at this
// value, which stands for "too large".
constexpr int32_t kTooLarge = 256;

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isUpperLetter(char c) { return c >= 'A' && c <= 'Z'; }
// ASCII only, independent of the locale.
char upperAscii(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

// Saturates: 25 followed by '7' gives 256, and 256 stays 256, so appendPart rejects it.
int32_t addDigit(int32_t Value, char Digit) {
  return std::min(Value * 10 + (Digit - '0'), kTooLarge);
}

// True when the digits starting at the 1-based position Pos are followed
// directly by a letter.
bool digitsBeforeLetter(const std::string &Text, int64_t Pos) {
  // In "12C 16O2" the digits at position 5 run up to the 'O', so this is true.
  size_t i = size_t(Pos - 1);
  while (i < Text.size() && isDigit(Text[i]))
    ++i;
  return i < Text.size() && isUpperLetter(upperAscii(Text[i]));
}

// The element whose symbol, upper-cased, is Symbol (already upper case);
// 0 when none.
int32_t elementOfUpperSymbol(const std::string &Symbol) {
  // A linear search over every element comparing upper-cased symbols, so "CL" finds chlorine.
  for (int32_t z = 1; z <= kLastElement; ++z) {
    std::string s = CElemSymb(z);
    std::transform(s.begin(), s.end(), s.begin(), upperAscii);
    if (s == Symbol)
      return z;
  }
  return 0;
}

// The group count behind a ")" at the 1-based position Ix, read with
// ScanDecimal (blanks and a sign skipped; Ix ends behind the number), but
// saturated at kTooLarge in magnitude instead of wrapping in 32 bits.
// HasDigits is false when no digit follows.
int32_t scanGroupCount(const std::string &Text, int32_t &Ix, bool &HasDigits) {
  const int32_t start = Ix;
  ScanDecimal(Text, Ix);
  int32_t first = Ix; // first digit read, 1-based
  // Walks back from the end over the digits ScanDecimal passed. In "(C H3)2" Ix starts at 7 on the
  // '2' and ScanDecimal moves it to 8; first walks back to 7, and the value is 2.
  while (first > start && isDigit(Text[size_t(first - 2)]))
    --first;
  HasDigits = first < Ix;
  int32_t value = 0;
  for (int32_t p = first; p < Ix; ++p)
    value = addDigit(value, Text[size_t(p - 1)]);
  // A '-' directly before the digits makes the count negative, which appendPart then refuses.
  return first > start && Text[size_t(first - 2)] == '-' ? -value : value;
}

} // namespace

TMolForm::TMolForm(TComponent *AOwner) : TGraphicControl(AOwner) {
  EnableCanvas();
  SetBounds(Left(), Top(), 120, 28);
  SetSizeKind(skOneLine);
  // A new control holds H2O: hydrogen of weight 1 with count 2, and oxygen of weight 16 with count
  // 1.
  FBFLeng = 2;
  FAtNum[1] = 1;
  FAtWgt[1] = 1;
  FAtCnt[1] = 2;
  FAtNum[2] = 8;
  FAtWgt[2] = 16;
  FAtCnt[2] = 1;
}

TMolForm::~TMolForm() = default;

std::string TMolForm::ClassName() const { return "TMolForm"; }

void TMolForm::RepaintIt() {
  updateHeight();
  if (FTransparent)
    Invalidate();
  else
    Repaint();
}

// ---- properties ------------------------------------------------------------

void TMolForm::SetAlignment(TAlignment Value) {
  if (Value == FAlignment)
    return;
  FAlignment = Value;
  RepaintIt();
}

void TMolForm::SetColorBkg(TColor Value) {
  // The colour setters call Repaint directly, skipping updateHeight.
  if (Value == FColorBkg)
    return;
  FColorBkg = Value;
  Repaint();
}

void TMolForm::SetColorTxt(TColor Value) {
  if (Value == FColorTxt)
    return;
  FColorTxt = Value;
  Repaint();
}

void TMolForm::SetIsotopeVis(TIsotVisib Value) {
  if (Value == FIsotVis)
    return;
  FIsotVis = Value;
  RepaintIt();
}

void TMolForm::SetMolFormula(const std::string &Value) {
  // The text is kept even when scanning stops early; the parts then hold what was read up to
  // there.
  FFormulStr = Value;
  ScanMolFormula(Value);
}

void TMolForm::SetShowAsText(bool Value) {
  if (Value == FShowAsText)
    return;
  FShowAsText = Value;
  RepaintIt();
}

void TMolForm::SetTransparent(bool Value) {
  FTransparent = Value;
  if (Value)
    Invalidate();
  else
    Repaint();
}

void TMolForm::SetUseDeuterium(bool Value) {
  if (Value == FUseDeuterium)
    return;
  FUseDeuterium = Value;
  RepaintIt();
}

void TMolForm::SetNumAtoms(int32_t Value) {
  // Only the count of parts in use changes; values outside 1..MaxFormulaParts are ignored.
  if (Value >= 1 && Value <= MaxFormulaParts)
    FBFLeng = Value;
}

// Indices outside 1..FBFLeng read as 0.
int32_t TMolForm::AtNum(int32_t i) const { return i >= 1 && i <= FBFLeng ? FAtNum[i] : 0; }
int32_t TMolForm::AtWgt(int32_t i) const { return i >= 1 && i <= FBFLeng ? FAtWgt[i] : 0; }
int32_t TMolForm::AtCnt(int32_t i) const { return i >= 1 && i <= FBFLeng ? FAtCnt[i] : 0; }

void TMolForm::SetAtNum(int32_t i, int32_t Value) {
  if (i >= 1 && i <= FBFLeng && Value >= 1 && Value <= kLastElement)
    FAtNum[i] = uint8_t(Value);
}

void TMolForm::SetAtWgt(int32_t i, int32_t Value) {
  // Only the low byte is kept: 300 becomes 44.
  if (i >= 1 && i <= FBFLeng)
    FAtWgt[i] = uint8_t(Value & 0xFF);
}

void TMolForm::SetAtCnt(int32_t i, int32_t Value) {
  if (i >= 1 && i <= FBFLeng)
    FAtCnt[i] = uint8_t(Value & 0xFF);
}

// ---- reading -------------------------------------------------------------------

bool TMolForm::ScanNextFormPart(const std::string &Text, int32_t &Index, int32_t &AtNr,
                                int32_t &AtWt, int32_t &AtNum) const {
  // sIsotope reads leading digits, sSymbol reads letters and sCount reads digits after the symbol;
  // the After states follow a blank, comma or full stop.
  enum { sStart, sIsotope, sAfterIsotope, sSymbol, sAfterSymbol, sCount };
  const int64_t len = int64_t(Text.size());
  // Every read advances first, so the character under Index is read first.
  int64_t pos = std::max<int64_t>(Index, 1) - 1;
  int state = sStart;
  int32_t isotope = 0, count = 0;
  std::string symbol;
  for (bool done = false; !done;) {
    ++pos;
    if (pos > len)
      break;
    const char c = upperAscii(Text[size_t(pos - 1)]);
    // Parentheses end a part without being read; scanGroups deals with them.
    if (c == '(' || c == ')')
      break;
    const bool digit = isDigit(c), letter = isUpperLetter(c);
    const bool separator = c == ' ' || c == ',' || c == '.';
    switch (state) {
    case sStart:
    case sIsotope:
    case sAfterIsotope:
      if (digit) {
        if (state == sAfterIsotope)
          done = true;
        else {
          isotope = addDigit(isotope, c);
          state = sIsotope;
        }
      } else if (letter) {
        // Letters join until a digit or separator: "CH4" gives the symbol "CH", which matches no
        // element, while "C H4" or "C1H4" give two parts.
        symbol += c;
        state = sSymbol;
      } else if (separator && state == sIsotope) {
        // A separator after the isotope allows "13 C".
        state = sAfterIsotope;
      }
      break;
    case sSymbol:
    case sAfterSymbol:
      if (digit && state == sAfterSymbol && digitsBeforeLetter(Text, pos)) {
        // "12C 16O2": digits written against the next symbol are its
        // isotope, so that the text AsString(1) writes reads back.
        done = true;
      } else if (digit) {
        // A number after a separator but not against a letter is still this symbol's count, as in
        // "C 4".
        count = addDigit(count, c);
        state = sCount;
      } else if (letter) {
        if (state == sAfterSymbol)
          done = true;
        else
          symbol += c;
      } else if (separator) {
        state = sAfterSymbol;
      }
      break;
    case sCount:
      if (digit)
        count = addDigit(count, c);
      else if (letter || separator)
        done = true;
      break;
    }
  }
  // The character that ended the part is read again by the next call.
  Index = int32_t(std::min<int64_t>(pos, INT32_MAX));

  // Both failures return false; AtNr is 0 when no letters were read (end of text or digits only).
  AtNr = 0;
  if (symbol.empty())
    return false;
  const bool deuterium = symbol == "D";
  AtNr = deuterium ? 1 : elementOfUpperSymbol(symbol);
  if (AtNr == 0) {
    AtNr = kLastElement; // where the search through the elements stopped
    return false;
  }
  // Weight: the written isotope, else 2 for D, else IntAtWeight; "D2" gives hydrogen of weight 2
  // and count 2.
  AtWt = isotope > 0 ? isotope : deuterium ? 2 : IntAtWeight(AtNr);
  AtNum = count > 0 ? count : 1;
  return true;
}

bool TMolForm::appendPart(int32_t AtNr, int32_t AtWt, int64_t Count) {
  // Fails when full or when the weight or count does not fit a byte, so the saturated 256 and
  // negative counts end scanning.
  if (FBFLeng >= MaxFormulaParts || AtWt < 0 || AtWt > 255 || Count < 0 || Count > 255)
    return false;
  ++FBFLeng;
  FAtNum[FBFLeng] = uint8_t(AtNr);
  FAtWgt[FBFLeng] = uint8_t(AtWt);
  FAtCnt[FBFLeng] = uint8_t(Count);
  return true;
}

void TMolForm::scanGroups(const std::string &Text) {
  clearParts();
  const int64_t len = int64_t(Text.size());
  int32_t multiplier = 1;
  int32_t pos = 1;
  // The first ")" at or behind the position (positions only grow).
  size_t close = Text.find(')');
  // Example "(C H3)2 O": at '(' the ")" at index 5 is read with count 2, so C counts 2 and H
  // counts 6; the ")" resets the multiplier to 1, ScanDecimal passes the 2, and O counts 1.
  for (bool ok = true; ok && pos >= 1 && pos <= len;) {
    const char c = Text[size_t(pos - 1)];
    if (c == '(') {
      // Groups do not nest: the next ")" gives this group's multiplier.
      if (close != std::string::npos && close < size_t(pos - 1))
        close = Text.find(')', size_t(pos - 1));
      if (close != std::string::npos) {
        int32_t ix = int32_t(close) + 2;
        bool hasNumber = false;
        const int32_t n = scanGroupCount(Text, ix, hasNumber);
        // No number behind the ")": the group counts once.
        multiplier = hasNumber ? n : 1;
      }
      ++pos;
    } else if (c == ')') {
      multiplier = 1;
      ++pos;
      ScanDecimal(Text, pos);
    } else {
      int32_t nr = 0, wt = 0, cnt = 0;
      // 64 bits hold the product before appendPart checks its range; a failed part stops the loop
      // and keeps the earlier parts.
      ok = ScanNextFormPart(Text, pos, nr, wt, cnt) && appendPart(nr, wt, int64_t(cnt) * multiplier);
    }
  }
}

void TMolForm::ScanMolFormula(const std::string &Text) {
  scanGroups(Text);
  RepaintIt();
}

void TMolForm::ReadFromString(const std::string &Text) {
  clearParts();
  int32_t pos = 1, nr = 0, wt = 0, cnt = 0;
  // No groups here, so a '(' ends the reading. Reading stops at the first part that fails and
  // keeps the parts before it; FFormulStr is not changed.
  while (ScanNextFormPart(Text, pos, nr, wt, cnt) && cnt > 0 && appendPart(nr, wt, cnt)) {
  }
  RepaintIt();
}

// ---- writing and weights -----------------------------------------------------------

std::string TMolForm::ChemElem(int32_t AtNr, int32_t AtWt, int32_t AtCount, int32_t fmt) {
  if (AtNr < 1 || AtNr > kLastElement || AtCount < 1)
    return std::string();
  // Hydrogen of weight 2 is written "D". fmt 1 puts the weight first, so (6, 12, 1) gives "12C";
  // otherwise (8, 16, 2) gives "O2".
  const std::string symbol = AtNr == 1 && AtWt == 2 ? "D" : CElemSymb(AtNr);
  const std::string count = AtCount > 1 ? std::to_string(AtCount) : std::string();
  return fmt == 1 ? std::to_string(AtWt) + symbol + count : symbol + count;
}

std::string TMolForm::AsString(int32_t fmt) const {
  std::string s;
  // Each part is followed by a blank, as in "12C 16O2 ", which ScanNextFormPart reads back.
  if (FBFLeng >= 1 && FBFLeng <= MaxFormulaParts)
    for (int32_t i = 1; i <= FBFLeng; ++i)
      s += ChemElem(FAtNum[i], FAtWgt[i], FAtCnt[i], fmt) + " ";
  return s;
}

double TMolForm::ChemMolWgt() const {
  // Weights are looked up by element number only; the stored isotope weight plays no part here.
  double sum = 0.0;
  for (int32_t i = 1; i <= FBFLeng; ++i)
    sum += FAtCnt[i] * ChemAtWeight(FAtNum[i]);
  return sum;
}

double TMolForm::ExactMolWgt() const {
  double sum = 0.0;
  for (int32_t i = 1; i <= FBFLeng; ++i)
    sum += FAtCnt[i] * ExactAtWeight(FAtNum[i]);
  return sum;
}

int32_t TMolForm::NominalMolWgt() const {
  int32_t sum = 0;
  // Stored weights times counts, e.g. 18 for the starting H2O.
  for (int32_t i = 1; i <= FBFLeng; ++i)
    sum += FAtCnt[i] * FAtWgt[i];
  return sum;
}

int32_t TMolForm::CompareTo(const TMolForm *OtherFormula) const {
  if (OtherFormula == nullptr || FBFLeng == 0 || OtherFormula->FBFLeng == 0)
    return -2;
  struct TEntry {
    int32_t Nr, Wgt, Count;
  };
  // Room for every part of both formulas, so that the answer is exact.
  std::vector<TEntry> table;
  table.reserve(2 * MaxFormulaParts);
  // Parts of the same element and weight merge; this formula's counts add and the other's
  // subtract.
  const auto add = [&table](int32_t Nr, int32_t Wgt, int32_t Count) {
    for (TEntry &e : table)
      if (e.Nr == Nr && e.Wgt == Wgt) {
        e.Count += Count;
        return;
      }
    table.push_back({Nr, Wgt, Count});
  };
  for (int32_t i = 1; i <= FBFLeng; ++i)
    add(FAtNum[i], FAtWgt[i], FAtCnt[i]);
  for (int32_t i = 1; i <= OtherFormula->FBFLeng; ++i)
    add(OtherFormula->FAtNum[i], OtherFormula->FAtWgt[i], -int32_t(OtherFormula->FAtCnt[i]));
  const bool anyPositive =
      std::any_of(table.begin(), table.end(), [](const TEntry &e) { return e.Count > 0; });
  const bool anyNegative =
      std::any_of(table.begin(), table.end(), [](const TEntry &e) { return e.Count < 0; });
  // 0 when both are equal; 1 when only this one has extra atoms; 2 when only the other does; -1
  // when each has some the other lacks. E.g. C2 H6 O against C H4 leaves C +1, H +2 and O +1, so
  // 1.
  if (!anyPositive && !anyNegative)
    return 0;
  if (!anyPositive)
    return 2;
  if (!anyNegative)
    return 1;
  return -1;
}

void TMolForm::Clear() {
  clearParts();
  FFormulStr.clear();
  RepaintIt();
}

void TMolForm::ShowIt() { RepaintIt(); }

// ---- mass search ---------------------------------------------------------------

bool TMolForm::InitFindFormula(double Mass, double Tol, const TFormulaRec &LowF,
                               const TFormulaRec &HighF) {
  FMassBForm = Mass;
  FTolBForm = Tol;
  FLowBForm = LowF;
  FHighBForm = HighF;
  // Only the upper bound's length counts; the lower bound supplies counts by position.
  FHighBForm.FLeng = std::clamp<int32_t>(HighF.FLeng, 0, MaxFormulaParts);
  FSearchEnded = false;
  // Counters start at the upper bounds and count down.
  for (int32_t i = 1; i <= FHighBForm.FLeng; ++i)
    FPermutCnt[size_t(i - 1)] = FHighBForm.AtCnt[i];
  return true;
}

bool TMolForm::findFormula(bool Exact, bool CheckPlausibility) {
  const int32_t n = FHighBForm.FLeng;
  if (n < 1)
    return false;
  // The last combination matched: this call reports the end, the next one
  // starts anew (the counters stand at their upper bounds).
  if (FSearchEnded) {
    FSearchEnded = false;
    RepaintIt();
    return false;
  }
  // A lower bound above its upper one ends the search with no change.
  for (int32_t i = 1; i <= n; ++i)
    if (FLowBForm.AtCnt[i] > FHighBForm.AtCnt[i])
      return false;
  const auto counter = [this](int32_t i) -> int32_t & { return FPermutCnt[size_t(i - 1)]; };
  const int64_t nominalTarget = Round(FMassBForm);
  bool found = false, exhausted = false;
  do {
    int64_t nominal = 0;
    double exact = 0.0;
    for (int32_t i = 1; i <= n; ++i) {
      if (Exact)
        exact += counter(i) * ExactAtWeight(FHighBForm.AtNum[i]);
      else
        nominal += int64_t(counter(i)) * FHighBForm.AtWgt[i];
    }
    // Exact mode needs a distance under Tol; nominal mode needs the integer sum to equal the
    // rounded mass.
    const bool match = Exact ? std::fabs(exact - FMassBForm) < FTolBForm : nominal == nominalTarget;
    bool plausible = true;
    if (match && CheckPlausibility) {
      // The last part of an element counts; absent elements count 0.
      int32_t h = 0, c = 0, nitrogen = 0, halogens[4] = {0, 0, 0, 0};
      for (int32_t i = 1; i <= n; ++i) {
        switch (FHighBForm.AtNum[i]) {
        case 1: h = counter(i); break;
        case 6: c = counter(i); break;
        case 7: nitrogen = counter(i); break;
        case 9: halogens[0] = counter(i); break;
        case 17: halogens[1] = counter(i); break;
        case 35: halogens[2] = counter(i); break;
        case 53: halogens[3] = counter(i); break;
        default: break;
        }
      }
      // Monovalent atoms may number at most 2C + N + 2: C2 H6 O passes with 6 <= 6, while C H5
      // fails with 5 > 4.
      plausible = nitrogen + 2 * c + 2 >= h + halogens[0] + halogens[1] + halogens[2] + halogens[3];
    }
    if (match && plausible) {
      FBFLeng = n;
      for (int32_t i = 1; i <= n; ++i) {
        FAtNum[i] = FHighBForm.AtNum[i];
        FAtWgt[i] = FHighBForm.AtWgt[i];
        FAtCnt[i] = uint8_t(counter(i) & 0xFF);
      }
      found = true;
    }
    // Odometer step: the last position turns fastest, from the upper bound
    // down to the lower one.
    for (int32_t pos = n;; --pos) {
      // With C running from 2 down to 0 and H from 4 to 0, the order is (2,4), (2,3) ... (2,0),
      // (1,4) and so on; a match steps past itself, so the next call resumes behind it.
      if (--counter(pos) >= FLowBForm.AtCnt[pos])
        break;
      counter(pos) = FHighBForm.AtCnt[pos];
      // Carrying out of position 1 means every combination was tried; all counters stand at their
      // upper bounds again.
      if (pos == 1) {
        exhausted = true;
        break;
      }
    }
  } while (!found && !exhausted);
  FSearchEnded = found && exhausted;
  // Repaints even when nothing was found.
  RepaintIt();
  return found;
}

bool TMolForm::FindFormulaNominalMass(bool CheckPlausibility) {
  return findFormula(false, CheckPlausibility);
}

bool TMolForm::FindFormulaExactMass(bool CheckPlausibility) {
  return findFormula(true, CheckPlausibility);
}

// ---- assignment -----------------------------------------------------------------

void TMolForm::Assign(const TPersistent *Source) {
  // Copies the formula, the search state and the display settings from another TMolForm; any other
  // source goes to the base class.
  const auto *s = dynamic_cast<const TMolForm *>(Source);
  if (s == nullptr) {
    TGraphicControl::Assign(Source);
    return;
  }
  FAlignment = s->FAlignment;
  FColorBkg = s->FColorBkg;
  FColorTxt = s->FColorTxt;
  FBFLeng = s->FBFLeng;
  FAtNum = s->FAtNum;
  FAtWgt = s->FAtWgt;
  FAtCnt = s->FAtCnt;
  FPermutCnt = s->FPermutCnt;
  FMassBForm = s->FMassBForm;
  FTolBForm = s->FTolBForm;
  FUseDeuterium = s->FUseDeuterium;
  FShowAsText = s->FShowAsText;
  FTransparent = s->FTransparent;
  FFormulStr = s->FFormulStr;
  FIsotVis = s->FIsotVis;
  FLowBForm = s->FLowBForm;
  FHighBForm = s->FHighBForm;
  FSearchEnded = s->FSearchEnded;
  RepaintIt();
}

void TMolForm::AssignTo(TPersistent *Dest) const {
  if (auto *d = dynamic_cast<TMolForm *>(Dest))
    d->Assign(this);
  else
    TGraphicControl::AssignTo(Dest);
}

} // namespace zyr

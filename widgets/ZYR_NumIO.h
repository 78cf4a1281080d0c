// Numeric input: TNumIO, a one-line edit that accepts only texts forming a
// number of its input format within its range, and the binary, octal and
// hexadecimal scanners, digit tests and digit-string builders that the
// numeric fields share.
#pragma once

#include <cstdint>
#include <string>

#include "base/ZYR_zyrbase.h"
#include "platform/ZYP_StdCtrls.h"
#include "widgets/zyrwidgets_export.h"

namespace zyr {

// Input formats of the numeric fields; the order is stored in forms.
enum TInFormat : uint8_t {
  itExp,      // floating point with optional exponent
  itFloat,    // floating point without exponent
  itFixPoint, // fixed number of decimals
  itInt,      // signed decimal integer
  itHex,      // hexadecimal
  itOct,      // octal
  itBin,      // binary
  itDynamic   // "$" hexadecimal, "%" binary, "&" octal, else as itExp
};

// ---- unit routines ------------------------------------------------------------------
// The scanners read from the 1-based position Pos (blanks skipped while Pos
// is before the last character) and leave Pos on the first character not
// taken. Values accumulate in 32 bits and wrap.
ZYRWIDGETS_EXPORT int32_t ScanBinDigits(const std::string &Text, int32_t &Pos);
ZYRWIDGETS_EXPORT int32_t ScanOctDigits(const std::string &Text, int32_t &Pos);
// True when the text is not empty and every character is a binary, octal
// or hexadecimal digit (either case).
ZYRWIDGETS_EXPORT bool IsBinString(const std::string &Text);
ZYRWIDGETS_EXPORT bool IsOctString(const std::string &Text);
ZYRWIDGETS_EXPORT bool IsHexString(const std::string &Text);
// [sign] digits [separator digits], where every part may be missing ("-",
// "." and "1." pass); SepMode 1 ".", 2 ",", 3 either, 0 the system's
// separator (FormatSettings.DecimalSeparator "." gives 1, else 2).
ZYRWIDGETS_EXPORT bool IsValidFixPointString(const std::string &Text, int32_t SepMode);
// The lowest Count digits of Value, most significant first, leading zeros
// kept: octal with Count clamped to 1..11, binary with Count 1..32.
ZYRWIDGETS_EXPORT std::string OctDigitString(uint32_t Value, int32_t Count);
ZYRWIDGETS_EXPORT std::string BinDigitString(uint32_t Value, int32_t Count);

// Separator mode of the scanners (1 ".", 2 ",", 3 either) for a TDecPSep;
// dsSystem follows FormatSettings.DecimalSeparator.
ZYRWIDGETS_EXPORT int32_t DecPSepMode(TDecPSep Sep);

// ---- TNumIO -------------------------------------------------------------------------

// Every change of the text is checked against the input format, the
// decimal separator and the range [RangeLow, RangeHigh] (0 always passes,
// so "-" or "0." can be typed on the way to any number). An accepted text
// is remembered and fires OnChange; a rejected one is replaced at once by
// the last accepted text, the caret going back one place, with a beep when
// Beep is on. Texts set while the field is loading (csLoading) are taken
// as they are, without OnChange; in the designer nothing is checked.
class ZYRWIDGETS_EXPORT TNumIO : public TCustomEdit {
public:
  explicit TNumIO(TComponent *AOwner);
  ~TNumIO() override;

  bool Beep() const { return FBeep; }
  void SetBeep(bool Value) { FBeep = Value; }
  TDecPSep DecPlaceSep() const { return FDecPSep; }
  // A change forgets the last accepted text and checks the text again.
  void SetDecPlaceSep(TDecPSep Value);
  // Decimals of itFixPoint, 1..8 (values outside are clamped); the text is
  // neither checked nor reformatted.
  int32_t FixPointDecPlaces() const { return FFixPDecPl; }
  void SetFixPointDecPlaces(int32_t Value);
  TInFormat InputFormat() const { return FInFormat; }
  // A change forgets the last accepted text and checks the text again.
  void SetInputFormat(TInFormat Value);
  // The range; a bound set beyond the other swaps them (RangeLow 20 with
  // RangeHigh 10 gives 10..20). Each call forgets the last accepted text
  // and checks the text again. Created at run time both are 0; in the
  // designer they are -1.7e308 and 1.7e308.
  double RangeHigh() const { return FMaximum; }
  void SetRangeHigh(double Value);
  double RangeLow() const { return FMinimum; }
  void SetRangeLow(double Value);

  // The text as a number ("," read as "."; an invalid text gives 0).
  double Value() const;
  // Writes x by the input format, unchecked: itFloat 8 decimals, itFixPoint
  // FixPointDecPlaces decimals, itInt none, itHex/itOct/itBin the digits of
  // the rounded value's low 32 bits (at least 8, as many as it needs),
  // itExp/itDynamic the exponent form with a two-digit exponent.
  void SetValue(double Value);

  // Reads Text by the input format and separator setting: true when the
  // whole text is a number or the beginning of one ("-", "1.", "$", "1e-"),
  // with its value in Value. An empty text gives false and leaves Value.
  bool ConvertNumString(const std::string &Text, double &Value) const;
  // Shows Text without checking it and without OnChange.
  void SetEditText(const std::string &Text);

  // From another TNumIO: InputFormat, Beep, the range and DecPlaceSep (not
  // FixPointDecPlaces, not the text).
  void Assign(const TPersistent *Source) override;

protected:
  void AssignTo(TPersistent *Dest) const override;
  void Change() override;

private:
  bool convert(std::string Text, double &Value, int32_t SepMode) const;
  void textSettingsChanged();

  TInFormat FInFormat = itDynamic;
  int32_t FFixPDecPl = 2;
  std::string FOldText;
  bool FInternalChg = false;
  bool FBeep = false;
  double FMinimum = 0;
  double FMaximum = 0;
  TDecPSep FDecPSep = dsSystem;
};

} // namespace zyr

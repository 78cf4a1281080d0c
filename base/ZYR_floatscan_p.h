// The state machine that reads floating-point number texts, shared inside
// zyrcore by ScanFloatInString, IsValidFPString and ScanStreamFPNum. Not
// installed.
#pragma once

#include <cstdint>
#include <string>

namespace zyr::floatscan {

enum class TScanEnd : uint8_t {
  Done,       // a character that ends a number was reached
  Error,      // a character that cannot follow what was read
  ExpTooLarge // exponent above 4200 with StopOnLargeExp
};

// Exponents whose magnitude exceeds this lose their further digits.
inline constexpr int32_t MaxExponentText = 4200;

// The machine, fed one character at a time. SepMode: 1 '.', 2 ',', 3 both,
// other values no decimal separator.
class TMachine {
public:
  // StreamRules (reading from a stream): before the number a tab, LF or CR
  // is skipped like a blank and no whitespace is kept in NumText; after an
  // exponent mark or its sign a character that the table does not name is
  // an error instead of the end of the number.
  TMachine(bool ExpAllowed, int32_t SepMode, bool StreamRules = false);
  // Returns false while the number goes on; true when c ended the run, with
  // End telling how. With StopOnLargeExp an exponent digit that takes the
  // exponent beyond MaxExponentText ends the run with ExpTooLarge.
  bool Feed(char c, bool StopOnLargeExp, TScanEnd &End);
  // The characters read, ',' written as '.', without exponent digits beyond
  // MaxExponentText.
  const std::string &NumText() const { return FNumText; }

private:
  bool FExpAllowed;
  bool FPointIsSep;
  bool FCommaIsSep;
  bool FStreamRules;
  int FState = 1;
  int32_t FExponent = 0; // magnitude of the exponent digits read, saturated
  std::string FNumText;
};

// Runs the machine over Text from the 1-based byte position Pos (at least 1)
// and leaves Pos on the character that ended the run; past the end of Text
// the character 'Z' is read. NumText (if given) receives TMachine::NumText.
TScanEnd Run(const std::string &Text, bool ExpAllowed, int32_t SepMode, int64_t &Pos,
             std::string *NumText, bool StopOnLargeExp);

// The value of a number text read by the machine (blanks, sign, mantissa,
// exponent), clamped to -uc_MaxDouble..uc_MaxDouble; a text that does not
// convert gives 0, one that is not a number uc_MaxDouble. Locale-free.
double Convert(const std::string &NumText);

} // namespace zyr::floatscan

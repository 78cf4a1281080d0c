// The state machine that reads floating-point number texts, shared inside
// zyrcore by ScanFloatInString and IsValidFPString. Not installed.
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

// Runs the machine from the 1-based byte position Pos (at least 1) and leaves
// Pos on the character that ended the run. NumText (if given) receives the
// characters read, ',' written as '.', without exponent digits that would
// take the exponent beyond MaxExponentText. With StopOnLargeExp such a digit
// ends the run with ExpTooLarge instead.
TScanEnd Run(const std::string &Text, bool ExpAllowed, int32_t SepMode, int64_t &Pos,
             std::string *NumText, bool StopOnLargeExp);

} // namespace zyr::floatscan

// Regular-expression search of the string unit: TGrep, a component that
// compiles the library's own small expression language into at most 64
// tokens and searches texts for it.
//
// The language: literal characters; "." any character; "^" the start and "$"
// the end of the text; sets "[a-z0-9]" and negated sets "[^...]"; literal
// groups "(abc)"; the suffixes "*" (zero or more), "+" (one or more) and "?"
// (zero or one) after a character, a set or a group; "\c" takes c literally;
// "\#hh" is the character with the hexadecimal code hh. Repetitions try the
// shortest choice first.
//
// Characters: expressions and texts are UTF-8, and one character is one
// Unicode code point (a byte that is not part of a valid UTF-8 sequence
// counts as the Latin-1 character of its value), so "." and every set test
// consume a whole character. Sets cover the codes 0..255; a set member above
// 255 in an expression is error 12. A text character above 255 is a member of
// a negated set only ("[^0-9]" matches it, "[a-z]" does not). IgnoreCase
// folds the ASCII and Latin-1 letters.
//
// Positions (SearchStartPos, MatchPos, MatchStartPos, MatchEndPos and the
// tokens' ValidFrom) are 1-based byte positions in the UTF-8 text, as
// everywhere in the library: a match is Text.substr(MatchStartPos - 1,
// MatchEndPos - MatchStartPos + 1). A search start inside a multi-byte
// character starts at the next character.
//
// Error codes of CompileRegExp / LastError:
//   0 "no errors"
//   1 "reg.exp. must not start with $, *, ?, or +"
//   2 "circumflex not allowed here"
//   3 "no character allowed after end of line"
//   4 "empty set"
//   5 "circumflex has to be quoted in set"
//   6 "mismatch of set brackets"
//   7 "minus not allowed here"
//   8 "mismatch of group brackets"
//   9 "*, ?, + have to be applied to groups or sets only"
//  10 "reg.exp. has more than 64 tokens"
//  11 "literal string has more than 255 characters"
//  12 "set member with a code above 255"
//
// The search never backtracks exponentially: every (position, token) state
// of a repetition is explored at most once per search, so a search costs at
// most about text length x token count x 255 character comparisons.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "base/ZYR_zyrbase.h"
#include "base/zyrcore_export.h"
#include "platform/ZYP_Classes.h"
#include "platform/ZYP_Published.h"

namespace zyr {

// The exception class of the string unit.
class ZYRCORE_EXPORT EZYRStringlError : public EZYRError {
public:
  using EZYRError::EZYRError;
  ~EZYRStringlError() override;
};

enum TGrepTokenAct : uint8_t {
  taNormal,  // a literal string
  taAnyByte, // any one character
  taEol,     // end of the text
  taBol,     // start of the text
  taSet,     // one character of a set
  taMult0,   // zero or more repetitions of a unit
  taMult1,   // one or more
  taOpti     // zero or one
};

// 256 characters (Unicode code points), indexed 0..255.
using TCharArr256 = std::array<char32_t, 256>;

inline constexpr int MaxGrepTokens = 64;   // tokens of one expression
inline constexpr int MaxGrepLiteral = 255; // characters of one literal string

struct TGrepToken {
  TGrepTokenAct Action = taNormal;
  // taNormal: the number of literal characters (0..255; 0 only for an empty
  // group "()", which matches the empty text). Repetitions: the kind of the
  // repeated unit: 0 any character, -1 a set, n > 0 a string of n characters.
  // Sets: -1.
  int32_t NumChars = 0;
  // Strings: the characters in entries 1..NumChars. Sets: one entry per
  // character code, '*' for a member and ' ' for a non-member.
  TCharArr256 Params{};
  // The 1-based byte position at which the token matched in the last
  // successful search; 0 after a search that failed.
  int32_t ValidFrom = 0;
  // Sets: whether the characters above code 255 are members (true for a
  // negated set).
  bool MembersAbove255 = false;
};

// Tokens 1..64 are stored at the indices 0..63.
using TRegExp = std::array<TGrepToken, MaxGrepTokens>;

class ZYRCORE_EXPORT TGrep : public TNonVisualComponent {
  Q_OBJECT
  // StopOnError comes first: a form that keeps a faulty expression with
  // StopOnError off must read back without the expression's error.
  ZYR_PROP_DEF(BOOL, StopOnError, true)
  ZYR_PROP(STR, RegExp)
  ZYR_PROP_DEF(BOOL, IgnoreCase, false)
  ZYR_PROP_DEF(INT, SearchStartPos, 1)

public:
  explicit TGrep(TComponent *AOwner);
  ~TGrep() override;

  const std::string &RegExp() const { return FRegExpStr; }
  // Stores and compiles the expression. When StopOnError is set and it is
  // faulty, raises EZYRStringlError
  //   Component "Name": error in regular expression - <message>
  // The tokens compiled up to the fault stay in place.
  void SetRegExp(const std::string &Value);
  bool IgnoreCase() const { return FIgnoreCase; }
  // Stores the flag and recompiles RegExp; never raises.
  void SetIgnoreCase(bool Value);
  int32_t SearchStartPos() const { return FSrcStartPos; }
  void SetSearchStartPos(int32_t Value) { FSrcStartPos = Value; }
  bool StopOnError() const { return FStopOnError; }
  void SetStopOnError(bool Value) { FStopOnError = Value; }

  // A copy of token regix, the index clamped to 1..NrOfRegExpTokens (to 1
  // when there are none).
  TGrepToken RegExpToken(int32_t regix) const { return GetRegExpToken(regix); }
  TGrepToken GetRegExpToken(int32_t regix) const;
  int32_t MatchStartPos() const { return FMatchStartPos; }
  int32_t MatchEndPos() const { return FMatchEndPos; }
  int32_t NrOfRegExpTokens() const { return FLengRegExp; }
  int32_t LastError() const { return FError; }

  // Compiles Expression into the tokens (RegExp is not changed) and returns
  // the error code (0..12), which also goes to LastError. Never raises.
  int32_t CompileRegExp(const std::string &Expression);

  // Searches Instring from SearchStartPos on: a match is tried at each
  // character from there to the last one (only at SearchStartPos when the
  // expression starts with "^"; there also when it is just past the end),
  // and the first that matches wins. True: MatchPos and MatchStartPos hold
  // the first and MatchEndPos the last byte position of the match. False
  // (also for an empty or faulty expression, for a SearchStartPos beyond the
  // end and for texts of 2 GiB or more): MatchPos, MatchStartPos and
  // MatchEndPos are 0. An expression that is a single "x*" unit matches
  // every text with start 1 and end = its length. Never raises.
  bool MatchString(const std::string &Instring, int32_t &MatchPos);

  // Writes one line per token and a last line with the message of LastError
  // to the text file FName (replaced). Raises EInOutError when the file
  // cannot be written.
  void PrintRegExp(const std::string &FName) const;

private:
  int32_t FLengRegExp = 0;
  bool FStopOnError = true;
  TRegExp FregExp{};
  std::string FRegExpStr;
  bool FIgnoreCase = false;
  int32_t FError = 0;
  int32_t FMatchEndPos = 0;
  int32_t FMatchStartPos = 0;
  int32_t FSrcStartPos = 1;
};

} // namespace zyr

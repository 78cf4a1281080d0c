// Text routines of the string unit: trimming and filling, searching and
// counting, replacing, character tests, word and field extraction, tokens,
// lines of a text in memory, quoted names and elapsed-time texts.
//
// Texts are UTF-8. Positions are 1-based byte positions (exact for ASCII);
// widths and lengths that fill or cut a text (LeftString, AbbrevString,
// MultiChar, ...) count characters, so that no character is ever cut in two.
// Case conversion knows the ASCII letters and the Latin-1 letters
// (U+00C0..U+00DE <-> U+00E0..U+00FE, without the multiplication and
// division signs) and never depends on the process locale.
//
// A character argument is a character code: a Unicode code point, so that
// 0..255 are the Latin-1 characters ('x', U'\u00e4' or an unsigned Latin-1
// code). It stands for its UTF-8 form in the text. A negative plain char
// (one byte of a UTF-8 sequence, sign-extended) stands for that byte alone;
// a value that is no character (surrogate, above U+10FFFF) stands for U+FFFD.
//
// All routines are pure functions of their arguments (apart from the writable
// WordSeps) and none raises.
#pragma once

#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

#include "base/zyrcore_export.h"

namespace zyr {

// Character codes 0..255 that separate words for CountWords and
// ExtractWordFromString. Initially code 0, LF, CR, blank and
// " # % ' ( ) * + , - . / : ; < = > [ \ ] { }. A character above 255 is never
// a separator. A byte that is not part of a valid UTF-8 sequence counts as the
// Latin-1 character of its value.
ZYRCORE_EXPORT extern std::bitset<256> WordSeps;

using TOpenStringArray = std::vector<std::string>;

enum TQuotedStrState : uint8_t { vsStart, vs1stQuote, vsQuote, vsNormal, vsEnd };

// ---- trimming and filling ---------------------------------------------------
// A blank is code 32 only (a tabulator is not a blank).

// Text without leading and trailing blanks; blanks only give the empty text.
ZYRCORE_EXPORT std::string StripLTBlanks(const std::string &text);
// Without leading blanks; a text of blanks keeps one blank.
ZYRCORE_EXPORT std::string StripLeadingBlanks(const std::string &text);
// Without trailing blanks; a text of blanks keeps one blank.
ZYRCORE_EXPORT std::string StripTrailingBlanks(const std::string &text);
// Without any leading occurrence of c (may give the empty text).
ZYRCORE_EXPORT std::string StripLeadingChars(char32_t c, const std::string &text);
// Without trailing occurrences of c, but never without its first character.
ZYRCORE_EXPORT std::string StripTrailingChars(char32_t c, const std::string &text);
// c put in front / appended unless already there; an empty text stays empty.
ZYRCORE_EXPORT std::string EnsureLeadingChar(char32_t c, const std::string &text);
ZYRCORE_EXPORT std::string EnsureTrailingChar(char32_t c, const std::string &text);
ZYRCORE_EXPORT std::string EnsureTrailingBkSlash(const std::string &text);
// The text filled with blanks to width characters (0..255, clamped): on the
// right, on the left, or centred (the odd blank on the right). A longer text
// is cut to its first width characters.
ZYRCORE_EXPORT std::string LeftString(const std::string &text, int width);
ZYRCORE_EXPORT std::string RightString(const std::string &text, int width);
ZYRCORE_EXPORT std::string CenterString(const std::string &text, int width);
// The text without leading and trailing blanks, with blanks put in front so
// that c lands at the byte position column (nothing is cut when c is already
// further right; an absent c counts as position 0).
ZYRCORE_EXPORT std::string SortableNumericString(const std::string &text, char32_t c, int column);
// A text of more than length characters cut to length - 2 of them plus "..".
ZYRCORE_EXPORT std::string AbbrevString(const std::string &text, int length);
// c repeated count times, count clamped to 1..255.
ZYRCORE_EXPORT std::string MultiChar(char32_t c, int count);

// ---- searching and counting -------------------------------------------------

// Position of the n-th non-overlapping occurrence of sub at or after start
// (start < 1 counts as 1); 0 when there are fewer, sub is empty or n < 1.
// ignoreCase compares both in lower case.
ZYRCORE_EXPORT int NumberedPos(const std::string &sub, const std::string &text, int start,
                               bool ignoreCase, int n);
// Guards against the argument order (start, n, ignoreCase), which would
// otherwise compile with the count taken as the flag.
int NumberedPos(const std::string &, const std::string &, int, int, bool) = delete;
// Position of the last of the non-overlapping occurrences found from the
// left, 0 when none.
ZYRCORE_EXPORT int PosLast(const std::string &sub, const std::string &text);
// Non-overlapping occurrences of sub (0 for an empty sub).
ZYRCORE_EXPORT int CountStringInString(const std::string &sub, const std::string &text,
                                       bool caseSensitive);
ZYRCORE_EXPORT int CountCharInString(char32_t c, const std::string &text, bool caseSensitive);
// Runs of two or more non-separator characters (WordSeps) that a separator
// ends: a one-character word and a word at the very end are not counted.
ZYRCORE_EXPORT int CountWords(const std::string &text);
// Whether any character of text is (is not) in the set. The set text may use
// "//dig" (0-9), "//lc" (a-z), "//uc" (A-Z), "//31dwn" (codes 0..31) and
// "//128up" (codes 128..255).
ZYRCORE_EXPORT bool StringContains(const std::string &text, const std::string &set);
ZYRCORE_EXPORT bool StringContainsOtherThan(const std::string &text, const std::string &set);
// The text is not empty and consists of c only.
ZYRCORE_EXPORT bool TestAllChar(const std::string &text, char32_t c);
// Position of the first non-blank / the first digit 0-9, 0 when none.
ZYRCORE_EXPORT int FindFirstNonBlank(const std::string &text);
ZYRCORE_EXPORT int FindFirstDigit(const std::string &text);
// Equal without regard to case.
ZYRCORE_EXPORT bool EqualAnsiStrings(const std::string &a, const std::string &b);

// ---- replacing and converting -----------------------------------------------

ZYRCORE_EXPORT std::string ReplaceCharInString(const std::string &text, char32_t oldChar,
                                               char32_t newChar);
// Every occurrence of oldSub replaced by newSub; the inserted text is never
// searched again. An empty oldSub changes nothing.
ZYRCORE_EXPORT std::string ReplaceStringInString(const std::string &text, const std::string &oldSub,
                                                 const std::string &newSub, bool ignoreCase);
ZYRCORE_EXPORT std::string RemoveCharInString(const std::string &text, char32_t c);
// Every run of c shrunk to one c.
ZYRCORE_EXPORT std::string RemoveMultiChars(const std::string &text, char32_t c);
// Without the characters below code 32.
ZYRCORE_EXPORT std::string RemoveControlChars(const std::string &text);
// Every character other than 0-9, A-Z, a-z replaced by one "_".
ZYRCORE_EXPORT std::string ReduceStringToAZ09(const std::string &text);
// Every character that may not stand in an 8.3 file name replaced by one "_"
// (allowed: ! # $ % & ' ( ) - . 0-9 @ A-Z ^ _ ` a-z { } ~).
ZYRCORE_EXPORT std::string ReduceStringToFN83CompliantChars(const std::string &text);
ZYRCORE_EXPORT std::string ReverseString(const std::string &text);
// German umlauts and sharp s spelled out (ä -> ae, Ä -> Ae or AE, ß -> ss,
// µ -> u).
ZYRCORE_EXPORT std::string ExpandDiphthongs(const std::string &text);
// First letter a-z of every word in upper case ("hello world-wide 3rd" ->
// "Hello World-Wide 3rd"); characters above 127 count as letters.
ZYRCORE_EXPORT std::string CapitalizeString(const std::string &text);
// Swaps the case of every letter.
ZYRCORE_EXPORT std::string ChangeCase(const std::string &text);

// ---- character tests --------------------------------------------------------

ZYRCORE_EXPORT bool IsDigit(char32_t c);       // 0-9
ZYRCORE_EXPORT bool IsLetter(char32_t c);      // A-Z, a-z
ZYRCORE_EXPORT bool IsDigitLetter(char32_t c); // 0-9, A-Z, a-z
ZYRCORE_EXPORT bool IsHexChar(char32_t c);     // 0-9, A-F, a-f
ZYRCORE_EXPORT bool IsUmlaut(char32_t c);      // ä ö ü Ä Ö Ü ß
// Longest run of A-Z has more than one letter and more letters than the text
// has a-z and 0-9 together (NASA, USA1, "Abc DEF").
ZYRCORE_EXPORT bool IsAbbreviation(const std::string &text);

// ---- extraction and splitting -----------------------------------------------

// The word (bounded by WordSeps) that contains byte position pos; a separator
// at pos gives that one character; pos outside the text gives "". start and
// end receive the first and last byte position of the result (0 for "").
ZYRCORE_EXPORT std::string ExtractWordFromString(const std::string &text, int pos);
ZYRCORE_EXPORT std::string ExtractWordFromString(const std::string &text, int pos, int &start,
                                                 int &end);
// Field number index (from 0) between occurrences of delimiter; "" for a
// negative index, an empty field or an index past the last field.
ZYRCORE_EXPORT std::string ExtractSubString(const std::string &text, int index,
                                            const std::string &delimiter);
// Splits text at delimiter into at most 1000 tokens (the last holds the whole
// remainder); an empty text gives one empty token. Returns the token count.
ZYRCORE_EXPORT int Tokenize(const std::string &text, const std::string &delimiter,
                            TOpenStringArray &tokens);
// As above, but a delimiter after an odd number of escape characters does not
// split; in each token a doubled escape then becomes one and an escape before
// the delimiter is dropped.
ZYRCORE_EXPORT int Tokenize(const std::string &text, const std::string &delimiter, char32_t escape,
                            TOpenStringArray &tokens);
// Next line of text from byte position pos on (pos advances past what was
// read). Characters below code 32 are never part of the line; they end it
// when the mode says so: 0 LF, 1 CR, 2 CR or LF, 3 CR after LF, 4 LF after CR,
// other never. endOfText becomes true when the text ran out during the call.
ZYRCORE_EXPORT std::string ReadLnString(const std::string &text, int &pos, bool &endOfText,
                                        int mode);
// One step of the parser of an optionally quoted name: feed it the characters
// one by one. Returns true (and resets state to vsStart) when the name is
// complete; it only ever appends to name.
ZYRCORE_EXPORT bool ParseQuotedName(char32_t input, char32_t quote, std::string &name,
                                    TQuotedStrState &state);
// Elapsed time: 0 "hh:mm:ss.cc", 1 "hh:mm:ss", 2 "hhhmm", 3 "hhhmm'ss\"",
// 4 "hh:mm", 5 twelve-hour "hh:mma"/"p"; other formats give "". Negative and
// NaN count as 0; times of 65536 hours or more show 65535:59:59.99.
ZYRCORE_EXPORT std::string TimeString(double seconds, int format);

} // namespace zyr

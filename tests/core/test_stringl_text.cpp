/*
 * Tests the text helpers of ZYR_stringl_text on UTF-8 strings. Widths, counts, case rules and
 * character arguments work by character, and a Latin-1 letter counts as one character of two
 * bytes. Positions taken and returned are 1-based byte positions, with 0 for not found. The
 * constants hold the UTF-8 forms used in expectations, and checkAll compares precomputed results
 * with a label. The WordSepsTest fixture restores the global, writable WordSeps set, so changes to
 * it stay within one test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "base/ZYR_stringl_text.h"

using namespace zyr;

namespace {

// UTF-8 forms of the Latin-1 characters used below.
const std::string ae = "\xC3\xA4", oe = "\xC3\xB6", ue = "\xC3\xBC", AE = "\xC3\x84",
                  OE = "\xC3\x96", UE = "\xC3\x9C", sz = "\xC3\x9F", eacute = "\xC3\xA9",
                  Eacute = "\xC3\x89", micro = "\xC2\xB5", euro = "\xE2\x82\xAC";

// got is computed while the list is built, so every call in a checkAll list runs before the first
// comparison.
struct TextCase {
  std::string got, want;
  const char *what;
};

void checkAll(const std::vector<TextCase> &cases) {
  for (const TextCase &c : cases)
    EXPECT_EQ(c.got, c.want) << c.what;
}

// Restores the writable separator set after a test changed it.
class WordSepsTest : public ::testing::Test {
protected:
  void TearDown() override { WordSeps = saved; }
  // Copied when the fixture is constructed, before the test body can change WordSeps.
  std::bitset<256> saved = WordSeps;
};

} // namespace

// StripLTBlanks trims blanks at both ends but not tabulators. StripLeadingBlanks and
// StripTrailingBlanks leave one blank of an all-blank text, and StripTrailingChars likewise keeps
// one character when every character matches. The Ensure functions leave an empty text empty.
TEST(StringTrim, StripAndEnsure) {
  checkAll({
      {StripLTBlanks("   "), "", "LT of blanks only"},
      {StripLTBlanks("  a b \t "), "a b \t", "LT keeps tabulators"},
      {StripLTBlanks(""), "", "LT of empty"},
      {StripLeadingBlanks("   "), " ", "leading keeps one blank"},
      {StripLeadingBlanks("  ab "), "ab ", "leading"},
      {StripLeadingBlanks(""), "", "leading of empty"},
      {StripTrailingBlanks("   "), " ", "trailing keeps one blank"},
      {StripTrailingBlanks(" ab  "), " ab", "trailing"},
      {StripLeadingChars('x', "xxx"), "", "leading chars may empty the text"},
      {StripLeadingChars('x', "xxaxb"), "axb", "leading chars"},
      {StripLeadingChars(U'\u00e4', ae + ae + "a"), "a", "leading Latin-1 char"},
      {StripTrailingChars('x', "xxx"), "x", "trailing chars keep the first"},
      {StripTrailingChars('\\', "a\\b\\\\"), "a\\b", "trailing chars"},
      {StripTrailingChars(U'\u00e9', eacute + eacute), eacute, "trailing Latin-1 char"},
      {EnsureLeadingChar('/', ""), "", "leading of empty stays empty"},
      {EnsureLeadingChar('/', "a"), "/a", "leading added"},
      {EnsureLeadingChar('/', "/a"), "/a", "leading present"},
      {EnsureTrailingChar('|', "a"), "a|", "trailing added"},
      {EnsureTrailingChar('|', "a|"), "a|", "trailing present"},
      {EnsureTrailingChar('|', ""), "", "trailing of empty"},
      {EnsureTrailingBkSlash("/tmp"), "/tmp\\", "backslash"},
      {EnsureTrailingBkSlash("c:\\"), "c:\\", "backslash present"},
  });
}

// Widths count characters and are clamped to 255. AbbrevString cuts "abcdefgh" at width 6 to four
// characters plus "..". SortableNumericString trims the text and pads on the left until its
// decimal character stands in the given column: " 12.5 " becomes "12.5" with '.' at 3, so two
// blanks move it to column 5.
TEST(StringTrim, WidthsCountCharacters) {
  checkAll({
      {LeftString("abcdef", 3), "abc", "left cut"},
      {LeftString("ab", 4), "ab  ", "left pad"},
      {LeftString("ab", -3), "", "negative width"},
      {LeftString("x", 300), "x" + std::string(254, ' '), "width clamped to 255"},
      {RightString("ab", 4), "  ab", "right pad"},
      {RightString("abcdef", 3), "abc", "right cut keeps the first characters"},
      {CenterString("ab", 5), " ab  ", "odd blank on the right"},
      {CenterString("ab", 6), "  ab  ", "even"},
      {CenterString("abcdef", 4), "abcd", "centre cut"},
      // Latin-1 letters are two bytes but one character of the width.
      {LeftString("J" + ae + "nner", 8), "J" + ae + "nner  ", "left pads by characters"},
      {LeftString(ae + oe + ue, 2), ae + oe, "left never cuts a character in two"},
      {RightString(euro, 3), "  " + euro, "right with a three-byte character"},
      {AbbrevString("abcdefgh", 6), "abcd..", "abbrev"},
      {AbbrevString("abcdef", 6), "abcdef", "abbrev fits"},
      {AbbrevString(ae + ae + ae + ae, 3), ae + "..", "abbrev by characters"},
      {AbbrevString("abc", 1), "..", "abbrev below 2"},
      {MultiChar('-', 3), "---", "multi"},
      {MultiChar('-', 0), "-", "count below 1"},
      {MultiChar('-', 1000), std::string(255, '-'), "count above 255"},
      {MultiChar(U'\u00e9', 2), eacute + eacute, "multi Latin-1"},
      {SortableNumericString(" 12.5 ", '.', 5), "  12.5", "decimal point to column 5"},
      {SortableNumericString("1234.5", '.', 3), "1234.5", "already further right"},
      {SortableNumericString("12", '.', 3), "   12", "absent character counts as 0"},
  });
}

// n picks which occurrence to find. A start below 1 acts as 1, while a start past the text, n of 0
// or an empty sub gives 0. Occurrences may overlap: the second "aa" in "aaaa" starts at byte 3.
TEST(StringSearch, NumberedPosAndPosLast) {
  struct Case {
    const char *sub, *text;
    int start;
    bool ignoreCase;
    int n, want;
  } cases[] = {
      {"b", "abcabc", 1, false, 2, 5},  {"b", "abcabc", 2, false, 1, 2},
      {"b", "abcabc", 3, false, 1, 5},  {"b", "abcabc", 1, false, 3, 0},
      {"b", "abcabc", -5, false, 1, 2}, {"b", "abcabc", 1, false, 0, 0},
      {"", "abcabc", 1, false, 1, 0},   {"b", "abcabc", 7, false, 1, 0},
      {"b", "abcabc", 99, false, 1, 0}, {"aa", "aaaa", 1, false, 2, 3},
      {"B", "abcabc", 1, false, 1, 0},  {"B", "abcabc", 1, true, 2, 5},
      {"abc", "xABC", 1, true, 1, 2},
  };
  for (const Case &c : cases)
    EXPECT_EQ(NumberedPos(c.sub, c.text, c.start, c.ignoreCase, c.n), c.want)
        << c.sub << " in " << c.text << " from " << c.start << " n=" << c.n;
  // Ignoring case knows the Latin-1 letters and keeps byte positions.
  EXPECT_EQ(NumberedPos(AE + "r", "x" + ae + "R", 1, true, 1), 2);

  // PosLast gives the byte position where the last occurrence starts, and 0 when there is none or
  // the sub is empty.
  EXPECT_EQ(PosLast("bc", "abcabc"), 5);
  EXPECT_EQ(PosLast("aa", "aaa"), 1); // the scan resumes after each occurrence
  EXPECT_EQ(PosLast("x", "abc"), 0);
  EXPECT_EQ(PosLast("", "abc"), 0);
}

// Here a true third argument means case must match, the reverse of the ignoreCase flag of
// NumberedPos and ReplaceStringInString. Counting skips past each match, so "aa" occurs twice in
// "aaaaa".
TEST(StringSearch, Counting) {
  EXPECT_EQ(CountStringInString("aa", "aaaaa", true), 2);
  EXPECT_EQ(CountStringInString("Ab", "abAB ab", true), 0);
  EXPECT_EQ(CountStringInString("Ab", "abAB ab", false), 3);
  EXPECT_EQ(CountStringInString(oe, "x" + OE + oe, false), 2);
  EXPECT_EQ(CountStringInString("", "abc", true), 0);
  EXPECT_EQ(CountCharInString('a', "aAbA", true), 1);
  EXPECT_EQ(CountCharInString('a', "aAbA", false), 3);
  EXPECT_EQ(CountCharInString(U'\u00e4', ae + AE + "a", false), 2);
  EXPECT_EQ(CountCharInString(U'\u00e4', ae + AE + "a", true), 1);

  EXPECT_TRUE(TestAllChar("***", '*'));
  EXPECT_FALSE(TestAllChar("**a", '*'));
  // TestAllChar is false on empty text, so it needs at least one character.
  EXPECT_FALSE(TestAllChar("", '*'));
  EXPECT_TRUE(TestAllChar(eacute + eacute, U'\u00e9'));
  EXPECT_FALSE(TestAllChar(eacute + "x", U'\u00e9'));

  // FindFirstNonBlank and FindFirstDigit return 1-based positions, and 0 when nothing is found.
  EXPECT_EQ(FindFirstNonBlank("   x "), 4);
  EXPECT_EQ(FindFirstNonBlank("   "), 0);
  EXPECT_EQ(FindFirstNonBlank(""), 0);
  EXPECT_EQ(FindFirstNonBlank("\tx"), 1); // a tabulator is not a blank
  EXPECT_EQ(FindFirstDigit("ab7c9"), 3);
  EXPECT_EQ(FindFirstDigit("abc"), 0);

  // EqualAnsiStrings ignores case for the Latin-1 letters too, but texts of different length never
  // match.
  EXPECT_TRUE(EqualAnsiStrings("M" + AE + "RZ", "m" + ae + "rz"));
  EXPECT_FALSE(EqualAnsiStrings("abc", "abd"));
  EXPECT_FALSE(EqualAnsiStrings("ab", "abc"));
}

// The default set has 26 members, byte 0 among them. A word is counted only if it has at least two
// characters and a separator after it, where a multibyte character is one character.
TEST_F(WordSepsTest, CountWords) {
  EXPECT_EQ(WordSeps.count(), 26u);
  for (char c : std::string("\n\r \"#%'()*+,-./:;<=>[\\]{}"))
    EXPECT_TRUE(WordSeps.test((unsigned char)c)) << int(c);
  EXPECT_TRUE(WordSeps.test(0));
  EXPECT_FALSE(WordSeps.test('\t'));
  EXPECT_FALSE(WordSeps.test('_'));

  struct Case {
    std::string text;
    int want;
  } cases[] = {
      {"ab cd", 1},       // the last word has no separator after it
      {"ab cd.", 2},      //
      {"a bc.", 1},       // a one-letter word is not counted
      {"", 0},            //
      {"  ,, ", 0},       //
      {"x\ty z,", 1},     // the tabulator is part of the word "x\ty"
      {eacute + ".", 0},  // one character, though two bytes
      {eacute + "e.", 1}, //
      {"ab" + std::string(1, '\0') + "cd\n", 2},
  };
  for (const Case &c : cases)
    EXPECT_EQ(CountWords(c.text), c.want) << c.text;

  // The set is writable and holds Latin-1 characters by their codes.
  WordSeps.set(0xE9);
  // With é as a separator, "ab", é, "cd", é holds two words.
  EXPECT_EQ(CountWords("ab" + eacute + "cd" + eacute), 2);
  // Byte 5 is the 'c' after the two-byte é at bytes 3 and 4, so the word around it is "cd".
  EXPECT_EQ(ExtractWordFromString("ab" + eacute + "cd", 5), "cd");
  WordSeps.reset(' ');
  // Without the blank as a separator, "ab cd" is one word, ended by '.'.
  EXPECT_EQ(CountWords("ab cd."), 1);
}

TEST_F(WordSepsTest, UnpairedBytesCountAsLatin1) {
  // A stray byte 0xE9 (Latin-1 text passed by mistake) is the character é.
  EXPECT_EQ(CountWords("ab\xE9"
                       "cd."),
            1);
  // Once 0xE9 is a separator, the stray byte splits "ab" from "cd".
  WordSeps.set(0xE9);
  EXPECT_EQ(CountWords("ab\xE9"
                       "cd."),
            2);
  // Bytes of a valid multibyte character are never taken one by one: U+0169
  // is encoded C5 A9, and neither byte is a separator.
  WordSeps.set(0xA9);
  WordSeps.set(0xC5);
  // The pair is read as one character whose code is above 255, so the bits set for its single
  // bytes do not apply. "a" with that character is the only counted word.
  EXPECT_EQ(CountWords("a\xC5\xA9.b"), 1);
}

// The cases fix the named classes in the set text. "//dig" covers digits, "//lc" and "//uc" lower-
// and upper-case letters, and "//31dwn" covers a tabulator. "//128up" covers Latin-1 letters but
// not a character above 255, and a lone "/" is literal. StringContainsOtherThan is true when some
// character lies outside the set, so empty text gives false for both.
TEST(StringSearch, StringContains) {
  struct Case {
    std::string text, set;
    bool contains, otherThan;
  } cases[] = {
      {"abc", "xyzc", true, true},
      {"abc", "xyz", false, true},
      {"123", "//dig", true, false},
      {"12a", "//dig", true, true},
      {"hello", "//lc", true, false},
      {"Hello", "//lc", true, true},
      {"Hello", "//uc//lc", true, false},
      {"a\tb", "//31dwn", true, true},
      {"a" + eacute, "//128up", true, true},
      {eacute + AE, "//128up", true, false},
      {"abc", "//128up", false, true},
      {"a/b", "/", true, true},
      {"", "//dig", false, false},
      {euro, euro, true, false}, // characters above 255 in text and set
      {euro, "//128up", false, true},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(StringContains(c.text, c.set), c.contains) << c.text << " / " << c.set;
    EXPECT_EQ(StringContainsOtherThan(c.text, c.set), c.otherThan) << c.text << " / " << c.set;
  }
}

// ReplaceStringInString does not search the inserted text again: replacing each "a" in "aa" by
// "aa" gives "aaaa". ReduceStringToAZ09 writes one '_' per replaced character, so the two-byte é
// becomes a single '_'.
TEST(StringConvert, Replacing) {
  checkAll({
      {ReplaceCharInString("1,5;2,5", ',', '.'), "1.5;2.5", "replace char"},
      {ReplaceCharInString("a" + ae + "b", U'\u00e4', 'a'), "aab", "replace Latin-1 char"},
      {ReplaceCharInString("a.b", '.', U'\u00b5'), "a" + micro + "b", "replace by Latin-1 char"},
      {ReplaceStringInString("aXbxc", "x", "yy", false), "aXbyyc", "case sensitive"},
      {ReplaceStringInString("aXbxc", "x", "yy", true), "ayybyyc", "ignore case"},
      {ReplaceStringInString("aa", "a", "aa", false), "aaaa", "inserted text not searched again"},
      {ReplaceStringInString("abc", "", "x", false), "abc", "empty old substring"},
      {ReplaceStringInString("abab", "ab", "", false), "", "remove"},
      {ReplaceStringInString("x" + AE + "y", ae, "ae", true), "xaey", "Latin-1 ignoring case"},
      {RemoveCharInString("a-b-c", '-'), "abc", "remove char"},
      {RemoveMultiChars("a  b   c ", ' '), "a b c ", "runs shrunk"},
      {RemoveMultiChars(eacute + eacute + "x", U'\u00e9'), eacute + "x", "runs of Latin-1"},
      {RemoveControlChars("a\tb\r\nc\x1F" + eacute), "abc" + eacute, "control chars"},
      {ReduceStringToAZ09("a-b.C_9 " + eacute), "a_b_C_9__", "one _ per character"},
      {ReduceStringToFN83CompliantChars("a b!#$%&'()-.@^_`{}~+=" + eacute),
       "a_b!#$%&'()-.@^_`{}~___", "8.3 characters"},
      {ReverseString("abc"), "cba", "reverse"},
      {ReverseString("a" + eacute + euro), euro + eacute + "a", "reverse keeps characters"},
      {ReverseString(""), "", "reverse empty"},
  });
}

// Every occurrence in a long text, in both letter-case modes; each
// replacement is as long as the text before it was (no copy of the whole
// text per occurrence).
TEST(StringConvert, ReplacingEveryOccurrenceInALongText) {
  // Even i give "A", Ä, "b" and odd i "a", Ä, "b". Matching case, only the odd-i "a" is replaced.
  // Ignoring case, "a" with ä matches at every i and leaves "a-b".
  const int n = 100000;
  std::string text, sensitive, ignoring;
  for (int i = 0; i < n; ++i) {
    text += (i % 2 ? "a" : "A") + AE + "b";
    sensitive += (i % 2 ? "<>" : "A") + AE + "b";
    ignoring += "a" + std::string("-") + "b";
  }
  EXPECT_EQ(ReplaceStringInString(text, "a", "<>", false), sensitive);
  EXPECT_EQ(ReplaceStringInString(text, "a" + ae, "a-", true), ignoring);
  // Nothing found: the text comes back whole.
  EXPECT_EQ(ReplaceStringInString(text, "q", "x", true), text);
}

// ExpandDiphthongs writes an upper-case umlaut as "Ae" before a lower-case letter, and as "AE"
// before an upper-case letter or at the end. CapitalizeString raises a letter after a boundary,
// where digits are no boundary: "3rd" stays and "a_b" becomes "A_B". ChangeCase swaps both cases,
// Latin-1 included, and leaves ß unchanged.
TEST(StringConvert, CaseAndDiphthongs) {
  checkAll({
      {ExpandDiphthongs("M" + ae + "rz " + oe + ue + sz), "Maerz oeuess", "lower umlauts"},
      {ExpandDiphthongs(AE + "rger"), "Aerger", "upper before lower case"},
      {ExpandDiphthongs(UE + "BEL " + OE), "UEBEL OE", "upper before upper case and at end"},
      {ExpandDiphthongs(micro + "m " + eacute), "um " + eacute, "micro; others unchanged"},
      {CapitalizeString("hello world-wide 3rd"), "Hello World-Wide 3rd", "capitalize"},
      {CapitalizeString("x" + eacute + "t " + eacute + "t"), "X" + eacute + "t " + eacute + "t",
       "characters above 127 are letters"},
      {CapitalizeString("a_b"), "A_B", "underscore is a boundary"},
      {ChangeCase("Hello " + AE + sz + eacute + " 1"), "hELLO " + ae + sz + Eacute + " 1",
       "swap case"},
      {ChangeCase("\xC3\x97\xC3\xB7"), "\xC3\x97\xC3\xB7", "multiplication and division signs"},
  });
}

// IsLetter and IsDigitLetter cover ASCII only, so é is not a letter.
TEST(StringTest, CharacterClasses) {
  EXPECT_TRUE(IsDigit('0'));
  EXPECT_TRUE(IsDigit('9'));
  EXPECT_FALSE(IsDigit('a'));
  EXPECT_TRUE(IsLetter('z'));
  EXPECT_TRUE(IsLetter('A'));
  EXPECT_FALSE(IsLetter('@'));
  EXPECT_FALSE(IsLetter(U'\u00e9'));
  EXPECT_TRUE(IsDigitLetter('5'));
  EXPECT_TRUE(IsDigitLetter('q'));
  EXPECT_FALSE(IsDigitLetter('_'));
  EXPECT_TRUE(IsHexChar('f'));
  EXPECT_TRUE(IsHexChar('F'));
  EXPECT_FALSE(IsHexChar('g'));
  for (char32_t c : {U'\u00e4', U'\u00f6', U'\u00fc', U'\u00c4', U'\u00d6', U'\u00dc', U'\u00df'})
    EXPECT_TRUE(IsUmlaut(c)) << int(c);
  EXPECT_FALSE(IsUmlaut(U'\u00e9'));
  EXPECT_FALSE(IsUmlaut('a'));
  // Whether plain char is signed or not, this value is none of the seven umlaut codes.
  EXPECT_FALSE(IsUmlaut(char32_t(char(0xC3)))); // a byte of a UTF-8 text

  struct Case {
    const char *text;
    bool want;
  } cases[] = {{"NASA", true}, {"USA1", true},     {"Abc DEF", true}, {"Ab", false},
               {"A", false},   {"Abcd EF", false}, {"", false},       {"AB12", false}};
  for (const Case &c : cases)
    EXPECT_EQ(IsAbbreviation(c.text), c.want) << c.text;
}

// pos and the returned start and end are 1-based byte positions. On a separator, the separator
// alone is returned, and outside the text the result is "" with 0 and 0. A position inside a
// multibyte character takes in the whole character: byte 4 is the second byte of é at 3 and 4,
// giving "ét" over bytes 3 to 5.
TEST(StringSplit, ExtractWordFromString) {
  struct Case {
    std::string text;
    int pos;
    std::string word;
    int start, end;
  } cases[] = {
      {"hello world", 3, "hello", 1, 5},
      {"hello world", 6, " ", 6, 6},
      {"hello world", 11, "world", 7, 11},
      {"hello world", 1, "hello", 1, 5},
      {"hello world", 0, "", 0, 0},
      {"hello world", 12, "", 0, 0},
      {"", 1, "", 0, 0},
      {"a(bc)d", 3, "bc", 3, 4},
      {"x " + eacute + "t y", 4, eacute + "t", 3, 5}, // position inside a character
  };
  for (const Case &c : cases) {
    // Starting at -1 shows that both positions are always set.
    int start = -1, end = -1;
    EXPECT_EQ(ExtractWordFromString(c.text, c.pos, start, end), c.word) << c.text << c.pos;
    EXPECT_EQ(start, c.start) << c.text << c.pos;
    EXPECT_EQ(end, c.end) << c.text << c.pos;
    EXPECT_EQ(ExtractWordFromString(c.text, c.pos), c.word);
  }
}

// index is 0-based, and an index beyond the last field or a negative one gives "". An empty
// delimiter leaves the whole text as field 0.
TEST(StringSplit, ExtractSubString) {
  struct Case {
    const char *text;
    int index;
    const char *delimiter, *want;
  } cases[] = {
      {"a;b;;c", 0, ";", "a"}, {"a;b;;c", 1, ";", "b"},   {"a;b;;c", 2, ";", ""},
      {"a;b;;c", 3, ";", "c"}, {"a;b;;c", 4, ";", ""},    {"a;b;;c", -1, ";", ""},
      {";a", 0, ";", ""},      {"a::b::c", 2, "::", "c"}, {"a:b", 1, "::", ""},
      {"abc", 0, "", "abc"},   {"abc", 1, "", ""},
  };
  for (const Case &c : cases)
    EXPECT_EQ(ExtractSubString(c.text, c.index, c.delimiter), c.want)
        << c.text << " [" << c.index << "]";
}

// Tokenize returns the token count, and n delimiters give n + 1 tokens, empty ones included. So
// empty text yields one empty token, and a trailing delimiter yields a trailing empty token.
TEST(StringSplit, Tokenize) {
  struct Case {
    std::string text, delimiter;
    std::vector<std::string> want;
  } cases[] = {
      {"a;b;;c", ";", {"a", "b", "", "c"}},
      {"", ";", {""}},
      {"a;", ";", {"a", ""}},
      {";", ";", {"", ""}},
      {"abc", ";", {"abc"}},
      {"a<>b<>c", "<>", {"a", "b", "c"}},
      {"a;b", "", {"a;b"}},
  };
  for (const Case &c : cases) {
    // "stale" checks that the array is replaced, not appended to.
    TOpenStringArray tokens{"stale"};
    EXPECT_EQ(Tokenize(c.text, c.delimiter, tokens), int(c.want.size())) << c.text;
    EXPECT_EQ(tokens, c.want) << c.text;
  }

  // At most 1000 tokens; the last holds the remainder with its delimiters.
  std::string many;
  for (int i = 0; i < 1002; ++i)
    many += std::to_string(i) + ",";
  TOpenStringArray tokens;
  // 1002 numbers each end with ",". Tokens 0 to 998 hold single numbers, and the thousandth takes
  // everything from "999" on.
  ASSERT_EQ(Tokenize(many, ",", tokens), 1000);
  EXPECT_EQ(tokens[0], "0");
  EXPECT_EQ(tokens[998], "998");
  EXPECT_EQ(tokens[999], "999,1000,1001,");
}

// The escape character makes the next character literal and is dropped. "\\;" keeps ';' in the
// token, and "\\\\" becomes one backslash, after which a delimiter splits again.
TEST(StringSplit, TokenizeWithEscape) {
  struct Case {
    std::string text, delimiter;
    std::vector<std::string> want;
  } cases[] = {
      {"a\\;b", ";", {"a;b"}},
      {"a\\;b;c", ";", {"a;b", "c"}},
      {"a\\\\b;c", ";", {"a\\b", "c"}},
      // An escaped escape character before the delimiter: the delimiter splits.
      {"a\\\\;b", ";", {"a\\", "b"}},
      {"a\\\\\\;b", ";", {"a\\;b"}},
      {"\\;", ";", {";"}},
      {"", ";", {""}},
      {"x\\<>y<>z", "<>", {"x<>y", "z"}},
  };
  for (const Case &c : cases) {
    TOpenStringArray tokens;
    EXPECT_EQ(Tokenize(c.text, c.delimiter, '\\', tokens), int(c.want.size())) << c.text;
    EXPECT_EQ(tokens, c.want) << c.text;
  }
  TOpenStringArray tokens;
  // The escape character may be Latin-1: ß, two bytes in the text, keeps the '|' after it.
  EXPECT_EQ(Tokenize("a|b" + sz + "|c", "|", U'\u00df', tokens), 2);
  EXPECT_EQ(tokens, (TOpenStringArray{"a", "b|c"}));
}

// pos is a 1-based byte position moved past the line read, and end turns true when the line ran to
// the end of the text. In these cases modes 0, 1 and 4 treat CR LF as one break, and mode 2 gives
// an empty line between CR and LF. Mode 3 takes LF CR as one break, and mode 9 drops control
// characters. A text ending in a break yields a last empty line.
TEST(StringLines, ReadLnStringModes) {
  struct Line {
    std::string text;
    bool end;
  };
  struct Case {
    std::string text;
    int mode;
    std::vector<Line> lines;
  } cases[] = {
      {"ab\r\ncd", 4, {{"ab", false}, {"cd", true}}},
      {"ab\r\ncd", 0, {{"ab", false}, {"cd", true}}},
      {"ab\r\ncd", 1, {{"ab", false}, {"cd", true}}}, // the LF is dropped
      {"ab\r\ncd", 2, {{"ab", false}, {"", false}, {"cd", true}}},
      {"ab\n\rcd", 3, {{"ab", false}, {"cd", true}}},
      {"a\rb\n\rc", 4, {{"abc", true}}}, // no CR before an LF
      {"a\nb\tc", 9, {{"abc", true}}},   // control characters dropped
      {"ab\n", 0, {{"ab", false}, {"", true}}},
      {"", 0, {{"", true}}},
      {"x" + eacute + "\ny", 0, {{"x" + eacute, false}, {"y", true}}},
  };
  for (const Case &c : cases) {
    int pos = 1;
    for (size_t k = 0; k < c.lines.size(); ++k) {
      // end starts opposite to the wanted value, so each call must set it.
      bool end = !c.lines[k].end;
      EXPECT_EQ(ReadLnString(c.text, pos, end, c.mode), c.lines[k].text)
          << "mode " << c.mode << " line " << k;
      EXPECT_EQ(end, c.lines[k].end) << "mode " << c.mode << " line " << k;
    }
  }
  // Positions outside the text never read outside it.
  bool end = false;
  // A start past the text gives "" and sets end. A start below 1 reads from the first byte and
  // leaves pos at 4, just after the "\n".
  int pos = 10;
  EXPECT_EQ(ReadLnString("ab", pos, end, 0), "");
  EXPECT_TRUE(end);
  pos = -3;
  EXPECT_EQ(ReadLnString("ab\ncd", pos, end, 0), "ab");
  EXPECT_FALSE(end);
  EXPECT_EQ(pos, 4);
}

namespace {

struct ParseResult {
  std::string name;
  std::vector<bool> complete; // result of every step
  TQuotedStrState state;
};

// Feeds one character per call with shared name and state, recording each return value. The value
// is true on the character that completes the name.
ParseResult feed(const std::u32string &input, char32_t quote = '"',
                 TQuotedStrState state = vsStart) {
  ParseResult r;
  for (char32_t c : input)
    r.complete.push_back(ParseQuotedName(c, quote, r.name, state));
  r.state = state;
  return r;
}

} // namespace

TEST(StringParse, ParseQuotedName) {
  // A quoted name with a blank ends at the blank after the closing quote.
  ParseResult r = feed(U"\"ab cd\" ");
  EXPECT_EQ(r.name, "ab cd");
  EXPECT_EQ(r.complete, std::vector<bool>({false, false, false, false, false, false, false, true}));
  EXPECT_EQ(r.state, vsStart);

  // Outside quotes a doubled quote gives a literal quote. After a closing quote another quote
  // opens a new quoted part, so "a""b" followed by a blank yields "ab". Input ending mid-name
  // leaves the state at vsNormal or vsQuote without completion.
  struct Case {
    std::u32string input;
    std::string name;
    bool complete;
    TQuotedStrState state;
  } cases[] = {
      {U"  abc ", "abc", true, vsStart},             // leading blanks skipped
      {U"\r\nabc\n", "abc", true, vsStart},          // control characters end the name
      {U"abc", "abc", false, vsNormal},              // not complete yet
      {U"a\"b c\"d ", "ab cd", true, vsStart},       // quotes in the middle
      {U"a\"\"b ", "a\"b", true, vsStart},           // a doubled quote stands for a quote
      {U"\"a\"\"b\" ", "ab", true, vsStart},         // a second quoted part
      {U"\"a\tb\" ", "a\tb", true, vsStart},         // inside quotes control chars stay
      {U"\"\n", "", true, vsStart},                  // a quote then a line end
      {U"\"ab", "ab", false, vsQuote},               // unterminated quote
      {U"J\u00e4n ", "J" + ae + "n", true, vsStart}, // Latin-1 codes appended as UTF-8
  };
  for (const Case &c : cases) {
    ParseResult p = feed(c.input);
    EXPECT_EQ(p.name, c.name);
    EXPECT_EQ(p.complete.back(), c.complete) << p.name;
    EXPECT_EQ(p.state, c.state) << p.name;
  }

  // The routine only appends, and a stored vsEnd goes back to vsStart.
  std::string name = "x:";
  TQuotedStrState state = vsEnd;
  // From vsEnd the next character is consumed without being appended, and the state returns to
  // vsStart. Only the following call appends.
  EXPECT_FALSE(ParseQuotedName('a', '"', name, state));
  EXPECT_EQ(state, vsStart);
  EXPECT_EQ(name, "x:");
  EXPECT_FALSE(ParseQuotedName('a', '"', name, state));
  EXPECT_EQ(name, "x:a");

  // Bytes of a UTF-8 text fed one by one as plain chars are kept as they are.
  name.clear();
  state = vsStart;
  for (char c : "n" + eacute + " ")
    ParseQuotedName(c, '"', name, state);
  EXPECT_EQ(name, "n" + eacute);
}

// Format 0 is hours:minutes:seconds with truncated hundredths, and 1 drops the hundredths. Formats
// 2 and 3 use h, ' and ", 4 gives hours:minutes, and 5 a 12-hour clock with a or p. Other formats
// give "". Traced: 3725.5 s is 1 h, 2 min and 5.5 s, so format 0 gives "01:02:05.50". Negative and
// NaN input show as zero, hours may pass 24, and huge or infinite input stops at 65535:59:59.99.
TEST(StringTime, TimeStringFormats) {
  struct Case {
    double seconds;
    int format;
    const char *want;
  } cases[] = {
      {3725.5, 0, "01:02:05.50"},
      {3725.5, 1, "01:02:05"},
      {3725.5, 2, " 1h02"},
      {3725.5, 3, " 1h02'05\""},
      {3725.5, 4, "01:02"},
      {3725.5, 5, " 1:02a"},
      {3725.5, 6, ""},
      {3725.5, 255, ""},
      {3725.5, -1, ""},
      {0, 5, "12:00a"},
      {12 * 3600.0, 5, "12:00p"},
      {13 * 3600.0 + 60, 5, " 1:01p"},
      {23 * 3600.0 + 59 * 60, 5, "11:59p"},
      {11 * 3600.0, 5, "11:00a"},
      {-5, 0, "00:00:00.00"},
      {std::nan(""), 0, "00:00:00.00"},
      {123 * 3600.0 + 0.999, 0, "123:00:00.99"},
      {59.994, 0, "00:00:59.99"}, // hundredths are truncated
      {36000, 3, "10h00'00\""},
      {65535 * 3600.0 + 3599.5, 1, "65535:59:59"},
      {1e300, 0, "65535:59:59.99"},
      {std::numeric_limits<double>::infinity(), 4, "65535:59"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(TimeString(c.seconds, c.format), c.want) << c.seconds << " fmt " << c.format;
}

TEST(StringArgs, NegativePlainCharIsOneByte) {
  // A byte taken from a UTF-8 text, passed as a (signed) plain char.
  const std::string text = "a" + eacute;
  // text[1] and text[2] are the two bytes of é as signed chars, and each is matched as that single
  // byte. One is counted, and removing the second leaves the first.
  EXPECT_EQ(CountCharInString(text[1], text, true), 1);
  EXPECT_EQ(RemoveCharInString(text, text[2]), "a\xC3");
  // A value that is no character stands for U+FFFD.
  EXPECT_EQ(MultiChar(char32_t(0xD800), 1), "\xEF\xBF\xBD");
}

/*
 * Tests TGrep, a small regular-expression engine. SetRegExp compiles an expression into a numbered
 * list of tokens: literal strings, sets, groups with *, + or ?, anchors and any-character. The
 * tests inspect these tokens through RegExpToken. MatchString then searches a text and reports
 * 1-based byte positions for the start and end of the match. The GrepTest fixture makes a grep
 * named "Grep1" with StopOnError off, so bad expressions set LastError instead of raising. Later
 * tests cover UTF-8 text, error codes and messages, patterns that would take very long with plain
 * backtracking, and the printed token listing.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/ZYR_stringl.h"
#include "platform/ZYP_TextFile.h"

using namespace zyr;

namespace {

// UTF-8 byte sequences; euro takes three bytes and has a code above 255, which sets cannot hold.
const std::string eacute = "\xC3\xA9", Eacute = "\xC3\x89", euro = "\xE2\x82\xAC";

// A named grep that does not raise, for tables of expressions.
class GrepTest : public ::testing::Test {
protected:
  // The name shows up in raised messages, and with StopOnError off the tables can read LastError
  // instead of catching.
  GrepTest() : g(nullptr) {
    g.SetName("Grep1");
    g.SetStopOnError(false);
  }
  struct Result {
    bool found;
    int32_t start, end, pos;
  };
  // The helper sets case folding, the expression and the start position, then checks that the
  // expression compiled without error. It returns the found flag, both match positions and the
  // position out parameter, which starts at -1 so any write is visible.
  Result match(const std::string &expr, const std::string &text, bool ignoreCase = false,
               int32_t from = 1) {
    g.SetIgnoreCase(ignoreCase);
    g.SetRegExp(expr);
    EXPECT_EQ(g.LastError(), 0) << expr;
    g.SetSearchStartPos(from);
    int32_t pos = -1;
    const bool found = g.MatchString(text, pos);
    return {found, g.MatchStartPos(), g.MatchEndPos(), pos};
  }
  TGrep g;
};

// Literal characters sit 1-based in Params[1..NumChars]; a set has NumChars -1, so the loop yields
// an empty string.
std::string tokenChars(const TGrepToken &t) {
  std::string r;
  for (int i = 1; i <= t.NumChars; ++i)
    r += char(t.Params[size_t(i)]);
  return r;
}

// A set token marks each member by a '*' in Params at that character's code; only codes below 128
// are listed here.
std::string setMembers(const TGrepToken &t) {
  std::string r;
  for (unsigned c = 0; c < 128; ++c)
    if (t.Params[c] == '*')
      r += char(c);
  return r;
}

} // namespace

TEST_F(GrepTest, CompilesTokens) {
  g.SetRegExp("abc");
  // A run of plain characters becomes one taNormal token.
  ASSERT_EQ(g.NrOfRegExpTokens(), 1);
  EXPECT_EQ(g.RegExpToken(1).Action, taNormal);
  EXPECT_EQ(tokenChars(g.RegExpToken(1)), "abc");

  g.SetRegExp("ab*c");
  // A quantifier takes only the character before it, so "ab*c" splits into "a", a repeated "b" and
  // "c".
  ASSERT_EQ(g.NrOfRegExpTokens(), 3);
  EXPECT_EQ(tokenChars(g.RegExpToken(1)), "a");
  EXPECT_EQ(g.RegExpToken(2).Action, taMult0);
  EXPECT_EQ(tokenChars(g.RegExpToken(2)), "b");
  EXPECT_EQ(tokenChars(g.RegExpToken(3)), "c");

  g.SetRegExp("(ab)*c");
  // A quantified group is one token that carries the whole group string.
  ASSERT_EQ(g.NrOfRegExpTokens(), 2);
  EXPECT_EQ(g.RegExpToken(1).Action, taMult0);
  EXPECT_EQ(tokenChars(g.RegExpToken(1)), "ab");
  EXPECT_EQ(tokenChars(g.RegExpToken(2)), "c");

  g.SetRegExp("[a-c]+x");
  ASSERT_EQ(g.NrOfRegExpTokens(), 2);
  EXPECT_EQ(g.RegExpToken(1).Action, taMult1);
  // NumChars of -1 marks a set token, whose members are kept in Params.
  EXPECT_EQ(g.RegExpToken(1).NumChars, -1);
  EXPECT_EQ(setMembers(g.RegExpToken(1)), "abc");
  EXPECT_EQ(tokenChars(g.RegExpToken(2)), "x");

  // Kinds of the other tokens; a dot repeated has unit 0 (any character).
  g.SetRegExp("^.[x]?$");
  ASSERT_EQ(g.NrOfRegExpTokens(), 4);
  EXPECT_EQ(g.RegExpToken(1).Action, taBol);
  EXPECT_EQ(g.RegExpToken(2).Action, taAnyByte);
  EXPECT_EQ(g.RegExpToken(3).Action, taOpti);
  EXPECT_EQ(g.RegExpToken(3).NumChars, -1);
  EXPECT_EQ(g.RegExpToken(4).Action, taEol);
  g.SetRegExp("a.+");
  EXPECT_EQ(g.RegExpToken(2).Action, taMult1);
  EXPECT_EQ(g.RegExpToken(2).NumChars, 0);

  // A group right after a group continues it, even after a quantifier.
  g.SetRegExp("(ab)(cd)");
  // Adjacent groups join into one literal token.
  ASSERT_EQ(g.NrOfRegExpTokens(), 1);
  EXPECT_EQ(tokenChars(g.RegExpToken(1)), "abcd");
  g.SetRegExp("(ab)*(cd)");
  ASSERT_EQ(g.NrOfRegExpTokens(), 1);
  EXPECT_EQ(g.RegExpToken(1).Action, taMult0);
  EXPECT_EQ(tokenChars(g.RegExpToken(1)), "abcd");

  // Sets: ranges either way round, escapes, negation flips all 256 entries.
  g.SetRegExp("[z-x\\]]");
  // A reversed range such as z-x still covers x to z, and the escaped bracket becomes a member.
  EXPECT_EQ(setMembers(g.RegExpToken(1)), "]xyz");
  g.SetRegExp("[^\\^]");
  // Negation turns every non-member entry, from 0 to 255, into '*' and the escaped circumflex into
  // a blank.
  EXPECT_EQ(g.RegExpToken(1).Params['^'], U' ');
  EXPECT_EQ(g.RegExpToken(1).Params[0], U'*');
  EXPECT_EQ(g.RegExpToken(1).Params[255], U'*');

  // Group contents are literal; a backslash escapes outside and inside.
  g.SetRegExp("(*[.$)\\)\\(");
  // Inside a group, *, [, . and $ are plain characters; the escaped brackets after it form a
  // second literal.
  ASSERT_EQ(g.NrOfRegExpTokens(), 2);
  EXPECT_EQ(tokenChars(g.RegExpToken(1)), "*[.$");
  EXPECT_EQ(tokenChars(g.RegExpToken(2)), ")(");
  EXPECT_EQ(g.LastError(), 0);
}

// The token index is clamped into the valid range: 0 and -5 give the first token and 99 the last.
// With no tokens, the returned token has NumChars 0.
TEST_F(GrepTest, TokenIndexIsClamped) {
  g.SetRegExp("a.b");
  EXPECT_EQ(g.GetRegExpToken(0).Action, taNormal);
  EXPECT_EQ(tokenChars(g.GetRegExpToken(-5)), "a");
  EXPECT_EQ(tokenChars(g.GetRegExpToken(99)), "b");
  g.SetRegExp("");
  EXPECT_EQ(g.NrOfRegExpTokens(), 0);
  EXPECT_EQ(g.GetRegExpToken(7).NumChars, 0);
}

TEST_F(GrepTest, HexEscapes) {
  // \#hh reads two hex digits as a character code; that character is then parsed as if it had been
  // typed.
  g.SetRegExp("\\#41\\#2a");
  ASSERT_EQ(g.NrOfRegExpTokens(), 1);
  // The produced "*" is parsed like a typed one: it repeats the "A".
  EXPECT_EQ(g.RegExpToken(1).Action, taMult0);
  EXPECT_EQ(tokenChars(g.RegExpToken(1)), "A");

  // Two backslashes: a literal backslash, then "#41".
  g.SetRegExp("\\\\#41");
  ASSERT_EQ(g.NrOfRegExpTokens(), 1);
  EXPECT_EQ(tokenChars(g.RegExpToken(1)), "\\#41");

  // A code of 128..255 is that Latin-1 character.
  g.SetRegExp("\\#E9");
  // Code E9 is stored as the character with that value in Params.
  EXPECT_EQ(g.RegExpToken(1).Params[1], U'\u00e9');
}

// Start and end are 1-based, inclusive byte positions. An empty match therefore has an end one
// below its start ("x*" on "" gives 1 and 0), and a failed search gives 0 and 0. "ab?c" fails on
// "abbc" because "?" allows at most one "b".
TEST_F(GrepTest, MatchTable) {
  struct Case {
    const char *expr;
    std::string text;
    bool ignoreCase;
    bool found;
    int32_t start, end;
  };
  const std::vector<Case> cases = {
      {"a.*$", "axyz", false, true, 1, 4},
      {"[0-9]+$", "ab123", false, true, 3, 5},
      {"ab?c", "abc", false, true, 1, 3},
      {"ab?c", "ac", false, true, 1, 2},
      {"ab?c", "abbc", false, false, 0, 0},
      {"x*", "hello", false, true, 1, 5},
      {"x*", "", false, true, 1, 0},
      {"ABC", "xabcx", true, true, 2, 4},
      {"ABC", "xabcx", false, false, 0, 0},
      {"abc", "xABCx", true, true, 2, 4},
      {"[^0-9]",
       "12\x01"
       "3",
       false, true, 3, 3},
      {"[^0-9]", "123", false, false, 0, 0},
      {"[^a-c]+", "abcxyzab", false, true, 4, 6},
      {"[^a-c]+$", "abcxyz", false, true, 4, 6},
      {"\\#41", "xyAz", false, true, 3, 3},
      {"\\\\#41", "A\\#41", false, true, 2, 5},
      {"\\\\#41", "A", false, false, 0, 0},
      // Shortest first: the repetition stops at the first "b" that lets the
      // rest match.
      {"a.*b", "xaxbyb", false, true, 2, 4},
      // A repetition at the end runs as far as whole occurrences go.
      {"ab*", "abbbc", false, true, 1, 4},
      {"a(bc)+", "abcbcb", false, true, 1, 5},
      {"a(bc)?", "ab", false, true, 1, 1},
      {"^ab", "abab", false, true, 1, 2},
      {"^b", "abab", false, false, 0, 0},
      {"b$", "abab", false, true, 4, 4},
      {"[b-d]c*d", "abccd", false, true, 2, 5},
      {"a+b+", "xaab", false, true, 2, 4},
      {".", "", false, false, 0, 0},
      {"a", "", false, false, 0, 0},
      {"a?$", "", false, true, 1, 0},
      {"()", "abc", false, true, 1, 0},
      {"a()*b", "ab", false, true, 1, 2},
  };
  for (const Case &c : cases) {
    const Result r = match(c.expr, c.text, c.ignoreCase);
    EXPECT_EQ(r.found, c.found) << c.expr << " on " << c.text;
    EXPECT_EQ(r.start, c.start) << c.expr << " on " << c.text;
    EXPECT_EQ(r.end, c.end) << c.expr << " on " << c.text;
    // The position out parameter equals the start in every row, including 0 when nothing is found.
    EXPECT_EQ(r.pos, c.start) << c.expr << " on " << c.text;
  }
}

TEST_F(GrepTest, ValidFromOfEachToken) {
  // On "abb12xz" the "b" at 2 is followed by another "b", so the match starts at 3; the digits
  // start at 4 and the "x" is at 6.
  ASSERT_TRUE(match("b[0-9]*x", "abb12xz").found);
  EXPECT_EQ(g.RegExpToken(1).ValidFrom, 3);
  EXPECT_EQ(g.RegExpToken(2).ValidFrom, 4);
  EXPECT_EQ(g.RegExpToken(3).ValidFrom, 6);
  EXPECT_EQ(g.MatchEndPos(), 6);
  // A failed search leaves no positions behind.
  int32_t pos = -1;
  // A failed search resets each token's ValidFrom and the match positions to 0.
  EXPECT_FALSE(g.MatchString("abc", pos));
  EXPECT_EQ(pos, 0);
  EXPECT_EQ(g.RegExpToken(1).ValidFrom, 0);
  EXPECT_EQ(g.MatchStartPos(), 0);
}

TEST_F(GrepTest, SearchStartPos) {
  // Starting at 3 skips the "b" at 2; a start of 0 acts like 1, and a start past the text finds
  // nothing.
  EXPECT_EQ(match("b", "abab", false, 3).start, 4);
  EXPECT_EQ(match("b", "abab", false, 0).start, 2);
  EXPECT_FALSE(match("b", "abab", false, 5).found);
  EXPECT_FALSE(match("b", "abab", false, 99).found);
  // "^" is tied to the first byte of the text, not to the search start, so starting at 2 finds
  // nothing.
  EXPECT_FALSE(match("^a", "aa", false, 2).found);
  // The lone repetition matches from 1 whatever the start, unless the start
  // lies beyond the text.
  EXPECT_EQ(match("x*", "abc", false, 3).start, 1);
  EXPECT_FALSE(match("x*", "abc", false, 4).found);
  EXPECT_TRUE(match("x*", "", false, 4).found);
}

// One character is one code point; positions are byte positions.
TEST_F(GrepTest, Utf8Characters) {
  // Byte layout: a at 1, é at 2-3, c at 4, the euro sign at 5-7 and d at 8, so a dot can span up
  // to three bytes.
  const std::string text = "a" + eacute + "c" + euro + "d";
  Result r = match("a.c", text);
  EXPECT_TRUE(r.found);
  EXPECT_EQ(r.end, 4);
  r = match("c.d", text);
  EXPECT_EQ(r.start, 4);
  EXPECT_EQ(r.end, 8);
  r = match("[^a-z]", text);
  EXPECT_EQ(r.start, 2);
  EXPECT_EQ(r.end, 3);
  // A character above 255 belongs to negated sets only.
  r = match("c[^x]", text);
  // The euro sign is above 255, so it can match only a negated set, which makes "c[^x]" end at
  // byte 7.
  EXPECT_EQ(r.end, 7);
  EXPECT_FALSE(match("c[a-z" + eacute + "]", text).found);
  EXPECT_EQ(match(euro, text).start, 5);
  EXPECT_EQ(match("[" + eacute + "]+", text).start, 2);
  // The Latin-1 letters fold with IgnoreCase.
  EXPECT_EQ(match(Eacute, text, true).start, 2);
  EXPECT_FALSE(match(Eacute, text).found);
  // A start inside a character goes on at the next one.
  EXPECT_EQ(match("[^a]", text, false, 3).start, 4);
  // The whole-text repetition ends on the last byte.
  EXPECT_EQ(match(".*", text).end, int32_t(text.size()));
  // Bytes that are no UTF-8 count as Latin-1 characters.
  EXPECT_EQ(match("a.b", "a\xE9"
                         "b")
                .end,
            3);
}

// Each expression is compiled twice. With StopOnError off, the call only sets the code, and the
// grep then matches nothing, even the 300-"a" text. With StopOnError on, SetRegExp raises
// EZYRStringlError with the component name in front of the message. In the second token-limit row,
// "a" and "b*" are separate tokens, which makes 65 in all. Two groups that join into 256
// characters break the literal limit.
TEST_F(GrepTest, ErrorCodes) {
  struct Case {
    std::string expr;
    int32_t code;
    const char *message;
  };
  const std::vector<Case> cases = {
      {"*a", 1, "reg.exp. must not start with $, *, ?, or +"},
      {"+a", 1, "reg.exp. must not start with $, *, ?, or +"},
      {"?a", 1, "reg.exp. must not start with $, *, ?, or +"},
      {"$", 1, "reg.exp. must not start with $, *, ?, or +"},
      {"a^", 2, "circumflex not allowed here"},
      {"(a^)", 2, "circumflex not allowed here"},
      {"[a]^", 2, "circumflex not allowed here"},
      {"abc$d", 3, "no character allowed after end of line"},
      {"a$$", 3, "no character allowed after end of line"},
      {"[]", 4, "empty set"},
      {"[a^b]", 5, "circumflex has to be quoted in set"},
      {"a]", 6, "mismatch of set brackets"},
      {"[a]]", 6, "mismatch of set brackets"},
      {"[-a]", 7, "minus not allowed here"},
      {"[a]-", 7, "minus not allowed here"},
      {"[^-a]", 7, "minus not allowed here"},
      {"a)", 8, "mismatch of group brackets"},
      {")", 8, "mismatch of group brackets"},
      {"^*", 9, "*, ?, + have to be applied to groups or sets only"},
      {"a**", 9, "*, ?, + have to be applied to groups or sets only"},
      {"[a]+?", 9, "*, ?, + have to be applied to groups or sets only"},
      {"(ab)*(c)+", 9, "*, ?, + have to be applied to groups or sets only"},
      {std::string(65, '.'), 10, "reg.exp. has more than 64 tokens"},
      {std::string(32, '.') + "ab*" + std::string(31, '.'), 10, "reg.exp. has more than 64 tokens"},
      {std::string(256, 'a'), 11, "literal string has more than 255 characters"},
      {"(" + std::string(200, 'a') + ")(" + std::string(56, 'b') + ")", 11,
       "literal string has more than 255 characters"},
      {"[a" + euro + "]", 12, "set member with a code above 255"},
      {"[a-" + euro + "]", 12, "set member with a code above 255"},
  };
  for (const Case &c : cases) {
    // Without StopOnError: the code, nothing raised, and nothing matches.
    g.SetStopOnError(false);
    EXPECT_NO_THROW(g.SetRegExp(c.expr));
    EXPECT_EQ(g.LastError(), c.code) << c.expr;
    int32_t pos = -1;
    // Any part of the expression, such as a run of "a", a dot or an end anchor, would find
    // something in this text, so a false result shows that nothing matches after an error.
    EXPECT_FALSE(g.MatchString(std::string(300, 'a') + ".$", pos)) << c.expr;
    EXPECT_EQ(pos, 0);
    // With it: the component message.
    g.SetStopOnError(true);
    try {
      g.SetRegExp(c.expr);
      ADD_FAILURE() << "no exception for " << c.expr;
    } catch (const EZYRStringlError &e) {
      EXPECT_EQ(std::string(e.what()),
                std::string("Component \"Grep1\": error in regular expression - ") + c.message);
    }
    // CompileRegExp returns the code without raising, even with StopOnError on.
    EXPECT_EQ(g.CompileRegExp(c.expr), c.code);
  }
  // The limits themselves are fine.
  g.SetRegExp(std::string(64, '.'));
  EXPECT_EQ(g.NrOfRegExpTokens(), 64);
  g.SetRegExp(std::string(255, 'a'));
  EXPECT_EQ(g.RegExpToken(1).NumChars, 255);
  g.SetRegExp("[\\#FF]");
  EXPECT_EQ(g.LastError(), 0);
}

TEST_F(GrepTest, FaultKeepsTokensBuiltSoFar) {
  // The tokens before the fault stay: "ab", ".", "c" and the end anchor make 4, and the "d" after
  // it gives error 3.
  g.SetRegExp("ab.c$d");
  EXPECT_EQ(g.LastError(), 3);
  EXPECT_EQ(g.NrOfRegExpTokens(), 4);
  EXPECT_EQ(g.RegExpToken(4).Action, taEol);
  // An expression that ends inside a set or group is no error.
  g.SetRegExp("a[bc");
  EXPECT_EQ(g.LastError(), 0);
  EXPECT_EQ(g.NrOfRegExpTokens(), 2);
  g.SetRegExp("(ab");
  EXPECT_EQ(g.LastError(), 0);
  EXPECT_EQ(tokenChars(g.RegExpToken(1)), "ab");
}

TEST_F(GrepTest, IgnoreCaseRecompilesWithoutRaising) {
  g.SetRegExp("ABC");
  int32_t pos;
  EXPECT_FALSE(g.MatchString("abc", pos));
  // Changing IgnoreCase recompiles the current expression, so the same grep now matches regardless
  // of case.
  g.SetIgnoreCase(true);
  EXPECT_TRUE(g.MatchString("xABc", pos));
  EXPECT_EQ(pos, 2);
  g.SetStopOnError(true);
  EXPECT_THROW(g.SetRegExp("a]"), EZYRStringlError);
  // With StopOnError on, the recompile after a bad expression still does not raise; it only leaves
  // LastError at 6.
  EXPECT_NO_THROW(g.SetIgnoreCase(false));
  EXPECT_EQ(g.LastError(), 6);
}

// Nested repetitions must not explore the same state twice: each of these
// would take longer than any test run with a plain backtracking search.
TEST_F(GrepTest, HostilePatternsFinish) {
  std::string manyStars;
  for (int i = 0; i < 30; ++i)
    manyStars += "a*";
  const std::string as(20000, 'a');
  // Thirty "a*" tokens against 20000 "a" bytes: a plain backtracking search of this has far too
  // many ways to split the text.
  EXPECT_FALSE(match(manyStars + "b", as).found);
  EXPECT_TRUE(match(manyStars + "a$", as).found);

  std::string opt;
  for (int i = 0; i < 30; ++i)
    opt += "a?";
  // The thirty optional "a" tokens can all be empty so that the thirty literal "a" characters
  // match; the match ends at byte 30.
  const Result r = match(opt + std::string(30, 'a'), std::string(30, 'a'));
  EXPECT_TRUE(r.found);
  EXPECT_EQ(r.end, 30);

  EXPECT_FALSE(match(".*.*.*.*.*.*.*.*x", std::string(5000, 'y')).found);
  // The same on a text that is not ASCII only.
  std::string eStars, eText;
  for (int i = 0; i < 30; ++i)
    eStars += eacute + "*";
  for (int i = 0; i < 10000; ++i)
    eText += eacute;
  EXPECT_FALSE(match(eStars + "b", eText).found);
  // Sets repeated in a row with no way to finish the match.
  EXPECT_FALSE(match("[a-z]*[a-z]*[a-z]*[a-z]*1", std::string(5000, 'q')).found);
}

// Each listing line holds the action name right-aligned to 9 characters, a colon and the token's
// characters. A quantifier adds its kind in parentheses: "(set)", "(string)" or "(anychar)". The
// last line is "no errors" or the error message, which follows the tokens built before the fault.
TEST_F(GrepTest, PrintRegExp) {
  const std::string file = ::testing::TempDir() + "grep_listing.txt";
  g.SetRegExp("^a[bc]*(xy)+.?[d" + eacute + "]$");
  g.PrintRegExp(file);
  TextFile f(file);
  f.Reset();
  std::vector<std::string> lines;
  while (!f.Eof())
    lines.push_back(f.ReadLn());
  f.Close();
  const std::vector<std::string> want = {"    taBol: ",           " taNormal: a",
                                         "  taMult0: (set) bc",   "  taMult1: (string) xy",
                                         "   taOpti: (anychar) ", "    taSet: d" + eacute,
                                         "    taEol: ",           "no errors"};
  EXPECT_EQ(lines, want);

  g.SetRegExp(".x?a]");
  g.PrintRegExp(file);
  f.Reset();
  lines.clear();
  while (!f.Eof())
    lines.push_back(f.ReadLn());
  f.Close();
  EXPECT_EQ(lines, (std::vector<std::string>{"taAnyByte: ", "   taOpti: (string) x", " taNormal: a",
                                             "mismatch of set brackets"}));
  std::remove(file.c_str());

  // A path that cannot be written makes PrintRegExp raise EInOutError.
  EXPECT_THROW(g.PrintRegExp("/nonexistent-dir/x/listing.txt"), EInOutError);
}

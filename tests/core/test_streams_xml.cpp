/*
 * Tests the tag readers of the streams header. ReadNextTagInStream and ReadNextTagInTextFile run
 * over one shared table of inputs, and TempFile puts the same bytes on disk for the file reader.
 * Each call returns the index of the tag in kTagList along with its attributes and content, and
 * both readers must give the same results. Further tests cover attribute parsing with
 * ScanForXMLAttrib and ScanXMLAttribs, UTF-8 detection in TXMLConvReader, ScanStreamForXMLTag and
 * ReadStreamUntilTagList.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "base/ZYR_streams.h"
#include "tests/core/byte_stream.h"

using namespace zyr;
using test::ByteStream;

namespace {

// Writes in binary mode so "\r\n" reaches the reader unchanged. The stream closes at the end of
// the constructor, so the file is complete before a reader opens it, and the destructor deletes
// it.
struct TempFile {
  explicit TempFile(const std::string &bytes)
      : name(testing::TempDir() + "zyr_tags_" + std::to_string(::getpid())) {
    std::ofstream f(name, std::ios::binary);
    f << bytes;
  }
  ~TempFile() { std::remove(name.c_str()); }
  std::string name;
};

struct Tag {
  int32_t index;
  std::string attributes;
  std::string content;
};

// The readers return 3, the last index, both for a tag not in the list and at the end of input.
// "/label" includes the slash, so a closing "</label>" maps to index 2.
const std::vector<std::string> kTagList{"posxy", "caption", "/label", "invalidtag"};

// Successive tags read from the same input.
struct TagCase {
  const char *what;
  std::string input; // Latin-1 bytes
  std::vector<Tag> tags;
};

const std::vector<TagCase> &tagCases() {
  // Each case lists successive calls on one input, and a trailing {3, "", ""} shows what end of
  // input gives. Unknown tags also yield 3 but keep their attributes. An unknown element with
  // content consumes it up to its closing tag, matched without regard to case.
  static const std::vector<TagCase> cases{
      {"comment skipped, empty element",
       "<!-- a comment --><posxy x=1 y=2 />",
       {{0, "x=1 y=2", ""}, {3, "", ""}}},
      {"comment with declaration-like text",
       "<!DOCTYPE x>\r\n  <!-- one --><!-- two -->\r\n<posxy x=\"1\" y=\"2\"/>",
       {{0, "x=\"1\" y=\"2\"", ""}}},
      {"content", "<caption>Hello</caption>", {{1, "", "Hello"}, {3, "", ""}}},
      {"names without regard to case",
       "<CAPTION>Hello</CAPTION><Caption>Hi</caption><PosXY X=\"Ab\" />",
       {{1, "", "Hello"}, {1, "", "Hi"}, {0, "X=\"Ab\"", ""}}},
      {"closing tag has no content", "</label><caption>x</caption>", {{2, "", ""}, {1, "", "x"}}},
      {"closing tag with a blank", "</label >", {{2, "", ""}}},
      {"unknown element consumes its content",
       "<foo a=\"1\">in <b>x</b>\r\n</FOO><caption>c</caption>",
       {{3, "a=\"1\"", "in <b>x</b>\r\n"}, {1, "", "c"}}},
      {"attributes of an element with content",
       "<caption  lang=en >A &amp; B</caption>",
       {{1, "lang=en", "A &amp; B"}}},
      {"content with tags and line breaks",
       "<caption>line 1\n<posxy x=1/>\nline 2</caption>",
       {{1, "", "line 1\n<posxy x=1/>\nline 2"}}},
      {"empty input", "", {{3, "", ""}, {3, "", ""}}},
      {"text without tags", "just text > here", {{3, "", ""}}},
      {"unterminated tag", "<posxy x=1 y=2", {{3, "", ""}}},
      {"comment without end", "<!-- no end", {{3, "", ""}}},
      {"content without closing tag", "<caption>abc<def", {{1, "", "abc<def"}, {3, "", ""}}},
      {"XML declaration is unknown and has no content",
       "<?xml version=\"1.0\"?>\r\n<caption>x</caption>",
       {{3, "version=\"1.0\"?", ""}, {1, "", "x"}}},
      {"empty element without a blank is not recognised",
       "<posxy/><caption>x</caption>",
       {{3, "posxy", ""}, {1, "", "x"}}},
      {"Latin-1 bytes come back as UTF-8",
       "<caption>caf\xE9</caption><posxy n=\"\xC4\" />",
       {{1, "", "caf\xC3\xA9"}, {0, "n=\"\xC3\x84\"", ""}}},
  };
  return cases;
}

} // namespace

TEST(ReadNextTag, InStream) {
  for (const TagCase &c : tagCases()) {
    ByteStream s(c.input);
    for (size_t i = 0; i < c.tags.size(); ++i) {
      // Both outputs start as "old" to show that every call overwrites them, with "" when there is
      // nothing.
      std::string attributes = "old", content = "old";
      EXPECT_EQ(ReadNextTagInStream(s, kTagList, attributes, content), c.tags[i].index)
          << c.what << ", tag " << i;
      EXPECT_EQ(attributes, c.tags[i].attributes) << c.what << ", tag " << i;
      EXPECT_EQ(content, c.tags[i].content) << c.what << ", tag " << i;
    }
  }
}

TEST(ReadNextTag, InTextFile) {
  for (const TagCase &c : tagCases()) {
    TempFile tf(c.input);
    TextFile f(tf.name);
    // Reset opens the file for reading; without it the reader raises EInOutError, as
    // TextFileNotOpenForInputRaises shows.
    f.Reset();
    for (size_t i = 0; i < c.tags.size(); ++i) {
      std::string attributes = "old", content = "old";
      EXPECT_EQ(ReadNextTagInTextFile(f, kTagList, attributes, content), c.tags[i].index)
          << c.what << ", tag " << i;
      EXPECT_EQ(attributes, c.tags[i].attributes) << c.what << ", tag " << i;
      EXPECT_EQ(content, c.tags[i].content) << c.what << ", tag " << i;
    }
    f.Close();
  }
}

// ReadLn returns a line without its "\r\n", and the tag reader continues from the next line, so
// line reads and tag reads can be mixed on one TextFile.
TEST(ReadNextTag, TextFileContinuesAfterAReadLine) {
  // Readers find their element line by line, then read its children.
  TempFile tf("<?xml version=\"1.0\"?>\r\n<label sig=\"ZyrKitSet\">\r\n"
              "  <posxy x= 1.000E+0002 y= 1.000E+0001 />\r\n"
              "  <caption>Two\r\nlines</caption>\r\n</label>\r\n");
  TextFile f(tf.name);
  f.Reset();
  EXPECT_EQ(f.ReadLn(), "<?xml version=\"1.0\"?>");
  EXPECT_EQ(f.ReadLn(), "<label sig=\"ZyrKitSet\">");
  std::string attributes, content;
  ASSERT_EQ(ReadNextTagInTextFile(f, kTagList, attributes, content), 0);
  EXPECT_EQ(ScanForXMLAttrib(attributes, "x"), "1.000E+0002"); // the blank after "=" is skipped
  EXPECT_EQ(ScanForXMLAttrib(attributes, "Y"), "1.000E+0001");
  ASSERT_EQ(ReadNextTagInTextFile(f, kTagList, attributes, content), 1);
  // The content keeps the "\r\n" that lies inside the caption.
  EXPECT_EQ(content, "Two\r\nlines");
  // "</label>" matches index 2, and the end of the file then gives 3.
  EXPECT_EQ(ReadNextTagInTextFile(f, kTagList, attributes, content), 2);
  EXPECT_EQ(ReadNextTagInTextFile(f, kTagList, attributes, content), 3);
  f.Close();
}

// A default TextFile was never opened, so the reader raises instead of returning 3.
TEST(ReadNextTag, TextFileNotOpenForInputRaises) {
  TextFile f;
  std::string a, c;
  EXPECT_THROW(ReadNextTagInTextFile(f, kTagList, a, c), EInOutError);
}

TEST(ReadNextTag, LargeMalformedInputEnds) {
  // A tag that never closes, and an element whose closing tag never comes:
  // both end with the input.
  ByteStream open("<" + std::string(1 << 20, 'x'));
  std::string a = "old", c = "old";
  EXPECT_EQ(ReadNextTagInStream(open, kTagList, a, c), 3);
  EXPECT_EQ(a, "");
  EXPECT_EQ(c, "");
  // The whole input is consumed while searching for the missing '>'.
  EXPECT_EQ(open.Position(), open.Size());

  ByteStream unclosed("<caption>" + std::string(1 << 20, '>'));
  EXPECT_EQ(ReadNextTagInStream(unclosed, kTagList, a, c), 1);
  // With no closing tag the content runs to the end of input and keeps every '>' byte.
  EXPECT_EQ(c.size(), size_t(1) << 20);

  // An empty tag list has no last entry: -1.
  ByteStream s("<a>b</a>");
  EXPECT_EQ(ReadNextTagInStream(s, {}, a, c), -1);
}

// Names match without regard to case, with blanks around them skipped. A quoted value may hold '='
// and blanks and ends at its closing quote or the end of the text; an unquoted value ends at a
// blank or a quote. A malformed pair such as "a=1=2" stops the scan, so no later name is found.
TEST(ScanForXMLAttrib, QuotedUnquotedAndMissing) {
  struct Case {
    const char *attributes;
    const char *name;
    const char *value;
  } cases[] = {
      {"name=\"Arial Black\" size=10", "NAME", "Arial Black"},
      {"name=\"Arial Black\" size=10", "size", "10"},
      {"name=\"Arial Black\" size=10", "style", ""}, // missing name
      {"name=\"Arial Black\" size=10 style=\"\"", "style", ""},
      {"X=Ab", "x", "Ab"},            // values keep their case
      {" x = \"1\"  y= 2", "x", "1"}, // blanks around names and after "="
      {" x = \"1\"  y= 2", "y", "2"},
      {"f=\"a=b c\" g=1", "f", "a=b c"}, // a quoted value holds "=" and blanks
      {"f=\"a=b c\" g=1", "g", "1"},
      {"a=1\"b=2", "b", "2"}, // a quote ends an unquoted value
      {"a=1=2 b=3", "a", ""}, // "=" inside an unquoted value: error
      {"a=1=2 b=3", "b", ""}, // and nothing after it is found
      {"a==1 b=3", "b", ""},
      {"\"a\"=1 b=3", "b", ""},
      {"a=1 b=3", "b", "3"},
      {"flag b=3", "flag", ""}, // a name without "=" runs to the next "="
      {"", "a", ""},
      {"a=", "a", ""},
      {"name=\"unterminated", "name", "unterminated"},
      {"n=\"\xC3\xA4\"", "N", "\xC3\xA4"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(ScanForXMLAttrib(c.attributes, c.name), c.value) << c.attributes << " / " << c.name;
}

TEST(ScanXMLAttribs, AllAttributesInOnePassAsScanForXMLAttribReadsThem) {
  const char *const texts[] = {"name=\"Arial Black\" size=10 style=\"\"", " x = \"1\"  y= 2",
                               "f=\"a=b c\" g=1", "a=1=2 b=3", "", "flag b=3"};
  for (const char *t : texts) {
    // ScanXMLAttribs returns name and value pairs in text order. Each pair must equal a single
    // lookup of its name on the same text.
    const auto all = ScanXMLAttribs(t);
    for (const auto &a : all)
      EXPECT_EQ(ScanForXMLAttrib(t, a.first), a.second) << t << " / " << a.first;
    if (std::string(t).find("a=1=2") != std::string::npos) {
      EXPECT_TRUE(all.empty()); // nothing from the malformed pair on
    }
  }
  const auto all = ScanXMLAttribs("b=2 A=\"x y\" b=3");
  // Three pairs for three assignments, though "b" repeats, and names keep their case ("A").
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[1], (std::pair<std::string, std::string>("A", "x y")));
  EXPECT_EQ(all[2].second, "3"); // in their order, repeated names too
}

// A declaration naming UTF-8 counts with either quote style, either letter case, as "utf8" and
// after leading blanks. A declaration without an encoding, one with another encoding, text inside
// a comment or no head at all does not.
TEST(TXMLConvReader, NotesAnXmlDeclarationNamingUtf8BeforeTheElement) {
  const struct {
    const char *head;
    bool utf8;
  } cases[] = {
      {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n", true},
      {"  <?XML version='1.0' encoding = 'utf8' ?>\n", true},
      {"<?xml version=\"1.0\"?>\n", false},
      {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n", false},
      {"<!-- encoding=\"UTF-8\" -->\n", false},
      {"", false},
  };
  for (const auto &c : cases) {
    // The id "Tōkyō" as UTF-8 bytes in the file: found by that id only
    // when the file says it is UTF-8.
    ByteStream s(std::string(c.head) + "\n<el sig=\"ZyrKitSet\" id=\"T\xC5\x8Dky\xC5\x8D\">\n</el>\n");
    TXMLConvReader r(s, "el", {});
    EXPECT_EQ(r.FindElement("Tōkyō"), c.utf8) << c.head;
    // DeclaredUtf8 reports the same decision that let the lookup by the UTF-8 id succeed or fail.
    EXPECT_EQ(r.DeclaredUtf8(), c.utf8) << c.head;
  }
}

// The name matches without regard to case, and content ends at the first closing tag. The "<map>"
// opened inside is not counted, which gives "in<map>x".
TEST(ScanStreamForXMLTag, FindsTheNamedElement) {
  ByteStream s("<?xml version=\"1.0\"?><a x=1/><Map id=\"m\">in<map>x</MAP>tail<map/>");
  std::string a, c;
  ASSERT_TRUE(ScanStreamForXMLTag(s, "MAP", a, c));
  EXPECT_EQ(a, "id=\"m\"");
  EXPECT_EQ(c, "in<map>x");
  // A failed search clears both outputs and leaves the stream at its end.
  EXPECT_FALSE(ScanStreamForXMLTag(s, "map", a, c)); // "<map/>" has no blank
  EXPECT_EQ(a, "");
  EXPECT_EQ(c, "");
  EXPECT_EQ(s.Position(), s.Size());
}

// Each call returns the text up to and including the first listed tag found, matched without
// regard to case, and sets index to that entry. The empty entry never matches, so "</b>" gives 2.
TEST(ReadStreamUntilTagList, StopsAfterTheFirstTagFound) {
  ByteStream s("head <B>one</b> two <END> rest");
  int32_t index = 99;
  EXPECT_EQ(ReadStreamUntilTagList(s, {"<end>", "", "</B>"}, index), "head <B>one</b>");
  EXPECT_EQ(index, 2);
  // "head <B>one</b>" is 15 bytes long, so the stream stands just after "</b>".
  EXPECT_EQ(s.Position(), 15);
  EXPECT_EQ(ReadStreamUntilTagList(s, {"<end>", "</B>"}, index), " two <END>");
  EXPECT_EQ(index, 0);
  EXPECT_EQ(ReadStreamUntilTagList(s, {"<end>", "</B>"}, index), " rest");
  // With no listed tag left, the rest is returned and index becomes -1.
  EXPECT_EQ(index, -1);
  EXPECT_EQ(s.Position(), s.Size());
}

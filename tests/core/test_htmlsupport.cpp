/*
 * Exercises the HTML support routines through their observable results. THtmlProducer scans a
 * template for "<#name params>" tags and hands each one to an OnHTMLTag handler that may swap in a
 * replacement. It reads templates from files and streams and writes its result as Latin-1 bytes.
 * The free functions covered are entity conversion both ways, URL encoding and decoding, word
 * counting that skips markup, and page head, body and text helpers. The small helpers below write
 * and read raw bytes in gtest's temporary directory, so encodings and line endings on disk can be
 * compared exactly.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/ZYR_htmlsupport.h"
#include "byte_stream.h"
#include "platform/ZYP_TextFile.h"

using namespace zyr;

namespace {

// UTF-8 byte sequences for U+00E9 and U+20AC. The entity tests equate them with "&#233;" and
// "&#8364;", while bytes on disk or in a stream are checked against the single Latin-1 byte 0xE9.
const std::string eacute = "\xC3\xA9", euro = "\xE2\x82\xAC";

// Callers remove the file themselves once a test is done with it.
std::string tempFile(const char *name) { return ::testing::TempDir() + name; }

// Binary mode returns the file's bytes untranslated, so "\r\n" and bytes above 0x7F compare
// exactly.
std::string fileBytes(const std::string &name) {
  std::ifstream f(name, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// Written in binary so a bare "\n" reaches the file as is; the template test depends on that to
// see the reader add "\r".
void writeBytes(const std::string &name, const std::string &bytes) {
  std::ofstream f(name, std::ios::binary);
  f << bytes;
}

// One recorded handler call: the tag name and the parameter text as the producer passed them.
struct Seen {
  std::string name, params;
};

} // namespace

TEST(HtmlProducer, ConvertHandsEachTagToTheHandler) {
  THtmlProducer p(nullptr);
  // Three tags, two differing only in case, and one with doubled inner blanks and a trailing blank
  // before ">".
  p.SetTemplate("Today: <#date>, <#Table a=1  b=2 >; <#DATE>!");
  std::vector<Seen> seen;
  p.OnHTMLTag = [&](TObject *Sender, const std::string &TagName, const std::string &Params,
                    std::string &Replacement) {
    EXPECT_EQ(Sender, &p);
    seen.push_back({TagName, Params});
    // Only "date" is replaced. For any other tag the handler leaves Replacement as it came, and
    // the tag text appears unchanged in the output.
    if (TagName == "date")
      Replacement = "2024-05-06 <#date>"; // not searched again
  };
  // Tag names arrive lowercased, so "<#DATE>" is replaced too, and a replacement is copied into
  // the result without being scanned for further tags.
  EXPECT_EQ(p.Convert(), "Today: 2024-05-06 <#date>, <#Table a=1  b=2 >; 2024-05-06 <#date>!");
  // The producer re-runs the conversion from the template rather than from its previous result, so
  // the last result and a fresh one agree, whichever argument is evaluated first.
  EXPECT_EQ(p.ConvertedHTML(), p.Convert()); // each conversion starts from the template
  ASSERT_EQ(seen.size(), 6u);
  EXPECT_EQ(seen[0].name, "date");
  EXPECT_EQ(seen[0].params, "");
  EXPECT_EQ(seen[1].name, "table");
  // The parameters lose the blanks around them but keep the doubled blank between "a=1" and "b=2".
  EXPECT_EQ(seen[1].params, "a=1  b=2");
  EXPECT_EQ(seen[2].name, "date");
}

TEST(HtmlProducer, TemplatesWithoutHandlerOrEndingInsideATag) {
  struct Case {
    std::string tpl;
    std::string name, params; // what the handler sees; "-" when it is not called
  };
  // A "<" not followed by "#" is plain text. "<#" starts a tag even when the name is empty, and a
  // tag without ">" runs to the end of the template. The UTF-8 name comes through unchanged.
  const std::vector<Case> cases = {
      {"<p>a < b, <#x y></p>", "x", "y"},
      {"plain text <b>bold</b>", "-", ""},
      {"ends in <", "-", ""},
      {"ends in <#", "", ""},
      {"ends in <#Name  some params ", "name", "some params"},
      {"<#x>", "x", ""},
      {"<#" + eacute + ">", eacute, ""},
  };
  for (const Case &c : cases) {
    // A fresh producer for each case, so no handler or result carries over from the previous
    // template.
    THtmlProducer p(nullptr);
    p.SetTemplate(c.tpl);
    // With OnHTMLTag unset, every tag is left in place and the output equals the template.
    EXPECT_EQ(p.Convert(), c.tpl) << "no handler: the tags stay";
    Seen seen{"-", ""};
    p.OnHTMLTag = [&](TObject *, const std::string &n, const std::string &pr, std::string &r) {
      seen = {n, pr};
      // Wrapping what arrives in brackets shows that Replacement starts out as the tag's full
      // source text, for example "<#x y>".
      r = "[" + r + "]";
    };
    const std::string got = p.Convert();
    EXPECT_EQ(seen.name, c.name) << c.tpl;
    EXPECT_EQ(seen.params, c.params) << c.tpl;
    if (c.name != "-") {
      // The expected output brackets the first tag: from "<#" through the next ">", or to the
      // template's end when there is none. For "ends in <#Name  some params " gt is npos, end is
      // the size, and the whole tail gets brackets.
      const size_t at = c.tpl.find("<#");
      const size_t gt = c.tpl.find('>', at);
      const size_t end = gt == std::string::npos ? c.tpl.size() : gt + 1;
      EXPECT_EQ(got,
                c.tpl.substr(0, at) + "[" + c.tpl.substr(at, end - at) + "]" + c.tpl.substr(end))
          << c.tpl;
    }
  }
}

TEST(HtmlProducer, TemplateFromFileAndStream) {
  const std::string file = tempFile("html_template.txt");
  // Latin-1 bytes 0xE9, one CR LF, one bare LF and no final line break.
  writeBytes(file, "<h1>\xE9t\xE9</h1>\r\n<#x>\nlast");
  THtmlProducer p(nullptr);
  p.ReadTemplateFromFile(file);
  // Reading turns each Latin-1 byte into UTF-8, writes every line break as "\r\n" and ends the
  // last line with "\r\n".
  EXPECT_EQ(p.Template(), "<h1>" + eacute + "t" + eacute + "</h1>\r\n<#x>\r\nlast\r\n");
  std::remove(file.c_str());
  // Once the file is gone the read throws EInOutError, and the check after it shows the earlier
  // template survives the failure.
  EXPECT_THROW(p.ReadTemplateFromFile(file), EInOutError);
  EXPECT_EQ(p.Template(), "<h1>" + eacute + "t" + eacute + "</h1>\r\n<#x>\r\nlast\r\n");

  test::ByteStream s("abc<#x>\xE9");
  // The stream position is moved to 5, yet the template below holds the whole content from the
  // first byte.
  s.SetPosition(5);
  p.ReadTemplateFromStream(s);
  // From a stream the 0xE9 byte still becomes UTF-8, but no line break is added at the end.
  EXPECT_EQ(p.Template(), "abc<#x>" + eacute);
}

TEST(HtmlProducer, ResultAsStreamAndFile) {
  THtmlProducer p(nullptr);
  p.SetTemplate("<b>" + eacute + "</b><#n>");
  p.OnHTMLTag = [](TObject *, const std::string &, const std::string &, std::string &r) {
    // The replacement brings a CR LF and a character that Latin-1 cannot hold.
    r = "\r\n" + euro;
  };
  p.Convert();
  // The stream holds the last result as Latin-1 and starts at position 0: the UTF-8 é becomes 0xE9
  // and the euro sign becomes "?".
  TStringStream *s = p.ConvertedHTMLAsStream();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Position(), 0);
  EXPECT_EQ(s->Bytes(), "<b>\xE9</b>\r\n?");
  // A second call yields the same bytes, so asking for the stream again does not consume or alter
  // the result.
  TStringStream *again = p.ConvertedHTMLAsStream();
  EXPECT_EQ(again->Bytes(), "<b>\xE9</b>\r\n?");

  const std::string file = tempFile("html_out.html");
  p.WriteConvertedHTMLToFile(file);
  // The file receives the same Latin-1 bytes as the stream, with the CR LF unchanged.
  EXPECT_EQ(fileBytes(file), "<b>\xE9</b>\r\n?");
  p.SetTemplate("x");
  p.Convert();
  p.WriteConvertedHTMLToFile(file); // replaces the file
  EXPECT_EQ(fileBytes(file), "x");
  std::remove(file.c_str());
  // A path whose directories do not exist makes the write throw EInOutError.
  EXPECT_THROW(p.WriteConvertedHTMLToFile("/nonexistent-dir/x/out.html"), EInOutError);
}

TEST(HtmlEntities, EntityToCharacter) {
  struct Case {
    const char *entity;
    char32_t want;
  };
  // A result of 0 means "not an entity". Numeric forms accept lowercase "x" and leading zeros but
  // reject "X", zero, empty digits, a sign, a surrogate such as 55296, values above 1114112 - 1,
  // and values past 32 bits. Names are case-sensitive, and a missing ";" is tolerated.
  const std::vector<Case> cases = {
      {"&#65;", U'A'},      {"&#x41;", U'A'},     {"&#X41;", 0},
      {"&AMP;", 0},         {"&nbsp;", U' '},     {"&quot;", U'"'},
      {"&amp;", U'&'},      {"&lt;", U'<'},       {"&gt;", U'>'},
      {"&iexcl;", 161},     {"&eacute;", 0xE9},   {"&Eacute;", 0xC9},
      {"&yuml;", 255},      {"&EACUTE;", 0},      {"&#233;", 0xE9},
      {"&#8364;", 0x20AC},  {"&#x20ac;", 0x20AC}, {"&#x1F600;", 0x1F600},
      {"&#0000065;", U'A'}, {"&#0;", 0},          {"&#;", 0},
      {"&#x;", 0},          {"&#-65;", 0},        {"&#55296;", 0},
      {"&#1114112;", 0},    {"&#4294967361;", 0}, {"&#x100000041;", 0},
      {"&a;", 0},           {"&foo;", 0},         {"", 0},
      {"&#65", U'A'},
  };
  // Both sides are cast to uint32_t so a failure prints code points as numbers.
  for (const Case &c : cases)
    EXPECT_EQ(uint32_t(HTMLEntityToAnsi(c.entity)), uint32_t(c.want)) << c.entity;
}

TEST(HtmlEntities, CharacterToEntityRoundTrips) {
  // The four markup characters get named entities, while an ordinary ASCII letter comes back as
  // itself.
  EXPECT_EQ(AnsiToHTMLEntity('"'), "&quot;");
  EXPECT_EQ(AnsiToHTMLEntity('&'), "&amp;");
  EXPECT_EQ(AnsiToHTMLEntity('<'), "&lt;");
  EXPECT_EQ(AnsiToHTMLEntity('>'), "&gt;");
  EXPECT_EQ(AnsiToHTMLEntity('a'), "a");
  // Code points 160 to 255 take their Latin-1 names. 0x85 has no name and becomes a decimal
  // reference, as does anything above 255, and the surrogate 0xD800 becomes the replacement
  // character 65533.
  EXPECT_EQ(AnsiToHTMLEntity(160), "&nbsp;");
  EXPECT_EQ(AnsiToHTMLEntity(0xE9), "&eacute;");
  EXPECT_EQ(AnsiToHTMLEntity(0x85), "&#133;");
  EXPECT_EQ(AnsiToHTMLEntity(0x20AC), "&#8364;");
  EXPECT_EQ(AnsiToHTMLEntity(0xD800), "&#65533;");
  for (char32_t c : {U'"', U'&', U'<', U'>'})
    EXPECT_EQ(HTMLEntityToAnsi(AnsiToHTMLEntity(c)), c);
  // Every named Latin-1 entity, from 161 to 255, decodes back to its own code point.
  for (char32_t c = 161; c <= 255; ++c)
    EXPECT_EQ(uint32_t(HTMLEntityToAnsi(AnsiToHTMLEntity(c))), uint32_t(c));
  EXPECT_EQ(HTMLEntityToAnsi(AnsiToHTMLEntity(0x20AC)), 0x20ACu);
}

TEST(HtmlEntities, Resolve) {
  struct Case {
    std::string text, want;
  };
  // Resolution is a single pass, so "&amp;amp;" becomes "&amp;". Entities that HTMLEntityToAnsi
  // refuses stay verbatim, a "&" without a valid entity after it is kept, and decoded characters
  // come out as UTF-8.
  const std::vector<Case> cases = {
      {"a &lt;b&gt; &amp;amp; x", "a <b> &amp; x"},
      {"&unknown; &AMP; &#X41;", "&unknown; &AMP; &#X41;"},
      {"AT&T and more", "AT&T and more"},
      {"&&amp;", "&&"},
      {"&#233;t&#xe9;", eacute + "t" + eacute},
      {"no&nbsp;break", "no break"},
      {"&#8364;&", euro + "&"},
      {"&;", "&;"},
      {"", ""},
  };
  for (const Case &c : cases)
    EXPECT_EQ(ResolveHTMLEntities(c.text), c.want) << c.text;
  // Many "&" before one far ";" cost no more than one pass each.
  const std::string hostile = std::string(200000, '&') + ";";
  // Since no entity is valid in the long run of "&", the text comes back unchanged.
  EXPECT_EQ(ResolveHTMLEntities(hostile), hostile);
}

TEST(HtmlEntities, MakeStringHTMLCompatible) {
  // Only "<" and ">" are escaped here; "&" and double quotes stay as they are.
  EXPECT_EQ(MakeStringHTMLCompatible("<a href=\"x\">R&D</a>"), "&lt;a href=\"x\"&gt;R&D&lt;/a&gt;");
  // Non-ASCII characters become decimal references, whether given as UTF-8 or as a single Latin-1
  // byte, while DEL and tab pass through.
  EXPECT_EQ(MakeStringHTMLCompatible("caf" + eacute), "caf&#233;");
  EXPECT_EQ(MakeStringHTMLCompatible(euro + "5"), "&#8364;5");
  EXPECT_EQ(MakeStringHTMLCompatible("\xE9"), "&#233;"); // a lone Latin-1 byte
  EXPECT_EQ(MakeStringHTMLCompatible("\x7F\t"), "\x7F\t");
}

TEST(HtmlWords, CountWordsHTML) {
  struct Case {
    std::string text;
    bool ignoreNumbers;
    int32_t want;
  };
  // A word counts only when a separator follows it and it has at least two characters. So "two
  // words" gives 1, "a b c " gives 0, and in "x-ray,ok." only "ray" and "ok" count. Tag contents
  // are skipped, a tab does not separate, and with ignoreNumbers a word starting with a digit
  // ("12ab") is dropped.
  const std::vector<Case> cases = {
      {"two words ", false, 2},
      {"two words", false, 1},
      {"a b c ", false, 0},
      {"<p class=\"long words here\">hello world</p> ", false, 2},
      {"12ab cd 3 ", false, 2},
      {"12ab cd 3 ", true, 1},
      {"x-ray,ok.", false, 2},
      {eacute + eacute + " " + euro + "x ", false, 2},
      {"tab\tis not a separator ", false, 3},
  };
  for (const Case &c : cases) {
    // inTag is both input and output, reporting whether the text ended inside a tag.
    bool inTag = false;
    EXPECT_EQ(CountWordsHTML(c.text, c.ignoreNumbers, inTag), c.want) << c.text;
    EXPECT_FALSE(inTag);
  }
  // A tag may span calls.
  bool inTag = false;
  // The text ends inside "<a href", so inTag comes back true and the next call starts in tag mode.
  EXPECT_EQ(CountWordsHTML("one two <a href", false, inTag), 2);
  EXPECT_TRUE(inTag);
  // The blanks inside the attribute value are not counted; after the ">" only "link" and "text"
  // count.
  EXPECT_EQ(CountWordsHTML("=\"x y z\">link text ", false, inTag), 2);
  EXPECT_FALSE(inTag);
}

TEST(HtmlUrls, ExtractHTTPPath) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"http://www.x.org/a/b.html", "www.x.org/a/"},
      {"HTTP://Host/Dir/", "Host/Dir/"},
      {"http://host", "host/"},
      {"http://", ""},
      {"ftp://h/a/b", "ftp://h/a/"},
      {"dir/sub/file.txt", "dir/sub/"},
      {"index.html", ""},
      {"", ""},
  };
  for (const auto &c : cases)
    EXPECT_EQ(ExtractHTTPPath(c.first), c.second) << c.first;
}

TEST(HtmlUrls, EncodeAndDecode) {
  // Reserved characters and the blank become "%" with two uppercase hex digits.
  EXPECT_EQ(URLEncode(" "), "%20");
  EXPECT_EQ(URLEncode("'"), "%27");
  EXPECT_EQ(URLEncode("!*'();:@&=+$,/?%#[] "),
            "%21%2A%27%28%29%3B%3A%40%26%3D%2B%24%2C%2F%3F%25%23%5B%5D%20");
  // Unreserved characters and UTF-8 bytes pass through unencoded.
  EXPECT_EQ(URLEncode("a-z_0.9~" + eacute), "a-z_0.9~" + eacute);
  for (const std::string &t : {std::string("a b!*'();:@&=+$,/?%#[]"), std::string("x=1&y=2 3/4?"),
                               std::string("%zz"), "caf" + eacute + " & co", std::string("100%")})
    EXPECT_EQ(URLDecode(URLEncode(t)), t) << t;

  // Escapes accept lowercase hex, "+" is not turned into a blank, and incomplete or non-hex
  // escapes stay literal. A decoded "%" can begin a further escape: "%2541" yields "A", yet
  // "%252541" stops at "%41".
  const std::vector<std::pair<std::string, std::string>> decode = {
      {"%41%62", "Ab"},     {"%2541", "A"},     {"%252541", "%41"}, {"%4", "%4"},     {"%", "%"},
      {"%zz%g1", "%zz%g1"}, {"%c3%A9", eacute}, {"a+b", "a+b"},     {"%20%20", "  "},
  };
  for (const auto &c : decode)
    EXPECT_EQ(URLDecode(c.first), c.second) << c.first;
}

TEST(HtmlPages, HeadAndFoot) {
  // Lines end in CR LF and the charset is ISO-8859-1. Empty author, keywords and description
  // produce no meta lines, and the last argument true adds "<body>".
  EXPECT_EQ(DefaultHTMLHead("Results", "", "", "", true),
            "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta charset=\"ISO-8859-1\">\r\n"
            "<title>Results</title>\r\n</head>\r\n<body>\r\n");
  // Title and meta contents get "<", "&" and double quotes as entities and non-ASCII as decimal
  // references.
  EXPECT_EQ(DefaultHTMLHead("A<B & \"C\"", "J. M" + eacute + "ller", "x, y", "Say \"hi\"", false),
            "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta charset=\"ISO-8859-1\">\r\n"
            "<title>A&lt;B &amp; &quot;C&quot;</title>\r\n"
            "<meta name=\"author\" content=\"J. M&#233;ller\">\r\n"
            "<meta name=\"keywords\" content=\"x, y\">\r\n"
            "<meta name=\"description\" content=\"Say &quot;hi&quot;\">\r\n</head>\r\n");
  // The argument chooses whether "</body>" is written before "</html>".
  EXPECT_EQ(DefaultHTMLFoot(true), "</body>\r\n</html>\r\n");
  EXPECT_EQ(DefaultHTMLFoot(false), "</html>\r\n");
}

TEST(HtmlPages, ExtractHTMLBody) {
  // The body is the text between the end of the opening body tag and "</body>". Tag names match
  // without regard to case and may carry attributes after a blank or a line break. "<bodyguard>"
  // is not a body tag, input without a body tag comes back whole, and an unclosed "<body" yields
  // "".
  const std::vector<std::pair<std::string, std::string>> cases = {
      {DefaultHTMLHead("t", "", "", "", true) + "<p>x</p>\r\n" + DefaultHTMLFoot(true),
       "\r\n<p>x</p>\r\n"},
      {"<HTML><BODY bgcolor=\"white\">x<b>y</b></BODY></HTML>", "x<b>y</b>"},
      {"<bodyguard>a</bodyguard><body>b", "b"},
      {"<body\nclass=x>c</body>", "c"},
      {"just a <i>fragment</i>", "just a <i>fragment</i>"},
      {"<body", ""},
  };
  for (const auto &c : cases)
    EXPECT_EQ(ExtractHTMLBody(c.first), c.second) << c.first;
}

TEST(HtmlPages, ConvertHTMLBodyToText) {
  const std::string page =
      "<html><head><title>T</title></head><body>\r\n"
      "<h1>Title &amp; more</h1>\r\n<p>First   line<br>second\tline</p>"
      "<!-- a <p>comment</p> --><script>if (a < b) x();</script>"
      "<STYLE>p {color: red}</STYLE>"
      "<table><tr><td>a</td><td>b</td></tr><tr><td>c</td></tr></table>"
      "<p>x &lt;y&gt; caf&eacute; <a href=\"u\">link</a>s</p>\r\n</body></html>";
  // Head, comments, script and style contents vanish, entities are resolved and runs of blanks
  // collapse to one. With line breaks on, headings, paragraphs, "<br>" and table rows end lines
  // while cells are joined by a blank; without them everything joins with single blanks.
  EXPECT_EQ(ConvertHTMLBodyToText(page, true),
            "Title & more\r\nFirst line\r\nsecond line\r\na b\r\nc\r\nx <y> caf" + eacute +
                " links");
  EXPECT_EQ(ConvertHTMLBodyToText(page, false),
            "Title & more First line second line a b c x <y> caf" + eacute + " links");
  // Each "<br>" is its own break, so two in a row leave an empty line.
  EXPECT_EQ(ConvertHTMLBodyToText("a<br><br>b", true), "a\r\n\r\nb");
  // A "<" or ">" that does not form a tag is kept as text.
  EXPECT_EQ(ConvertHTMLBodyToText("1 < 2 and 3 > 2", false), "1 < 2 and 3 > 2");
  // The unclosed tag is dropped to the end of the text, along with the blank before it.
  EXPECT_EQ(ConvertHTMLBodyToText("cut <b unclosed", false), "cut");
  EXPECT_EQ(ConvertHTMLBodyToText("", true), "");
}

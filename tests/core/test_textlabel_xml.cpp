// The component XML convention on the text label: the lines written, reading
// back by id, escaping, and malformed files.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "base/ZYR_streams.h"
#include "base/ZYR_zyrbase.h"
#include "platform/ZYP_Graphics.h"
#include "tests/support/scratch_file.h"

using namespace zyr;
using namespace zyr::testing_support;

namespace {

// Gives a label a non-default font whose colour is a plain RGB value. The writer tests expect
// name, size 9, colour $0000FF and these styles in their output lines, so changing a value here
// changes those expected lines.
void setTestFont(TCustomTextLabel &l) {
  l.Font()->SetName("DejaVu Sans");
  l.Font()->SetSize(9);
  l.Font()->SetColor(clRed);
  l.Font()->SetStyle({fsUnderline, fsBold});
}

// Every value of a label, for comparing two labels.
void expectSameLabel(const TCustomTextLabel &a, const TCustomTextLabel &b) {
  // Compares each field through its getter, so a failure names the getter that differs. A field
  // added to the label is not compared until it is listed here.
  EXPECT_EQ(a.PosX(), b.PosX());
  EXPECT_EQ(a.PosY(), b.PosY());
  EXPECT_EQ(a.Layer(), b.Layer());
  EXPECT_EQ(a.ShadowDx(), b.ShadowDx());
  EXPECT_EQ(a.ShadowDy(), b.ShadowDy());
  EXPECT_EQ(a.ColorShadow(), b.ColorShadow());
  EXPECT_EQ(a.Alignment(), b.Alignment());
  EXPECT_EQ(a.VerticalAlignment(), b.VerticalAlignment());
  EXPECT_EQ(a.AttachToData(), b.AttachToData());
  EXPECT_EQ(a.ColorBkg(), b.ColorBkg());
  EXPECT_EQ(a.ColorBorder(), b.ColorBorder());
  EXPECT_EQ(a.Transparent(), b.Transparent());
  EXPECT_EQ(a.Font()->Name(), b.Font()->Name());
  EXPECT_EQ(a.Font()->Size(), b.Font()->Size());
  EXPECT_EQ(a.Font()->Color(), b.Font()->Color());
  EXPECT_EQ(a.Font()->Style(), b.Font()->Style());
  EXPECT_EQ(a.Caption(), b.Caption());
  EXPECT_EQ(a.Mode(), b.Mode());
  EXPECT_EQ(a.Visible(), b.Visible());
}

} // namespace

// Children are indented two spaces beyond the element, so indent 4 puts the comment and the open
// and close tags at four spaces and every child at six. Without a header a blank line still comes
// before the comment. Positions use four significant digits and a signed four-digit exponent, with
// a blank in place of a plus sign, so 123.456 becomes " 1.235E+0002". The style set, given as
// underline then bold, is written as bold then underline.
TEST(TextLabelXml, WritesTheLinesWithIndentFour) {
  TCustomTextLabel l;
  l.SetPosX(-0.5);
  l.SetPosY(123.456);
  l.SetCaption("Peak A");
  l.SetColorBorder(clBlue);
  l.SetColorBkg(clBtnFace); // a system colour keeps its low three bytes
  l.SetShadowDx(3);
  l.SetShadowDy(-2);
  l.SetLayer(12);
  l.SetTransparent(true);
  l.SetAlignment(taLeftJustify);
  l.SetVerticalAlignment(vaTop);
  l.SetAttachToData(tlamBoth);
  l.SetMode(tlBox);
  setTestFont(l);
  ScratchFile sf{"txtlbl"};
  TextFile f(sf.name);
  f.Rewrite();
  l.WriteToOpenXMLFile(f, false, "lbl1", 4);
  f.Close();
  EXPECT_EQ(
      sf.Bytes(),
      crlf({"", "    <!-- TCustomTextLabel / ZyrKitSet -->",
            "    <custtextlbl sig=\"ZyrKitSet\" vers=\"1.0\" id=\"lbl1\">",
            "      <posxy x=-5.000E-0001 y= 1.235E+0002 />", "      <caption>Peak A</caption>",
            "      <colors brd=$FF0000 bg=$00000F shdw=$808080 />",
            "      <shadowofs dx=3 dy=-2 />", "      <layer val=12 />",
            "      <transparent val=1 />", "      <visible val=1 />",
            "      <alignment horiz=taLeftJustify vert=vaTop />",
            "      <attachmode val=tlamBoth />",
            "      <font name=\"DejaVu Sans\" size=9 color=$0000FF style=\"fsBold "
            "fsUnderline\" />",
            "      <style val=tlBox />", "    </custtextlbl>"}));
}

// An indent of 0 and an indent of -7 give the same one-space margin, so an indent below one acts
// like one. The header adds the XML declaration before the blank line. The expected lines also
// show an untouched label's defaults: position 100 by 10, layer 1, background $C0C0C0, centred
// horizontally, bottom vertically, mode tlsimple.
TEST(TextLabelXml, WritesTheLinesWithIndentZeroAndHeader) {
  for (const int32_t indent : {0, -7}) {
    TCustomTextLabel l;
    setTestFont(l);
    l.Font()->SetStyle({});
    ScratchFile sf{"txtlbl"};
    TextFile f(sf.name);
    f.Rewrite();
    l.WriteToOpenXMLFile(f, true, "", indent);
    f.Close();
    EXPECT_EQ(
        sf.Bytes(),
        crlf({" <?xml version=\"1.0\"?>", "", " <!-- TCustomTextLabel / ZyrKitSet -->",
              " <custtextlbl sig=\"ZyrKitSet\" vers=\"1.0\" id=\"\">",
              "   <posxy x= 1.000E+0002 y= 1.000E+0001 />", "   <caption></caption>",
              "   <colors brd=$000000 bg=$C0C0C0 shdw=$808080 />", "   <shadowofs dx=0 dy=0 />",
              "   <layer val=1 />", "   <transparent val=0 />", "   <visible val=1 />",
              "   <alignment horiz=taCenter vert=vaBottom />", "   <attachmode val=tlamNone />",
              "   <font name=\"DejaVu Sans\" size=9 color=$0000FF style=\"\" />",
              "   <style val=tlsimple />", " </custtextlbl>"}))
        << indent;
  }
}

// The id attribute, the caption text and the quoted font name turn &, <, > and double quotes into
// entities, and reading turns them back. The id is compared without regard to case, so the
// upper-case search text matches the stored lower-case id.
TEST(TextLabelXml, EscapesCaptionIdAndFontName) {
  TCustomTextLabel l;
  // The caption holds the text of its own closing tag; after escaping it must not appear as a real
  // tag in the file.
  l.SetCaption("a<&\">b</caption>");
  l.Font()->SetName("My \"Font\"");
  ScratchFile sf{"txtlbl"};
  TextFile f(sf.name);
  f.Rewrite();
  l.WriteToOpenXMLFile(f, false, "x\"<y>&", 2);
  f.Close();
  const std::string bytes = sf.Bytes();
  EXPECT_NE(bytes.find("id=\"x&quot;&lt;y&gt;&amp;\">"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("<caption>a&lt;&amp;&quot;&gt;b&lt;/caption&gt;</caption>"),
            std::string::npos)
      << bytes;
  EXPECT_NE(bytes.find("name=\"My &quot;Font&quot;\""), std::string::npos) << bytes;

  TCustomTextLabel r;
  TextFile in(sf.name);
  in.Reset();
  EXPECT_TRUE(r.ReadFromOpenXMLFile(in, "X\"<Y>&"));
  EXPECT_EQ(r.Caption(), "a<&\">b</caption>");
  EXPECT_EQ(r.Font()->Name(), "My \"Font\"");
}

// Two labels go into one file, only the first with the XML header. Each read continues from the
// file's current position, so successive reads walk the elements in file order and pass over
// elements whose id differs.
TEST(TextLabelXml, TwoLabelsRoundTripByIdWithoutRegardToCase) {
  TCustomTextLabel other, mainLbl;
  setTestFont(other); // the default font colour is a system colour, not kept
  other.SetCaption("the other one");
  other.SetPosX(0.5);
  mainLbl.SetPosX(0.5);
  mainLbl.SetPosY(-3.0e-7);
  mainLbl.SetCaption("<&\">"); // must come back unchanged
  mainLbl.SetLayer(16);
  mainLbl.SetShadowDx(-4);
  mainLbl.SetShadowDy(5);
  mainLbl.SetColorShadow(0x123456);
  mainLbl.SetColorBkg(0xABCDEF);
  mainLbl.SetColorBorder(0x010203);
  mainLbl.SetTransparent(true);
  mainLbl.SetVisible(false);
  mainLbl.SetAlignment(taRightJustify);
  mainLbl.SetVerticalAlignment(vaCenter);
  mainLbl.SetAttachToData(tlamXOnly);
  mainLbl.SetMode(tlUnderline);
  mainLbl.Font()->SetName("Liberation Mono");
  mainLbl.Font()->SetSize(12);
  mainLbl.Font()->SetColor(0x00FF80);
  mainLbl.Font()->SetStyle({fsItalic, fsStrikeOut});

  ScratchFile sf{"txtlbl"};
  TextFile f(sf.name);
  f.Rewrite();
  other.WriteToOpenXMLFile(f, true, "other", 2);
  mainLbl.WriteToOpenXMLFile(f, false, "MAIN", 2);
  f.Close();

  // By id: skips "other", takes "MAIN" for "Main".
  TCustomTextLabel r;
  int changes = 0;
  // A successful read fires OnChange exactly once, not once per child value.
  r.OnChange = [&](TObject *) { ++changes; };
  TextFile in(sf.name);
  in.Reset();
  EXPECT_TRUE(r.ReadFromOpenXMLFile(in, "Main"));
  EXPECT_EQ(changes, 1);
  expectSameLabel(r, mainLbl);
  // Nothing after it carries that id.
  EXPECT_FALSE(r.ReadFromOpenXMLFile(in, "main"));
  // A failed search fires nothing, so the counter stays at one.
  EXPECT_EQ(changes, 1);
  in.Close();

  // Without an id: both, in the order written.
  in.Reset();
  TCustomTextLabel r1, r2;
  // An empty id matches the next element with the right signature, whatever its id.
  EXPECT_TRUE(r1.ReadFromOpenXMLFile(in, ""));
  EXPECT_TRUE(r2.ReadFromOpenXMLFile(in, ""));
  expectSameLabel(r1, other);
  expectSameLabel(r2, mainLbl);
  in.Close();

  // An id with blanks around it and other case finds the first one.
  in.Reset();
  TCustomTextLabel r3;
  // Blanks around the requested id are trimmed before the case-blind compare.
  EXPECT_TRUE(r3.ReadFromOpenXMLFile(in, " OTHER "));
  EXPECT_EQ(r3.Caption(), "the other one");
}

// Positions are written with four significant digits, so the value read is the written one
// rounded: 123.456 becomes 123.5 and -98765.4 becomes -98770. Values already exact in four digits
// come back unchanged, including 0 and 1e-300, whose exponent fits the four-digit field.
TEST(TextLabelXml, PositionsKeepFourSignificantDigits) {
  const struct {
    double written, read;
  } cases[] = {{0.5, 0.5}, {123.456, 123.5}, {-98765.4, -98770.0}, {0.0, 0.0}, {1e-300, 1e-300}};
  for (const auto &tc : cases) {
    TCustomTextLabel l;
    l.SetPosX(tc.written);
    ScratchFile sf{"txtlbl"};
    TextFile f(sf.name);
    f.Rewrite();
    l.WriteToOpenXMLFile(f, false, "p", 1);
    f.Close();
    TCustomTextLabel r;
    TextFile in(sf.name);
    in.Reset();
    ASSERT_TRUE(r.ReadFromOpenXMLFile(in, "p"));
    EXPECT_DOUBLE_EQ(r.PosX(), tc.read) << tc.written;
  }
}

// Captions and ids given in UTF-8 are stored one byte per character and turned back into UTF-8 on
// reading. A line feed inside the caption survives the round trip, and the case-blind id compare
// also folds letters outside ASCII.
TEST(TextLabelXml, MultiLineAndLatin1CaptionsRoundTrip) {
  TCustomTextLabel l;
  l.SetCaption("Gr\xC3\xB6\xC3\x9F"
               "e\nin \xC2\xB5m");
  ScratchFile sf{"txtlbl"};
  TextFile f(sf.name);
  f.Rewrite();
  l.WriteToOpenXMLFile(f, false, "\xC3\x84rger", 1); // "Ärger"
  f.Close();
  // One byte per character on disk; the line feed splits the caption line.
  EXPECT_NE(sf.Bytes().find("<caption>Gr\xF6\xDF"
                            "e\nin \xB5m</caption>"),
            std::string::npos);
  TCustomTextLabel r;
  TextFile in(sf.name);
  in.Reset();
  ASSERT_TRUE(r.ReadFromOpenXMLFile(in, "\xC3\xA4RGER")); // "äRGER"
  EXPECT_EQ(r.Caption(), l.Caption());
}

namespace {

// Reads a label with the given ID from a file of the given bytes.
struct ReadResult {
  bool ok;
  int changes;
};
// Writes the given bytes to a scratch file and counts OnChange calls during one read. It then
// unhooks the handler, because the handler refers to the local counter, which ends on return.
ReadResult readFrom(const std::string &bytes, const std::string &id, TCustomTextLabel &l) {
  ScratchFile sf{"txtlbl"};
  sf.SetBytes(bytes);
  int changes = 0;
  l.OnChange = [&](TObject *) { ++changes; };
  TextFile in(sf.name);
  in.Reset();
  const bool ok = l.ReadFromOpenXMLFile(in, id);
  in.Close();
  l.OnChange = nullptr;
  return {ok, changes};
}

// Opening tag with the expected signature and id "a". The cases append their children and a
// closing tag, then search for "A", which relies on the case-blind id compare.
const std::string kOpen = "<custtextlbl sig=\"ZyrKitSet\" vers=\"1.0\" id=\"a\">\r\n";

} // namespace

// Each case writes child elements into a hand-made file, and each read must report success with
// exactly one OnChange. Layer 40 is out of range and leaves the default 1, while a quoted 7 is
// taken. Visible is true only for 1. Element and attribute names match without regard to case.
TEST(TextLabelXml, ChildValuesOfHandWrittenFiles) {
  const struct {
    const char *what;
    std::string children;
    std::function<bool(const TCustomTextLabel &)> check;
  } cases[] = {
      {"layer 40 is ignored", "<layer val=40 />",
       [](const TCustomTextLabel &l) { return l.Layer() == 1; }},
      {"layer in range", "<layer val=\"7\" />",
       [](const TCustomTextLabel &l) { return l.Layer() == 7; }},
      {"visible 2 is false", "<visible val=2 />",
       [](const TCustomTextLabel &l) { return !l.Visible(); }},
      {"transparent 1", "<TRANSPARENT VAL=1 />",
       [](const TCustomTextLabel &l) { return l.Transparent(); }},
      {"unknown texts leave fields alone",
       "<alignment horiz=tacenter vert=vaMiddle /><attachmode val=x /><style val=tlbox />",
       [](const TCustomTextLabel &l) {
         // Enumeration texts are matched with case, so "tacenter", "vaMiddle", "x" and "tlbox" are
         // all unknown and the defaults taCenter, vaBottom, tlamNone and tlsimple remain.
         return l.Alignment() == taCenter && l.VerticalAlignment() == vaBottom &&
                l.AttachToData() == tlamNone && l.Mode() == tlsimple;
       }},
      {"enumeration texts", "<alignment vert=vaTop horiz=taRightJustify /><style val=tlShadow />",
       [](const TCustomTextLabel &l) {
         // Attributes may come in any order within a child.
         return l.Alignment() == taRightJustify && l.VerticalAlignment() == vaTop &&
                l.Mode() == tlShadow;
       }},
      {"decimal comma, garbage number", "<posxy x=\"2,5E1\" y=abc /><shadowofs dx=+4 dy=zz />",
       [](const TCustomTextLabel &l) {
         // A decimal comma is accepted, so "2,5E1" gives 25, and a leading plus sign is allowed.
         // Text that is no number sets the field to 0 rather than keeping it, as PosY's default of
         // 10 shows.
         return l.PosX() == 25.0 && l.PosY() == 0.0 && l.ShadowDx() == 4 && l.ShadowDy() == 0;
       }},
      {"colours with and without $", "<colors brd=$0000ff bg=FF shdw=\"$10203\" />",
       [](const TCustomTextLabel &l) {
         // Colours are hexadecimal, quoted or not, with or without a leading $, so "FF" and
         // "$0000ff" both give 0xFF.
         return l.ColorBorder() == 0xFF && l.ColorBkg() == 0xFF && l.ColorShadow() == 0x10203;
       }},
      {"font style words, unknown ones dropped",
       "<font name='x' size=11 color=$FF0000 style=\"fsItalic bold  fsBold\" />",
       [](const TCustomTextLabel &l) {
         // Only double quotes are removed from the font name, so single quotes stay part of it.
         // Style words that are not enumeration names, such as "bold", are dropped, and a repeated
         // word is harmless.
         return l.Font()->Name() == "'x'" && l.Font()->Size() == 11 &&
                l.Font()->Color() == clBlue && l.Font()->Style() == TFontStyles({fsBold, fsItalic});
       }},
      {"entities and numeric references in the caption",
       "<caption>&#65;&#x42;&lt;&amp;lt;&nbsp;&#x20AC;</caption>",
       [](const TCustomTextLabel &l) { return l.Caption() == "AB<&lt;&nbsp;\xE2\x82\xAC"; }},
      {"unknown children and comments are skipped",
       "<!-- note --><foo a=1 /><bar>x</bar><caption>yes</caption>",
       [](const TCustomTextLabel &l) { return l.Caption() == "yes"; }},
  };
  // In the caption case, named entities resolve once (&amp;lt; becomes &lt;), the unknown &nbsp;
  // stays as written, and numeric references become UTF-8.
  for (const auto &tc : cases) {
    TCustomTextLabel l;
    const ReadResult res = readFrom(kOpen + tc.children + "\r\n</custtextlbl>\r\n", "A", l);
    EXPECT_TRUE(res.ok) << tc.what;
    EXPECT_EQ(res.changes, 1) << tc.what;
    EXPECT_TRUE(tc.check(l)) << tc.what;
  }
}

// An element counts only if its sig attribute carries the expected signature and its id attribute
// matches; an attribute named xid does not count. The search runs to the end of the file, and
// these elements need no closing tags for that.
TEST(TextLabelXml, MissingAndTruncatedElements) {
  {
    // No matching element: unchanged, nothing fired.
    TCustomTextLabel l;
    const ReadResult res =
        readFrom("<custtextlbl sig=\"other\" id=\"a\">\r\n<layer val=5 />\r\n"
                 "<custtextlbl sig=\"ZyrKitSet\" id=\"b\">\r\n<layer val=6 />\r\n"
                 "<custtextlbl sig=\"ZyrKitSet\" xid=\"a\">\r\n<layer val=7 />\r\n",
                 "a", l);
    EXPECT_FALSE(res.ok);
    EXPECT_EQ(res.changes, 0);
    EXPECT_EQ(l.Layer(), 1);
  }
  {
    // Truncated after some children: values read so far stay, one OnChange.
    TCustomTextLabel l;
    const ReadResult res = readFrom(kOpen + "<layer val=5 />\r\n<caption>abc", "a", l);
    EXPECT_FALSE(res.ok);
    EXPECT_EQ(res.changes, 1);
    EXPECT_EQ(l.Layer(), 5);
  }
  {
    // Cut inside a tag.
    TCustomTextLabel l;
    // The unfinished visible child is not applied, so Visible keeps its default true, while the
    // complete layer child before it stays.
    const ReadResult res = readFrom(kOpen + "<layer val=5 />\r\n<visible val=0", "a", l);
    EXPECT_FALSE(res.ok);
    EXPECT_EQ(l.Layer(), 5);
    EXPECT_TRUE(l.Visible());
  }
  {
    // Empty file.
    TCustomTextLabel l;
    // An empty file fails even with the empty id that matches any element.
    EXPECT_FALSE(readFrom("", "", l).ok);
  }
}

// Writing needs the file opened with Rewrite and reading needs it opened with Reset. The wrong
// state raises EInOutError instead of returning false.
TEST(TextLabelXml, FileMustBeOpenForTheRightDirection) {
  ScratchFile sf{"txtlbl"};
  TCustomTextLabel l;
  TextFile f(sf.name);
  EXPECT_THROW(l.WriteToOpenXMLFile(f, false, "a", 1), EInOutError); // closed
  f.Rewrite();
  EXPECT_THROW(l.ReadFromOpenXMLFile(f, "a"), EInOutError); // open for output
  f.Close();
}

// The convention used directly, as other components use it.
TEST(XmlConvention, WriterAndReaderOfAnotherElement) {
  // The writer takes the base indent. BeginElement writes the blank line, the class comment and
  // the opening tag with the signature, version and escaped id. ChildEmpty writes attributes bare
  // or quoted and escaped, ChildText adds its extra indent to the child indent, and EndElement
  // closes at the base indent.
  ScratchFile sf{"txtlbl"};
  TextFile f(sf.name);
  f.Rewrite();
  TXMLConvWriter w(f, 2);
  w.BeginElement("strarray", "TStringArray", "s&1", false);
  w.ChildEmpty("size", {XMLConvAttr("cols", "3"), XMLConvQuotedAttr("title", "a \"b\"")});
  w.ChildText("cell", "x < y", 2);
  w.EndElement();
  f.Close();
  EXPECT_EQ(sf.Bytes(), crlf({"", "  <!-- TStringArray / ZyrKitSet -->",
                              "  <strarray sig=\"ZyrKitSet\" vers=\"1.0\" id=\"s&amp;1\">",
                              "    <size cols=3 title=\"a &quot;b&quot;\" />",
                              "      <cell>x &lt; y</cell>", "  </strarray>"}));

  TextFile in(sf.name);
  in.Reset();
  // The reader gets the element name and a list of child names, all matched without regard to
  // case. Index gives a child's place in that list, so "size" is 1 and "cell" is 0, while Name
  // keeps the spelling found in the file.
  TXMLConvReader r(in, "STRARRAY", {"Cell", "size"});
  ASSERT_TRUE(r.FindElement("S&1"));
  ASSERT_TRUE(r.NextChild());
  EXPECT_EQ(r.Index(), 1);
  EXPECT_EQ(r.Attrib("COLS"), "3");
  EXPECT_EQ(r.Attrib("title"), "a \"b\"");
  ASSERT_TRUE(r.NextChild());
  EXPECT_EQ(r.Index(), 0);
  EXPECT_EQ(r.Name(), "cell");
  EXPECT_EQ(r.Text(), "x < y");
  // Once the closing tag is reached, NextChild returns false and Closed reports true.
  EXPECT_FALSE(r.NextChild());
  EXPECT_TRUE(r.Closed());
  EXPECT_FALSE(r.NextChild()); // stays closed
}

// XMLConvEscape leaves the apostrophe alone, while XMLConvUnescape also resolves &apos;.
TEST(XmlConvention, EscapeAndUnescape) {
  EXPECT_EQ(XMLConvEscape("a&b<c>d\"e'f"), "a&amp;b&lt;c&gt;d&quot;e'f");
  // Numeric references may be decimal, or hexadecimal with x or X, with leading zeros. The value
  // 0, 0xD800, values above 0x10FFFF, numbers too large to parse, unknown names, wrong case as in
  // &AMP;, and an & without a closing ; all stay literal. At most 12 characters may lie between &
  // and ;: "#x0000000041" has 12 and resolves, the next has 13 and stays.
  const struct {
    const char *in, *out;
  } cases[] = {
      {"&amp;&lt;&gt;&quot;&apos;", "&<>\"'"},
      {"&amp;lt;", "&lt;"}, // resolved once only
      {"&#65;&#x42;&#X43;&#0065;", "ABCA"},
      {"&#xE9;&#233;", "\xC3\xA9\xC3\xA9"},
      {"&#x1F600;", "\xF0\x9F\x98\x80"},
      {"&#0;&#xD800;&#x110000;&#99999999999;", "&#0;&#xD800;&#x110000;&#99999999999;"},
      {"&#;&#x;&#12a;&unknown;&AMP;", "&#;&#x;&#12a;&unknown;&AMP;"},
      {"& a &amp", "& a &amp"},
      {"&&amp;;", "&&;"},
      {"&#x0000000041;&#x00000000041;", "A&#x00000000041;"}, // 12 characters at most
      {"", ""},
  };
  for (const auto &tc : cases)
    EXPECT_EQ(XMLConvUnescape(tc.in), tc.out) << tc.in;
  // Escaping then unescaping gives back the original text, line feeds included.
  for (const std::string s : {"plain", "<&\">", "&amp;", "a\nb"})
    EXPECT_EQ(XMLConvUnescape(XMLConvEscape(s)), s);
}

// 400,000 "&" without a ";" near them: each is kept, and the reference that
// follows them still resolves (this once searched the rest for every "&").
TEST(XmlConvention, UnescapeManyAmpersands) {
  // The expected output keeps every bare & and resolves only the one complete &amp;, so the extra
  // ; after it stays.
  const std::string many(400000, '&');
  EXPECT_EQ(XMLConvUnescape(many + "&amp;;" + many), many + "&;" + many);
}

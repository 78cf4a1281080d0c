/*
 * Tests TAssocArray, a key-to-variant map, and the XML form of TStringArray. Entries go in through
 * Add, SetKeys or SetValues and come out through Resolve and the 1-based GetKeys/GetValues. Each
 * XML test writes to a test::ByteStream or a file, rewinds, and reads into a second array that
 * already holds a stale entry. That way a successful read must replace the old content and a
 * refused read must keep it. FilledArray counts OnChange so that a refused load is shown to
 * neither fire an event nor touch a cell.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>

#include "base/ZYR_dstruct_assoc.h"
#include "base/ZYR_dstruct_strarray.h"
#include "tests/core/byte_stream.h"
#include "tests/support/scratch_file.h"

using namespace zyr;

// ---- associative array ------------------------------------------------------------

TEST(AssocArray, KeysMergeWithoutRegardToCase) {
  // A default array folds case and grows in steps of 1024.
  TAssocArray a(nullptr);
  EXPECT_TRUE(a.IgnoreCase());
  EXPECT_EQ(a.Granularity(), 1024);
  a.Add("Alpha", TVariant(int32_t(1)));
  a.Add("ALPHA", TVariant(int32_t(2)));
  EXPECT_EQ(a.NumEntries(), 1);
  // The second Add overwrites the value instead of appending, and Add stores the key folded to
  // lower case.
  EXPECT_EQ(a.GetKeys(1), "alpha");
  EXPECT_EQ(a.Resolve("aLpHa"), TVariant(int32_t(2)));
  EXPECT_TRUE(a.Resolve("beta").IsNull());
  // A missing key gives a null variant, and an empty string through ResolveAsString, rather than
  // an error.
  EXPECT_EQ(a.ResolveAsString("beta"), "");

  TAssocArray b(nullptr);
  // With folding off before the first Add, both spellings stay as separate entries and lookups
  // must match exactly.
  b.SetIgnoreCase(false);
  b.Add("Alpha", TVariant(int32_t(1)));
  b.Add("ALPHA", TVariant(int32_t(2)));
  EXPECT_EQ(b.NumEntries(), 2);
  EXPECT_EQ(b.Keys(1), "Alpha");
  EXPECT_EQ(b.Resolve("ALPHA"), TVariant(int32_t(2)));
  EXPECT_TRUE(b.Resolve("alpha").IsNull());
}

TEST(AssocArray, Conversions) {
  TAssocArray a(nullptr);
  a.Add("dbl", TVariant(3.7));
  a.Add("int", TVariant(int32_t(5)));
  a.Add("txt", TVariant("2,5e1"));
  a.Add("word", TVariant(uint16_t(65535)));
  a.Add("cur", TVariant::FromCurrency(1.25));
  a.Add("dec", TVariant(" -42xyz"));
  a.Add("null", TVariant::Null());
  a.Add("bool", TVariant(true));
  a.Add("date", TVariant::FromDate(2.5));
  // Each case gives the expected int and number. "2,5e1" reads with a comma as decimal point: 2.5
  // × 10 = 25 as a number, 2 as an int. Double, currency, bool and date values give 0 from
  // ResolveAsInt. " -42xyz" gives -42, so a leading blank and trailing letters are passed over.
  struct Case {
    const char *key;
    int32_t asInt;
    double asNumber;
  } cases[] = {
      {"dbl", 0, 3.7},   {"int", 5, 5},  {"txt", 2, 25}, {"word", 65535, 65535}, {"cur", 0, 1.25},
      {"dec", -42, -42}, {"null", 0, 0}, {"bool", 0, 0}, {"date", 0, 0},         {"missing", 0, 0},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(a.ResolveAsInt(c.key), c.asInt) << c.key;
    EXPECT_EQ(a.ResolveAsNumber(c.key), c.asNumber) << c.key;
  }
  EXPECT_EQ(a.ResolveAsString("int"), "5");
  EXPECT_EQ(a.ResolveAsString("null"), "");
  // 2^40 does not fit int32, so the int conversion throws instead of cutting the value.
  a.Add("big", TVariant(int64_t(1) << 40));
  EXPECT_THROW(a.ResolveAsInt("big"), EVariantError);
}

TEST(AssocArray, RemoveMovesTheLastEntryIntoPlace) {
  TAssocArray a(nullptr);
  a.Add("one", TVariant(int32_t(1)));
  a.Add("two", TVariant(int32_t(2)));
  a.Add("three", TVariant(int32_t(3)));
  EXPECT_FALSE(a.Remove("four"));
  // Remove also folds case. Removing entry 1 of [one, two, three] moves "three" into slot 1, so
  // the order becomes [three, two].
  EXPECT_TRUE(a.Remove("ONE"));
  EXPECT_EQ(a.NumEntries(), 2);
  EXPECT_EQ(a.GetKeys(1), "three");
  EXPECT_EQ(a.GetKeys(2), "two");
  EXPECT_TRUE(a.Remove("two")); // the last one
  EXPECT_EQ(a.NumEntries(), 1);
  // An index past the count reads as an empty key.
  EXPECT_EQ(a.GetKeys(2), "");
  EXPECT_EQ(a.Resolve("three"), TVariant(int32_t(3)));
}

TEST(AssocArray, IndicesClearAndGranularity) {
  TAssocArray a(nullptr);
  // With a growth step of 1, each of the five Adds still succeeds.
  a.SetGranularity(0); // counts as 1
  for (int i = 0; i < 5; ++i)
    a.Add("k" + std::to_string(i), TVariant(int32_t(i)));
  EXPECT_EQ(a.NumEntries(), 5);
  // Index 0 and index 6 (count + 1) give an empty-string variant, not null. This differs from
  // Resolve on a missing key.
  EXPECT_EQ(a.GetValues(0), TVariant(std::string()));
  EXPECT_FALSE(a.GetValues(0).IsNull());
  EXPECT_EQ(a.GetValues(6).VarType(), varString);
  EXPECT_EQ(a.GetKeys(0), "");
  a.SetKeys(2, "Renamed");
  a.SetValues(2, TVariant("v"));
  // Setters with out-of-range indices do nothing and raise no error.
  a.SetKeys(9, "x");
  a.SetValues(-1, TVariant("x"));
  EXPECT_EQ(a.GetKeys(2), "Renamed");
  EXPECT_EQ(a.Values(2), TVariant("v"));
  // SetKeys keeps "Renamed" as written, unlike Add, yet the folded lookup still finds it.
  EXPECT_EQ(a.Resolve("renamed"), TVariant("v"));
  // After Clear the array keeps working and indices start again at 1.
  a.Clear();
  EXPECT_EQ(a.NumEntries(), 0);
  a.Add("new", TVariant(1.5));
  EXPECT_EQ(a.NumEntries(), 1);
  EXPECT_EQ(a.GetKeys(1), "new");
}

// Covers every variant kind written and read back. It includes a key with quotes, ampersand and
// angle brackets, and a text that contains "</assoc>", which must survive escaping.
TEST(AssocArray, XmlRoundTrip) {
  TAssocArray a(nullptr);
  a.SetIgnoreCase(false);
  a.Add("Int", TVariant(int32_t(-7)));
  a.Add("small", TVariant(int16_t(-300)));
  a.Add("byte", TVariant(uint8_t(200)));
  a.Add("long", TVariant(uint32_t(4000000000u)));
  a.Add("i64", TVariant(int64_t(-1234567890123LL)));
  a.Add("dbl", TVariant(0.1 + 0.2));
  a.Add("sgl", TVariant(1.1f));
  a.Add("cur", TVariant::FromCurrency(12.3456));
  a.Add("date", TVariant::FromDate(45000.75));
  a.Add("yes", TVariant(true));
  a.Add("null", TVariant::Null());
  a.Add("text", TVariant("a <b> & \"c\" </assoc> \xC3\xA9"));
  a.Add("key with \"quotes\" & <tags>", TVariant(""));

  test::ByteStream s("");
  // Two elements go into the same stream, with ids Set1 and Set2.
  a.WriteToXMLStream(s, true, "Set1");
  TAssocArray other(nullptr);
  other.Add("gone", TVariant(int32_t(1)));
  other.WriteToXMLStream(s, false, "Set2");
  s.SetPosition(0);

  TAssocArray b(nullptr);
  b.SetIgnoreCase(false);
  // This stale entry must be gone after the read, as the count check shows.
  b.Add("old", TVariant(int32_t(1)));
  // The id matches without regard to case.
  ASSERT_TRUE(b.ReadFromXMLStream(s, "set1"));
  ASSERT_EQ(b.NumEntries(), a.NumEntries());
  for (int32_t i = 1; i <= a.NumEntries(); ++i) {
    EXPECT_EQ(b.GetKeys(i), a.GetKeys(i)) << i;
    // The kind is compared on its own, so a value that comes back as another kind fails even if it
    // compares equal.
    EXPECT_EQ(b.GetValues(i).VarType(), a.GetValues(i).VarType()) << a.GetKeys(i);
    EXPECT_EQ(b.GetValues(i), a.GetValues(i)) << a.GetKeys(i);
  }
  // The next element follows; a missing id leaves the array as it was.
  TAssocArray c(nullptr);
  // With an empty id the read takes whatever element comes next from the current position, here
  // Set2.
  EXPECT_TRUE(c.ReadFromXMLStream(s, ""));
  EXPECT_EQ(c.NumEntries(), 1);
  EXPECT_EQ(c.GetKeys(1), "gone");
  s.SetPosition(0);
  // No element carries id Set3, so the read fails and c keeps its entry.
  EXPECT_FALSE(c.ReadFromXMLStream(s, "Set3"));
  EXPECT_EQ(c.GetKeys(1), "gone");
}

TEST(AssocArray, XmlElementLooksAsTheConventionSays) {
  TAssocArray a(nullptr);
  a.Add("k", TVariant(int32_t(3)));
  test::ByteStream s("");
  a.WriteToXMLStream(s, false, "x");
  // The expected text shows CRLF line ends, a comment line, quoted string attributes and unquoted
  // numbers. type=3 marks an int32 value; the read test further down decodes it the same way.
  EXPECT_EQ(s.All(), "\r\n"
                     " <!-- TAssocArray / ZyrKitSet -->\r\n"
                     " <assocarray sig=\"ZyrKitSet\" vers=\"1.0\" id=\"x\">\r\n"
                     "   <numentries val=1 />\r\n"
                     "   <assoc key=\"k\" type=3>3</assoc>\r\n"
                     " </assocarray>\r\n");
}

TEST(AssocArray, XmlReadOfACutElementChangesNothing) {
  const std::string complete = "<assocarray sig=\"ZyrKitSet\">\n<assoc key=a>1</assoc>\n"
                               "<assoc key=b type=3>2</assoc>\n</assocarray>\n";
  // The cuts fall inside the closing tag, near the end of the second entry, and inside the first
  // entry's key. Each read must fail and leave "keep" in place.
  for (const size_t cut : {complete.size() - 6, complete.size() - 20, size_t(40)}) {
    SCOPED_TRACE(cut);
    test::ByteStream s(complete.substr(0, cut));
    TAssocArray a(nullptr);
    a.Add("keep", TVariant(int32_t(7)));
    EXPECT_FALSE(a.ReadFromXMLStream(s, ""));
    EXPECT_EQ(a.NumEntries(), 1);
    EXPECT_EQ(a.Resolve("keep"), TVariant(int32_t(7)));
  }
  test::ByteStream s(complete);
  TAssocArray a(nullptr);
  a.Add("keep", TVariant(int32_t(7)));
  // A complete element replaces the old content entirely.
  EXPECT_TRUE(a.ReadFromXMLStream(s, ""));
  EXPECT_EQ(a.NumEntries(), 2);
  EXPECT_TRUE(a.Resolve("keep").IsNull());
  EXPECT_EQ(a.Resolve("a"), TVariant("1")); // no kind: a text
  EXPECT_EQ(a.Resolve("b"), TVariant(int32_t(2)));
}

// 20,000 entries (once five seconds of key searches) come back in order;
// keys that differ only in case merge into the first, with the last value,
// as Add does.
TEST(AssocArray, XmlReadOfManyEntriesMergesKeysAsAddDoes) {
  // Key0 is index 1, so Key7 sits at index 8. Folding merges KEY7 into it with value -7. Without
  // folding, KEY7 is appended as entry 20001. Index 20000 holds Key19999 either way.
  std::string xml = "<assocarray sig=\"ZyrKitSet\">\n";
  for (int i = 0; i < 20000; ++i)
    xml += "<assoc key=\"Key" + std::to_string(i) + "\" type=3>" + std::to_string(i) + "</assoc>\n";
  xml += "<assoc key=\"KEY7\" type=3>-7</assoc>\n</assocarray>\n";
  for (const bool ignoreCase : {true, false}) {
    SCOPED_TRACE(ignoreCase);
    test::ByteStream s(xml);
    TAssocArray a(nullptr);
    a.SetIgnoreCase(ignoreCase);
    ASSERT_TRUE(a.ReadFromXMLStream(s, ""));
    ASSERT_EQ(a.NumEntries(), ignoreCase ? 20000 : 20001);
    EXPECT_EQ(a.GetKeys(8), ignoreCase ? "key7" : "Key7");
    EXPECT_EQ(a.GetValues(8), TVariant(int32_t(ignoreCase ? -7 : 7)));
    EXPECT_EQ(a.GetValues(20000), TVariant(int32_t(19999)));
  }
}

TEST(AssocArray, AddXMLAttributes) {
  TAssocArray a(nullptr);
  a.Add("width", TVariant(int32_t(1)));
  // "Width" merges into "width" and replaces the int 1 with the text "20". &amp; is decoded. The
  // malformed "bad==x" ends parsing, so neither it nor "later" is added, which leaves three
  // entries.
  a.AddXMLAttributes("Width=20 name=\"a &amp; b\"  unit=mm bad==x later=1");
  EXPECT_EQ(a.NumEntries(), 3);
  EXPECT_EQ(a.Resolve("width"), TVariant("20"));
  EXPECT_EQ(a.ResolveAsInt("width"), 20);
  EXPECT_EQ(a.ResolveAsString("name"), "a & b");
  EXPECT_EQ(a.ResolveAsString("unit"), "mm");
  EXPECT_TRUE(a.Resolve("later").IsNull());

  // Of two equal keys (made so through SetKeys) the first takes the value,
  // as Resolve finds it.
  TAssocArray b(nullptr);
  b.Add("x", TVariant(int32_t(1)));
  b.Add("y", TVariant(int32_t(2)));
  b.SetKeys(2, "X");
  // Only entry 1 takes x=5. "z" is appended as entry 3.
  b.AddXMLAttributes("x=5 z=6");
  EXPECT_EQ(b.NumEntries(), 3);
  EXPECT_EQ(b.GetValues(1), TVariant("5"));
  EXPECT_EQ(b.GetValues(2), TVariant(int32_t(2)));
  EXPECT_EQ(b.GetKeys(3), "z");
}

// ---- string array XML ---------------------------------------------------------------

namespace {
std::string tempName(const char *tag) {
  // The process id in the name keeps concurrent test processes from sharing one file.
  return testing::TempDir() + "zyr_strarray_" + tag + "_" + std::to_string(::getpid());
}
} // namespace

TEST(StringArrayXml, RoundTripThroughAFile) {
  const std::string name = tempName("xml");
  TStringArray a(nullptr);
  // Column 0 is also written and read back, in addition to columns 1..3.
  a.Resize(3, 4);
  a.SetString(1, 1, "d");
  a.SetString(1, 2, "b <tag> & \"q\"");
  a.SetString(1, 3, "a");
  a.SetString(0, 2, "zero \xC3\xA9");
  a.SetString(3, 4, "last");
  a.Sort(1, 0, true); // written in this order
  a.SaveAsXMLFile(name, "Main");

  TStringArray b(nullptr);
  b.Resize(1, 9);
  b.Fill("stale");
  int changes = 0;
  b.OnChange = [&](TObject *) { ++changes; };
  // Loading matches "main" to "Main" without regard to case and replaces the stale 1 × 9 content.
  // It fires OnChange once for the whole load.
  ASSERT_TRUE(b.LoadFromXMLFile(name, "main"));
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(b.NrOfColumns(), 3);
  EXPECT_EQ(b.NrOfRows(), 4);
  for (int32_t r = 1; r <= 4; ++r) {
    // Rows were sorted before saving, so the loaded sort order is the identity.
    EXPECT_EQ(b.GetSortOrder(r), r);
    for (int32_t c = 0; c <= 3; ++c)
      EXPECT_EQ(b.GetString(c, r), a.GetString(c, r)) << c << "," << r;
  }
  TStringArray c(nullptr);
  // A missing id fails and leaves the default single column.
  EXPECT_FALSE(c.LoadFromXMLFile(name, "other"));
  EXPECT_EQ(c.NrOfColumns(), 1);
  std::remove(name.c_str());
}

TEST(StringArrayXml, TwoElementsInOneFile) {
  const std::string name = tempName("two");
  TStringArray a(nullptr), b(nullptr);
  a.SetString(1, 1, "first");
  b.Resize(2, 2);
  b.SetString(2, 2, "second");
  {
    TextFile f(name);
    f.Rewrite();
    a.WriteToOpenXMLFile(f, true, "");
    b.WriteToOpenXMLFile(f, false, "");
    f.Close();
  }
  TextFile f(name);
  f.Reset();
  TStringArray x(nullptr), y(nullptr);
  // Two reads with empty ids take the two elements in file order.
  EXPECT_TRUE(x.ReadFromOpenXMLFile(f, ""));
  EXPECT_TRUE(y.ReadFromOpenXMLFile(f, ""));
  f.Close();
  EXPECT_EQ(x.GetString(1, 1), "first");
  EXPECT_EQ(y.NrOfColumns(), 2);
  EXPECT_EQ(y.GetString(2, 2), "second");
  std::remove(name.c_str());
}

namespace {

// A 5 x 5 array with a text in every cell and a count of its OnChange.
struct FilledArray {
  FilledArray() {
    a.Resize(5, 5);
    for (int32_t r = 1; r <= 5; ++r)
      for (int32_t c = 0; c <= 5; ++c)
        a.SetString(c, r, std::to_string(c) + "," + std::to_string(r));
    // The handler is set after filling, so the setup writes are not counted.
    a.OnChange = [this](TObject *) { ++changes; };
  }
  // Checks all 36 cells, columns 0..5 of rows 1..5, and that no event fired.
  void ExpectUnchanged() const {
    EXPECT_EQ(changes, 0);
    ASSERT_EQ(a.NrOfColumns(), 5);
    ASSERT_EQ(a.NrOfRows(), 5);
    for (int32_t r = 1; r <= 5; ++r)
      for (int32_t c = 0; c <= 5; ++c)
        EXPECT_EQ(a.GetString(c, r), std::to_string(c) + "," + std::to_string(r));
  }
  TStringArray a{nullptr};
  int changes = 0;
};

// Wraps the given children in a strarray element with an empty id.
std::string strArrayElement(const std::string &children) {
  return "<strarray sig=\"ZyrKitSet\" id=\"\">\n" + children + "</strarray>\n";
}

} // namespace

// A file that ends before the closing tag once left the array cut to the
// new size with its cells gone.
TEST(StringArrayXml, CutElementLeavesTheArrayAsItWas) {
  testing_support::ScratchFile file("strarray_cut");
  TStringArray small(nullptr);
  small.Resize(2, 2);
  small.SetString(2, 2, "new");
  small.SaveAsXMLFile(file.name, "");
  const std::string whole = file.Bytes();
  const size_t closing = whole.find("</strarray>");
  ASSERT_NE(closing, std::string::npos);
  // The cuts fall at the closing tag, ten bytes before it, and just before numrows. The 5 × 5
  // FilledArray differs from the saved 2 × 2, so a partial resize would be visible.
  for (const size_t cut : {closing, closing - 10, whole.find("<numrows")}) {
    SCOPED_TRACE(cut);
    file.SetBytes(whole.substr(0, cut));
    FilledArray fa;
    EXPECT_FALSE(fa.a.LoadFromXMLFile(file.name, ""));
    fa.ExpectUnchanged();
  }
}

// Sizes that the cells of the element do not bear out are refused before
// anything is allocated; modest claims are taken as they stand, since empty
// cells are not written.
TEST(StringArrayXml, ClaimedSizeIsBoundedByTheCells) {
  // 200 × 1,000,000 claims 200 million cells, so it is refused. 100 × 10,000 is a million empty
  // cells and is accepted. A negative column count and a zero row count keep the present 5 × 5.
  struct Case {
    const char *what;
    std::string children;
    bool ok;
    int32_t cols, rows;
  } cases[] = {
      {"200 x 1,000,000 in 104 bytes", "<numcols val=200 />\n<numrows val=1000000 />\n", false, 0,
       0},
      {"2e9 x 2e9", "<numcols val=2000000000 />\n<numrows val=2000000000 />\n", false, 0, 0},
      {"2e9 columns", "<numcols val=2000000000 />\n<numrows val=1 />\n", false, 0, 0},
      {"4e6 rows", "<numcols val=1 />\n<numrows val=4000000 />\n", false, 0, 0},
      {"100 x 10,000 without cells", "<numcols val=100 />\n<numrows val=10000 />\n", true, 100,
       10000},
      {"negative size keeps the present one",
       "<numcols val=-1 />\n<numrows val=0 />\n<cell col=5 row=5>x</cell>\n", true, 5, 5},
  };
  testing_support::ScratchFile file("strarray_claim");
  for (const Case &k : cases) {
    SCOPED_TRACE(k.what);
    file.SetBytes(strArrayElement(k.children));
    FilledArray fa;
    EXPECT_EQ(fa.a.LoadFromXMLFile(file.name, ""), k.ok);
    if (!k.ok) {
      fa.ExpectUnchanged();
      continue;
    }
    // An accepted load fires one event and clears the old cells even when the size stays the same.
    EXPECT_EQ(fa.changes, 1);
    EXPECT_EQ(fa.a.NrOfColumns(), k.cols);
    EXPECT_EQ(fa.a.NrOfRows(), k.rows);
    EXPECT_EQ(fa.a.GetString(1, 1), "");
  }
}

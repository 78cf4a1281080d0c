// TColorArray: filling, lookup, copying and its text file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/ZYR_zyrcolors.h"

using namespace zyr;

namespace {

// A colour array that counts its OnChange events.
struct Counted {
  TColorArray a{nullptr};
  int changes = 0;
  // The OnChange lambda captures this, so a Counted must stay where it was built. A copy or move
  // would leave the Sender check pointing at the old array.
  Counted() {
    a.SetName("Colors1");
    a.OnChange = [this](TObject *Sender) {
      EXPECT_EQ(Sender, &a);
      ++changes;
    };
  }
};

std::vector<TColor> Elements(const TColorArray &a) {
  std::vector<TColor> v;
  // Elements are numbered from 1 to Size, not from 0.
  for (int i = 1; i <= a.Size(); ++i)
    v.push_back(a.ColorElem(i));
  return v;
}

// Lengths of the runs of equal neighbouring elements.
std::vector<int> Bands(const TColorArray &a) {
  std::vector<int> runs;
  // For the elements A A B the runs are {2, 1}. Index 1 always opens a new run, so runs.back() is
  // never called on an empty vector.
  for (int i = 1; i <= a.Size(); ++i)
    if (i == 1 || a.ColorElem(i) != a.ColorElem(i - 1))
      runs.push_back(1);
    else
      ++runs.back();
  return runs;
}

class TempFile {
public:
  // The tag and the process id keep the different tests, and parallel test processes, from sharing
  // a file. Put writes in binary so \r\n reaches the file exactly as given.
  explicit TempFile(const std::string &tag)
      : FName("/tmp/zyr_colarray_" + tag + "_" + std::to_string(getpid()) + ".txt") {}
  ~TempFile() { std::remove(FName.c_str()); }
  const std::string &Name() const { return FName; }
  void Put(const std::string &text) const { std::ofstream(FName, std::ios::binary) << text; }
  std::string Get() const {
    std::ifstream in(FName, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

private:
  std::string FName;
};

} // namespace

// Reads outside 1..Size clamp to the nearest end: 0 and -5 give element 1, and 5000 gives element
// 1000.
TEST(ColorArray, StartsWithAThousandRainbowColours) {
  TColorArray a(nullptr);
  EXPECT_EQ(a.Size(), 1000);
  EXPECT_EQ(a.ColorElem(1), 0x400020);
  EXPECT_EQ(a.ColorElem(1000), 0x000040);
  EXPECT_EQ(a.ColorElem(0), 0x400020); // clamped reads
  EXPECT_EQ(a.ColorElem(-5), 0x400020);
  EXPECT_EQ(a.ColorElem(5000), 0x000040);
  EXPECT_EQ(a.ColorElem(100), 0x800060); // colour 1 of the preset at 100 of 1000
}

TEST(ColorArray, ElementsSizeAndEvents) {
  Counted c;
  // Writes outside 1..Size are dropped without an event. SetSize(0) and Resize to 0 or below are
  // refused, and a Resize to the current size returns true but fires nothing. Growing keeps the
  // old elements, fills the new ones with 0 and fires one event.
  c.a.SetColorElem(3, clRed);
  EXPECT_EQ(c.a.ColorElem(3), clRed);
  EXPECT_EQ(c.changes, 1);
  c.a.SetColorElem(0, clLime);
  c.a.SetColorElem(1001, clLime);
  EXPECT_EQ(c.changes, 1);

  const auto before = Elements(c.a);
  c.a.SetSize(0);
  EXPECT_FALSE(c.a.Resize(0));
  EXPECT_FALSE(c.a.Resize(-3));
  EXPECT_TRUE(c.a.Resize(1000));
  EXPECT_EQ(Elements(c.a), before);
  EXPECT_EQ(c.changes, 1);

  EXPECT_TRUE(c.a.Resize(1003));
  EXPECT_EQ(c.changes, 2);
  EXPECT_EQ(c.a.ColorElem(3), clRed);
  EXPECT_EQ(c.a.ColorElem(1000), 0x000040);
  EXPECT_EQ(c.a.ColorElem(1001), 0);
  EXPECT_EQ(c.a.ColorElem(1003), 0);
  c.a.SetSize(2);
  EXPECT_EQ(c.a.Size(), 2);
  EXPECT_EQ(c.a.ColorElem(2), before[1]);
  EXPECT_EQ(c.changes, 3);

  c.a.Fill(clTeal);
  EXPECT_EQ(Elements(c.a), std::vector<TColor>(2, clTeal));
  EXPECT_EQ(c.changes, 4);
}

TEST(ColorArray, FillByInterpolation) {
  Counted c;
  c.a.SetSize(4);
  c.changes = 0;
  // With two colours on 4 elements, element i gets 255×i/4 truncated: 63.75, 127.5, 191.25 and
  // 255, which is 3F, 7F, BF and FF.
  c.a.FillByInterpolation(0, {clBlack, clWhite});
  EXPECT_EQ(Elements(c.a), (std::vector<TColor>{0x3F3F3F, 0x7F7F7F, 0xBFBFBF, 0xFFFFFF}));
  EXPECT_EQ(c.changes, 1);

  c.a.FillByInterpolation(0, {clNavy});
  EXPECT_EQ(Elements(c.a), std::vector<TColor>(4, clNavy));
  c.a.FillByInterpolation(0, std::vector<TColor>{}); // no colours: nothing happens
  EXPECT_EQ(Elements(c.a), std::vector<TColor>(4, clNavy));
  // An empty colour list changes nothing and fires no event. That is why changes stays at 2.
  EXPECT_EQ(c.changes, 2);

  // Three colours on 4 elements: H x i / N = 0.5, 1, 1.5, 2.
  c.a.FillByInterpolation(0, {clBlack, clWhite, clBlack});
  EXPECT_EQ(Elements(c.a), (std::vector<TColor>{0x7F7F7F, 0xFFFFFF, 0x7F7F7F, 0x000000}));

  c.a.SetSize(1000);
  // With 4 as the first argument, the 1000 elements fall into five runs of equal colour, starting
  // with black and ending with white.
  c.a.FillByInterpolation(4, {clBlack, clWhite});
  EXPECT_EQ(Bands(c.a), (std::vector<int>{125, 249, 251, 249, 126}));
  EXPECT_EQ(c.a.ColorElem(1), clBlack);
  EXPECT_EQ(c.a.ColorElem(300), 0x3F3F3F);
  EXPECT_EQ(c.a.ColorElem(500), 0x7F7F7F);
  EXPECT_EQ(c.a.ColorElem(1000), clWhite);

  c.a.FillByInterpolation(0, ColorArray_Contrast);
  EXPECT_EQ(c.a.ColorElem(1000), ColorArray_Contrast[15]);
}

TEST(ColorArray, ColorToIndexFindsTheFirstNearest) {
  TColorArray a(nullptr);
  double d = -1;
  const TColor c = a.ColorElem(437);
  // ColorToIndex returns the first index with the least distance and writes that distance into d,
  // which is 0 for an exact match.
  const int first = a.ColorToIndex(c, d);
  EXPECT_EQ(a.ColorElem(first), c);
  EXPECT_LE(first, 437);
  EXPECT_EQ(d, 0.0);
  for (int i = 1; i < first; ++i)
    ASSERT_NE(a.ColorElem(i), c);

  a.SetSize(4);
  a.FillByInterpolation(0, {clBlack, clWhite});
  // 0x808080 is nearest to 0x7F7F7F, the second element.
  EXPECT_EQ(a.ColorToIndex(0x808080, d), 2);
  EXPECT_DOUBLE_EQ(d, RGBColorDistance(0x808080, 0x7F7F7F));

  a.Fill(clWhite);
  EXPECT_EQ(a.ColorToIndex(clBlack, d), 1); // nothing nearer than 1.0
  // So black and white are 1.0 apart on this distance scale.
  EXPECT_EQ(d, 1.0);
}

TEST(ColorArray, CopyFrom) {
  TColorArray src(nullptr);
  src.SetSize(5);
  for (int i = 1; i <= 5; ++i)
    src.SetColorElem(i, TColor(i));
  Counted c;
  c.a.Fill(clWhite);
  c.changes = 0;
  // Only 998 to 1000 lie inside the array, so three colours are copied. The copy fires one event.
  c.a.CopyFrom(&src, 1, 5, 998);
  EXPECT_EQ(c.a.ColorElem(997), clWhite);
  EXPECT_EQ(c.a.ColorElem(998), 1);
  EXPECT_EQ(c.a.ColorElem(999), 2);
  EXPECT_EQ(c.a.ColorElem(1000), 3);
  EXPECT_EQ(c.changes, 1);

  c.a.CopyFrom(&src, 9, 0, -1); // bounds clamped to 1..5 and swapped
  EXPECT_EQ(c.a.ColorElem(1), 3);
  EXPECT_EQ(c.a.ColorElem(2), 4);
  EXPECT_EQ(c.a.ColorElem(3), 5);
  EXPECT_EQ(c.a.ColorElem(4), clWhite);

  c.a.CopyFrom(nullptr, 1, 5, 1);
  // The null source added no event, so changes is still 2 after the clamped copy.
  EXPECT_EQ(c.changes, 2);

  // Elements 2 to 4 become the old 3, 4 and 5. An element-by-element forward copy would have
  // spread the 3 instead.
  c.a.CopyFrom(&c.a, 1, 4, 2); // within one array the block moves as a whole
  EXPECT_EQ(c.a.ColorElem(2), 3);
  EXPECT_EQ(c.a.ColorElem(3), 4);
  EXPECT_EQ(c.a.ColorElem(4), 5);
  EXPECT_EQ(c.a.ColorElem(5), clWhite);

  c.a.CopyFrom(&src, 1, 5, 2147483647); // no destination inside: nothing written
  EXPECT_EQ(c.a.ColorElem(1000), 3);
}

TEST(ColorArray, InvertMirrorCompareAndAssign) {
  Counted c;
  c.a.SetSize(4);
  c.a.FillByInterpolation(0, {clBlack, clWhite}); // 3F, 7F, BF, FF
  c.changes = 0;
  // Each channel becomes FF minus its value, so 3F turns into C0. MirrorColors then reverses the
  // order. Each call fires one event.
  c.a.InvertColors();
  EXPECT_EQ(Elements(c.a), (std::vector<TColor>{0xC0C0C0, 0x808080, 0x404040, 0}));
  c.a.MirrorColors();
  EXPECT_EQ(Elements(c.a), (std::vector<TColor>{0, 0x404040, 0x808080, 0xC0C0C0}));
  EXPECT_EQ(c.changes, 2);

  TColorArray b(nullptr);
  // b still has 1000 elements against 4, and a null argument also compares unequal.
  EXPECT_FALSE(b.IsEqual(&c.a));
  EXPECT_FALSE(b.IsEqual(nullptr));
  b.OnChange = [](TObject *) { ADD_FAILURE() << "Assign fires no event"; };
  b.Assign(&c.a);
  EXPECT_TRUE(b.IsEqual(&c.a));
  b.OnChange = nullptr;
  EXPECT_EQ(b.Size(), 4);
  b.SetColorElem(2, 1);
  EXPECT_FALSE(b.IsEqual(&c.a)); // an independent copy
  EXPECT_EQ(c.a.ColorElem(2), 0x404040);

  TStringList other;
  EXPECT_THROW(b.Assign(&other), EConvertError);
}

TEST(ColorArray, FileRoundTrip) {
  TempFile f("roundtrip");
  TColorArray a(nullptr);
  a.SetColorElem(7, clBtnFace); // system colours survive
  ASSERT_TRUE(a.StoreOnFile(1, 1000, f.Name()));
  const std::string text = f.Get();
  // The file starts with the first and last index, then holds one colour per line as eight hex
  // digits, all with CRLF line ends. clBtnFace is written as 8000000F.
  EXPECT_EQ(text.substr(0, 28), "1 1000\r\n00400020\r\n00410021\r\n");
  EXPECT_NE(text.find("\r\n8000000F\r\n"), std::string::npos);

  Counted b;
  b.a.Fill(0);
  b.changes = 0;
  // With false the size is kept, and the load fires one event.
  EXPECT_TRUE(b.a.LoadFromFile(f.Name(), false));
  EXPECT_TRUE(b.a.IsEqual(&a));
  EXPECT_EQ(b.changes, 1);

  ASSERT_TRUE(a.StoreOnFile(20, -5, f.Name())); // swapped and clamped
  EXPECT_EQ(f.Get().substr(0, 6), "1 20\r\n");
  ASSERT_TRUE(a.StoreOnFile(995, 4000, f.Name()));
  EXPECT_EQ(f.Get().substr(0, 10), "995 1000\r\n");
  TColorArray small(nullptr);
  small.SetSize(3);
  small.Fill(clRed);
  // The elements between the old size and the file's first index become 0: element 3 stays red,
  // element 4 is 0, and 995 to 1000 come from the file.
  EXPECT_TRUE(small.LoadFromFile(f.Name(), true)); // size becomes the last index
  EXPECT_EQ(small.Size(), 1000);
  EXPECT_EQ(small.ColorElem(3), clRed);
  EXPECT_EQ(small.ColorElem(4), 0);
  EXPECT_EQ(small.ColorElem(996), a.ColorElem(996));
}

TEST(ColorArray, ReadsFromTheMiddleOfAFile) {
  TempFile f("embedded");
  f.Put("other data\n2 4\n$0000FF\n  00ff00 trailing words\nnot a colour\nmore data\n");
  TextFile t(f.Name());
  t.Reset();
  EXPECT_EQ(t.ReadLn(), "other data");
  Counted c;
  c.a.SetSize(5);
  c.a.Fill(clWhite);
  c.changes = 0;
  // Reading starts at the file's current position. "2 4" fills elements 2 to 4, taking hex with or
  // without $, after leading spaces and before trailing words. The unreadable third line leaves
  // element 4 white, yet the read still returns true and uses exactly three lines.
  EXPECT_TRUE(c.a.ReadFromOpenTextFile(t, false));
  EXPECT_EQ(Elements(c.a), (std::vector<TColor>{clWhite, clRed, clLime, clWhite, clWhite}));
  EXPECT_EQ(c.changes, 1);
  EXPECT_EQ(t.ReadLn(), "more data");
}

TEST(ColorArray, RefusedFilesLeaveTheColoursAlone) {
  TempFile f("refused");
  std::string body = "1 2000\n";
  for (int i = 0; i < 2000; ++i)
    body += "000000FF\n";
  struct Case {
    const char *what;
    std::string text;
    bool adjust;
  } cases[] = {
      {"count larger than the array", body, false},
      {"malformed header", "one 1000\nFF\n", true},
      {"empty file", "", true},
      {"file ends early", "1 10\nFF\nFF\nFF\n", false},
      {"huge count, three lines", "1 2000000000\nFF\nFF\nFF\n", true},
      // 21 bytes that asked for 200,000,000 colours.
      {"first index above the last", "200000001 200000000", true},
      {"two lines for a huge size", "199999999 200000000\nFF\nFF\n", true},
  };
  // In every refused case the colours stay as they were and no event fires.
  for (const Case &k : cases) {
    SCOPED_TRACE(k.what);
    f.Put(k.text);
    Counted c;
    const auto before = Elements(c.a);
    EXPECT_FALSE(c.a.LoadFromFile(f.Name(), k.adjust));
    EXPECT_EQ(Elements(c.a), before);
    EXPECT_EQ(c.changes, 0);
  }
  f.Put(body);
  TColorArray a(nullptr);
  // The same 2000-line body is taken with adjust set to true and grows the array. 000000FF is read
  // back as clRed.
  EXPECT_TRUE(a.LoadFromFile(f.Name(), true));
  EXPECT_EQ(a.Size(), 2000);
  EXPECT_EQ(a.ColorElem(2000), clRed);

  TColorArray b(nullptr);
  EXPECT_FALSE(b.LoadFromFile("/nonexistent-dir/colors.txt", false));
}

TEST(ColorArray, WriteErrorsAreReported) {
  TColorArray a(nullptr);
  // A missing directory, a device whose writes all fail and a TextFile that was never opened all
  // make the write return false.
  EXPECT_FALSE(a.StoreOnFile(1, 1000, "/nonexistent-dir/colors.txt"));
  EXPECT_FALSE(a.StoreOnFile(1, 1000, "/dev/full")); // every write fails: disk full

  TextFile t("/dev/full");
  t.Rewrite();
  EXPECT_FALSE(a.WriteToOpenTextFile(t, 1, 1000));
  TextFile closed;
  EXPECT_FALSE(a.WriteToOpenTextFile(closed, 1, 10));
}

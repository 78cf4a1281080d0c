#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "base/ZYR_dstruct.h"
#include "platform/ZYP_SysUtils.h"

using namespace zyr;

namespace {
// The largest single request for memory while a test watches.
std::atomic<bool> gWatching{false};
std::atomic<size_t> gLargestRequest{0};
} // namespace

// Every allocation of the test program goes through here (the libraries'
// too), so that a test sees what a reader asks for even when the request
// fails and the reader reports the failure as an error code. Every
// replaceable form but the aligned ones is replaced, so that no block is
// made by one allocator and freed by another (the standard library's
// temporary buffers use the non-throwing form); the aligned forms stay the
// implementation's, in pairs.
namespace {
void *watchedAlloc(size_t Size) noexcept {
  if (gWatching.load(std::memory_order_relaxed)) {
    size_t seen = gLargestRequest.load();
    while (Size > seen && !gLargestRequest.compare_exchange_weak(seen, Size)) {
    }
  }
  return std::malloc(Size == 0 ? 1 : Size);
}
void *watchedAllocOrThrow(size_t Size) {
  if (void *p = watchedAlloc(Size))
    return p;
  throw std::bad_alloc();
}
} // namespace

void *operator new(size_t Size) { return watchedAllocOrThrow(Size); }
void *operator new[](size_t Size) { return watchedAllocOrThrow(Size); }
void *operator new(size_t Size, const std::nothrow_t &) noexcept { return watchedAlloc(Size); }
void *operator new[](size_t Size, const std::nothrow_t &) noexcept { return watchedAlloc(Size); }
void operator delete(void *P) noexcept { std::free(P); }
void operator delete[](void *P) noexcept { std::free(P); }
void operator delete(void *P, size_t) noexcept { std::free(P); }
void operator delete[](void *P, size_t) noexcept { std::free(P); }
void operator delete(void *P, const std::nothrow_t &) noexcept { std::free(P); }
void operator delete[](void *P, const std::nothrow_t &) noexcept { std::free(P); }

namespace {
std::string tempName(const std::string &tag) {
  return testing::TempDir() + "zyr_featmat_" + tag + "_" + std::to_string(::getpid());
}

void writeFile(const std::string &name, const std::string &content) {
  std::ofstream(name, std::ios::binary) << content;
}

// Every feature of m becomes a string feature.
void stringFeatures(TFeatureMatrix &m) {
  for (int32_t f = 1; f <= m.NFeatures(); ++f) {
    TFeatProps p = m.FeatProps(f);
    p.FeatKind = fkString;
    m.SetFeatProps(f, p);
  }
}

std::string readFile(const std::string &name) {
  std::ifstream in(name, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A matrix with one feature of each kind in the order of TFeatKind and
// `objs` objects.
class FeatMatrix : public testing::Test {
protected:
  void SetUp() override {
    m.SetName("FM");
    m.Resize(5, 3);
    const char *names[] = {"Undef", "Age", "Weight", "Remark", "Smoker"};
    for (int k = 0; k < 5; ++k) {
      TFeatProps p = m.FeatProps(k + 1);
      p.FeatName = names[k];
      p.FeatNum = 100 + k;
      p.FeatKind = TFeatKind(k);
      m.SetFeatProps(k + 1, p);
    }
    m.OnChange = [this](TObject *) { ++changes; };
  }

  // Message of the EZYRDStructError that f raises, or "" when none.
  template <typename F> std::string message(F f) {
    try {
      f();
    } catch (const EZYRDStructError &e) {
      return e.Message();
    }
    return "";
  }

  TFeatureMatrix m{nullptr};
  int changes = 0;
};
} // namespace

TEST_F(FeatMatrix, ShapeAndNewRecords) {
  TFeatureMatrix n(nullptr);
  EXPECT_EQ(n.NFeatures(), 0);
  EXPECT_EQ(n.NObjects(), 0);
  n.SetNFeatures(2);
  n.SetNObjects(4);
  const TFeatProps p = n.FeatProps(2);
  EXPECT_EQ(p.FeatNum, 0);
  EXPECT_EQ(p.FeatName, "");
  EXPECT_EQ(p.FeatKind, fkUndefined);
  EXPECT_FALSE(p.Sorted);
  // Outside the range: a cleared record.
  EXPECT_EQ(n.FeatProps(3).FeatName, "undefined");
  EXPECT_EQ(n.FeatProps(0).FeatName, "undefined");
  EXPECT_THROW(n.SetNObjects(-1), ERangeError);
  EXPECT_EQ(n.NObjects(), 4);
  EXPECT_FALSE(n.Resize(-1, 2));
  EXPECT_EQ(n.NFeatures(), 2);
}

TEST_F(FeatMatrix, KindChecksWithTheirMessages) {
  struct Case {
    std::function<void()> call;
    std::string problem;
  } cases[] = {
      {[&] { m.GetFeatValStr(1, 1); }, "feature 1 is undefined"},
      {[&] { m.SetFeatValStr(1, 1, "x"); }, "feature 1 is undefined"},
      {[&] { m.SetFeatValStr(2, 1, "4.5"); },
       "feature value \"4.5\" is not a valid integer number"},
      {[&] { m.SetFeatValStr(3, 1, "abc"); },
       "feature value \"abc\" is not a valid floating point number"},
      {[&] { m.SetFeatValStr(5, 1, "yes"); },
       "feature value \"yes\" is not a valid tri-state value"},
      {[&] { m.SetFeatValint(5, 1, 3); }, "feature is not of numeric or string type"},
      {[&] { m.SetFeatValint(1, 1, 3); }, "feature is not of numeric or string type"},
      {[&] { m.SetFeatValDouble(2, 1, 1.5); }, "feature is not a floating point or string type"},
      {[&] { m.SetFeatValTriState(2, 1, tsTrue); }, "feature is not a tri-state or string type"},
      {[&] { m.Fill(1, "x"); }, "feature 1 is undefined"},
      {[&] { m.Fill(2, ""); }, "feature value \"\" is not a valid integer number"},
      {[&] { m.Fill(3, ""); }, "feature value \"\" is not a valid floating point number"},
      {[&] { m.Fill(3, int64_t(5)); }, "feature 3 is not an integer number"},
      {[&] { m.Fill(2, 2.5); }, "feature 2 is not floating point number"},
      {[&] { m.Fill(4, tsFalse); }, "feature 4 is not a tri-state value"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(message(c.call), "Component \"FM\": " + c.problem) << c.problem;
  // Nothing was stored.
  for (int f = 2; f <= 5; ++f)
    for (int o = 1; o <= 3; ++o)
      EXPECT_EQ(m.FeatVal(f, o), "");
}

TEST_F(FeatMatrix, GetterKindChecks) {
  m.SetFeatValStr(4, 1, "4.2");
  m.SetFeatValStr(4, 2, "1E4201"); // exponent beyond 4200
  m.SetFeatValStr(4, 3, "yes");
  const std::string prefix = "Component \"FM\": ";
  EXPECT_EQ(message([&] { m.GetFeatValInt(4, 1); }), prefix + "feature is not an integer");
  EXPECT_EQ(message([&] { m.GetFeatValDouble(4, 2); }),
            prefix + "feature is not a floating point number");
  EXPECT_EQ(message([&] { m.GetFeatValTriState(4, 3); }),
            prefix + "feature is not a tri-state value");
  EXPECT_DOUBLE_EQ(m.GetFeatValDouble(4, 1), 4.2); // any kind whose text fits
}

TEST_F(FeatMatrix, TypedValues) {
  int before = changes;
  m.SetFeatValStr(2, 1, ""); // empty is accepted by SetFeatValStr
  EXPECT_EQ(changes, before + 1);
  m.SetFeatValStr(2, 1, "+42");
  EXPECT_EQ(m.FeatValAsInt(2, 1), 42);
  m.SetFeatValint(2, 2, -5000000000LL); // the whole 64-bit range comes back
  EXPECT_EQ(m.FeatVal(2, 2), "-5000000000");
  EXPECT_EQ(m.GetFeatValInt(2, 2), -5000000000LL);
  m.SetFeatValint(4, 1, 7); // a string feature takes the decimal text
  EXPECT_EQ(m.FeatVal(4, 1), "7");

  m.SetFeatValDouble(3, 1, 1.25e-7);
  EXPECT_EQ(m.FeatVal(3, 1), "1.25E-7");
  EXPECT_DOUBLE_EQ(m.FeatValAsDouble(3, 1), 1.25e-7);
  m.SetFeatValStr(3, 2, "-3.5e2");
  EXPECT_DOUBLE_EQ(m.GetFeatValDouble(3, 2), -350.0);

  m.SetFeatValStr(5, 1, "True");
  EXPECT_EQ(m.FeatValAsTriState(5, 1), tsTrue);
  m.SetFeatValTriState(5, 2, tsFalse);
  EXPECT_EQ(m.FeatVal(5, 2), "false");
  EXPECT_EQ(m.GetFeatValTriState(5, 3), tsUndefined); // empty
  m.SetFeatValTriState(4, 2, tsTrue);
  EXPECT_EQ(m.FeatVal(4, 2), "true");

  // Out of range: neutral results, nothing stored, no event.
  before = changes;
  m.SetFeatValStr(2, 4, "1");
  m.SetFeatValint(6, 1, 1);
  m.SetFeatValDouble(3, 0, 1);
  m.SetFeatValTriState(5, 9, tsTrue);
  EXPECT_EQ(changes, before);
  EXPECT_EQ(m.FeatVal(9, 1), "");
  EXPECT_EQ(m.FeatValAsInt(2, 0), 0);
  EXPECT_EQ(m.FeatValAsDouble(0, 1), 0);
  EXPECT_EQ(m.FeatValAsTriState(5, 4), tsUndefined);
}

TEST_F(FeatMatrix, DoubleTextsIgnoreTheHostsDecimalSeparator) {
  FormatSettings.DecimalSeparator = ',';
  m.SetFeatValDouble(3, 1, 2.5);
  const std::string stored = m.FeatVal(3, 1);
  m.SetFeatValStr(3, 2, "0.75");
  const double back = m.GetFeatValDouble(3, 2);
  m.Fill(3, 1.5);
  const std::string filled = m.FeatVal(3, 3);
  FormatSettings.DecimalSeparator = '.';
  EXPECT_EQ(stored, "2.5");
  EXPECT_DOUBLE_EQ(back, 0.75);
  EXPECT_EQ(filled, "1.5");
}

TEST_F(FeatMatrix, Fill) {
  EXPECT_FALSE(m.Fill(0, "1"));
  EXPECT_FALSE(m.Fill(6, int64_t(1)));
  EXPECT_TRUE(m.Fill(2, int64_t(12)));
  EXPECT_TRUE(m.Fill(3, 0.5));
  EXPECT_TRUE(m.Fill(4, "")); // a string feature takes anything
  EXPECT_TRUE(m.Fill(5, tsTrue));
  for (int o = 1; o <= 3; ++o) {
    EXPECT_EQ(m.FeatVal(2, o), "12");
    EXPECT_EQ(m.FeatVal(3, o), "0.5");
    EXPECT_EQ(m.FeatVal(5, o), "true");
  }
  EXPECT_TRUE(m.Fill(5, "")); // tri-state: empty allowed
  EXPECT_TRUE(m.Fill(2, "-3"));
  EXPECT_EQ(m.FeatVal(2, 3), "-3");
  EXPECT_EQ(m.FeatVal(5, 2), "");
}

TEST_F(FeatMatrix, ObjectsAndFeatures) {
  for (int o = 1; o <= 3; ++o) {
    m.SetFeatValint(2, o, o);
    m.SetFeatValStr(4, o, "s" + std::to_string(o));
  }
  m.InsertObject(2);
  EXPECT_EQ(m.NObjects(), 4);
  EXPECT_EQ(m.FeatVal(2, 1), "1");
  EXPECT_EQ(m.FeatVal(2, 2), "0"); // defaults of the new object
  EXPECT_EQ(m.FeatVal(4, 2), "");
  EXPECT_EQ(m.FeatVal(2, 3), "2");
  EXPECT_EQ(m.FeatVal(4, 4), "s3");
  m.InsertObject(5); // not beyond the last
  EXPECT_EQ(m.NObjects(), 4);

  m.RemoveObject(1);
  EXPECT_EQ(m.NObjects(), 3);
  EXPECT_EQ(m.FeatVal(2, 1), "0");
  EXPECT_EQ(m.FeatVal(4, 3), "s3");
  m.CopyObject(3, 1);
  EXPECT_EQ(m.FeatVal(4, 1), "s3");
  m.CopyObject(3, 4); // out of range
  m.ClearFeature(4);
  EXPECT_EQ(m.FeatVal(4, 1), "");
  m.SetFeatValint(2, 1, 9);
  const int before = changes;
  m.ResetToDefault();
  EXPECT_EQ(changes, before + 3); // once per object
  EXPECT_EQ(m.FeatVal(2, 1), "0");
  EXPECT_EQ(m.FeatVal(3, 2), "0");

  m.InsertFeature(2);
  EXPECT_EQ(m.NFeatures(), 6);
  EXPECT_EQ(m.FeatProps(2).FeatName, "undefined");
  EXPECT_EQ(m.FeatProps(2).FeatKind, fkUndefined);
  EXPECT_EQ(m.FeatProps(3).FeatName, "Age");
  EXPECT_EQ(m.FeatVal(3, 1), "0");
  m.InsertFeature(7); // appending
  EXPECT_EQ(m.NFeatures(), 7);
  EXPECT_EQ(m.FeatProps(7).FeatName, "undefined");
  m.InsertFeature(9);
  EXPECT_EQ(m.NFeatures(), 7);

  TFeatureMatrix one(nullptr);
  one.Resize(1, 1);
  one.RemoveObject(1);
  EXPECT_EQ(one.NObjects(), 0);
}

TEST_F(FeatMatrix, FindAndProps) {
  EXPECT_EQ(m.FindFeatName("WEIGHT"), 3);
  EXPECT_EQ(m.FindFeatName("height"), -1);
  EXPECT_EQ(m.FindFeatNum(104), 5);
  EXPECT_EQ(m.FindFeatNum(7), -1);
  TFeatProps p;
  p.FeatName = "a name longer than twenty characters";
  p.Comment = std::string(70, 'c');
  m.SetFeatProps(2, p);
  EXPECT_EQ(m.FeatProps(2).FeatName, "a name longer than t");
  EXPECT_EQ(m.FeatProps(2).Comment.size(), 60u);
  p.FeatName = std::string("\xC3\xA4") + std::string(25, 'x'); // cut by characters
  m.SetFeatProps(2, p);
  EXPECT_EQ(m.FeatProps(2).FeatName, std::string("\xC3\xA4") + std::string(19, 'x'));
  TFeatProps c;
  ClearFeatProps(c);
  EXPECT_EQ(c.FeatName, "undefined");
  EXPECT_EQ(c.FeatKind, fkUndefined);
}

TEST_F(FeatMatrix, AssignCopiesEverythingWithoutAnEvent) {
  m.SetFeatValint(2, 3, 77);
  TFeatureMatrix n(nullptr);
  const int before = changes;
  n.Assign(&m);
  EXPECT_EQ(changes, before);
  EXPECT_EQ(n.NFeatures(), 5);
  EXPECT_EQ(n.NObjects(), 3);
  EXPECT_EQ(n.FeatProps(3).FeatName, "Weight");
  EXPECT_EQ(n.FeatVal(2, 3), "77");
  n.Changed(); // the handler came along
  EXPECT_EQ(changes, before + 1);
  TBitFld b(nullptr);
  EXPECT_THROW(n.Assign(&b), EConvertError);
}

TEST_F(FeatMatrix, FileRoundTrip) {
  TFeatureMatrix a(nullptr);
  a.Resize(2, 3);
  TFeatProps p = a.FeatProps(1);
  p.FeatNum = 12;
  p.FeatName = "Age";
  p.FeatKind = fkInteger;
  p.Comment = "in years";
  p.PresetValues = "18,21";
  p.Sorted = true;
  a.SetFeatProps(1, p);
  p = a.FeatProps(2);
  p.FeatName = "Stra\xC3\x9F"
               "e"; // Latin-1 on disk
  p.FeatKind = fkString;
  a.SetFeatProps(2, p);
  a.SetFeatValint(1, 1, 30);
  a.SetFeatValint(1, 3, -4);
  a.SetFeatValStr(2, 1, "  padded  ");
  a.SetFeatValStr(2, 2, "two words");

  const std::string name = tempName("roundtrip");
  a.Save(name);
  const std::string text = readFile(name);
  EXPECT_EQ(text.substr(0, 22), "#featdef 2 1\r\n1 fplFea");
  EXPECT_NE(text.find("1 fplFeatKind fkInteger\r\n"), std::string::npos);
  EXPECT_NE(text.find("2 fplComment \r\n"), std::string::npos); // empty: ends in the blank
  EXPECT_NE(text.find("1 fplSorted TRUE\r\n"), std::string::npos);
  EXPECT_NE(text.find("Stra\xDF"
                      "e"),
            std::string::npos);
  EXPECT_NE(text.find("#featvals 2 3\r\n1 1 30\r\n2 1   padded  \r\n2 2 two words\r\n1 3 -4\r\n"
                      "#featend\r\n"),
            std::string::npos);

  TFeatureMatrix b(nullptr);
  int changes = 0;
  b.OnChange = [&](TObject *) { ++changes; };
  EXPECT_EQ(b.Load(name), 0);
  EXPECT_EQ(changes, 1); // once, when the matrix read is taken over
  std::remove(name.c_str());
  ASSERT_EQ(b.NFeatures(), 2);
  ASSERT_EQ(b.NObjects(), 3);
  for (int f = 1; f <= 2; ++f) {
    const TFeatProps x = a.FeatProps(f), y = b.FeatProps(f);
    EXPECT_EQ(x.FeatNum, y.FeatNum);
    EXPECT_EQ(x.FeatName, y.FeatName);
    EXPECT_EQ(x.FeatKind, y.FeatKind);
    EXPECT_EQ(x.Comment, y.Comment);
    EXPECT_EQ(x.PresetValues, y.PresetValues);
    EXPECT_EQ(x.Sorted, y.Sorted);
  }
  EXPECT_EQ(b.FeatVal(1, 1), "30");
  EXPECT_EQ(b.FeatVal(1, 2), ""); // empty stays empty
  EXPECT_EQ(b.FeatVal(1, 3), "-4");
  EXPECT_EQ(b.FeatVal(2, 1), "padded"); // blanks around are lost
  EXPECT_EQ(b.FeatVal(2, 2), "two words");
}

TEST_F(FeatMatrix, ValuesStartingWithHashSurviveTheFile) {
  // Value lines start with their indices, so a "#" in a value ends nothing.
  TFeatureMatrix a(nullptr);
  a.Resize(1, 3);
  TFeatProps p;
  p.FeatKind = fkString;
  a.SetFeatProps(1, p);
  a.SetFeatValStr(1, 1, "first");
  a.SetFeatValStr(1, 2, "#hash");
  a.SetFeatValStr(1, 3, "#featend");
  const std::string name = tempName("hash");
  a.Save(name);
  TFeatureMatrix b(nullptr);
  EXPECT_EQ(b.Load(name), 0);
  std::remove(name.c_str());
  EXPECT_EQ(b.FeatVal(1, 1), "first");
  EXPECT_EQ(b.FeatVal(1, 2), "#hash");
  EXPECT_EQ(b.FeatVal(1, 3), "#featend");
}

namespace {
// A matrix of 2 features by 3 objects holding "kept" at (2, 3) that counts
// its OnChange events, and the test that a failed load left it so.
void keptMatrix(TFeatureMatrix &m, int &changes) {
  ASSERT_TRUE(m.Resize(2, 3));
  stringFeatures(m);
  m.SetFeatVal(2, 3, "kept");
  m.OnChange = [&changes](TObject *) { ++changes; };
}
void expectKept(TFeatureMatrix &m, int changes, const std::string &what) {
  EXPECT_EQ(m.NFeatures(), 2) << what;
  EXPECT_EQ(m.NObjects(), 3) << what;
  EXPECT_EQ(m.FeatVal(2, 3), "kept") << what;
  EXPECT_EQ(changes, 0) << what;
}
} // namespace

TEST(FeatMatrixFile, LoadResultCodesAndMalformedFiles) {
  // nFeats -1: the load failed and the matrix is as it was (2 features by
  // 3 objects, "kept" at 2, 3).
  struct Case {
    const char *what;
    std::string content;
    int32_t result;
    int32_t nFeats, nObjs;
  } cases[] = {
      {"no section", "hello\r\n#other 1 2\r\n#featdef\r\n", -2, -1, -1},
      {"noise", std::string("\x01\xff#\r\n\0zz", 9), -2, -1, -1},
      {"non-numeric count", "#featvals 2 x\r\n", -3, -1, -1},
      {"one count only", "#featvals 2\r\n", -3, -1, -1},
      {"negative count", "#featdef -3 1\r\n", -3, -1, -1},
      {"hostile count", "#featvals 2000000000 2000000000\r\n", -3, -1, -1},
      {"bad property number", "#featdef 1 1\r\n1 fplFeatNum x\r\n", -3, -1, -1},
      {"bad feature index", "#featdef 1 1\r\nx fplFeatNum 1\r\n", -3, -1, -1},
      {"version 2: count only", "#featdef 3 2\r\n", 0, 3, 0},
      {"truncated properties", "#featdef 1000 1\r\n1 fplFeatName A\r\n", -3, -1, -1},
      {"counts disagree",
       "#featdef 1 1\r\n1 fplFeatKind fkString\r\n1 a\r\n1 b\r\n1 c\r\n1 d\r\n1 e\r\n"
       "#featvals 3 2\r\n3 2 x\r\n9 9 y\r\n0 1 z\r\n#featend\r\n",
       0, 3, 2},
      {"property lines run into the values", "#featdef 1 1\r\n#featvals 1 1\r\n", -3, -1, -1},
      {"case of keywords", "#FEATVALS 1 1\r\n1 1 v\r\n#FEATEND\r\n", 0, 1, 1},
      {"LF line ends", "#featvals 1 2\n1 2 v\n#featend\n", 0, 1, 2},
      // The end of the file ends the values as the end line does.
      {"values cut short", "#featvals 1 2\r\n1 1 v\r\n1 2 w", 0, 1, 2},
      {"values cut after a line", "#featvals 1 2\r\n1 1 v\r\n", 0, 1, 2},
      // Counts beyond what a short file bears out (21 bytes once made 29
      // million values): the short file is reported.
      {"values the file does not hold", "#featvals 536 53621\r\n", -3, -1, -1},
      {"values the file does not hold, closed", "#featvals 536 53621\r\n1 1 v\r\n#featend\r\n",
       -3, -1, -1},
      {"features the file does not hold", "#featdef 1000000 1\r\n1 fplFeatName A\r\n", -3, -1, -1},
      {"features of another version", "#featdef 1000000 2\r\n", -3, -1, -1},
      {"a million empty values", "#featvals 1000 1000\r\n1000 1000 v\r\n#featend\r\n", 0, 1000,
       1000},
  };
  const std::string name = tempName("codes");
  for (const Case &c : cases) {
    writeFile(name, c.content);
    TFeatureMatrix m(nullptr);
    int changes = 0;
    keptMatrix(m, changes);
    EXPECT_EQ(m.Load(name), c.result) << c.what;
    if (c.nFeats < 0) {
      expectKept(m, changes, c.what);
      continue;
    }
    EXPECT_EQ(m.NFeatures(), c.nFeats) << c.what;
    EXPECT_EQ(m.NObjects(), c.nObjs) << c.what;
    // The last indices in range reach the tables: they match the counts.
    if (m.NFeatures() > 1) {
      EXPECT_EQ(m.FeatProps(m.NFeatures()).FeatName, "") << c.what; // a zero record
    }
    try {
      m.FeatValAsTriState(m.NFeatures(), m.NObjects());
    } catch (const EZYRDStructError &) {
    }
  }
  std::remove(name.c_str());
  TFeatureMatrix m(nullptr);
  EXPECT_EQ(m.Load(name), -1); // missing
  EXPECT_EQ(m.Load(testing::TempDir()), -1);
}

// Counts that the file cannot fill are refused before the table is made:
// tiny files once asked for 64 GB (0 features by 2^31 - 1 objects) and
// 48 GB (2^31 - 1 features by no objects, a written file with its count
// garbled). The matrix stays as it was; what the writer makes still reads.
TEST(FeatMatrixFile, CountsTheFileCannotFillCostNoMemory) {
  TFeatureMatrix src(nullptr);
  ASSERT_TRUE(src.Resize(2, 3));
  stringFeatures(src);
  src.SetFeatVal(1, 2, "a value");
  src.SetFeatVal(2, 3, "another");
  const std::string name = tempName("claims");
  src.Save(name);
  const std::string written = readFile(name);
  const size_t at = written.find("#featvals 2 3");
  ASSERT_NE(at, std::string::npos);
  std::string garbled = written;
  garbled.replace(at, 13, "#featvals 2147483647 0");
  struct Case {
    const char *what;
    std::string content;
  } cases[] = {
      {"no features, 2^31 - 1 objects", "#featdef 0 1\r\n#featvals 0 2147483647\r\n#featend\r\n"},
      {"2^31 - 1 features, no objects", garbled},
      {"2^31 - 1 features, one object", "#featvals 2147483647 1\r\n#featend\r\n"},
      {"a million and one features", "#featvals 1000001 0\r\n#featend\r\n"},
  };
  for (const Case &c : cases) {
    writeFile(name, c.content);
    TFeatureMatrix m(nullptr);
    int changes = 0;
    keptMatrix(m, changes);
    gLargestRequest = 0;
    gWatching = true;
    const int32_t result = m.Load(name);
    gWatching = false;
    EXPECT_EQ(result, -3) << c.what;
    EXPECT_LT(gLargestRequest.load(), size_t(1) << 26) << c.what; // 64 MB
    expectKept(m, changes, c.what);
  }
  // The written files read: the one above, no features but objects, and
  // more features than are taken on trust (their property lines bear them
  // out).
  TFeatureMatrix none(nullptr), wide(nullptr);
  ASSERT_TRUE(none.Resize(0, 5000));
  ASSERT_TRUE(wide.Resize(70000, 2));
  stringFeatures(wide);
  wide.SetFeatVal(70000, 2, "last");
  for (TFeatureMatrix *w : {&src, &none, &wide}) {
    w->Save(name);
    TFeatureMatrix r(nullptr);
    gLargestRequest = 0;
    gWatching = true;
    EXPECT_EQ(r.Load(name), 0);
    gWatching = false;
    EXPECT_LT(gLargestRequest.load(), size_t(1) << 26);
    EXPECT_EQ(r.NFeatures(), w->NFeatures());
    EXPECT_EQ(r.NObjects(), w->NObjects());
    EXPECT_EQ(r.FeatVal(r.NFeatures(), r.NObjects()), w->FeatVal(w->NFeatures(), w->NObjects()));
  }
  std::remove(name.c_str());
}

// A saved file cut inside its property lines is refused and changes
// nothing; cut inside its values, it reads the value lines before the cut
// (the end of the file ends the values); the whole file reads back.
TEST(FeatMatrixFile, CutFiles) {
  TFeatureMatrix src(nullptr);
  ASSERT_TRUE(src.Resize(3, 40));
  stringFeatures(src);
  for (int32_t o = 1; o <= 40; ++o)
    for (int32_t f = 1; f <= 3; ++f)
      src.SetFeatVal(f, o, "v" + std::to_string(f * 100 + o));
  const std::string name = tempName("cut");
  src.Save(name);
  const std::string whole = readFile(name);
  const size_t valuesLine = whole.find("#featvals");
  const size_t endLine = whole.rfind("#featend");
  ASSERT_NE(valuesLine, std::string::npos);
  ASSERT_NE(endLine, std::string::npos);
  for (int percent : {2, 10, 40, 75, 99}) {
    const size_t cut = std::min(endLine, whole.size() * size_t(percent) / 100);
    const std::string part = whole.substr(0, cut);
    writeFile(name, part);
    TFeatureMatrix m(nullptr);
    ASSERT_TRUE(m.Resize(1, 1));
    stringFeatures(m);
    m.SetFeatVal(1, 1, "old");
    if (cut <= valuesLine) {
      EXPECT_EQ(m.Load(name), -3) << percent;
      EXPECT_EQ(m.NFeatures(), 1) << percent;
      EXPECT_EQ(m.NObjects(), 1) << percent;
      EXPECT_EQ(m.FeatVal(1, 1), "old") << percent;
      continue;
    }
    EXPECT_EQ(m.Load(name), 0) << percent;
    ASSERT_EQ(m.NFeatures(), 3) << percent;
    ASSERT_EQ(m.NObjects(), 40) << percent;
    // Each value whose line is whole in the cut file is read; the value
    // cut inside its line keeps what is left of it.
    for (int32_t o = 1; o <= 40; ++o)
      for (int32_t f = 1; f <= 3; ++f) {
        const std::string v = "v" + std::to_string(f * 100 + o);
        const std::string line = std::to_string(f) + " " + std::to_string(o) + " " + v + "\r\n";
        if (part.find(line) != std::string::npos) {
          EXPECT_EQ(m.FeatVal(f, o), v) << percent;
        } else if (part.find(line.substr(0, line.size() - 2)) == std::string::npos) {
          EXPECT_EQ(m.FeatVal(f, o), "") << percent << " " << f << "," << o;
        }
      }
  }
  writeFile(name, whole);
  TFeatureMatrix m(nullptr);
  EXPECT_EQ(m.Load(name), 0);
  EXPECT_EQ(m.NObjects(), 40);
  EXPECT_EQ(m.FeatVal(3, 40), "v340");
  std::remove(name.c_str());
}

// How the values section ends, and what is read before: each file with the
// values it must give (feature, object, value) and the counts.
TEST(FeatMatrixFile, ValuesSectionEnds) {
  struct Value {
    int32_t f, o;
    const char *v;
  };
  struct Case {
    const char *what;
    std::string content;
    int32_t nFeats, nObjs;
    std::vector<Value> values;
  } cases[] = {
      {"end line", "#featvals 1 1\r\n1 1 v\r\n#featend\r\n", 1, 1, {{1, 1, "v"}}},
      {"end of file after the line end", "#featvals 1 1\r\n1 1 v\r\n", 1, 1, {{1, 1, "v"}}},
      {"end of file inside the line", "#featvals 1 1\r\n1 1 v", 1, 1, {{1, 1, "v"}}},
      {"LF, end of file", "#featvals 1 1\n1 1 v\n", 1, 1, {{1, 1, "v"}}},
      {"empty line", "#featvals 1 1\r\n1 1 v\r\n\r\n", 1, 1, {{1, 1, "v"}}},
      {"empty line, then more values", "#featvals 2 1\r\n1 1 v\r\n\r\n2 1 w\r\n", 2, 1,
       {{1, 1, "v"}, {2, 1, ""}}},
      {"any line starting with #", "#featvals 2 1\r\n1 1 v\r\n#note\r\n2 1 w\r\n", 2, 1,
       {{1, 1, "v"}, {2, 1, ""}}},
      {"a later section is not read",
       "#featvals 1 1\r\n1 1 v\r\n#featend\r\n#featvals 2 2\r\n2 2 w\r\n", 1, 1,
       {{1, 1, "v"}}},
      {"no value lines", "#featvals 2 3\r\n", 2, 3, {{2, 3, ""}}},
      {"properties, then values to the end of the file",
       "#featdef 1 1\r\n1 fplFeatKind fkString\r\n1 a\r\n1 b\r\n1 c\r\n1 d\r\n1 e\r\n"
       "#featvals 1 2\r\n1 2 x y \r\n",
       1, 2, {{1, 1, ""}, {1, 2, "x y"}}},
  };
  const std::string name = tempName("ends");
  for (const Case &c : cases) {
    writeFile(name, c.content);
    TFeatureMatrix m(nullptr);
    ASSERT_TRUE(m.Resize(1, 1));
    stringFeatures(m);
    m.SetFeatVal(1, 1, "old");
    ASSERT_EQ(m.Load(name), 0) << c.what;
    ASSERT_EQ(m.NFeatures(), c.nFeats) << c.what;
    ASSERT_EQ(m.NObjects(), c.nObjs) << c.what;
    stringFeatures(m);
    for (const Value &v : c.values)
      EXPECT_EQ(m.FeatVal(v.f, v.o), v.v) << c.what;
  }
  std::remove(name.c_str());
}

TEST(FeatMatrixFile, ReaderDetails) {
  const std::string name = tempName("details");
  writeFile(name, "comment line\r\n"
                  "#featdef 2 1\r\n"
                  // Six lines per feature, whatever they hold.
                  "1 FPLFEATNAME  Two  Blanks \r\n"
                  "1 fplFeatKind FKDOUBLE\r\n"
                  "1 fplSorted true\r\n"
                  "1 fplGUIElem 1234\r\n"
                  "1 fplComment\r\n" // no value: ignored
                  "\r\n"             // skipped by the index read
                  "2 fplFeatKind nokind\r\n"
                  "2 fplFeatNum 5\r\n"
                  "2 fplFeatName B\r\n"
                  "2 fplPresets a b c\r\n"
                  "2 unknownKey z\r\n"
                  "2 fplSorted no\r\n"
                  "2 fplComment hi\r\n"
                  "#featvals 2 2\r\n"
                  "1 2    2.5   \r\n"
                  "2 1 7\r\n"
                  "\r\n"
                  "1 1 after the end\r\n");
  TFeatureMatrix m(nullptr);
  EXPECT_EQ(m.Load(name), 0);
  std::remove(name.c_str());
  EXPECT_EQ(m.FeatProps(1).FeatName, " Two  Blanks"); // text after the key's blank
  EXPECT_EQ(m.FeatProps(1).FeatKind, fkDouble);
  EXPECT_TRUE(m.FeatProps(1).Sorted);
  EXPECT_EQ(m.FeatProps(1).Comment, "");
  EXPECT_EQ(m.FeatProps(2).FeatKind, fkUndefined);
  EXPECT_EQ(m.FeatProps(2).FeatNum, 5);
  EXPECT_EQ(m.FeatProps(2).FeatName, "B");
  EXPECT_EQ(m.FeatProps(2).PresetValues, "a b c");
  EXPECT_FALSE(m.FeatProps(2).Sorted);
  EXPECT_EQ(m.FeatProps(2).Comment, "hi");
  EXPECT_DOUBLE_EQ(m.FeatValAsDouble(1, 2), 2.5);
  EXPECT_EQ(m.FeatVal(1, 1), ""); // the empty line ended the reading
}

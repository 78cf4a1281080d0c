#include <gtest/gtest.h>

#include "base/ZYR_streams.h"

using namespace zyr;

namespace {
std::string bytesOf(TMemoryStream &m) {
  return std::string(reinterpret_cast<const char *>(m.Memory()), size_t(m.Size()));
}
} // namespace

TEST(ExtractFromStream, ListedElementsInOrderWithNesting) {
  TStringStream src("<doc><a x=\"1\">one<a>inner</a></a><b>skip</b>"
                    "<C/><c>three</c><a>open");
  TMemoryStream dst;
  TStringList names;
  names.Add("A");
  names.Add("c");
  EXPECT_EQ(ExtractFromStream(src, dst, names), 3);
  EXPECT_EQ(bytesOf(dst), "<a x=\"1\">one<a>inner</a></a><C/><c>three</c>");
  TStringStream none("no tags < here");
  TMemoryStream dst2;
  EXPECT_EQ(ExtractFromStream(none, dst2, names), 0);
  EXPECT_EQ(dst2.Size(), 0);
}

TEST(SearchAndReplace, MarkedRegionsThroughTheHandler) {
  struct Case {
    const char *src, *start, *end;
    bool ignoreCase;
    int maxCount;
    const char *expect;
    int replaced;
  } cases[] = {
      {"Hi <#name>, bye <#NAME>.", "<#", ">", false, 0, "Hi [name], bye [NAME].", 2},
      {"a<#x>b<#y>c", "<#", ">", false, 1, "a[x]b<#y>c", 1},
      {"aXXbxxc", "xx", "", true, 0, "a[]b[]c", 2},
      {"a<#x", "<#", ">", false, 0, "a<#x", 0}, // an open region stays
      {"plain", "<#", ">", false, 0, "plain", 0},
      {"\xC3\xA9<#\xC3\xA9>", "<#", ">", false, 0, "\xC3\xA9[\xC3\xA9]", 1},
  };
  for (const Case &c : cases) {
    TStringStream src(c.src);
    TStringStream dst("old content");
    int32_t n = -1;
    SearchAndReplace(src, dst, c.start, c.end, c.ignoreCase, c.maxCount, n, "?",
                     [](const std::string &found, std::string &repl) { repl = "[" + found + "]"; });
    EXPECT_EQ(dst.DataString(), c.expect) << c.src;
    EXPECT_EQ(n, c.replaced) << c.src;
  }
  TStringStream src("x<#a>y");
  TMemoryStream dst;
  int32_t n;
  SearchAndReplace(src, dst, "<#", ">", false, 0, n, "Z", nullptr);
  EXPECT_EQ(bytesOf(dst), "xZy");
}

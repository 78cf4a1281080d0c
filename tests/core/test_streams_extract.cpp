/*
 * Checks ExtractFromStream and SearchAndReplace. ExtractFromStream copies each listed element from
 * a source stream to a destination and returns how many it copied. Names match without regard to
 * case, and nested elements of the same name are counted. A fixed example, random texts compared
 * against the reference scanner extractByRescan, and a large run of unclosed tags check it.
 * SearchAndReplace runs over a table of marker pairs, with a handler that builds each replacement
 * from the found text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <random>
#include <string>
#include <vector>

#include "base/ZYR_streams.h"

using namespace zyr;

namespace {
std::string bytesOf(TMemoryStream &m) {
  return std::string(reinterpret_cast<const char *>(m.Memory()), size_t(m.Size()));
}
} // namespace

// Traced: the first "<a ...>" is copied with its inner "<a>inner</a>", which raises the depth.
// "<b>" is not listed. "<C/>" matches "c" and ends at its own "/>". The final "<a>open" never
// closes and is dropped, so the count is 3.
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
  // maxCount 0 replaces every region in these cases, and 1 stops after the first. With the empty
  // end marker, each "xx" found ignoring case is a region whose found text is empty.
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
    // Starting at -1 shows the count is written on every call, including those that replace
    // nothing.
    int32_t n = -1;
    SearchAndReplace(src, dst, c.start, c.end, c.ignoreCase, c.maxCount, n, "?",
                     [](const std::string &found, std::string &repl) { repl = "[" + found + "]"; });
    // Each destination starts as "old content", and the expected text shows none of it remains.
    EXPECT_EQ(dst.DataString(), c.expect) << c.src;
    EXPECT_EQ(n, c.replaced) << c.src;
  }
  TStringStream src("x<#a>y");
  TMemoryStream dst;
  int32_t n;
  // With a null handler the fixed text "Z" replaces the whole region, markers included.
  SearchAndReplace(src, dst, "<#", ">", false, 0, n, "Z", nullptr);
  EXPECT_EQ(bytesOf(dst), "xZy");
}

namespace {

// The element search as a plain rescan from every listed opening tag: slow
// on unclosed elements, but obviously what the description says.
std::string extractByRescan(const std::string &b, const std::vector<std::string> &names,
                            int32_t &copied) {
  // Reads up to '>', '/' or a byte at or below a blank, lowercased. '<' stays in the name, so
  // "<x<a>" first yields "x<a".
  const auto nameAt = [&](size_t i) {
    size_t j = i;
    while (j < b.size() && b[j] != '>' && b[j] != '/' && static_cast<unsigned char>(b[j]) > ' ')
      ++j;
    std::string n = b.substr(i, j - i);
    for (char &c : n)
      c = char(std::tolower(static_cast<unsigned char>(c)));
    return n;
  };
  const auto endOf = [&](size_t lt) {
    const size_t gt = b.find('>', lt);
    return gt == std::string::npos ? gt : gt + 1;
  };
  std::string out;
  copied = 0;
  size_t i = 0;
  while ((i = b.find('<', i)) != std::string::npos) {
    const std::string name = nameAt(i + 1);
    const size_t end = endOf(i);
    if (end == std::string::npos)
      break;
    if (std::find(names.begin(), names.end(), name) == names.end()) {
      // Advancing one byte lets a '<' inside an unlisted tag start a listed one: in "<x<a>" the
      // second '<' is tried next.
      ++i;
      continue;
    }
    size_t stop = std::string::npos;
    if (b[end - 2] == '/') {
      stop = end;
    } else {
      // Only tags of the same name move the depth, and tags ending in "/>" leave it unchanged.
      // Each step resumes after the tag's '>'.
      int depth = 1;
      size_t k = end;
      while (depth > 0 && (k = b.find('<', k)) != std::string::npos) {
        const bool closing = k + 1 < b.size() && b[k + 1] == '/';
        const size_t kEnd = endOf(k);
        if (kEnd == std::string::npos)
          break;
        if (nameAt(k + (closing ? 2 : 1)) == name && b[kEnd - 2] != '/')
          depth += closing ? -1 : 1;
        k = kEnd;
      }
      if (depth == 0)
        stop = k;
    }
    if (stop == std::string::npos) {
      // An unclosed element is skipped only past its opening tag. In "<a><a></a>" the outer one
      // never closes, and the inner "<a></a>" is still copied.
      i = end;
      continue;
    }
    out.append(b, i, stop - i);
    ++copied;
    // Resuming after the copied element keeps nested listed elements from being copied twice.
    i = stop;
  }
  return out;
}

} // namespace

// Random texts over the bytes that matter (tags inside tags, "/>" and
// unclosed elements included) give what the plain rescan gives.
TEST(ExtractFromStream, AgreesWithAPlainRescan) {
  const char alphabet[] = "<<<>>//aAbc x";
  // A fixed seed repeats the same texts on every run, and each assertion prints the failing one.
  std::mt19937 rng(12345);
  TStringList names;
  names.Add("a");
  names.Add("bc");
  const std::vector<std::string> lower{"a", "bc"};
  for (int round = 0; round < 20000; ++round) {
    std::string text(size_t(rng() % 40), ' ');
    for (char &c : text)
      c = alphabet[rng() % (sizeof alphabet - 1)];
    TStringStream src(text);
    TMemoryStream dst;
    int32_t expectCopied = 0;
    const std::string expect = extractByRescan(text, lower, expectCopied);
    ASSERT_EQ(ExtractFromStream(src, dst, names), expectCopied) << text;
    ASSERT_EQ(bytesOf(dst), expect) << text;
  }
}

// 100 KB of unclosed "<cell>" used to take seconds per element; the one
// closed element at the end is found.
TEST(ExtractFromStream, ManyUnclosedElements) {
  std::string text;
  for (int i = 0; i < 20000; ++i)
    text += "<cell>";
  // The one "</cell>" closes only the last "<cell>", so every earlier one stays open. The '<' and
  // 'c' runs after it form no name "cell".
  text += "</cell><<<<" + std::string(100000, 'c') + ">";
  TStringStream src(text);
  TMemoryStream dst;
  TStringList names;
  names.Add("cell");
  EXPECT_EQ(ExtractFromStream(src, dst, names), 1);
  EXPECT_EQ(bytesOf(dst), "<cell></cell>");
}

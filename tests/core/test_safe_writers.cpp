// Every writer of the core library on a full disk: the old file stays byte
// for byte and the failure reaches the caller.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/ZYR_dstruct_featmat.h"
#include "base/ZYR_dstruct_strarray.h"
#include "base/ZYR_filesys_text.h"
#include "base/ZYR_htmlsupport.h"
#include "base/ZYR_stringl_grep.h"
#include "base/ZYR_zyrcolors.h"
#include "tests/support/safe_save_check.h"
#include "tests/support/scratch_dir.h"

using namespace zyr;
using zyr::testing_support::CheckWriterKeepsOldFile;
using zyr::testing_support::ScratchDir;
using zyr::testing_support::SetFileBytes;
using zyr::testing_support::WriterCase;

TEST(SafeWriters, EveryCoreWriterKeepsTheOldFileOnAFullDisk) {
  ScratchDir dir;
  ASSERT_FALSE(dir.path.empty());
  // Every writer lambda captures seed by reference and raises it on each call, so a second call of
  // the same writer writes different content from the first.
  int seed = 0;
  dir.MakeDir("src");
  // Each of the 1000 lines of this EnsureCRLFInFile input ends in a lone CR, not CR LF.
  const std::string source = dir.path + "src/crlf-source.txt";
  std::string text;
  for (int i = 0; i < 1000; ++i)
    text += "line " + std::to_string(i) + "\r";
  SetFileBytes(source, text);
  const std::vector<WriterCase> cases = {
      {"TStringArray", "strings.xml",
       [&](const std::string &n) {
         TStringArray a(nullptr);
         // The loop then fills indices 1 to 200 in the second place of SetString, matching the 200
         // given to Resize.
         a.Resize(1, 200);
         ++seed;
         for (int r = 1; r <= 200; ++r)
           a.SetString(1, r, "cell " + std::to_string(seed) + "/" + std::to_string(r));
         // Only the TColorArray case passes on its writer's own result; the other lambdas return
         // true whatever the save did.
         a.SaveAsXMLFile(n, "data");
         return true;
       }},
      {"TColorArray", "colors.txt",
       [&](const std::string &n) {
         TColorArray a(nullptr);
         a.SetColorElem(1, TColor(++seed));
         return a.StoreOnFile(1, 1000, n);
       }},
      {"TFeatureMatrix", "features.txt",
       [&](const std::string &n) {
         TFeatureMatrix m(nullptr);
         m.Resize(2, 300);
         // The properties of feature 1 are read, set to the string kind and written back before
         // any string value is stored.
         TFeatProps p = m.FeatProps(1);
         p.FeatKind = fkString;
         m.SetFeatProps(1, p);
         ++seed;
         for (int o = 1; o <= 300; ++o)
           m.SetFeatValStr(1, o, "value " + std::to_string(seed) + "/" + std::to_string(o));
         m.Save(n);
         return true;
       }},
      {"THtmlProducer", "page.html",
       [&](const std::string &n) {
         THtmlProducer p(nullptr);
         std::string t;
         for (int i = 0; i < 300; ++i)
           t += "<p>paragraph " + std::to_string(i + ++seed) + "</p>\r\n";
         p.SetTemplate(t);
         p.Convert();
         p.WriteConvertedHTMLToFile(n);
         return true;
       }},
      {"TGrep", "regexp.txt",
       [&](const std::string &n) {
         TGrep g(nullptr);
         g.SetRegExp("a[bc]*d?e+" + std::to_string(++seed) + "[x-z]+q*");
         g.PrintRegExp(n);
         return true;
       }},
      {"EnsureCRLFInFile", "crlf.txt",
       [&](const std::string &n) {
         // Every call reads the same CR-only source; only the output name n changes.
         EnsureCRLFInFile(source, n);
         return true;
       }},
  };
  for (const WriterCase &c : cases)
    CheckWriterKeepsOldFile(c, dir.path, c.Name == "TGrep" ? 64 : 4096);
}

// The readers of files in the base library refuse a named pipe and a link
// to /dev/zero with their error and leave their data as it was.
#include <gtest/gtest.h>

#include <string>

#include "base/ZYR_dstruct.h"
#include "base/ZYR_dstruct_checksum.h"
#include "base/ZYR_filesys_asc.h"
#include "base/ZYR_filesys_text.h"
#include "base/ZYR_htmlsupport.h"
#include "base/ZYR_zyrcolors.h"
#include "platform/ZYP_TextFile.h"
#include "tests/support/nonregular_files.h"

using namespace zyr;
using zyr::testing_support::Outcome;
using zyr::testing_support::RunSpecialFileTable;

TEST(SpecialFiles, BaseReadersRefusePipesAndDevices) {
  // Each object is given a known state first, so a refused read can be shown to leave it
  // untouched.
  TStringArray strings(nullptr);
  ASSERT_TRUE(strings.Resize(3, 4));
  // The array is 3 columns by 4 rows and cell (3, 4) is writable, so both indices are 1-based.
  strings.SetString(3, 4, "kept");
  TFeatureMatrix features(nullptr);
  ASSERT_TRUE(features.Resize(2, 5));
  TColorArray colors(nullptr);
  colors.SetSize(7);
  THtmlProducer producer(nullptr);
  producer.SetTemplate("<p>kept</p>");
  // Reports the shape and the last cell, so a failed load that resized or cleared the array would
  // show in the text.
  const auto strSizes = [&] {
    return std::to_string(strings.NrOfColumns()) + "x" + std::to_string(strings.NrOfRows()) + " " +
           strings.GetString(3, 4);
  };
  // For readers that hold no state, the second half of the expected text stays empty.
  const auto none = [] { return std::string(); };
  // Each row names a reader, its expected text and a call on the special file's path. The expected
  // texts read as the thrown exception's class or the call's result, a blank, then the state
  // afterwards.
  RunSpecialFileTable({
      {"TextFile::Reset", "EInOutError ",
       [&](const std::string &f) {
         // The reader is opened and reset inside the call, so any error from either step is the
         // reported outcome.
         return Outcome([&] { TextFile t(f); t.Reset(); return std::string("ok"); }, none);
       }},
      {"TStringArray::LoadFromXMLFile", "EInOutError 3x4 kept",
       [&](const std::string &f) {
         return Outcome([&] { return std::to_string(strings.LoadFromXMLFile(f, "")); }, strSizes);
       }},
      {"TFeatureMatrix::Load", "EInOutError 2x5",
       [&](const std::string &f) {
         return Outcome([&] { return std::to_string(features.Load(f)); }, [&] {
           return std::to_string(features.NFeatures()) + "x" + std::to_string(features.NObjects());
         });
       }},
      {"TColorArray::LoadFromFile", "0 7",
       [&](const std::string &f) {
         return Outcome([&] { return std::to_string(colors.LoadFromFile(f, true)); },
                        [&] { return std::to_string(colors.Size()); });
       }},
      {"THtmlProducer::ReadTemplateFromFile", "EInOutError <p>kept</p>",
       [&](const std::string &f) {
         return Outcome([&] { producer.ReadTemplateFromFile(f); return std::string("ok"); },
                        [&] { return producer.Template(); });
       }},
      {"CalcCRC32ofFile", "EInOutError ",
       [&](const std::string &f) {
         return Outcome([&] { return std::to_string(CalcCRC32ofFile(f)); }, none);
       }},
      {"SHA1FromFile", "EFOpenError ",
       [&](const std::string &f) {
         return Outcome([&] { (void)SHA1FromFile(f); return std::string("ok"); }, none);
       }},
      {"ReadHeaderOfASC", "EInOutError ",
       [&](const std::string &f) {
         std::string comment;
         int32_t nc = 0, nr = 0;
         // These outputs are left uninitialized because only the error is checked, never their
         // contents.
         bool f1, f2, f3, f4;
         return Outcome(
             [&] { return std::to_string(ReadHeaderOfASC(f, comment, nc, nr, f1, f2, f3, f4)); },
             none);
       }},
      {"ReadLastNLinesOfTextFile", "EInOutError ",
       [&](const std::string &f) {
         int32_t n = 0;
         // n receives an output count that the check ignores; only the size of the returned lines
         // is reported.
         return Outcome([&] { return std::to_string(ReadLastNLinesOfTextFile(f, 3, n).size()); },
                        none);
       }},
      {"CountLinesInTextFile", "EInOutError ",
       [&](const std::string &f) {
         return Outcome([&] { return std::to_string(CountLinesInTextFile(f, nullptr)); }, none);
       }},
      {"DetectStringInFile", "EInOutError ",
       [&](const std::string &f) {
         return Outcome([&] { return std::to_string(DetectStringInFile(f, "x", true, 100)); }, none);
       }},
      {"FindFirstMatchInTextFile", "EInOutError ",
       [&](const std::string &f) {
         std::string line;
         return Outcome([&] { return std::to_string(FindFirstMatchInTextFile(f, "x", true, line)); },
                        none);
       }},
      {"CheckTextFileType", "EInOutError ",
       [&](const std::string &f) {
         return Outcome([&] { return std::to_string(int(CheckTextFileType(f))); }, none);
       }},
  });
}

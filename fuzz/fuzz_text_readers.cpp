// Fuzz target: the small readers of text files and texts. The first byte
// picks one, the second is a count where one is needed, the rest is the
// file or the text:
//   0 TStringList::LoadFromFile        1 TextFile numbers (ReadInteger, ReadReal)
//   2 ReadLastNLinesOfTextFile         3 ReadNextWordInTextFile to the end
//   4 the mount table                  5 THtmlProducer: template file, Convert
//   6 ScanBinDigits, ScanOctDigits     7 CountLinesInTextFile, FindFirstMatch,
//                                        DetectStringInFile
#include <cstdlib>

#include "base/ZYR_filesys_p.h"
#include "base/ZYR_filesys_text.h"
#include "base/ZYR_htmlsupport.h"
#include "fuzz/fuzz_support.h"
#include "widgets/ZYR_NumIO.h"

using namespace zyr;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size) {
  if (Size < 2)
    return 0;
  static fuzz::ScratchFile file("text_readers", ".txt");
  const uint8_t which = Data[0] % 8, count = Data[1];
  Data += 2;
  Size -= 2;
  const std::string text = fuzz::Text(Data, Size);
  switch (which) {
  case 0: {
    TStringList l;
    l.LoadFromFile(file.Put(Data, Size));
    if (l.Count() > int(Size) + 1)
      std::abort(); // never more lines than bytes
    break;
  }
  case 1:
    fuzz::WithTextFile(file, Data, Size, [&](TextFile &f) {
      // Numbers until the end; a text that is no number ends the reading
      // with EInOutError, as documented.
      try {
        for (int k = 0; !f.Eof() && k < 10000; ++k)
          (void)((k + count) % 2 == 0 ? double(f.ReadInteger()) : f.ReadReal());
      } catch (const EInOutError &) {
      }
    });
    break;
  case 2: {
    int32_t read = 0;
    const TStrArray lines = ReadLastNLinesOfTextFile(file.Put(Data, Size), count, read);
    if (lines.size() > size_t(count) || read < 0)
      std::abort();
    break;
  }
  case 3:
    fuzz::WithTextFile(file, Data, Size, [&](TextFile &f) {
      size_t total = 0;
      for (;;) {
        const std::string w = ReadNextWordInTextFile(f);
        if (w.empty() && f.Eof())
          break;
        total += w.size() + 1;
        if (total > 2 * Size + 2)
          std::abort(); // words are parts of the file
      }
    });
    break;
  case 4:
    for (const auto &m : filesys_detail::DrivesFromMountTable(text))
      (void)filesys_detail::DriveTypeOfMount(m);
    break;
  case 5: {
    THtmlProducer p(nullptr);
    p.OnHTMLTag = [count](TObject *, const std::string &Tag, const std::string &Params,
                          std::string &Replacement) {
      if (count % 3 == 1)
        Replacement = Tag + "=" + Params;
      else if (count % 3 == 2)
        Replacement.clear();
    };
    p.ReadTemplateFromFile(file.Put(Data, Size));
    (void)p.Convert();
    (void)p.ConvertedHTMLAsStream();
    break;
  }
  case 6:
    for (int32_t start = 1; start <= int32_t(text.size()) + 1 && start <= 64; ++start) {
      int32_t pos = start;
      (void)ScanBinDigits(text, pos);
      if (pos < start)
        std::abort();
      pos = start;
      (void)ScanOctDigits(text, pos);
      if (pos < start)
        std::abort();
    }
    break;
  default: {
    const std::string &name = file.Put(Data, Size);
    (void)CountLinesInTextFile(name, nullptr);
    std::string line;
    const std::string needle = text.substr(0, count % 8);
    (void)FindFirstMatchInTextFile(name, needle, (count & 8) != 0, line);
    (void)DetectStringInFile(name, needle, (count & 16) != 0, int64_t(count) * 16);
    break;
  }
  }
  return 0;
}

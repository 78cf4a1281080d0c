// Text-file routines of the file-system unit: appending lines, the last lines
// of a file, counting lines with progress, line-end repair, blank-separated
// words, searching a string, and recognising the encoding from the first bytes.
//
// Files are read and written with the platform's TextFile (Latin-1 on disk,
// UTF-8 in memory, CR LF written). Input and output errors raise the
// platform's EInOutError unless a routine says otherwise. Offsets and
// positions are 1-based byte positions of the texts in memory.
#pragma once

#include <cstdint>
#include <string>

#include "base/ZYR_zyrbase.h"
#include "base/zyrcore_export.h"
#include "platform/ZYP_Classes.h"
#include "platform/ZYP_TextFile.h"

namespace zyr {

enum TTextfileType : uint8_t {
  tftUnicode_le,
  tftUnicode_be,
  tftUnicode4_le,
  tftUnicode4_be,
  tftRTF,
  tftUTF8,
  tftUnknown
};

// Opens the file for appending (creating it when there is none) and writes
// the line, or every line of the list in order, each followed by a line
// end. A file that exists but cannot be appended to raises EInOutError and
// stays as it was.
ZYRCORE_EXPORT void AppendToTextFile(const std::string &FileName, const std::string &Line);
ZYRCORE_EXPORT void AppendToTextFile(const std::string &FileName, const TStringList &Lines);

// The last n lines of the file in file order, the newest last; when the file
// has fewer than n lines, empty texts come first. LinesRead receives the
// number of lines in the file. n <= 0 gives an empty array. The first form
// resets the assigned file F itself and leaves it reset to its start.
ZYRCORE_EXPORT TStrArray ReadLastNLinesOfTextFile(TextFile &F, int32_t n, int32_t &LinesRead);
ZYRCORE_EXPORT TStrArray ReadLastNLinesOfTextFile(const std::string &FileName, int32_t n,
                                                  int32_t &LinesRead);

// Number of lines of the file. After every 1000th line, Progress (when not
// nullptr) is called with Sender nullptr, the count so far and 0. The first
// form resets the assigned file F itself and leaves it reset to its start.
ZYRCORE_EXPORT int64_t CountLinesInTextFile(TextFile &F, TFeedbackProc Progress);
ZYRCORE_EXPORT int64_t CountLinesInTextFile(const std::string &FileName, TFeedbackProc Progress);

// Copies Source to Dest (created or overwritten) byte for byte, inserting a
// LF after every CR that is not followed by one. Lone LFs stay as they are.
// Dest is replaced only by the complete result, so Source and Dest may be
// the same file (also under another name or through a link).
ZYRCORE_EXPORT void EnsureCRLFInFile(const std::string &SourceName, const std::string &DestName);

// The next word of a file open for reading: characters with codes 32 and
// below are skipped, then characters are collected up to the next such
// character (consumed and dropped) or the end of the file. Empty at the end.
ZYRCORE_EXPORT std::string ReadNextWordInTextFile(TextFile &F);

// Offset of the first occurrence of SubStr counted over the lines without
// their line ends (a line without it adds its length, the line with it the
// position of the occurrence); 0 when there is none within MaxOffset. Lengths
// and positions count bytes of the file (one per Latin-1 character).
ZYRCORE_EXPORT int64_t DetectStringInFile(const std::string &FileName, const std::string &SubStr,
                                          bool IgnoreCase, int64_t MaxOffset);

// Position of SubStr in the first line that holds it, which is stored in
// Line (as read); 0 when no line holds it (Line is then unchanged). Case is
// ignored for the ASCII and Latin-1 letters when IgnoreCase is set.
ZYRCORE_EXPORT int32_t FindFirstMatchInTextFile(const std::string &FileName,
                                                const std::string &SubStr, bool IgnoreCase,
                                                std::string &Line);

// The encoding told by the first four bytes of the file (missing bytes of a
// shorter file count as 0): byte-order marks of UTF-8, UTF-32 and UTF-16,
// and "{\r" of a rich-text file.
ZYRCORE_EXPORT TTextfileType CheckTextFileType(const std::string &FileName);

} // namespace zyr

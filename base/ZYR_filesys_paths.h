// Path and name helpers of the file-system unit. Apart from DOSToWinPath
// they look at the text only, and none raises.
//
// Both "/" and "\" separate components, and a drive prefix ("C:") is
// recognised where one is given, so Windows-style and Linux paths are taken
// apart alike; results keep the separators of their input. The directory
// part of a name runs up to and including its last separator (or, without
// one, a leading drive "C:"); the rest is the file-name part.
#pragma once

#include <cstdint>
#include <string>

#include "base/zyrcore_export.h"

namespace zyr {

// The name without the extension of its file-name part (from the last point
// on): "C:\d\a.b.txt" -> "C:\d\a.b", "C:\d.x\file" unchanged, "/h/.rc" -> "/h/".
ZYRCORE_EXPORT std::string StripExtension(const std::string &FileName);
// The file-name part: "C:\d\a.txt" -> "a.txt", "C:a.txt" -> "a.txt".
ZYRCORE_EXPORT std::string StripPath(const std::string &FileName);
// The parent directory with its trailing separator, disregarding one trailing
// separator of Path: "C:\a\b\" and "C:\a\b" -> "C:\a\", "/a/b" -> "/a/";
// "abc", "C:\" and "/" -> "".
ZYRCORE_EXPORT std::string ParentDir(const std::string &Path);
// A drive root ("C:\", "c:/", blanks around ignored) or the Linux root "/".
ZYRCORE_EXPORT bool IsRootDir(const std::string &Path);
// Shortens Path for display while it has MaxLength characters or more, by
// replacing directory components by ".." from the left; the file name is
// never shortened. The separator is "\" when Path holds one, else "/".
// "C:\Program Files\Vendor\Tool\data.txt", 20 -> "C:\..\..\..\data.txt".
ZYRCORE_EXPORT std::string AbridgeFilePath(const std::string &Path, int32_t MaxLength);
// Path expanded to a full path ("." and ".." resolved in the text, the
// current directory put in front of a relative path). Linux file systems
// have no short names, so every component already is its long form; a path
// with a drive prefix counts as full and is only tidied.
ZYRCORE_EXPORT std::string DOSToWinPath(const std::string &Path);
// Every character is one of ! # $ % & ' ( ) - . 0-9 : @ A-Z \ / ^ _ ` a-z
// { } ~ and every piece of the path (up to a separator, else up to the first
// point, else the rest) has at most 8 characters plus its separator.
ZYRCORE_EXPORT bool IsDOS83Path(const std::string &Path);
// Drive number of a "X:" prefix (0 = A .. 25 = Z; 0 also when the first
// character is no letter); -1 without a colon in the second place.
ZYRCORE_EXPORT int32_t ExtractDrive(const std::string &Path);
// Text inserted before the first point of the file-name part (appended when
// it has none): "_old", "C:\d\report.2024.txt" -> "C:\d\report_old.2024.txt".
ZYRCORE_EXPORT std::string InsertBeforeFileExt(const std::string &Text,
                                               const std::string &FileName);
// FileName with Ext appended (a point put in front unless Ext starts with
// one) when Ext is not empty and the file-name part has no point.
ZYRCORE_EXPORT std::string EnsureDefaultFileExt(const std::string &FileName,
                                                const std::string &Ext);

// A pronounceable password of Length characters (clamped to 4..14):
// consonant-vowel pairs (an odd length starts with a vowel) and two decimal
// digits at positions 7 and 8 (at the end when shorter). The draws come from
// the operating system's random source, never from the shared generator
// that the library seeds with a fixed value.
ZYRCORE_EXPORT std::string InventPassword(int32_t Length);
// As above; then with MixedCase each lower-case letter becomes upper case
// with probability 1/2, and with SpecialChars each character is replaced with
// probability 1/5 by one of _ ! $ % # = 0-9 (the six signs drawn with 1/16
// each, the digits with 1/16 each). Both passes look at the first
// min(Length, password length) characters.
ZYRCORE_EXPORT std::string InventPassword(int32_t Length, bool MixedCase, bool SpecialChars);

} // namespace zyr

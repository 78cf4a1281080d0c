// Path and name helpers: text only (apart from the current directory that
// DOSToWinPath puts in front of a relative path) and the operating system's
// random source for InventPassword.
#include "base/ZYR_filesys_paths.h"
#include "base/ZYR_filesys_p.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <sys/random.h>
#include <unistd.h>
#include <vector>

#include "platform/ZYP_SysUtils.h"
#include "platform/ZYP_System.h"

namespace zyr {

namespace filesys_detail {

// Searches backwards for the last "/" or "\" and returns the index just after it: "C:\d\a.txt"
// gives 5. Only a path without any separator is checked for a drive prefix, so "C:a.txt" gives 2.
size_t FileNameStart(const std::string &Path) {
  for (size_t i = Path.size(); i > 0; --i)
    if (IsPathDelim(Path[i - 1]))
      return i;
  if (Path.size() >= 2 && Path[1] == ':')
    return 2;
  return 0;
}

namespace {
// Splits on both separators and drops empty pieces, so leading, repeated and trailing separators
// leave no trace: "//a\\b/" gives {"a", "b"}.
std::vector<std::string> components(const std::string &path) {
  std::vector<std::string> parts;
  std::string cur;
  for (char c : path) {
    if (IsPathDelim(c)) {
      if (!cur.empty())
        parts.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty())
    parts.push_back(cur);
  return parts;
}

} // namespace

bool DirIsWithin(const std::string &Dir, const std::string &Base) {
  // A leading separator makes a path absolute: "/data" is not "data".
  const bool dirRooted = !Dir.empty() && IsPathDelim(Dir[0]);
  const bool baseRooted = !Base.empty() && IsPathDelim(Base[0]);
  const auto base = components(Base);
  // An empty Base with no leading separator holds nothing, while a rooted Base with no components
  // ("/") has an empty prefix and so holds every rooted Dir.
  if (base.empty() && !baseRooted)
    return false;
  if (dirRooted != baseRooted)
    return false;
  const auto dir = components(Dir);
  // Compares Base's components as a prefix of Dir's: "/data/x" gives {data, x} against {data} and
  // is held; "/database" gives {database}, which is a different component.
  if (dir.size() < base.size())
    return false;
  for (size_t i = 0; i < base.size(); ++i)
    if (!SameText(dir[i], base[i]))
      return false;
  return true;
}

} // namespace filesys_detail

using filesys_detail::FileNameStart;
using filesys_detail::IsPathDelim;

std::string StripExtension(const std::string &FileName) {
  const size_t start = FileNameStart(FileName);
  const size_t dot = FileName.rfind('.');
  // A point before the file-name part belongs to a directory: in "C:\d.x\file" start is 7 and the
  // last point is at 3, so the name comes back unchanged.
  if (dot == std::string::npos || dot < start)
    return FileName;
  return FileName.substr(0, dot);
}

std::string StripPath(const std::string &FileName) {
  return FileName.substr(FileNameStart(FileName));
}

std::string ParentDir(const std::string &Path) {
  size_t end = Path.size();
  // Drops one trailing separator, then cuts just after the separator before it: "C:\a\b\" searches
  // from index 6 and returns "C:\a\"; "C:\" finds no earlier separator and gives "".
  if (end > 0 && IsPathDelim(Path[end - 1]))
    --end;
  for (size_t i = end; i > 0; --i)
    if (IsPathDelim(Path[i - 1]))
      return Path.substr(0, i);
  return std::string();
}

bool IsRootDir(const std::string &Path) {
  size_t b = 0, e = Path.size();
  // Only blanks are trimmed, not tabs or other white space.
  while (b < e && Path[b] == ' ')
    ++b;
  while (e > b && Path[e - 1] == ' ')
    --e;
  const std::string s = Path.substr(b, e - b);
  if (s == "/")
    return true;
  return s.size() == 3 && s[1] == ':' && IsPathDelim(s[2]);
}

std::string AbridgeFilePath(const std::string &Path, int32_t MaxLength) {
  // cur is the separator after which the next component gets replaced; after the replacement it
  // moves 3 places to the separator that follows the new "..". Traced on "C:\Program
  // Files\Vendor\Tool\data.txt" with MaxLength 20: lengths 37, 26, 22 and 20, then no separator is
  // left and the loop stops.
  const char sep = Path.find('\\') != std::string::npos ? '\\' : '/';
  size_t cur = Path.find(sep);
  if (cur == std::string::npos)
    return Path;
  std::string s = Path;
  while (int64_t(s.size()) >= int64_t(MaxLength)) {
    const size_t next = s.find(sep, cur + 1);
    // The next separator must come before the last character: the file name
    // (or a trailing separator) is never shortened.
    if (next == std::string::npos || next + 1 >= s.size())
      break;
    s = s.substr(0, cur + 1) + ".." + s.substr(next);
    cur += 3;
  }
  return s;
}

std::string DOSToWinPath(const std::string &Path) {
  if (Path.empty())
    return Path;
  std::string prefix;
  size_t rest = 0;
  char sep = '/';
  if (Path.size() >= 2 && Path[1] == ':') {
    // Drive prefix: "C:" plus the separator that follows it.
    prefix = Path.substr(0, 2);
    rest = 2;
    sep = '\\';
  } else if (Path.size() >= 2 && IsPathDelim(Path[0]) && IsPathDelim(Path[1])) {
    // "\\server\share": the server and share names stay as they are.
    sep = Path[0];
    size_t i = 2;
    for (int n = 0; n < 2 && i <= Path.size(); ++n) {
      while (i < Path.size() && !IsPathDelim(Path[i]))
        ++i;
      if (n == 0 && i < Path.size())
        ++i;
    }
    prefix = Path.substr(0, i);
    rest = i;
  } else if (IsPathDelim(Path[0])) {
    sep = Path[0];
  }
  // The first separator after the prefix decides the output separator and overrides the default
  // chosen above.
  for (char c : Path.substr(rest))
    if (IsPathDelim(c)) {
      sep = c;
      break;
    }
  std::vector<std::string> parts;
  if (prefix.empty() && !IsPathDelim(Path[0])) {
    // Relative: below the current directory, a Linux path.
    std::vector<char> buf(PATH_MAX + 1);
    // When getcwd fails, parts stays empty and the relative path is joined below "/" instead.
    if (getcwd(buf.data(), buf.size()) != nullptr) {
      for (const auto &c : filesys_detail::components(buf.data()))
        parts.push_back(c);
    }
    sep = '/';
  }
  for (const auto &c : filesys_detail::components(Path.substr(rest))) {
    if (c == ".")
      continue;
    // ".." removes only gathered components, never the prefix: "/a/../../b" gives "/b".
    if (c == "..") {
      if (!parts.empty())
        parts.pop_back();
      continue;
    }
    parts.push_back(c);
  }
  std::string out = prefix;
  for (const auto &p : parts)
    out += sep + p;
  // A bare root or drive still ends in a separator: "C:" gives "C:\", and "/" stays "/".
  if (parts.empty() || IsPathDelim(Path.back()))
    out += sep;
  return out;
}

bool IsDOS83Path(const std::string &Path) {
  for (unsigned char c : Path) {
    const bool ok = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                    std::string("!#$%&'()-.:@\\/^_`{}~").find(char(c)) != std::string::npos;
    if (!ok)
      return false;
  }
  size_t pos = 0;
  while (pos < Path.size()) {
    // A piece ends at the next separator, including it. Only when no separator follows does it end
    // at the next point: "ABCDEFGH.TXT" splits into 9 and 3 characters.
    size_t end = Path.find_first_of("\\/", pos);
    if (end == std::string::npos)
      end = Path.find('.', pos);
    end = end == std::string::npos ? Path.size() : end + 1;
    if (end - pos > 9)
      return false;
    pos = end;
  }
  return true;
}

int32_t ExtractDrive(const std::string &Path) {
  if (Path.size() < 2 || Path[1] != ':')
    return -1;
  char c = Path[0];
  if (c >= 'a' && c <= 'z')
    c = char(c - 'a' + 'A');
  // Any non-letter before the colon also gives 0, the same as "A:".
  return (c >= 'A' && c <= 'Z') ? int32_t(c - 'A') : 0;
}

std::string InsertBeforeFileExt(const std::string &Text, const std::string &FileName) {
  const size_t start = FileNameStart(FileName);
  // Unlike StripExtension, this looks for the first point of the name, so the text goes before
  // ".2024.txt".
  const size_t dot = FileName.find('.', start);
  if (dot == std::string::npos)
    return FileName + Text;
  return FileName.substr(0, dot) + Text + FileName.substr(dot);
}

std::string EnsureDefaultFileExt(const std::string &FileName, const std::string &Ext) {
  // Any point in the file-name part counts as an extension, so ".rc" is returned unchanged.
  if (Ext.empty() || FileName.find('.', FileNameStart(FileName)) != std::string::npos)
    return FileName;
  return Ext[0] == '.' ? FileName + Ext : FileName + "." + Ext;
}

namespace {
// Bytes from the kernel's random source (the same pool as /dev/urandom).
uint64_t osRandom64() {
  uint64_t v = 0;
  auto *p = reinterpret_cast<unsigned char *>(&v);
  size_t got = 0;
  // getrandom may deliver fewer bytes or be interrupted by a signal, so the loop retries until all
  // 8 bytes are filled. Any other error raises EInOutError.
  while (got < sizeof v) {
    const ssize_t n = getrandom(p + got, sizeof v - got, 0);
    if (n < 0) {
      if (errno == EINTR)
        continue;
      throw EInOutError("InventPassword: no random source available", errno);
    }
    got += size_t(n);
  }
  return v;
}

// Uniform in 0..range-1 without modulo bias.
uint32_t osRandom(uint32_t range) {
  // limit is the largest multiple of range that does not exceed UINT64_MAX. Draws at or above it
  // are repeated so that every remainder is equally likely. range must not be 0.
  const uint64_t limit = UINT64_MAX - UINT64_MAX % range;
  uint64_t v;
  do
    v = osRandom64();
  while (v >= limit);
  return uint32_t(v % range);
}

// Uniform in [0, 1).
double osFraction() { return double(osRandom64() >> 11) * 0x1.0p-53; }
} // namespace

std::string InventPassword(int32_t Length) {
  static const char vowels[] = "aeiouy";
  static const char consonants[] = "bcdfghjklmnpqrstvwxz";
  // Worked lengths: 7 gives a vowel, 2 pairs and digits appended (7 characters); 10 gives 4 pairs
  // with digits inserted at index 6 (10 characters).
  const int32_t len = Length < 4 ? 4 : (Length > 14 ? 14 : Length);
  std::string pw;
  if (len % 2 == 1)
    pw += vowels[osRandom(6)];
  for (int32_t i = 0; i < len / 2 - 1; ++i) {
    pw += consonants[osRandom(20)];
    pw += vowels[osRandom(6)];
  }
  const uint32_t num = osRandom(100);
  // Two digits with a leading zero kept: 7 becomes "07".
  const std::string digits{char('0' + num / 10), char('0' + num % 10)};
  if (pw.size() >= 7)
    pw.insert(6, digits);
  else
    pw += digits;
  return pw;
}

std::string InventPassword(int32_t Length, bool MixedCase, bool SpecialChars) {
  std::string pw = InventPassword(Length);
  // n uses the unclamped Length: Length 2 touches only 2 of the 4 characters, and Length 20 is cut
  // to 14.
  const size_t n = Length <= 0 ? 0 : std::min(size_t(Length), pw.size());
  if (MixedCase)
    for (size_t i = 0; i < n; ++i)
      if (pw[i] >= 'a' && pw[i] <= 'z' && osFraction() > 0.5)
        pw[i] = char(pw[i] - 'a' + 'A');
  if (SpecialChars) {
    static const char signs[] = "_!$%#=";
    for (size_t i = 0; i < n; ++i)
      if (osFraction() > 0.8) {
        // r runs from 1 to 16: values 1 to 6 pick a sign, values 7 to 16 pick the digits '0' to
        // '9'.
        const uint32_t r = 1 + osRandom(16);
        pw[i] = r <= 6 ? signs[r - 1] : char('0' + (r - 7));
      }
  }
  return pw;
}

} // namespace zyr

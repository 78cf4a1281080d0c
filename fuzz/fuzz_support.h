// Shared pieces of the fuzz targets: the input as a stream, as a text file
// on disk, and split into parts. Every target calls the reader of outside
// input it is named after and lets only the errors the reader documents
// pass (the library's Exception); anything else (a crash, a sanitizer
// report, another exception) is a finding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/ZYP_Application.h"
#include "platform/ZYP_Classes.h"
#include "platform/ZYP_TextFile.h"

namespace zyr::fuzz {

// The bytes as a memory stream at position 0.
inline std::unique_ptr<TMemoryStream> MemoryStream(const uint8_t *Data, size_t Size) {
  auto s = std::make_unique<TMemoryStream>();
  if (Size > 0)
    s->WriteBuffer(Data, int64_t(Size));
  s->SetPosition(0);
  return s;
}

// One scratch file per process, in TMPDIR (or /tmp), removed at exit; Ext
// ends its name (for readers that go by the extension).
class ScratchFile {
public:
  explicit ScratchFile(const char *Tag, const char *Ext = "") {
    const char *dir = std::getenv("TMPDIR");
    FName = std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") + "/zyr_fuzz_" + Tag + "_" +
            std::to_string(::getpid()) + Ext;
  }
  ~ScratchFile() { std::remove(FName.c_str()); }
  // Replaces the file's contents with the bytes and returns its name.
  const std::string &Put(const uint8_t *Data, size_t Size) {
    FILE *f = std::fopen(FName.c_str(), "wb");
    if (f == nullptr)
      std::abort(); // the scratch folder itself is broken: no run is meaningful
    if (Size > 0 && std::fwrite(Data, 1, Size, f) != Size)
      std::abort();
    std::fclose(f);
    return FName;
  }
  const std::string &Name() const { return FName; }

private:
  std::string FName;
};

// The bytes as a text file open for reading, handed to Read and closed.
template <typename Reader>
void WithTextFile(ScratchFile &File, const uint8_t *Data, size_t Size, Reader Read) {
  TextFile f(File.Put(Data, Size));
  f.Reset();
  Read(f);
  f.Close();
}

// For the targets that need the platform's application object (images):
// the offscreen platform, no display.
inline int StartOffscreenApplication(int *argc, char ***argv) {
  InitApplication(*argc, *argv, true);
  return 0;
}

// The input cut at its first n - 1 line feeds into n parts (the last part
// takes the rest, line feeds included; missing parts are empty).
inline std::vector<std::string> SplitLines(const uint8_t *Data, size_t Size, size_t n) {
  std::vector<std::string> parts(n);
  const std::string all(reinterpret_cast<const char *>(Data), Size);
  size_t from = 0;
  for (size_t k = 0; k + 1 < n; ++k) {
    const size_t lf = all.find('\n', from);
    if (lf == std::string::npos) {
      parts[k] = all.substr(from);
      return parts;
    }
    parts[k] = all.substr(from, lf - from);
    from = lf + 1;
  }
  parts[n - 1] = all.substr(from);
  return parts;
}

// The input as a text, byte for byte (not necessarily valid UTF-8).
inline std::string Text(const uint8_t *Data, size_t Size) {
  return std::string(reinterpret_cast<const char *>(Data), Size);
}

} // namespace zyr::fuzz

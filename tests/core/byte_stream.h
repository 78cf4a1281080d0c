// A memory stream holding given bytes, for the tests of the stream routines.
#pragma once

#include <string>

#include "platform/ZYP_Classes.h"

namespace zyr::test {

// Holds exactly these bytes (Latin-1, not converted), positioned at the start.
struct ByteStream : TMemoryStream {
  explicit ByteStream(const std::string &bytes) {
    if (!bytes.empty())
      WriteBuffer(bytes.data(), int64_t(bytes.size()));
    SetPosition(0);
  }
  std::string All() const { return std::string(FData.begin(), FData.end()); }
};

} // namespace zyr::test

/*
 * Keeps one process-wide table of named byte blocks, keyed by the name in ASCII upper case so that
 * lookups ignore case and guarded by a mutex. TBitmap::LoadFromResourceName looks a name up there
 * and loads the picture from a copy of its bytes.
 */
#include "platform/ZYP_Resources.h"

#include <map>
#include <mutex>
#include <utility>

#include "platform/ZYP_Classes.h"
#include "platform/ZYP_Graphics.h"

namespace zyr {

EResNotFound::~EResNotFound() = default;

namespace {
std::string upper(std::string s) {
  for (char &c : s)
    if (c >= 'a' && c <= 'z')
      c = char(c - 'a' + 'A');
  return s;
}

struct Registry {
  std::mutex Lock;
  std::map<std::string, std::pair<const uint8_t *, size_t>> Entries;
};

// A function-local static is built on first use, so registrars that run during other units' static
// setup find the table ready.
Registry &registry() {
  static Registry r;
  return r;
}
} // namespace

void RegisterResource(const std::string &Name, const uint8_t *Data, size_t Size) {
  Registry &r = registry();
  std::lock_guard<std::mutex> guard(r.Lock);
  // Both "Logo" and "logo" map to the key "LOGO", so the later registration replaces the earlier
  // one.
  r.Entries[upper(Name)] = {Data, Size};
}

bool FindResource(const std::string &Name, const uint8_t *&Data, size_t &Size) {
  Registry &r = registry();
  std::lock_guard<std::mutex> guard(r.Lock);
  const auto it = r.Entries.find(upper(Name));
  Data = it == r.Entries.end() ? nullptr : it->second.first;
  Size = it == r.Entries.end() ? 0 : it->second.second;
  return it != r.Entries.end();
}

void TBitmap::LoadFromResourceName(const std::string &ResName) {
  const uint8_t *data = nullptr;
  size_t size = 0;
  if (!FindResource(ResName, data, size))
    throw EResNotFound("Resource " + ResName + " not found");
  // The bytes are copied into a memory stream, which is rewound so that LoadFromStream reads from
  // the start.
  TMemoryStream stream;
  stream.Write(data, int64_t(size));
  stream.SetPosition(0);
  LoadFromStream(stream);
}

} // namespace zyr

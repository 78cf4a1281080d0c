// Named resources: data that a library carries inside itself (pictures)
// and registers under a name when it is loaded. Names compare without
// regard to ASCII case.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/ZYP_SysUtils.h"

namespace zyr {

// A resource asked for by a name that nobody registered:
// "Resource NAME not found".
class ZYRPLATFORM_EXPORT EResNotFound : public Exception {
public:
  using Exception::Exception;
  ~EResNotFound() override;
};

// Registers Size bytes at Data (which must stay valid while the program
// runs, as static data does) under Name; a later registration of the same
// name replaces the earlier one.
ZYRPLATFORM_EXPORT void RegisterResource(const std::string &Name, const uint8_t *Data,
                                         size_t Size);
// The data registered under Name; false (Data nullptr, Size 0) for an
// unknown name.
ZYRPLATFORM_EXPORT bool FindResource(const std::string &Name, const uint8_t *&Data, size_t &Size);

// Registers a resource when a library's static data is set up.
struct ZYRPLATFORM_EXPORT TResourceRegistrar {
  TResourceRegistrar(const char *Name, const uint8_t *Data, size_t Size) {
    RegisterResource(Name, Data, Size);
  }
};

} // namespace zyr

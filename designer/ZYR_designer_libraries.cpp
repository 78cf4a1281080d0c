// The libraries whose component classes the plugin offers: each one's
// registration routine (found in its public headers at build time), called
// once as Designer loads the plugin. The platform's own classes (the form)
// are registered from the start.
#include "designer/ZYR_designer_plugin.h"

#include "ZYR_designer_libraries.inc"

namespace zyr::designer {

void RegisterLibraries() {
  static bool done = false;
  if (done)
    return;
  done = true;
  RegisterEachLibrary();
}

} // namespace zyr::designer

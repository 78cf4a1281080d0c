#include "demo_testing.h"

#include "platform/ZYP_Forms.h"

namespace zyr::demo_testing {

std::string WriteSnapshot(TControl *Control, const std::string &Name) {
  const std::string path = std::string(ZYR_SNAPSHOT_DIR) + "/" + Name + ".png";
  SaveSnapshot(Control, path);
  return path;
}

} // namespace zyr::demo_testing

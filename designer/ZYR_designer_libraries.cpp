// The libraries whose component classes the plugin offers: each one's
// registration routine, called once as Designer loads the plugin. The
// platform's own classes (the form) are registered from the start.
#include "designer/ZYR_designer_plugin.h"

namespace zyr::designer {

void RegisterLibraries() {
  static bool done = false;
  if (done)
    return;
  done = true;
  // One call per library, as its registration routine becomes available:
  //   RegisterCoreComponents(); RegisterNumericsComponents();
  //   RegisterChartingComponents(); RegisterWidgetsComponents();
  //   RegisterWidgetsComponents2(); RegisterUrlLabComponents();
  //   RegisterGeoComponents(); RegisterMoleculeComponents();
}

} // namespace zyr::designer

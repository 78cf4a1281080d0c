// Every form of the demonstration programs, built from its document as the
// program builds it, is walked with Tab and Shift+Tab: each control that
// takes the focus from the keyboard is reached once, in the tab order, and
// none keeps the focus (the table editors and lists let Tab go on).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "demo_testing.h"
#include "harmonix/umainfrm.h"
#include "hueramp/mainfrm.h"
#include "isoline/mainfrm.h"
#include "landcal/graticule.h"
#include "landcal/main.h"
#include "meshview/mainfrm.h"
#include "quartilex/mainfrm.h"
#include "quartilex/syselect.h"
#include "scaledecomp/mainfrm.h"
#include "tab_order.h"
#include "twinpane/mainfrm.h"
#include "ureplist.h"
#include "ushared.h"

namespace zyr {
namespace {

struct TTabCase {
  const char *Name;
  // Builds the form (and its owner, when it has one) and returns the form
  // to walk; Keep holds what must be freed.
  std::function<TForm *(std::unique_ptr<TForm> &Keep)> Build;
};

template <class T> TForm *alone(std::unique_ptr<TForm> &Keep) {
  Keep.reset(new T(nullptr));
  return Keep.get();
}

const TTabCase TabCases[] = {
    {"rowsheet", &alone<TForm1>},
    {"meshview", &alone<TFrmDataVis>},
    {"scaledecomp", &alone<scaledecomp::TForm1>},
    {"twinpane", &alone<twinpane::TForm1>},
    {"harmonix", &alone<harmonix::TForm1>},
    {"linkedcharts", &alone<TFrmShared>},
    {"hueramp", &alone<hueramp::TForm1>},
    {"isoline", &alone<isoline::TForm1>},
    {"quartilex", &alone<quartilex::TForm1>},
    {"quartilex selection",
     [](std::unique_ptr<TForm> &Keep) -> TForm * {
       auto *main = new quartilex::TForm1(nullptr);
       Keep.reset(main);
       main->FrmSySelect = new quartilex::TFrmSySelect(main);
       return main->FrmSySelect;
     }},
    {"landcal", [](std::unique_ptr<TForm> &Keep) -> TForm * {
       Keep.reset(new landcal::TFrmMap(nullptr, nullptr));
       return Keep.get();
     }},
    {"landcal graticule point",
     [](std::unique_ptr<TForm> &Keep) -> TForm * {
       auto *main = new landcal::TFrmMap(nullptr, nullptr);
       Keep.reset(main);
       main->FrmGratPoint = new landcal::TFrmGratPoint(main);
       return main->FrmGratPoint;
     }},
};

TEST(DemoTabOrder, TabAndShiftTabVisitEveryStopOnceInOrder) {
  for (const TTabCase &c : TabCases) {
    SCOPED_TRACE(c.Name);
    std::unique_ptr<TForm> keep;
    TForm *f = c.Build(keep);
    ShowAndActivate(f);
    demo_testing::CheckTabWalk(f);
  }
}

} // namespace
} // namespace zyr

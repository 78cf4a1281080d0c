// Fuzz target: the report list's XML file read by the view
// (TReportListView::LoadFromXMLFile), then painted. A refused file must
// leave the list as it was.
#include <cstdlib>

#include "fuzz/fuzz_support.h"
#include "platform/ZYP_Forms.h"
#include "platform/ZYP_TestSupport.h"
#include "widgets/ZYR_replist.h"

using namespace zyr;

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
  return fuzz::StartOffscreenApplication(argc, argv);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size) {
  static fuzz::ScratchFile file("replist_view", ".xml");
  static TForm form(nullptr);
  form.SetBounds(0, 0, 320, 200);
  TReportListView view(&form);
  view.SetParent(&form);
  view.SetBounds(0, 0, 300, 180);
  view.SetSuppressPaint(true); // filled as a program fills it, painted once
  view.SetNrOfColumns(2);
  view.SetNrOfRows(1);
  view.SetElem(1, 1, "before");
  view.SetSuppressPaint(false);
  if (!view.LoadFromXMLFile(file.Put(Data, Size), "")) {
    if (view.NrOfColumns() != 2 || view.NrOfRows() != 1 || view.Elem(1, 1) != "before")
      std::abort(); // a refused file changes nothing
  }
  TBitmap shown;
  ControlImage(&view, shown);
  return 0;
}

// Fuzz target: the form-resource reader (ReadFormResource) on a fresh form,
// with every library's component classes known. It may refuse a document
// only with EFormResourceError, and then leaves the form as it was (no
// component, its caption and loading state unchanged); a document it takes
// paints (the form grabbed as Qt's tools grab it) and writes
// (WriteFormResource) to a document that reads back and writes the same
// again.
#include <cstdlib>
#include <fstream>
#include <memory>

#include "charting/ZYR_charting_register.h"
#include "chem/ZYR_molecule_register.h"
#include "fuzz/fuzz_support.h"
#include "geo/ZYR_geo_register.h"
#include "platform/ZYP_FormResource.h"
#include "platform/ZYP_Forms.h"
#include "widgets/ZYR_urllab_register.h"
#include "widgets/ZYR_widgets_register.h"

using namespace zyr;

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
  const int r = fuzz::StartOffscreenApplication(argc, argv);
  RegisterChartingComponents();
  RegisterWidgetsComponents();
  RegisterUrlLabComponents();
  RegisterGeoComponents();
  RegisterMoleculeComponents();
  return r;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size) {
  const QByteArray doc(reinterpret_cast<const char *>(Data), qsizetype(Size));
  auto form = std::make_unique<TForm>(nullptr);
  form->SetCaption("Kept");
  try {
    ReadFormResource(form.get(), doc, "fuzz.ui");
  } catch (const EFormResourceError &) {
    if (form->ComponentCount() != 0 || form->Caption() != "Kept" ||
        form->ComponentState().Contains(csLoading))
      std::abort();
    return 0;
  }
  (void)form->grab();
  const QByteArray written = WriteFormResource(form.get());
  auto again = std::make_unique<TForm>(nullptr);
  ReadFormResource(again.get(), written, "written.ui");
  const QByteArray rewritten = WriteFormResource(again.get());
  if (rewritten != written) {
    // ZYR_FUZZ_SHOW=dir: both documents kept there for a person to compare.
    if (const char *dir = std::getenv("ZYR_FUZZ_SHOW")) {
      std::ofstream(std::string(dir) + "/written.ui", std::ios::binary)
          .write(written.constData(), written.size());
      std::ofstream(std::string(dir) + "/rewritten.ui", std::ios::binary)
          .write(rewritten.constData(), rewritten.size());
    }
    std::abort();
  }
  return 0;
}

// quartilex: box plots of the columns of an editable table. With
// --snapshot the random data come from a fixed seed, so the picture
// repeats.
#include "mainfrm.h"
#include "platform/ZYP_Forms.h"
#include "syselect.h"

int main(int argc, char **argv) {
  const bool snapshot = zyr::SnapshotRequested(argc, argv);
  return zyr::RunApplication(argc, argv, [snapshot] {
    std::optional<uint32_t> seed;
    if (snapshot)
      seed = zyr::quartilex::SnapshotSeed;
    auto *form = new zyr::quartilex::TForm1(nullptr, seed);
    form->FrmSySelect = new zyr::quartilex::TFrmSySelect(form);
    return form;
  });
}

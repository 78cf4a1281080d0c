// quartilex: box plots of the columns of an editable table. With
// --snapshot the random data come from a fixed seed, so the picture
// repeats.
#include "mainfrm.h"
#include "platform/ZYP_Forms.h"
#include "syselect.h"

int main(int argc, char **argv) {
  const bool snapshot = zyr::SnapshotRequested(argc, argv);
  return zyr::RunApplication(argc, argv, [snapshot] {
    auto *form = new zyr::quartilex::TForm1(nullptr);
    form->FrmSySelect = new zyr::quartilex::TFrmSySelect(form);
    if (snapshot)
      form->FixedSeed = zyr::quartilex::SnapshotSeed;
    return form;
  });
}

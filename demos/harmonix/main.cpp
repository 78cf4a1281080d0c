// harmonix: Fourier synthesis by the inverse FFT.
#include "platform/ZYP_Forms.h"
#include "umainfrm.h"

int main(int argc, char **argv) {
  const bool snapshot = zyr::SnapshotRequested(argc, argv);
  return zyr::RunApplication(argc, argv, [snapshot] {
    auto *form = new zyr::harmonix::TForm1(nullptr);
    // The chart stays empty until the first change: a snapshot shows the
    // square wave instead.
    if (snapshot)
      form->BButSquareClick(form->BButSquare);
    return form;
  });
}

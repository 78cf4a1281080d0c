// harmonix: Fourier synthesis by the inverse FFT.
#include <cstring>

#include "platform/ZYP_Forms.h"
#include "umainfrm.h"

int main(int argc, char **argv) {
  bool snapshot = false;
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], "--snapshot", 10) == 0)
      snapshot = true;
  return zyr::RunApplication(argc, argv, [snapshot] {
    auto *form = new zyr::harmonix::TForm1(nullptr);
    form->Loaded();
    // The chart stays empty until the first change: a snapshot shows the
    // square wave instead.
    if (snapshot)
      form->BButSquareClick(form->BButSquare);
    return form;
  });
}

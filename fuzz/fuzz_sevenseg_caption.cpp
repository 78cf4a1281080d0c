// Fuzz target: the seven-segment display's reading of its caption (any
// bytes, not necessarily UTF-8), painted on four and on seven digits. Right
// of the last digit cell only the background may show: the caption never
// fills more cells than the display has.
#include <cstdlib>
#include <memory>

#include "fuzz/fuzz_support.h"
#include "platform/ZYP_Forms.h"
#include "platform/ZYP_TestSupport.h"
#include "widgets/ZYR_sevenseg.h"

using namespace zyr;

namespace {

struct Display {
  std::unique_ptr<TForm> Form;
  TSevenSeg *Seg = nullptr;
  explicit Display(int32_t Digits) {
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(0, 0, 260, 100);
    Seg = new TSevenSeg(Form.get());
    Seg->SetParent(Form.get());
    Seg->SetFrameStyle(fsNone);
    Seg->SetNumDigits(Digits);
  }
};

void paintAndCheck(Display &D) {
  TBitmap shown;
  ControlImage(D.Seg, shown);
  const int32_t m = D.Seg->Margin(), gap = D.Seg->InterDigDist();
  const int32_t cw = (D.Seg->Width() - 2 * m) / D.Seg->NumDigits() - gap;
  const int32_t end = m + D.Seg->NumDigits() * (cw + gap) - gap;
  for (int32_t x = end; x < D.Seg->Width(); ++x)
    for (int32_t y = 0; y < D.Seg->Height(); y += 4)
      if (shown.Canvas()->Pixels(x, y) != D.Seg->ColorBackGnd())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
  return fuzz::StartOffscreenApplication(argc, argv);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size) {
  // One display per digit count: the picture cache is built once for each
  // size (switching one display between the counts rebuilt it twice per
  // input, which was nearly all of the time).
  static Display four(4), seven(7);
  for (Display *d : {&four, &seven}) {
    d->Seg->SetCaption(fuzz::Text(Data, Size));
    paintAndCheck(*d);
  }
  return 0;
}

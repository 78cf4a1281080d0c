// Helpers shared by the demonstration program tests.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ZYP_Controls.h"
#include "platform/ZYP_Graphics.h"
#include "platform/ZYP_TestSupport.h"

namespace zyr::demo_testing {

// How many pixels of Color the control shows inside
// the rectangle (the whole control when R is empty).
inline int32_t CountPixels(TControl *Control, TColor Color, TRect R = TRect(0, 0, 0, 0)) {
  TBitmap bmp;
  ControlImage(Control, bmp);
  if (R.Width() <= 0 || R.Height() <= 0)
    R = TRect(0, 0, bmp.Width(), bmp.Height());
  int32_t n = 0;
  for (int32_t y = R.Top; y < R.Bottom && y < bmp.Height(); ++y)
    for (int32_t x = R.Left; x < R.Right && x < bmp.Width(); ++x)
      if ((bmp.Canvas()->Pixels(x, y) & 0xFFFFFF) == (Color & 0xFFFFFF))
        ++n;
  return n;
}

// Writes what the control shows to the snapshot folder of the build tree
// (for a person to look at) and returns the file's path.
std::string WriteSnapshot(TControl *Control, const std::string &Name);

} // namespace zyr::demo_testing

#include <memory>

namespace zyr::demo_testing {

// A form as its program starts it: built, loaded (OnCreate) and shown
// (OnShow).
template <class TFormClass> std::unique_ptr<TFormClass> StartForm() {
  std::unique_ptr<TFormClass> f(new TFormClass(nullptr));
  f->Loaded();
  ShowAndActivate(f.get());
  return f;
}

} // namespace zyr::demo_testing

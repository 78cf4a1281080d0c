// Helpers shared by the demonstration program tests.
//
// Every test of this program runs with a test timer service of its own
// (TTestTimerService, installed before the test's fixture is made and
// removed after it is gone; demo_testing.cpp): no timer of a form under
// test ticks by the clock, so what a test reads or pictures does not
// depend on how long it took (the banner's TTimer rewrites its text every
// 500 ms, its label scrolls on a timer of its own). A test that wants
// ticks makes a TTestTimerService of its own, which stands in for this one
// while it lives, and fires them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/ZYP_Controls.h"
#include "platform/ZYP_ExtCtrls.h"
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

// Every caption on Form whose text is wider than the room its control shows
// it in (the control's own width past the box, indicator, glyph, frame or
// bevel, and the part its parents leave visible), as "name: text (needs N,
// has M)". Checked: check boxes, radio buttons, push and speed buttons,
// group box and radio group titles, panel captions, single-line labels, the
// colour names of colour selectors.
std::vector<std::string> ClippedCaptions(TControl *Form);

// A form as its program starts it: read from its form resource (which
// runs OnCreate) and shown (OnShow).
template <class TFormClass> std::unique_ptr<TFormClass> StartForm() {
  std::unique_ptr<TFormClass> f(new TFormClass(nullptr));
  ShowAndActivate(f.get());
  return f;
}

// Colours whose red, green and blue differ by at most Tol.
inline ::testing::AssertionResult nearColor(TColor A, TColor B, int Tol) {
  for (int shift = 0; shift <= 16; shift += 8)
    if (std::abs(int((A >> shift) & 0xFF) - int((B >> shift) & 0xFF)) > Tol)
      return ::testing::AssertionFailure() << std::hex << A << " vs " << B;
  return ::testing::AssertionSuccess();
}

// Largest difference of one channel (red, green or blue) between two
// colours.
inline int ChannelDistance(TColor A, TColor B) {
  int d = 0;
  for (int shift : {0, 8, 16})
    d = std::max(d, std::abs(int((A >> shift) & 0xFF) - int((B >> shift) & 0xFF)));
  return d;
}

// Clicks the button of item Index of the radio group, as a user does, and
// checks that the item got chosen.
inline void ClickItem(TRadioGroup *Group, int32_t Index) {
  const TRect r = Group->ItemRect(Index);
  ASSERT_GT(r.Width(), 0) << Group->Name() << " " << Index;
  SendClick(Group, r.Left + 6, (r.Top + r.Bottom) / 2);
  ASSERT_EQ(Group->ItemIndex(), Index) << Group->Name();
}

// A fresh, empty scratch folder for the running test, named after the
// program, the process and the test.
inline std::filesystem::path ScratchDir(const std::string &Program) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() /
      ("zyr_" + Program + "_" + std::to_string(getpid()) + "_" +
       ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// The whole content of a file.
inline std::string slurp(const std::string &Path) {
  std::ifstream i(Path, std::ios::binary);
  std::stringstream s;
  s << i.rdbuf();
  return s.str();
}

} // namespace zyr::demo_testing

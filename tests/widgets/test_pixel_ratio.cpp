// Every control of the widgets library (and of the platform) on a screen
// of the program's device pixel ratio (CTest runs this at 1, 1.5 and 2):
// grabs at the device size, detail of single device pixels at ratio 2, and
// the form's picture at each ratio in pixel_ratio_widgets/.
#include <gtest/gtest.h>

#include <QDir>
#include <cmath>
#include <string>

#include "platform/ZYP_Forms.h"
#include "platform/ZYP_TestSupport.h"
#include "tests/support/pixel_ratio.h"
#include "widgets/ZYR_Meter.h"
#include "widgets/ZYR_Meter_geometry.h"
#include "widgets/ZYR_urllab_register.h"
#include "widgets/ZYR_widgets_register.h"

TEST(PixelRatio, EveryWidget) {
  zyr::RegisterWidgetsComponents();
  zyr::RegisterUrlLabComponents();
  zyr::pixel_ratio::CheckEveryControlAtScreenRatio(
      "pixel_ratio_widgets",
      {{"zyr::TGradFill", "a gradient of whole pixel rows and columns: no text or line"}});
}

// The meter's cap over the needle's pivot (a half disc on a column, or a
// disc) is one colour inside at every ratio, whatever device pixels its
// edges fall between: a table of sizes (centres on whole and half device
// pixels at 1.5) and both cap shapes. The pictures go to
// pixel_ratio_widgets/meter_<layout>_<ratio>.png.
TEST(PixelRatio, MeterCapIsWholeAtEveryRatio) {
  using namespace zyr;
  const double r = zyr::pixel_ratio::ScreenRatio();
  TForm form(nullptr);
  form.SetBounds(0, 0, 340, 260);
  auto *m = new TMeter(&form);
  m->SetParent(&form);
  m->SetValue(0.3);
  form.Show();
  QDir().mkpath("pixel_ratio_widgets");
  const struct {
    TMeterLayout Layout;
    int W, H;
  } cases[] = {{mlCirc90, 300, 200}, {mlCirc90, 200, 120}, {mlCirc90, 201, 151},
               {mlCirc90, 250, 181}, {mlCirc270, 300, 240}, {mlCirc270, 201, 201}};
  for (const auto &c : cases) {
    SCOPED_TRACE("layout " + std::to_string(int(c.Layout)) + ", " + std::to_string(c.W) + " x " +
                 std::to_string(c.H));
    m->SetMeterLayout(c.Layout);
    m->SetBounds(10, 10, c.W, c.H);
    ProcessPendingEvents();
    const QImage g = m->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const TMeterLayoutParams L =
        MeterLayoutParams(c.Layout, c.W, c.H, m->RimTop(), m->RimBottom(), m->RimSide());
    const double S = m->AnchorSize();
    const bool column = c.Layout == mlCirc90;
    const QRgb cover = QRgb(ColorToRGB(m->ColorCover())) & 0xFFFFFF;
    // Device pixels whose centres lie 2 control pixels inside the cap.
    int open = 0;
    QPoint first;
    for (int y = 0; y < g.height(); ++y)
      for (int x = 0; x < g.width(); ++x) {
        const double lx = (x + 0.5) / r, ly = (y + 0.5) / r;
        const double dx = lx - L.CX, dy = ly - L.CY;
        const bool disc = (dy < 0 || !column) && dx * dx + dy * dy < (S - 2) * (S - 2);
        const bool stem = column && ly >= L.CY && ly < c.H - m->RimBottom() &&
                          std::abs(dx) < S - 2;
        if ((disc || stem) && (g.pixel(x, y) & 0xFFFFFF) != cover && open++ == 0)
          first = QPoint(x, y);
      }
    EXPECT_EQ(open, 0) << "first at " << first.x() << "," << first.y();
    if (c.W == 300)
      g.save(QString::fromStdString("pixel_ratio_widgets/meter_" + std::to_string(int(c.Layout)) +
                                    "_" + zyr::pixel_ratio::RatioName(r) + ".png"));
    if (r == 2) {
      EXPECT_GT(zyr::pixel_ratio::MixedBlocks(g), 0) << "a 96-dpi picture enlarged";
    }
  }
}

// The first picture of a self-drawn chart control placed on a window that is
// already shown: after show() and one run of the event loop, the control's
// first grab() is the picture a control made before its window was shown
// gives, it stays so, and Qt reports nothing on the way.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "charting/ZYR_ColorScale.h"
#include "charting/ZYR_boxplot.h"
#include "charting/ZYR_kartex.h"
#include "charting/ZYR_kartex_contour.h"
#include "charting/ZYR_plot3d.h"
#include "platform/ZYP_System.h"
#include "platform/ZYP_TestSupport.h"
#include "tests/support/qt_warnings.h"

using namespace zyr;

namespace {

struct FirstPictureCase {
  const char *Name;
  // The control, a child of Parent, with what a program would give it.
  std::function<TControl *(QWidget *Parent)> Make;
};

std::vector<FirstPictureCase> Cases() {
  return {
      {"TKartex",
       [](QWidget *p) {
         auto *k = new TKartex(p);
         k->AddMoveToItem(0.1, 0.1);
         k->AddLineToItem(0.9, 0.8);
         return k;
       }},
      // Its sample column is drawn from the shared generator, seeded here.
      {"TBoxPlot",
       [](QWidget *p) {
         RandSeed = 7;
         return new TBoxPlot(p);
       }},
      // Its estimation runs the message loop between columns.
      {"TContourPlot",
       [](QWidget *p) {
         auto *c = new TContourPlot(p);
         c->OnEstimateZVal = [](TObject *, double x, double y, int32_t, int32_t, double &z,
                                uint8_t &) { z = 0.2 * x - 0.1 * y; };
         return c;
       }},
      {"TColorScale", [](QWidget *p) { return new TColorScale(p); }},
      {"TPlot3D", [](QWidget *p) { return new TPlot3D(p); }},
  };
}

QImage Grabbed(TControl *C) { return C->grab().toImage().convertToFormat(QImage::Format_RGB32); }

// The share of black pixels, for the failure message.
double BlackShare(const QImage &G) {
  int64_t black = 0;
  for (int y = 0; y < G.height(); ++y)
    for (int x = 0; x < G.width(); ++x)
      black += (G.pixel(x, y) & 0xFFFFFF) == 0;
  return G.isNull() ? 0 : double(black) / (int64_t(G.width()) * G.height());
}

} // namespace

// Each control at its default size. The reference is made in the usual
// order (the window shown after its children); the control under test is
// made on a window already shown, then shown itself, and grabbed after one
// run of the event loop. Pictures in first_picture/.
TEST(FirstPicture, ControlMadeOnAShownWindowDrawsItsPictureAtTheFirstGrab) {
  QDir().mkpath("first_picture");
  for (const FirstPictureCase &c : Cases()) {
    SCOPED_TRACE(c.Name);
    QWidget usual;
    TControl *ref = c.Make(&usual);
    usual.show();
    ProcessPendingEvents();
    const QImage expected = Grabbed(ref);

    QWidget window;
    window.show();
    ProcessPendingEvents();
    QImage first, later;
    std::vector<std::string> messages;
    {
      zyr::testing::TWarnings seen;
      TControl *control = c.Make(&window);
      control->show();
      QCoreApplication::processEvents();
      first = Grabbed(control);
      ProcessPendingEvents();
      later = Grabbed(control);
      messages = seen.Take();
    }
    first.save(QString("first_picture/%1.png").arg(c.Name));

    ASSERT_FALSE(expected.isNull());
    EXPECT_EQ(first, expected) << "black: " << BlackShare(first) << " of the first grab, "
                               << BlackShare(expected) << " of the usual one";
    EXPECT_EQ(later, expected);
    EXPECT_TRUE(messages.empty()) << messages.size() << " messages, the first: "
                                  << (messages.empty() ? "" : messages.front());
  }
}

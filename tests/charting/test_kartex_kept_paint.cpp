// Chart control: a paint keeps what it worked out from settings that did
// not change (the axes' label plans, the measured label widths, the
// toolkit's font of the canvas: tests/platform). After any of those settings changes, the
// next picture must be the one a fresh chart with the new settings draws.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "kartex_support.h"

using namespace zyr;
using namespace zyr::kartex_testing;

namespace {

// A painting chart with two visible layers' axes and a caption, its
// layer 1 running 0..1.7 in x and -3..12 in y; Before, when given, is
// applied before its first paint.
std::unique_ptr<PaintableKartex> labelledChart(ChartForm &F,
                                               const std::function<void(TKartex &)> &Before) {
  auto k = std::make_unique<PaintableKartex>(nullptr);
  k->SetAutoRedraw(false);
  k->SetParent(F.Form.get());
  k->SetBounds(0, 0, 420, 300);
  k->SetWindColor(clWhite);
  k->SetCaption("kept");
  k->SetRange(1, 0, -3, 1.7L, 12);
  k->Scale1X()->SetCaption("x axis");
  k->Scale1Y()->SetCaption("y axis");
  k->AddMoveToItem(0.1, -2.0);
  k->AddLineToItem(1.5, 11.0);
  if (Before)
    Before(*k);
  k->SetAutoRedraw(true);
  k->Paint();
  return k;
}

void setFontOf(TScaleProps *P, const std::function<void(TFont &)> &Change) {
  TFont f;
  f.Assign(P->Font());
  Change(f);
  P->SetFont(&f);
}

// Pixels in which two pictures differ (-1: the sizes differ).
int differing(TBitmap &A, TBitmap &B) {
  if (A.Width() != B.Width() || A.Height() != B.Height())
    return -1;
  const std::vector<TColor> a = testing_graphics::Pixels(A), b = testing_graphics::Pixels(B);
  int n = 0;
  for (size_t i = 0; i < a.size(); ++i)
    n += a[i] != b[i];
  return n;
}

struct Change {
  const char *Name;
  std::function<void(TKartex &)> Apply;
};

} // namespace

// Each change after a paint (and after a second one, so that anything
// kept from the first is in use), against a fresh chart given the change
// before its first paint: the control bitmaps are equal, and the change
// shows (the picture is not the one before it).
TEST(KartexKeptPaint, EveryChangeAfterAPaintDrawsWhatAFreshChartDraws) {
  const std::vector<Change> changes = {
      {"x decimal places", [](TKartex &k) { k.Scale1X()->SetDecPlaces(3); }},
      {"y decimal places", [](TKartex &k) { k.Scale1Y()->SetDecPlaces(-1); }},
      {"x inscription", [](TKartex &k) { k.Scale1X()->SetScaleInscript("<&>"); }},
      {"y user texts",
       [](TKartex &k) {
         k.Scale1Y()->SetLabelType(ftUserText);
         k.Scale1Y()->SetUserTickText("low|mid|high|top");
       }},
      {"x minimum ticks", [](TKartex &k) { k.Scale1X()->SetMinTicks(9); }},
      {"y short ticks off", [](TKartex &k) { k.Scale1Y()->SetShortTicks(false); }},
      {"x range", [](TKartex &k) { k.SetRange(1, -250, -3, 1750, 12); }},
      {"y range moved by a little", [](TKartex &k) { k.SetRange(1, 0, -3.25L, 1.7L, 12); }},
      {"y logarithmic", [](TKartex &k) {
         k.SetRange(1, 0, 1, 1.7L, 5000);
         k.Scale1Y()->SetLogarithmic(true);
       }},
      {"x scale colour", [](TKartex &k) { k.Scale1X()->SetColorScale(clRed); }},
      {"x font size", [](TKartex &k) { setFontOf(k.Scale1X(), [](TFont &f) { f.SetSize(14); }); }},
      {"y font bold",
       [](TKartex &k) { setFontOf(k.Scale1Y(), [](TFont &f) { f.SetStyle(TFontStyles{fsBold}); }); }},
      {"y font name",
       [](TKartex &k) { setFontOf(k.Scale1Y(), [](TFont &f) { f.SetName("DejaVu Serif"); }); }},
      {"y font colour",
       [](TKartex &k) { setFontOf(k.Scale1Y(), [](TFont &f) { f.SetColor(clBlue); }); }},
      {"chart font size", [](TKartex &k) { k.Font()->SetSize(16); }},
      {"chart font colour", [](TKartex &k) { k.Font()->SetColor(clGreen); }},
      {"caption", [](TKartex &k) { k.SetCaption("a longer caption, measured anew"); }},
      {"size", [](TKartex &k) { k.SetBounds(0, 0, 333, 251); }},
      {"left margin", [](TKartex &k) { k.SetMarginLeft(k.MarginLeft() + 23); }},
  };
  for (const Change &c : changes) {
    ChartForm f;
    auto painted = labelledChart(f, nullptr);
    painted->Paint();
    TBitmap before;
    before.Assign(painted->ControlBitmap());
    c.Apply(*painted);
    painted->Paint();

    ChartForm g;
    auto fresh = labelledChart(g, c.Apply);

    EXPECT_EQ(differing(*painted->ControlBitmap(), *fresh->ControlBitmap()), 0) << c.Name;
    if (before.Width() == painted->ControlBitmap()->Width() &&
        before.Height() == painted->ControlBitmap()->Height()) {
      EXPECT_GT(differing(before, *painted->ControlBitmap()), 0) << c.Name << " shows no change";
    }
    if (const char *dir = std::getenv("ZYR_SNAPSHOT_DIR"))
      painted->ControlBitmap()->SaveToFile(std::string(dir) + "/kept_" + c.Name + ".png");
  }
}

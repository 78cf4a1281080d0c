// A control showing a bitmap's pixels as its own (ShowPicture) without a
// copy: the control and the bitmap keep their own pixels whichever is drawn
// on, in every order; where the canvas or the bitmap asks for more than a
// copy of every pixel, the picture is drawn as Draw draws it; giving the
// pixels back (UnsharePicture) keeps those outside the part to be drawn
// anew; a repaint skips the fill only for a paint that covers the image.
// Also in a plain Qt program.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGridLayout>
#include <QMainWindow>
#include <QWidget>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/ZYP_Controls.h"
#include "platform/ZYP_TestSupport.h"
#include "tests/platform/graphics_helpers.h"
#include "tests/support/qt_host.h"

using namespace zyr;
using namespace zyr::testing_graphics;

namespace {

constexpr int W = 90, H = 60;

// Shows Picture in Paint; Covers: whether it says so (PaintCoversImage).
class TPictureBox : public TCustomControl {
public:
  explicit TPictureBox(TComponent *AOwner) : TCustomControl(AOwner) {
    SetBounds(0, 0, W, H);
    SetColor(0x203040);
    Picture.SetSize(W, H);
  }
  TBitmap Picture;
  bool Covers = true, Shows = true;
  int Paints = 0;
  using TControl::ShowPicture;
  using TControl::UnsharePicture;

protected:
  void Paint() override {
    ++Paints;
    if (Shows)
      ShowPicture(&Picture);
  }
  bool PaintCoversImage() const override { return Covers; }
};

std::vector<TColor> shownBy(TControl &C) {
  TBitmap b;
  ControlImage(&C, b);
  return Pixels(b);
}

// A picture of stripes and a diagonal, different for each Seed.
void paintPicture(TBitmap &B, int Seed) {
  TCanvas &c = *B.Canvas();
  for (int y = 0; y < B.Height(); ++y)
    for (int x = 0; x < B.Width(); ++x)
      c.SetPixels(x, y, TColor(0x010203 * ((x / 7 + y / 5 + Seed) % 40)));
  c.Pen()->SetColor(0x00FFFF);
  c.MoveTo(0, Seed % 10);
  c.LineTo(B.Width(), B.Height() - Seed % 10);
}

// Strokes a host might draw: a line and a filled rectangle.
void scribble(TCanvas &C, int N) {
  C.Pen()->SetMode(pmCopy);
  C.Pen()->SetStyle(psSolid);
  C.Pen()->SetWidth(1);
  C.Pen()->SetColor(N % 2 ? 0xFF00FF : 0x808000);
  C.MoveTo(2 + N, 1);
  C.LineTo(W - 3 - N, H - 2);
  C.Brush()->SetStyle(bsSolid);
  C.Brush()->SetColor(N % 2 ? 0x008080 : 0x800000);
  C.FillRect(TRect(4 + N, 30, 40 + N, 36));
}

// The same strokes on a bitmap holding Px.
std::vector<TColor> scribbled(const std::vector<TColor> &Px, int N) {
  TBitmap b(W, H);
  PutPixels(b, Px);
  scribble(*b.Canvas(), N);
  return Pixels(b);
}

} // namespace

// Whatever is drawn on the control or on the picture after it was shown
// changes that one alone, in every order, through the canvas or scan lines.
TEST(SharedPicture, ControlAndPictureKeepTheirOwnPixels) {
  enum Op { Show, Repaint, DrawControl, DrawPicture, PokePicture, NewPicture };
  const std::vector<std::vector<Op>> orders = {
      {Show, DrawControl, DrawPicture, Show, DrawPicture, DrawControl},
      {Show, DrawPicture, DrawControl, Show, Show, PokePicture, DrawControl},
      {Repaint, PokePicture, Repaint, DrawControl, DrawControl, Repaint, DrawPicture},
      {Show, NewPicture, DrawControl, Show, NewPicture, Repaint, PokePicture},
  };
  for (size_t i = 0; i < orders.size(); ++i) {
    SCOPED_TRACE("order " + std::to_string(i));
    TPictureBox c(nullptr);
    paintPicture(c.Picture, 1);
    std::vector<TColor> control = shownBy(c), picture = Pixels(c.Picture);
    int n = 0;
    for (Op op : orders[i]) {
      SCOPED_TRACE("step " + std::to_string(n));
      switch (op) {
      case Show: c.ShowPicture(&c.Picture); control = picture; break;
      case Repaint: c.Invalidate(); control = picture; break;
      case DrawControl:
        scribble(*c.Canvas(), n);
        control = scribbled(control, n);
        break;
      case DrawPicture:
        scribble(*c.Picture.Canvas(), n);
        picture = scribbled(picture, n);
        break;
      case PokePicture:
        // Bytes B, G, R of pixel (x, 3) of a 32-bit bitmap.
        for (int x = 0; x < W; x += 2) {
          uint8_t *row = c.Picture.ScanLine(3);
          row[4 * x] = 0x65;
          row[4 * x + 1] = 0x43;
          row[4 * x + 2] = 0x21;
          picture[size_t(3 * W + x)] = 0x654321;
        }
        break;
      case NewPicture:
        paintPicture(c.Picture, n + 3);
        picture = Pixels(c.Picture);
        break;
      }
      ASSERT_EQ(shownBy(c), control);
      ASSERT_EQ(Pixels(c.Picture), picture);
      ++n;
    }
  }
}

// Where Draw would not copy every pixel, ShowPicture draws as Draw does:
// the canvas clipped or moved, another copy mode, a transparent picture,
// a picture of another size or pixel format.
TEST(SharedPicture, PicturesDrawnOtherwiseThanByACopyAreDrawn) {
  struct Case {
    const char *Name;
    std::function<void(TCanvas &, TBitmap &)> Set;
  };
  const std::vector<Case> cases = {
      {"plain", [](TCanvas &, TBitmap &) {}},
      {"clipped", [](TCanvas &C, TBitmap &) { C.SetClipRect(TRect(10, 5, 50, 40)); }},
      {"moved", [](TCanvas &C, TBitmap &) { C.SetOrigin(7, -3); }},
      {"inverted", [](TCanvas &C, TBitmap &) { C.SetCopyMode(cmSrcInvert); }},
      {"transparent",
       [](TCanvas &, TBitmap &P) {
         P.SetTransparent(true);
         P.SetTransparentMode(tmFixed);
         P.SetTransparentColor(0x00FFFF);
       }},
      {"smaller", [](TCanvas &, TBitmap &P) { P.SetSize(W - 11, H - 4); }},
      {"larger", [](TCanvas &, TBitmap &P) { P.SetSize(W + 5, H); }},
      {"24-bit", [](TCanvas &, TBitmap &P) { P.SetPixelFormat(pf24bit); }},
  };
  for (const Case &k : cases) {
    SCOPED_TRACE(k.Name);
    TPictureBox c(nullptr);
    paintPicture(c.Picture, 2);
    scribble(*c.Canvas(), 1);
    // What Draw gives: on a bitmap holding the control's pixels, with the
    // same canvas settings.
    TBitmap want(W, H);
    PutPixels(want, shownBy(c));
    k.Set(*c.Canvas(), c.Picture);
    k.Set(*want.Canvas(), c.Picture);
    want.Canvas()->Draw(0, 0, &c.Picture);
    const std::vector<TColor> picture = Pixels(c.Picture);
    c.ShowPicture(&c.Picture);
    EXPECT_EQ(shownBy(c), Pixels(want));
    // And the two stay apart.
    scribble(*c.Canvas(), 2);
    EXPECT_EQ(Pixels(c.Picture), picture);
  }
}

// Giving the pixels back keeps those of the picture outside the stale
// rectangle (clipped to the image), and the picture keeps its own.
TEST(SharedPicture, UnsharingKeepsThePixelsOutsideTheStalePart) {
  const std::vector<TRect> stale = {TRect(),           TRect(0, 0, W, H),   TRect(10, 8, 50, 30),
                                    TRect(-5, 20, 30, H + 9), TRect(60, -4, W + 3, 12),
                                    TRect(W + 1, 0, W + 9, H), TRect(30, 30, 30, 50)};
  for (const TRect &r : stale) {
    SCOPED_TRACE(std::to_string(r.Left) + "," + std::to_string(r.Top) + "," +
                 std::to_string(r.Right) + "," + std::to_string(r.Bottom));
    TPictureBox c(nullptr);
    c.Shows = false;
    shownBy(c); // painted once: no paint is pending
    // An earlier picture, so that the control has pixels of its own to take
    // back, then the one shown now.
    paintPicture(c.Picture, 4);
    c.ShowPicture(&c.Picture);
    paintPicture(c.Picture, 5);
    c.ShowPicture(&c.Picture);
    const std::vector<TColor> picture = Pixels(c.Picture);
    c.UnsharePicture(r);
    const std::vector<TColor> shown = shownBy(c);
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x)
        if (!r.Contains(TPoint(x, y))) {
          ASSERT_EQ(shown[size_t(y * W + x)], picture[size_t(y * W + x)]) << x << "," << y;
        }
    // The picture drawn on now is copied no more: the control keeps what
    // it shows.
    scribble(*c.Picture.Canvas(), 3);
    EXPECT_EQ(shownBy(c), shown);
    // Shown again after that.
    c.ShowPicture(&c.Picture);
    EXPECT_EQ(shownBy(c), Pixels(c.Picture));
  }
}

// A repaint fills the image with the control's colour before Paint unless
// the control says its paint covers the image.
TEST(SharedPicture, RepaintFillsUnlessThePaintCoversTheImage) {
  for (bool covers : {false, true}) {
    SCOPED_TRACE(covers);
    TPictureBox c(nullptr);
    c.Covers = covers;
    c.Shows = false;
    shownBy(c);
    scribble(*c.Canvas(), 1);
    const std::vector<TColor> drawn = shownBy(c);
    ASSERT_NE(drawn, std::vector<TColor>(size_t(W * H), ColorToRGB(c.Color())));
    c.Invalidate();
    const std::vector<TColor> after = shownBy(c);
    if (covers)
      EXPECT_EQ(after, drawn);
    else
      EXPECT_EQ(after, std::vector<TColor>(size_t(W * H), ColorToRGB(c.Color())));
  }
}

// In a plain Qt program (main window, grid layout, dark palette): what the
// window system shows is the picture, then what a host draws on the
// control, then the picture again after a repaint; resizing shows the
// control colour where the picture does not reach.
TEST(SharedPicture, InAQtProgram) {
  qt_host::PaletteGuard palette;
  QApplication::setPalette(qt_host::DarkPalette());
  QMainWindow window;
  auto *central = new QWidget(&window);
  auto *grid = new QGridLayout(central);
  auto *c = new TPictureBox(nullptr);
  c->Covers = false;
  grid->addWidget(c, 0, 0);
  window.setCentralWidget(central);
  window.show();
  QApplication::processEvents();
  c->setFixedSize(W, H);
  QApplication::processEvents();
  paintPicture(c->Picture, 6);
  c->Repaint();
  TBitmap grabbed;
  GrabControl(c, grabbed);
  EXPECT_EQ(Pixels(grabbed), Pixels(c->Picture));

  const std::vector<TColor> picture = Pixels(c->Picture);
  scribble(*c->Canvas(), 1);
  QApplication::processEvents();
  GrabControl(c, grabbed);
  EXPECT_EQ(Pixels(grabbed), scribbled(picture, 1));
  EXPECT_EQ(Pixels(c->Picture), picture);

  c->Repaint();
  GrabControl(c, grabbed);
  EXPECT_EQ(Pixels(grabbed), picture);

  c->setFixedSize(W + 20, H + 10);
  QApplication::processEvents();
  GrabControl(c, grabbed);
  ASSERT_EQ(grabbed.Width(), W + 20);
  Reader px(grabbed);
  EXPECT_EQ(px(W + 10, 5), ColorToRGB(c->Color()));
  EXPECT_EQ(px(5, 5), picture[size_t(5 * W + 5)]);
}

// The image (a picture drawn on through its canvas) and the splitter that
// resizes the aligned control before it, driven by sent input.
#include <gtest/gtest.h>

#include <memory>

#include "platform/ZYP_ExtCtrls_graphic.h"
#include "platform/ZYP_Forms.h"
#include "platform/ZYP_TestSupport.h"

namespace zyr {
namespace {

class GraphicCtrlsTest : public ::testing::Test {
protected:
  void SetUp() override {
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(0, 0, 400, 300);
    Form->SetColor(clWhite);
    ShowAndActivate(Form.get());
  }
  template <class T> T *Add(TAlign A, int32_t L, int32_t T0, int32_t W, int32_t H) {
    auto *c = new T(Form.get());
    c->SetParent(Form.get());
    c->SetAlign(A);
    c->SetBounds(L, T0, W, H);
    return c;
  }
  std::unique_ptr<TForm> Form;
};

TEST_F(GraphicCtrlsTest, ImageShowsWhatItsCanvasDrew) {
  auto *im = Add<TImage>(alNone, 20, 30, 60, 20);
  EXPECT_EQ(ControlPixel(im, 5, 5), clWhite);
  TCanvas *k = im->Canvas();
  ASSERT_NE(im->Picture()->Bitmap(), nullptr);
  EXPECT_EQ(im->Picture()->Width(), 60);
  EXPECT_EQ(im->Picture()->Height(), 20);
  k->Brush()->SetColor(clRed);
  k->Pen()->SetColor(clRed);
  k->Rectangle(0, 0, 60, 20);
  EXPECT_EQ(ControlPixel(im, 0, 0), clRed);
  EXPECT_EQ(ControlPixel(im, 59, 19), clRed);
  EXPECT_EQ(ControlPixel(Form.get(), 19, 30), clWhite);
  // A second drawing replaces the first; the picture keeps its size.
  k = im->Canvas();
  k->Brush()->SetColor(clBlue);
  k->FillRect(TRect(0, 0, 30, 20));
  EXPECT_EQ(ControlPixel(im, 10, 10), clBlue);
  EXPECT_EQ(ControlPixel(im, 40, 10), clRed);
  EXPECT_EQ(im->Picture()->Width(), 60);
}

TEST_F(GraphicCtrlsTest, StretchedImageFillsTheControl) {
  auto *im = Add<TImage>(alNone, 0, 0, 40, 40);
  TBitmap b(2, 2);
  b.Canvas()->Brush()->SetColor(clLime);
  b.Canvas()->FillRect(TRect(0, 0, 2, 2));
  TPicture p;
  p.SetGraphic(&b);
  im->SetPicture(&p);
  EXPECT_EQ(ControlPixel(im, 1, 1), clLime);
  EXPECT_EQ(ControlPixel(im, 30, 30), clWhite);
  im->SetStretch(true);
  EXPECT_EQ(ControlPixel(im, 30, 30), clLime);
}

// Left panel, splitter, client panel; and the same on the right side.
TEST_F(GraphicCtrlsTest, SplitterDragResizesTheControlBeforeIt) {
  struct Case {
    TAlign Align;
    int32_t Drag;     // mouse travel along the axis
    int32_t Expected; // the resized control's extent afterwards
  } cases[] = {
      {alLeft, 50, 150}, {alLeft, -70, 30},  {alLeft, -200, 30}, {alLeft, 500, 367},
      {alRight, 50, 50}, {alRight, -80, 180}, {alTop, 40, 140},   {alBottom, -40, 140},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(int(c.Align));
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(0, 0, 400, 300);
    ShowAndActivate(Form.get());
    // The control lies at the outer edge, the splitter inside of it.
    auto *side = Add<TImage>(c.Align, c.Align == alRight ? 300 : 0, c.Align == alBottom ? 200 : 0,
                             100, 100);
    auto *split = Add<TSplitter>(c.Align, 0, 0, 3, 3);
    auto *rest = Add<TImage>(alClient, 0, 0, 10, 10);
    const bool horiz = c.Align == alLeft || c.Align == alRight;
    int moved = 0;
    split->OnMoved = [&](TObject *S) {
      EXPECT_EQ(S, split);
      ++moved;
    };
    SendMouseDown(split, mbLeft, {}, 1, 1);
    SendMouseMove(split, {}, horiz ? 1 + c.Drag : 1, horiz ? 1 : 1 + c.Drag);
    SendMouseUp(split, mbLeft, {}, horiz ? 1 + c.Drag : 1, horiz ? 1 : 1 + c.Drag);
    EXPECT_EQ(split->Resized(), side);
    EXPECT_EQ(horiz ? side->Width() : side->Height(), c.Expected);
    EXPECT_EQ(moved, 1);
    // The rest fills what is left, beside the splitter.
    EXPECT_EQ(horiz ? rest->Width() : rest->Height(),
              (horiz ? 400 : 300) - c.Expected - 3);
    if (c.Align == alLeft) {
      EXPECT_EQ(split->Left(), c.Expected);
    }
    // A move without the button pressed resizes nothing.
    SendMouseMove(split, {}, 1, 1);
    EXPECT_EQ(horiz ? side->Width() : side->Height(), c.Expected);
  }
}

TEST_F(GraphicCtrlsTest, SplitterWithoutNeighbourDoesNothing) {
  auto *split = Add<TSplitter>(alLeft, 0, 0, 3, 3);
  auto *rest = Add<TImage>(alClient, 0, 0, 10, 10);
  int moved = 0;
  split->OnMoved = [&](TObject *) { ++moved; };
  SendMouseDown(split, mbLeft, {}, 1, 1);
  SendMouseMove(split, {}, 60, 1);
  SendMouseUp(split, mbLeft, {}, 60, 1);
  EXPECT_EQ(split->Resized(), nullptr);
  EXPECT_EQ(moved, 0);
  EXPECT_EQ(rest->Width(), 397);
}

} // namespace
} // namespace zyr

// Thumbnail view: grid geometry, slides drawn from the host's requests (read
// by pixels), selection and the focus frame driven by mouse events.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/ZYP_Forms.h"
#include "platform/ZYP_TestSupport.h"
#include "snapshot.h"
#include "widgets/ZYR_Thumbnails.h"

using namespace zyr;
using zyr::widget_testing::WriteSnapshot;

namespace {

constexpr TColor kBack = 0x00FF00, kCover = 0x808000, kSel = 0x800080, kFocus = 0x00FFFF;
constexpr TColor kRed = 0x0000FF, kMark = 0xFF00FF;

struct ThumbFixture : ::testing::Test {
  std::unique_ptr<TForm> Form;
  TThumbnails *Th = nullptr;

  void SetUp() override {
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(0, 0, 500, 500);
    Th = new TThumbnails(Form.get());
    Th->SetParent(Form.get());
    Th->SetColorBackGnd(kBack);
    Th->SetColorCover(kCover);
    Th->SetColorSelected(kSel);
    Th->SetColorFocus(kFocus);
    Th->SetColorMark(kMark);
  }

  // What the control shows now.
  std::unique_ptr<TBitmap> Shot() {
    auto b = std::make_unique<TBitmap>();
    ControlImage(Th, *b);
    return b;
  }
  TColor Px(int32_t x, int32_t y) { return ControlPixel(Th, x, y); }
  void Paint() { FlushPaint(Th); }
  // Every slide answers the same way.
  void Answer(TImageRequestProcessing How, int32_t Mark = -1) {
    Th->OnImageRequest = [How, Mark](TObject *, int32_t, TImageRequestProcessing &h, int32_t &m,
                                     TBitmap &) {
      h = How;
      m = Mark;
    };
  }
  // Number of pixels of Ink inside (x0, y0)-(x1, y1), ends included.
  static int Count(TBitmap &b, TColor Ink, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    int n = 0;
    for (int32_t y = y0; y <= y1; ++y)
      for (int32_t x = x0; x <= x1; ++x)
        n += b.Canvas()->Pixels(x, y) == Ink ? 1 : 0;
    return n;
  }
};

// ---- geometry --------------------------------------------------------------------------

TEST_F(ThumbFixture, DefaultsGiveOneSlidePerRowAtPitch136) {
  EXPECT_EQ(Th->Width(), 260);
  EXPECT_EQ(Th->Height(), 400);
  Paint();
  EXPECT_EQ(Th->NumSlidesHoriz(), 1); // (260 - 20 + 2) div 136
  EXPECT_EQ(Th->NumSlidesVert(), 3);  // 400 div 136 + 1
  int32_t x = 0, y = 0;
  Th->CalcSlidePos(2, x, y);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 136 + 2 + 10);
  // The painted slide covers b + 2m = 134 pixels from its corner.
  Answer(irpShowFrameOnly);
  Th->SetOuterFrameStyle(fsNone);
  Paint();
  EXPECT_EQ(Px(10, 148), kCover);
  EXPECT_EQ(Px(144, 282), kCover);
  EXPECT_EQ(Px(145, 200), kBack);
  EXPECT_EQ(Px(50, 147), kBack);
  EXPECT_EQ(Px(50, 283), kBack);
}

TEST_F(ThumbFixture, FirstThumbIdxAlignsToRowsAndShiftsTheGrid) {
  Th->SetWidth(400);
  Answer(irpShowFrameOnly);
  Th->SetOuterFrameStyle(fsNone);
  Paint();
  ASSERT_EQ(Th->NumSlidesHoriz(), 2);
  int32_t x = 0, y = 0;
  Th->CalcSlidePos(5, x, y);
  EXPECT_EQ(y, 2 * 136 + 12);

  Th->SetFirstThumbIdx(4);
  EXPECT_DOUBLE_EQ(Th->FirstThumbIdx(), 3.5);
  Th->CalcSlidePos(5, x, y);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 136 + 12 - 68); // one row up, then half a row more
  Paint();
  EXPECT_EQ(Px(20, y), kCover);
  EXPECT_EQ(Px(20, y - 1), kBack);
  EXPECT_EQ(Px(20, y + 134), kCover);
  EXPECT_EQ(Px(20, y + 135), kBack);

  // Starting a row: shown unscrolled; clamped to Min..Max.
  Th->SetFirstThumbIdx(5);
  EXPECT_DOUBLE_EQ(Th->FirstThumbIdx(), 5.0);
  Th->SetFirstThumbIdx(-7);
  EXPECT_DOUBLE_EQ(Th->FirstThumbIdx(), 1.0);
  Th->SetFirstThumbIdx(1000);
  EXPECT_DOUBLE_EQ(Th->FirstThumbIdx(), 99.5); // row 99-100, slide 100 half-way
}

TEST_F(ThumbFixture, RowLengthChangeReAlignsTheScrollPosition) {
  Th->SetWidth(400);
  Paint();
  Th->SetFirstThumbIdx(3); // starts a row of two
  EXPECT_DOUBLE_EQ(Th->FirstThumbIdx(), 3.0);
  Th->SetWidth(540); // three per row: 3 lies in row 1-3
  Paint();
  EXPECT_EQ(Th->NumSlidesHoriz(), 3);
  EXPECT_DOUBLE_EQ(Th->FirstThumbIdx(), 1.0 + 2.0 / 3.0);
}

TEST_F(ThumbFixture, CalcSlideIndexHitsSlidesAndMissesGapsBordersAndRange) {
  Th->SetWidth(400);
  Paint();
  ASSERT_EQ(Th->NumSlidesHoriz(), 2);
  struct Case {
    int32_t x, y, slide;
  };
  const Case cases[] = {
      {10, 12, 1},  {144, 146, 1}, // corners of slide 1, both included
      {145, 50, 0},                // gap between columns
      {146, 50, 2},  {279, 50, 2},
      {50, 147, 0},                // gap between rows
      {50, 148, 3},  {146, 148, 4},
      {9, 50, 0},    {50, 11, 0},  // left of the grid, above slide 1
      {50, 9, 0},                  // the top band
      {290, 50, 0},                // right of the last column
      {50, 391, 0},                // the bottom band
      {-5, -5, 0},   {5000, 5000, 0},
  };
  for (const Case &c : cases)
    EXPECT_EQ(Th->CalcSlideIndex(c.x, c.y), c.slide) << c.x << "," << c.y;

  // Outside Min..Max there is no slide.
  Th->SetMax(3);
  EXPECT_EQ(Th->CalcSlideIndex(146, 148), 0);
  EXPECT_EQ(Th->CalcSlideIndex(50, 148), 3);
  Th->SetMin(2);
  EXPECT_EQ(Th->CalcSlideIndex(10, 12), 0);
  EXPECT_EQ(Th->CalcSlideIndex(146, 50), 2);

  // Scrolled by half a row: slide 3 starts at y = -56.
  Th->SetMin(1);
  Th->SetMax(100);
  Th->SetFirstThumbIdx(4);
  EXPECT_EQ(Th->CalcSlideIndex(20, 20), 3);
  EXPECT_EQ(Th->CalcSlideIndex(20, 78), 3);
  EXPECT_EQ(Th->CalcSlideIndex(20, 79), 0);
  EXPECT_EQ(Th->CalcSlideIndex(20, 80), 5);
}

TEST_F(ThumbFixture, SettersClampTheirValues) {
  using Set = void (*)(TThumbnails *, int32_t);
  using Get = int32_t (*)(const TThumbnails *);
  struct Case {
    const char *name;
    Set set;
    Get get;
    int32_t in, out;
  };
  const Set size = [](TThumbnails *t, int32_t v) { t->SetSlideSize(v); };
  const Get sizeOf = [](const TThumbnails *t) { return t->SlideSize(); };
  const Set dist = [](TThumbnails *t, int32_t v) { t->SetSlideDistance(v); };
  const Get distOf = [](const TThumbnails *t) { return t->SlideDistance(); };
  const Set margin = [](TThumbnails *t, int32_t v) { t->SetSlideMargin(v); };
  const Get marginOf = [](const TThumbnails *t) { return t->SlideMargin(); };
  const Set focus = [](TThumbnails *t, int32_t v) { t->SetFocusLinewidth(v); };
  const Get focusOf = [](const TThumbnails *t) { return t->FocusLinewidth(); };
  const Set max = [](TThumbnails *t, int32_t v) { t->SetMax(v); };
  const Get maxOf = [](const TThumbnails *t) { return t->Max(); };
  const Set min = [](TThumbnails *t, int32_t v) { t->SetMin(v); };
  const Get minOf = [](const TThumbnails *t) { return t->Min(); };
  const Case cases[] = {
      {"size low", size, sizeOf, 10, 50},
      {"size high", size, sizeOf, 1000, 260},
      {"distance low", dist, distOf, -5, 0},
      {"distance high", dist, distOf, 500, 100},
      {"margin low", margin, marginOf, -1, 0},
      {"margin high", margin, marginOf, 101, 100},
      {"focus low", focus, focusOf, -3, 0},
      {"focus high", focus, focusOf, 11, 10},
      {"max low", max, maxOf, 0, 1},
      {"min above max", min, minOf, 5, 1},
  };
  for (const Case &c : cases) {
    c.set(Th, c.in);
    EXPECT_EQ(c.get(Th), c.out) << c.name;
  }
  // A control too small for any slide: sizes of 0 draw and hit nothing.
  Th->SetWidth(0);
  Th->SetSlideSize(10);
  Th->SetSlideMargin(0);
  Th->SetSlideDistance(0);
  EXPECT_EQ(Th->SlideSize(), 0);
  Paint();
  EXPECT_EQ(Th->CalcSlideIndex(5, 5), 0);
  Th->SetWidth(100);
  Th->SetFirstThumbIdx(std::numeric_limits<double>::quiet_NaN());
  EXPECT_DOUBLE_EQ(Th->FirstThumbIdx(), 1.0);
}

// ---- rendering ---------------------------------------------------------------------------

TEST_F(ThumbFixture, WideImageIsScaledIntoTheSlideAndCentredVertically) {
  TBitmap wide(300, 100);
  wide.Canvas()->Brush()->SetColor(kRed);
  wide.Canvas()->FillRect(TRect(0, 0, 300, 100));
  TBitmap tall(50, 200);
  tall.Canvas()->Brush()->SetColor(kRed);
  tall.Canvas()->FillRect(TRect(0, 0, 50, 200));
  Th->OnImageRequest = [&](TObject *, int32_t n, TImageRequestProcessing &h, int32_t &,
                           TBitmap &buf) {
    h = irpShowSlide;
    buf.Assign(n == 1 ? &wide : &tall);
  };
  Paint();
  auto shot = Shot();
  TBitmap &b = *shot;
  // Slide 1 at (10, 12), margin 7: 120 x 40 from (17, 59).
  EXPECT_EQ(Count(b, kRed, 10, 12, 144, 146), 120 * 40);
  EXPECT_EQ(b.Canvas()->Pixels(17, 59), kRed);
  EXPECT_EQ(b.Canvas()->Pixels(136, 98), kRed);
  EXPECT_NE(b.Canvas()->Pixels(17, 58), kRed);
  EXPECT_NE(b.Canvas()->Pixels(17, 99), kRed);
  // Slide 2 at (10, 148): 30 x 120, centred horizontally from x = 62.
  EXPECT_EQ(Count(b, kRed, 10, 148, 144, 282), 30 * 120);
  EXPECT_EQ(b.Canvas()->Pixels(62, 155), kRed);
  EXPECT_EQ(b.Canvas()->Pixels(91, 274), kRed);
  EXPECT_NE(b.Canvas()->Pixels(61, 155), kRed);
  EXPECT_NE(b.Canvas()->Pixels(92, 155), kRed);
  // The lowered inner frame lies on the margin around the picture: its
  // top-left outer line is grey, its bottom-right outer line white.
  EXPECT_EQ(b.Canvas()->Pixels(15, 80), 0x808080);
  EXPECT_EQ(b.Canvas()->Pixels(138, 80), 0xFFFFFF);
  WriteSnapshot(Form.get(), "thumbnails_images", 1);
}

TEST_F(ThumbFixture, EmptyPlaceholderFrameOnlyAndNothing) {
  Th->SetWidth(540);
  Th->OnImageRequest = [](TObject *, int32_t n, TImageRequestProcessing &h, int32_t &,
                          TBitmap &) {
    h = n == 1 ? irpShowEmpty : n == 2 ? irpShowFrameOnly : irpShowNothing;
  };
  Paint();
  auto shot = Shot();
  TBitmap &b = *shot;
  // Slide 1: white box (17, 39)-(136, 118) with a black outline and the
  // number in black around the centre (77, 79).
  EXPECT_EQ(b.Canvas()->Pixels(17, 60), clBlack);
  EXPECT_EQ(b.Canvas()->Pixels(60, 39), clBlack);
  EXPECT_EQ(b.Canvas()->Pixels(136, 60), clBlack);
  EXPECT_EQ(b.Canvas()->Pixels(60, 118), clBlack);
  EXPECT_EQ(b.Canvas()->Pixels(25, 45), clWhite);
  EXPECT_EQ(b.Canvas()->Pixels(60, 38), kCover);
  EXPECT_GT(Count(b, clBlack, 67, 69, 87, 89), 5);
  EXPECT_EQ(Count(b, clBlack, 20, 42, 60, 60), 0);
  // Slide 2 (x0 = 146): the cover and its raised frame, nothing inside.
  EXPECT_EQ(b.Canvas()->Pixels(146, 12), clWhite);
  EXPECT_EQ(b.Canvas()->Pixels(280, 146), clBlack);
  EXPECT_EQ(Count(b, kCover, 150, 16, 276, 142), 127 * 127);
  // Slide 3 (x0 = 282): the background only.
  EXPECT_EQ(Count(b, kBack, 282, 12, 416, 146), 135 * 135);
  WriteSnapshot(Form.get(), "thumbnails_kinds", 1);
}

TEST_F(ThumbFixture, MarkSymbolsAreDrawnAtTheSlideCornerInColorMark) {
  Th->SetOuterFrameStyle(fsNone);
  Th->OnImageRequest = [](TObject *, int32_t n, TImageRequestProcessing &h, int32_t &m,
                          TBitmap &) {
    h = irpShowFrameOnly;
    m = n == 1 ? 3 : -1;
  };
  Paint();
  auto shot = Shot();
  TBitmap &b = *shot;
  // Centred at (x0 + 10, y0 + 12): (20, 24) for slide 1, (20, 160) for 2.
  EXPECT_GT(Count(b, kMark, 14, 18, 26, 30), 4);
  EXPECT_EQ(Count(b, kMark, 0, 0, 259, 399) - Count(b, kMark, 14, 18, 26, 30), 0);
}

TEST_F(ThumbFixture, BandsHidePartlyScrolledSlidesAtTopAndBottom) {
  Answer(irpShowFrameOnly);
  Th->SetOuterFrameStyle(fsNone);
  Th->SetFrameStyle(fsNone);
  Paint();
  Th->SetFirstThumbIdx(1.5); // slide 1 from y = -56
  Paint();
  auto shot = Shot();
  TBitmap &b = *shot;
  for (int32_t y = 0; y < 10; ++y)
    EXPECT_EQ(b.Canvas()->Pixels(50, y), kBack) << y;
  EXPECT_EQ(b.Canvas()->Pixels(50, 10), kCover);
  // Slide 4 from y = 352 runs into the bottom band (390..399).
  EXPECT_EQ(b.Canvas()->Pixels(50, 389), kCover);
  for (int32_t y = 390; y < 400; ++y)
    EXPECT_EQ(b.Canvas()->Pixels(50, y), kBack) << y;
  WriteSnapshot(Form.get(), "thumbnails_scrolled", 1);
}

TEST_F(ThumbFixture, SlidesAreRequestedOncePerPaintInGridOrder) {
  Th->SetWidth(400);
  Th->SetHeight(300);
  Th->SetMax(5);
  std::vector<int32_t> asked;
  std::string order;
  Th->OnFirstImageRequest = [&](TObject *) { order += "F"; };
  Th->OnLastImageRequest = [&](TObject *) { order += "L"; };
  Th->OnImageRequest = [&](TObject *, int32_t n, TImageRequestProcessing &, int32_t &,
                           TBitmap &) {
    asked.push_back(n);
    order += "r";
    Th->Repaint(); // a paint asked for meanwhile is skipped
  };
  Paint();
  asked.clear();
  order.clear();
  Th->Repaint();
  Paint();
  // Column by column; 3 rows drawn (300 div 136 + 1), slides above 5 skipped.
  EXPECT_EQ(asked, (std::vector<int32_t>{1, 3, 5, 2, 4}));
  EXPECT_EQ(order, "FrrrrrL");
}

// ---- selection and focus ---------------------------------------------------------------

TEST_F(ThumbFixture, SingleSelectionFollowsClicksAndAGapClearsIt) {
  Th->SetWidth(400);
  Answer(irpShowFrameOnly);
  Th->SetOuterFrameStyle(fsNone);
  Paint();
  std::vector<int32_t> clicked;
  Th->OnImageClick = [&](TObject *, int32_t, int32_t, int32_t id) { clicked.push_back(id); };
  EXPECT_EQ(Th->FirstSelectedSlide(), 0); // Min - 1
  SendClick(Th, 200, 50);
  EXPECT_TRUE(Th->SlideSelected(2));
  EXPECT_EQ(Th->FirstSelectedSlide(), 2);
  EXPECT_EQ(Px(200, 50), kSel);
  SendClick(Th, 50, 200);
  EXPECT_FALSE(Th->SlideSelected(2));
  EXPECT_TRUE(Th->SlideSelected(3));
  EXPECT_EQ(Px(200, 50), kCover);
  SendClick(Th, 145, 50); // between slides 1 and 2
  EXPECT_EQ(Th->NumSlidesSelected(), 0);
  EXPECT_EQ(Th->FirstSelectedSlide(), 0);
  EXPECT_EQ(Px(50, 200), kCover);
  EXPECT_EQ(clicked, (std::vector<int32_t>{2, 3, 0}));

  Th->SetMin(5);
  EXPECT_EQ(Th->FirstSelectedSlide(), 4);
}

// Slide numbers at int's ends: Min stops one above the smallest int, so
// that Min - 1 (nothing selected) stays a number; a slide further from Min
// than a bit field reaches is never selected, one within it is; the grid
// paints and takes a click there.
TEST_F(ThumbFixture, SelectionAtIntsEnds) {
  Th->SetMax(INT32_MAX);
  Th->SetMin(INT32_MIN);
  EXPECT_EQ(Th->Min(), INT32_MIN + 1);
  EXPECT_EQ(Th->FirstSelectedSlide(), INT32_MIN);
  Th->SetSlideSelected(INT32_MIN + 1, true);
  EXPECT_TRUE(Th->SlideSelected(INT32_MIN + 1));
  EXPECT_EQ(Th->FirstSelectedSlide(), INT32_MIN + 1);
  Th->SetSlideSelected(1, true); // 2^31 slides past Min
  Th->SetSlideSelected(INT32_MAX, true);
  EXPECT_FALSE(Th->SlideSelected(1));
  EXPECT_FALSE(Th->SlideSelected(INT32_MAX));
  EXPECT_EQ(Th->NumSlidesSelected(), 1);
  Answer(irpShowFrameOnly);
  std::vector<int32_t> clicked;
  Th->OnImageClick = [&](TObject *, int32_t, int32_t, int32_t id) { clicked.push_back(id); };
  // The grid still starts at slide 1, past the bit field: a click there
  // clears the selection and selects nothing.
  Paint();
  SendClick(Th, 50, 50);
  EXPECT_EQ(Th->NumSlidesSelected(), 0);
  Th->SetFirstThumbIdx(INT32_MIN);
  Paint();
  SendClick(Th, 50, 50);
  EXPECT_TRUE(Th->SlideSelected(INT32_MIN + 1));
  EXPECT_EQ(Th->NumSlidesSelected(), 1);
  Th->SetFirstThumbIdx(INT32_MAX);
  Paint();
  SendClick(Th, 50, 50);
  EXPECT_EQ(Th->NumSlidesSelected(), 0);
  EXPECT_EQ(clicked, (std::vector<int32_t>{1, INT32_MIN + 1, INT32_MAX}));
}

TEST_F(ThumbFixture, NumberingStartsAtMinAndEndsAtMax) {
  std::vector<int32_t> asked;
  Th->OnImageRequest = [&](TObject *, int32_t n, TImageRequestProcessing &, int32_t &,
                           TBitmap &) { asked.push_back(n); };
  Th->SetMin(5);
  EXPECT_DOUBLE_EQ(Th->FirstThumbIdx(), 5.0);
  Paint();
  EXPECT_EQ(asked, (std::vector<int32_t>{5, 6, 7}));
  EXPECT_EQ(Th->CalcSlideIndex(50, 50), 5);
  asked.clear();
  Th->SetMax(6);
  Paint();
  EXPECT_EQ(asked, (std::vector<int32_t>{5, 6}));
  // Selection bits follow the range: slide 6 is bit 1.
  Th->SetSlideSelected(6, true);
  EXPECT_EQ(Th->FirstSelectedSlide(), 6);
  EXPECT_EQ(Th->NumSlidesSelected(), 1);
  Th->SetFirstThumbIdx(100);
  EXPECT_DOUBLE_EQ(Th->FirstThumbIdx(), 6.0);
}

TEST_F(ThumbFixture, MultipleSelectionTogglesAndDisabledOnlyReports) {
  Th->SetWidth(400);
  Paint();
  Th->SetSlideSelected(4, true);
  Th->SetSlideSelectMode(ssmMultiple);
  EXPECT_EQ(Th->NumSlidesSelected(), 0); // the mode change clears
  SendClick(Th, 50, 50);
  SendClick(Th, 200, 50);
  SendClick(Th, 50, 50);
  SendClick(Th, 145, 50); // a gap changes nothing
  EXPECT_FALSE(Th->SlideSelected(1));
  EXPECT_TRUE(Th->SlideSelected(2));
  EXPECT_EQ(Th->NumSlidesSelected(), 1);

  Th->SetSlideSelectMode(ssmDisabled);
  int32_t last = -1;
  Th->OnImageClick = [&](TObject *, int32_t, int32_t, int32_t id) { last = id; };
  SendClick(Th, 200, 200);
  EXPECT_EQ(last, 4);
  EXPECT_EQ(Th->NumSlidesSelected(), 0);
  // Selection bits only exist for Min..Max.
  Th->SetSlideSelected(101, true);
  Th->SetSlideSelected(0, true);
  EXPECT_EQ(Th->NumSlidesSelected(), 0);
  EXPECT_FALSE(Th->SlideSelected(101));
}

TEST_F(ThumbFixture, DoubleClickReportsTheSlide) {
  Th->SetWidth(400);
  Paint();
  int32_t id = -1, x = 0;
  Th->OnImageDblClick = [&](TObject *, int32_t X, int32_t, int32_t n) {
    id = n;
    x = X;
  };
  SendDblClick(Th, 200, 200);
  EXPECT_EQ(id, 4);
  EXPECT_EQ(x, 200);
}

TEST_F(ThumbFixture, FocusFrameFollowsTheMouse) {
  Answer(irpShowFrameOnly);
  Th->SetOuterFrameStyle(fsNone);
  Paint();
  int changes = 0;
  Th->OnFocusChange = [&](TObject *) { ++changes; };
  SendMouseMove(Th, {}, 50, 50);
  EXPECT_EQ(Th->FocusedSlide(), 1);
  EXPECT_EQ(changes, 1);
  // Slide 1 at (10, 12): frame from (12, 14) to (142, 144).
  EXPECT_EQ(Px(12, 60), kFocus);
  EXPECT_EQ(Px(142, 60), kFocus);
  EXPECT_EQ(Px(60, 144), kFocus);
  EXPECT_EQ(Px(60, 14), kFocus);
  EXPECT_EQ(Px(13, 60), kCover);
  SendMouseMove(Th, {}, 60, 60); // same slide
  EXPECT_EQ(changes, 1);
  Th->Repaint(); // a new picture keeps the frame of the slide under the mouse
  EXPECT_EQ(Px(12, 60), kFocus);
  SendMouseMove(Th, {}, 50, 200);
  EXPECT_EQ(Th->FocusedSlide(), 2);
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(Px(12, 60), kCover);
  EXPECT_EQ(Px(12, 200), kFocus);
  SendMouseMove(Th, {}, 50, 147); // the gap
  EXPECT_EQ(Th->FocusedSlide(), 0);
  EXPECT_EQ(changes, 3);
  EXPECT_EQ(Px(12, 200), kCover);
}

TEST_F(ThumbFixture, FocusLinewidthZeroDrawsNothingAndReportsNothing) {
  Answer(irpShowFrameOnly);
  Th->SetFocusLinewidth(0);
  Paint();
  int changes = 0;
  Th->OnFocusChange = [&](TObject *) { ++changes; };
  auto before = Shot();
  SendMouseMove(Th, {}, 50, 50);
  SendMouseMove(Th, {}, 50, 200);
  auto after = Shot();
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(Th->FocusedSlide(), 0);
  int differ = 0;
  for (int32_t y = 0; y < 400; ++y)
    for (int32_t x = 0; x < 260; ++x)
      differ += before->Canvas()->Pixels(x, y) != after->Canvas()->Pixels(x, y) ? 1 : 0;
  EXPECT_EQ(differ, 0);
}

TEST_F(ThumbFixture, ErasingAWideFocusFrameRestoresThePicture) {
  TBitmap pic(120, 120);
  for (int32_t y = 0; y < 120; ++y)
    for (int32_t x = 0; x < 120; ++x)
      pic.Canvas()->SetPixels(x, y, TColor(((x * 2) << 8) | (y * 2)));
  Th->OnImageRequest = [&](TObject *, int32_t, TImageRequestProcessing &h, int32_t &,
                           TBitmap &buf) {
    h = irpShowSlide;
    buf.Assign(&pic);
  };
  Th->SetFocusLinewidth(10); // lines 12..21 reach into the picture from 17 on
  Paint();
  auto before = Shot();
  SendMouseMove(Th, {}, 50, 50);
  EXPECT_EQ(Px(19, 60), kFocus);
  // The frame is drawn straight on the control: what it shows now, not a
  // new paint.
  Shot()->SaveToFile(std::string(ZYR_SNAPSHOT_DIR) + "/thumbnails_focus.png");
  SendMouseMove(Th, {}, 50, 200);
  SendMouseMove(Th, {}, 5, 5);
  auto after = Shot();
  int differ = 0;
  for (int32_t y = 0; y < 400; ++y)
    for (int32_t x = 0; x < 260; ++x)
      differ += before->Canvas()->Pixels(x, y) != after->Canvas()->Pixels(x, y) ? 1 : 0;
  EXPECT_EQ(differ, 0);
}

TEST_F(ThumbFixture, HostBitmapAssignedToTheBufferStaysTheHosts) {
  auto host = std::make_unique<TBitmap>(40, 20);
  host->Canvas()->Brush()->SetColor(kRed);
  host->Canvas()->FillRect(TRect(0, 0, 40, 20));
  TBitmap *seen = nullptr;
  Th->OnImageRequest = [&](TObject *, int32_t n, TImageRequestProcessing &h, int32_t &,
                           TBitmap &buf) {
    h = irpShowSlide;
    seen = &buf;
    if (n == 1)
      buf.Assign(host.get());
    // Slide 2 draws with what the buffer still holds from slide 1.
  };
  for (int i = 0; i < 3; ++i) {
    Th->Repaint();
    Paint();
  }
  EXPECT_NE(seen, host.get());
  ASSERT_EQ(host->Width(), 40);
  EXPECT_EQ(host->Canvas()->Pixels(39, 19), kRed);
  EXPECT_EQ(Px(20, 80), kRed);  // slide 1: 120 x 60 from y = 42
  EXPECT_EQ(Px(20, 216), kRed); // slide 2 from y0 = 148
  Th->OnImageRequest = nullptr;
  delete Th;
  Th = nullptr;
  // The host's bitmap outlives the control untouched.
  host->Canvas()->SetPixels(0, 0, clWhite);
  EXPECT_EQ(host->Canvas()->Pixels(0, 0), clWhite);
  EXPECT_EQ(host->Canvas()->Pixels(1, 1), kRed);
}

TEST_F(ThumbFixture, AssignCopiesLooksGeometryAndEventsButNotMarkModeOrSelection) {
  auto other = std::make_unique<TThumbnails>(nullptr);
  other->SetWidth(400);
  other->SetSlideSize(100);
  other->SetSlideMargin(4);
  other->SetSlideDistance(6);
  other->SetMax(40);
  other->SetColorCover(0x123456);
  other->SetColorMark(0x654321);
  other->SetFrameStyle(fsSimple);
  other->SetSlideSelectMode(ssmMultiple);
  other->SetSlideSelected(3, true);
  other->SetAntiAlias(true);
  int hits = 0;
  other->OnImageRequest = [&](TObject *, int32_t, TImageRequestProcessing &, int32_t &,
                              TBitmap &) { ++hits; };
  other->OnSlideRendered = [&](TObject *, TCanvas *, int32_t, int32_t, int32_t) { ++hits; };
  Th->Assign(other.get());
  EXPECT_EQ(Th->SlideSize(), 100);
  EXPECT_EQ(Th->SlideMargin(), 4);
  EXPECT_EQ(Th->SlideDistance(), 6);
  EXPECT_EQ(Th->Max(), 40);
  EXPECT_EQ(Th->ColorCover(), TColor(0x123456));
  EXPECT_EQ(Th->FrameStyle(), fsSimple);
  EXPECT_TRUE(Th->AntiAlias());
  EXPECT_EQ(Th->ColorMark(), kMark);
  EXPECT_EQ(Th->SlideSelectMode(), ssmSingle);
  EXPECT_FALSE(Th->SlideSelected(3));
  EXPECT_TRUE(static_cast<bool>(Th->OnImageRequest));
  EXPECT_FALSE(static_cast<bool>(Th->OnSlideRendered));
}

} // namespace

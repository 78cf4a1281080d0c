// Controls: painting into the retained image, snapshots, input in the
// classic terms, xor drawing outside Paint, ownership and alignment.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/ZYP_Controls.h"
#include "platform/ZYP_Forms.h"
#include "platform/ZYP_StdCtrls.h"
#include "platform/ZYP_TestSupport.h"

using namespace zyr;

namespace {

// Builds a PNG path under /tmp with the process id in it, so two test processes running at once
// never write the same snapshot file.
std::string tempPng(const char *stem) {
  return "/tmp/zyr_" + std::string(stem) + "_" + std::to_string(getpid()) + ".png";
}

// Paints a one-pixel frame in FrameColor around its client area.
class TFramed : public TCustomControl {
public:
  using TCustomControl::TCustomControl;
  // Counts calls to Paint, so tests can tell whether a paint happened and how many times, for
  // example that two invalidations lead to one paint.
  int Paints = 0;
  TColor FrameColor = clRed;
  // Stores the colour and only invalidates, so the paint that shows it happens later; the
  // paint-counting test depends on this being a request and not an immediate paint.
  void SetFrameColor(TColor c) {
    FrameColor = c;
    Invalidate();
  }

protected:
  // FrameRect draws with the brush colour, which is why the brush and not the pen is set. For
  // bounds (30, 20, 50, 40) the frame covers form pixels 30..79 across and 20..59 down.
  void Paint() override {
    ++Paints;
    Canvas()->Brush()->SetColor(FrameColor);
    Canvas()->FrameRect(ClientRect());
  }
};

// Draws the same kind of frame in blue, but as a graphic control, which draws into its parent's
// image, so wherever it draws nothing the parent's pixels stay visible.
class TGraphicFrame : public TGraphicControl {
public:
  using TGraphicControl::TGraphicControl;
  int Paints = 0;

protected:
  void Paint() override {
    ++Paints;
    Canvas()->Brush()->SetColor(clBlue);
    Canvas()->FrameRect(ClientRect());
  }
};

// Gives each test a new white 200 x 150 form; the unique_ptr frees the form, and with it every
// control created with the form as owner.
struct FormFixture : ::testing::Test {
  std::unique_ptr<TForm> Form;
  void SetUp() override {
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(0, 0, 200, 150);
    Form->SetColor(clWhite);
  }
};

// Reads a pixel from a bitmap loaded back from a snapshot file, so it checks what was written to
// disk and not the control's live image.
TColor snapshotPixel(TBitmap &b, int x, int y) { return b.Canvas()->Pixels(x, y); }

} // namespace

// ---- painting and snapshots --------------------------------------------------------

using Painting = FormFixture;

TEST_F(Painting, FramedControlShowsInTheSnapshotAtItsPosition) {
  auto *c = new TFramed(Form.get());
  c->SetParent(Form.get());
  c->SetBounds(30, 20, 50, 40);
  c->SetColor(clYellow);
  const std::string file = tempPng("frame");
  // The form is never shown in this test, yet the snapshot still contains the control's painted
  // frame.
  SaveSnapshot(Form.get(), file);
  TBitmap b;
  b.LoadFromFile(file);
  // The file is removed straight after loading and before the ASSERTs, so a failed size check does
  // not leave it behind in /tmp.
  std::remove(file.c_str());
  ASSERT_EQ(b.Width(), 200);
  ASSERT_EQ(b.Height(), 150);
  // Corners of the 50 x 40 frame placed at (30, 20): the top left is (30, 20) and the bottom right
  // is (79, 59); (55, 20) lies on the top edge.
  EXPECT_EQ(snapshotPixel(b, 30, 20), clRed);
  EXPECT_EQ(snapshotPixel(b, 79, 59), clRed);
  EXPECT_EQ(snapshotPixel(b, 55, 20), clRed);
  EXPECT_EQ(snapshotPixel(b, 40, 30), clYellow); // inside: the control's colour
  EXPECT_EQ(snapshotPixel(b, 29, 20), clWhite);  // outside: the form's
  // (80, 60) is one pixel past the bottom-right corner, so it shows the form's white.
  EXPECT_EQ(snapshotPixel(b, 80, 60), clWhite);
  EXPECT_GE(c->Paints, 1);
}

TEST_F(Painting, InvalidateAfterAPropertyChangeGivesExactlyOneMorePaint) {
  auto *c = new TFramed(Form.get());
  c->SetParent(Form.get());
  c->SetBounds(10, 10, 40, 30);
  ShowAndActivate(Form.get());
  // Settles any paint left pending from showing the form, so that "before" counts a quiet state
  // and only the paints asked for below are counted.
  ProcessPendingEvents();
  FlushPaint(c);
  const int before = c->Paints;
  ASSERT_GE(before, 1);
  c->SetFrameColor(clGreen); // invalidates
  c->Invalidate();           // a second request before the paint
  ProcessPendingEvents();
  FlushPaint(c);
  // The two requests are merged into one paint.
  EXPECT_EQ(c->Paints, before + 1);
  EXPECT_EQ(ControlPixel(c, 0, 0), clGreen);
  // Nothing pending: reading again paints nothing.
  ProcessPendingEvents();
  // Reading a pixel while nothing is pending does not run Paint again; the count stays at before +
  // 1.
  EXPECT_EQ(ControlPixel(c, 39, 29), clGreen);
  EXPECT_EQ(c->Paints, before + 1);
  // Repaint paints at once.
  c->Repaint();
  EXPECT_EQ(c->Paints, before + 2);
}

TEST_F(Painting, GraphicControlDrawsIntoItsParentAndLetsItShowThrough) {
  // The form fills 0..99 x 0..99 with lime, so any pixel the graphic control leaves undrawn shows
  // lime.
  Form->OnPaint = [this](TObject *) {
    Form->Canvas()->Brush()->SetColor(clLime);
    Form->Canvas()->FillRect(Rect(0, 0, 100, 100));
  };
  auto *g = new TGraphicFrame(Form.get());
  g->SetParent(Form.get());
  g->SetBounds(40, 50, 30, 20);
  // ControlPixel uses the control's own coordinates: (0, 0) and (29, 19) are the corners of its 30
  // x 20 frame.
  EXPECT_EQ(ControlPixel(g, 0, 0), clBlue);
  EXPECT_EQ(ControlPixel(g, 29, 19), clBlue);
  EXPECT_EQ(ControlPixel(g, 10, 10), clLime); // not drawn: the parent's pixels
  // In form coordinates the control's origin (40, 50) is the same blue corner pixel.
  EXPECT_EQ(ControlPixel(Form.get(), 40, 50), clBlue);
  // (150, 60) is outside both the lime square and the control, so it is the form's white.
  EXPECT_EQ(ControlPixel(Form.get(), 150, 60), clWhite);
  // Clipped to its bounds: drawing past them leaves the parent alone.
  g->Canvas()->Brush()->SetColor(clRed);
  // The fill asks for far more than the control covers, but it is clipped to form pixels 40..69 x
  // 50..69.
  g->Canvas()->FillRect(Rect(-10, -10, 100, 100));
  // Column 39 is just left of the bounds and column 70 just past the right edge (40 + 30), so both
  // keep the parent's lime.
  EXPECT_EQ(ControlPixel(Form.get(), 39, 50), clLime);
  EXPECT_EQ(ControlPixel(Form.get(), 40, 50), clRed);
  EXPECT_EQ(ControlPixel(Form.get(), 70, 50), clLime);
  // Moving it repaints the parent: the old place is clean again.
  const int paints = g->Paints;
  // The move repaints the parent, which removes the red fill at the old place, and paints the
  // control exactly once at x 120.
  g->SetLeft(120);
  EXPECT_EQ(ControlPixel(Form.get(), 40, 50), clLime);
  EXPECT_EQ(ControlPixel(Form.get(), 120, 50), clBlue);
  EXPECT_EQ(g->Paints, paints + 1);
  // Hidden: not painted.
  g->SetVisible(false);
  // (120, 50) lies right of the 100-pixel lime square, so once the control is hidden the form's
  // white shows there.
  EXPECT_EQ(ControlPixel(Form.get(), 120, 50), clWhite);
}

TEST_F(Painting, SnapshotOfAnUnwritableFileRaises) {
  // A path inside a directory that does not exist cannot be created, and this is reported as
  // EFCreateError.
  EXPECT_THROW(SaveSnapshot(Form.get(), "/nonexistent-dir/x.png"), EFCreateError);
}

// ---- xor drawing outside Paint -----------------------------------------------------------

TEST_F(Painting, XorRectangleOutsidePaintShowsAndDisappearsWhenDrawnAgain) {
  // Background and frame are both white, so the xor outline is the only thing that differs from
  // white.
  auto *c = new TFramed(Form.get());
  c->SetParent(Form.get());
  c->SetBounds(10, 10, 80, 60);
  c->SetColor(clWhite);
  c->FrameColor = clWhite;
  ShowAndActivate(Form.get());
  FlushPaint(c);
  const int paints = c->Paints;
  // With pmXor a white pen turns white pixels black and black pixels white, so drawing the same
  // outline twice restores the image. bsClear leaves the inside unfilled. The mode is set back to
  // pmCopy so later drawing on this canvas is not xored.
  auto xorRect = [c] {
    TCanvas *k = c->Canvas();
    k->Pen()->SetMode(pmXor);
    k->Pen()->SetColor(clWhite);
    k->Brush()->SetStyle(bsClear);
    k->Rectangle(20, 15, 50, 40);
    k->Pen()->SetMode(pmCopy);
  };
  xorRect();
  // Rectangle(20, 15, 50, 40) outlines pixels 20..49 x 15..39, so (20, 15) and (49, 39) are
  // corners of the outline.
  EXPECT_EQ(ControlPixel(c, 20, 15), clBlack);
  EXPECT_EQ(ControlPixel(c, 49, 39), clBlack);
  EXPECT_EQ(ControlPixel(c, 30, 25), clWhite); // inside untouched
  // The widget shows it (no Paint was needed for that).
  ProcessPendingEvents();
  TBitmap shown;
  // GrabControl reads what the widget actually shows, unlike ControlPixel, which reads the
  // retained image.
  GrabControl(Form.get(), shown);
  // The control sits at (10, 10), so form pixel (30, 25) is control pixel (20, 15), the outline's
  // corner.
  EXPECT_EQ(shown.Canvas()->Pixels(30, 25), clBlack);
  xorRect();
  EXPECT_EQ(ControlPixel(c, 20, 15), clWhite);
  ProcessPendingEvents();
  GrabControl(Form.get(), shown);
  EXPECT_EQ(shown.Canvas()->Pixels(30, 25), clWhite);
  // Neither xor pass caused a Paint; drawing on the canvas outside Paint goes straight to the
  // image.
  EXPECT_EQ(c->Paints, paints);
}

// ---- input -------------------------------------------------------------------------------

namespace {
// Writes a shift state as "[Shift+Left]" or "[]" for an empty set. The names are indexed by
// TShiftStateItem value from 0 up to ssDouble, so their order has to match those values.
std::string shiftText(TShiftState s) {
  static const char *names[] = {"Shift", "Alt", "Ctrl", "Left", "Right", "Middle", "Double"};
  std::string r;
  for (int i = 0; i <= ssDouble; ++i)
    if (s.Contains(TShiftStateItem(i)))
      r += (r.empty() ? "" : "+") + std::string(names[i]);
  return "[" + r + "]";
}
// Any button that is neither left nor right is written as M.
const char *buttonText(TMouseButton b) { return b == mbLeft ? "L" : b == mbRight ? "R" : "M"; }

// Records what arrives, in the classic terms.
class TRecorder : public TCustomControl {
public:
  explicit TRecorder(TComponent *AOwner) : TCustomControl(AOwner) {}
  // Holds one string per event in arrival order; the tests compare whole sequences, so any extra
  // or reordered event fails them.
  std::vector<std::string> Log;
  using TWinControl::SetWantKeys;

protected:
  void MouseDown(TMouseButton b, TShiftState s, int32_t x, int32_t y) override {
    Log.push_back(std::string("down ") + buttonText(b) + " " + shiftText(s) + " " +
                  std::to_string(x) + "," + std::to_string(y));
    // Calling the base keeps the default press handling, including the OnMouseDown handlers that
    // later tests set on A and B.
    TCustomControl::MouseDown(b, s, x, y);
  }
  void MouseMove(TShiftState s, int32_t x, int32_t y) override {
    Log.push_back("move " + shiftText(s) + " " + std::to_string(x) + "," + std::to_string(y));
  }
  void MouseUp(TMouseButton b, TShiftState s, int32_t x, int32_t y) override {
    Log.push_back(std::string("up ") + buttonText(b) + " " + shiftText(s) + " " +
                  std::to_string(x) + "," + std::to_string(y));
  }
  void Click() override { Log.push_back("click"); }
  void DblClick() override { Log.push_back("dblclick"); }
  void MouseEnter() override { Log.push_back("enter"); }
  void MouseLeave() override { Log.push_back("leave"); }
  void KeyDown(uint16_t &Key, TShiftState s) override {
    Log.push_back("keydown " + std::to_string(Key) + " " + shiftText(s));
    // Forwarding to the base keeps the OnKeyDown handler working; the swallowing test depends on
    // that.
    TCustomControl::KeyDown(Key, s);
  }
  void KeyUp(uint16_t &Key, TShiftState s) override {
    Log.push_back("keyup " + std::to_string(Key) + " " + shiftText(s));
  }
  void KeyPress(char &Key) override {
    // The character goes through uint8_t before int, so characters above 127 are logged as
    // 128..255 rather than as negative numbers.
    Log.push_back("keypress " + std::to_string(int(uint8_t(Key))));
    // Forwarding keeps OnKeyPress working, so a handler can see and change the character.
    TCustomControl::KeyPress(Key);
  }
};

// A at (10, 10) and B at (100, 10), both 50 x 50, with a 40-pixel gap between them; this fixture
// does not show the form.
struct InputFixture : FormFixture {
  TRecorder *A = nullptr;
  TRecorder *B = nullptr;
  void SetUp() override {
    FormFixture::SetUp();
    A = new TRecorder(Form.get());
    A->SetParent(Form.get());
    A->SetBounds(10, 10, 50, 50);
    B = new TRecorder(Form.get());
    B->SetParent(Form.get());
    B->SetBounds(100, 10, 50, 50);
  }
};
} // namespace

using Input = InputFixture;

TEST_F(Input, MouseEventsArriveWithButtonShiftAndPosition) {
  struct Case {
    const char *name;
    std::function<void(TControl *)> send;
    std::vector<std::string> expected;
  };
  // On a press the shift state includes the button being pressed, and on the release it no longer
  // does. Click arrives before MouseUp, and only for the left button when it is released inside
  // the control.
  const std::vector<Case> cases = {
      {"left click with shift",
       [](TControl *c) { SendClick(c, 5, 6, mbLeft, {ssShift}); },
       {"down L [Shift+Left] 5,6", "click", "up L [Shift] 5,6"}},
      {"right click with ctrl",
       [](TControl *c) { SendClick(c, 7, 8, mbRight, {ssCtrl}); },
       {"down R [Ctrl+Right] 7,8", "up R [Ctrl] 7,8"}},
      {"middle click with alt",
       [](TControl *c) { SendClick(c, 1, 2, mbMiddle, {ssAlt}); },
       {"down M [Alt+Middle] 1,2", "up M [Alt] 1,2"}},
      {"second button during a drag",
       [](TControl *c) {
         // The right press during a left drag carries both buttons; Click comes only with the left
         // release.
         SendMouseDown(c, mbLeft, {}, 1, 1);
         SendMouseDown(c, mbRight, {}, 2, 2);
         SendMouseUp(c, mbRight, {}, 2, 2);
         SendMouseUp(c, mbLeft, {}, 2, 2);
       },
       {"down L [Left] 1,1", "down R [Left+Right] 2,2", "up R [Left] 2,2", "click", "up L [] 2,2"}},
      {"move without buttons", [](TControl *c) { SendMouseMove(c, {}, 3, 4); }, {"move [] 3,4"}},
      {"left click",
       [](TControl *c) { SendClick(c, 9, 10); },
       {"down L [Left] 9,10", "click", "up L [] 9,10"}},
      {"drag with the left button",
       [](TControl *c) {
         // A move while the button is held carries [Left]; Click still fires, because (20, 30) is
         // inside the 50 x 50 control.
         SendMouseDown(c, mbLeft, {}, 1, 1);
         SendMouseMove(c, {}, 20, 30);
         SendMouseUp(c, mbLeft, {}, 20, 30);
       },
       {"down L [Left] 1,1", "move [Left] 20,30", "click", "up L [] 20,30"}},
      {"release outside: no Click",
       [](TControl *c) {
         // x 60 lies past A's width of 50, so the release is outside and no Click follows.
         SendMouseDown(c, mbLeft, {}, 1, 1);
         SendMouseUp(c, mbLeft, {}, 60, 1);
       },
       {"down L [Left] 1,1", "up L [] 60,1"}},
      {"double click",
       [](TControl *c) { SendDblClick(c, 4, 5); },
       {"down L [Left] 4,5", "click", "up L [] 4,5", "dblclick", "down L [Left+Double] 4,5",
        "up L [] 4,5"}},
  };
  for (const Case &k : cases) {
    SCOPED_TRACE(k.name);
    A->Log.clear();
    k.send(A);
    // Enter and leave events are filtered out, so only the events each case is about are compared.
    std::vector<std::string> got;
    for (const auto &s : A->Log)
      if (s != "enter" && s != "leave")
        got.push_back(s);
    EXPECT_EQ(got, k.expected);
    // Every case has to end with capture released, so the next case starts without a control
    // holding the mouse.
    EXPECT_EQ(TControl::CaptureControl(), nullptr);
    B->Log.clear();
  }
}

TEST_F(Input, KeysArriveAsVirtualKeyCodes) {
  // Without this, arrow keys and Tab would not reach A as KeyDown at all.
  A->SetWantKeys(DLGC_WANTARROWS | DLGC_WANTTAB);
  struct Case {
    uint16_t key;
    TShiftState shift;
    const char *down;
    int press; // KeyPress character, -1 for none
  };
  // KeyDown logs the virtual key code (VK_LEFT is 37). KeyPress carries the typed character:
  // lowercase 'a' without Shift, 3 for Ctrl+C, and '+' for VK_ADD. Keys that type nothing give no
  // KeyPress.
  const Case cases[] = {
      {VK_LEFT, {}, "keydown 37 []", -1},
      {VK_RIGHT, {}, "keydown 39 []", -1},
      {VK_UP, {ssShift}, "keydown 38 [Shift]", -1},
      {VK_DOWN, {ssCtrl}, "keydown 40 [Ctrl]", -1},
      {VK_PRIOR, {}, "keydown 33 []", -1},
      {VK_NEXT, {}, "keydown 34 []", -1},
      {VK_HOME, {}, "keydown 36 []", -1},
      {VK_END, {}, "keydown 35 []", -1},
      {VK_F2, {}, "keydown 113 []", -1},
      {VK_F12, {ssAlt}, "keydown 123 [Alt]", -1},
      {VK_RETURN, {}, "keydown 13 []", 13},
      {VK_ESCAPE, {}, "keydown 27 []", 27},
      {VK_TAB, {}, "keydown 9 []", 9},
      {VK_DELETE, {}, "keydown 46 []", -1},
      {VK_INSERT, {}, "keydown 45 []", -1},
      {VK_BACK, {}, "keydown 8 []", 8},
      {VK_SPACE, {}, "keydown 32 []", 32},
      {'A', {}, "keydown 65 []", 'a'},
      {'Z', {ssShift}, "keydown 90 [Shift]", 'Z'},
      {'C', {ssCtrl}, "keydown 67 [Ctrl]", 3},
      {'0', {}, "keydown 48 []", '0'},
      {'9', {}, "keydown 57 []", '9'},
      {VK_ADD, {}, "keydown 107 []", '+'},
      {VK_SUBTRACT, {}, "keydown 109 []", '-'},
      {VK_NUMPAD5, {}, "keydown 101 []", '5'},
  };
  for (const Case &k : cases) {
    SCOPED_TRACE(k.down);
    A->Log.clear();
    SendKey(A, k.key, k.shift);
    std::vector<std::string> expected = {k.down};
    if (k.press >= 0)
      expected.push_back("keypress " + std::to_string(k.press));
    // KeyUp repeats the same key code and shift state as the press.
    expected.push_back("keyup " + std::to_string(k.key) + " " + shiftText(k.shift));
    EXPECT_EQ(A->Log, expected);
  }
}

TEST_F(Input, TabReachesOnlyControlsThatAskForIt) {
  // B never asked for Tab, so not even a KeyDown is logged.
  SendKey(B, VK_TAB);
  EXPECT_TRUE(B->Log.empty());
  B->SetWantKeys(DLGC_WANTALLKEYS);
  SendKey(B, VK_TAB);
  ASSERT_FALSE(B->Log.empty());
  EXPECT_EQ(B->Log.front(), "keydown 9 []");
}

TEST_F(Input, KeyHandlerCanSwallowTheKeyAndChangeTheCharacter) {
  std::vector<std::string> events;
  // SendKeyPress('x') arrives in KeyDown as the virtual key 'X'; setting Key to 0 there swallows
  // it, so no KeyPress follows.
  A->OnKeyDown = [&](TObject *, uint16_t &Key, TShiftState) {
    if (Key == 'X')
      Key = 0;
  };
  A->OnKeyPress = [&](TObject *, char &Key) {
    events.push_back(std::string(1, Key));
    // The character is recorded before it is cleared, so "b" still appears in events; clearing it
    // only stops further handling.
    if (Key == 'b')
      Key = 0;
  };
  SendKeyPress(A, 'x'); // swallowed in KeyDown: no KeyPress
  SendKeyPress(A, 'b');
  SendKeyPress(A, 'c');
  EXPECT_EQ(events, (std::vector<std::string>{"b", "c"}));
}

TEST_F(Input, CaptureSendsMovesAndReleaseToTheControlThatGotThePress) {
  SendMouseDown(A, mbLeft, {}, 5, 5);
  // Pressing a button captures the mouse for the control that was pressed.
  EXPECT_TRUE(A->MouseCapture());
  A->Log.clear();
  B->Log.clear();
  // (10, 20) of B is (100, 20) of A: both are at Top 10, B 90 pixels right.
  SendMouseMove(B, {}, 10, 20);
  SendMouseUp(B, mbLeft, {}, 10, 20);
  EXPECT_TRUE(B->Log.empty());
  EXPECT_EQ(A->Log, (std::vector<std::string>{"move [Left] 100,20", "up L [] 100,20"}));
  EXPECT_FALSE(A->MouseCapture());
  // Afterwards moves go where the mouse is, with enter and leave.
  A->Log.clear();
  SendMouseMove(A, {}, 1, 1);
  SendMouseMove(B, {}, 1, 1);
  // Once capture has ended, moving onto B gives A a leave and B an enter, followed by B's move.
  EXPECT_EQ(A->Log, (std::vector<std::string>{"move [] 1,1", "leave"}));
  EXPECT_EQ(B->Log, (std::vector<std::string>{"enter", "move [] 1,1"}));
}

TEST_F(Input, WheelGoesToHandlersThenToTheParent) {
  std::vector<std::string> log;
  // The point arrives in screen coordinates and is converted to A's client coordinates. A positive
  // delta counts as handled and stops here; a negative one goes on to OnMouseWheelDown and then to
  // the parent form.
  A->OnMouseWheel = [&](TObject *, TShiftState s, int32_t d, TPoint p, bool &Handled) {
    log.push_back("wheel " + std::to_string(d) + " " + shiftText(s));
    const TPoint c = A->ScreenToClient(p);
    log.push_back(std::to_string(c.X) + "," + std::to_string(c.Y));
    Handled = d > 0;
  };
  A->OnMouseWheelDown = [&](TObject *, TShiftState, TPoint, bool &) { log.push_back("down"); };
  Form->OnMouseWheel = [&](TObject *Sender, TShiftState, int32_t d, TPoint, bool &Handled) {
    log.push_back("form " + std::to_string(d));
    // The form's handler marks the wheel handled only when it is the sender, which is the case
    // when the event has been passed up to it.
    Handled = Sender == Form.get();
  };
  // The return value tells whether some handler marked the wheel as handled.
  EXPECT_TRUE(SendMouseWheel(A, 120, {ssCtrl}, 7, 8));
  EXPECT_EQ(log, (std::vector<std::string>{"wheel 120 [Ctrl]", "7,8"}));
  log.clear();
  EXPECT_TRUE(SendMouseWheel(A, -240, {}, 3, 4));
  // -240 is not handled by A, so the down handler runs and then the form's handler, which handles
  // it.
  EXPECT_EQ(log, (std::vector<std::string>{"wheel -240 []", "3,4", "down", "form -240"}));
}

TEST_F(Input, EnterAndExitFollowTheFocus) {
  auto *e1 = new TRecorder(Form.get());
  e1->SetParent(Form.get());
  // e1 has no bounds set; SetTabStop is what lets it take the focus in this test.
  e1->SetTabStop(true);
  std::vector<std::string> log;
  A->OnEnter = [&](TObject *) { log.push_back("A enter"); };
  A->OnExit = [&](TObject *) { log.push_back("A exit"); };
  e1->OnEnter = [&](TObject *) { log.push_back("e1 enter"); };
  ShowAndActivate(Form.get());
  A->SetFocus();
  EXPECT_TRUE(A->Focused());
  e1->SetFocus();
  EXPECT_TRUE(e1->Focused());
  EXPECT_FALSE(A->Focused());
  EXPECT_EQ(log, (std::vector<std::string>{"A enter", "A exit", "e1 enter"}));
  EXPECT_TRUE(A->CanFocus());
  // A control that is not visible cannot take the focus.
  A->SetVisible(false);
  EXPECT_FALSE(A->CanFocus());
}

// A click moves the focus as a real one does: OnExit of the control that
// had it, OnEnter of the one clicked (native controls: through the Qt
// widget inside); a control that takes no focus leaves it where it was.
TEST_F(Input, ClickMovesTheFocusWithEnterAndExit) {
  // Creates an edit at the given x, at y 80 with size 60 x 21, on the form.
  auto edit = [&](int x) {
    auto *e = new TEdit(Form.get());
    e->SetParent(Form.get());
    e->SetBounds(x, 80, 60, 21);
    return e;
  };
  TEdit *e1 = edit(10), *e2 = edit(80);
  auto *graphic = new TGraphicFrame(Form.get());
  graphic->SetParent(Form.get());
  graphic->SetBounds(150, 80, 40, 40);
  std::vector<std::string> log;
  A->OnExit = [&](TObject *) { log.push_back("A exit"); };
  e1->OnEnter = [&](TObject *) { log.push_back("e1 enter"); };
  e1->OnExit = [&](TObject *) { log.push_back("e1 exit"); };
  e2->OnEnter = [&](TObject *) { log.push_back("e2 enter"); };
  ShowAndActivate(Form.get());
  A->SetFocus();
  log.clear();
  SendClick(e1, 5, 5);
  EXPECT_TRUE(e1->Focused());
  // A right click also moves the focus to the edit.
  SendClick(e2, 5, 5, mbRight);
  EXPECT_TRUE(e2->Focused());
  // Controls that take no focus by click leave it where it was.
  SendClick(graphic, 5, 5);
  SendClick(B, 5, 5);
  EXPECT_TRUE(e2->Focused());
  EXPECT_EQ(log, (std::vector<std::string>{"A exit", "e1 enter", "e1 exit", "e2 enter"}));
  // A press on a control that focuses itself in MouseDown still arrives.
  B->OnMouseDown = [&](TObject *, TMouseButton, TShiftState, int32_t, int32_t) { B->SetFocus(); };
  B->Log.clear();
  SendClick(B, 5, 5);
  EXPECT_TRUE(B->Focused());
  ASSERT_FALSE(B->Log.empty());
  // rfind with position 0 only matches at the start, so this checks that the first entry begins
  // with "down L".
  EXPECT_EQ(B->Log.front().rfind("down L", 0), 0u);
}

TEST_F(Input, ExceptionInAHandlerGoesToTheApplication) {
  std::string seen;
  Application()->OnException = [&](TObject *Sender, const std::exception &E) {
    // Records the message and whether the sender passed along was A.
    seen = std::string(E.what()) + (Sender == A ? " from A" : "");
  };
  A->OnMouseDown = [](TObject *, TMouseButton, TShiftState, int32_t, int32_t) {
    // The exception does not escape SendClick; it reaches Application's OnException with A as the
    // sender.
    throw Exception("broken handler");
  };
  SendClick(A, 1, 1);
  // Application is shared by all tests, so the handler is cleared before the expectation can fail.
  Application()->OnException = nullptr;
  EXPECT_EQ(seen, "broken handler from A");
}

TEST(RetainedImage, AWindowSystemPaintThatThrowsGoesToTheApplication) {
  struct TBroken : TFramed {
    using TFramed::TFramed;
    // Paints the frame first, so Paints goes up, and then throws.
    void Paint() override {
      TFramed::Paint();
      throw Exception("cannot draw");
    }
  };
  TForm form(nullptr);
  form.SetBounds(0, 0, 100, 100);
  auto *c = new TBroken(&form);
  c->SetParent(&form);
  c->SetBounds(0, 0, 50, 50);
  ShowAndActivate(&form);
  std::string seen;
  Application()->OnException = [&](TObject *Sender, const std::exception &E) {
    seen = std::string(E.what()) + (Sender == c ? " from c" : "");
  };
  c->Invalidate();
  // QWidget::repaint paints synchronously through the toolkit; the exception thrown from Paint
  // goes to OnException with c as the sender.
  c->repaint(); // the toolkit's own paint request, not the program's
  Application()->OnException = nullptr;
  EXPECT_EQ(seen, "cannot draw from c");
  EXPECT_GE(c->Paints, 1);
}

// A control's own image takes memory only once it is drawn or shown, so a
// hidden helper control resized with its host (an embedded axis) holds none.
TEST(RetainedImage, FollowsTheSizeWhenDrawnNotAtEveryResize) {
  struct TProbe : TFramed {
    using TFramed::TFramed;
    using TControl::ControlCanvas;
    using TControl::RetainedImageBytes;
  };
  // Has no owner and is never shown, so nothing draws it unless the test asks.
  TProbe c(nullptr);
  for (int32_t w : {400, 800, 1000}) {
    c.SetBounds(0, 0, w, 700);
    // While it has not been drawn, resizing allocates no image at any width.
    EXPECT_EQ(c.RetainedImageBytes(), 0) << w;
  }
  EXPECT_EQ(c.Paints, 0);
  // Asking for the canvas outside Paint allocates the image at the current size: 1000 x 700 pixels
  // at 4 bytes each, 2,800,000 bytes.
  ASSERT_NE(c.ControlCanvas(), nullptr); // drawing outside Paint
  EXPECT_EQ(c.RetainedImageBytes(), int64_t(1000) * 700 * 4);
  c.SetBounds(0, 0, 20, 10);
  // Shrinking keeps the old allocation until the control is drawn again.
  EXPECT_EQ(c.RetainedImageBytes(), int64_t(1000) * 700 * 4); // not yet drawn at 20 x 10
  // Reading a pixel paints at the current size (the red frame is the default FrameColor), which
  // brings the image down to 20 x 10 x 4 = 800 bytes.
  EXPECT_EQ(ControlPixel(&c, 0, 0), clRed);                      // painted at the new size
  EXPECT_EQ(c.RetainedImageBytes(), int64_t(20) * 10 * 4);
}

// ---- ownership and alignment ----------------------------------------------------------------

namespace {
// Counts destructor runs of the counted classes; each ownership test resets it first.
int gDestroyed = 0;
class TCounted : public TCustomControl {
public:
  using TCustomControl::TCustomControl;
  ~TCounted() override { ++gDestroyed; }
};
class TCountedGraphic : public TGraphicFrame {
public:
  using TGraphicFrame::TGraphicFrame;
  ~TCountedGraphic() override { ++gDestroyed; }
};
} // namespace

TEST(Ownership, FormFreesItsControlsOnceWhicheverGoesFirst) {
  gDestroyed = 0;
  auto *form = new TForm(nullptr);
  auto *panel = new TCounted(form);
  panel->SetParent(form);
  auto *inPanel = new TCounted(form); // owned by the form, shown in the panel
  inPanel->SetParent(panel);
  auto *g = new TCountedGraphic(form);
  g->SetParent(panel);
  auto *loose = new TCounted(nullptr); // shown in the form, owned by nobody
  loose->SetParent(form);
  // Three components are owned by the form: panel, inPanel and g; loose has no owner. The panel
  // holds two controls, inPanel and g.
  EXPECT_EQ(form->ComponentCount(), 3);
  EXPECT_EQ(panel->ControlCount(), 2);

  // Deleting a control removes it from its owner's components and from its parent's controls.
  delete inPanel; // the control first
  EXPECT_EQ(gDestroyed, 1);
  EXPECT_EQ(form->ComponentCount(), 2);
  EXPECT_EQ(panel->ControlCount(), 1);
  // The form frees the panel, g and loose; added to inPanel that makes 4 destructions.
  delete form; // then the form: the panel, the graphic control and the loose one
  EXPECT_EQ(gDestroyed, 4);
}

TEST(Ownership, ParentDestroyedFirstLeavesTheOwnerClean) {
  gDestroyed = 0;
  auto form = std::make_unique<TForm>(nullptr);
  // Deleting the panel also frees c and g, its children, even though the form owns them, and the
  // form's component list drops both.
  auto *panel = new TCounted(nullptr); // not owned: the form frees it as parent
  panel->SetParent(form.get());
  auto *c = new TCounted(form.get());
  c->SetParent(panel);
  auto *g = new TCountedGraphic(form.get());
  g->SetParent(panel);
  delete panel;
  EXPECT_EQ(gDestroyed, 3);
  EXPECT_EQ(form->ComponentCount(), 0);
  EXPECT_EQ(form->ControlCount(), 0);

  // A plain Qt parent (controls are QWidgets) frees its control child; the
  // owner forgets it.
  auto *host = new QWidget();
  auto *q = new TCounted(form.get());
  // A parent that is a plain QWidget is not a control, so Parent() reports nullptr.
  q->setParent(host);
  EXPECT_EQ(q->Parent(), nullptr);
  // Qt deletes q together with host; the form stops listing it as a component.
  delete host;
  EXPECT_EQ(gDestroyed, 4);
  EXPECT_EQ(form->ComponentCount(), 0);
}

TEST(Ownership, ReparentingMovesTheGraphicControlsDrawing) {
  TForm form(nullptr);
  form.SetColor(clWhite);
  auto *p1 = new TCustomControl(&form);
  p1->SetParent(&form);
  p1->SetBounds(0, 0, 50, 50);
  auto *p2 = new TCustomControl(&form);
  p2->SetParent(&form);
  p2->SetBounds(60, 0, 50, 50);
  auto *g = new TGraphicFrame(&form);
  g->SetParent(p1);
  g->SetBounds(5, 5, 20, 20);
  EXPECT_EQ(ControlPixel(p1, 5, 5), clBlue);
  g->SetParent(p2);
  // After reparenting, p1 no longer shows the blue frame at (5, 5), and p2 shows it at the same
  // local position.
  EXPECT_NE(ControlPixel(p1, 5, 5), clBlue);
  EXPECT_EQ(ControlPixel(p2, 5, 5), clBlue);
  // g goes with p2, leaving p1 as the form's only component.
  delete p2; // takes g along
  EXPECT_EQ(form.ComponentCount(), 1);
  // A control cannot be made its own parent.
  EXPECT_THROW(p1->SetParent(p1), EInvalidOperation);
}

TEST(Align, ParentArrangesAlignedChildrenOnResize) {
  TForm form(nullptr);
  form.SetBounds(0, 0, 300, 200);
  // Align is set before the parent. Children are aligned in creation order: top and bottom take
  // the full width, and left, right and client share the height that remains between them.
  auto make = [&](TAlign a, int w, int h) {
    auto *c = new TCustomControl(&form);
    c->SetBounds(0, 0, w, h);
    c->SetAlign(a);
    c->SetParent(&form);
    return c;
  };
  auto *top = make(alTop, 10, 20);
  auto *bottom = make(alBottom, 10, 30);
  auto *left = make(alLeft, 40, 10);
  auto *right = make(alRight, 50, 10);
  auto *client = make(alClient, 1, 1);
  auto *none = make(alNone, 5, 5);
  none->SetBounds(7, 8, 5, 5);
  auto check = [&](int W, int H) {
    // check treats the form's bounds as its client area. At 300 x 200: top is 0..20, bottom
    // 170..200, left 0..40 and right 250..300 between them, and the client gets 40..250 x 20..170.
    EXPECT_EQ(top->BoundsRect(), Rect(0, 0, W, 20));
    EXPECT_EQ(bottom->BoundsRect(), Rect(0, H - 30, W, H));
    EXPECT_EQ(left->BoundsRect(), Rect(0, 20, 40, H - 30));
    EXPECT_EQ(right->BoundsRect(), Rect(W - 50, 20, W, H - 30));
    EXPECT_EQ(client->BoundsRect(), Rect(40, 20, W - 50, H - 30));
    EXPECT_EQ(none->BoundsRect(), Rect(7, 8, 12, 13));
  };
  check(300, 200);
  form.SetBounds(0, 0, 400, 250);
  check(400, 250);
  // A hidden aligned child gives its room to the others.
  top->SetVisible(false);
  // With top hidden at 400 x 250, the client reaches y 0 and spans x 40..350 (400 - 50) and y
  // 0..220 (250 - 30).
  EXPECT_EQ(client->BoundsRect(), Rect(40, 0, 350, 220));
  // Resize and OnResize of a child follow the alignment.
  int resized = 0;
  client->OnResize = [&](TObject *) { ++resized; };
  form.SetWidth(500);
  EXPECT_EQ(resized, 1);
  // 500 - 40 - 50 = 410, and OnResize fires once for that change.
  EXPECT_EQ(client->Width(), 410);
}

TEST(Align, OnCanResizeCanRefuseOrAdjust) {
  TForm form(nullptr);
  auto *c = new TCustomControl(&form);
  c->SetParent(&form);
  c->SetBounds(0, 0, 50, 50);
  // A width over 100 refuses the whole change, while the height is cut down to 60.
  c->OnCanResize = [](TObject *, int32_t &W, int32_t &H, bool &Resize) {
    if (W > 100)
      Resize = false;
    H = std::min(H, 60);
  };
  // The 80 x 90 request becomes 80 x 60.
  c->SetBounds(0, 0, 80, 90);
  EXPECT_EQ(c->BoundsRect(), Rect(0, 0, 80, 60));
  // Width 120 is refused, so the bounds stay at 80 x 60.
  c->SetBounds(0, 0, 120, 40);
  EXPECT_EQ(c->BoundsRect(), Rect(0, 0, 80, 60));
}

namespace {
// Keeps its width at most MaxWidth, as components that clamp their size
// do, and records the sizes SetBounds was asked for.
class TClamped : public TCustomControl {
public:
  using TCustomControl::TCustomControl;
  // 1 << 30 is large enough that the width is in practice not limited.
  int32_t MaxWidth = 1 << 30;
  std::vector<std::pair<int32_t, int32_t>> Asked;
  // Records the requested width and height before the clamp, so tests can compare what was asked
  // with what was kept.
  void SetBounds(int32_t L, int32_t T, int32_t W, int32_t H) override {
    Asked.emplace_back(W, H);
    TCustomControl::SetBounds(L, T, std::min(W, MaxWidth), H);
  }
};
} // namespace

// A Qt layout and the window system size the controls through SetBounds:
// an override sees each new size, may clamp it, and no loop forms.
TEST(Align, SizesFromAQtLayoutAndTheWindowSystemGoThroughSetBounds) {
  TForm form(nullptr);
  form.SetBounds(0, 0, 200, 200);
  auto *host = new TCustomControl(&form);
  host->SetParent(&form);
  host->SetAlign(alClient);
  auto *free = new TClamped(&form);
  auto *clamped = new TClamped(&form);
  clamped->MaxWidth = 300;
  int resized = 0;
  free->OnResize = [&](TObject *) { ++resized; };
  // Puts both controls in a Qt layout inside the host; their heights add up to the host's 300, so
  // they are stacked vertically and each gets the full width.
  PlaceInBoxLayout(host, {free, clamped});
  ShowAndActivate(&form);
  for (int32_t w : {400, 578, 250}) {
    SCOPED_TRACE(w);
    free->Asked.clear();
    clamped->Asked.clear();
    const int before = resized;
    // Resizes the form the way the window system would, instead of through the program's own
    // SetBounds.
    ResizeAsWindowSystem(&form, w, 300);
    EXPECT_EQ(form.Width(), w);
    EXPECT_EQ(host->BoundsRect(), Rect(0, 0, w, 300)); // aligned by the form
    ASSERT_FALSE(free->Asked.empty());
    // At most two SetBounds calls per resize, which shows that the clamp does not start a resize
    // loop.
    EXPECT_LE(free->Asked.size(), 2u);
    EXPECT_EQ(free->Asked.back().first, w);
    EXPECT_EQ(free->Width(), w);
    EXPECT_EQ(resized, before + 1);
    ASSERT_FALSE(clamped->Asked.empty());
    EXPECT_LE(clamped->Asked.size(), 2u);
    EXPECT_EQ(clamped->Asked.back().first, w);
    // Asked for w but kept at no more than 300: at w 578 it records 578 and keeps 300.
    EXPECT_EQ(clamped->Width(), std::min(w, 300));
    EXPECT_EQ(free->Height() + clamped->Height(), 300);
  }
  // The program's own SetBounds still works, and a move alone comes through.
  free->Asked.clear();
  free->move(3, 4);
  // Qt's move passes the unchanged size through SetBounds: width 250 from the last loop pass.
  EXPECT_EQ(free->Asked, (std::vector<std::pair<int32_t, int32_t>>{{250, free->Height()}}));
  EXPECT_EQ(free->Left(), 3);
}

// ---- forms -------------------------------------------------------------------------------------

TEST(Forms, ShowModalEndsWhenModalResultIsSet) {
  TForm form(nullptr);
  std::vector<std::string> log;
  form.OnShow = [&](TObject *) {
    log.push_back("show");
    // QueueCall runs the call later, once the modal loop is processing events, and ShowModal then
    // returns 6.
    QueueCall([&] { form.SetModalResult(6); });
  };
  form.OnClose = [&](TObject *, TCloseAction &A) {
    log.push_back("close " + std::to_string(int(A)));
  };
  EXPECT_EQ(form.ShowModal(), 6);
  EXPECT_FALSE(form.Visible());
  // OnClose sees the close action as 1 and may change it.
  EXPECT_EQ(log, (std::vector<std::string>{"show", "close 1"}));
}

TEST(Forms, ClosingAModalFormCancelsItAndOnCloseCanRefuse) {
  TForm form(nullptr);
  int refusals = 1;
  form.OnClose = [&](TObject *, TCloseAction &A) {
    // refusals starts at 1: the first Close is refused with caNone and a new Close is queued. The
    // post-decrement also runs on the second Close, which is allowed, so the counter ends at -1.
    if (refusals-- > 0) {
      A = caNone;
      QueueCall([&] { form.Close(); });
    }
  };
  form.OnShow = [&](TObject *) { QueueCall([&] { form.Close(); }); };
  // Closing a modal form makes ShowModal return 2.
  EXPECT_EQ(form.ShowModal(), 2);
  EXPECT_EQ(refusals, -1);
  form.OnShow = nullptr;
  form.Show();
  // ShowModal on a form that is already visible throws.
  EXPECT_THROW(form.ShowModal(), EInvalidOperation);
}

TEST(Forms, CloseActionsAndEvents) {
  auto *form = new TForm(nullptr);
  std::vector<std::string> log;
  form->OnCreate = [&](TObject *) { log.push_back("create"); };
  form->OnShow = [&](TObject *) { log.push_back("show"); };
  form->OnHide = [&](TObject *) { log.push_back("hide"); };
  form->OnDestroy = [&](TObject *) { log.push_back("destroy"); };
  // Closing is allowed only with more than two log entries: the first Close sees create and show
  // and is refused; after "again" there are three and it goes ahead.
  form->OnCloseQuery = [&](TObject *, bool &Can) { Can = log.size() > 2; };
  form->OnClose = [&](TObject *, TCloseAction &A) { A = caFree; };
  form->SetLoading(true);
  form->SetCaption("Main");
  // Loaded fires OnCreate only after SetLoading; calling it a second time does not fire it again.
  form->Loaded();
  form->Loaded(); // OnCreate only once
  form->Show();
  EXPECT_EQ(form->windowTitle().toStdString(), "Main");
  // The form just shown is the last one in Screen's list of forms.
  EXPECT_EQ(Screen()->Forms(Screen()->FormCount() - 1), form);
  form->Close(); // refused by OnCloseQuery
  EXPECT_TRUE(form->Visible());
  log.push_back("again");
  // With caFree the form is hidden at once, but destroyed only when pending events are processed.
  form->Close(); // caFree: freed from the event loop
  EXPECT_EQ(log.back(), "hide");
  ProcessPendingEvents();
  EXPECT_EQ(log, (std::vector<std::string>{"create", "show", "again", "hide", "destroy"}));
}

TEST(Forms, ScreenCursorAndRegisteredCursorImages) {
  // A 16 x 16 image whose top-left 8 x 8 quarter is black.
  TBitmap img(16, 16);
  img.Canvas()->Brush()->SetColor(clBlack);
  img.Canvas()->FillRect(Rect(0, 0, 8, 8));
  EXPECT_FALSE(Screen()->HasCursor(3));
  Screen()->SetCursorImage(3, img, nullptr, 4, 20);
  EXPECT_TRUE(Screen()->HasCursor(3));
  // The hot spot y of 20 lies below the 16-pixel-high image and comes back as 15, the last row.
  EXPECT_EQ(Screen()->CursorHotSpot(3), TPoint(4, 15));
  EXPECT_TRUE(Screen()->HasCursor(crHandPoint));
  // crHandPoint is available without registering anything; an unknown id such as -99 is not.
  EXPECT_FALSE(Screen()->HasCursor(-99));
  TForm form(nullptr);
  auto *c = new TCustomControl(&form);
  c->SetParent(&form);
  c->SetCursor(3);
  // A registered image becomes a Qt bitmap cursor with the same hot spot.
  EXPECT_EQ(c->cursor().shape(), Qt::BitmapCursor);
  EXPECT_EQ(c->cursor().hotSpot(), QPoint(4, 15));
  c->SetCursor(crCross);
  EXPECT_EQ(c->cursor().shape(), Qt::CrossCursor);
  Screen()->SetCursor(crHourGlass);
  EXPECT_EQ(Screen()->Cursor(), crHourGlass);
  Screen()->SetCursor(crDefault);
  EXPECT_EQ(Screen()->Cursor(), crDefault);
}

TEST(Forms, RunApplicationWritesASnapshotAfterTheStartUpHandlers) {
  const std::string file = tempPng("run");
  std::vector<std::string> log;
  std::string a0 = "demo", a1 = "--snapshot", a2 = file;
  // argv is a null-terminated array of writable strings taken from the std::string buffers, with
  // argc counting the three real entries.
  char *argv[] = {a0.data(), a1.data(), a2.data(), nullptr};
  int argc = 3;
  const int rc = RunApplication(argc, argv, [&]() -> TCustomForm * {
    auto *f = new TForm(nullptr);
    f->SetBounds(0, 0, 60, 40);
    f->OnCreate = [&](TObject *) { log.push_back("create"); };
    f->OnShow = [&, f](TObject *) {
      log.push_back("show");
      f->SetColor(clNavy);
    };
    return f;
  });
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"create", "show"}));
  TBitmap b;
  b.LoadFromFile(file);
  std::remove(file.c_str());
  EXPECT_EQ(b.Width(), 60);
  // The snapshot is taken after OnShow, so the navy set there shows at the centre (30, 20) of the
  // 60 x 40 form.
  EXPECT_EQ(b.Canvas()->Pixels(30, 20), clNavy);
  // The main form is freed when RunApplication returns, so Application no longer has one.
  EXPECT_EQ(Application()->MainForm(), nullptr); // freed with the form

  char *bad[] = {a0.data(), a1.data(), nullptr};
  int badc = 2;
  // --snapshot without a file name after it makes RunApplication return 1.
  EXPECT_EQ(RunApplication(badc, bad, [] { return new TForm(nullptr); }), 1);
}

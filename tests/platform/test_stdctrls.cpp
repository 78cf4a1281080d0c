// Standard controls driven through the test support: edit, combo box,
// label, speed button, scroll bar and panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/ZYP_StdCtrls.h"
#include "platform/ZYP_TestSupport.h"

using namespace zyr;

namespace {
// Each test gets a fresh 300×200 white form. Controls are created with the form as both owner and
// parent, and the tests never delete them themselves.
struct StdFixture : ::testing::Test {
  std::unique_ptr<TForm> Form;
  void SetUp() override {
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(0, 0, 300, 200);
    Form->SetColor(clWhite);
  }
  // Creates a control of type T at (l, t) with size w×h. The form is passed as owner and also set
  // as parent, so the control draws and takes input there.
  template <typename T> T *Add(int l, int t, int w, int h) {
    auto *c = new T(Form.get());
    c->SetParent(Form.get());
    c->SetBounds(l, t, w, h);
    return c;
  }
};
} // namespace

using Edit = StdFixture;

// OnChange fires once per typed character (three for "ab1") and once for the backspace. It also
// fires once for a SetText that alters the text, while repeating the same text leaves the count at
// 5.
TEST_F(Edit, TypingChangesTheTextAndFiresOnChange) {
  auto *e = Add<TEdit>(10, 10, 100, 22);
  int changes = 0;
  e->OnChange = [&](TObject *Sender) {
    EXPECT_EQ(Sender, e);
    ++changes;
  };
  SendText(e, "ab1");
  EXPECT_EQ(e->Text(), "ab1");
  EXPECT_EQ(changes, 3);
  EXPECT_TRUE(e->Modified());
  SendKey(e, VK_BACK);
  EXPECT_EQ(e->Text(), "ab");
  EXPECT_EQ(changes, 4);
  e->SetText("xyz"); // in code too
  EXPECT_EQ(changes, 5);
  e->SetText("xyz"); // no change, no event
  EXPECT_EQ(changes, 5);
}

// The OnKeyPress filter edits Key in place: 0 drops the character and a new value substitutes it,
// while 8 passes so backspace still works. Traced over "1a2,5x": 1 kept, a dropped, 2 kept, ','
// becomes '.', 5 kept, x dropped, giving "12.5".
TEST_F(Edit, KeyPressCanRejectOrReplaceACharacter) {
  auto *e = Add<TEdit>(10, 10, 100, 22);
  // Digits only; a comma becomes a point.
  e->OnKeyPress = [](TObject *, char &Key) {
    if (Key == ',')
      Key = '.';
    else if (Key != '.' && Key != 8 && (Key < '0' || Key > '9'))
      Key = 0;
  };
  SendText(e, "1a2,5x");
  EXPECT_EQ(e->Text(), "12.5");
  // KeyDown can swallow a key before the edit sees it.
  e->OnKeyDown = [](TObject *, uint16_t &Key, TShiftState) {
    if (Key == VK_BACK)
      Key = 0;
  };
  SendKey(e, VK_BACK);
  EXPECT_EQ(e->Text(), "12.5");
}

TEST_F(Edit, MaxLengthReadOnlyAndSelection) {
  auto *e = Add<TEdit>(10, 10, 100, 22);
  // A MaxLength of 3 cuts the typed "abcdef" to "abc". The limit is set back to 0 before the
  // 11-character text is assigned.
  e->SetMaxLength(3);
  SendText(e, "abcdef");
  EXPECT_EQ(e->Text(), "abc");
  e->SetMaxLength(0);
  e->SetText("hello world");
  // Start 6 with length 5 covers the last five characters of "hello world", and SetSelText
  // replaces just that span.
  e->SetSelStart(6);
  e->SetSelLength(5);
  EXPECT_EQ(e->SelStart(), 6);
  EXPECT_EQ(e->SelLength(), 5);
  EXPECT_EQ(e->SelText(), "world");
  e->SetSelText("there");
  EXPECT_EQ(e->Text(), "hello there");
  e->SetSelLength(100); // clamped at the end
  // Reading 0 here means the selection start already sits at the text's end (11) after SetSelText,
  // so no length fits.
  EXPECT_EQ(e->SelLength(), 0);
  // Read-only blocks typed input and the text stays as it was.
  e->SetReadOnly(true);
  SendText(e, "zz");
  EXPECT_EQ(e->Text(), "hello there");
}

using Combo = StdFixture;

// Items are filled from comma text, with nothing selected (-1). SetItemIndex and SetText from code
// keep ItemIndex and Text in step without firing OnChange. A text matching no item, or an index
// past the last item, gives -1.
TEST_F(Combo, ItemIndexAndTextFollowEachOther) {
  auto *c = Add<TComboBox>(10, 10, 120, 22);
  c->Items()->SetCommaText("red,green,blue");
  EXPECT_EQ(c->ItemIndex(), -1);
  int changes = 0;
  c->OnChange = [&](TObject *) { ++changes; };
  c->SetItemIndex(1);
  EXPECT_EQ(c->Text(), "green");
  EXPECT_EQ(changes, 0); // not from code
  c->SetText("blue");
  EXPECT_EQ(c->ItemIndex(), 2);
  c->SetText("purple"); // an edited text that is no item
  EXPECT_EQ(c->ItemIndex(), -1);
  EXPECT_EQ(c->Text(), "purple");
  c->SetItemIndex(7);
  EXPECT_EQ(c->ItemIndex(), -1);
  // Typing is a change.
  c->SetItemIndex(0);
  // One typed character counts as exactly one change. The resulting text no longer equals any
  // item, so ItemIndex drops to -1.
  SendText(c, "x");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(c->ItemIndex(), -1);
}

// In csDropDownList style the text can only be an item, so an unknown text clears both the text
// and the index.
TEST_F(Combo, DropDownListSelectsOnlyItemsAndKeepsTheSelectionAcrossListChanges) {
  auto *c = Add<TComboBox>(10, 10, 120, 22);
  c->SetStyle(csDropDownList);
  c->Items()->SetCommaText("one,two,three");
  c->SetText("two");
  EXPECT_EQ(c->ItemIndex(), 1);
  c->SetText("none");
  EXPECT_EQ(c->ItemIndex(), -1);
  EXPECT_EQ(c->Text(), "");
  c->SetItemIndex(2);
  // Inserting at 0 moves the selected "three" from index 2 to 3, so the selection follows its
  // item. Deleting that item at 3 leaves nothing selected, and the list is then zero, one, two.
  c->Items()->Insert(0, "zero");
  EXPECT_EQ(c->ItemIndex(), 3);
  EXPECT_EQ(c->Text(), "three");
  c->Items()->Delete(3);
  EXPECT_EQ(c->ItemIndex(), -1);
  // Keys pick items in a list: a change by the user.
  std::vector<std::string> picked;
  c->OnChange = [&](TObject *) { picked.push_back(c->Text()); };
  c->SetItemIndex(0);
  // From index 0 ("zero"), VK_DOWN picks index 1, "one". Only the key fires OnChange, so the log
  // holds just that text and the SetItemIndex(0) before it adds nothing.
  SendKey(c, VK_DOWN);
  EXPECT_EQ(c->ItemIndex(), 1);
  EXPECT_EQ(picked, (std::vector<std::string>{"one"}));
}

using Label = StdFixture;

TEST_F(Label, AutoSizeFollowsTheTextAndTransparentLetsTheParentShow) {
  // The form paints itself lime everywhere, so any lime pixel inside the label comes from the
  // parent's drawing.
  Form->OnPaint = [this](TObject *) {
    Form->Canvas()->Brush()->SetColor(clLime);
    Form->Canvas()->FillRect(Rect(0, 0, 300, 200));
  };
  auto *l = Add<TLabel>(20, 30, 10, 10);
  // Starting from 10×10, the label resizes to each caption: a long caption is wider than 40, one
  // letter is narrower, and two lines are exactly twice the height of one.
  l->SetCaption("Wide caption");
  const int w1 = l->Width();
  EXPECT_GT(w1, 40);
  EXPECT_GT(l->Height(), 8);
  l->SetCaption("W");
  EXPECT_LT(l->Width(), w1);
  l->SetCaption("two\nlines");
  const int h2 = l->Height();
  l->SetCaption("one");
  EXPECT_EQ(h2, 2 * l->Height());
  // Opaque: the label's colour (the parent's) fills it; transparent: the
  // parent's drawing shows.
  l->SetColor(clYellow);
  // Yellow is a plain colour and is compared directly, whereas system colours are compared after
  // ColorToRGB.
  EXPECT_EQ(ControlPixel(l, 0, 0), clYellow);
  l->SetTransparent(true);
  EXPECT_EQ(ControlPixel(l, 0, 0), clLime);
  // Some ink of the text.
  int ink = 0;
  // Counts the pixels over the whole label that differ from the lime background. More than five
  // means the caption was drawn over the parent's drawing.
  for (int y = 0; y < l->Height(); ++y)
    for (int x = 0; x < l->Width(); ++x)
      ink += ControlPixel(l, x, y) != clLime;
  EXPECT_GT(ink, 5);
}

TEST_F(Label, WordWrapKeepsTheWidth) {
  // With WordWrap the width stays at the 60 given in SetBounds. The four words must take at least
  // three line heights, measured on a one-word label of the same width.
  auto *l = Add<TLabel>(0, 0, 60, 10);
  l->SetWordWrap(true);
  l->SetCaption("alpha beta gamma delta");
  EXPECT_EQ(l->Width(), 60);
  auto *one = Add<TLabel>(0, 0, 60, 10);
  one->SetCaption("alpha");
  EXPECT_GE(l->Height(), 3 * one->Height());
}

using SpeedButton = StdFixture;

// A click needs both press and release inside the button. Pressing shows bsDown, moving to x = 100
// (outside the 40-wide button) shows bsUp, and releasing there fires nothing. A double click
// counts as two clicks, and a disabled button ignores clicks.
TEST_F(SpeedButton, ClickFiresOnClickOnlyWhenReleasedInside) {
  auto *b = Add<TSpeedButton>(10, 10, 40, 30);
  int clicks = 0;
  b->OnClick = [&](TObject *) { ++clicks; };
  SendClick(b, 5, 5);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(b->Down()); // no group: springs back
  SendMouseDown(b, mbLeft, {}, 5, 5);
  EXPECT_EQ(b->State(), bsDown);
  SendMouseMove(b, {}, 100, 5);
  EXPECT_EQ(b->State(), bsUp);
  SendMouseUp(b, mbLeft, {}, 100, 5);
  EXPECT_EQ(clicks, 1);
  SendDblClick(b, 5, 5); // two clicks
  EXPECT_EQ(clicks, 3);
  b->SetEnabled(false);
  SendClick(b, 5, 5);
  EXPECT_EQ(clicks, 3);
}

TEST_F(SpeedButton, GroupKeepsOneButtonDown) {
  // a and b share group 1, so pressing one releases the other. other is in group 2 and stays down
  // throughout.
  auto *a = Add<TSpeedButton>(0, 0, 20, 20);
  auto *b = Add<TSpeedButton>(20, 0, 20, 20);
  auto *other = Add<TSpeedButton>(40, 0, 20, 20);
  a->SetGroupIndex(1);
  b->SetGroupIndex(1);
  other->SetGroupIndex(2);
  other->SetDown(true);
  SendClick(a, 5, 5);
  EXPECT_TRUE(a->Down());
  SendClick(b, 5, 5);
  EXPECT_TRUE(b->Down());
  EXPECT_FALSE(a->Down());
  EXPECT_TRUE(other->Down()); // another group
  SendClick(b, 5, 5);         // the last one down stays down
  EXPECT_TRUE(b->Down());
  // Once AllowAllUp is set, clicking the down button lets it up and the group is left with none
  // down.
  b->SetAllowAllUp(true);
  SendClick(b, 5, 5);
  EXPECT_FALSE(b->Down());
  EXPECT_TRUE(a->AllowAllUp()); // shared by the group
  auto *solo = Add<TSpeedButton>(60, 0, 20, 20);
  solo->SetDown(true); // GroupIndex 0 cannot stay down
  EXPECT_FALSE(solo->Down());
}

TEST_F(SpeedButton, DrawsItsGlyphWithTheTransparentColourLeftOut) {
  auto *b = Add<TSpeedButton>(10, 10, 40, 30);
  // A 10×10 glyph that is fuchsia all over, with a red square covering pixels 3..6 in both
  // directions.
  TBitmap g(10, 10);
  g.Canvas()->Brush()->SetColor(clFuchsia); // bottom-left colour: transparent
  g.Canvas()->FillRect(Rect(0, 0, 10, 10));
  g.Canvas()->Brush()->SetColor(clRed);
  g.Canvas()->FillRect(Rect(3, 3, 7, 7));
  b->SetGlyph(&g);
  // Centred: the glyph's top left at (15, 10) of the button.
  EXPECT_EQ(ControlPixel(b, 15 + 4, 10 + 4), clRed);
  // Glyph pixel (1, 1) is fuchsia, the transparent colour, so the button face shows through there.
  EXPECT_EQ(ControlPixel(b, 15 + 1, 10 + 1), ColorToRGB(clBtnFace));
  EXPECT_EQ(ControlPixel(b, 0, 0), ColorToRGB(clBtnHighlight)); // raised frame
  b->SetGroupIndex(1);
  b->SetDown(true); // pressed: shifted by one pixel, lowered frame
  // Pressed, the glyph moves right and down by one. Button pixel (20, 17) now maps to glyph (4,
  // 6), which is still inside the red square.
  EXPECT_EQ(ControlPixel(b, 15 + 4 + 1, 10 + 7), clRed);
  EXPECT_EQ(ControlPixel(b, 0, 0), ColorToRGB(clBtnShadow));
}

using ScrollBar = StdFixture;

TEST_F(ScrollBar, KeysScrollWithOnScrollThenOnChange) {
  // SetParams takes position 10, min 0 and max 50, as the logged positions show. Each key first
  // offers the proposed position to OnScroll, which may rewrite it, and then fires OnChange with
  // the final position. The logged code is the TScrollCode as an integer.
  auto *s = Add<TScrollBar>(10, 10, 150, 17);
  s->SetParams(10, 0, 50);
  s->SetSmallChange(2);
  s->SetLargeChange(10);
  std::vector<std::string> log;
  s->OnScroll = [&](TObject *, TScrollCode Code, int32_t &Pos) {
    log.push_back("scroll " + std::to_string(int(Code)) + " " + std::to_string(Pos));
    if (Code == scPageDown)
      Pos = 49; // the handler moves it elsewhere
  };
  s->OnChange = [&](TObject *) { log.push_back("change " + std::to_string(s->Position())); };
  // One small change of 2 takes the position from 10 to 12.
  SendKey(s, VK_RIGHT);
  EXPECT_EQ(log, (std::vector<std::string>{"scroll 1 12", "change 12"}));
  log.clear();
  SendKey(s, VK_LEFT);
  EXPECT_EQ(log, (std::vector<std::string>{"scroll 0 10", "change 10"}));
  SendKey(s, VK_RIGHT);
  log.clear();
  // The unlogged VK_RIGHT left the position at 12 again. VK_NEXT proposes 12 + 10 = 22 as
  // scPageDown, and OnChange sees the handler's 49.
  SendKey(s, VK_NEXT);
  EXPECT_EQ(log, (std::vector<std::string>{"scroll 3 22", "change 49"}));
  log.clear();
  SendKey(s, VK_HOME);
  EXPECT_EQ(log, (std::vector<std::string>{"scroll 6 0", "change 0"}));
  log.clear();
  s->SetPosition(80); // clamped; a change in code fires OnChange
  EXPECT_EQ(s->Position(), 50);
  EXPECT_EQ(log, (std::vector<std::string>{"change 50"}));
  // A min above max is refused and the old range stays, with max still 50.
  EXPECT_THROW(s->SetParams(0, 10, 5), EInvalidOperation);
  EXPECT_EQ(s->Max(), 50);
  // Switching to vertical swaps the 150×17 bounds to 17×150.
  s->SetKind(sbVertical);
  EXPECT_EQ(s->Width(), 17);
  EXPECT_EQ(s->Height(), 150);
}

using Panel = StdFixture;

TEST_F(Panel, BevelsAndTheirClientArea) {
  // On the 100×60 panel, the layers from the edge inward are: raised outer bevel at pixels 0..1,
  // border at 2..4, lowered inner bevel at 5..6, then the face. The raised bevel lights the
  // top-left and shadows the bottom-right, and the lowered one shadows its top-left at (5, 5).
  auto *p = Add<TPanel>(10, 10, 100, 60);
  p->SetBevelOuter(bvRaised);
  p->SetBevelInner(bvLowered);
  p->SetBevelWidth(2);
  p->SetBorderWidth(3);
  EXPECT_EQ(ControlPixel(p, 0, 0), ColorToRGB(clBtnHighlight));
  EXPECT_EQ(ControlPixel(p, 99, 59), ColorToRGB(clBtnShadow));
  EXPECT_EQ(ControlPixel(p, 5, 5), ColorToRGB(clBtnShadow)); // inner, lowered
  EXPECT_EQ(ControlPixel(p, 50, 30), ColorToRGB(clBtnFace));
  // An alClient child fills the client area, inset 2 + 3 + 2 = 7 on each side: 100 − 7 = 93 and 60
  // − 7 = 53. The child is owned by the form but parented to the panel.
  auto *c = new TCustomControl(Form.get());
  c->SetParent(p);
  c->SetAlign(alClient);
  EXPECT_EQ(c->BoundsRect(), Rect(7, 7, 93, 53));
}

TEST_F(Panel, SnapshotOfAFormWithTheStandardControlsIsNotBlank) {
  auto *p = Add<TPanel>(0, 0, 300, 40);
  p->SetAlign(alTop);
  p->SetCaption("Panel");
  auto *e = Add<TEdit>(10, 50, 120, 22);
  e->SetText("edit text");
  auto *c = Add<TComboBox>(140, 50, 120, 22);
  c->Items()->SetCommaText("alpha,beta");
  c->SetItemIndex(0);
  auto *l = Add<TLabel>(10, 90, 10, 10);
  l->SetCaption("A label");
  auto *b = Add<TSpeedButton>(140, 90, 60, 24);
  b->SetCaption("Go");
  auto *s = Add<TScrollBar>(10, 130, 200, 17);
  s->SetPosition(40);
  // The process id keeps the snapshot file name apart between concurrent runs. The file is removed
  // as soon as it is loaded back.
  const std::string file = "/tmp/zyr_stdctrls_" + std::to_string(getpid()) + ".png";
  SaveSnapshot(Form.get(), file);
  TBitmap shot;
  shot.LoadFromFile(file);
  std::remove(file.c_str());
  ASSERT_EQ(shot.Width(), 300);
  // Counts the distinct colours inside a rectangle of the loaded snapshot. Each control's parent
  // is the form, so its BoundsRect indexes the snapshot directly.
  auto distinct = [&](const TRect &r) {
    std::vector<TColor> seen;
    for (int y = r.Top; y < r.Bottom; ++y)
      for (int x = r.Left; x < r.Right; ++x) {
        const TColor px = shot.Canvas()->Pixels(x, y);
        if (std::find(seen.begin(), seen.end(), px) == seen.end())
          seen.push_back(px);
      }
    return seen.size();
  };
  // Each control left more than a flat area in its place.
  EXPECT_GE(distinct(e->BoundsRect()), 3u);
  EXPECT_GE(distinct(c->BoundsRect()), 3u);
  EXPECT_GE(distinct(l->BoundsRect()), 2u);
  EXPECT_GE(distinct(b->BoundsRect()), 3u);
  EXPECT_GE(distinct(s->BoundsRect()), 2u);
  EXPECT_GE(distinct(p->BoundsRect()), 3u);
}

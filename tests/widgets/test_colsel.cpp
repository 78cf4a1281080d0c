#include <gtest/gtest.h>

#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/ZYR_zyrcolors.h"
#include "platform/ZYP_FormResource.h"
#include "platform/ZYP_Forms.h"
#include "platform/ZYP_TestServices.h"
#include "platform/ZYP_TestSupport.h"
#include "snapshot.h"
#include "widgets/ZYR_Colsel.h"
#include "widgets/ZYR_widgets_register.h"

using namespace zyr;
using zyr::widget_testing::WriteSnapshot;

namespace {

// Records the rectangle of every item drawn.
class ProbeColSel : public TColSel {
public:
  using TColSel::TColSel;
  struct Call {
    int32_t Index;
    TRect Rect;
    bool Closed;
  };
  std::vector<Call> Calls;

protected:
  void DrawItem(int32_t Index, const TRect &Rect, TOwnerDrawState State) override {
    Calls.push_back({Index, Rect, State.Contains(odComboBoxEdit)});
    TColSel::DrawItem(Index, Rect, State);
  }
};

struct ColSelFixture : ::testing::Test {
  std::unique_ptr<TForm> Form;
  ProbeColSel *Sel = nullptr;

  void SetUp() override {
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(0, 0, 320, 260);
    Sel = new ProbeColSel(Form.get());
    Sel->SetParent(Form.get());
    Sel->SetBounds(10, 10, 160, 24);
    ShowAndActivate(Form.get());
  }
  void TearDown() override {
    if (Sel->DroppedDown())
      Sel->SetDroppedDown(false);
  }
  // The closed box as shown, and the rectangle its item was drawn into.
  TRect Shot(TBitmap &Dest) {
    Sel->Calls.clear();
    GrabControl(Sel, Dest);
    for (auto it = Sel->Calls.rbegin(); it != Sel->Calls.rend(); ++it)
      if (it->Closed)
        return it->Rect;
    ADD_FAILURE() << "closed box not owner-drawn";
    return TRect();
  }
};

TEST_F(ColSelFixture, ListIsFilledByNumColorsWithTextsFromTheLastSlotDown) {
  EXPECT_EQ(Sel->Items()->Count(), 0); // created in code: empty until filled
  EXPECT_EQ(Sel->NumColors(), 20);
  EXPECT_EQ(Sel->Style(), csOwnerDrawFixed);
  EXPECT_EQ(Sel->DropDownCount(), 8);
  Sel->SetNumColors(20);
  ASSERT_EQ(Sel->Items()->Count(), 20);
  EXPECT_EQ(Sel->Items()->Strings(0), "clMedGray");
  EXPECT_EQ(Sel->Items()->Strings(19), "clBlack");
  EXPECT_EQ(Sel->ItemIndex(), 0);
  EXPECT_EQ(Sel->SelColor(), clBlack);
  EXPECT_EQ(Sel->SelColorID(), "clBlack");

  Sel->SetSelColor(clRed);
  EXPECT_EQ(Sel->ItemIndex(), 9);
  EXPECT_EQ(Sel->SelColorID(), "clRed");
  for (int32_t bad : {0, 48, -3}) {
    Sel->SetNumColors(bad);
    EXPECT_EQ(Sel->NumColors(), 20);
    EXPECT_EQ(Sel->Items()->Count(), 20);
    EXPECT_EQ(Sel->ItemIndex(), 9);
  }
  Sel->SetNumColors(5);
  EXPECT_EQ(Sel->Items()->Count(), 5);
  EXPECT_EQ(Sel->ItemIndex(), 0);
  EXPECT_EQ(Sel->SelColor(), clBlack);
  EXPECT_EQ(Sel->Colors(6), 0); // no longer offered
  EXPECT_EQ(Sel->ColorNames(6), "");
}

TEST_F(ColSelFixture, LoadedFillsTheList) {
  Sel->Loaded();
  EXPECT_EQ(Sel->Items()->Count(), 20);
  EXPECT_EQ(Sel->ItemIndex(), 0);
}

TEST_F(ColSelFixture, SelColorWithoutAMatchRecoloursTheSelectedSlot) {
  Sel->SetNumColors(20);
  Sel->SetSelColor(clRed);
  Sel->SetSelColor(0x123456);
  EXPECT_EQ(Sel->ItemIndex(), 9);
  EXPECT_EQ(Sel->Colors(10), 0x123456);
  EXPECT_EQ(Sel->ColorNames(10), "$00123456");
  EXPECT_EQ(Sel->SelColorID(), "$00123456");
  // A handler may rename; it sees the name made.
  std::vector<std::string> seen;
  Sel->OnColorNameChange = [&](TObject *Sender, std::string &Name) {
    EXPECT_EQ(Sender, Sel);
    seen.push_back(Name);
    Name = "Mine";
  };
  Sel->SetSelColor(0x654321);
  EXPECT_EQ(seen, std::vector<std::string>{"$00654321"});
  EXPECT_EQ(Sel->ColorNames(10), "Mine");
  EXPECT_EQ(Sel->SelColor(), 0x654321);
  // Selecting an existing colour renames nothing.
  Sel->SetSelColor(clBlue);
  EXPECT_EQ(Sel->ItemIndex(), 12);
  EXPECT_EQ(seen.size(), 1u);
}

TEST_F(ColSelFixture, SystemColoursMatchSlotsOfTheSameRgbValue) {
  Sel->SetNumColors(20);
  const TColor face = ColorToRGB(clBtnFace);
  Sel->SetColors(3, face);
  EXPECT_EQ(Sel->ColorNames(3), ColorToString(face));
  Sel->SetSelColor(clBtnFace);
  EXPECT_EQ(Sel->ItemIndex(), 2);
  EXPECT_EQ(Sel->SelColor(), face); // the slot keeps its value
  // A colour written keeps its symbolic name.
  Sel->SetColors(4, clWindowText);
  EXPECT_EQ(Sel->ColorNames(4), "clWindowText");
  // The other way round: a plain value finds the slot holding the system
  // colour (slot 4 unless an earlier slot has the same value).
  Sel->SetColors(4, clBtnFace);
  Sel->SetColors(3, clMaroon);
  Sel->SetSelColor(face);
  EXPECT_EQ(Sel->ItemIndex(), 3);
  EXPECT_EQ(Sel->SelColor(), clBtnFace);
}

TEST_F(ColSelFixture, IndexedPropertiesOutsideTheOfferedSlots) {
  Sel->SetNumColors(20);
  EXPECT_EQ(Sel->Colors(0), 0);
  EXPECT_EQ(Sel->Colors(1), clBlack);
  EXPECT_EQ(Sel->Colors(20), clMedGray);
  Sel->SetColors(21, clRed);
  Sel->SetColorNames(21, "x");
  Sel->SetColorEditAllowed(21, true);
  Sel->SetColors(0, clRed);
  EXPECT_EQ(Sel->ColorNames(0), "");
  EXPECT_FALSE(Sel->ColorEditAllowed(0));
  Sel->SetNumColors(21);
  EXPECT_EQ(Sel->Colors(21), clActiveBorder);
  EXPECT_EQ(Sel->ColorNames(21), "clActiveBorder");
  EXPECT_FALSE(Sel->ColorEditAllowed(21));

  Sel->SetColorNames(2, "Deep red");
  EXPECT_EQ(Sel->ColorNames(2), "Deep red");
  Sel->SetColorEditAllowed(2, true);
  EXPECT_TRUE(Sel->ColorEditAllowed(2));
  Sel->SetAllColorEditFlags();
  EXPECT_TRUE(Sel->ColorEditAllowed(21));
  Sel->ResetAllColorEditFlags();
  EXPECT_FALSE(Sel->ColorEditAllowed(2));
  Sel->SetColorBarWidth(-1);
  EXPECT_EQ(Sel->ColorBarWidth(), 30);
  Sel->SetColorBarWidth(0);
  EXPECT_EQ(Sel->ColorBarWidth(), 0);
}

TEST_F(ColSelFixture, PalettesTable) {
  const struct {
    std::function<void(TColSel *)> Load;
    int32_t Count, First;
  } cases[] = {
      {[](TColSel *s) { s->LoadBasicVGAPalette(); }, 16, 1},
      {[](TColSel *s) { s->LoadExtendedPalette(); }, 20, 1},
      {[](TColSel *s) { s->LoadStandardPalette(); }, 47, 1},
      {[](TColSel *s) { s->LoadWindowsSystemPalette(); }, 27, 21},
  };
  int renames = 0;
  Sel->OnColorNameChange = [&](TObject *, std::string &) { ++renames; };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Count);
    Sel->SetNumColors(5);
    Sel->SetColors(2, 0x010203);
    Sel->SetSelColor(0x0A0B0C); // recolours slot 1
    Sel->SetColorEditAllowed(2, true);
    renames = 0;
    c.Load(Sel);
    EXPECT_EQ(Sel->NumColors(), c.Count);
    EXPECT_EQ(Sel->Items()->Count(), c.Count);
    EXPECT_EQ(Sel->ItemIndex(), 0);
    EXPECT_EQ(renames, c.Count);
    for (int32_t i = 1; i <= c.Count; ++i) {
      const TColor want = PredefinedColors[size_t(c.First + i - 2)];
      EXPECT_EQ(Sel->Colors(i), want) << i;
      EXPECT_EQ(Sel->ColorNames(i), ColorToString(want)) << i;
    }
    EXPECT_EQ(Sel->Items()->Strings(0), ColorToString(Sel->Colors(c.Count)));
    EXPECT_TRUE(Sel->ColorEditAllowed(2)); // flags are kept
  }
  EXPECT_EQ(Sel->ColorNames(1), "clActiveBorder");
  EXPECT_EQ(Sel->ColorNames(27), "clWindowText");
}

// A document's Items, ItemIndex, Text and SelColor, written through Qt in
// every order (uic writes ItemIndex and SelColor in setupUi, the texts
// after them and again in every retranslateUi; QUiLoader and Designer in
// the document's order): the selector ends as the form reader leaves it,
// the selected slot holding the colour and its item the slot's name, and
// the box shows that colour. The document's Items are those a selector
// gets from its slots before SelColor recolours one.
TEST_F(ColSelFixture, ValuesOfADocumentInEveryOrderThroughQtAreTheReaders) {
  RegisterWidgetsComponents();
  QStringList preset;
  for (int32_t i = 20; i >= 1; --i)
    preset << QString::fromStdString(ColorToString(PredefinedColors[size_t(i - 1)]));
  const struct {
    const char *SelColor;
    TColor Color;
    int32_t Slot;
    const char *Name; // the slot's name afterwards
  } cases[] = {
      {"$00404040", 0x404040, 1, "$00404040"}, // no slot holds it: slot 1 takes it
      {"$00E9E9E9", 0xE9E9E9, 1, "$00E9E9E9"},
      {"clRed", clRed, 10, "clRed"}, // slot 10 holds it
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.SelColor);
    // The document as Designer saves it: the item of the selected slot and
    // its text.
    const int32_t index = c.Slot - 1;
    const QString text = preset[index];
    const std::vector<std::pair<const char *, QVariant>> writes = {
        {"Items", preset}, {"ItemIndex", index}, {"Text", text}, {"SelColor", c.SelColor}};
    QString doc = QStringLiteral("<ui version=\"4.0\"><widget class=\"zyr::TForm\" name=\"F\">"
                                 "<widget class=\"zyr::TColSel\" name=\"C1\">"
                                 "<property name=\"Items\"><stringlist>");
    for (const QString &s : preset)
      doc += QStringLiteral("<string>%1</string>").arg(s);
    doc += QStringLiteral("</stringlist></property><property name=\"ItemIndex\"><number>%1</number>"
                          "</property><property name=\"Text\"><string>%2</string></property>"
                          "<property name=\"SelColor\"><string>%3</string></property>"
                          "</widget></widget></ui>")
               .arg(index)
               .arg(text, QLatin1String(c.SelColor));
    TForm read(nullptr);
    ASSERT_NO_THROW(ReadFormResource(&read, doc.toUtf8(), "colsel.ui")) << doc.toStdString();
    auto *reader = read.findChild<TColSel *>(QStringLiteral("C1"));
    ASSERT_NE(reader, nullptr);

    const auto expectAsRead = [&](const std::string &How) {
      SCOPED_TRACE(How);
      EXPECT_EQ(Sel->SelColor(), c.Color);
      EXPECT_EQ(Sel->Colors(c.Slot), c.Color);
      EXPECT_EQ(Sel->ColorNames(c.Slot), c.Name);
      EXPECT_EQ(Sel->ItemIndex(), index);
      EXPECT_EQ(Sel->SelColorID(), c.Name);
      ASSERT_EQ(Sel->Items()->Count(), 20);
      for (int32_t i = 1; i <= 20; ++i)
        EXPECT_EQ(Sel->Items()->Strings(20 - i), Sel->ColorNames(i)) << "slot " << i;
      const auto shown = [](const QVariant &V) {
        return (V.metaType().id() == QMetaType::QStringList ? V.toStringList().join('|')
                                                            : V.toString())
            .toStdString();
      };
      for (const char *p : {"Items", "ItemIndex", "Text", "SelColor"})
        EXPECT_TRUE(Sel->property(p) == reader->property(p))
            << p << ": " << shown(Sel->property(p)) << " (through Qt), "
            << shown(reader->property(p)) << " (reader)";
      TBitmap b;
      const TRect r = Shot(b);
      EXPECT_EQ(b.Canvas()->Pixels(r.Left + 15, (r.Top + r.Bottom) / 2), c.Color);
      if (How == "through Qt: ItemIndex SelColor Text Items")
        WriteSnapshot(Sel, "colsel_through_qt_" + std::string(c.SelColor + (*c.SelColor == '$')),
                      2);
    };
    // The reader's selector shows it as well.
    EXPECT_EQ(reader->SelColor(), c.Color);
    EXPECT_EQ(reader->Items()->Strings(20 - c.Slot), c.Name);

    std::vector<size_t> order{0, 1, 2, 3};
    do {
      std::string how = "through Qt:";
      delete Sel;
      Sel = new ProbeColSel(Form.get());
      Sel->SetParent(Form.get());
      Sel->SetBounds(10, 10, 160, 24);
      for (size_t i : order) {
        how += std::string(" ") + writes[i].first;
        EXPECT_TRUE(Sel->setProperty(writes[i].first, writes[i].second)) << how;
      }
      expectAsRead(how);
      // As retranslateUi writes the texts again.
      Sel->setProperty("Text", text);
      Sel->setProperty("Items", preset);
      expectAsRead(how + ", texts again");
      Sel->setProperty("Items", preset);
      Sel->setProperty("Text", text);
      expectAsRead(how + ", texts again the other way");
    } while (std::next_permutation(order.begin(), order.end()));
  }
}

// A slot renamed while the list holds it (a colour without a slot, a
// colour or a name written) shows the new name in its item; the selected
// item stays selected, also when it is the one renamed.
TEST_F(ColSelFixture, ItemsFollowTheSlotsNames) {
  Sel->SetNumColors(20);
  Sel->SetSelColor(clRed);
  const struct {
    std::function<void()> Change;
    int32_t Slot;
    const char *Name;
  } cases[] = {
      {[&] { Sel->SetSelColor(0x123456); }, 10, "$00123456"},
      {[&] { Sel->SetColors(11, 0x654321); }, 11, "$00654321"},
      {[&] { Sel->SetColorNames(1, "Ink"); }, 1, "Ink"},
      {[&] { Sel->SetColorNames(20, "Last"); }, 20, "Last"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    c.Change();
    EXPECT_EQ(Sel->ColorNames(c.Slot), c.Name);
    EXPECT_EQ(Sel->Items()->Strings(20 - c.Slot), c.Name);
    EXPECT_EQ(Sel->ItemIndex(), 9);
  }
  // A selector created in code keeps its empty list.
  auto *other = new TColSel(Form.get());
  other->SetSelColor(0x123456);
  other->SetColorNames(2, "x");
  EXPECT_EQ(other->Items()->Count(), 0);
}

// ---- drawing ------------------------------------------------------------------------------

// First column at or right of From whose pixels in rows Top..Bottom-1 hold
// Ink; -1 when none.
int firstInkColumn(TBitmap &B, int From, int To, int Top, int Bottom, TColor Ink) {
  for (int x = From; x < To; ++x)
    for (int y = Top; y < Bottom; ++y)
      if (B.Canvas()->Pixels(x, y) == Ink)
        return x;
  return -1;
}

// Columns between a text's origin and its first ink in Font.
int leftBearing(const TFont *Font, const std::string &Text) {
  TBitmap b(100, 40);
  b.Canvas()->Brush()->SetColor(clWhite);
  b.Canvas()->FillRect(TRect(0, 0, 100, 40));
  b.Canvas()->SetFont(Font);
  b.Canvas()->Font()->SetColor(clBlack);
  b.Canvas()->TextOut(0, 0, Text);
  return firstInkColumn(b, 0, 100, 0, 40, clBlack);
}

TEST_F(ColSelFixture, ItemShowsAFramedBarAndTheNameBesideIt) {
  Sel->SetNumColors(20);
  Sel->SetSelColor(clRed);
  TBitmap b;
  const TRect r = Shot(b);
  ASSERT_GT(r.Height(), 8);
  const int L = r.Left, T = r.Top, B = r.Bottom, mid = (T + B) / 2;
  const TColor back = ColorToRGB(Sel->Color());
  // Bar (L + 3, T + 2) - (L + 33, B - 2): black outline, filled red.
  EXPECT_EQ(b.Canvas()->Pixels(L + 3, mid), clBlack);
  EXPECT_EQ(b.Canvas()->Pixels(L + 32, mid), clBlack);
  EXPECT_EQ(b.Canvas()->Pixels(L + 15, T + 2), clBlack);
  EXPECT_EQ(b.Canvas()->Pixels(L + 15, B - 3), clBlack);
  EXPECT_EQ(b.Canvas()->Pixels(L + 15, mid), clRed);
  EXPECT_EQ(b.Canvas()->Pixels(L + 2, mid), back);
  EXPECT_EQ(b.Canvas()->Pixels(L + 33, mid), back);
  EXPECT_EQ(b.Canvas()->Pixels(L + 15, T + 1), back);
  // The name starts at L + 36 and is centred vertically.
  const int bearing = leftBearing(Sel->Font(), "clRed");
  ASSERT_GE(bearing, 0);
  EXPECT_EQ(firstInkColumn(b, L + 33, r.Right, T, B, clBlack), L + 36 + bearing);
  TBitmap m(1, 1);
  m.Canvas()->SetFont(Sel->Font());
  const int th = m.Canvas()->TextHeight("clRed");
  const int y0 = T + (B - T - th) / 2;
  for (int y = T; y < B; ++y)
    for (int x = L + 34; x < r.Right; ++x)
      if (b.Canvas()->Pixels(x, y) == clBlack) {
        EXPECT_GE(y, y0);
        EXPECT_LT(y, y0 + th);
      }
  // Without a bar the name starts 6 pixels from the left.
  Sel->SetColorBarWidth(0);
  const TRect r0 = Shot(b);
  EXPECT_EQ(firstInkColumn(b, r0.Left, r0.Left + 6, T, B, clBlack), -1);
  EXPECT_EQ(firstInkColumn(b, r0.Left, r0.Left + 6, T, B, clRed), -1);
  EXPECT_EQ(firstInkColumn(b, r0.Left, r0.Right, T, B, clBlack), r0.Left + 6 + bearing);
}

// A name wider than the room beside the bar keeps its longest beginning and
// ends in an ellipsis: cut at the edge, "$0080FF80" would read "$0080FF8C".
TEST_F(ColSelFixture, NameTooWideForTheBoxEndsInAnEllipsis) {
  const std::string ellipsis = "\u2026";
  Sel->SetNumColors(20);
  for (int width : {160, 100, 86}) {
    for (TColor color : {TColor(0x0080FF80), TColor(0x00E9E9E9)}) {
      const std::string name = ColorToString(color);
      SCOPED_TRACE(name + " in " + std::to_string(width));
      Sel->SetWidth(width);
      Sel->SetSelColor(color);
      ASSERT_EQ(Sel->SelColorID(), name);
      TBitmap b;
      const TRect r = Shot(b);
      const int L = r.Left + 36, T = r.Top, B = r.Bottom;
      // What the name should show: whole, or the longest beginning that
      // fits together with the ellipsis.
      TBitmap ref(b.Width(), b.Height());
      TCanvas *c = ref.Canvas();
      c->Brush()->SetColor(clWhite);
      c->FillRect(TRect(0, 0, b.Width(), b.Height()));
      c->SetFont(Sel->Font());
      c->Font()->SetColor(clBlack);
      std::string shown = name;
      if (c->TextWidth(name) > r.Right - L) {
        shown.pop_back();
        while (!shown.empty() && c->TextWidth(shown + ellipsis) > r.Right - L)
          shown.pop_back();
        shown += ellipsis;
      }
      if (width == 160) {
        EXPECT_EQ(shown, name);
      }
      if (width == 86) {
        EXPECT_NE(shown, name);
      }
      c->TextOut(L, T + (B - T - c->TextHeight(shown)) / 2, shown);
      int differing = 0;
      for (int y = T; y < B; ++y)
        for (int x = L; x < r.Right; ++x)
          differing += (b.Canvas()->Pixels(x, y) == clBlack) != (c->Pixels(x, y) == clBlack);
      EXPECT_EQ(differing, 0) << "shown: " << shown;
      if (differing != 0 || width == 86)
        WriteSnapshot(Sel, "colsel_narrow_" + std::to_string(width), 2);
    }
  }
}

TEST_F(ColSelFixture, EditableSlotsShowAPencilInTheContrastingColour) {
  Sel->SetNumColors(20);
  Sel->SetAllColorEditFlags();
  const struct {
    TColor Slot;
    int32_t BarWidth;
    TColor Pencil; // CLR_INVALID: no pencil
  } cases[] = {
      {clWhite, 30, clBlack},   // brightness 255
      {clBlue, 30, clWhite},    // 127.5
      {clYellow, 30, clBlack},  // 255
      {clGreen, 30, clWhite},   // 90.5
      {0xB4B4B4, 30, clWhite},  // 180
      {0xB5B5B5, 30, clBlack},  // 181
      {clBlue, 12, clWhite},
      {clBlue, 11, CLR_INVALID},
  };
  TBitmap b;
  for (const auto &c : cases) {
    SCOPED_TRACE(std::to_string(c.Slot) + " " + std::to_string(c.BarWidth));
    Sel->SetColorBarWidth(c.BarWidth);
    Sel->SetSelColor(c.Slot);
    const TRect r = Shot(b);
    const int L = r.Left, T = r.Top, B = r.Bottom;
    // On the pencil's left edge (L + 5, T + 4 .. B - 5) and its tip.
    const TColor want = c.Pencil == CLR_INVALID ? c.Slot : c.Pencil;
    EXPECT_EQ(b.Canvas()->Pixels(L + 5, T + 6), want);
    EXPECT_EQ(b.Canvas()->Pixels(L + 5, B - 6), want);
    EXPECT_EQ(b.Canvas()->Pixels(L + 11, T + 8), want);
    // Inside the pencil: the slot's colour.
    EXPECT_EQ(b.Canvas()->Pixels(L + 8, (T + B) / 2), c.Slot);
  }
  // Not editable: no pencil.
  Sel->SetColorBarWidth(30);
  Sel->SetColorEditAllowed(13, false);
  Sel->SetSelColor(clBlue);
  const TRect r = Shot(b);
  EXPECT_EQ(b.Canvas()->Pixels(r.Left + 5, r.Top + 6), clBlue);
}

// In the closed box the item is as high as a list row whatever the
// control's height, so the pencil keeps its tip: its right edge (L + 11)
// is only the two pixels T + 7 and T + 8.
TEST_F(ColSelFixture, ClosedBoxPencilKeepsItsTipInATallControl) {
  Sel->SetNumColors(20);
  Sel->SetAllColorEditFlags();
  Sel->SetSelColor(clBlue);
  TBitmap b;
  for (int32_t height : {24, 30}) {
    SCOPED_TRACE(height);
    Sel->SetHeight(height);
    const TRect r = Shot(b);
    EXPECT_EQ(r.Height(), Sel->ItemHeight());
    const int L = r.Left, T = r.Top;
    // Inside the bar's outline (T + 2 .. B - 3).
    std::vector<int> rows;
    for (int y = T + 3; y < r.Bottom - 3; ++y)
      if (b.Canvas()->Pixels(L + 11, y) == clWhite)
        rows.push_back(y - T);
    EXPECT_EQ(rows, (std::vector<int>{7, 8}));
    // The body: the left edge runs from T + 4 to B - 5.
    for (int y = T + 4; y <= r.Bottom - 5; ++y)
      EXPECT_EQ(b.Canvas()->Pixels(L + 5, y), clWhite) << y - T;
  }
}

TEST_F(ColSelFixture, DisabledItemsAreGrey) {
  Sel->SetNumColors(20);
  Sel->SetColorEditAllowed(10, true);
  Sel->SetSelColor(clRed);
  Sel->SetEnabled(false);
  TBitmap b;
  const TRect r = Shot(b);
  const int L = r.Left, T = r.Top, B = r.Bottom, mid = (T + B) / 2;
  EXPECT_EQ(b.Canvas()->Pixels(L + 3, mid), 0x808080);
  EXPECT_EQ(b.Canvas()->Pixels(L + 15, mid), 0xC0C0C0);
  EXPECT_EQ(b.Canvas()->Pixels(L + 5, T + 6), 0xC0C0C0); // no pencil
  EXPECT_EQ(b.Canvas()->Pixels(L + 1, mid), 0xC0C0C0);   // the bar's area cleared
  EXPECT_EQ(b.Canvas()->Pixels(r.Right - 2, mid), 0xC0C0C0);
  EXPECT_NE(firstInkColumn(b, L + 34, r.Right, T, B, 0x808080), -1);
  EXPECT_EQ(firstInkColumn(b, L, r.Right, T, B, clRed), -1);
  EXPECT_EQ(firstInkColumn(b, L + 34, r.Right, T, B, clBlack), -1);
  WriteSnapshot(Sel, "colsel_disabled", 2);
}

TEST_F(ColSelFixture, OpenListShowsEverySlot) {
  Sel->LoadStandardPalette();
  Sel->SetDropDownCount(12);
  Sel->SetColorEditAllowed(1, true);
  Sel->SetColorEditAllowed(16, true);
  Sel->SetSelColor(clWhite);
  Sel->SetDroppedDown(true);
  ASSERT_TRUE(Sel->DroppedDown());
  ProcessPendingEvents();
  TBitmap list;
  GrabDroppedList(Sel, list);
  ASSERT_GT(list.Height(), 100);
  list.SaveToFile(std::string(ZYR_SNAPSHOT_DIR) + "/colsel_open_list.png");
  // Each row drawn shows its slot: item n is slot n + 1.
  int rows = 0;
  for (const auto &c : Sel->Calls) {
    if (c.Closed)
      continue;
    ++rows;
    EXPECT_EQ(c.Rect.Height(), Sel->ItemHeight());
  }
  EXPECT_GE(rows, 12);
  const TColor expected[] = {clBlack, clMaroon, clGreen, clOlive, clNavy, clPurple};
  std::vector<TColor> seen;
  for (int y = 0; y < list.Height(); ++y) {
    const TColor c = list.Canvas()->Pixels(18, y);
    for (TColor e : expected)
      if (c == e && (seen.empty() || seen.back() != c))
        seen.push_back(c);
  }
  // Black also outlines each bar: keep the order of the filled colours.
  std::vector<TColor> fills;
  for (TColor c : seen)
    if (c != clBlack || fills.empty())
      fills.push_back(c);
  EXPECT_EQ(fills, (std::vector<TColor>{clBlack, clMaroon, clGreen, clOlive, clNavy, clPurple}));
}

// ---- the colour dialog ---------------------------------------------------------------------

TEST_F(ColSelFixture, OpeningOverTheBarOfAnEditableSlotAsksForItsColour) {
  Sel->SetNumColors(20);
  Sel->SetColorEditAllowed(3, true);
  Sel->SetSelColor(clGreen);
  TScriptedDialogs dialogs;
  dialogs.AcceptColor(0x336699);
  int drops = 0;
  Sel->OnDropDown = [&](TObject *) { ++drops; };
  SendMouseMove(Sel, {}, 10, 12);
  SendMouseDown(Sel, mbLeft, {}, 10, 12);
  EXPECT_TRUE(Sel->DroppedDown());
  EXPECT_EQ(drops, 1);
  ASSERT_EQ(dialogs.AskedCount(dkColorDialog), 1);
  EXPECT_EQ(dialogs.Last(dkColorDialog).Color, clGreen);
  EXPECT_EQ(Sel->Colors(3), 0x336699);
  EXPECT_EQ(Sel->ColorNames(3), "$00336699");
  EXPECT_EQ(Sel->SelColorID(), "$00336699");
  Sel->SetDroppedDown(false);
  SendMouseUp(Sel, mbLeft, {}, 10, 12);

  // Cancelled: nothing changes.
  dialogs.CancelColor();
  Sel->SetDroppedDown(true);
  Sel->SetDroppedDown(false);
  EXPECT_EQ(dialogs.AskedCount(dkColorDialog), 2);
  EXPECT_EQ(Sel->Colors(3), 0x336699);

  // Over the text part, or on a slot not editable: no dialog.
  SendMouseMove(Sel, {}, 60, 12);
  Sel->SetDroppedDown(true);
  Sel->SetDroppedDown(false);
  SendMouseMove(Sel, {}, 10, 12);
  Sel->SetColorEditAllowed(3, false);
  Sel->SetDroppedDown(true);
  Sel->SetDroppedDown(false);
  EXPECT_EQ(dialogs.AskedCount(dkColorDialog), 2);
  EXPECT_EQ(dialogs.Pending(), 0);
  EXPECT_EQ(drops, 4);
}

TEST_F(ColSelFixture, RenamedByTheHandlerAfterTheDialog) {
  Sel->SetNumColors(20);
  Sel->SetColorEditAllowed(1, true);
  Sel->OnColorNameChange = [](TObject *, std::string &Name) { Name = "custom " + Name; };
  TScriptedDialogs dialogs;
  dialogs.AcceptColor(clYellow);
  SendMouseMove(Sel, {}, 5, 5);
  Sel->SetDroppedDown(true);
  EXPECT_EQ(Sel->Colors(1), clYellow);
  EXPECT_EQ(Sel->ColorNames(1), "custom clYellow");
}

TEST_F(ColSelFixture, KeysPickASlot) {
  Sel->SetNumColors(20);
  int clicks = 0;
  Sel->OnClick = [&](TObject *) { ++clicks; };
  SendKey(Sel, VK_DOWN);
  EXPECT_EQ(Sel->ItemIndex(), 1);
  EXPECT_EQ(Sel->SelColor(), clMaroon);
  EXPECT_GE(clicks, 1);
}

} // namespace

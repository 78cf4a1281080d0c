// Chart control: the item lists, the adders, the item queries and sharing
// the data list between charts.
#include <gtest/gtest.h>

#include <map>

#include <cmath>
#include <cstring>
#include <string>

#include "kartex_support.h"
#include "platform/ZYP_TestServices.h"

using namespace zyr;
using namespace zyr::kartex_testing;

namespace {

// Data item Index, or annotation item Index; filled with garbage first, so
// the getter must overwrite every field.
TkxChartItem itemAt(const TKartex &k, int32_t Index, bool Annotation = false) {
  // The byte fill overwrites any default member values, so a field the getter fails to set shows
  // up as a mismatch instead of passing by chance.
  TkxChartItem it;
  std::memset(static_cast<void *>(&it), 0xA5, sizeof it);
  if (Annotation)
    k.GetAnnotationItem(Index, it);
  else
    k.GetItem(Index, it);
  return it;
}

// Every field is compared with zero except PenStyle, which is compared with a default-constructed
// record's value, so a nonzero default pen style still counts as a zeroed item.
bool isZero(const TkxChartItem &it) {
  const TkxChartItem zero;
  return it.X1 == 0 && it.Y1 == 0 && it.X2 == 0 && it.Y2 == 0 && it.Color == 0 &&
         it.FillColor == 0 && it.Kind == 0 && it.Layer == 0 && it.Tag == 0 &&
         it.LineWidth == 0 && it.ItemClass == 0 && it.MarkType == 0 && it.CoordMode == 0 &&
         !it.Transparent && it.Text.Length == 0 && it.PenStyle == zero.PenStyle;
}

} // namespace

// ---- the record -----------------------------------------------------------------------------

TEST(KartexItems, ShortTextKeepsSeventeenBytes) {
  TkxChartItem it;
  // Text keeps at most 17 bytes: the 20-character input is cut after "g", its 17th character (10
  // digits plus 7 letters).
  it.Text.Assign("0123456789abcdefghij");
  EXPECT_EQ(it.Text.Str(), "0123456789abcdefg");
  // A shorter assign replaces the whole text, with no tail of the previous one left behind.
  it.Text.Assign("ab");
  EXPECT_EQ(it.Text.Str(), "ab");
  // The record holds no managed memory: a byte copy is a full copy.
  TkxChartItem copy;
  std::memcpy(static_cast<void *>(&copy), &it, sizeof it);
  EXPECT_EQ(copy.Text.Str(), "ab");
}

// ---- growth and adders ----------------------------------------------------------------------

TEST(KartexItems, ListsGrowInAllocSizeBlocks) {
  TKartex k(nullptr);
  // A new chart has allocated nothing yet.
  EXPECT_EQ(k.ItemCapacity(), 0);
  // 1000 appends fill exactly one block of the default allocation size, so the capacity is still
  // 1000.
  for (int i = 0; i < 1000; ++i)
    k.AddLineToItem(double(i), 1.0);
  EXPECT_EQ(k.ItemCapacity(), 1000);
  // The 1001st append adds one more block of 1000, taking the capacity to 2000.
  k.AddLineToItem(1000.5, 2.0);
  EXPECT_EQ(k.ItemCount(), 1001);
  EXPECT_EQ(k.ItemCapacity(), 2000);
  // Items on both sides of the block boundary keep their values across the growth.
  EXPECT_EQ(itemAt(k, 1000).X1, 1000.5);
  EXPECT_EQ(itemAt(k, 999).X1, 999);
  EXPECT_EQ(k.KindCount(kxi_LineTo), 1001);
  // A smaller alloc size does not shrink the list: 1002 items still fit in 2000, so no growth
  // happens.
  k.SetAllocSize(7);
  k.AddMarkItem(2, 0, 0);
  EXPECT_EQ(k.ItemCapacity(), 2000);
  // Indices outside the list give a zeroed item.
  for (int32_t i : {-1, 1002, 1999, 2000})
    EXPECT_TRUE(isZero(itemAt(k, i))) << i;
  // Kinds that have no items count zero.
  EXPECT_EQ(k.KindCount(0), 0);
  EXPECT_EQ(k.KindCount(24), 0);
}

// Each drawing setting made before the adders is copied into every item; only fill colour, mark
// type, transparency and the second corner differ by kind.
TEST(KartexItems, AddersStoreTheDrawingSettings) {
  TKartex k(nullptr);
  k.SetDataColor(0x112233);
  k.SetFillColor(0x445566);
  k.SetPenStyle(psDash);
  k.SetLineWidth(3);
  k.SetItemTag(-77);
  k.SetClassDefault(9);
  k.SetActiveLayer(5);
  k.SetRectTransparent(true);
  k.AddMoveToItem(1.5, 2.5);
  k.AddLineToItem(3.5, 4.5);
  k.AddMarkItem(24, 5.5, 6.5);
  k.AddRectItem(1, 2, 3, 4);
  k.AddLineItem(5, 6, 7, 8);
  struct Case {
    uint8_t Kind;
    TColor Fill;
    int32_t Mark;
    bool Transparent;
    double X2;
  };
  // MoveTo and Mark get fill 0 despite SetFillColor, only Rect takes the transparent flag, and
  // only Rect and Line store a second corner.
  const Case cases[] = {
      {kxi_MoveTo, 0, 0, false, 0},          {kxi_LineTo, 0x445566, 0, false, 0},
      {kxi_Mark, 0, 24, false, 0},           {kxi_Rect, 0x445566, 0, true, 3},
      {kxi_Line, 0x445566, 0, false, 7},
  };
  ASSERT_EQ(k.ItemCount(), 5);
  for (int32_t i = 0; i < 5; ++i) {
    const Case &c = cases[i];
    const TkxChartItem it = itemAt(k, i);
    SCOPED_TRACE(int(c.Kind));
    EXPECT_EQ(it.Kind, c.Kind);
    EXPECT_EQ(it.Color, TColor(0x112233));
    EXPECT_EQ(it.FillColor, c.Fill);
    EXPECT_EQ(it.PenStyle, psDash);
    EXPECT_EQ(it.LineWidth, 3);
    EXPECT_EQ(it.Tag, -77);
    EXPECT_EQ(it.ItemClass, 9);
    EXPECT_EQ(it.Layer, 5);
    EXPECT_EQ(it.MarkType, c.Mark);
    EXPECT_EQ(it.Transparent, c.Transparent);
    EXPECT_EQ(it.X2, c.X2);
    // Items in the data list always get coordinate mode 0.
    EXPECT_EQ(it.CoordMode, 0);
    EXPECT_EQ(it.FrameDarkColor, 0);
    EXPECT_EQ(it.ParamA, 0);
    // Each kind occurs exactly once among the five items.
    EXPECT_EQ(k.KindCount(c.Kind), 1);
  }
}

TEST(KartexItems, IntegerOverloadsStorePixelModesOnlyInAnnotations) {
  TKartex k(nullptr);
  struct Case {
    std::function<void()> Add;
    uint8_t Kind, AnnotationMode;
  };
  // The overload chosen by argument types decides the mode an annotation records: two ints give 1,
  // an int x with a double y gives 4, doubles give 0, and marks and rectangles give 0 even with
  // int arguments.
  const Case cases[] = {
      {[&] { k.AddMoveToItem(10, 20); }, kxi_MoveTo, 1},
      {[&] { k.AddMoveToItem(10, 20.0); }, kxi_MoveTo, 4},
      {[&] { k.AddMoveToItem(10.0, 20.0); }, kxi_MoveTo, 0},
      {[&] { k.AddLineToItem(10, 20.0); }, kxi_LineTo, 4},
      {[&] { k.AddLineToItem(10.0, 20.0); }, kxi_LineTo, 0},
      {[&] { k.AddMarkItem(3, 10, 20); }, kxi_Mark, 0},
      {[&] { k.AddRectItem(10, 20, 0, 0); }, kxi_Rect, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(int(c.Kind) * 10 + c.AnnotationMode);
    // Data mode first: the item goes to the data list, always with mode 0.
    k.SetAnnotationMode(false);
    const int32_t n = k.ItemCount();
    c.Add();
    ASSERT_EQ(k.ItemCount(), n + 1);
    const TkxChartItem it = itemAt(k, n);
    EXPECT_EQ(it.Kind, c.Kind);
    EXPECT_EQ(it.X1, 10.0);
    EXPECT_EQ(it.Y1, 20.0);
    EXPECT_EQ(it.CoordMode, 0);

    // The same call in annotation mode appends to the annotation list and leaves the data list's
    // count unchanged.
    k.SetAnnotationMode(true);
    const int32_t a = k.AnnotationCount();
    c.Add();
    EXPECT_EQ(k.ItemCount(), n + 1);
    ASSERT_EQ(k.AnnotationCount(), a + 1);
    const TkxChartItem an = itemAt(k, a, true);
    EXPECT_EQ(an.Kind, c.Kind);
    EXPECT_EQ(an.X1, 10.0);
    EXPECT_EQ(an.CoordMode, c.AnnotationMode);
  }
  // Reading one past the last annotation gives a zeroed record.
  EXPECT_TRUE(isZero(itemAt(k, k.AnnotationCount(), true)));
  // Annotations are not counted by kind.
  EXPECT_EQ(k.KindCount(kxi_MoveTo), 3);
}

TEST(KartexItems, AddItemAppendsAHostRecord) {
  TKartex k(nullptr);
  TkxChartItem it;
  it.Kind = kxi_Text;
  it.CoordMode = 3;
  it.X1 = 4;
  it.LineWidth = 2;
  it.Text.Assign("label");
  it.Layer = 7;
  // The host's record is stored as given for kind, layer and text.
  k.AddItem(it);
  // Long texts live in a table of their own, looked up by number rather than stored in the item.
  k.SetLongText(2, "a long text");
  const TkxChartItem got = itemAt(k, 0);
  EXPECT_EQ(got.Kind, kxi_Text);
  EXPECT_EQ(got.CoordMode, 0); // the data list holds world coordinates
  EXPECT_EQ(got.Layer, 7);
  EXPECT_EQ(got.Text.Str(), "label");
  EXPECT_EQ(k.KindCount(kxi_Text), 1);
  EXPECT_EQ(k.LongText(2), "a long text");
  // Index 0 and index 51 read as empty strings.
  EXPECT_EQ(k.LongText(0), "");
  EXPECT_EQ(k.LongText(51), "");
  // Writing index 51 must return normally; nothing is read back.
  k.SetLongText(51, "ignored");
  // Index 50 is accepted in the annotation table.
  k.SetAnnotationLongText(50, "last");
  EXPECT_EQ(k.AnnotationLongText(50), "last");
  // A kind beyond the table is stored and counted nowhere.
  it.Kind = 200;
  k.AddItem(it);
  EXPECT_EQ(k.ItemCount(), 2);
}

// ---- clearing and removing --------------------------------------------------------------------

TEST(KartexItems, ClearItemsKeepsAnnotationsTextsAndClassTables) {
  TKartex k(nullptr);
  k.AddMarkItem(1, 1, 1);
  k.AddLineToItem(2.0, 2.0);
  k.SetAnnotationMode(true);
  k.AddMarkItem(1, 5, 5);
  k.SetAnnotationMode(false);
  k.SetLongText(1, "x");
  k.SetAnnotationLongText(1, "y");
  k.SetDataClassVisible(4, false);
  k.SetAnnotationClassVisible(5, false);
  // ClearItems frees only the data list: count and capacity drop to 0 and the kind counts reset,
  // while annotations, both long-text tables and both class-visibility tables stay.
  k.ClearItems();
  EXPECT_EQ(k.ItemCount(), 0);
  EXPECT_EQ(k.ItemCapacity(), 0);
  EXPECT_EQ(k.KindCount(kxi_Mark), 0);
  EXPECT_EQ(k.KindCount(kxi_LineTo), 0);
  EXPECT_EQ(k.AnnotationCount(), 1);
  EXPECT_EQ(k.LongText(1), "x");
  EXPECT_EQ(k.AnnotationLongText(1), "y");
  EXPECT_FALSE(k.DataClassVisible(4));
  EXPECT_FALSE(k.AnnotationClassVisible(5));
  // The next append allocates a fresh block of 1000.
  k.AddMarkItem(1, 3, 3);
  EXPECT_EQ(k.ItemCount(), 1);
  EXPECT_EQ(k.ItemCapacity(), 1000);
}

TEST(KartexItems, RemoveItemsOfClassCompactsInOrder) {
  TKartex k(nullptr);
  const uint8_t classes[] = {1, 2, 1, 3, 2, 1};
  for (int i = 0; i < 6; ++i) {
    k.SetClassDefault(classes[i]);
    if (i % 2 == 0)
      k.AddMarkItem(1, i, 0);
    else
      k.AddRectItem(i, 0, i + 1, 1);
  }
  // No item has class 7, so nothing is removed and the call returns 0.
  EXPECT_EQ(k.RemoveItemsOfClass(7), 0);
  EXPECT_EQ(k.ItemCount(), 6);
  // Class 1 holds items 0, 2 and 5; removing them returns 3 and keeps items 1, 3 and 4 in their
  // order.
  EXPECT_EQ(k.RemoveItemsOfClass(1), 3);
  ASSERT_EQ(k.ItemCount(), 3);
  const double kept[] = {1, 3, 4};
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(itemAt(k, i).X1, kept[i]);
  // The kind counts follow the removal: the mark at x 4 and the rectangles at x 1 and 3 remain.
  EXPECT_EQ(k.KindCount(kxi_Mark), 1);
  EXPECT_EQ(k.KindCount(kxi_Rect), 2);
  // Removal keeps the allocated capacity.
  EXPECT_EQ(k.ItemCapacity(), 1000);
  // A record reused after removal starts from zero.
  k.SetClassDefault(0);
  k.AddMoveToItem(9.0, 9.0);
  const TkxChartItem it = itemAt(k, 3);
  // X2, fill colour and mark type are fields a move-to does not set, so they show whether the
  // reused slot was cleared.
  EXPECT_EQ(it.X2, 0);
  EXPECT_EQ(it.FillColor, 0);
  EXPECT_EQ(it.MarkType, 0);
}

// ---- closest item -------------------------------------------------------------------------------

TEST(KartexItems, FindClosestItem) {
  TKartex k(nullptr); // layer 1: x 0..1 over 210 pixels, y 0..1 over 140
  // Layer 2's ranges are ten times layer 1's, so one of its pixels spans ten world units.
  k.SetLayerRange(1, false, 0, 0, 210, 140, false);
  k.SetLayerRange(2, false, 0, 0, 2100, 1400, false);
  double d = 0;
  // With no items the result is -1 and the distance is sqrt(1.7e308), about 1.3038e154, the same
  // value the no-match rows below expect.
  EXPECT_EQ(k.FindClosestItem(kxi_AnyKind, 255, 0, 0, d), -1);
  EXPECT_NEAR(d, 1.3038e154, 1e150);

  k.AddMoveToItem(10.0, 10.0); // 0
  k.AddMarkItem(1, 13, 14);    // 1: distance 5 from (10, 10)
  k.AddMarkItem(1, 14, 13);    // 2: distance 5, a tie
  k.SetClassDefault(4);
  k.AddLineToItem(30.0, 10.0); // 3
  k.SetActiveLayer(2);
  k.AddMarkItem(1, 11, 10); // 4: layer 2, measured with the active layer
  struct Case {
    uint8_t Kind, Class;
    int32_t Active;
    bool OnlyVisible;
    int32_t Index;
    double Distance;
  };
  // In these rows class 255 matches any class, and class 0 excludes items 3 and 4, added after
  // SetClassDefault(4); kind 0 and Rect match nothing and give -1.
  const Case cases[] = {
      {0, 255, 1, false, -1, std::sqrt(1.7e308)},
      {kxi_AnyKind, 255, 1, false, 0, 0},
      {kxi_AnyButMoveTo, 255, 1, false, 4, 1},
      {kxi_AnyButMoveTo, 255, 1, true, 1, 5}, // layer 2 hidden below
      {kxi_Mark, 0, 1, true, 1, 5},           // tie: the lower index
      {kxi_LineTo, 255, 1, false, 3, 20},
      {kxi_LineTo, 0, 1, false, -1, std::sqrt(1.7e308)},
      {kxi_Rect, 255, 1, false, -1, std::sqrt(1.7e308)},
      // Measured in the active layer's pixels: layer 2 has a tenth of layer
      // 1's, and two points round onto the pixel of (10, 10).
      {kxi_LineTo, 255, 2, false, 3, 2},
      {kxi_Mark, 0, 2, false, 1, 0},
  };
  // Hiding layer 2 affects only the calls that pass the visibility flag; the others still find
  // item 4 at distance 1.
  k.SetLayerVisible(2, false);
  for (const Case &c : cases) {
    SCOPED_TRACE(int(c.Kind) * 1000 + c.Class * 10 + c.Active);
    // The active layer sets the pixel scale of the distance, whatever the item's own layer.
    k.SetActiveLayer(c.Active);
    // Both overloads write the distance into d; the one with the bool leaves out items on hidden
    // layers.
    const int32_t got = c.OnlyVisible
                            ? k.FindClosestItem(c.Kind, c.Class, 10, 10, true, d)
                            : k.FindClosestItem(c.Kind, c.Class, 10, 10, d);
    EXPECT_EQ(got, c.Index);
    EXPECT_DOUBLE_EQ(d, c.Distance);
  }
}

// ---- sharing ------------------------------------------------------------------------------------

namespace {

// Three charts plus scripted message boxes.
struct Share : ::testing::Test {
  // Records every dialog shown and hands out the answers queued beforehand.
  TScriptedDialogs Dialogs;
  std::unique_ptr<TKartex> A = std::make_unique<TKartex>(nullptr);
  std::unique_ptr<TKartex> B = std::make_unique<TKartex>(nullptr);
  std::unique_ptr<TKartex> C = std::make_unique<TKartex>(nullptr);

  // The share's refusal, answered with OK; the text shown.
  std::string Refusal(const std::function<void()> &Op) {
    // The OK answer is queued before the operation, so the box the refusal shows has its answer
    // ready.
    Dialogs.AnswerMessage(mrOk);
    Op();
    const TDialogRecord &r = Dialogs.Last(dkMessageDlg);
    // A refusal is an information box with only an OK button and no help context.
    EXPECT_EQ(r.DlgType, mtInformation);
    EXPECT_TRUE(r.Buttons == TMsgDlgButtons{mbOK});
    EXPECT_EQ(r.HelpCtx, 0);
    return r.Text;
  }
};

} // namespace

TEST_F(Share, UsersSeeOneListAndSharesStayOneLevelDeep) {
  C->AddMarkItem(1, 1, 1);
  B->SetUseDataOf(C.get());
  A->SetUseDataOf(B.get()); // B uses C: A becomes a user of C
  EXPECT_EQ(A->UseDataOf(), C.get());
  // C lists its users in the order they joined; index 2 lies past the end and gives null.
  ASSERT_EQ(C->DataUserCount(), 2);
  EXPECT_EQ(C->DataUser(0), B.get());
  EXPECT_EQ(C->DataUser(1), A.get());
  EXPECT_EQ(C->DataUser(2), nullptr);
  EXPECT_EQ(A->ItemCount(), 1);
  // Appending through any chart of the share reaches all of them.
  A->AddLineToItem(2.0, 2.0);
  // 1 + 1 + 1500 = 1502 items in one shared list: its growth from 1000 to 2000 shows on all three
  // charts.
  for (int i = 0; i < 1500; ++i)
    B->AddMarkItem(1, i, i);
  for (TKartex *k : {A.get(), B.get(), C.get()}) {
    EXPECT_EQ(k->ItemCount(), 1502);
    EXPECT_EQ(k->ItemCapacity(), 2000);
    EXPECT_EQ(k->KindCount(kxi_Mark), 1501);
    EXPECT_EQ(itemAt(*k, 1).Kind, kxi_LineTo);
  }
  // ClearItems on a user empties all.
  B->ClearItems();
  EXPECT_EQ(C->ItemCount(), 0);
  EXPECT_EQ(A->KindCount(kxi_Mark), 0);
  // None of these operations shows a dialog.
  EXPECT_EQ(Dialogs.AskedCount(dkMessageDlg), 0);
  // Asking again for the owner it already uses changes nothing.
  A->SetUseDataOf(B.get());
  EXPECT_EQ(C->DataUser(1), A.get());
}

TEST_F(Share, RefusalsChangeNothing) {
  B->SetUseDataOf(C.get());
  EXPECT_EQ(Refusal([&] { A->SetUseDataOf(A.get()); }), "Kartex: Cannot share data with myself");
  // C already has user B, so it may neither use A nor even ask for nullptr.
  EXPECT_EQ(Refusal([&] { C->SetUseDataOf(A.get()); }),
            "Kartex: Cannot use foreign data. Other Kartexs are using my own data.");
  EXPECT_EQ(Refusal([&] { C->SetUseDataOf(nullptr); }),
            "Kartex: Cannot use foreign data. Other Kartexs are using my own data.");
  // After the refusals C still owns its data and keeps its single user.
  EXPECT_EQ(C->UseDataOf(), nullptr);
  EXPECT_EQ(C->DataUserCount(), 1);
  std::vector<std::unique_ptr<TKartex>> more;
  for (int i = 0; i < 3; ++i) {
    more.push_back(std::make_unique<TKartex>(nullptr));
    more.back()->SetUseDataOf(C.get());
  }
  // Three more users bring C to four.
  EXPECT_EQ(C->DataUserCount(), 4);
  A->AddMarkItem(1, 1, 1);
  // With four users C takes no more: A asking for B, itself a user of C, is refused with the
  // share-limit text.
  EXPECT_EQ(Refusal([&] { A->SetUseDataOf(B.get()); }),
            "Kartex: Max. number of data shares exceeded");
  // A keeps its own list and its item, and C's user count is unchanged.
  EXPECT_EQ(A->UseDataOf(), nullptr);
  EXPECT_EQ(A->ItemCount(), 1);
  EXPECT_EQ(C->DataUserCount(), 4);
  // Every queued answer was used, so each of the four refusals showed its box.
  EXPECT_EQ(Dialogs.Pending(), 0);
}

TEST_F(Share, LeavingKeepsACopyAndMovesUsersUp) {
  C->AddMarkItem(1, 1, 1);
  A->SetUseDataOf(C.get());
  B->SetUseDataOf(C.get());
  // A leaves C: C keeps only B, and A keeps a copy of the single item.
  A->SetUseDataOf(nullptr);
  ASSERT_EQ(C->DataUserCount(), 1);
  EXPECT_EQ(C->DataUser(0), B.get());
  EXPECT_EQ(A->ItemCount(), 1);
  EXPECT_EQ(A->KindCount(kxi_Mark), 1);
  // The chart that left has its own list now.
  A->AddMarkItem(1, 2, 2);
  EXPECT_EQ(A->ItemCount(), 2);
  EXPECT_EQ(C->ItemCount(), 1);
  // Clearing C empties B, which still shares C's list, but not A's copy.
  C->ClearItems();
  EXPECT_EQ(A->ItemCount(), 2);
  EXPECT_EQ(B->ItemCount(), 0);
  // Moving to another owner takes that owner's list.
  A->AddMarkItem(1, 3, 3);
  B->SetUseDataOf(A.get());
  EXPECT_EQ(C->DataUserCount(), 0);
  EXPECT_EQ(B->ItemCount(), 3);
}

TEST_F(Share, FreeingEitherSideFirstLeavesNothingDangling) {
  for (bool ownerFirst : {true, false}) {
    SCOPED_TRACE(ownerFirst);
    auto owner = std::make_unique<TKartex>(nullptr);
    auto u1 = std::make_unique<TKartex>(nullptr);
    auto u2 = std::make_unique<TKartex>(nullptr);
    owner->AddMarkItem(1, 1, 1);
    u1->SetUseDataOf(owner.get());
    u2->SetUseDataOf(owner.get());
    if (ownerFirst) {
      // Freeing the owner turns each user into an independent chart with its own copy.
      owner.reset();
      // Each user keeps a copy of its own.
      for (TKartex *u : {u1.get(), u2.get()}) {
        EXPECT_EQ(u->UseDataOf(), nullptr);
        EXPECT_EQ(u->ItemCount(), 1);
      }
      // Adding to u1 leaves u2 at one item, and clearing u2 leaves u1's two; ShowItems on u1 has
      // no owner left to reach.
      u1->AddMarkItem(1, 2, 2);
      EXPECT_EQ(u2->ItemCount(), 1);
      u1->ShowItems();
      u2->ClearItems();
      EXPECT_EQ(u1->ItemCount(), 2);
    } else {
      // A user freed first is struck from the owner's list, and the remaining user still sees the
      // owner's new items.
      u1.reset();
      EXPECT_EQ(owner->DataUserCount(), 1);
      EXPECT_EQ(owner->DataUser(0), u2.get());
      owner->AddMarkItem(1, 2, 2);
      owner->ShowItems();
      EXPECT_EQ(u2->ItemCount(), 2);
      // With no users left, ShowItems on the owner repaints nothing else.
      u2.reset();
      EXPECT_EQ(owner->DataUserCount(), 0);
      owner->ShowItems();
    }
  }
}

TEST_F(Share, AssignCopiesItemsNotLinks) {
  C->AddMarkItem(1, 1, 1);
  B->AddMarkItem(1, 5, 5);
  B->AddMarkItem(1, 6, 6);
  A->SetUseDataOf(C.get());
  // A destination using an owner leaves it first.
  A->Assign(B.get());
  EXPECT_EQ(A->UseDataOf(), nullptr);
  // A was C's only user, so C has none after A left.
  EXPECT_EQ(C->DataUserCount(), 0);
  EXPECT_EQ(A->ItemCount(), 2);
  EXPECT_EQ(C->ItemCount(), 1);
  // A's items are a copy of its own, not B's list.
  A->AddMarkItem(1, 7, 7);
  EXPECT_EQ(B->ItemCount(), 2);
  // An owning destination's users show the copied items.
  A->SetUseDataOf(C.get());
  // C owns a list with user A; assigning B into C gives A the two copied items, the second at x 6.
  C->Assign(B.get());
  EXPECT_EQ(C->DataUserCount(), 1);
  EXPECT_EQ(A->ItemCount(), 2);
  EXPECT_EQ(itemAt(*A, 1).X1, 6);
  // The source's users are not taken over.
  auto D = std::make_unique<TKartex>(nullptr);
  D->Assign(C.get());
  EXPECT_EQ(D->DataUserCount(), 0);
  EXPECT_EQ(D->UseDataOf(), nullptr);
  // Charts of one share assigned to each other keep their items.
  C->Assign(A.get());
  // C and A share one list, so assigning A into C leaves its two items in place.
  EXPECT_EQ(C->ItemCount(), 2);
}

TEST_F(Share, ShowItemsRepaintsTheShare) {
  ChartForm f;
  auto owner = f.Add();
  auto u1 = f.Add();
  auto u2 = f.Add();
  u1->SetUseDataOf(owner.get());
  u2->SetUseDataOf(owner.get());
  // A chart without AutoRedraw is passed over by the share repaint.
  u2->SetAutoRedraw(false);
  // Full paints, and renders of the chart area (full paints and the
  // chart-area redraw of ShowItems).
  PaintCounter paints;
  // Counts each chart's OnDataRendered calls, keyed by the sender.
  std::map<const TObject *, int> areas;
  for (TKartex *k : {owner.get(), u1.get(), u2.get()}) {
    paints.Watch(*k);
    k->OnDataRendered = [&](TObject *Sender, TCanvas *, int32_t, int32_t) { ++areas[Sender]; };
  }
  u1->ShowItems();
  // u1 redraws its chart area, then the owner and each of its users (u1
  // among them) paint by the repaint rule (u2 without AutoRedraw stays).
  EXPECT_EQ(paints[u1.get()], 1);
  // u1's area is rendered twice: once by ShowItems' own area redraw and once by its full paint.
  EXPECT_EQ(areas[u1.get()], 2);
  EXPECT_EQ(paints[owner.get()], 1);
  EXPECT_EQ(areas[owner.get()], 1);
  EXPECT_EQ(paints[u2.get()], 0);
  EXPECT_EQ(areas[u2.get()], 0);
  // From the owner, ShowItems redraws the owner's area without a full paint (paints stay 1, areas
  // reach 2), and u1 gets a full paint with its area render (2 and 3).
  owner->ShowItems();
  EXPECT_EQ(paints[owner.get()], 1);
  EXPECT_EQ(areas[owner.get()], 2);
  EXPECT_EQ(paints[u1.get()], 2);
  EXPECT_EQ(areas[u1.get()], 3);
  EXPECT_EQ(paints[u2.get()], 0);
}

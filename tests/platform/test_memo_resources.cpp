// The multi-line edit box, named picture resources and menu item glyphs.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/ZYP_Classes.h"
#include "platform/ZYP_Forms.h"
#include "platform/ZYP_Graphics.h"
#include "platform/ZYP_Memo.h"
#include "platform/ZYP_Menus.h"
#include "platform/ZYP_Resources.h"
#include "platform/ZYP_TestServices.h"
#include "platform/ZYP_TestSupport.h"

using namespace zyr;

namespace {

struct MemoFixture : ::testing::Test {
  std::unique_ptr<TForm> Form;
  TMemo *M = nullptr;
  void SetUp() override {
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(0, 0, 300, 200);
    M = new TMemo(Form.get());
    M->SetParent(Form.get());
    M->SetBounds(10, 10, 200, 100);
    Form->Show();
  }
};

TEST_F(MemoFixture, TextLinesAndChanges) {
  int changes = 0;
  M->OnChange = [&](TObject *Sender) {
    EXPECT_EQ(Sender, M);
    ++changes;
  };
  EXPECT_EQ(M->LineCount(), 1);
  M->SetText("alpha\nbeta\n\ngamma");
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(M->Modified());
  EXPECT_EQ(M->LineCount(), 4);
  EXPECT_EQ(M->Line(1), "beta");
  EXPECT_EQ(M->Line(2), "");
  EXPECT_EQ(M->Line(4), "");
  EXPECT_EQ(M->Line(-1), "");
  M->SetText("alpha\nbeta\n\ngamma"); // unchanged: no event
  EXPECT_EQ(changes, 1);
  M->Clear();
  EXPECT_EQ(M->Text(), "");
}

TEST_F(MemoFixture, TypedKeysAndEnterAsALineBreak) {
  M->SetFocus();
  SendText(M, "ab");
  SendKey(M, VK_RETURN);
  SendText(M, "c");
  EXPECT_EQ(M->Text(), "ab\nc");
  // A KeyPress handler can take Enter away.
  M->OnKeyPress = [](TObject *, char &Key) {
    if (Key == '\r')
      Key = 0;
  };
  SendKey(M, VK_RETURN);
  EXPECT_EQ(M->Text(), "ab\nc");
  M->SetReadOnly(true);
  SendText(M, "x");
  EXPECT_EQ(M->Text(), "ab\nc");
}

TEST_F(MemoFixture, ColoursReachThePixels) {
  M->SetColor(TColor(0x808000));
  M->Font()->SetColor(clWhite);
  M->SetText("MMMM");
  const TColor bg = ControlPixel(M, M->Width() - 8, M->Height() - 8);
  EXPECT_EQ(bg, TColor(0x808000));
  int white = 0;
  for (int32_t y = 0; y < 30; ++y)
    for (int32_t x = 0; x < 60; ++x)
      white += ControlPixel(M, x, y) == clWhite;
  EXPECT_GT(white, 10);
}

// A 3 x 2 PNG made by the bitmap's own writer.
std::string pngOf(TColor Color) {
  TBitmap b(3, 2);
  b.Canvas()->Brush()->SetColor(Color);
  b.Canvas()->FillRect(TRect(0, 0, 3, 2));
  TMemoryStream s;
  b.SaveToStream(s, bffPNG);
  std::string data(size_t(s.Size()), '\0');
  s.SetPosition(0);
  s.Read(data.data(), s.Size());
  return data;
}

TEST(Resources, RegisteredPicturesLoadByName) {
  static const std::string red = pngOf(clRed);
  static const std::string blue = pngOf(clBlue);
  RegisterResource("TESTPIC", reinterpret_cast<const uint8_t *>(red.data()), red.size());
  TBitmap b;
  b.LoadFromResourceName("TestPic");
  EXPECT_EQ(b.Width(), 3);
  EXPECT_EQ(b.Height(), 2);
  EXPECT_EQ(b.Canvas()->Pixels(2, 1), clRed);
  // A later registration replaces the earlier one.
  RegisterResource("testpic", reinterpret_cast<const uint8_t *>(blue.data()), blue.size());
  b.LoadFromResourceName("TESTPIC");
  EXPECT_EQ(b.Canvas()->Pixels(0, 0), clBlue);

  try {
    b.LoadFromResourceName("UNKNOWNPIC");
    FAIL() << "no error";
  } catch (const EResNotFound &e) {
    EXPECT_STREQ(e.what(), "Resource UNKNOWNPIC not found");
  }
  EXPECT_EQ(b.Canvas()->Pixels(0, 0), clBlue); // unchanged

  static const uint8_t junk[] = {1, 2, 3};
  RegisterResource("JUNKPIC", junk, sizeof junk);
  EXPECT_THROW(b.LoadFromResourceName("JUNKPIC"), EInvalidGraphic);
  const uint8_t *data = nullptr;
  size_t size = 7;
  EXPECT_FALSE(FindResource("NOPE", data, size));
  EXPECT_EQ(data, nullptr);
  EXPECT_EQ(size, 0u);
}

TEST(MenuGlyphs, ScriptedDialogsRecordTheGlyphs) {
  TComponent owner(nullptr);
  TPopupMenu menu(&owner);
  menu.SetName("GlyphMenu");
  auto *plain = new TMenuItem(nullptr);
  plain->SetCaption("Plain");
  auto *boxed = new TMenuItem(nullptr);
  boxed->SetCaption("Boxed");
  boxed->SetChecked(true);
  auto *sub = new TMenuItem(nullptr);
  sub->SetCaption("Inner");
  sub->SetEnabled(false);
  boxed->Add(sub);
  menu.Items()->Add(plain);
  menu.Items()->Add(boxed);
  EXPECT_FALSE(plain->HasBitmap());
  plain->Bitmap(); // an empty glyph shows none
  EXPECT_FALSE(plain->HasBitmap());
  boxed->Bitmap()->SetSize(16, 16);
  boxed->Bitmap()->Canvas()->Brush()->SetColor(clLime);
  boxed->Bitmap()->Canvas()->FillRect(TRect(0, 0, 16, 16));
  EXPECT_TRUE(boxed->HasBitmap());

  TScriptedDialogs dialogs;
  dialogs.CloseMenu();
  menu.Popup(5, 6);
  const TDialogRecord &r = dialogs.Last(dkPopupMenu);
  ASSERT_EQ(r.MenuEntries.size(), 3u);
  EXPECT_EQ(r.MenuEntries[0].Path, "Plain");
  EXPECT_EQ(r.MenuEntries[0].Glyph, nullptr);
  EXPECT_EQ(r.MenuEntries[1].Path, "Boxed");
  EXPECT_TRUE(r.MenuEntries[1].Checked);
  ASSERT_NE(r.MenuEntries[1].Glyph, nullptr);
  EXPECT_EQ(r.MenuEntries[1].Glyph->Width(), 16);
  EXPECT_EQ(r.MenuEntries[1].Glyph->Canvas()->Pixels(8, 8), clLime);
  EXPECT_EQ(r.MenuEntries[2].Path, "Boxed / Inner");
  EXPECT_FALSE(r.MenuEntries[2].Enabled);
  // The record keeps its own copy.
  boxed->Bitmap()->Canvas()->FillRect(TRect(0, 0, 16, 16));
  boxed->Bitmap()->SetSize(0, 0);
  EXPECT_EQ(r.MenuEntries[1].Glyph->Width(), 16);
}

} // namespace

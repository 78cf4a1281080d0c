// Settings objects: crosshair, date/time label format, text label (values,
// OnChange, Assign).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/ZYR_zyrbase.h"
#include "platform/ZYP_Graphics.h"

using namespace zyr;

namespace {

// Counts the OnChange calls of an object and checks their Sender.
template <typename T> struct ChangeCounter {
  // Assigning OnChange replaces any handler the object had, and the lambda keeps this, so a
  // counter must stay where it is and outlive every change made to obj.
  explicit ChangeCounter(T &obj) : self(&obj) {
    obj.OnChange = [this](TObject *Sender) {
      ++count;
      lastSender = Sender;
    };
  }
  T *self;
  int count = 0;
  // Each call overwrites it; tests compare it with the object to see that the object itself is
  // passed as Sender.
  TObject *lastSender = nullptr;
};

} // namespace

// ---- TCrossHair ------------------------------------------------------------------

TEST(CrossHair, StartsAtZero) {
  TCrossHair c;
  EXPECT_EQ(c.PosX(), 0.0);
  EXPECT_EQ(c.PosY(), 0.0);
  EXPECT_EQ(c.Color(), 0);
  EXPECT_EQ(c.Mode(), chOff);
  EXPECT_EQ(c.LineType(), psSolid);
  EXPECT_EQ(c.LineWid(), 0);
  EXPECT_EQ(c.Layer(), 0);
}

// The layer is clamped into 1..16 and OnChange fires even when the stored value differs from the
// one asked for: -5 is stored as 1 and 1000 as 16, each with one call. TCustomTextLabel instead
// ignores such values without a call.
TEST(CrossHair, LayerIsClampedAndAlwaysFires) {
  const struct {
    int32_t set, expect;
  } cases[] = {{0, 1}, {-5, 1}, {1, 1}, {7, 7}, {16, 16}, {17, 16}, {1000, 16}};
  for (const auto &tc : cases) {
    TCrossHair c;
    ChangeCounter<TCrossHair> n(c);
    c.SetLayer(tc.set);
    EXPECT_EQ(c.Layer(), tc.expect) << tc.set;
    EXPECT_EQ(n.count, 1) << tc.set;
    EXPECT_EQ(n.lastSender, &c);
  }
}

// Each setter is called twice with the same value; a count of 2 shows none of them compares with
// the stored value before firing.
TEST(CrossHair, EverySetterFiresAlsoOnAnUnchangedValue) {
  const std::vector<std::pair<const char *, std::function<void(TCrossHair &)>>> setters{
      {"PosX", [](TCrossHair &c) { c.SetPosX(1.5); }},
      {"PosY", [](TCrossHair &c) { c.SetPosY(-2.5); }},
      {"Color", [](TCrossHair &c) { c.SetColor(clRed); }},
      {"Mode", [](TCrossHair &c) { c.SetMode(chBox); }},
      {"LineType", [](TCrossHair &c) { c.SetLineType(psDot); }},
      {"LineWid", [](TCrossHair &c) { c.SetLineWid(3); }},
      {"Layer", [](TCrossHair &c) { c.SetLayer(4); }},
  };
  for (const auto &[name, set] : setters) {
    TCrossHair c;
    ChangeCounter<TCrossHair> n(c);
    set(c);
    set(c);
    EXPECT_EQ(n.count, 2) << name;
  }
}

TEST(CrossHair, SetPosFiresOnceAndOnlyOnAChange) {
  TCrossHair c;
  c.SetPos(1.0, 2.0);
  // The counter is attached after the first SetPos, so setting the same point again starts from 0
  // calls.
  ChangeCounter<TCrossHair> n(c);
  c.SetPos(1.0, 2.0);
  EXPECT_EQ(n.count, 0);
  c.SetPos(3.0, 2.0);
  EXPECT_EQ(n.count, 1);
  c.SetPos(3.0, 4.0);
  EXPECT_EQ(n.count, 2);
  // Both coordinates change here and the count still rises by one, not two.
  c.SetPos(5.0, 6.0);
  EXPECT_EQ(n.count, 3);
  EXPECT_EQ(c.PosX(), 5.0);
  EXPECT_EQ(c.PosY(), 6.0);
}

TEST(CrossHair, AssignCopiesValuesSilentlyAndKeepsOwnHandler) {
  TCrossHair a, b;
  ChangeCounter<TCrossHair> na(a), nb(b);
  b.SetPos(1.25, -3.5);
  b.SetColor(clBlue);
  b.SetMode(chCrossBox);
  b.SetLineType(psDashDot);
  b.SetLineWid(2);
  b.SetLayer(9);
  // b's own setters fired while it was prepared; the count is reset so the checks after Assign see
  // only calls Assign makes.
  nb.count = 0;

  // Assign copies all seven values without calling either object's OnChange.
  a.Assign(&b);
  EXPECT_EQ(na.count, 0);
  EXPECT_EQ(nb.count, 0);
  EXPECT_EQ(a.PosX(), 1.25);
  EXPECT_EQ(a.PosY(), -3.5);
  EXPECT_EQ(a.Color(), clBlue);
  EXPECT_EQ(a.Mode(), chCrossBox);
  EXPECT_EQ(a.LineType(), psDashDot);
  EXPECT_EQ(a.LineWid(), 2);
  EXPECT_EQ(a.Layer(), 9);

  // A's handler is still A's own.
  a.SetLineWid(5);
  EXPECT_EQ(na.count, 1);
  EXPECT_EQ(na.lastSender, &a);
  EXPECT_EQ(nb.count, 0);
}

TEST(CrossHair, AssignFromAnotherClassIsRefused) {
  TCrossHair c;
  TDTLabel d;
  EXPECT_THROW(c.Assign(&d), EConvertError);
  EXPECT_THROW(d.Assign(&c), EConvertError);
  TFont f;
  EXPECT_THROW(f.Assign(&c), EConvertError); // through TCrossHair::AssignTo
}

// ---- TDTLabel -------------------------------------------------------------------

TEST(DTLabel, StartsAtZero) {
  // These are the values the comparing setters treat as unchanged, as checked at the end of the
  // next test.
  TDTLabel d;
  EXPECT_EQ(d.TimeFormat(), tfHHMMSS);
  EXPECT_EQ(d.DateSeparator(), '\0');
  EXPECT_EQ(d.TimeSeparator(), '\0');
  EXPECT_EQ(d.YearLength(), ylNone);
  EXPECT_FALSE(d.MonthName());
  EXPECT_EQ(d.DateOrder(), doMMDDYY);
  EXPECT_EQ(d.DateForTime(), dtNone);
}

// TimeFormat and DateOrder fire on every call; the other five fire only when the value differs.
// Each row sets a value once, which must fire, then the same value again.
TEST(DTLabel, WhichSettersFireOnAnUnchangedValue) {
  const struct {
    const char *name;
    std::function<void(TDTLabel &)> set;
    std::function<bool(const TDTLabel &)> stored;
    bool firesWhenUnchanged;
  } cases[] = {
      {"TimeFormat", [](TDTLabel &d) { d.SetTimeFormat(tfAMPM); },
       [](const TDTLabel &d) { return d.TimeFormat() == tfAMPM; }, true},
      {"DateSeparator", [](TDTLabel &d) { d.SetDateSeparator('/'); },
       [](const TDTLabel &d) { return d.DateSeparator() == '/'; }, false},
      {"TimeSeparator", [](TDTLabel &d) { d.SetTimeSeparator(':'); },
       [](const TDTLabel &d) { return d.TimeSeparator() == ':'; }, false},
      {"YearLength", [](TDTLabel &d) { d.SetYearLength(ylYYYY); },
       [](const TDTLabel &d) { return d.YearLength() == ylYYYY; }, false},
      {"MonthName", [](TDTLabel &d) { d.SetMonthName(true); },
       [](const TDTLabel &d) { return d.MonthName(); }, false},
      {"DateOrder", [](TDTLabel &d) { d.SetDateOrder(doYYMMDD); },
       [](const TDTLabel &d) { return d.DateOrder() == doYYMMDD; }, true},
      {"DateForTime", [](TDTLabel &d) { d.SetDateForTime(dtAllTicks); },
       [](const TDTLabel &d) { return d.DateForTime() == dtAllTicks; }, false},
  };
  for (const auto &tc : cases) {
    TDTLabel d;
    ChangeCounter<TDTLabel> n(d);
    tc.set(d); // a change fires
    EXPECT_TRUE(tc.stored(d)) << tc.name;
    EXPECT_EQ(n.count, 1) << tc.name;
    EXPECT_EQ(n.lastSender, &d) << tc.name;
    tc.set(d); // the same value again
    EXPECT_EQ(n.count, tc.firesWhenUnchanged ? 2 : 1) << tc.name;
  }
  // Setting the zero start values again counts as unchanged as well.
  TDTLabel d;
  ChangeCounter<TDTLabel> n(d);
  d.SetDateSeparator('\0');
  d.SetYearLength(ylNone);
  d.SetDateForTime(dtNone);
  EXPECT_EQ(n.count, 0);
  // The two setters that always fire add one call each even with their start values, taking the
  // count to 2.
  d.SetTimeFormat(tfHHMMSS);
  d.SetDateOrder(doMMDDYY);
  EXPECT_EQ(n.count, 2);
}

TEST(DTLabel, AssignCopiesValuesSilentlyAndKeepsOwnHandler) {
  TDTLabel a, b;
  ChangeCounter<TDTLabel> na(a), nb(b);
  b.SetTimeFormat(tfHHhMM);
  b.SetDateSeparator('.');
  b.SetTimeSeparator('h');
  b.SetYearLength(ylYY);
  b.SetMonthName(true);
  b.SetDateOrder(doDDMMYY);
  b.SetDateForTime(dtOnePerDay);
  // b's setup fired b's handler; clearing it lets the final check show that neither Assign nor a's
  // setter reached b.
  nb.count = 0;
  a.Assign(&b);
  EXPECT_EQ(na.count, 0);
  EXPECT_EQ(a.TimeFormat(), tfHHhMM);
  EXPECT_EQ(a.DateSeparator(), '.');
  EXPECT_EQ(a.TimeSeparator(), 'h');
  EXPECT_EQ(a.YearLength(), ylYY);
  EXPECT_TRUE(a.MonthName());
  EXPECT_EQ(a.DateOrder(), doDDMMYY);
  EXPECT_EQ(a.DateForTime(), dtOnePerDay);
  // A later change on a reaches a's counter and not b's, so Assign left the handlers alone.
  a.SetTimeFormat(tfAMPM);
  EXPECT_EQ(na.count, 1);
  EXPECT_EQ(na.lastSender, &a);
  EXPECT_EQ(nb.count, 0);
}

// ---- TCustomTextLabel ------------------------------------------------------------

TEST(TextLabel, Defaults) {
  // Unlike the zero start of the other two classes, the label starts at position 100, 10, layer 1,
  // grey shadow and background colours, and a visible, non-transparent state.
  TCustomTextLabel l;
  EXPECT_EQ(l.PosX(), 100.0);
  EXPECT_EQ(l.PosY(), 10.0);
  EXPECT_EQ(l.Layer(), 1);
  EXPECT_EQ(l.ShadowDx(), 0);
  EXPECT_EQ(l.ShadowDy(), 0);
  EXPECT_EQ(l.ColorShadow(), TColor(0x808080));
  EXPECT_EQ(l.Alignment(), taCenter);
  EXPECT_EQ(l.VerticalAlignment(), vaBottom);
  EXPECT_EQ(l.AttachToData(), tlamNone);
  EXPECT_EQ(l.ColorBkg(), TColor(0xC0C0C0));
  EXPECT_EQ(l.ColorBorder(), TColor(0));
  EXPECT_FALSE(l.Transparent());
  ASSERT_NE(l.Font(), nullptr);
  // The font is compared by name with a freshly made TFont, so it starts with TFont's own default
  // name.
  EXPECT_EQ(l.Font()->Name(), TFont().Name());
  EXPECT_EQ(l.Caption(), "");
  EXPECT_EQ(l.Mode(), tlsimple);
  EXPECT_TRUE(l.Visible());
}

TEST(TextLabel, SettersFireAlsoOnUnchangedValues) {
  // Each setter is given the start value from the Defaults test and one call must still follow:
  // none compares before firing, not even SetFont given the label's own font.
  const std::vector<std::pair<const char *, std::function<void(TCustomTextLabel &)>>> setters{
      {"PosX", [](TCustomTextLabel &l) { l.SetPosX(100.0); }},
      {"PosY", [](TCustomTextLabel &l) { l.SetPosY(10.0); }},
      {"Layer", [](TCustomTextLabel &l) { l.SetLayer(1); }},
      {"ShadowDx", [](TCustomTextLabel &l) { l.SetShadowDx(0); }},
      {"ShadowDy", [](TCustomTextLabel &l) { l.SetShadowDy(0); }},
      {"ColorShadow", [](TCustomTextLabel &l) { l.SetColorShadow(0x808080); }},
      {"Alignment", [](TCustomTextLabel &l) { l.SetAlignment(taCenter); }},
      {"VerticalAlignment", [](TCustomTextLabel &l) { l.SetVerticalAlignment(vaBottom); }},
      {"AttachToData", [](TCustomTextLabel &l) { l.SetAttachToData(tlamNone); }},
      {"ColorBkg", [](TCustomTextLabel &l) { l.SetColorBkg(0xC0C0C0); }},
      {"ColorBorder", [](TCustomTextLabel &l) { l.SetColorBorder(0); }},
      {"Transparent", [](TCustomTextLabel &l) { l.SetTransparent(false); }},
      {"Font", [](TCustomTextLabel &l) { l.SetFont(l.Font()); }},
      {"Caption", [](TCustomTextLabel &l) { l.SetCaption(""); }},
      {"Mode", [](TCustomTextLabel &l) { l.SetMode(tlsimple); }},
      {"Visible", [](TCustomTextLabel &l) { l.SetVisible(true); }},
  };
  for (const auto &[name, set] : setters) {
    TCustomTextLabel l;
    ChangeCounter<TCustomTextLabel> n(l);
    set(l);
    EXPECT_EQ(n.count, 1) << name;
    EXPECT_EQ(n.lastSender, &l) << name;
  }
}

TEST(TextLabel, LayerOutsideOneToSixteenIsIgnoredSilently) {
  TCustomTextLabel l;
  ChangeCounter<TCustomTextLabel> n(l);
  // Values outside 1..16 leave the layer at 1 and make no call; 16, the top of the range, is
  // stored and fires once.
  for (const int32_t bad : {0, -1, 17, 40}) {
    l.SetLayer(bad);
    EXPECT_EQ(l.Layer(), 1) << bad;
  }
  EXPECT_EQ(n.count, 0);
  l.SetLayer(16);
  EXPECT_EQ(l.Layer(), 16);
  EXPECT_EQ(n.count, 1);
}

TEST(TextLabel, CaptionControlCharactersBecomeBlanksExceptLineFeeds) {
  TCustomTextLabel l;
  // Tab, CR and the byte 0x01 each become a blank and the LF is kept: "a\tb\rc\nd\x01" turns into
  // "a b c\nd ", and the two-byte UTF-8 letter after it passes unchanged.
  l.SetCaption(std::string("a\tb\rc\nd\x01") + "\xC3\xA4"); // "ä" stays
  EXPECT_EQ(l.Caption(), "a b c\nd \xC3\xA4");
}

TEST(TextLabel, FontIsCopiedIntoTheOwnedFont) {
  TCustomTextLabel l;
  // The label owns one TFont for its lifetime: SetFont copies name, size, colour and style into it
  // and keeps the pointer, so later changes to f do not reach the label.
  TFont *owned = l.Font();
  TFont f;
  f.SetName("Courier");
  f.SetSize(14);
  f.SetColor(clGreen);
  f.SetStyle({fsItalic});
  l.SetFont(&f);
  EXPECT_EQ(l.Font(), owned);
  EXPECT_EQ(owned->Name(), "Courier");
  EXPECT_EQ(owned->Size(), 14);
  EXPECT_EQ(owned->Color(), clGreen);
  EXPECT_EQ(owned->Style(), TFontStyles({fsItalic}));
  f.SetName("Other");
  EXPECT_EQ(owned->Name(), "Courier");
}

TEST(TextLabel, AssignCopiesEveryValueSilentlyAndKeepsOwnHandler) {
  TCustomTextLabel a, b;
  ChangeCounter<TCustomTextLabel> na(a), nb(b);
  b.SetPosX(-4.5);
  b.SetPosY(7.25);
  b.SetLayer(12);
  b.SetShadowDx(3);
  b.SetShadowDy(-2);
  b.SetColorShadow(clNavy);
  b.SetAlignment(taRightJustify);
  b.SetVerticalAlignment(vaCenter);
  b.SetAttachToData(tlamYOnly);
  b.SetColorBkg(clYellow);
  b.SetColorBorder(clRed);
  b.SetTransparent(true);
  b.Font()->SetName("Serif");
  b.Font()->SetStyle({fsBold, fsStrikeOut});
  b.SetCaption("two\nlines");
  b.SetMode(tlShadow);
  b.SetVisible(false);
  // b's setters fired its handler; the count is cleared so the last check shows a's change never
  // reaches b.
  nb.count = 0;

  // The font pointer is taken before Assign to show that Assign copies into the existing font
  // instead of swapping it.
  TFont *owned = a.Font();
  a.Assign(&b);
  EXPECT_EQ(na.count, 0);
  EXPECT_EQ(a.PosX(), -4.5);
  EXPECT_EQ(a.PosY(), 7.25);
  EXPECT_EQ(a.Layer(), 12);
  EXPECT_EQ(a.ShadowDx(), 3);
  EXPECT_EQ(a.ShadowDy(), -2);
  EXPECT_EQ(a.ColorShadow(), clNavy);
  EXPECT_EQ(a.Alignment(), taRightJustify);
  EXPECT_EQ(a.VerticalAlignment(), vaCenter);
  EXPECT_EQ(a.AttachToData(), tlamYOnly);
  EXPECT_EQ(a.ColorBkg(), clYellow);
  EXPECT_EQ(a.ColorBorder(), clRed);
  EXPECT_TRUE(a.Transparent());
  EXPECT_EQ(a.Font(), owned);
  EXPECT_EQ(a.Font()->Name(), "Serif");
  EXPECT_EQ(a.Font()->Style(), TFontStyles({fsBold, fsStrikeOut}));
  EXPECT_EQ(a.Caption(), "two\nlines");
  EXPECT_EQ(a.Mode(), tlShadow);
  EXPECT_FALSE(a.Visible());

  a.SetMode(tlBox);
  EXPECT_EQ(na.count, 1);
  EXPECT_EQ(na.lastSender, &a);
  EXPECT_EQ(nb.count, 0);

  TCrossHair c;
  // A crosshair is refused with EConvertError here just as in the TCrossHair tests.
  EXPECT_THROW(a.Assign(&c), EConvertError);
  a.Assign(&a); // onto itself: nothing changes
  EXPECT_EQ(a.Caption(), "two\nlines");
}

// The date/time picker and its format tokens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ZYP_DateTimePicker.h"
#include "platform/ZYP_Forms.h"

using namespace zyr;

// Each token is written as its run of letters, or in brackets when it is a literal, so the list
// checks both the split and the kind. The doubled quote inside "'o''clock'" becomes one quote in a
// single literal, and ".x" stays one literal because x starts no run.
TEST(PickerFormat, SplitsRunsQuotedAndPlainLiterals) {
  const auto t = SplitPickerFormat("yyyy-MM 'o''clock' hh.x");
  std::vector<std::string> got;
  for (const TPickerFormatToken &k : t)
    got.push_back(k.Literal ? "[" + k.Text + "]" : std::string(size_t(k.Count), k.Letter));
  EXPECT_EQ(got, (std::vector<std::string>{"yyyy", "[-]", "MM", "[ ]", "[o'clock]", "[ ]", "hh",
                                           "[.x]"}));
  // An open quote runs to the end.
  const auto open = SplitPickerFormat("H'h");
  ASSERT_EQ(open.size(), 2u);
  EXPECT_EQ(open[1].Text, "h");
  EXPECT_TRUE(SplitPickerFormat("").empty());
}

TEST(PickerFormat, WritesEveryRun) {
  // At 19:07:03, "hh" writes 07, "tt" writes PM and "yy" writes 24.
  const TDateTime when = EncodeDate(2024, 3, 5) + EncodeTime(19, 7, 3, 0); // a Tuesday
  const std::pair<const char *, const char *> cases[] = {
      {"yyyy-MM-dd HH:mm:ss", "2024-03-05 19:07:03"},
      {"yy/M/d H:m:s", "24/3/5 19:7:3"},
      {"dddd, d MMMM yyyy", "Tuesday, 5 March 2024"},
      {"ddd dd MMM", "Tue 05 Mar"},
      {"hh:mm tt", "07:07 PM"},
      {"h t", "7 P"},
      {"'at' HH'h'", "at 19h"},
      {"yyy ddddd", "yyy ddddd"}, // runs without meaning stand as written
  };
  for (const auto &[fmt, want] : cases)
    EXPECT_EQ(FormatPickerDateTime(fmt, when), want) << fmt;
  // Hour 0 in the 12-hour form is written as 12 with AM.
  EXPECT_EQ(FormatPickerDateTime("hh tt", EncodeTime(0, 30, 0, 0)), "12 AM");
  // "yyyy" pads the year to four digits, so the year 812 gives "0812".
  EXPECT_EQ(FormatPickerDateTime("yyyy", EncodeDate(812, 1, 1)), "0812");
}

TEST(DateTimePicker, HoldsTheValueAcrossFormatsAndReportsChanges) {
  TForm form(nullptr);
  auto *p = new TDateTimePicker(&form);
  p->SetParent(&form);
  int changes = 0;
  p->OnChange = [&](TObject *) { ++changes; };
  const TDateTime when = EncodeDate(2024, 3, 5) + EncodeTime(19, 7, 3, 0);
  p->SetDateTime(when);
  EXPECT_NEAR(p->DateTime(), when, 1e-9);
  // A new value fires OnChange once and sets Modified. Clearing Modified afterwards lets the
  // format loop show that a format change sets neither.
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(p->Modified());
  p->SetModified(false);
  // A format that shows only the time keeps the date, and back.
  for (const char *fmt : {"HH:mm", "dd MMM yyyy", "hh:mm:ss tt", "'day' d"}) {
    p->SetFormat(fmt);
    EXPECT_EQ(p->Format(), fmt);
    EXPECT_NEAR(p->DateTime(), when, 1e-9) << fmt;
  }
  EXPECT_FALSE(p->Modified());
  EXPECT_NEAR(p->Date(), EncodeDate(2024, 3, 5), 1e-9);
  EXPECT_NEAR(p->Time(), EncodeTime(19, 7, 3, 0), 1e-9);
  // Before 30 December 1899 and beyond the picker's dates.
  const TDateTime old = EncodeDate(1850, 6, 1) - EncodeTime(6, 0, 0, 0);
  p->SetDateTime(old);
  EXPECT_NEAR(p->DateTime(), old, 1e-9);
  // Ten days past 31 December 9999 is held at that day.
  p->SetDateTime(EncodeDate(9999, 12, 31) + 10);
  EXPECT_NEAR(p->Date(), EncodeDate(9999, 12, 31), 1e-9);
  // Zero is the epoch itself, and it is held as is.
  p->SetDateTime(0);
  EXPECT_NEAR(p->DateTime(), 0, 1e-9);
}

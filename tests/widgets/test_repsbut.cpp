/*
 * Tests for TRepSpeedButton run against a test timer service whose virtual clock moves only when a
 * test advances it, so each repeat can be checked at its exact time. The fixture puts the button
 * on a form, records the clock time of every OnRepeatClick, counts OnClick and collects exceptions
 * handed to the application. The tests press, move and release the mouse and check several things:
 * the first repeat after the start interval and then one per repeat interval; stopping on release
 * or on leaving the button; clamped intervals; the error when no timer is granted; and handlers
 * that throw or free the button.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ZYP_Forms.h"
#include "platform/ZYP_TestServices.h"
#include "platform/ZYP_TestSupport.h"
#include "widgets/ZYR_repsbut.h"

using namespace zyr;

namespace {

struct RepButtonFixture : ::testing::Test {
  TTestTimerService Svc;
  std::unique_ptr<TForm> Form;
  TRepSpeedButton *Btn = nullptr;
  std::vector<uint64_t> Repeats; // virtual times of OnRepeatClick
  int Clicks = 0;
  std::vector<std::string> Errors;

  void SetUp() override {
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(0, 0, 200, 100);
    Btn = new TRepSpeedButton(Form.get());
    Btn->SetName("Rep");
    Btn->SetParent(Form.get());
    Btn->SetBounds(10, 10, 30, 25);
    Btn->OnRepeatClick = [this](TObject *Sender) {
      EXPECT_EQ(Sender, Btn);
      Repeats.push_back(Svc.Now());
    };
    Btn->OnClick = [this](TObject *) { ++Clicks; };
    // Exceptions from handlers reach the application here instead of the test; TearDown clears the
    // handler again.
    Application()->OnException = [this](TObject *, const std::exception &E) {
      Errors.push_back(E.what());
    };
  }
  void TearDown() override { Application()->OnException = nullptr; }

  using Times = std::vector<uint64_t>;
};

TEST_F(RepButtonFixture, Defaults) {
  // A repeat interval of 200 and a start interval of 500, and no timer before a press.
  EXPECT_EQ(Btn->RepeatClickInterval(), 200);
  EXPECT_EQ(Btn->StartClickInterval(), 500);
  EXPECT_EQ(Svc.ActiveCount(), 0);
}

TEST_F(RepButtonFixture, RepeatsWhileHeld) {
  SendMouseDown(Btn, mbLeft, {}, 5, 5);
  Svc.Advance(499);
  EXPECT_TRUE(Repeats.empty());
  // 499 + 451 = 950: the first repeat comes at 500, then one every 200, at 700 and 900; the next
  // would be due at 1100.
  Svc.Advance(451);
  EXPECT_EQ(Repeats, (Times{500, 700, 900}));
  SendMouseUp(Btn, mbLeft, {}, 5, 5);
  // Release stops the timer, so no repeat follows.
  EXPECT_EQ(Svc.ActiveCount(), 0);
  Svc.Advance(1000);
  EXPECT_EQ(Repeats.size(), 3u);
  EXPECT_EQ(Clicks, 1); // the speed button's own click is unchanged
  EXPECT_TRUE(Errors.empty());
}

TEST_F(RepButtonFixture, ReleaseBeforeTheStartDelayFiresNothing) {
  SendMouseDown(Btn, mbLeft, {}, 5, 5);
  Svc.Advance(499);
  SendMouseUp(Btn, mbLeft, {}, 5, 5);
  Svc.Advance(2000);
  EXPECT_TRUE(Repeats.empty());
  EXPECT_EQ(Clicks, 1);
}

TEST_F(RepButtonFixture, LeavingStopsWithoutAClick) {
  int ups = 0;
  Btn->OnMouseUp = [&](TObject *, TMouseButton, TShiftState, int32_t, int32_t) { ++ups; };
  SendMouseDown(Btn, mbLeft, {}, 5, 5);
  // 600 + 100 = 700 gives repeats at 500 and 700.
  Svc.Advance(600);
  SendMouseMove(Btn, {}, 10, 10); // still inside
  Svc.Advance(100);
  EXPECT_EQ(Repeats, (Times{500, 700}));
  // Leaving the button while held ends the repetition like a release: OnMouseUp runs, the timer
  // stops and no click follows.
  SendMouseMove(Btn, {}, -8, 10); // off the button, the mouse button still down
  EXPECT_EQ(Svc.ActiveCount(), 0);
  EXPECT_EQ(Clicks, 0);
  EXPECT_EQ(ups, 1); // the release that ends the repetition
  Svc.Advance(2000);
  EXPECT_EQ(Repeats.size(), 2u);
  // Back over the button and released there: no click, no new repetition.
  SendMouseMove(Btn, {}, 5, 5);
  SendMouseUp(Btn, mbLeft, {}, 5, 5);
  Svc.Advance(2000);
  EXPECT_EQ(Clicks, 0);
  EXPECT_EQ(Repeats.size(), 2u);
  // The pointer leaving later ends nothing and clicks nothing either.
  SendMouseMove(Form.get(), {}, 150, 80);
  EXPECT_EQ(Clicks, 0);
  // A new press works as before.
  SendClick(Btn, 5, 5);
  EXPECT_EQ(Clicks, 1);
}

TEST_F(RepButtonFixture, OtherButtonsStartNothing) {
  for (TMouseButton b : {mbRight, mbMiddle}) {
    SendMouseDown(Btn, b, {}, 5, 5);
    EXPECT_EQ(Svc.ActiveCount(), 0) << int(b);
    Svc.Advance(2000);
    SendMouseUp(Btn, b, {}, 5, 5);
  }
  EXPECT_TRUE(Repeats.empty());
}

TEST_F(RepButtonFixture, IntervalsClamped) {
  // Values below 10 are raised to 10, and the others are kept as given.
  const struct { int32_t In, Stored; } cases[] = {{5, 10}, {-20, 10}, {10, 10}, {250, 250}};
  for (const auto &c : cases) {
    Btn->SetRepeatClickInterval(c.In);
    EXPECT_EQ(Btn->RepeatClickInterval(), c.Stored) << c.In;
    Btn->SetStartClickInterval(c.In);
    EXPECT_EQ(Btn->StartClickInterval(), c.Stored) << c.In;
  }
  EXPECT_EQ(Svc.ActiveCount(), 0); // not held: nothing starts
}

TEST_F(RepButtonFixture, IntervalChangesWhileHeldTakeEffectAtOnce) {
  SendMouseDown(Btn, mbLeft, {}, 5, 5);
  Svc.Advance(500);
  // The first repeat came at 500, and the new 50 ms interval counts from there: 550 and 600.
  Btn->SetRepeatClickInterval(50);
  Svc.Advance(100);
  EXPECT_EQ(Repeats, (Times{500, 550, 600}));
  // The start delay begins again at 600, so 300 later the next repeat comes at 900, then the one
  // at 950 with the 50 ms interval; 299 + 51 brings the clock to 950.
  Btn->SetStartClickInterval(300); // the start delay begins again
  Svc.Advance(299);
  EXPECT_EQ(Repeats.size(), 3u);
  Svc.Advance(51);
  EXPECT_EQ(Repeats, (Times{500, 550, 600, 900, 950}));
  // The handler set through the setter moves to the repeat interval.
  Btn->SetStartClickInterval(1000);
  // Setting the handler switches from the 1000 ms start delay to the 50 ms repeat interval, so it
  // runs at 1000 and records 1001.
  Btn->SetOnRepeatClick([this](TObject *) { Repeats.push_back(Svc.Now() + 1); });
  Svc.Advance(50);
  EXPECT_EQ(Repeats.back(), 1001u);
  SendMouseUp(Btn, mbLeft, {}, 5, 5);
}

TEST_F(RepButtonFixture, RefusedTimerReportsNoTimerAvailable) {
  // The next timer request is refused, and the press reports this through the application instead
  // of throwing.
  Svc.RefuseNext(1);
  SendMouseDown(Btn, mbLeft, {}, 5, 5);
  ASSERT_EQ(Errors.size(), 1u);
  EXPECT_EQ(Errors[0], "Component \"Rep\": no timer available");
  SendMouseUp(Btn, mbLeft, {}, 5, 5);
  // Refused when the repeat interval starts, inside a tick.
  SendMouseDown(Btn, mbLeft, {}, 5, 5);
  // The start timer is granted; the repeat timer asked for inside the tick at 500 is refused, and
  // no timer stays active.
  Svc.RefuseNext(1);
  Svc.Advance(500);
  ASSERT_EQ(Errors.size(), 2u);
  EXPECT_EQ(Errors[1], "Component \"Rep\": no timer available");
  EXPECT_EQ(Svc.ActiveCount(), 0);
  SendMouseUp(Btn, mbLeft, {}, 5, 5);
  // Raised straight from a setter.
  SendMouseDown(Btn, mbLeft, {}, 5, 5);
  // With every request refused, a setter that restarts the timer while held throws to the caller.
  Svc.SetRefuse(true);
  EXPECT_THROW(Btn->SetRepeatClickInterval(40), EZYRRepSpeedButton);
  Svc.SetRefuse(false);
  SendMouseUp(Btn, mbLeft, {}, 5, 5);
}

TEST_F(RepButtonFixture, HandlerErrorsGoToTheApplicationAndRepeatingGoesOn) {
  Btn->OnRepeatClick = [this](TObject *) {
    Repeats.push_back(Svc.Now());
    throw EZYRError("repeat failed");
  };
  SendMouseDown(Btn, mbLeft, {}, 5, 5);
  // Each throw is reported once and repeating goes on: 500, then 700.
  Svc.Advance(700);
  EXPECT_EQ(Repeats, (Times{500, 700}));
  EXPECT_EQ(Errors, (std::vector<std::string>{"repeat failed", "repeat failed"}));
  SendMouseUp(Btn, mbLeft, {}, 5, 5);
}

TEST_F(RepButtonFixture, HandlerMayFreeTheButton) {
  Btn->OnRepeatClick = [this](TObject *) {
    Repeats.push_back(Svc.Now());
    // The button is deleted inside its own handler; the timer must stop, and only one repeat runs.
    delete Btn;
    Btn = nullptr;
  };
  SendMouseDown(Btn, mbLeft, {}, 5, 5);
  Svc.Advance(2000);
  EXPECT_EQ(Repeats, (Times{500}));
  EXPECT_EQ(Svc.ActiveCount(), 0);
}

TEST_F(RepButtonFixture, NoTimerWhileDesigning) {
  // In design mode, setting either interval starts no timer.
  Btn->SetDesigning(true);
  Btn->SetRepeatClickInterval(40);
  Btn->SetStartClickInterval(40);
  EXPECT_EQ(Svc.ActiveCount(), 0);
}

} // namespace

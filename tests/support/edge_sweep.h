// Every published whole-number and real setting of a library's registered
// classes (settings objects followed: "Font.Height", "Scale1X.ScalePos")
// written through Qt at the ends of its type, each on a fresh form. A value
// is refused, or it leaves a component that works: a control paints at two
// sizes, takes a mouse press, move and release, a wheel turn, the keys
// Right, Up, PageDown and End and two timer ticks, and paints again, with
// no Qt warning on the way (under the sanitizers: no report either). A
// case that runs for a minute is a freeze: the program stops, naming it.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QVariant>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/ZYP_Controls.h"
#include "platform/ZYP_Desktop.h"
#include "platform/ZYP_FormResource.h"
#include "platform/ZYP_Forms.h"
#include "platform/ZYP_TestServices.h"
#include "platform/ZYP_TestSupport.h"
#include "tests/support/published_sweep.h"
#include "tests/support/qt_warnings.h"

namespace zyr::testing {

// A size of a data container that takes the memory it is asked for
// (2147483647 columns of a matrix are 16 GiB, filled with zeros): left out
// at the largest value, where the machine's memory, not the component,
// decides what happens; such a container raises its out-of-memory error
// when the memory cannot be had (its own tests show it). A million is
// swept.
struct TEdgeSizeSetting {
  const char *Class; // "zyr::TMatrix"
  const char *Path;  // "NrOfRows"
};

struct TEdgeSweepCount {
  int Written = 0;
  int Taken = 0;
};

namespace edge {

using published_check::sweep::TKind;
using published_check::sweep::TProperty;
using published_check::sweep::TValue;

inline std::vector<TValue> edgeValues(TKind Kind) {
  using published_check::sweep::real;
  using published_check::sweep::whole;
  const double inf = std::numeric_limits<double>::infinity();
  if (Kind == published_check::sweep::pkWhole)
    return {whole(INT32_MAX), whole(INT32_MIN), whole(1000000), whole(-1)};
  return {real(std::numeric_limits<double>::quiet_NaN()),
          real(inf),
          real(-inf),
          real(1e300),
          real(-1e300),
          real(-1)};
}

// Stops the program when one case runs for longer than a minute, naming
// the case: a freeze fails the test where it happened instead of at the
// test runner's time-out. The limit only turns a hang into a message; no
// case that ends comes near it.
class TFreezeWatch {
public:
  TFreezeWatch() : FThread([this] { watch(); }) {}
  ~TFreezeWatch() {
    {
      std::lock_guard<std::mutex> lock(FLock);
      FDone = true;
    }
    FWake.notify_all();
    FThread.join();
  }
  TFreezeWatch(const TFreezeWatch &) = delete;
  TFreezeWatch &operator=(const TFreezeWatch &) = delete;
  void Enter(std::string Case) {
    std::lock_guard<std::mutex> lock(FLock);
    FCase = std::move(Case);
    ++FSerial;
    FWake.notify_all();
  }

private:
  void watch() {
    std::unique_lock<std::mutex> lock(FLock);
    while (!FDone) {
      const uint64_t serial = FSerial;
      if (FWake.wait_for(lock, std::chrono::seconds(60),
                         [&] { return FDone || FSerial != serial; }))
        continue;
      std::fprintf(stderr, "edge sweep: no answer after a minute in %s\n", FCase.c_str());
      std::fflush(stderr);
      std::_Exit(3);
    }
  }
  std::mutex FLock;
  std::condition_variable FWake;
  std::string FCase;
  uint64_t FSerial = 0;
  bool FDone = false;
  std::thread FThread;
};

// Paints the form, a control's part of it, and checks a picture came.
inline void paint(TForm &Form, TControl *Control) {
  const QImage picture = Form.grab().toImage();
  EXPECT_FALSE(picture.isNull());
  // A control no wider or higher than 0 has no picture of its own.
  if (Control != nullptr && Control->Width() > 0 && Control->Height() > 0) {
    EXPECT_FALSE(Control->grab().toImage().isNull());
  }
}

// What a user does to a control: paint at two sizes, mouse, wheel, keys,
// two ticks of every timer running (scrolling, repeating, counting up),
// paint again.
inline void use(TForm &Form, TControl *Control, TTestTimerService &Timers) {
  paint(Form, Control);
  if (Control == nullptr)
    return;
  Control->SetBounds(10, 10, 120, 90);
  paint(Form, Control);
  Control->SetBounds(10, 10, 300, 200);
  const int32_t x = Control->Width() / 2, y = Control->Height() / 2;
  SendMouseDown(Control, mbLeft, {}, x, y);
  SendMouseMove(Control, {ssLeft}, x + 17, y + 11);
  SendMouseUp(Control, mbLeft, {}, x + 17, y + 11);
  SendMouseMove(Control, {}, x - 23, y - 9);
  (void)SendMouseWheel(Control, -120, {}, x, y);
  for (const uint16_t key : {VK_RIGHT, VK_UP, VK_NEXT, VK_END})
    SendKey(Control, key);
  for (int tick = 0; tick < 2; ++tick)
    (void)Timers.FireAll();
  ProcessPendingEvents();
  paint(Form, Control);
}

inline bool leftOut(const std::vector<TEdgeSizeSetting> &Sizes, const std::string &Class,
                    const std::string &Path, const TValue &V) {
  if (V.Value.toLongLong() < INT32_MAX)
    return false;
  for (const TEdgeSizeSetting &s : Sizes)
    if (Class == s.Class && Path == s.Path)
      return true;
  return false;
}

} // namespace edge

// Sweeps the classes; returns how many writes were made and taken.
inline TEdgeSweepCount CheckEdgeValuesPaintAndUse(const std::vector<std::string> &Classes,
                                                  const std::vector<TEdgeSizeSetting> &Sizes = {}) {
  using namespace published_check::sweep;
  // No timer ticks by the clock, no dialog waits for a person, no program
  // or address is opened for real.
  TTestTimerService timers;
  TRecordingDesktopService desktop;
  TWarnings warnings;
  edge::TFreezeWatch freeze;
  TEdgeSweepCount count;
  for (const std::string &cls : Classes) {
    if (!published_check::StandsAlone(cls))
      continue;
    std::vector<TProperty> props;
    {
      TForm probe(nullptr);
      TComponent *c = CreateComponent(cls, &probe);
      if (c->QtObject() == nullptr)
        continue;
      props = properties(c->QtObject(), published_check::firstPublished(c->QtObject()));
    }
    for (const TProperty &p : props) {
      for (const TValue &v : edge::edgeValues(p.Kind)) {
        if (edge::leftOut(Sizes, cls, p.Path, v))
          continue;
        const std::string label = cls + "." + p.Path + " = " + v.Text;
        SCOPED_TRACE(label);
        freeze.Enter(label);
        TScriptedDialogs dialogs; // asked nothing: any dialog shown is a refusal
        TForm form(nullptr);
        form.SetBounds(0, 0, 320, 240);
        TComponent *c = CreateComponent(cls, &form);
        c->SetName("C1");
        auto *control = dynamic_cast<TControl *>(c);
        if (control != nullptr) {
          control->SetParent(&form);
          control->SetBounds(10, 10, 300, 200);
        }
        (void)warnings.Take();
        ++count.Written;
        const bool taken = published_check::WriteAsTyped(c->QtObject(), p.Path, v.Value);
        std::vector<std::string> said = warnings.Take();
        if (!taken)
          continue; // a refusal and its one warning: the published-value sweep's matter
        ++count.Taken;
        EXPECT_TRUE(said.empty()) << "taken with a warning: " << said[0];
        edge::use(form, control, timers);
        (void)published_check::PublishedValues(c); // every getter after it
        said = warnings.Take();
        EXPECT_TRUE(said.empty()) << said.size() << " warnings while used, the first: " << said[0];
      }
    }
  }
  return count;
}

// One test program's sweep: the classes of the libraries that hold the
// anchors (any function or object of each), every value as above; some
// writes are refused, some taken.
inline void CheckLibraryEdgeValues(const std::vector<const void *> &Anchors,
                                   const std::vector<TEdgeSizeSetting> &Sizes = {}) {
  std::vector<std::string> classes;
  for (const void *a : Anchors)
    for (const std::string &c : published_check::ClassesOfLibrary(a))
      classes.push_back(c);
  ASSERT_FALSE(classes.empty());
  const TEdgeSweepCount n = CheckEdgeValuesPaintAndUse(classes, Sizes);
  std::printf("%d writes, %d taken\n", n.Written, n.Taken);
  EXPECT_GT(n.Taken, 0);
  EXPECT_GT(n.Written, n.Taken);
}

} // namespace zyr::testing

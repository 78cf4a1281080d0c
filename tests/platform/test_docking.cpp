// Docking through sent events: a control of the docking kind dragged from
// one form onto a dock site in another, onto no site (it floats in a tool
// window), cancelled by Escape, freed on the way; the outline it shows; and
// the same in a plain Qt program.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBitmap>
#include <QHBoxLayout>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QWidget>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/ZYP_Forms.h"
#include "platform/ZYP_StdCtrls.h"
#include "platform/ZYP_TestSupport.h"
#include "tests/support/qt_host.h"

using namespace zyr;

namespace {

QWidget *dockOutline() {
  for (QWidget *w : QApplication::topLevelWidgets())
    if (w->objectName() == QLatin1String("zyrDockOutline") && w->isVisible())
      return w;
  return nullptr;
}

// Form A holds the dockable panel; form B a dock site and a panel that is
// none. The events of the dockable panel are logged.
struct Docking : ::testing::Test {
  std::unique_ptr<TForm> FormA, FormB;
  TPanel *Dockable = nullptr;
  TPanel *Site = nullptr;
  TPanel *Plain = nullptr;
  std::vector<std::string> Log;

  static std::string name(TObject *O) {
    if (O == nullptr)
      return "nil";
    if (dynamic_cast<TCustomForm *>(O) != nullptr && dynamic_cast<TComponent *>(O)->Name().empty())
      return "tool window";
    return dynamic_cast<TComponent *>(O)->Name();
  }
  static TPanel *panel(TForm *F, const char *Name, int32_t L, int32_t T, int32_t W, int32_t H) {
    auto *p = new TPanel(F);
    p->SetName(Name);
    p->SetParent(F);
    p->SetBounds(L, T, W, H);
    return p;
  }
  void SetUp() override {
    FormA = std::make_unique<TForm>(nullptr);
    FormA->SetBounds(40, 40, 300, 240);
    FormB = std::make_unique<TForm>(nullptr);
    FormB->SetBounds(420, 40, 300, 240);
    Dockable = panel(FormA.get(), "Dockable", 20, 20, 100, 60);
    Dockable->SetColor(clRed);
    Dockable->SetDragMode(dmAutomatic);
    Dockable->SetDragKind(dkDock);
    Site = panel(FormB.get(), "Site", 10, 10, 200, 150);
    Site->SetBevelOuter(bvNone);
    Site->SetDockSite(true);
    Plain = panel(FormB.get(), "Plain", 10, 170, 200, 50);
    Dockable->OnStartDock = [this](TObject *S, TDragDockObject *&) {
      Log.push_back("start " + name(S));
    };
    Dockable->OnEndDock = [this](TObject *S, TObject *T, int32_t X, int32_t Y) {
      Log.push_back("end " + name(S) + " " + name(T) + " " + std::to_string(X) + "," +
                    std::to_string(Y));
    };
    // A dock drag is no drag: none of these may fire.
    Dockable->OnStartDrag = [this](TObject *, TDragObject *&) { Log.push_back("drag start"); };
    Dockable->OnEndDrag = [this](TObject *, TObject *, int32_t, int32_t) {
      Log.push_back("drag end");
    };
    for (TPanel *p : {Site, Plain})
      p->OnDragOver = [this](TObject *, TObject *, int32_t, int32_t, TDragState, bool &) {
        Log.push_back("drag over");
      };
    ShowAndActivate(FormA.get());
    ShowAndActivate(FormB.get());
  }
  // Press at (30, 20) of the dockable panel and move past the drag distance.
  void pressAndLeave() {
    SendMouseDown(Dockable, mbLeft, {}, 30, 20);
    SendMouseMove(Dockable, {}, 31, 21); // within the drag distance
    ASSERT_FALSE(Dockable->Dragging());
    SendMouseMove(Dockable, {}, 60, 40);
    ASSERT_TRUE(Dockable->Dragging());
  }
  TCustomForm *floatingWindow() const {
    auto *f = dynamic_cast<TCustomForm *>(Dockable->Parent());
    return f != nullptr && f != FormA.get() && f != FormB.get() ? f : nullptr;
  }
};

TEST_F(Docking, DropOnASiteInAnotherFormDocksTheControlThere) {
  pressAndLeave();
  EXPECT_EQ(Log, std::vector<std::string>{"start Dockable"});
  SendMouseMove(Plain, {}, 20, 20);
  SendMouseMove(Site, {}, 50, 40);
  SendMouseMove(Site, {}, 70, 60);
  EXPECT_EQ(Dockable->Parent(), FormA.get()) << "nothing moves before the release";
  SendMouseUp(Site, mbLeft, {}, 70, 60);
  EXPECT_FALSE(Dockable->Dragging());
  EXPECT_EQ(Dockable->Parent(), Site);
  // The press point stays under the pointer: the control's top left is the
  // drop point less (30, 20).
  EXPECT_EQ(Dockable->BoundsRect(), Bounds(40, 40, 100, 60));
  EXPECT_TRUE(Dockable->Showing());
  EXPECT_EQ(dockOutline(), nullptr);
  const std::vector<std::string> want = {"start Dockable", "end Dockable Site 70,60"};
  EXPECT_EQ(Log, want);
  // It shows in the site, in its own colour (away from its caption).
  const QRgb red = qRgb(255, 0, 0);
  EXPECT_EQ(qt_host::Grab(FormB.get()).pixel(Site->mapTo(FormB.get(), QPoint(50, 85))), red);
  EXPECT_NE(qt_host::Grab(FormA.get()).pixel(30, 65), red);
}

TEST_F(Docking, AnAlignedControlIsArrangedByTheSite) {
  // The site holds a header aligned to its top, 20 pixels high.
  auto *header = panel(FormB.get(), "Header", 0, 0, 10, 20);
  header->SetParent(Site);
  header->SetAlign(alTop);
  struct Case {
    TAlign Align;
    int32_t DropY; // the pointer's y in the site at the release
    TRect Docked;
    int32_t HeaderTop;
  };
  const Case cases[] = {
      {alNone, 100, Bounds(40, 80, 100, 60), 0},
      {alTop, 100, Bounds(0, 20, 200, 60), 0},    // below the header
      {alTop, 5, Bounds(0, 0, 200, 60), 60},      // dropped above it: first
      {alBottom, 100, Bounds(0, 90, 200, 60), 0}, // 150 - 60
      {alClient, 100, Bounds(0, 20, 200, 130), 0},
      {alRight, 100, Bounds(100, 20, 100, 130), 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(int(&c - cases));
    Dockable->SetParent(FormA.get());
    Dockable->SetAlign(alNone);
    Dockable->SetBounds(20, 20, 100, 60);
    Dockable->SetAlign(c.Align);
    Log.clear();
    pressAndLeave();
    SendMouseMove(Site, {}, 70, c.DropY);
    SendMouseUp(Site, mbLeft, {}, 70, c.DropY);
    EXPECT_EQ(Dockable->Parent(), Site);
    EXPECT_EQ(Dockable->BoundsRect(), c.Docked);
    EXPECT_EQ(header->Top(), c.HeaderTop);
    EXPECT_EQ(Log.back(), "end Dockable Site 70," + std::to_string(c.DropY));
  }
}

TEST_F(Docking, DropOnNoSiteFloatsTheControlInAToolWindow) {
  pressAndLeave();
  SendMouseMove(Plain, {}, 50, 20);
  SendMouseUp(Plain, mbLeft, {}, 50, 20);
  TCustomForm *f = floatingWindow();
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->isVisible());
  EXPECT_TRUE(f->windowFlags().testFlag(Qt::Tool));
  EXPECT_EQ(f->BorderStyle(), bsSizeToolWin);
  EXPECT_EQ(f->Caption(), Dockable->Caption());
  // Its client area is the control, where the outline was.
  const QPoint drop = Plain->mapToGlobal(QPoint(50, 20));
  EXPECT_EQ(f->BoundsRect(), Bounds(drop.x() - 30, drop.y() - 20, 100, 60));
  EXPECT_EQ(Dockable->BoundsRect(), Bounds(0, 0, 100, 60));
  EXPECT_TRUE(Dockable->Showing());
  EXPECT_EQ(dockOutline(), nullptr);
  std::vector<std::string> want = {"start Dockable", "end Dockable tool window 30,20"};
  EXPECT_EQ(Log, want);
  EXPECT_EQ(qt_host::Grab(f).pixel(10, 45), qRgb(255, 0, 0));

  // The control follows the window's size.
  f->SetClientWidth(160);
  EXPECT_EQ(Dockable->Width(), 160);
  f->SetClientWidth(100);

  // Dragged again and dropped on no site: the same window moves.
  Log.clear();
  pressAndLeave();
  SendMouseMove(FormA.get(), {}, 200, 150);
  SendMouseUp(FormA.get(), mbLeft, {}, 200, 150);
  EXPECT_EQ(floatingWindow(), f);
  const QPoint drop2 = FormA->mapToGlobal(QPoint(200, 150));
  EXPECT_EQ(f->BoundsRect(), Bounds(drop2.x() - 30, drop2.y() - 20, 100, 60));
  want = {"start Dockable", "end Dockable tool window 30,20"};
  EXPECT_EQ(Log, want);

  // Docked from the tool window: the window goes.
  QPointer<TCustomForm> gone(f);
  pressAndLeave();
  SendMouseMove(Site, {}, 100, 100);
  SendMouseUp(Site, mbLeft, {}, 100, 100);
  EXPECT_EQ(Dockable->Parent(), Site);
  ProcessPendingEvents();
  ProcessPendingEvents();
  EXPECT_TRUE(gone.isNull());
}

TEST_F(Docking, FreeingAFloatingControlFreesItsWindow) {
  pressAndLeave();
  SendMouseUp(Plain, mbLeft, {}, 50, 20);
  QPointer<TCustomForm> f(floatingWindow());
  ASSERT_FALSE(f.isNull());
  delete Dockable;
  Dockable = nullptr;
  ProcessPendingEvents();
  ProcessPendingEvents();
  EXPECT_TRUE(f.isNull());
}

TEST_F(Docking, EscapeOrAFreedControlEndsTheDragWithNothingMoved) {
  // Escape over the site, then the release.
  pressAndLeave();
  SendMouseMove(Site, {}, 50, 40);
  ASSERT_NE(dockOutline(), nullptr);
  SendKey(Dockable, VK_ESCAPE);
  EXPECT_FALSE(Dockable->Dragging());
  EXPECT_EQ(dockOutline(), nullptr);
  SendMouseUp(Site, mbLeft, {}, 50, 40);
  EXPECT_EQ(Dockable->Parent(), FormA.get());
  EXPECT_EQ(Dockable->BoundsRect(), Bounds(20, 20, 100, 60));
  EXPECT_EQ(floatingWindow(), nullptr);
  std::vector<std::string> want = {"start Dockable", "end Dockable nil 0,0"};
  EXPECT_EQ(Log, want);

  // A release before the pointer moved far enough is a click: no docking.
  Log.clear();
  SendMouseDown(Dockable, mbLeft, {}, 30, 20);
  SendMouseUp(Dockable, mbLeft, {}, 31, 21);
  EXPECT_TRUE(Log.empty());
  EXPECT_EQ(Dockable->Parent(), FormA.get());

  // Ended by the program: cancelled, or dropped where the pointer is.
  Dockable->BeginDrag(true);
  ASSERT_TRUE(Dockable->Dragging());
  Dockable->EndDrag(false);
  EXPECT_EQ(Dockable->Parent(), FormA.get());
  pressAndLeave();
  SendMouseMove(Site, {}, 50, 40);
  Dockable->EndDrag(true);
  EXPECT_EQ(Dockable->Parent(), Site);
  want = {"start Dockable", "end Dockable nil 0,0", "start Dockable", "end Dockable Site 50,40"};
  EXPECT_EQ(Log, want);

  // The control freed on the way: the drag ends, the outline goes.
  SendMouseUp(Site, mbLeft, {}, 50, 40);
  pressAndLeave();
  ASSERT_NE(dockOutline(), nullptr);
  delete Dockable;
  Dockable = nullptr;
  SendMouseMove(Plain, {}, 20, 20);
  SendMouseUp(Plain, mbLeft, {}, 20, 20);
  EXPECT_EQ(dockOutline(), nullptr);
}

TEST_F(Docking, TheOutlineFollowsThePointerThroughWindows) {
  pressAndLeave();
  SendMouseMove(Site, {}, 70, 60);
  QWidget *o = dockOutline();
  ASSERT_NE(o, nullptr);
  const QPoint at = Site->mapToGlobal(QPoint(70, 60)) - QPoint(30, 20);
  EXPECT_EQ(o->geometry(), QRect(at, QSize(100, 60)));
  // A frame 3 pixels wide: the inside shows what lies under it.
  const QRegion m = o->mask();
  for (QPoint p : {QPoint(0, 0), QPoint(2, 30), QPoint(99, 59), QPoint(50, 58)})
    EXPECT_TRUE(m.contains(p)) << p.x() << "," << p.y();
  for (QPoint p : {QPoint(3, 3), QPoint(50, 30), QPoint(96, 56)})
    EXPECT_FALSE(m.contains(p)) << p.x() << "," << p.y();
  // A black and white check, seen on light and dark alike.
  const QImage img = o->grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_NE(img.pixel(0, 0), img.pixel(1, 0));
  for (QPoint p : {QPoint(0, 0), QPoint(1, 0)})
    EXPECT_TRUE(img.pixel(p) == qRgb(0, 0, 0) || img.pixel(p) == qRgb(255, 255, 255));
  // The pointer over the outline still finds the site under it.
  SendMouseMove(Site, {}, 72, 62);
  EXPECT_EQ(o->geometry().topLeft(), at + QPoint(2, 2));

  if (const char *dir = std::getenv("ZYR_SNAPSHOT_DIR")) {
    // The two forms and the outline as the screen shows them.
    QImage shot(760, 320, QImage::Format_RGB32);
    shot.fill(Qt::darkCyan);
    QPainter p(&shot);
    for (QWidget *w : {static_cast<QWidget *>(FormA.get()), static_cast<QWidget *>(FormB.get())})
      p.drawImage(w->geometry().topLeft(), qt_host::Grab(w));
    p.setClipRegion(m.translated(o->geometry().topLeft()));
    p.drawImage(o->geometry().topLeft(), img);
    p.end();
    shot.save(QString::fromLocal8Bit(dir) + "/dock_outline.png");
  }
  SendMouseUp(Site, mbLeft, {}, 72, 62);
  EXPECT_EQ(Dockable->BoundsRect(), Bounds(42, 42, 100, 60));
}

// A plain Qt program: the dockable control and the site side by side in a
// layout of a dark QWidget host.
TEST(DockingQtHost, DocksOutOfAQtLayoutAndFloats) {
  QWidget host;
  host.setPalette(qt_host::DarkPalette());
  auto *layout = new QHBoxLayout(&host);
  auto *dockable = new TPanel(nullptr);
  dockable->SetCaption("Dock me");
  dockable->SetDragMode(dmAutomatic);
  dockable->SetDragKind(dkDock);
  dockable->SetBounds(0, 0, 120, 80);
  auto *site = new TPanel(nullptr);
  site->SetDockSite(true);
  site->SetBounds(0, 0, 240, 200);
  layout->addWidget(dockable);
  layout->addWidget(site);
  host.setGeometry(100, 100, 420, 240);
  host.show();
  ProcessPendingEvents();
  std::vector<std::string> log;
  dockable->OnEndDock = [&](TObject *, TObject *T, int32_t X, int32_t Y) {
    log.push_back(std::string(T == site ? "site" : T ? "window" : "nil") + " " +
                  std::to_string(X) + "," + std::to_string(Y));
  };
  const QSize size = dockable->size();

  SendMouseDown(dockable, mbLeft, {}, 10, 10);
  SendMouseMove(site, {}, 40, 40);
  SendMouseMove(site, {}, 50, 50);
  SendMouseUp(site, mbLeft, {}, 50, 50);
  EXPECT_EQ(dockable->Parent(), site);
  EXPECT_EQ(layout->indexOf(dockable), -1);
  EXPECT_EQ(dockable->BoundsRect(), Bounds(40, 40, size.width(), size.height()));
  ProcessPendingEvents();
  const QImage shot = qt_host::Grab(&host);
  const QPoint in = site->mapTo(&host, QPoint(45, 45));
  EXPECT_EQ(shot.pixel(in), qt_host::Grab(dockable).pixel(5, 5));
  if (const char *dir = std::getenv("ZYR_SNAPSHOT_DIR"))
    shot.save(QString::fromLocal8Bit(dir) + "/dock_qt_host.png");

  // Out again onto the host's empty space: it floats.
  SendMouseDown(dockable, mbLeft, {}, 10, 10);
  SendMouseMove(site, {}, 100, 150);
  SendMouseMove(site, {}, 100, 260);
  SendMouseUp(site, mbLeft, {}, 100, 260);
  auto *f = dynamic_cast<TCustomForm *>(dockable->Parent());
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->isVisible());
  const std::vector<std::string> want = {"site 50,50", "window 10,10"};
  EXPECT_EQ(log, want);
  delete f;
  delete site;
}

} // namespace

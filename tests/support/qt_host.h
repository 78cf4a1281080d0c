// Checks of controls placed in a plain Qt program (a QMainWindow whose
// QGridLayout and QSplitter hold them, no platform form or panel), shared by
// the test programs of the libraries that own the controls. Pixels come from
// QWidget::grab; the texts a control draws and the colours they stand on
// come from the canvas's text observer.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QGridLayout>
#include <QImage>
#include <QMainWindow>
#include <QPalette>
#include <QSplitter>
#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ZYP_Controls.h"
#include "platform/ZYP_GraphicsTest_p.h"
#include "platform/ZYP_TestServices.h"
#include "platform/ZYP_TestSupport.h"

namespace zyr::qt_host {

// One control class as a Qt program would use it.
struct Entry {
  using TOwnLook = std::function<bool(const TControl *, TColor Color, TColor Background)>;
  Entry(const char *AName, std::function<TControl *()> AMake, bool ADrawsText = true,
        bool AFollowsPalette = true, TOwnLook AOwnLook = {})
      : Name(AName), Make(std::move(AMake)), DrawsText(ADrawsText),
        FollowsPalette(AFollowsPalette), OwnLook(std::move(AOwnLook)) {}
  const char *Name;
  // Creates the control with the data a program would give it (no parent).
  std::function<TControl *()> Make;
  // It draws text (labels, values, captions) in every legible size.
  bool DrawsText = true;
  // Its picture takes colours from the palette (StyleElements); false for
  // controls drawn wholly in colours of their own (a segment display).
  bool FollowsPalette = true;
  // Texts whose colours are the control's own choice of a dimmed or marked
  // look (the days of a neighbouring month): left out of the contrast test.
  TOwnLook OwnLook;
};

// The style's standard palette (what the controls' own colours suit) and a
// dark one as Qt programs set it for a dark theme.
inline QPalette LightPalette() { return QApplication::style()->standardPalette(); }

inline QPalette DarkPalette() {
  QPalette p;
  const QColor window(53, 53, 53), base(35, 35, 35), text(230, 230, 230);
  p.setColor(QPalette::Window, window);
  p.setColor(QPalette::WindowText, text);
  p.setColor(QPalette::Base, base);
  p.setColor(QPalette::AlternateBase, window);
  p.setColor(QPalette::Text, text);
  p.setColor(QPalette::Button, window);
  p.setColor(QPalette::ButtonText, text);
  p.setColor(QPalette::BrightText, Qt::red);
  p.setColor(QPalette::Highlight, QColor(42, 130, 218));
  p.setColor(QPalette::HighlightedText, Qt::black);
  p.setColor(QPalette::Light, QColor(90, 90, 90));
  p.setColor(QPalette::Midlight, QColor(70, 70, 70));
  p.setColor(QPalette::Mid, QColor(110, 110, 110));
  p.setColor(QPalette::Dark, QColor(25, 25, 25));
  p.setColor(QPalette::Shadow, Qt::black);
  p.setColor(QPalette::ToolTipBase, window);
  p.setColor(QPalette::ToolTipText, text);
  return p;
}

// Restores the application's palette at the end of a test.
struct PaletteGuard {
  QPalette Saved = QApplication::palette();
  ~PaletteGuard() { QApplication::setPalette(Saved); }
};

// WCAG contrast ratio of two colours ($00BBGGRR), 1 .. 21.
inline double ContrastRatio(TColor A, TColor B) {
  auto lum = [](TColor c) {
    auto lin = [](int v) {
      const double s = v / 255.0;
      return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c & 0xFF) + 0.7152 * lin((c >> 8) & 0xFF) + 0.0722 * lin((c >> 16) & 0xFF);
  };
  const double a = lum(A), b = lum(B);
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// A text a control drew, with its colour and the colour under it.
struct DrawnText {
  std::string Text;
  TColor Color;
  TColor Background;
};

// Records the texts drawn while it lives (only those with a visible glyph).
struct TextRecorder {
  std::vector<DrawnText> Texts;
  TextRecorder() {
    SetTextObserver([this](const std::string &T, int32_t C, int32_t B) {
      if (T.find_first_not_of(" \t") != std::string::npos)
        Texts.push_back({T, C, B});
    });
  }
  ~TextRecorder() { SetTextObserver(nullptr); }
  TextRecorder(const TextRecorder &) = delete;
  TextRecorder &operator=(const TextRecorder &) = delete;
};

// The main window of a plain Qt program: a QGridLayout in its central
// widget, a QSplitter in the grid's last row holding the first two
// controls, the others in the grid three to a row; shown at 1200 x 900.
struct MainWindow {
  QMainWindow Window;
  QWidget *Central = new QWidget;
  QGridLayout *Grid = new QGridLayout(Central);
  QSplitter *Splitter = new QSplitter(Qt::Horizontal);
  std::vector<std::unique_ptr<TControl>> Controls;
  explicit MainWindow(const std::vector<Entry> &Table) {
    Window.setCentralWidget(Central);
    Grid->addWidget(Splitter, 100, 0, 1, 3);
    int i = 0;
    for (const Entry &e : Table) {
      Controls.emplace_back(e.Make());
      if (i < 2)
        Splitter->addWidget(Controls.back().get());
      else
        Grid->addWidget(Controls.back().get(), i / 3, i % 3);
      ++i;
    }
    Window.resize(1200, 900);
    Window.show();
    ProcessPendingEvents();
  }
  // The controls go first (their widgets leave the window's tree).
  ~MainWindow() { Controls.clear(); }
};

inline QImage Grab(QWidget *W) { return W->grab().toImage().convertToFormat(QImage::Format_RGB32); }

// What the control itself shows in its client area: its retained image (a
// pending paint runs first; none runs unless the control was invalidated),
// without the Qt widgets inside it (scroll bars); a grab for controls Qt
// draws.
inline QImage OwnPicture(TControl *C) {
  TPoint off;
  if (QImage *img = C->RenderedImage(off))
    return img->copy(off.X, off.Y, C->ClientWidth(), C->ClientHeight())
        .convertToFormat(QImage::Format_RGB32);
  return Grab(C);
}

inline int DistinctColours(const QImage &Img, int Limit = 64) {
  std::vector<QRgb> seen;
  for (int y = 0; y < Img.height(); ++y)
    for (int x = 0; x < Img.width(); ++x) {
      const QRgb c = Img.pixel(x, y);
      if (std::find(seen.begin(), seen.end(), c) == seen.end()) {
        seen.push_back(c);
        if (int(seen.size()) >= Limit)
          return Limit;
      }
    }
  return int(seen.size());
}

// ---- the checks ---------------------------------------------------------------------------

// Each control placed in the grid (and two in the splitter) of a shown main
// window paints: text where it draws text, more than its background
// everywhere.
inline void CheckPaintsWithAQtParent(const std::vector<Entry> &Table) {
  MainWindow mw(Table);
  for (size_t i = 0; i < Table.size(); ++i) {
    SCOPED_TRACE(Table[i].Name);
    TControl *c = mw.Controls[i].get();
    EXPECT_TRUE(c->isVisible());
    EXPECT_TRUE(c->HandleAllocated());
    TextRecorder rec;
    c->Invalidate();
    const QImage img = Grab(c);
    EXPECT_GE(DistinctColours(img), 2);
    if (Table[i].DrawsText) {
      EXPECT_FALSE(rec.Texts.empty()) << "no text drawn";
    }
  }
}

// Qt code and the control's properties see one state: visibility, enabled
// state, tooltip and object name, either side setting them; no input reaches
// a control disabled by Qt, no paint runs while it is hidden.
inline void CheckStateBothWays(const std::vector<Entry> &Table) {
  for (const Entry &e : Table) {
    SCOPED_TRACE(e.Name);
    QWidget host;
    auto *grid = new QGridLayout(&host);
    std::unique_ptr<TControl> c(e.Make());
    grid->addWidget(c.get(), 0, 0);
    host.resize(400, 300);
    host.show();
    ProcessPendingEvents();

    c->hide();
    EXPECT_FALSE(c->Visible());
    {
      TextRecorder rec;
      c->Repaint();
      ProcessPendingEvents();
      EXPECT_TRUE(rec.Texts.empty()) << "painted while hidden";
    }
    c->show();
    EXPECT_TRUE(c->Visible());
    c->SetVisible(false);
    EXPECT_TRUE(c->isHidden());
    c->SetVisible(true);
    EXPECT_FALSE(c->isHidden());

    c->setEnabled(false);
    EXPECT_FALSE(c->Enabled());
    int downs = 0;
    c->OnMouseDown = [&](TObject *, TMouseButton, TShiftState, int32_t, int32_t) { ++downs; };
    SendMouseDown(c.get(), mbLeft, {}, 5, 5);
    SendMouseUp(c.get(), mbLeft, {}, 5, 5);
    EXPECT_EQ(downs, 0) << "input while disabled";
    c->setEnabled(true);
    EXPECT_TRUE(c->Enabled());
    SendMouseDown(c.get(), mbLeft, {}, 5, 5);
    SendMouseUp(c.get(), mbLeft, {}, 5, 5);
    EXPECT_EQ(downs, 1);
    c->OnMouseDown = nullptr;
    c->SetEnabled(false);
    EXPECT_FALSE(c->isEnabled());
    c->SetEnabled(true);
    EXPECT_TRUE(c->isEnabled());

    c->setToolTip(QStringLiteral("from Qt"));
    EXPECT_EQ(c->Hint(), "from Qt");
    c->SetHint("from the control");
    c->SetShowHint(true);
    EXPECT_EQ(c->toolTip().toStdString(), "from the control");

    c->setObjectName(QStringLiteral("QtName"));
    EXPECT_EQ(c->Name(), "QtName");
    c->SetName("OwnName");
    EXPECT_EQ(c->objectName().toStdString(), "OwnName");
    c->setParent(nullptr);
  }
}

// The control alone in a cell of a QGridLayout whose window is made short,
// tall and narrow: it stays inside its cell, never below its minimum size
// hint (at which it still draws, text included), one-line controls keep
// their height and drawing controls take the room given.
inline void CheckSizesInLayoutCells(const std::vector<Entry> &Table) {
  struct Cell {
    const char *Name;
    int W, H;
  };
  const Cell cells[] = {{"short", 700, 1}, {"tall", 700, 1000}, {"narrow", 1, 500}};
  for (const Entry &e : Table) {
    std::unique_ptr<TControl> c(e.Make());
    const QSize design = c->sizeHint();
    const QSize minimum = c->minimumSizeHint();
    SCOPED_TRACE(e.Name);
    ASSERT_TRUE(design.isValid());
    ASSERT_GT(minimum.width(), 0);
    ASSERT_GT(minimum.height(), 0);
    EXPECT_LE(minimum.width(), design.width());
    EXPECT_LE(minimum.height(), design.height());
    const bool oneLine = c->sizePolicy().verticalPolicy() == QSizePolicy::Fixed;
    for (const Cell &cell : cells) {
      SCOPED_TRACE(cell.Name);
      QWidget host;
      auto *grid = new QGridLayout(&host);
      grid->setContentsMargins(0, 0, 0, 0);
      grid->addWidget(c.get(), 0, 0);
      host.show();
      host.resize(cell.W, cell.H);
      ProcessPendingEvents();
      const QRect r = grid->cellRect(0, 0);
      const QRect g = c->geometry();
      EXPECT_TRUE(r.contains(g)) << "outside its cell";
      EXPECT_GE(g.width(), minimum.width());
      EXPECT_GE(g.height(), minimum.height());
      EXPECT_EQ(c->Width(), g.width());
      EXPECT_EQ(c->Height(), g.height());
      if (oneLine) {
        EXPECT_EQ(g.height(), design.height()) << "a one-line control keeps its height";
      } else if (cell.H > 1) {
        EXPECT_GE(g.height(), cell.H - 10) << "a drawing control takes the room";
      }
      TextRecorder rec;
      c->Invalidate();
      const QImage img = Grab(c.get());
      EXPECT_GE(DistinctColours(img), 2);
      if (e.DrawsText) {
        EXPECT_FALSE(rec.Texts.empty()) << "no text at this size";
      }
      c->setParent(nullptr);
    }
  }
}

// Under a light and a dark palette every text a control draws has a
// contrast ratio of at least 4.5 against what it stands on; the palette's
// change alone repaints every control (no Invalidate by the test). A PNG of
// the main window under each palette goes to SnapshotDir when given.
inline void CheckContrastUnderPalettes(const std::vector<Entry> &Table,
                                       const std::string &SnapshotDir = std::string(),
                                       const std::string &Prefix = "qt_host") {
  PaletteGuard guard;
  QApplication::setPalette(LightPalette());
  // The controls' timers tick when the test says so, not by the clock.
  TTestTimerService timers;
  MainWindow mw(Table);
  const auto &owned = mw.Controls;
  // No control takes the focus: a focused field's caret blinks on a timer
  // and would change its picture between two grabs on a slow machine (and
  // the window gives the focus back when it is activated).
  for (auto &c : owned) {
    c->setFocusPolicy(Qt::NoFocus);
    for (QWidget *inner : c->findChildren<QWidget *>())
      inner->setFocusPolicy(Qt::NoFocus);
  }
  ProcessPendingEvents();
  if (QWidget *focused = QApplication::focusWidget())
    focused->clearFocus();
  // A field that has never had the focus shows its caret until the first
  // tick of its blink timer takes it away: that tick runs here, so every
  // picture shows the field as it stays (a tick by the clock could come
  // between the first and the last picture on a slow run).
  timers.FireAll();
  ProcessPendingEvents();
  int i = 0;
  std::vector<QImage> light;
  for (auto &c : owned)
    light.push_back(OwnPicture(c.get()));
  struct Pal {
    const char *Name;
    QPalette P;
    bool Dark;
  };
  const Pal pals[] = {{"dark", DarkPalette(), true}, {"light", LightPalette(), false}};
  for (const Pal &pal : pals) {
    SCOPED_TRACE(pal.Name);
    QApplication::setPalette(pal.P);
    ProcessPendingEvents();
    i = 0;
    for (const Entry &e : Table) {
      SCOPED_TRACE(e.Name);
      TControl *c = owned[size_t(i)].get();
      // Repainted by the change alone; back under the light palette, the
      // picture it had before.
      const QImage now = OwnPicture(c);
      if (pal.Dark && e.FollowsPalette) {
        EXPECT_NE(now, light[size_t(i)]) << "not repainted after the palette change";
      } else if (now != light[size_t(i)]) {
        QRect diff;
        for (int y = 0; y < now.height(); ++y)
          for (int x = 0; x < now.width(); ++x)
            if (now.pixel(x, y) != light[size_t(i)].pixel(x, y))
              diff |= QRect(x, y, 1, 1);
        ADD_FAILURE() << "the light picture changed in " << diff.x() << "," << diff.y() << " "
                      << diff.width() << "x" << diff.height();
      }
      ++i;
      TextRecorder rec;
      c->Invalidate();
      Grab(c);
      if (e.DrawsText) {
        EXPECT_FALSE(rec.Texts.empty()) << "no text drawn";
      }
      for (const DrawnText &t : rec.Texts) {
        if (e.OwnLook && e.OwnLook(c, t.Color, t.Background))
          continue;
        const double ratio = ContrastRatio(t.Color, t.Background);
        EXPECT_GE(ratio, 4.5) << "\"" << t.Text << "\" colour " << std::hex << t.Color
                              << " on " << t.Background;
      }
    }
    if (!SnapshotDir.empty())
      Grab(&mw.Window).save(QString::fromStdString(SnapshotDir + "/" + Prefix + "_" + pal.Name + ".png"));
  }
}

} // namespace zyr::qt_host

// The four checks above as tests of one suite over one table (a function
// returning std::vector<Entry>); snapshots to SnapshotDir (empty: none).
#define ZYR_QT_HOST_TESTS(Suite, Table, SnapshotDir)                                              \
  TEST(Suite, EveryControlPaintsWithAQtParent) { zyr::qt_host::CheckPaintsWithAQtParent(Table()); } \
  TEST(Suite, EveryControlSharesItsStateWithQt) { zyr::qt_host::CheckStateBothWays(Table()); }     \
  TEST(Suite, EveryControlStaysLegibleInShortTallAndNarrowCells) {                                \
    zyr::qt_host::CheckSizesInLayoutCells(Table());                                               \
  }                                                                                               \
  TEST(Suite, EveryTextIsLegibleUnderDarkAndLightPalettes) {                                      \
    zyr::qt_host::CheckContrastUnderPalettes(Table(), SnapshotDir, #Suite);                       \
  }

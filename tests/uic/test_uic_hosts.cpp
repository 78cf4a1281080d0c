// Forms drawn in Qt Designer and compiled by uic (CMake's AUTOUIC), as a Qt
// developer uses them: the generated setupUi places the controls on a
// form, on a plain QWidget and in Qt layouts; each control shows where the
// document puts it, and its host frees it. The pictures are written as PNG
// files for a person to look at.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <initializer_list>
#include <memory>
#include <string>

#include "charting/ZYR_kartex.h"
#include "platform/ZYP_Containers.h"
#include "platform/ZYP_ExtCtrls.h"
#include "platform/ZYP_FormResource.h"
#include "platform/ZYP_Forms.h"
#include "platform/ZYP_StdCtrls.h"
#include "ui_layoutform.h"
#include "ui_mainform.h"
#include "ui_plainform.h"

namespace {

using namespace zyr;

// Shows the host, lets Qt lay it out and paint, and returns its picture
// (also written as <name>.png).
QImage ShownPicture(QWidget *Host, const char *Name) {
  Host->show();
  for (int i = 0; i < 3; ++i)
    QApplication::processEvents();
  QImage img = Host->grab().toImage().convertToFormat(QImage::Format_RGB32);
  QDir().mkpath(QStringLiteral(ZYR_SNAPSHOT_DIR));
  img.save(QStringLiteral(ZYR_SNAPSHOT_DIR "/%1.png").arg(QString::fromLatin1(Name)));
  return img;
}

// The control's rectangle in the host's picture.
QRect PlaceInHost(const QWidget *Control, const QWidget *Host) {
  return QRect(Control->mapTo(Host, QPoint(0, 0)), Control->size());
}

// Share of the pixels inside R (one pixel in from its edge) that differ
// from Background: a control that shows draws its face, frame or text
// there; a missing one leaves the host's background.
double DrawnShare(const QImage &Img, const QRect &R, QColor Background) {
  int differ = 0, all = 0;
  for (int y = R.top() + 1; y < R.bottom(); ++y)
    for (int x = R.left() + 1; x < R.right(); ++x) {
      if (!Img.rect().contains(x, y))
        continue;
      ++all;
      if (Img.pixelColor(x, y) != Background)
        ++differ;
    }
  return all == 0 ? 0.0 : double(differ) / all;
}

// The chart shows in the host: visible, inside the picture, its plot
// area in its chart colour (white), which the host's background is not.
void ExpectChartShown(const QImage &Img, TKartex *Chart, const QWidget *Host) {
  EXPECT_TRUE(Chart->isVisible());
  const QRect r = PlaceInHost(Chart, Host);
  ASSERT_TRUE(Img.rect().contains(r)) << r.x() << "," << r.y() << " " << r.width() << "x"
                                      << r.height();
  ASSERT_GT(r.width(), 40);
  ASSERT_GT(r.height(), 40);
  const QPoint mid = r.center();
  EXPECT_EQ(Img.pixelColor(mid), QColor(Qt::white));
  EXPECT_NE(Img.pixelColor(r.left() - 1 >= 0 ? r.left() - 1 : r.right() + 1, mid.y()),
            QColor(Qt::white));
}

// A control shows in the host: visible, and its rectangle is not the
// host's plain background.
void ExpectControlShown(const QImage &Img, QWidget *Control, const QWidget *Host,
                        QColor Background) {
  EXPECT_TRUE(Control->isVisible()) << Control->objectName().toStdString();
  const QRect r = PlaceInHost(Control, Host);
  EXPECT_TRUE(Img.rect().contains(r)) << Control->objectName().toStdString();
  EXPECT_GT(DrawnShare(Img, r, Background), 0.02) << Control->objectName().toStdString();
}

QColor HostBackground(const QImage &Img) { return Img.pixelColor(Img.width() - 2, Img.height() - 2); }

// Shows the host and checks the chart and each other control in its
// picture (written as <Name>.png).
void ExpectAllShown(QWidget *Host, const char *Name, TKartex *Chart,
                    std::initializer_list<QWidget *> Others) {
  const QImage img = ShownPicture(Host, Name);
  const QColor bg = HostBackground(img);
  ExpectChartShown(img, Chart, Host);
  for (QWidget *w : Others)
    ExpectControlShown(img, w, Host, bg);
}

TEST(UicForm, OnATFormItsControlsShowWherePlacedAndTheFormOwnsThem) {
  auto form = std::make_unique<TForm>(nullptr);
  Ui::MainForm ui;
  ui.setupUi(form.get());
  // uic names the form and the controls; the form owns and holds them.
  EXPECT_EQ(form->Name(), "MainForm");
  EXPECT_EQ(ui.Chart1->Name(), "Chart1");
  EXPECT_EQ(ui.Chart1->Owner(), form.get());
  EXPECT_EQ(ui.Chart1->Parent(), form.get());
  EXPECT_EQ(ui.Panel1->Parent(), form.get());
  EXPECT_EQ(ui.Button1->Owner(), ui.Panel1);
  EXPECT_EQ(ui.Button1->Parent(), ui.Panel1);
  EXPECT_EQ(ui.ScrollBar1->Parent(), form.get());
  EXPECT_EQ(FormComponent<TKartex>(form.get(), "Chart1"), ui.Chart1);
  // Where the document places them, in the component API too.
  EXPECT_EQ(ui.Chart1->BoundsRect(), Bounds(10, 10, 260, 200));
  EXPECT_EQ(ui.Button1->BoundsRect(), Bounds(10, 20, 110, 30));

  ExpectAllShown(form.get(), "uic_on_tform", ui.Chart1, {ui.Button1, ui.ScrollBar1});

  QPointer<QWidget> chart(ui.Chart1), button(ui.Button1);
  form.reset();
  EXPECT_TRUE(chart.isNull());
  EXPECT_TRUE(button.isNull());
}

TEST(UicForm, OnAPlainQWidgetItsControlsShowWherePlacedAndQtFreesThem) {
  auto host = std::make_unique<QWidget>();
  Ui::PlainForm ui;
  ui.setupUi(host.get());
  // A plain Qt widget is the Qt parent; no component owns the control.
  EXPECT_EQ(ui.Chart1->parentWidget(), host.get());
  EXPECT_EQ(ui.Chart1->Owner(), nullptr);
  EXPECT_EQ(ui.Chart1->Parent(), nullptr);
  EXPECT_EQ(ui.Chart1->Name(), "Chart1");
  EXPECT_EQ(ui.Button1->parentWidget(), ui.GroupBox1);
  // A control on one of ours inside it: owned and held by that panel.
  EXPECT_EQ(ui.ScrollBar1->Owner(), ui.Panel1);
  EXPECT_EQ(ui.ScrollBar1->Parent(), ui.Panel1);
  EXPECT_EQ(ui.Chart1->BoundsRect(), Bounds(10, 10, 260, 200));
  EXPECT_EQ(ui.ScrollBar1->BoundsRect(), Bounds(10, 40, 110, 17));

  ExpectAllShown(host.get(), "uic_on_qwidget", ui.Chart1,
                 {ui.Button1, ui.Panel1, ui.ScrollBar1, ui.label});

  QPointer<QWidget> chart(ui.Chart1), bar(ui.ScrollBar1);
  host.reset();
  EXPECT_TRUE(chart.isNull());
  EXPECT_TRUE(bar.isNull());
}

// The laid-out form, once on a plain widget that sits in a window's own
// layout, once on a TForm: the Qt layouts size and place the controls.
TEST(UicForm, InQtLayoutsItsControlsShowAndFollowTheLayout) {
  for (const bool onForm : {false, true}) {
    SCOPED_TRACE(onForm ? "on a TForm" : "on a QWidget in a window's layout");
    auto window = std::make_unique<QWidget>();
    auto *outer = new QVBoxLayout(window.get());
    QWidget *host = nullptr;
    if (onForm) {
      host = new TForm(nullptr);
      host->resize(420, 300);
    } else {
      host = new QWidget(window.get());
      outer->addWidget(host);
      window->resize(420, 300);
    }
    std::unique_ptr<QWidget> ownForm(onForm ? host : nullptr);
    Ui::LayoutForm ui;
    ui.setupUi(host);
    QWidget *shown = onForm ? host : window.get();
    ExpectAllShown(shown, onForm ? "uic_layout_on_tform" : "uic_layout_in_qt", ui.Chart1,
                   {ui.Button1, ui.ScrollBar1, ui.pushButton});
    // The chart takes the room the buttons leave; the one-line controls
    // keep their height.
    EXPECT_GT(ui.Chart1->Height(), 150);
    EXPECT_GT(ui.Chart1->Width(), 300);
    EXPECT_LT(ui.ScrollBar1->Height(), 40);
    // A resize of the window lays them out again, seen by the component API.
    const int32_t before = ui.Chart1->Width();
    shown->resize(shown->width() + 100, shown->height());
    QApplication::processEvents();
    EXPECT_EQ(ui.Chart1->Width(), before + 100);
  }
}

// The component model stays as it was: a control made with an owner only
// has no parent until one is given, also when it is named; a form owned by
// another stays a window of its own when Qt code names it.
TEST(UicForm, ControlsMadeWithAnOwnerOnlyStayWithoutParent) {
  TForm form(nullptr);
  auto *chart = new TKartex(&form);
  chart->SetName("Chart1");
  auto *button = new TButton(&form);
  auto *second = new TForm(&form);
  second->setObjectName(QStringLiteral("SecondForm"));
  form.show();
  QApplication::processEvents();
  EXPECT_EQ(chart->Parent(), nullptr);
  EXPECT_EQ(chart->parentWidget(), nullptr);
  EXPECT_FALSE(chart->isVisible());
  EXPECT_EQ(button->Parent(), nullptr);
  EXPECT_TRUE(second->isWindow());
  EXPECT_EQ(second->Name(), "SecondForm");
  EXPECT_FALSE(second->isVisible());
  // Given a parent later, it shows there.
  chart->SetBounds(5, 5, 100, 80);
  chart->SetParent(&form);
  QApplication::processEvents();
  EXPECT_TRUE(chart->isVisible());
  EXPECT_EQ(chart->parentWidget(), &form);
  // Made with no owner, named by Qt code: still no parent.
  std::unique_ptr<TKartex> loose(new TKartex(static_cast<TComponent *>(nullptr)));
  loose->setObjectName(QStringLiteral("Loose1"));
  EXPECT_EQ(loose->parentWidget(), nullptr);
  EXPECT_EQ(loose->Name(), "Loose1");
}

// Tab sheets made as uic makes them on a page control ("new
// zyr::TTabSheet(PageControl1)", named right after) are its pages, as the
// reader makes them: the page control's ActivePage takes them.
TEST(UicForm, TabSheetsMadeOnAPageControlAreItsPages) {
  TForm form(nullptr);
  auto *pages = new TPageControl(&form);
  pages->setObjectName(QStringLiteral("PageControl1"));
  auto *first = new TTabSheet(pages);
  first->setObjectName(QStringLiteral("TS1"));
  auto *second = new TTabSheet(pages);
  second->setObjectName(QStringLiteral("TS2"));
  EXPECT_EQ(pages->PageCount(), 2);
  EXPECT_EQ(second->PageControl(), pages);
  EXPECT_TRUE(pages->setProperty("ActivePage", QStringLiteral("TS2")));
  EXPECT_EQ(pages->ActivePage(), second);
}

// The Qt-parent constructor: no parent widget gives a control without
// parent or owner; a visible parent shows the new control at once.
TEST(UicForm, QtParentConstructorTakesAnyPlainWidget) {
  QWidget *none = nullptr;
  std::unique_ptr<TButton> loose(new TButton(none));
  EXPECT_EQ(loose->parentWidget(), nullptr);
  EXPECT_EQ(loose->Owner(), nullptr);
  EXPECT_FALSE(loose->isVisible());

  QWidget window;
  window.resize(200, 100);
  window.show();
  QApplication::processEvents();
  auto *bar = new TScrollBar(&window);
  bar->setGeometry(10, 10, 150, 17);
  EXPECT_EQ(bar->parentWidget(), &window);
  EXPECT_TRUE(bar->isVisible());
  EXPECT_EQ(bar->BoundsRect(), Bounds(10, 10, 150, 17));
}

} // namespace

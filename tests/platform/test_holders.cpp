// Holder widgets: what uic's code and QUiLoader do with one (made with a
// parent, named, values set through a QObject pointer) gives the
// component the form-resource reader gives for the same element.
#include <gtest/gtest.h>

#include <QPointer>
#include <QWidget>
#include <memory>

#include "platform/ZYP_FormResource.h"
#include "platform/ZYP_Forms.h"
#include "platform/ZYP_Holders.h"

namespace {

using namespace zyr;

TEST(ComponentHolder, MakesNamesAndSetsItsComponentOnTheForm) {
  TForm form(nullptr);
  auto *timer = new TTimerHolder(&form);
  timer->setObjectName(QStringLiteral("Timer1"));
  static_cast<QObject *>(timer)->setProperty("Interval", 500);
  static_cast<QObject *>(timer)->setProperty("Enabled", false);
  auto *dialog = new TFontDialogHolder(&form);
  dialog->setObjectName(QStringLiteral("FontDialog1"));
  static_cast<QObject *>(dialog)->setProperty("Font.Height", -20);
  static_cast<QObject *>(dialog)->setProperty("_q_zOrder", 3); // Qt's own stays Qt's

  TTimer *t = FormComponent<TTimer>(&form, "Timer1");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t, timer->Component());
  EXPECT_EQ(t->Owner(), &form);
  EXPECT_EQ(t->Interval(), 500u);
  EXPECT_FALSE(t->Enabled());
  EXPECT_TRUE(timer->dynamicPropertyNames().isEmpty());
  TFontDialog *f = FormComponent<TFontDialog>(&form, "FontDialog1");
  EXPECT_EQ(f->Font()->Height(), -20);
  EXPECT_EQ(dialog->dynamicPropertyNames(), QList<QByteArray>{"_q_zOrder"});
  // Designer asks whether the widget made for "zyr::TTimer" is one.
  EXPECT_TRUE(timer->inherits("zyr::TTimer"));
  // Never shown with its form.
  form.show();
  EXPECT_FALSE(timer->isVisible());
  EXPECT_FALSE(dialog->isVisible());
}

// Menu items in a menu, as uic makes them: each item's holder inside the
// menu's holder.
TEST(ComponentHolder, PlacesMenuItemsInTheirMenuAsTheReaderDoes) {
  const char *const doc = R"(<ui version="4.0"><widget class="zyr::TForm" name="F">
    <widget class="zyr::TPopupMenuHolder" name="Menu1">
     <widget class="zyr::TMenuItemHolder" name="Item1">
      <property name="Caption" stdset="0"><string>One</string></property></widget>
     <widget class="zyr::TMenuItemHolder" name="Item2">
      <property name="Caption" stdset="0"><string>Two</string></property></widget>
    </widget></widget></ui>)";
  TForm read(nullptr);
  ASSERT_NO_THROW(ReadFormResource(&read, doc, "holders.ui"));
  TForm made(nullptr);
  auto *menu = new TPopupMenuHolder(&made);
  menu->setObjectName(QStringLiteral("Menu1"));
  for (const char *name : {"Item1", "Item2"}) {
    auto *item = new TMenuItemHolder(menu);
    item->setObjectName(QLatin1String(name));
    static_cast<QObject *>(item)->setProperty(
        "Caption", QString::fromLatin1(name[4] == '1' ? "One" : "Two"));
  }
  for (TForm *form : {&read, &made}) {
    SCOPED_TRACE(form == &read ? "reader" : "holders");
    TPopupMenu *m = FormComponent<TPopupMenu>(form, "Menu1");
    ASSERT_EQ(m->Items()->Count(), 2);
    EXPECT_EQ(m->Items()->Items(0), FormComponent<TMenuItem>(form, "Item1"));
    EXPECT_EQ(m->Items()->Items(1)->Caption(), "Two");
    EXPECT_EQ(form->findChildren<QWidget *>().size(), form == &read ? 0 : 3);
  }
}

// Who frees the component: the form that owns it, or the holder on a
// widget that is no form; never both.
TEST(ComponentHolder, TheComponentIsFreedOnce) {
  struct TCase {
    const char *Name;
    bool OnForm;
    bool HolderFirst;
  };
  for (const TCase &c : {TCase{"form, form freed", true, false},
                         TCase{"form, holder freed", true, true},
                         TCase{"plain widget, widget freed", false, false},
                         TCase{"plain widget, holder freed", false, true}}) {
    SCOPED_TRACE(c.Name);
    std::unique_ptr<QWidget> top(c.OnForm ? new TForm(nullptr) : new QWidget);
    auto *holder = new TTimerHolder(top.get());
    QPointer<QObject> held = holder->HeldObject();
    ASSERT_FALSE(held.isNull());
    EXPECT_EQ(holder->Component()->Owner(), c.OnForm ? dynamic_cast<TComponent *>(top.get()) : nullptr);
    if (c.HolderFirst)
      delete holder;
    top.reset();
    EXPECT_TRUE(held.isNull());
  }
}

} // namespace

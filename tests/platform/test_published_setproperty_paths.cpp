// setProperty by the names uic writes for a form Designer saved: paths
// through a control's settings objects ("Font.Height") and references by
// the component's name, through the component's own setProperty (uic's
// generated code) and through a QObject pointer (QUiLoader). The
// component's own setProperty answers true when it took the value, false
// when it refused it (one warning, the reason from TakeRefusal); through a
// QObject pointer a path is a dynamic property to Qt, which answers false
// whether the control took it or not.
#include <gtest/gtest.h>

#include <QVariant>
#include <functional>
#include <string>
#include <vector>

#include "platform/ZYP_ExtCtrls.h"
#include "platform/ZYP_Forms.h"
#include "platform/ZYP_Menus.h"
#include "platform/ZYP_Published.h"
#include "platform/ZYP_StdCtrls.h"

using namespace zyr;

namespace {

TEST(SetPropertyByPath, SettingsPathsAndReferencesByNameAreWrittenOrRefused) {
  TForm form(nullptr);
  form.SetName("Form1");
  auto *panel = new TPanel(&form);
  panel->SetName("Panel1");
  panel->SetParent(&form);
  auto *button = new TButton(&form);
  button->SetName("Button1");
  button->SetParent(panel);
  auto *menu = new TPopupMenu(&form);
  menu->SetName("Menu1");

  // Counts Qt's warnings while it lives.
  struct TWarnings {
    static int &Count() {
      static int n = 0;
      return n;
    }
    QtMessageHandler Old;
    TWarnings() : Old(qInstallMessageHandler([](QtMsgType T, const QMessageLogContext &,
                                                const QString &) {
                    if (T == QtWarningMsg)
                      ++Count();
                  })) {
      Count() = 0;
    }
    ~TWarnings() { qInstallMessageHandler(Old); }
  };
  // What a write may change, to see that a refused one changes nothing.
  const auto state = [&] {
    const TFont *f = panel->Font();
    return std::to_string(f->Height()) + "/" + std::to_string(f->Color()) + "/" +
           std::to_string(int(f->Pitch())) + "/" + std::to_string(f->Style().Contains(fsBold)) +
           "/" + std::to_string(reinterpret_cast<quintptr>(panel->PopupMenu())) + "/" +
           std::to_string(menu->Tag()) + "/" +
           std::to_string(panel->dynamicPropertyNames().size() +
                          menu->dynamicPropertyNames().size());
  };

  // Taken: true, the value written as the setters write it (a font member
  // clears ParentFont as in code), no warning, no dynamic property left.
  struct TTaken {
    const char *Name;
    QVariant Value;
    std::function<bool()> Holds;
  };
  const TTaken taken[] = {
      {"Font.Height", -20, [&] { return panel->Font()->Height() == -20 && !panel->ParentFont(); }},
      {"Font.Style", QStringLiteral("[fsBold]"),
       [&] { return panel->Font()->Style().Contains(fsBold); }},
      {"Font.Color", QStringLiteral("clRed"), [&] { return panel->Font()->Color() == clRed; }},
      {"Font.Pitch", QVariant::fromValue(fpFixed), [&] { return panel->Font()->Pitch() == fpFixed; }},
      {"Font.Pitch", QStringLiteral("fpVariable"),
       [&] { return panel->Font()->Pitch() == fpVariable; }},
      {"PopupMenu", QStringLiteral("Menu1"), [&] { return panel->PopupMenu() == menu; }},
      {"PopupMenu", QString(), [&] { return panel->PopupMenu() == nullptr; }},
  };
  for (const TTaken &t : taken) {
    SCOPED_TRACE(t.Name);
    (void)published::TakeRefusal();
    TWarnings warnings;
    EXPECT_TRUE(panel->setProperty(t.Name, t.Value));
    EXPECT_TRUE(t.Holds());
    EXPECT_EQ(published::TakeRefusal(), "");
    EXPECT_EQ(TWarnings::Count(), 0);
    EXPECT_TRUE(panel->dynamicPropertyNames().isEmpty());
  }

  // Refused: false, one warning, the reason, the component as it was, no
  // dynamic property left; a component without a window (a menu) answers
  // as a control does.
  struct TRefused {
    QObject *Object;
    const char *Name;
    QVariant Value;
    const char *Reason;
  };
  const TRefused refused[] = {
      {panel, "Font.Nothing", 1, "no such property"},
      {panel, "Font.Height", 1.5, "'1.5' is not a whole number"},
      {panel, "Font.Height", 1099511627776LL, "is out of range"},
      {panel, "Font.Color", QStringLiteral("notacolor"), "'notacolor' is not a colour"},
      {panel, "Font.Pitch", 99, "99 is not a value of TFontPitch"},
      {panel, "Font.Pitch", QStringLiteral("fpHeavy"), "'fpHeavy' is not a value of TFontPitch"},
      {panel, "Font.Style", QStringLiteral("[fsHeavy]"), "'fsHeavy' is not a member of TFontStyle"},
      {panel, "Caption.Size", 3, "\"Caption\" holds no settings"},
      {panel, "PopupMenu", QStringLiteral("NoSuchMenu"), "no component \"NoSuchMenu\""},
      {panel, "PopupMenu", QStringLiteral("Button1"), "\"Button1\" is no zyr::TPopupMenu"},
      {menu, "Tag.Size", 3, "\"Tag\" holds no settings"},
  };
  panel->SetPopupMenu(menu);
  for (const TRefused &r : refused) {
    SCOPED_TRACE(std::string(r.Name) + " " + r.Value.toString().toStdString());
    const std::string before = state();
    (void)published::TakeRefusal();
    TWarnings warnings;
    const bool answer = r.Object == menu ? menu->setProperty(r.Name, r.Value)
                                         : panel->setProperty(r.Name, r.Value);
    const int warned = TWarnings::Count();
    EXPECT_FALSE(answer);
    const std::string m = published::TakeRefusal();
    EXPECT_NE(m.find(r.Reason), std::string::npos) << m;
    EXPECT_EQ(warned, 1);
    EXPECT_EQ(state(), before);
  }
  EXPECT_EQ(panel->Font()->Height(), -20);
  EXPECT_EQ(panel->Font()->Color(), clRed);
  EXPECT_EQ(panel->PopupMenu(), menu);
  panel->SetPopupMenu(nullptr);

  // A name that is no path of the component's is Qt's dynamic property,
  // with Qt's answer (false), on a control and on a menu alike.
  EXPECT_FALSE(panel->setProperty("note.text", QStringLiteral("kept")));
  EXPECT_EQ(panel->property("note.text").toString(), QStringLiteral("kept"));
  EXPECT_FALSE(menu->setProperty("note.text", QStringLiteral("kept")));
  EXPECT_EQ(menu->property("note.text").toString(), QStringLiteral("kept"));
  panel->setProperty("note.text", QVariant());
  menu->setProperty("note.text", QVariant());

  // Through a QObject pointer, as QUiLoader sets a path.
  // Qt answers false for a dynamic property, taken or not (left so).
  QObject *o = panel;
  EXPECT_FALSE(o->setProperty("Font.Height", -24));
  EXPECT_EQ(panel->Font()->Height(), -24);
  EXPECT_FALSE(o->setProperty("Font.Height", 2.5)); // refused: stays
  EXPECT_EQ(panel->Font()->Height(), -24);
  EXPECT_TRUE(panel->dynamicPropertyNames().isEmpty());
  // A dynamic property of Qt code that is no path of the control stays one.
  o->setProperty("note.text", QStringLiteral("kept"));
  EXPECT_EQ(o->property("note.text").toString(), QStringLiteral("kept"));
}

} // namespace

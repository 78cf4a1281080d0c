// setProperty by the names uic writes for a form Designer saved: paths
// through a control's settings objects ("Font.Height") and references by
// the component's name, through the control's own setProperty (uic's
// generated code) and through a QObject pointer (QUiLoader). Qt answers
// false for both (a path is a dynamic property to Qt, a name no pointer);
// what counts is the value taken, or the refusal with its reason.
#include <gtest/gtest.h>

#include <QVariant>
#include <string>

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

  // Sets as uic's code does; "" when taken, else the refusal.
  const auto set = [](QObject *O, const char *Name, const QVariant &V) {
    (void)published::TakeRefusal();
    static_cast<TControl *>(static_cast<QWidget *>(O))->setProperty(Name, V);
    return published::TakeRefusal();
  };

  // Written as the setters write them; a font member clears ParentFont as
  // in code.
  EXPECT_EQ(set(panel, "Font.Height", -20), "");
  EXPECT_EQ(panel->Font()->Height(), -20);
  EXPECT_FALSE(panel->ParentFont());
  EXPECT_EQ(set(panel, "Font.Style", QStringLiteral("[fsBold]")), "");
  EXPECT_TRUE(panel->Font()->Style().Contains(fsBold));
  EXPECT_EQ(set(panel, "Font.Color", QStringLiteral("clRed")), "");
  EXPECT_EQ(panel->Font()->Color(), clRed);
  EXPECT_EQ(set(panel, "Font.Pitch", QVariant::fromValue(fpFixed)), "");
  EXPECT_EQ(panel->Font()->Pitch(), fpFixed);
  EXPECT_EQ(set(panel, "PopupMenu", QStringLiteral("Menu1")), "");
  EXPECT_EQ(panel->PopupMenu(), menu);
  EXPECT_EQ(set(panel, "PopupMenu", QString()), "");
  EXPECT_EQ(panel->PopupMenu(), nullptr);
  EXPECT_TRUE(panel->dynamicPropertyNames().isEmpty());

  // Refused with a reason, the control as it was, no dynamic property left.
  struct TRefused {
    const char *Name;
    QVariant Value;
    const char *Reason;
  };
  const TRefused refused[] = {
      {"Font.Nothing", 1, "no such property"},
      {"Font.Height", 1.5, "'1.5' is not a whole number"},
      {"Font.Height", 1099511627776LL, "is out of range"},
      {"Font.Color", QStringLiteral("notacolor"), "'notacolor' is not a colour"},
      {"Font.Pitch", 99, "99 is not a value of TFontPitch"},
      {"Font.Style", QStringLiteral("[fsHeavy]"), "'fsHeavy' is not a member of TFontStyle"},
      {"Caption.Size", 3, "\"Caption\" holds no settings"},
      {"PopupMenu", QStringLiteral("NoSuchMenu"), "no component \"NoSuchMenu\""},
      {"PopupMenu", QStringLiteral("Button1"), "\"Button1\" is no zyr::TPopupMenu"},
  };
  for (const TRefused &r : refused) {
    SCOPED_TRACE(r.Name);
    const std::string m = set(panel, r.Name, r.Value);
    EXPECT_NE(m.find(r.Reason), std::string::npos) << m;
  }
  EXPECT_EQ(panel->Font()->Height(), -20);
  EXPECT_EQ(panel->Font()->Color(), clRed);
  EXPECT_EQ(panel->PopupMenu(), nullptr);
  EXPECT_TRUE(panel->dynamicPropertyNames().isEmpty());

  // Through a QObject pointer, as QUiLoader sets a path.
  QObject *o = panel;
  o->setProperty("Font.Height", -24);
  EXPECT_EQ(panel->Font()->Height(), -24);
  o->setProperty("Font.Height", 2.5); // refused: stays
  EXPECT_EQ(panel->Font()->Height(), -24);
  EXPECT_TRUE(panel->dynamicPropertyNames().isEmpty());
  // A dynamic property of Qt code that is no path of the control stays one.
  o->setProperty("note.text", QStringLiteral("kept"));
  EXPECT_EQ(o->property("note.text").toString(), QStringLiteral("kept"));
}

} // namespace

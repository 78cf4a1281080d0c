// Values a published property refuses: through setProperty (false, a
// warning naming the component, the property and the reason, never an
// exception through Qt's meta-call) and through the form reader
// (EFormResourceError with the line), in one wording for every kind; a
// read that fails, whatever raised, leaves the form as it was; the writer
// refuses what it cannot name.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QVariant>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ZYP_ExtCtrls.h"
#include "platform/ZYP_FormBinder.h"
#include "platform/ZYP_FormResource.h"
#include "platform/ZYP_Forms.h"
#include "platform/ZYP_Grids.h"
#include "platform/ZYP_Menus.h"
#include "platform/ZYP_Published.h"
#include "platform/ZYP_StdCtrls.h"
#include "tests/support/pixel_bounds.h"
#include "tests/support/published_refusals.h"
#include "tests/support/published_sweep.h"

namespace zyr_test {

// A component whose Loaded raises when its Value is 13; counts the living.
class TLoadFailure : public zyr::TNonVisualComponent {
  Q_OBJECT
  Q_PROPERTY(int Value READ Value WRITE SetValue)

public:
  // Living counts instances constructed minus instances destroyed. Tests compare it before and
  // after a failed read to show that every instance the read made was freed.
  explicit TLoadFailure(zyr::TComponent *AOwner) : TNonVisualComponent(AOwner) { ++Living(); }
  ~TLoadFailure() override { --Living(); }
  // The counter is a function-local static that all instances share; it starts at 0 on first use.
  static int &Living() {
    static int n = 0;
    return n;
  }
  int Value() const { return FValue; }
  void SetValue(int v) { FValue = v; }
  // The throw comes after the base Loaded has run, so the reader meets an exception from a
  // component whose own base loading already finished. The reader must still free it and every
  // other component it made.
  void Loaded() override {
    TNonVisualComponent::Loaded();
    if (FValue == 13)
      throw zyr::EConvertError("thirteen cannot be loaded");
  }

private:
  int FValue = 0;
};

} // namespace zyr_test

using namespace zyr;
using zyr_test::TLoadFailure;

namespace {

// Collects Qt's warnings while it lives.
class TWarnings {
public:
  // Installs handle as Qt's message handler and keeps the previous one, which the destructor puts
  // back before clearing Active. Every message type is collected, not only warnings.
  TWarnings() { FOld = qInstallMessageHandler(&TWarnings::handle); Active() = this; }
  ~TWarnings() {
    qInstallMessageHandler(FOld);
    Active() = nullptr;
  }
  std::string All() const { return FText; }

private:
  static TWarnings *&Active() {
    static TWarnings *a = nullptr;
    return a;
  }
  // Qt calls a plain function, so the handler reaches the live instance through Active(). Outside
  // the life of a TWarnings, Active() is null and messages are dropped here.
  static void handle(QtMsgType, const QMessageLogContext &, const QString &M) {
    if (Active() != nullptr)
      Active()->FText += M.toStdString() + "\n";
  }
  QtMessageHandler FOld = nullptr;
  std::string FText;
};

// Only controls get a parent, through if constexpr. Other components, such as a menu item, are
// owned by the form but not placed on it.
template <class T> TComponent *make(TForm *Form, const char *Name) {
  auto *c = new T(Form);
  c->SetName(Name);
  if constexpr (std::is_base_of_v<TControl, T>)
    c->SetParent(Form);
  return c;
}

// Every row's subject is named Subject, and checkRefusal expects the warning to quote that name.
template <class T> std::function<TComponent *(TForm *)> maker() {
  return [](TForm *Form) { return make<T>(Form, "Subject"); };
}

// Each row gives the published property to set, the QVariant to offer it, and the reason text that
// must appear both in the warning and in the thread's last refusal.
struct TRefusedValue {
  const char *Label;
  std::function<TComponent *(TForm *)> Make;
  const char *Property;
  QVariant Value;
  // In the warning and the thread's last refusal.
  std::string Reason;
  // Qt converts the value to the property's type before any component
  // code sees it when the caller holds a mere QObject; true: the refusal
  // holds on that way too.
  bool ThroughQObject;
};

// The rows are built once in a function-local static and shared by both tests. 1099511627776 is 2
// to the 40th, and 4294967303 is 2 to the 32nd plus 7, so a check made only after narrowing to 32
// bits would see 7 and take it. Rows marked false run only through the component's setProperty.
const std::vector<TRefusedValue> &refusedValues() {
  static const std::vector<TRefusedValue> rows = {
      {"int overflow", maker<TEdit>(), "MaxLength", QVariant(qlonglong(1099511627776)),
       "1099511627776 is out of range (-2147483648..2147483647)", false},
      {"int overflow by 7", maker<TEdit>(), "MaxLength", QVariant(qlonglong(4294967303)),
       "4294967303 is out of range", false},
      {"fraction for int", maker<TEdit>(), "MaxLength", QVariant(12.7), "'12.7' is not a whole number",
       false},
      {"text for int", maker<TEdit>(), "MaxLength", QVariant(QStringLiteral("abc")),
       "'abc' is not a whole number", false},
      {"number naming no enum value", maker<TLabel>(), "Alignment", QVariant(999),
       "999 is not a value of TAlignment", false},
      {"enum value past the names", maker<TLabel>(), "Alignment", QVariant(7),
       "7 is not a value of TAlignment", true},
      {"name of no enum value", maker<TLabel>(), "Alignment", QVariant(QStringLiteral("taNowhere")),
       "'taNowhere' is not a value of TAlignment", false},
      {"bad colour name", maker<TEdit>(), "Color", QVariant(QStringLiteral("notacolor")),
       "'notacolor' is not a colour", true},
      {"short colour code", maker<TEdit>(), "Color", QVariant(QStringLiteral("#12345")),
       "'#12345' is not a colour", true},
      {"unknown set member", maker<TLabel>(), "Anchors", QVariant(QStringLiteral("[akLeft,akSideways]")),
       "'akSideways' is not a member of TAnchorKind", true},
      {"setter refusal", maker<TStringGrid>(), "FixedCols", QVariant(5),
       "Fixed column count must be less than column count", true},
      {"byte setter out of range", maker<TMenuItem>(), "GroupIndex", QVariant(300),
       "300 is out of range (0..255)", true},
      {"huge width", maker<TPanel>(), "Width", QVariant(1000000),
       "Width 1000000 is out of range (", true},
      {"largest int height", maker<TPanel>(), "Height", QVariant(2147483647), "Height 2147483647", true},
      {"far left", maker<TPanel>(), "Left", QVariant(-40000), "Left -40000 is out of range", true},
      {"too many pixels", maker<TPanel>(), "Width", QVariant(32000), "too large", true},
  };
  return rows;
}

// Runs one row through one route. The checks are: no exception escapes setProperty, setProperty
// returns false, and the property reads back as it was. The warning must name the reason, the
// property and the component. The thread's last refusal must hold the reason.
void checkRefusal(const TRefusedValue &Row, bool ThroughQObject) {
  SCOPED_TRACE(std::string(Row.Label) + (ThroughQObject ? " (QObject)" : " (component)"));
  TForm form(nullptr);
  TComponent *c = Row.Make(&form);
  // This row makes the control 32000 tall first. A width of 32000 alone is within range, but 32000
  // by 32000 is refused as too many pixels.
  if (std::string(Row.Label) == "too many pixels")
    dynamic_cast<TControl *>(c)->SetHeight(32000);
  QObject *o = c->QtObject();
  // The value before the attempt is read through Qt, so the later comparison uses the same
  // conversion.
  const QVariant before = o->property(Row.Property);
  (void)published::TakeRefusal();
  TWarnings warnings;
  bool taken = true;
  // The three branches call setProperty on different static types: QObject, TControl and
  // TNonVisualComponent. This way the route a caller holding each type would take is what gets
  // checked.
  EXPECT_NO_THROW({
    if (ThroughQObject)
      taken = o->setProperty(Row.Property, Row.Value);
    else if (auto *ctl = dynamic_cast<TControl *>(c))
      taken = ctl->setProperty(Row.Property, Row.Value);
    else
      taken = static_cast<TNonVisualComponent *>(o)->setProperty(Row.Property, Row.Value);
  });
  EXPECT_FALSE(taken);
  EXPECT_EQ(o->property(Row.Property), before);
  const std::string said = warnings.All();
  EXPECT_NE(said.find(Row.Reason), std::string::npos) << said;
  EXPECT_NE(said.find(std::string("property \"") + Row.Property + "\""), std::string::npos) << said;
  EXPECT_NE(said.find("\"" + c->Name() + "\""), std::string::npos) << said;
  EXPECT_NE(published::TakeRefusal().find(Row.Reason), std::string::npos);
}

TEST(RefusedValues, SetPropertyOnTheComponentGivesFalseAndAWarning) {
  for (const TRefusedValue &row : refusedValues())
    checkRefusal(row, false);
}

TEST(RefusedValues, SetPropertyThroughQObjectGivesFalseAndAWarning) {
  for (const TRefusedValue &row : refusedValues())
    if (row.ThroughQObject)
      checkRefusal(row, true);
}

// These values sit just inside the limits that the rows above cross. The largest int is taken,
// 12.0 is taken as 12 because it has no fraction, 2 names taCenter, 255 is the top of the byte
// range, a six-digit colour code is taken, and so is a width of 32767.
TEST(RefusedValues, ValuesInRangeAreTaken) {
  TForm form(nullptr);
  auto *edit = static_cast<TEdit *>(make<TEdit>(&form, "E1"));
  auto *label = static_cast<TLabel *>(make<TLabel>(&form, "L1"));
  auto *item = static_cast<TMenuItem *>(make<TMenuItem>(&form, "M1"));
  EXPECT_TRUE(edit->setProperty("MaxLength", QVariant(qlonglong(2147483647))));
  EXPECT_EQ(edit->MaxLength(), 2147483647);
  EXPECT_TRUE(edit->setProperty("MaxLength", QVariant(12.0)));
  EXPECT_EQ(edit->MaxLength(), 12);
  EXPECT_TRUE(label->setProperty("Alignment", QVariant(2)));
  EXPECT_EQ(label->Alignment(), taCenter);
  EXPECT_TRUE(item->setProperty("GroupIndex", QVariant(255)));
  EXPECT_EQ(item->GroupIndex(), 255);
  EXPECT_TRUE(edit->setProperty("Color", QVariant(QStringLiteral("#123456"))));
  EXPECT_TRUE(edit->setProperty("Width", QVariant(32767)));
  EXPECT_EQ(edit->Width(), 32767);
  // Qt's own properties and dynamic ones are Qt's business.
  EXPECT_TRUE(edit->setProperty("toolTip", QVariant(QStringLiteral("tip"))));
  // Qt's setProperty with an undeclared name creates a dynamic property and returns false. The
  // value 5 is still stored, and the component does not treat it as a refusal.
  EXPECT_FALSE(edit->setProperty("dynamicOne", QVariant(5)));
  EXPECT_EQ(edit->property("dynamicOne").toInt(), 5);
}

// ---- the reader ------------------------------------------------------------------------

struct TRefusedDocument {
  const char *Name;
  std::string Body;
  // In the message besides the line.
  std::string Reason;
};

std::string element(const char *Class, const char *Name, const char *Property,
                    const std::string &Value) {
  return std::string("<widget class=\"") + Class + "\" name=\"" + Name +
         "\"><property name=\"" + Property + "\">" + Value + "</property></widget>";
}

// Writes geometry in the rect form. The long long parameters let rows pass values such as
// -2147483648LL and 2147483647 without overflow in the call itself.
std::string geometry(const char *Name, long long X, long long Y, long long W, long long H) {
  return std::string("<widget class=\"zyr::TPanel\" name=\"") + Name +
         "\"><property name=\"geometry\"><rect><x>" + std::to_string(X) + "</x><y>" +
         std::to_string(Y) + "</y><width>" + std::to_string(W) + "</width><height>" +
         std::to_string(H) + "</height></rect></property></widget>";
}

// In RectPastIntRange, x 2147483647 plus width 20 passes the largest int, so the right edge cannot
// be computed. TimerGeometryPastIntRange puts y at the lowest int with height -10, so the bottom
// falls below it. EnumNumberJustPastTheNames uses 3, one past the 2 that the edge test takes.
const std::vector<TRefusedDocument> refusedDocuments = {
    {"IntOverflow", element("zyr::TEdit", "E1", "MaxLength", "<number>1099511627776</number>"),
     "component \"E1\": property \"MaxLength\" refuses the value: 1099511627776 is out of range"},
    {"IntOverflowBySeven", element("zyr::TEdit", "E1", "MaxLength", "<number>4294967303</number>"),
     "4294967303 is out of range (-2147483648..2147483647)"},
    {"FractionForInt", element("zyr::TEdit", "E1", "MaxLength", "<double>12.7</double>"),
     "'12.7' is not a whole number"},
    {"TextForInt", element("zyr::TEdit", "E1", "MaxLength", "<string>abc</string>"),
     "'abc' is not a whole number"},
    {"EnumNumberWithoutName", element("zyr::TLabel", "L2", "Alignment", "<number>999</number>"),
     "999 is not a value of TAlignment"},
    {"EnumNumberJustPastTheNames", element("zyr::TLabel", "L2", "Alignment", "<number>3</number>"),
     "3 is not a value of TAlignment"},
    {"NegativeEnumNumber", element("zyr::TLabel", "L2", "Alignment", "<number>-1</number>"),
     "-1 is not a value of TAlignment"},
    {"BadColour", element("zyr::TEdit", "E1", "Color", "<string>notacolor</string>"),
     "'notacolor' is not a colour"},
    {"ShortColourCode", element("zyr::TEdit", "E1", "Color", "<string>#12345</string>"),
     "'#12345' is not a colour"},
    {"UnknownSetMember", element("zyr::TLabel", "L2", "Anchors", "<set>akLeft|akSideways</set>"),
     "'akSideways' is not a member of TAnchorKind"},
    {"NotTrueOrFalse", element("zyr::TEdit", "E1", "Visible", "<string>maybe</string>"),
     "'maybe' is not true or false"},
    {"SetterRefusal", element("zyr::TStringGrid", "G1", "FixedCols", "<number>5</number>"),
     "property \"FixedCols\" refuses the value 5: Fixed column count must be less than column "
     "count"},
    {"ByteOutOfRange", element("zyr::TMenuItem", "M1", "GroupIndex", "<number>300</number>"),
     "300 is out of range (0..255)"},
    {"HugeWidth", geometry("P1", 0, 0, 1000000, 20), "Width 1000000 is out of range"},
    {"LargestIntHeight", geometry("P1", 0, 0, 20, 2147483647), "Height 2147483647 is out of range"},
    {"FarLeft", geometry("P1", 2147483647, 0, 20, 20), "Left 2147483647 is out of range"},
    {"FarUp", geometry("P1", 0, 2147483647, 20, 20), "Top 2147483647 is out of range"},
    {"FarLeftWide", geometry("P1", -2147483648LL, 0, 2147483647, 20),
     "Left -2147483648 is out of range"},
    {"RectPastIntRange",
     element("zyr::TEdit", "E1", "Tag",
             "<rect><x>2147483647</x><y>0</y><width>20</width><height>20</height></rect>"),
     "the rectangle's right or bottom edge is out of range"},
    {"TimerGeometryPastIntRange",
     element("zyr::TTimer", "T1", "geometry",
             "<rect><x>0</x><y>-2147483648</y><width>10</width><height>-10</height></rect>"),
     "the rectangle's right or bottom edge is out of range"},
    {"HugePointSize", element("zyr::TEdit", "E1", "Font", "<font><pointsize>4294967308</pointsize></font>"),
     "number out of range"},
    {"TooManyPixels", geometry("P1", 0, 0, 32000, 32000), "Width 32000 by Height 32000 is too large"},
    {"HugeWidthProperty", element("zyr::TPanel", "P1", "Width", "<number>1000000</number>"),
     "Width 1000000 is out of range"},
    {"NamelessComponent", "<widget class=\"zyr::TEdit\" name=\"\"/>", "without a name"},
};

QByteArray documentWith(const std::string &Body) {
  return QByteArray::fromStdString("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                   "<ui version=\"4.0\">\n"
                                   " <widget class=\"zyr::TForm\" name=\"Reading\">\n"
                                   "  <property name=\"Caption\"><string>Read</string></property>\n"
                                   "  <property name=\"Color\"><string>clRed</string></property>\n"
                                   "  <property name=\"geometry\"><rect><x>0</x><y>0</y><width>"
                                   "333</width><height>222</height></rect></property>\n" +
                                   Body +
                                   "\n"
                                   " </widget>\n"
                                   "</ui>\n");
}

class RefusedDocument : public ::testing::TestWithParam<TRefusedDocument> {};

// The refusal names the line and the reason; the form is as it was before
// the read: no component, its name, caption, colour and size.
TEST_P(RefusedDocument, IsReportedWithItsLineAndLeavesTheFormAsItWas) {
  // The form gets its own name, caption, colour and client size, all different from the
  // document's, so any of them kept from the failed read would show.
  const TRefusedDocument &d = GetParam();
  TForm form(nullptr);
  form.SetName("Before");
  form.SetCaption("Before");
  form.SetColor(clBlue);
  form.SetClientWidth(150);
  form.SetClientHeight(100);
  // The QObject children are counted so that a failed read cannot leave children behind that
  // ComponentCount does not show.
  const int children = int(form.children().size());
  try {
    ReadFormResource(&form, documentWith(d.Body), "refused.ui");
    FAIL() << "read without complaint";
  } catch (const EFormResourceError &e) {
    const std::string m = e.what();
    EXPECT_NE(m.find("\"refused.ui\", line 7:"), std::string::npos) << m;
    EXPECT_NE(m.find(d.Reason), std::string::npos) << m;
  }
  // After the refusal, the form has no components, no extra children and no loading state, and its
  // name, caption, colour and client size are unchanged.
  EXPECT_EQ(form.ComponentCount(), 0);
  EXPECT_EQ(int(form.children().size()), children);
  EXPECT_FALSE(form.ComponentState().Contains(csLoading));
  EXPECT_EQ(form.Name(), "Before");
  EXPECT_EQ(form.Caption(), "Before");
  EXPECT_EQ(form.Color(), clBlue);
  EXPECT_EQ(form.ClientWidth(), 150);
  EXPECT_EQ(form.ClientHeight(), 100);
}

INSTANTIATE_TEST_SUITE_P(Reader, RefusedDocument, ::testing::ValuesIn(refusedDocuments),
                         [](const ::testing::TestParamInfo<TRefusedDocument> &i) {
                           return std::string(i.param.Name);
                         });

TEST(RefusedDocument, ValuesAtTheEdgesAreRead) {
  TForm form(nullptr);
  // Each value sits at the edge that a refused document crosses: MaxLength 2147483647, Alignment
  // 2, GroupIndex 255, and a panel at Left -32767 and Top 32767 that is 32767 wide and 1024 high.
  // The form's own Caption from the head is read too.
  ReadFormResource(&form,
                   documentWith(element("zyr::TEdit", "E1", "MaxLength",
                                        "<number>2147483647</number>") +
                                element("zyr::TLabel", "L2", "Alignment", "<number>2</number>") +
                                element("zyr::TMenuItem", "M1", "GroupIndex",
                                        "<number>255</number>") +
                                geometry("P1", -32767, 32767, 32767, 1024)),
                   "edges.ui");
  EXPECT_EQ(FormComponent<TEdit>(&form, "E1")->MaxLength(), 2147483647);
  EXPECT_EQ(FormComponent<TLabel>(&form, "L2")->Alignment(), taCenter);
  EXPECT_EQ(FormComponent<TMenuItem>(&form, "M1")->GroupIndex(), 255);
  EXPECT_EQ(FormComponent<TPanel>(&form, "P1")->Width(), 32767);
  EXPECT_EQ(form.Caption(), "Read");
}

// A component whose Loaded raises fails the read with its element; every
// component the read made is freed and the form is not left loading.
TEST(RefusedDocument, AComponentWhoseLoadedRaisesFailsTheReadWithItsElement) {
  RegisterComponentClass<TLoadFailure>();
  const int living = TLoadFailure::Living();
  TForm form(nullptr);
  form.SetCaption("Before");
  try {
    ReadFormResource(&form,
                     documentWith(element("zyr_test::TLoadFailure", "Fine", "Value",
                                          "<number>1</number>") +
                                  "\n" +
                                  element("zyr_test::TLoadFailure", "Failing", "Value",
                                          "<number>13</number>") +
                                  "\n" +
                                  element("zyr_test::TLoadFailure", "After", "Value",
                                          "<number>2</number>")),
                     "loaded.ui");
    FAIL() << "read without complaint";
  } catch (const EFormResourceError &e) {
    const std::string m = e.what();
    EXPECT_NE(m.find("\"loaded.ui\", line 8:"), std::string::npos) << m;
    EXPECT_NE(m.find("\"Failing\""), std::string::npos) << m;
    EXPECT_NE(m.find("thirteen cannot be loaded"), std::string::npos) << m;
  }
  // Living back at its starting value shows that every instance the read made, including Fine and
  // After, was freed.
  EXPECT_EQ(TLoadFailure::Living(), living);
  EXPECT_EQ(form.ComponentCount(), 0);
  EXPECT_FALSE(form.ComponentState().Contains(csLoading));
  EXPECT_EQ(form.Caption(), "Before");
}

// A form's fields bound by its binder never point at components a failed
// read freed: a component whose Loaded raises fails the read before the
// binder runs; a read failing after it (a component the binder needs is
// missing, the form's OnCreate raises) sets the bound fields back.
TEST(RefusedDocument, AFailedReadLeavesNoFieldBoundToAFreedComponent) {
  RegisterComponentClass<TLoadFailure>();
  const std::string fine = element("zyr_test::TLoadFailure", "Fine", "Value", "<number>1</number>");
  const std::string failing =
      element("zyr_test::TLoadFailure", "Failing", "Value", "<number>13</number>");
  // NeedsMissing makes the binder ask for a component the document lacks, and CreateRaises makes
  // OnCreate throw. Each case fails the read at a different point relative to the binder.
  struct TCase {
    const char *What;
    std::string Body;
    bool NeedsMissing;  // the binder asks for a component the document lacks
    bool CreateRaises;  // the form's OnCreate raises
  };
  const TCase cases[] = {
      {"a component's Loaded raises", fine + "\n" + failing, false, false},
      {"the binder misses a component", fine, true, false},
      {"the form's OnCreate raises", fine, false, true},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.What);
    const int living = TLoadFailure::Living();
    TForm form(nullptr);
    TLoadFailure *field = nullptr, *taken = nullptr, *missing = nullptr;
    int binds = 0;
    bool loadedWhenBound = false;
    // OnCreate raising is a failure that comes after the binder has already set field, so the
    // reader must set the bound field back.
    form.OnCreate = [&](TObject *) {
      if (c.CreateRaises)
        throw EInvalidOperation("no creation today");
    };
    // The fourth argument is the binder. It binds field to Fine, records whether Fine had left the
    // loading state, keeps the pointer in taken, and in one case binds a name the document lacks.
    EXPECT_THROW(ReadFormResource(&form, documentWith(c.Body), "bound.ui",
                                  [&] {
                                    ++binds;
                                    BindComponent(&form, field, "Fine");
                                    loadedWhenBound =
                                        !field->ComponentState().Contains(csLoading);
                                    taken = FormComponent<TLoadFailure>(&form, "Fine");
                                    if (c.NeedsMissing)
                                      BindComponent(&form, missing, "Missing");
                                  }),
                 EFormResourceError);
    EXPECT_EQ(TLoadFailure::Living(), living);
    // After every failure, field and missing are null again, even though field was set during
    // binding in two of the cases.
    EXPECT_EQ(field, nullptr);
    EXPECT_EQ(missing, nullptr);
    // binds stays 0 only when Loaded raised, because the reader stops before calling the binder.
    // In the other cases, the binder must have seen Fine already loaded.
    if (binds == 0)
      EXPECT_EQ(taken, nullptr); // never bound: a raising Loaded comes first
    else
      EXPECT_TRUE(loadedWhenBound);
  }
  // A read that succeeds binds once, after every component is loaded and
  // before the form's OnCreate, which sees the fields.
  TForm form(nullptr);
  TLoadFailure *field = nullptr;
  bool seenAtCreate = false;
  // seenAtCreate records whether field was already bound when OnCreate ran, which shows that the
  // binder runs before OnCreate.
  form.OnCreate = [&](TObject *) { seenAtCreate = field != nullptr; };
  ASSERT_NO_THROW(ReadFormResource(&form, documentWith(fine), "bound.ui",
                                   [&] { BindComponent(&form, field, "Fine"); }));
  ASSERT_NE(field, nullptr);
  // Fine's Value of 1 comes from the document, and field points at the loaded component.
  EXPECT_EQ(field->Value(), 1);
  EXPECT_FALSE(field->ComponentState().Contains(csLoading));
  EXPECT_TRUE(seenAtCreate);
}

TEST(RefusedDocument, EveryEnumerationRefusesANumberWithoutAName) {
  // The check returns how many enumerations it tried; the test fails if that is 30 or fewer.
  EXPECT_GT(published_check::CheckEnumerationsRefuseNamelessNumbers(), 30);
}

// Every published number and enumeration of the platform's controls, by
// every route: taken, or refused whole with one warning naming the value
// as given.
TEST(RefusedDocument, EveryValueIsTakenOrRefusedWholeByEveryRoute) {
  // The check returns how many values it tried over the classes that RegisteredClasses(true)
  // gives; the test fails if that is 1000 or fewer.
  EXPECT_GT(published_check::CheckEveryValueTakenOrRefused(
                published_check::RegisteredClasses(true)),
            1000);
}

// ---- the writer ------------------------------------------------------------------------

TEST(RefusedDocument, AReferenceToAComponentWithoutANameIsNotWritten) {
  TForm form(nullptr);
  form.SetName("Writing");
  auto *button = static_cast<TButton *>(make<TButton>(&form, "B1"));
  // The menu has no owner, so it is not on the form, and the writer could only refer to it by
  // name. Without a name there is nothing to write.
  TPopupMenu menu(nullptr); // no name, no owner
  button->SetPopupMenu(&menu);
  try {
    WriteFormResource(&form);
    FAIL() << "written";
  } catch (const EFormResourceError &e) {
    const std::string m = e.what();
    // The message names the referring component, its property and the class of the nameless
    // target.
    EXPECT_NE(m.find("Component \"B1\": property \"PopupMenu\""), std::string::npos) << m;
    EXPECT_NE(m.find("zyr::TPopupMenu without a name"), std::string::npos) << m;
  }
  menu.SetName("Named");
  EXPECT_NO_THROW(WriteFormResource(&form)); // named, it is written by its name
}

TEST(RefusedDocument, AComponentWithoutANameIsNotWritten) {
  TForm form(nullptr);
  form.SetName("Writing");
  auto *panel = static_cast<TPanel *>(make<TPanel>(&form, "P1"));
  // The edit is owned by the form and placed inside P1 but has no name, so the writer cannot give
  // it a widget element. The message names the parent it sits in.
  auto *edit = new TEdit(&form);
  edit->SetParent(panel);
  try {
    WriteFormResource(&form);
    FAIL() << "written";
  } catch (const EFormResourceError &e) {
    const std::string m = e.what();
    EXPECT_NE(m.find("zyr::TEdit without a name inside \"P1\""), std::string::npos) << m;
  }
  // Inner controls of a component, owned by it, are its own business.
  delete edit;
  // An edit owned by the panel is not a component of the form, so the writer skips it. Only the
  // form and P1 give widget elements, two in all.
  auto *inner = new TEdit(panel);
  inner->SetParent(panel);
  const QByteArray doc = WriteFormResource(&form);
  EXPECT_EQ(doc.count("<widget"), 2) << doc.toStdString();
}

// ---- geometry under a memory limit (also run by CTest under prlimit) --------------------

// No document makes the reader take gigabytes: sizes beyond what a control
// draws are refused, naming the property, before any bitmap is made.
TEST(HugeGeometry, IsRefusedNamingThePropertyWithoutAllocating) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {geometry("P1", 0, 0, 1000000, 300), "Width 1000000"},
      {geometry("P1", 0, 0, 2147483647, 2147483647), "Width 2147483647"},
      {geometry("P1", 0, 0, 300, 1000000), "Height 1000000"},
      {element("zyr::TImage", "B1", "Width", "<number>2147483647</number>"), "Width 2147483647"},
      {element("zyr::TPanel", "P2", "Height", "<number>1000000</number>"), "Height 1000000"},
  };
  // Each case must be refused with the named property and its value. Repaint afterwards draws
  // whatever the failed read left, which must not include a control of the refused size.
  for (const auto &[body, part] : cases) {
    TForm form(nullptr);
    try {
      ReadFormResource(&form, documentWith(body), "huge.ui");
      ADD_FAILURE() << "read: " << body;
    } catch (const EFormResourceError &e) {
      EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << e.what();
    }
    form.Repaint();
  }
  // The form's own size.
  TForm form(nullptr);
  // The form's geometry element sets its client size. The error must therefore name ClientWidth,
  // not Width.
  const std::string doc =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ui version=\"4.0\">\n"
      " <widget class=\"zyr::TForm\" name=\"Huge\">\n"
      "  <property name=\"geometry\"><rect><x>0</x><y>0</y><width>1000000</width>"
      "<height>1000000</height></rect></property>\n </widget>\n</ui>\n";
  try {
    ReadFormResource(&form, QByteArray::fromStdString(doc), "form.ui");
    ADD_FAILURE() << "read";
  } catch (const EFormResourceError &e) {
    EXPECT_NE(std::string(e.what()).find("ClientWidth 1000000"), std::string::npos) << e.what();
  }
}

// Frame and cell sizes past the largest control are refused before any
// drawing adds them up; below 0 they are taken as 0 (1 for a bevel).
TEST(PixelBounds, FramesAndCellsStayWithinTheLargestControl) {
  // M is TControl::MaxExtent, the size limit of a control. For the frame and cell sizes the lower
  // bound is INT32_MIN, so any negative value is taken (as 0 or 1), while Font.Height is bounded
  // by M on both sides.
  constexpr int32_t M = TControl::MaxExtent;
  zyr::testing::CheckPixelBounds({
      {"zyr::TPanel", "BorderWidth", INT32_MIN, M},
      {"zyr::TPanel", "BevelWidth", INT32_MIN, M},
      {"zyr::TTreeView", "BorderWidth", INT32_MIN, M},
      {"zyr::TTreeView", "BevelWidth", INT32_MIN, M},
      {"zyr::TStringGrid", "DefaultColWidth", INT32_MIN, M},
      {"zyr::TStringGrid", "DefaultRowHeight", INT32_MIN, M},
      {"zyr::TStringGrid", "GridLineWidth", INT32_MIN, M},
      {"zyr::TTreeView", "Indent", INT32_MIN, M},
      {"zyr::TLabel", "Font.Height", -M, M},
      {"zyr::TTreeView", "Font.Height", -M, M},
  });
  TForm form(nullptr);
  TStringGrid grid(&form);
  // A column width or row height past M raises ERangeError and keeps the old value, here the
  // default column width. A negative width is stored as 0.
  EXPECT_THROW(grid.SetColWidths(0, M + 1), ERangeError);
  EXPECT_THROW(grid.SetRowHeights(0, M + 1), ERangeError);
  EXPECT_EQ(grid.ColWidths(0), grid.DefaultColWidth());
  grid.SetColWidths(0, -5);
  EXPECT_EQ(grid.ColWidths(0), 0);
}

// A font's size in points is refused where its height in pixels would be
// (at 96 pixels per inch 24575 points are 32767 pixels); the message names
// the size and the range in points.
TEST(PixelBounds, FontSizesGiveHeightsWithinTheLargestControl) {
  // At 96 pixels per inch a point is 4/3 of a pixel. 24575 points give 32766.67 pixels, rounded to
  // 32767 and stored as a negative height. 24576 points give 32768 pixels, one past 32767, so that
  // size is refused.
  TFont f;
  ASSERT_EQ(f.PixelsPerInch(), 96);
  f.SetSize(24575);
  EXPECT_EQ(f.Height(), -32767);
  f.SetSize(-24575);
  EXPECT_EQ(f.Height(), 32767);
  // Both signs and both int extremes must raise, with the size and the range given in points.
  for (const int32_t v : {24576, -24576, INT32_MAX, INT32_MIN}) {
    SCOPED_TRACE(v);
    try {
      f.SetSize(v);
      ADD_FAILURE() << "taken";
    } catch (const ERangeError &e) {
      EXPECT_EQ(std::string(e.what()),
                "Size " + std::to_string(v) + " is out of range (-24575..24575 points)");
    }
    // Every refused size leaves the height set by the last accepted call, SetSize(-24575), which
    // is 32767.
    EXPECT_EQ(f.Height(), 32767);
  }
}

} // namespace

#include "test_formresource_refusals.moc"

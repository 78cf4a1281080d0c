// The form-resource reader itself: faults of a document and how they are
// reported, the order of loading, references, hostile input and where a
// document may come from.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "platform/ZYP_ExtCtrls.h"
#include "platform/ZYP_FormResource.h"
#include "platform/ZYP_Forms.h"
#include "platform/ZYP_Menus.h"
#include "platform/ZYP_StdCtrls.h"

namespace zyr_test {

// Records when its properties are set and when Loaded runs, and looks at
// every probe of the form then.
class TLoadProbe : public zyr::TNonVisualComponent {
  Q_OBJECT
  Q_PROPERTY(int Value READ Value WRITE SetValue)
  Q_PROPERTY(zyr_test::TLoadProbe *Partner READ Partner WRITE SetPartner)
  // A setter that raises without the published-property guard.
  Q_PROPERTY(int Unguarded READ Value WRITE SetUnguarded)

public:
  // Each probe adds itself to the shared list when constructed and removes itself when destroyed,
  // so All() holds only living probes. Loaded walks this list to find the probes that belong to
  // the same form.
  explicit TLoadProbe(zyr::TComponent *AOwner) : TNonVisualComponent(AOwner) {
    All().push_back(this);
  }
  ~TLoadProbe() override { All().erase(std::find(All().begin(), All().end(), this)); }
  // The list is a function-local static, created on first use and shared by every probe in the
  // process.
  static std::vector<TLoadProbe *> &All() {
    static std::vector<TLoadProbe *> all;
    return all;
  }
  int Value() const { return FValue; }
  void SetValue(int v) { FValue = v; }
  void SetUnguarded(int v) {
    if (v < 0)
      throw zyr::EConvertError("negative");
    FValue = v;
  }
  TLoadProbe *Partner() const { return FPartner; }
  void SetPartner(TLoadProbe *p) { FPartner = p; }
  // Loaded counts how often it is called. It also ANDs into AllSetAtLoaded whether every probe
  // with the same owner already has a value of 0 or more and a partner. If the reader called
  // Loaded on one probe before it set another probe's properties or references, the flag becomes
  // false.
  void Loaded() override {
    ++LoadedCalls;
    for (TLoadProbe *p : All())
      if (p->Owner() == Owner())
        AllSetAtLoaded = AllSetAtLoaded && p->FValue >= 0 && p->FPartner != nullptr;
    TNonVisualComponent::Loaded();
  }
  int LoadedCalls = 0;
  bool AllSetAtLoaded = true;

private:
  // -1 and null are the markers for "not yet set" that Loaded looks for. Every document in these
  // tests that reads successfully gives values of 0 or above.
  int FValue = -1;
  TLoadProbe *FPartner = nullptr;
};

} // namespace zyr_test

using namespace zyr;
using zyr_test::TLoadProbe;

namespace {

// Registration runs in a constructor so that registerProbe, through its function-local static,
// registers TLoadProbe only once, however many tests call it.
struct Registered {
  Registered() { RegisterComponentClass<TLoadProbe>(); }
};

void registerProbe() { static Registered once; }

// A document whose line 7 is Body (a line of its own).
QByteArray documentWith(const std::string &Body) {
  return QByteArray::fromStdString("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                   "<ui version=\"4.0\">\n"
                                   " <widget class=\"zyr::TForm\" name=\"Reading\">\n"
                                   "  <widget class=\"zyr::TLabel\" name=\"L1\">\n"
                                   "   <property name=\"Caption\"><string>x</string></property>\n"
                                   "  </widget>\n" +
                                   Body +
                                   "\n"
                                   " </widget>\n"
                                   "</ui>\n");
}

struct FaultCase {
  const char *Name;
  std::string Body;
  // What the message must hold besides "line 7".
  std::string Names;
};

// DuplicateName uses l1 against the label L1, so names clash regardless of letter case.
// ReferenceOfAnotherClass points PopupMenu at that label, which exists but is not a popup menu.
const std::vector<FaultCase> faultCases = {
    {"BadXml", "<widget class=\"zyr::TEdit\" name=\"E1\"></wodget>", "well-formed"},
    {"UnknownElement", "<gizmo/>", "<gizmo>"},
    {"UnknownClass", "<widget class=\"zyr::TNope\" name=\"N1\"/>", "zyr::TNope"},
    {"UnknownProperty",
     "<widget class=\"zyr::TEdit\" name=\"E1\"><property "
     "name=\"Nope\"><number>1</number></property></widget>",
     "\"Nope\""},
    {"UnknownNestedPath",
     "<widget class=\"zyr::TEdit\" name=\"E1\"><property "
     "name=\"Font.Nope\"><number>1</number></property></widget>",
     "\"Font.Nope\""},
    {"TextForNumber",
     "<widget class=\"zyr::TEdit\" name=\"E1\"><property "
     "name=\"MaxLength\"><string>abc</string></property></widget>",
     "\"MaxLength\""},
    {"NumberNotWhole",
     "<widget class=\"zyr::TEdit\" name=\"E1\"><property "
     "name=\"MaxLength\"><number>12x</number></property></widget>",
     "12x"},
    {"UnknownEnumName",
     "<widget class=\"zyr::TLabel\" name=\"L2\"><property "
     "name=\"Alignment\"><enum>taNowhere</enum></property></widget>",
     "\"Alignment\""},
    {"UnknownSetElement",
     "<widget class=\"zyr::TLabel\" name=\"L2\"><property "
     "name=\"Anchors\"><set>akLeft|akSideways</set></property></widget>",
     "akSideways"},
    {"SetterRefuses",
     "<widget class=\"zyr::TStringGrid\" name=\"G1\"><property "
     "name=\"FixedCols\"><number>5</number></property></widget>",
     "\"FixedCols\""},
    {"OutOfRangeForTheSetter",
     "<widget class=\"zyr::TMenuItem\" name=\"M1\"><property "
     "name=\"GroupIndex\"><number>300</number></property></widget>",
     "\"GroupIndex\""},
    {"UnguardedSetterRefuses",
     "<widget class=\"zyr_test::TLoadProbe\" name=\"P1\"><property "
     "name=\"Unguarded\"><number>-1</number></property></widget>",
     "\"Unguarded\""},
    {"UnknownReference",
     "<widget class=\"zyr::TButton\" name=\"B1\"><property "
     "name=\"PopupMenu\"><cstring>NoMenu</cstring></property></widget>",
     "\"NoMenu\""},
    {"ReferenceOfAnotherClass",
     "<widget class=\"zyr::TButton\" name=\"B1\"><property "
     "name=\"PopupMenu\"><cstring>L1</cstring></property></widget>",
     "\"L1\""},
    {"DuplicateName", "<widget class=\"zyr::TEdit\" name=\"l1\"/>", "\"l1\""},
    {"BadName", "<widget class=\"zyr::TEdit\" name=\"1st edit\"/>", "\"1st edit\""},
    {"ControlInAComponent",
     "<widget class=\"zyr::TTimer\" name=\"T1\"><widget class=\"zyr::TButton\" "
     "name=\"B2\"/></widget>",
     "\"B2\""},
    {"MenuItemInAControl",
     "<widget class=\"zyr::TPanel\" name=\"P1\"><widget class=\"zyr::TMenuItem\" "
     "name=\"MI\"/></widget>",
     "\"MI\""},
    {"QtLayout", "<layout class=\"QVBoxLayout\" name=\"v\"/>", "layouts"},
};

// gtest prints a parameter through PrintTo. This keeps the output to the case name instead of the
// struct's raw bytes.
void PrintTo(const FaultCase &c, std::ostream *os) { *os << c.Name; }

class FormResourceFault : public testing::TestWithParam<FaultCase> {};

// Each fault names its line and what it is about, and no component of the
// document stays on the form.
TEST_P(FormResourceFault, IsReportedWithItsLineAndLeavesNoComponents) {
  // UnguardedSetterRefuses names the probe class in its document, so every instance registers the
  // probe first; the static inside registerProbe keeps registration to once.
  registerProbe();
  const FaultCase &fc = GetParam();
  TForm form(nullptr);
  // The QObject children are counted as well as the components, so the test also catches anything
  // the failed read left behind outside ComponentCount.
  const int before = int(form.children().size());
  try {
    ReadFormResource(&form, documentWith(fc.Body), "case.ui");
    FAIL() << "read without complaint";
  } catch (const EFormResourceError &e) {
    const std::string m = e.what();
    EXPECT_NE(m.find("\"case.ui\", line 7:"), std::string::npos) << m;
    EXPECT_NE(m.find(fc.Names), std::string::npos) << m;
  }
  // After the exception, the form must hold no component, have no extra child, and be out of the
  // loading state.
  EXPECT_EQ(form.ComponentCount(), 0);
  EXPECT_EQ(int(form.children().size()), before);
  EXPECT_FALSE(form.ComponentState().Contains(csLoading));
}

INSTANTIATE_TEST_SUITE_P(Reader, FormResourceFault, testing::ValuesIn(faultCases),
                         [](const testing::TestParamInfo<FaultCase> &i) {
                           return std::string(i.param.Name);
                         });

TEST(FormResourceReader, AFormNameThatIsNoIdentifierIsReportedWithItsLine) {
  TForm form(nullptr);
  form.SetName("Kept");
  try {
    ReadFormResource(&form, "<ui version=\"4.0\">\n<widget class=\"zyr::TForm\" name=\"two words\"/>\n</ui>",
                     "name.ui");
    FAIL() << "read without complaint";
  } catch (const EFormResourceError &e) {
    EXPECT_NE(std::string(e.what()).find("\"name.ui\", line 2:"), std::string::npos) << e.what();
  }
  EXPECT_EQ(form.Name(), "Kept");
}

TEST(FormResourceReader, CutOrEmptyDocumentsAreRefused) {
  TForm source(nullptr);
  source.SetName("Source");
  for (int i = 0; i < 3; ++i) {
    auto *e = new TEdit(&source);
    e->SetParent(&source);
    e->SetName("Edit" + std::to_string(i));
    e->SetText("text " + std::to_string(i));
  }
  // The written document of three named edits serves as the whole; reading it back first proves it
  // is valid before it is cut.
  const QByteArray whole = WriteFormResource(&source);
  {
    TForm back(nullptr);
    ReadFormResource(&back, whole, "whole.ui");
    EXPECT_EQ(back.ComponentCount(), 3);
  }
  // Every cut before the last element's end is refused, with nothing left.
  const int end = int(whole.lastIndexOf("</ui>"));
  // Stepping by 7 bytes keeps the number of reads small while still cutting inside tags, inside
  // texts and between elements. A cut at 0 gives an empty document, which must be refused as well.
  for (int cut = 0; cut < end; cut += 7) {
    TForm form(nullptr);
    EXPECT_THROW(ReadFormResource(&form, whole.left(cut), "cut.ui"), EFormResourceError)
        << "cut at " << cut;
    EXPECT_EQ(form.ComponentCount(), 0) << "cut at " << cut;
  }
}

// Loaded runs once per component, after every property of every component
// (references too) is set, whatever order the elements come in.
TEST(FormResourceReader, LoadedRunsOnceAfterEverythingIsSet) {
  registerProbe();
  // The elements are out of order on purpose. A's Partner names B before B exists, C names itself,
  // and Btn's PopupMenu names LaterMenu, which comes last and sits outside Holder. The reader must
  // hold these references until every component exists.
  const QByteArray doc = R"(<ui version="4.0">
 <widget class="zyr::TForm" name="Probes">
  <widget class="zyr_test::TLoadProbe" name="A">
   <property name="Partner"><cstring>B</cstring></property>
   <property name="Value"><number>1</number></property>
  </widget>
  <widget class="zyr::TPanel" name="Holder">
   <widget class="zyr::TButton" name="Btn">
    <property name="PopupMenu"><cstring>LaterMenu</cstring></property>
   </widget>
  </widget>
  <widget class="zyr_test::TLoadProbe" name="B">
   <property name="Partner"><cstring>A</cstring></property>
   <property name="Value"><number>2</number></property>
  </widget>
  <widget class="zyr_test::TLoadProbe" name="C">
   <property name="Partner"><cstring>C</cstring></property>
   <property name="Value"><number>3</number></property>
  </widget>
  <widget class="zyr::TPopupMenu" name="LaterMenu"/>
 </widget>
</ui>)";
  TForm form(nullptr);
  ReadFormResource(&form, doc, "probes.ui");
  auto *a = dynamic_cast<TLoadProbe *>(form.FindComponent("A"));
  auto *b = dynamic_cast<TLoadProbe *>(form.FindComponent("B"));
  auto *c = dynamic_cast<TLoadProbe *>(form.FindComponent("C"));
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(a->Partner(), b);
  EXPECT_EQ(b->Partner(), a);
  EXPECT_EQ(c->Partner(), c);
  // Each probe's Loaded ran exactly once and saw every probe of the form with both Value and
  // Partner set.
  for (TLoadProbe *p : {a, b, c}) {
    EXPECT_EQ(p->LoadedCalls, 1) << p->Name();
    EXPECT_TRUE(p->AllSetAtLoaded) << p->Name();
    EXPECT_FALSE(p->ComponentState().Contains(csLoading));
  }
  auto *btn = dynamic_cast<TButton *>(form.FindComponent("Btn"));
  ASSERT_NE(btn, nullptr);
  EXPECT_EQ(btn->PopupMenu(), form.FindComponent("LaterMenu"));
  EXPECT_EQ(btn->Parent(), form.FindComponent("Holder"));
  EXPECT_EQ(form.Name(), "Probes");
  EXPECT_TRUE(form.Created());
}

TEST(FormResourceReader, DeepNestingIsRefusedWithoutHarm) {
  // Three kinds of nesting are tried: widgets inside widgets, properties inside properties, and
  // unknown elements. Each is opened 100000 times and never closed. The error must say "nested too
  // deeply" rather than complain about the missing ends, so the depth limit has to be hit first.
  for (const char *element : {"<widget class=\"zyr::TPanel\">", "<property name=\"x\">", "<a>"}) {
    QByteArray doc = "<ui version=\"4.0\"><widget class=\"zyr::TForm\" name=\"Deep\">";
    for (int i = 0; i < 100000; ++i)
      doc += element;
    TForm form(nullptr);
    try {
      ReadFormResource(&form, doc, "deep.ui");
      FAIL() << "read without complaint";
    } catch (const EFormResourceError &e) {
      EXPECT_NE(std::string(e.what()).find("nested too deeply"), std::string::npos) << e.what();
    }
    EXPECT_EQ(form.ComponentCount(), 0);
  }
}

TEST(FormResourceReader, ReadsFilesAndCompiledInResourcesButNoPipes) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string fifo = dir.filePath("form.ui").toStdString();
  // Opening a named pipe for reading blocks until a writer appears. The reader must therefore
  // refuse it by its file type, and the message must say it is not a regular file.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  {
    TForm form(nullptr);
    try {
      ReadFormResourceFile(&form, fifo);
      FAIL() << "a pipe was read";
    } catch (const EFormResourceError &e) {
      EXPECT_NE(std::string(e.what()).find("not a regular file"), std::string::npos) << e.what();
    }
  }
  {
    TForm form(nullptr);
    EXPECT_THROW(ReadFormResourceFile(&form, dir.filePath("missing.ui").toStdString()),
                 EFormResourceError);
    // A path starting with :/ is a Qt resource path. A missing resource raises the same error as a
    // missing file on disk.
    EXPECT_THROW(ReadFormResourceFile(&form, ":/forms/missing.ui"), EFormResourceError);
  }
  // The compiled-in sample, and the same written to a file and read back.
  TForm form(nullptr);
  ReadFormResourceFile(&form, ":/forms/sample.ui");
  auto *panel = dynamic_cast<TPanel *>(form.FindComponent("Panel1"));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->Caption(), "Sample");
  auto *label = dynamic_cast<TLabel *>(form.FindComponent("Label1"));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->Parent(), panel);
  EXPECT_EQ(label->Alignment(), taRightJustify);

  // The form read from the resource is written to a real file and read back. It must give the same
  // component count and byte-identical output, so the file route and the resource route agree.
  const std::string file = dir.filePath("written.ui").toStdString();
  {
    QFile f(QString::fromStdString(file));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(WriteFormResource(&form));
  }
  TForm again(nullptr);
  ReadFormResourceFile(&again, file);
  EXPECT_EQ(again.ComponentCount(), form.ComponentCount());
  EXPECT_EQ(WriteFormResource(&again), WriteFormResource(&form));
}

// Texts keep every character the writer stores: spaces alone, spaces
// around and between markup characters, line ends.
TEST(FormResourceReader, TextsKeepTheirSpaces) {
  // These texts would be damaged by a reader that trims or collapses whitespace or decodes
  // entities twice: a lone space, padding, a literal "&amp;" that must survive as those five
  // characters, markup characters, a newline, a tab and multi-byte UTF-8 text.
  const std::vector<std::string> texts = {" ",          "  two  ",  "a &amp; b", "<x> & <y>",
                                          "line\nnext", "tab\there", "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC"};
  TForm form(nullptr);
  for (size_t i = 0; i < texts.size(); ++i) {
    auto *l = new TLabel(&form);
    l->SetParent(&form);
    l->SetName("L" + std::to_string(i));
    l->SetCaption(texts[i]);
  }
  const QByteArray doc = WriteFormResource(&form);
  TForm back(nullptr);
  ReadFormResource(&back, doc, "texts.ui");
  for (size_t i = 0; i < texts.size(); ++i) {
    auto *l = dynamic_cast<TLabel *>(back.FindComponent("L" + std::to_string(i)));
    ASSERT_NE(l, nullptr);
    // The written document is printed on failure to show how the text was stored.
    EXPECT_EQ(l->Caption(), texts[i]) << doc.toStdString();
  }
}

// What the writer writes reads back to the same document: a form made
// hidden, one shown, and a document that leaves the form's Visible out.
TEST(FormResourceWriter, ADocumentReadAndWrittenAgainIsTheSame) {
  // The hidden form is never made visible, while the shown one is. The last two checks expect the
  // writer to leave Visible out for the first and write it for the second.
  TForm hidden(nullptr);
  hidden.SetName("Hidden");
  TForm shown(nullptr);
  shown.SetName("Shown");
  shown.SetVisible(true);
  // This hand-written document leaves Visible out entirely. After a write and a read, it must
  // still give back the same Visible and the same bytes.
  const QByteArray noVisible = R"(<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
 <class>Plain</class>
 <widget class="zyr::TForm" name="Plain">
  <property name="Caption">
   <string>Plain</string>
  </property>
 </widget>
</ui>
)";
  TForm plain(nullptr);
  ReadFormResource(&plain, noVisible, "plain.ui");
  for (TForm *form : {&hidden, &shown, &plain}) {
    const QByteArray written = WriteFormResource(form);
    TForm back(nullptr);
    ReadFormResource(&back, written, "written.ui");
    EXPECT_EQ(back.Visible(), form->Visible()) << written.toStdString();
    // Writing, reading and writing again must give identical bytes, so one pass through the writer
    // already reaches a stable form.
    EXPECT_EQ(WriteFormResource(&back), written);
  }
  EXPECT_FALSE(WriteFormResource(&hidden).contains("\"Visible\""));
  EXPECT_TRUE(WriteFormResource(&shown).contains("\"Visible\""));
}

} // namespace

#include "test_formresource.moc"

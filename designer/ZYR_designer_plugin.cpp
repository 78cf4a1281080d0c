// The plugin's widget list, made from the form-resource registry.
#include "designer/ZYR_designer_plugin.h"

#ifdef ZYR_DESIGNER_SHEETS
#include "designer/ZYR_designer_sheet.h"
#endif

#include <QIcon>
#include <QMetaProperty>
#include <QMetaObject>
#include <QWidget>
#include <QtGlobal>
#include <algorithm>
#include <exception>
#include <map>
#include <memory>
#include <vector>

#include "platform/ZYP_Controls.h"
#include "platform/ZYP_FormResource.h"
#include "platform/ZYP_PublishedBase.h"

namespace zyr::designer {

namespace {

// "zyr::TKartex" -> "TKartex".
std::string shortName(const std::string &QtClassName) {
  const size_t s = QtClassName.rfind("::");
  return s == std::string::npos ? QtClassName : QtClassName.substr(s + 2);
}

// A place for a control whose class gives it no design size.
constexpr int FallbackWidth = 100;
constexpr int FallbackHeight = 40;

// A control made as createWidget makes it: by a designing owner, so that
// its constructor knows it is being designed (a numeric field takes the
// designer's range then); the owner lets it go at once.
std::unique_ptr<TComponent> designedComponent(const std::string &QtClassName) {
  TComponent designer(nullptr);
  designer.SetDesigning(true);
  std::unique_ptr<TComponent> made(CreateComponent(QtClassName, &designer));
  designer.RemoveComponent(made.get());
  return made;
}

// The <property> elements of the designer's own values (DesignerValues):
// Designer sees no change in them and would not save them; given with the
// dropped element, they are saved, so the program gets what Designer shows.
QString designedValues(const std::string &QtClassName) {
  QString xml;
  for (const TDesignerValue &d : DesignerValues(QtClassName)) {
    const QMetaProperty &p = d.Property;
    const QVariant &v = d.Designed;
    QString value;
    if (p.isEnumType()) {
      value = QStringLiteral("<enum>%1</enum>").arg(QLatin1String(p.enumerator().valueToKey(v.toInt())));
    } else if (v.typeId() == QMetaType::Double) {
      value = QStringLiteral("<double>%1</double>").arg(v.toDouble(), 0, 'g', 17);
    } else if (v.typeId() == QMetaType::Int) {
      value = QStringLiteral("<number>%1</number>").arg(v.toInt());
    } else if (v.typeId() == QMetaType::Bool) {
      value = QStringLiteral("<bool>%1</bool>").arg(QLatin1String(v.toBool() ? "true" : "false"));
    } else {
      value = QStringLiteral("<string>%1</string>").arg(v.toString().toHtmlEscaped());
    }
    xml += QStringLiteral("  <property name=\"%1\" stdset=\"0\">\n   %2\n  </property>\n")
               .arg(QLatin1String(p.name()), value);
  }
  return xml;
}

} // namespace

std::vector<TDesignerValue> DesignerValues(const std::string &QtClassName) {
  static std::map<std::string, std::vector<TDesignerValue>> known;
  const auto k = known.find(QtClassName);
  if (k != known.end())
    return k->second;
  std::vector<TDesignerValue> &r = known[QtClassName];
  std::unique_ptr<TComponent> designed = designedComponent(QtClassName);
  std::unique_ptr<TComponent> plain(CreateComponent(QtClassName, nullptr));
  QObject *a = designed != nullptr ? designed->QtObject() : nullptr;
  QObject *b = plain != nullptr ? plain->QtObject() : nullptr;
  if (a == nullptr || b == nullptr)
    return r;
  const QMetaObject *meta = a->metaObject();
  for (int i = QWidget::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
    const QMetaProperty p = meta->property(i);
    if (meta->indexOfProperty(p.name()) != i || !p.isStored() || !p.isWritable() ||
        !p.isReadable() || p.metaType().flags().testFlag(QMetaType::PointerToQObject))
      continue;
    const QVariant v = p.read(a), w = p.read(b);
    const int t = v.typeId();
    const bool kind = p.isEnumType() ? !p.enumerator().isFlag() &&
                                           p.enumerator().valueToKey(v.toInt()) != nullptr
                                     : t == QMetaType::Double || t == QMetaType::Int ||
                                           t == QMetaType::Bool || t == QMetaType::QString;
    if (kind && !(v == w))
      r.push_back({p, v, w});
  }
  return r;
}

std::string IncludeFileOf(const std::string &QtClassName) {
  // Class -> header, of every class the libraries' public headers define
  // (made at build time by class_headers.cmake).
  static const std::map<std::string, std::string> headers =
#include "ZYR_designer_headers.inc"
      ;
  auto it = headers.find(shortName(QtClassName));
  return it == headers.end() ? std::string() : it->second;
}

bool HoldsControls(const QMetaObject *Meta) {
  // The platform's controls that exist to hold others; their descendants
  // (a program's own forms and panels) do too.
  static const char *const holders[] = {"zyr::TCustomForm", "zyr::TCustomPanel", "zyr::TGroupBox",
                                        "zyr::TTabSheet", "zyr::TPageControl"};
  for (const QMetaObject *m = Meta; m != nullptr; m = m->superClass())
    for (const char *h : holders)
      if (qstrcmp(m->className(), h) == 0)
        return true;
  return false;
}

bool PlacedByPrograms(const std::string &QtClassName) {
  // The bases controls are made from ("TCustomEdit" behind "TEdit" and
  // "TNumIO") are read from documents but are never placed themselves.
  const std::string n = shortName(QtClassName);
  return n.rfind("TCustom", 0) != 0 && n != "TControl" && n != "TWinControl" &&
         n != "TGraphicControl";
}

// ---- one control class ------------------------------------------------------------

TWidgetEntry::TWidgetEntry(std::string QtClassName, std::string Include)
    : FClass(std::move(QtClassName)), FInclude(std::move(Include)) {}

TWidgetEntry::~TWidgetEntry() = default;

QString TWidgetEntry::name() const { return QString::fromStdString(FClass); }
QString TWidgetEntry::group() const { return QString::fromLatin1(GroupName); }
QString TWidgetEntry::toolTip() const { return QString::fromStdString(shortName(FClass)); }
QString TWidgetEntry::whatsThis() const { return QString(); }
QString TWidgetEntry::includeFile() const { return QString::fromStdString(FInclude); }
QIcon TWidgetEntry::icon() const { return QIcon(); }
bool TWidgetEntry::isInitialized() const { return FInitialized; }

QWidget *TWidgetEntry::Guarded(const std::function<QWidget *()> &Make) const {
  try {
    return Make();
  } catch (const std::exception &e) {
    qWarning("ZyrKit: cannot create a %s: %s", ClassName().c_str(), e.what());
  } catch (...) {
    qWarning("ZyrKit: cannot create a %s", ClassName().c_str());
  }
  return nullptr;
}

void TWidgetEntry::initialize(QDesignerFormEditorInterface *Core) {
#ifdef ZYR_DESIGNER_SHEETS
  RegisterPropertySheets(Core);
#endif
  FDesigner = Core != nullptr;
  FInitialized = true;
}

TControlClass::TControlClass(std::string QtClassName, const QMetaObject *Meta)
    : TWidgetEntry(QtClassName, IncludeFileOf(QtClassName)), FMeta(Meta) {}

TControlClass::~TControlClass() = default;

bool TControlClass::isContainer() const { return HoldsControls(FMeta); }

QWidget *TControlClass::createWidget(QWidget *parent) {
  return Guarded([&]() -> QWidget * {
    // Designed only in Designer: QUiLoader makes the control a program
    // runs (a numeric field without the designer's range).
    std::unique_ptr<TComponent> made =
        InDesigner() ? designedComponent(ClassName())
                     : std::unique_ptr<TComponent>(CreateComponent(ClassName(), nullptr));
    auto *control = dynamic_cast<TControl *>(made.get());
    if (control == nullptr)
      return nullptr;
    if (InDesigner())
      control->SetDesigning(true);
    // A control placed on one of ours becomes its child control (aligned,
    // drawn and freed by it), as the form-resource reader places it (a tab
    // sheet on a page control becomes one of its pages); elsewhere it is a
    // plain Qt child.
    if (auto *holder = dynamic_cast<TWinControl *>(parent))
      control->SetParentComponent(holder);
    else if (parent != nullptr)
      control->setParent(parent);
    made.release(); // the parent frees it now
    return control;
  });
}

QString TControlClass::domXml() const {
  if (!FDomXml.isEmpty())
    return FDomXml;
  QSize size;
  QString designed;
  try {
    std::unique_ptr<TComponent> probe(CreateComponent(ClassName(), nullptr));
    if (auto *control = dynamic_cast<TControl *>(probe.get()))
      size = control->sizeHint();
    designed = designedValues(ClassName());
  } catch (...) {
    // no design size: the fallback below
  }
  if (size.width() <= 0 || size.height() <= 0)
    size = QSize(FallbackWidth, FallbackHeight);
  // Named as a program would name the first of its kind: "Kartex1".
  std::string objectName = shortName(ClassName());
  if (objectName.size() > 1 && objectName[0] == 'T')
    objectName.erase(0, 1);
  FDomXml = QStringLiteral("<ui language=\"c++\">\n"
                           " <widget class=\"%1\" name=\"%2\">\n"
                           "  <property name=\"geometry\">\n"
                           "   <rect>\n"
                           "    <x>0</x>\n"
                           "    <y>0</y>\n"
                           "    <width>%3</width>\n"
                           "    <height>%4</height>\n"
                           "   </rect>\n"
                           "  </property>\n"
                           "%5"
                           " </widget>\n"
                           "</ui>\n")
                .arg(name(), QString::fromStdString(objectName + "1"))
                .arg(size.width())
                .arg(size.height())
                .arg(designed);
  return FDomXml;
}

// ---- the collection -------------------------------------------------------------

TCollection::TCollection(QObject *parent) : QObject(parent) {
  // A library that fails to register leaves Designer running with what
  // the registry holds.
  try {
    RegisterLibraries();
  } catch (const std::exception &e) {
    qWarning("ZyrKit: registering the component classes failed: %s", e.what());
  }
  for (const std::string &cls : RegisteredComponentClasses()) {
    const QMetaObject *meta = FindComponentClass(cls);
    // QUiLoader gives a reference as the name Designer saved.
    published::TakeNamesForReferences(meta);
    if (meta != nullptr && meta->inherits(&TControl::staticMetaObject) && PlacedByPrograms(cls))
      FClasses.push_back(std::make_unique<TControlClass>(cls, meta));
  }
  for (const zyr::THolderClass &h : RegisteredHolderClasses()) {
    FClasses.push_back(std::make_unique<THolderClass>(h.Holder->className(), h.Holder->className(),
                                                      h.Container));
    FClasses.push_back(
        std::make_unique<THolderClass>(h.Held->className(), h.Holder->className(), h.Container));
  }
}

TCollection::~TCollection() = default;

QList<QDesignerCustomWidgetInterface *> TCollection::customWidgets() const {
  QList<QDesignerCustomWidgetInterface *> r;
  for (const auto &c : FClasses)
    r.append(c.get());
  return r;
}

} // namespace zyr::designer

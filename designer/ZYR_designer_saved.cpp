// The last say on a ZyrKit control's element as Designer saves it.
#include "designer/ZYR_designer_saved.h"
#include "designer/ZYR_designer_plugin.h"
#include "designer/ZYR_designer_sheet.h"

#include <QMetaProperty>
#include <QSet>
#include <QWidget>
#include <exception>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QExtensionManager>
#include <QtDesigner/private/ui4_p.h>

#include "platform/ZYP_Controls.h"
#include "platform/ZYP_Published.h"

namespace zyr::designer {

namespace {

// The property a path names from a control's class ("Scale1X.LabelType"),
// with the class or settings object that publishes it; false for Qt's own
// properties and for what is no path of the class.
bool find(const QMetaObject *Meta, const QString &Path, const QMetaObject *&Owner,
          QMetaProperty &Property) {
  const QStringList parts = Path.split(QLatin1Char('.'));
  for (int i = 0; i < parts.size(); ++i) {
    const int idx = Meta->indexOfProperty(parts[i].toLatin1().constData());
    if (idx < (i == 0 ? QWidget::staticMetaObject.propertyCount() : 0))
      return false;
    const QMetaProperty p = Meta->property(idx);
    if (i + 1 == parts.size()) {
      Owner = Meta;
      Property = p;
      return true;
    }
    if (!SettingsObject(p))
      return false;
    Meta = p.metaType().metaObject();
  }
  return false;
}

} // namespace

TSavedControl::TSavedControl(QWidget *Control, QDesignerFormEditorInterface *Core,
                             QObject *Parent)
    : QObject(Parent), FControl(Control), FCore(Core) {}

bool TSavedControl::saveWidgetExtraInfo(DomWidget *Element) {
  if (Element == nullptr || FControl == nullptr)
    return false;
  for (DomProperty *p : Element->elementProperty()) {
    const QString name = p->attributeName();
    const QMetaObject *owner = nullptr;
    QMetaProperty property;
    if (!find(FControl->metaObject(), name, owner, property))
      continue;
    if (p->kind() == DomProperty::Enum && name.contains(QLatin1Char('.'))) {
      // "zyr::zyrbase_enums::ftDateTime" -> "ftDateTime"
      auto *text = new DomString;
      text->setText(p->elementEnum().section(QLatin1String("::"), -1));
      text->setAttributeNotr(QStringLiteral("true"));
      p->setElementString(text);
    } else if (p->kind() == DomProperty::String && p->elementString() != nullptr &&
               published::PlainText(owner, property.name())) {
      p->elementString()->setAttributeNotr(QStringLiteral("true"));
    }
  }
  return true;
}

bool TSavedControl::loadWidgetExtraInfo(DomWidget *Element) {
  if (Element == nullptr || FControl == nullptr)
    return false;
  // The control was made with the designer's own values; those its
  // element does not hold are the program's (a document saved without a
  // numeric field's range gives it 0..0), so Designer shows what the
  // document gives.
  QSet<QString> given;
  for (DomProperty *p : Element->elementProperty())
    given.insert(p->attributeName());
  try {
    for (const TDesignerValue &d : DesignerValues(FControl->metaObject()->className()))
      if (!given.contains(QLatin1String(d.Property.name())))
        d.Property.write(FControl, d.Run);
  } catch (const std::exception &e) {
    qWarning("ZyrKit: %s: %s", qPrintable(FControl->objectName()), e.what());
  }
  return true;
}

TSavedControlFactory::TSavedControlFactory(QDesignerFormEditorInterface *Core,
                                           QExtensionManager *Parent)
    : QExtensionFactory(Parent), FCore(Core) {}

QObject *TSavedControlFactory::createExtension(QObject *Object, const QString &Iid,
                                               QObject *Parent) const {
  auto *control = dynamic_cast<TControl *>(Object);
  if (control == nullptr || Iid != Q_TYPEID(QDesignerExtraInfoExtension))
    return nullptr;
  return new TSavedControl(control, FCore, Parent);
}

void RegisterSavedForm(QDesignerFormEditorInterface *Core) {
  QExtensionManager *m = Core != nullptr ? Core->extensionManager() : nullptr;
  if (m == nullptr)
    return;
  m->registerExtensions(new TSavedControlFactory(Core, m), Q_TYPEID(QDesignerExtraInfoExtension));
}

} // namespace zyr::designer

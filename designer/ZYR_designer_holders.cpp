// The plugin's entries for components without a window: their holders.
#include <QIcon>
#include <exception>

#include "designer/ZYR_designer_plugin.h"
#include "platform/ZYP_FormResource.h"
#include "platform/ZYP_Holders.h"

#ifdef ZYR_DESIGNER_SHEETS
#include "designer/ZYR_designer_sheet.h"
#endif

namespace zyr::designer {

THolderClass::THolderClass(std::string Name, std::string HolderClass, bool Container)
    : FName(std::move(Name)), FHolder(std::move(HolderClass)), FInclude(IncludeFileOf(FHolder)),
      FContainer(Container) {}

THolderClass::~THolderClass() = default;

QString THolderClass::name() const { return QString::fromStdString(FName); }
QString THolderClass::group() const { return QString::fromLatin1(GroupName); }
QString THolderClass::toolTip() const { return QString::fromStdString(FName); }
QString THolderClass::whatsThis() const { return QString(); }
QString THolderClass::includeFile() const { return QString::fromStdString(FInclude); }
QIcon THolderClass::icon() const { return QIcon(); }
bool THolderClass::isContainer() const { return FContainer; }
bool THolderClass::isInitialized() const { return FDesigner; }
QString THolderClass::domXml() const { return QString(); }

void THolderClass::initialize(QDesignerFormEditorInterface *Core) {
#ifdef ZYR_DESIGNER_SHEETS
  RegisterPropertySheets(Core);
#endif
  FDesigner = Core != nullptr;
}

QWidget *THolderClass::createWidget(QWidget *parent) {
  try {
    for (const zyr::THolderClass &h : RegisteredHolderClasses()) {
      if (FHolder != h.Holder->className())
        continue;
      // In Designer made without a parent first, so that its component
      // never joins Designer's form as owner.
      QWidget *w = h.Make(FDesigner ? nullptr : parent);
      auto *holder = qobject_cast<TComponentHolder *>(w);
      if (holder != nullptr && FDesigner) {
        holder->SetDesigning(true);
        holder->setParent(parent);
        holder->show();
      }
      return w;
    }
  } catch (const std::exception &e) {
    qWarning("ZyrKit: cannot create a %s: %s", FName.c_str(), e.what());
  } catch (...) {
    qWarning("ZyrKit: cannot create a %s", FName.c_str());
  }
  return nullptr;
}

} // namespace zyr::designer

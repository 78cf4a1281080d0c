// The plugin's entries for components without a window: their holders.
#include "designer/ZYR_designer_plugin.h"
#include "platform/ZYP_FormResource.h"
#include "platform/ZYP_Holders.h"


namespace zyr::designer {

THolderClass::THolderClass(std::string Name, std::string HolderClass, bool Container)
    : TWidgetEntry(std::move(Name), IncludeFileOf(HolderClass)), FHolder(std::move(HolderClass)),
      FContainer(Container) {}

THolderClass::~THolderClass() = default;

bool THolderClass::isContainer() const { return FContainer; }
QString THolderClass::domXml() const { return QString(); }

QWidget *THolderClass::createWidget(QWidget *parent) {
  return Guarded([&]() -> QWidget * {
    for (const zyr::THolderClass &h : RegisteredHolderClasses()) {
      if (FHolder != h.Holder->className())
        continue;
      // In Designer made without a parent first, so that its component
      // never joins Designer's form as owner.
      QWidget *w = h.Make(InDesigner() ? nullptr : parent);
      auto *holder = qobject_cast<TComponentHolder *>(w);
      if (holder != nullptr && InDesigner()) {
        holder->SetDesigning(true);
        holder->setParent(parent);
        holder->show();
      }
      return w;
    }
    return nullptr;
  });
}

} // namespace zyr::designer

// The Qt Designer plugin: every component class with a window that the
// form-resource registry knows, offered in Designer's widget box (group
// "ZyrKit") under its Qt class name ("zyr::TKartex"). A form drawn with
// them and saved is read by ReadFormResource / ReadFormResourceFile.
//
// Bases that programs do not place themselves (TCustomEdit) are left out
// of the widget box. Components without a window (timers, data containers,
// dialogs) are not in the widget box; a document's own are made as their
// holder widgets (THolderClass below).
#pragma once

#include <QMetaProperty>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct QMetaObject;

namespace zyr::designer {

// The widget-box group of every ZyrKit control.
inline constexpr const char *GroupName = "ZyrKit";

// Registers the component classes of every library the plugin carries
// (ZYR_designer_libraries.cpp).
void RegisterLibraries();

// The header that defines the class, as a program includes it
// ("charting/ZYR_kartex.h"); empty when no public header of the libraries
// defines it. QtClassName: "zyr::TKartex".
std::string IncludeFileOf(const std::string &QtClassName);

// Whether the class is one a program places (the widget box offers only
// these): not one of the bases controls are made from ("TCustomEdit").
bool PlacedByPrograms(const std::string &QtClassName);

// Whether Designer lets controls be dropped onto the class's controls
// (forms, panels, group boxes, tab sheets).
bool HoldsControls(const QMetaObject *Meta);

// A published value that a control made in the designer has other than
// one made at run time (a numeric field's range): Designer shows the
// Designed one for a control dropped from the widget box, which brings it
// in its element; a document that does not hold it gives the Run one.
struct TDesignerValue {
  QMetaProperty Property;
  QVariant Designed;
  QVariant Run;
};
std::vector<TDesignerValue> DesignerValues(const std::string &QtClassName);

// What every entry of the plugin answers alike: its class name (with
// the header a program includes for it), the group "ZyrKit", and whether
// Designer set it up (initialize with its form editor: QUiLoader does not).
class TWidgetEntry : public QDesignerCustomWidgetInterface {
public:
  TWidgetEntry(std::string QtClassName, std::string Include);
  ~TWidgetEntry() override;

  QString name() const override;
  QString group() const override;
  QString toolTip() const override;
  QString whatsThis() const override;
  QString includeFile() const override;
  QIcon icon() const override;
  bool isInitialized() const override;
  void initialize(QDesignerFormEditorInterface *core) override;

protected:
  // Set up by Designer's form editor.
  bool InDesigner() const { return FDesigner; }
  const std::string &ClassName() const { return FClass; }
  // What Make returns, or nullptr with a warning when it raises: Designer
  // cannot take exceptions, and shows its placeholder instead.
  QWidget *Guarded(const std::function<QWidget *()> &Make) const;

private:
  std::string FClass;
  std::string FInclude;
  bool FInitialized = false;
  bool FDesigner = false;
};

// One registered control class.
class TControlClass : public TWidgetEntry {
public:
  TControlClass(std::string QtClassName, const QMetaObject *Meta);
  ~TControlClass() override;

  bool isContainer() const override;
  // A new control of the class, owned by no component (its Qt parent,
  // Designer's widget, frees it); in Designer marked as being designed.
  QWidget *createWidget(QWidget *parent) override;
  // The widget element Designer drops: the class, a name, the control's
  // design size as its geometry, and the designer's own values
  // (DesignerValues).
  QString domXml() const override;

private:
  const QMetaObject *FMeta;
  mutable QString FDomXml;
};

// A component class without a window, for which Designer, uic and
// QUiLoader make its holder widget (platform/ZYP_Holders.h): one entry
// under the holder's class ("zyr::TTimerHolder", what Designer saves) and
// one under the component's ("zyr::TTimer", what a hand-written document
// names), neither in the widget box.
class THolderClass : public TWidgetEntry {
public:
  THolderClass(std::string Name, std::string HolderClass, bool Container);
  ~THolderClass() override;

  bool isContainer() const override;
  // The holder; in Designer (set up by its form editor) shown as a framed
  // name, its component owned by no form.
  QWidget *createWidget(QWidget *parent) override;
  // Empty: not offered in the widget box.
  QString domXml() const override;

private:
  std::string FHolder;
  bool FContainer;
};

class TCollection : public QObject, public QDesignerCustomWidgetCollectionInterface {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID QDesignerCustomWidgetCollectionInterface_iid)
  Q_INTERFACES(QDesignerCustomWidgetCollectionInterface)

public:
  explicit TCollection(QObject *parent = nullptr);
  ~TCollection() override;
  QList<QDesignerCustomWidgetInterface *> customWidgets() const override;

private:
  std::vector<std::unique_ptr<QDesignerCustomWidgetInterface>> FClasses;
};

} // namespace zyr::designer

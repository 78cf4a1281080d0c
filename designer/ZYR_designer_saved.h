// How Designer saves a ZyrKit control's values, beyond what its property
// sheet gives: the last say on each <widget> element before it is written.
// - A changed enumeration of a settings object ("Scale1X.LabelType") is
//   saved as its value's name, a text not translated: QUiLoader cannot read
//   an enumeration of a property it does not find in the class (a path),
//   but passes a text on to the control, whose write of the path takes the
//   value's name. uic and the form reader take it as well.
// - Texts that are not for people (colours, sets, file names:
//   published::PlainText) are saved as not translated (notr="true"): they
//   do not reach translators, and uic sets them with the other values in
//   setupUi(), in the document's order, not again in retranslateUi().
//   References stay texts uic sets last, once every control exists: a
//   reference may name a control that comes later in the document.
// And on the first say when Designer reads an element: the designer's own
// values (DesignerValues) that the element does not hold are set to the
// program's, so Designer shows what the document gives.
#pragma once

#include <QtDesigner/QDesignerExtraInfoExtension>
#include <QtDesigner/QExtensionFactory>

class QDesignerFormEditorInterface;
class QExtensionManager;

namespace zyr::designer {

// Makes Designer use the extension below for every ZyrKit control.
void RegisterSavedForm(QDesignerFormEditorInterface *Core);

class TSavedControl : public QObject, public QDesignerExtraInfoExtension {
  Q_OBJECT
  Q_INTERFACES(QDesignerExtraInfoExtension)

public:
  TSavedControl(QWidget *Control, QDesignerFormEditorInterface *Core, QObject *Parent);
  QDesignerFormEditorInterface *core() const override { return FCore; }
  QWidget *widget() const override { return FControl; }
  bool saveUiExtraInfo(DomUI *) override { return false; }
  bool loadUiExtraInfo(DomUI *) override { return false; }
  bool saveWidgetExtraInfo(DomWidget *Element) override;
  bool loadWidgetExtraInfo(DomWidget *Element) override;

private:
  QWidget *FControl;
  QDesignerFormEditorInterface *FCore;
};

class TSavedControlFactory : public QExtensionFactory {
  Q_OBJECT

public:
  TSavedControlFactory(QDesignerFormEditorInterface *Core, QExtensionManager *Parent);

protected:
  QObject *createExtension(QObject *Object, const QString &Iid, QObject *Parent) const override;

private:
  QDesignerFormEditorInterface *FCore;
};

} // namespace zyr::designer

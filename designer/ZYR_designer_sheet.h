// The property sheet Designer's property editor and its document reader
// and writer see for a ZyrKit control. On top of Designer's own sheet it
// shows
// - the properties of the settings objects a control owns under their
//   path ("Font.Size", "Scale1X.LabelType"), each of its own type
//   (enumerations as Designer's enumerations), so that the editor shows
//   and sets them and a document keeps them;
// - references to other components as the component's name (a text), as
//   the form-resource reader takes them; the reference itself is set as
//   soon as a component of that name and class is on the form;
// - settings changed in the editor as dynamic properties, with whatever
//   else the change changed, so that uic compiles the document and it
//   gives what the editor showed;
// - Visible as the document's value: every control stays shown while it
//   is designed (a hidden one could not be picked), the document keeps
//   what was set.
// A value a setter refuses leaves the control as it was and is reported
// as a warning; no exception reaches Designer.
#pragma once

#include <QtDesigner/private/qdesigner_propertysheet_p.h>

#include <QString>
#include <QStringList>
#include <QVariant>
#include <map>
#include <string>

class QDesignerFormEditorInterface;
class QMetaProperty;

namespace zyr::designer {

// Makes Designer use the sheet below for every ZyrKit control (called as
// the plugin is initialised; once per form editor).
void RegisterPropertySheets(QDesignerFormEditorInterface *Core);

// A read-only property holding a settings object of the control.
bool SettingsObject(const QMetaProperty &P);
// A property naming another component.
bool Reference(const QMetaProperty &P);

class TPropertySheet : public QDesignerPropertySheet {
  Q_OBJECT

public:
  TPropertySheet(QObject *Object, QObject *Parent);
  ~TPropertySheet() override;

  QVariant property(int index) const override;
  void setProperty(int index, const QVariant &value) override;
  bool hasReset(int index) const override;
  bool reset(int index) override;
  bool isChanged(int index) const override;
  // A holder shows its component's values, and of its own only its name
  // and place.
  bool isVisible(int index) const override;
  // A changed setting under its path is saved as a dynamic property
  // (stdset="0"): uic then sets it through setProperty("Font.Height", ...),
  // which the control takes, rather than a setter it cannot have.
  bool isDynamicProperty(int index) const override;
  // Such a setting is the control's own: it cannot be removed.
  bool removeDynamicProperty(int index) override;

private:
  enum TKind { kNested, kReference, kVisible };
  struct TEntry {
    TKind Kind = kNested;
    QStringList Path;      // from the control, "Scale1X", "LabelType"
    bool Stored = true;    // written to a document when changed
    QString Name;          // kReference: the component's name
    bool Visible = true;   // kVisible: the document's value
  };
  void addSettings(const QMetaObject *Meta, const QStringList &Prefix, int Depth);
  // The value as Designer shows it: enumerations as its enumeration values.
  QVariant shown(const TEntry &E) const;
  bool write(const TEntry &E, const QVariant &Value);
  // Sets the reference to the component named (none for an empty name)
  // once it is on the form.
  void bind(const TEntry &E) const;
  // The component of the form that Name names for the reference E, or why
  // there is none ("" when found; nothing is found for an empty name).
  std::string named(const TEntry &E, const QString &Name, QObject *&Found) const;
  // The value of the path on a new control of the same class.
  QVariant fresh(const TEntry &E) const;
  // The stored values of the control's published properties and settings
  // by index, to find what else an edit changed (a Font member clears
  // ParentFont, Font.Size sets Font.Height).
  std::map<int, QVariant> storedValues() const;
  void setValue(int index, const QVariant &value);
  // Marks changed what differs from Before, so that the document keeps it.
  void markChanged(const std::map<int, QVariant> &Before);

  // The object whose published values the sheet shows: the control, or
  // the component a holder holds.
  QObject *root() const;

  std::map<int, TEntry> FEntries;
  bool FHolder = false;
};

} // namespace zyr::designer

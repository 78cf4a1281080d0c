// A multi-line edit box over the platform's plain-text editor. Lines end
// in "\n" inside Text.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ZYP_Controls.h"

class QPlainTextEdit;

namespace zyr {

// Published: Lines (the text line by line; a form resource holds the memo's
// text so) and ReadOnly.
class ZYRPLATFORM_EXPORT TMemo : public TWinControl {
  Q_OBJECT
  Q_PROPERTY(QStringList Lines READ qtGetLines WRITE qtSetLines)
  ZYR_PROP_DEF(BOOL, ReadOnly, false)

public:
  // An empty memo has no lines; "a\n" is the lines "a" and "".
  QStringList qtGetLines() const;
  void qtSetLines(const QStringList &Value);
  Q_INVOKABLE bool qtStoredLines() const { return !Text().empty(); }

  explicit TMemo(TComponent *AOwner);
  ZYR_QT_PARENT_CONSTRUCTOR(TMemo)
  ~TMemo() override;

  std::string Text() const override;
  // Fires OnChange when the text changes.
  void SetText(const std::string &Value) override;
  bool ReadOnly() const;
  void SetReadOnly(bool Value);
  // Number of lines (1 for an empty memo) and line Index (0-based; empty
  // outside the range).
  int32_t LineCount() const;
  std::string Line(int32_t Index) const;
  void SelectAll();
  void Clear() { SetText(std::string()); }
  // Set by every change of the text, by the user or in code.
  bool Modified() const { return FModified; }
  void SetModified(bool Value) { FModified = Value; }

  TNotifyEvent OnChange;

protected:
  // The text takes the font's colour.
  void ApplyNativeColor() override;
  void FontChanged() override;

private:
  QPlainTextEdit *FMemo;
  bool FModified = false;
};

} // namespace zyr

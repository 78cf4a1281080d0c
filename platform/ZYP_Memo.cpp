/*
 * TMemo puts a QPlainTextEdit inside the control as its inner widget and keeps no copy of the
 * text: Text, Line and LineCount read the editor's document each time. A single textChanged
 * connection sets Modified and runs OnChange, so code and user edits reach the handler the same
 * way. The published Lines property is Text split on and joined with "\n".
 */
#include "platform/ZYP_Memo.h"

#include <QPalette>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>

#include "platform/ZYP_Forms.h"
#include "platform/ZYP_Controls_p.h"

namespace zyr {

TMemo::TMemo(TComponent *AOwner) : TWinControl(AOwner), FMemo(new QPlainTextEdit()) {
  SetInnerWidget(FMemo);
  SetTabStop(true);
  SetColor(clWindow);
  SetBounds(0, 0, 185, 89);
  // textChanged also fires for setPlainText, so SetText marks the memo modified as well; an
  // exception from OnChange goes to the application handler instead of escaping into Qt's signal
  // dispatch.
  QObject::connect(FMemo, &QPlainTextEdit::textChanged, FMemo, [this]() {
    FModified = true;
    if (!OnChange)
      return;
    try {
      OnChange(this);
    } catch (...) {
      Application()->HandleException(this);
    }
  });
}

// The lambda captures this, so the connection is cut before the memo is gone and no later
// textChanged can reach it.
TMemo::~TMemo() { QObject::disconnect(FMemo, nullptr, FMemo, nullptr); }

std::string TMemo::Text() const { return FMemo->toPlainText().toStdString(); }

void TMemo::SetText(const std::string &Value) {
  // Equal text is skipped so that neither Modified nor OnChange is triggered.
  if (Value == Text())
    return;
  FMemo->setPlainText(QString::fromStdString(Value));
}

bool TMemo::ReadOnly() const { return FMemo->isReadOnly(); }
void TMemo::SetReadOnly(bool Value) { FMemo->setReadOnly(Value); }

int32_t TMemo::LineCount() const { return FMemo->document()->blockCount(); }

std::string TMemo::Line(int32_t Index) const {
  if (Index < 0 || Index >= LineCount())
    return std::string();
  return FMemo->document()->findBlockByNumber(Index).text().toStdString();
}

void TMemo::SelectAll() { FMemo->selectAll(); }

void TMemo::ApplyNativeColor() {
  TWinControl::ApplyNativeColor();
  QPalette pal = FMemo->palette();
  pal.setColor(QPalette::Text, QtColor(Font()->Color()));
  FMemo->setPalette(pal);
}

void TMemo::FontChanged() {
  TWinControl::FontChanged();
  ApplyNativeColor();
}

QStringList TMemo::qtGetLines() const {
  const std::string t = Text();
  // QString::split of an empty string would give one empty line; an empty memo gives no lines
  // instead, and "a\n" still splits into "a" and "".
  if (t.empty())
    return {};
  return published::ToQt(t).split(QLatin1Char('\n'));
}

void TMemo::qtSetLines(const QStringList &Value) {
  published::Guard("Lines", [&] { SetText(published::FromQt(Value.join(QLatin1Char('\n')))); });
}

} // namespace zyr

// Collects the warnings Qt prints (and the library's, through Qt) while a
// TWarnings lives, instead of printing them: tests count and read them.
#pragma once

#include <QMutex>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <string>

namespace {

QMutex WarningsLock;
QStringList *Warnings = nullptr;
QtMessageHandler PreviousHandler = nullptr;

inline void CollectWarnings(QtMsgType Type, const QMessageLogContext &Context, const QString &Text) {
  {
    QMutexLocker lock(&WarningsLock);
    if (Warnings != nullptr && Type != QtDebugMsg && Type != QtInfoMsg) {
      Warnings->append(Text);
      return;
    }
  }
  if (PreviousHandler != nullptr)
    PreviousHandler(Type, Context, Text);
}

struct TWarnings {
  QStringList List;
  TWarnings() {
    QMutexLocker lock(&WarningsLock);
    Warnings = &List;
    PreviousHandler = qInstallMessageHandler(CollectWarnings);
  }
  ~TWarnings() {
    QMutexLocker lock(&WarningsLock);
    Warnings = nullptr;
    qInstallMessageHandler(PreviousHandler);
  }
  std::string Text() const { return List.join(QLatin1Char('\n')).toStdString(); }
};

} // namespace

// The warnings Qt and the library print while an object lives, collected
// instead of printed (debug and info messages still go out).
#pragma once

#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

namespace zyr::testing {

class TWarnings {
public:
  QStringList List;
  TWarnings() {
    QMutexLocker lock(&Lock());
    Outer = Active();
    Active() = this;
    Previous = qInstallMessageHandler(Collect);
  }
  ~TWarnings() {
    QMutexLocker lock(&Lock());
    Active() = Outer;
    qInstallMessageHandler(Previous);
  }
  TWarnings(const TWarnings &) = delete;
  TWarnings &operator=(const TWarnings &) = delete;
  std::string Text() const { return List.join(QLatin1Char('\n')).toStdString(); }
  // The warnings collected so far, taken away.
  std::vector<std::string> Take() {
    std::vector<std::string> r;
    for (const QString &t : List)
      r.push_back(t.toStdString());
    List.clear();
    return r;
  }

private:
  static QMutex &Lock() {
    static QMutex m;
    return m;
  }
  static TWarnings *&Active() {
    static TWarnings *a = nullptr;
    return a;
  }
  static void Collect(QtMsgType Type, const QMessageLogContext &Context, const QString &Text) {
    QtMessageHandler previous = nullptr;
    {
      QMutexLocker lock(&Lock());
      TWarnings *w = Active();
      if (w != nullptr && Type != QtDebugMsg && Type != QtInfoMsg) {
        w->List.append(Text);
        return;
      }
      previous = w != nullptr ? w->Previous : nullptr;
    }
    if (previous != nullptr)
      previous(Type, Context, Text);
  }
  TWarnings *Outer = nullptr;
  QtMessageHandler Previous = nullptr;
};

} // namespace zyr::testing

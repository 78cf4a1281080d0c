// Drag and drop between the program's controls: the one drag of the program,
// started at once or after the pointer moved far enough, the target under the
// pointer asked as it passes, and the drop or cancel that ends it.
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>

#include "platform/ZYP_Controls.h"
#include "platform/ZYP_Controls_inherited_p.h"
#include "platform/ZYP_Forms.h"

namespace zyr {

TDragObject::~TDragObject() = default;
TDragDockObject::~TDragDockObject() = default;

// ---- drag and drop -------------------------------------------------------------------------

namespace {

// The one drag of the program. While a drag is pending or under way it
// watches the application's mouse and key events.
class TDragManager : public QObject {
public:
  QPointer<TControl> Source;
  TDragObject *Object = nullptr;
  bool Pending = false;
  bool Active = false;
  QPoint Start;
  int Threshold = 0;
  QPointer<TControl> Target;
  bool Accepted = false;
  QPoint Last;
  QPoint LastPress;
  bool Watching = false;
  bool CursorSet = false;

  TObject *source() const {
    return Object != nullptr ? static_cast<TObject *>(Object)
                             : static_cast<TObject *>(Source.data());
  }

  void watch(bool On) {
    if (On == Watching)
      return;
    Watching = On;
    if (On)
      qApp->installEventFilter(this);
    else
      qApp->removeEventFilter(this);
  }

  void begin(TControl *C, bool Immediate, int32_t Threshold_) {
    Source = C;
    Object = nullptr;
    Target = nullptr;
    Accepted = false;
    Start = LastPress;
    Threshold = Threshold_ >= 0 ? Threshold_ : QApplication::startDragDistance();
    Pending = true;
    watch(true);
    if (Immediate)
      start(Start);
  }

  void start(const QPoint &G) {
    Pending = false;
    Active = true;
    Last = G;
    TControl *s = Source.data();
    TInheritedOps::clearClick(s);
    s->SetMouseCapture(false);
    QApplication::setOverrideCursor(Screen()->QtCursor(crNoDrop));
    CursorSet = true;
    TDragObject *obj = nullptr;
    TInheritedOps::startDrag(s, obj);
    Object = obj;
    if (Active && Source)
      moveTo(G);
  }

  static TControl *controlAt(const QPoint &G) {
    QWidget *w = QApplication::widgetAt(G);
    if (w == nullptr) {
      for (QWidget *top : QApplication::topLevelWidgets()) {
        if (!top->isVisible() || !top->geometry().contains(G))
          continue;
        w = top->childAt(top->mapFromGlobal(G));
        if (w == nullptr)
          w = top;
        break;
      }
    }
    for (; w != nullptr; w = w->parentWidget())
      if (auto *c = dynamic_cast<TControl *>(w))
        return c->isEnabled() ? c : nullptr;
    return nullptr;
  }

  void moveTo(const QPoint &G) {
    Last = G;
    TControl *t = controlAt(G);
    if (t != Target.data()) {
      if (TControl *old = Target.data()) {
        bool acc = false;
        const QPoint p = old->mapFromGlobal(G);
        TInheritedOps::dragOver(old, source(), p, dsDragLeave, acc);
      }
      Target = t;
      Accepted = false;
      if (t != nullptr && Active) {
        const QPoint p = t->mapFromGlobal(G);
        TInheritedOps::dragOver(t, source(), p, dsDragEnter, Accepted);
      }
    } else if (t != nullptr) {
      const QPoint p = t->mapFromGlobal(G);
      Accepted = false;
      TInheritedOps::dragOver(t, source(), p, dsDragMove, Accepted);
    }
    if (!Target)
      Accepted = false;
    if (CursorSet)
      QApplication::changeOverrideCursor(
          Screen()->QtCursor(Accepted && Source ? Source->DragCursor() : crNoDrop));
  }

  void finish(bool Drop) {
    if (Pending && !Active) {
      Pending = false;
      Source = nullptr;
      watch(false);
      return;
    }
    if (!Active)
      return;
    Active = false;
    Pending = false;
    watch(false);
    if (CursorSet) {
      QApplication::restoreOverrideCursor();
      CursorSet = false;
    }
    TObject *src = source();
    QPointer<TControl> s = Source;
    QPointer<TControl> t = Target;
    const bool accepted = Accepted;
    Source = nullptr;
    Target = nullptr;
    Object = nullptr;
    if (Drop && t && accepted) {
      const QPoint p = t->mapFromGlobal(Last);
      TInheritedOps::dragDrop(t.data(), src, p);
      if (s)
        TInheritedOps::endDrag(s.data(), t.data(), p.x(), p.y());
      return;
    }
    if (t) {
      bool acc = false;
      const QPoint p = t->mapFromGlobal(Last);
      TInheritedOps::dragOver(t.data(), src, p, dsDragLeave, acc);
    }
    if (s)
      TInheritedOps::endDrag(s.data(), nullptr, 0, 0);
  }

  bool eventFilter(QObject *Watched, QEvent *e) override {
    if (!Watched->isWidgetType())
      return false;
    try {
      // The source was freed during the drag: it ends as cancelled.
      if (Active && !Source)
        finish(false);
      switch (e->type()) {
      case QEvent::MouseMove: {
        auto *me = static_cast<QMouseEvent *>(e);
        const QPoint g = me->globalPosition().toPoint();
        if (Pending && !Active) {
          if (!(me->buttons() & Qt::LeftButton) || !Source) {
            finish(false);
            return false;
          }
          if ((g - Start).manhattanLength() < Threshold)
            return false;
          start(g);
          return true;
        }
        if (Active) {
          if (g != Last)
            moveTo(g);
          return true;
        }
        return false;
      }
      case QEvent::MouseButtonRelease: {
        auto *me = static_cast<QMouseEvent *>(e);
        if (me->button() != Qt::LeftButton)
          return Active;
        if (!Active) {
          finish(false);
          return false;
        }
        const QPoint g = me->globalPosition().toPoint();
        if (g != Last)
          moveTo(g);
        finish(true);
        return true;
      }
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick: return Active;
      case QEvent::KeyPress:
        if (Active && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Escape) {
          finish(false);
          return true;
        }
        return Active;
      case QEvent::KeyRelease: return Active;
      default: return false;
      }
    } catch (...) {
      Application()->HandleException(Source.data());
      return true;
    }
  }
};

TDragManager &dragManager() {
  static TDragManager *m = new TDragManager;
  return *m;
}

} // namespace

void TInheritedOps::mousePressed(TControl *C, QMouseEvent *E) {
  if (E->button() != Qt::LeftButton)
    return;
  TDragManager &m = dragManager();
  m.LastPress = E->globalPosition().toPoint();
  if (C->FInh.DragMode == dmAutomatic && !m.Active && E->type() == QEvent::MouseButtonPress)
    C->BeginDrag(false);
}

void TControl::BeginDrag(bool Immediate, int32_t Threshold) {
  // Docking is not built: a control of the docking kind starts nothing.
  TDragManager &m = dragManager();
  if (FInh.DragKind == dkDock || m.Active)
    return;
  m.begin(this, Immediate, Threshold);
}

void TControl::EndDrag(bool Drop) {
  TDragManager &m = dragManager();
  if (m.Source == this)
    m.finish(Drop);
}

bool TControl::Dragging() const {
  const TDragManager &m = dragManager();
  return m.Active && m.Source == this;
}

void TControl::DoStartDrag(TDragObject *&DragObject) {
  if (OnStartDrag)
    OnStartDrag(this, DragObject);
}

void TControl::DragOver(TObject *Source, int32_t X, int32_t Y, TDragState State, bool &Accept) {
  Accept = false;
  if (OnDragOver) {
    Accept = true;
    OnDragOver(this, Source, X, Y, State, Accept);
  }
}

void TControl::DragDrop(TObject *Source, int32_t X, int32_t Y) {
  if (OnDragDrop)
    OnDragDrop(this, Source, X, Y);
}

void TControl::DoEndDrag(TObject *Target, int32_t X, int32_t Y) {
  if (OnEndDrag)
    OnEndDrag(this, Target, X, Y);
}

} // namespace zyr

// Drag and drop between the program's controls: the one drag of the program,
// started at once or after the pointer moved far enough, the target under the
// pointer asked as it passes, and the drop or cancel that ends it. A control
// of the docking kind is dragged itself: its outline follows the pointer and
// the drop docks it into a dock site or floats it in a tool window.
#include <QApplication>
#include <QChildEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QRegion>
#include <algorithm>
#include <memory>

#include "platform/ZYP_Controls.h"
#include "platform/ZYP_Controls_inherited_p.h"
#include "platform/ZYP_Forms.h"

namespace zyr {

TDragObject::~TDragObject() = default;
TDragDockObject::~TDragDockObject() = default;

// The events of docking, for the drag below.
struct TDockOps {
  static void startDock(TControl *C, TDragDockObject *&Obj) { C->DoStartDock(Obj); }
  static void endDock(TControl *C, TObject *Target, int32_t X, int32_t Y) {
    C->DoEndDock(Target, X, Y);
  }
};

// ---- drag and drop -------------------------------------------------------------------------

namespace {

// Where a dock drag would put the control: a frame of the control's size,
// in a window above all others that the pointer passes through. Drawn in a
// fine black and white check so it shows on light and dark windows alike.
class TDockOutline : public QWidget {
public:
  static constexpr int Thickness = 3;

  TDockOutline()
      : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                             Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus) {
    setObjectName(QStringLiteral("zyrDockOutline"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
  }

  // R in screen coordinates.
  void place(const QRect &R) {
    const QSize sz(std::max(1, R.width()), std::max(1, R.height()));
    if (sz != size()) {
      resize(sz);
      const QRect all(QPoint(0, 0), sz);
      setMask(QRegion(all).subtracted(
          QRegion(all.adjusted(Thickness, Thickness, -Thickness, -Thickness))));
    }
    move(R.topLeft());
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.fillRect(rect(), QBrush(Qt::black, Qt::Dense4Pattern));
  }
};

// The tool window a control floats in. The control fills its client area;
// the window goes once it holds no control (docked elsewhere or freed).
class TDockFloatForm : public TForm {
public:
  explicit TDockFloatForm(TComponent *AOwner) : TForm(AOwner) { SetBorderStyle(bsSizeToolWin); }

protected:
  void Resize() override {
    TForm::Resize();
    if (TControl *c = Controls(0))
      c->SetBounds(0, 0, ClientWidth(), ClientHeight());
  }
  void childEvent(QChildEvent *e) override {
    TForm::childEvent(e);
    if (e->type() != QEvent::ChildRemoved)
      return;
    QPointer<TDockFloatForm> self(this);
    QueueCall([self] {
      if (self && self->ControlCount() == 0) {
        self->Hide();
        self->Release();
      }
    });
  }
};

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
  // A dock drag: the press point in the source, where the outline keeps
  // the pointer, and the dock site under the pointer.
  bool Docking = false;
  QPoint Grab;
  QPointer<TWinControl> Site;
  std::unique_ptr<TDockOutline> Outline;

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
    Docking = C->DragKind() == dkDock;
    const QPoint g = C->mapFromGlobal(Start);
    Grab = QPoint(std::clamp(g.x(), 0, std::max(0, C->width() - 1)),
                  std::clamp(g.y(), 0, std::max(0, C->height() - 1)));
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
    if (Docking) {
      TDragDockObject *obj = nullptr;
      TDockOps::startDock(s, obj);
      Object = obj;
      if (Active && Source) {
        Outline = std::make_unique<TDockOutline>();
        moveTo(G);
        Outline->show();
      }
      return;
    }
    QApplication::setOverrideCursor(Screen()->QtCursor(crNoDrop));
    CursorSet = true;
    TDragObject *obj = nullptr;
    TInheritedOps::startDrag(s, obj);
    Object = obj;
    if (Active && Source)
      moveTo(G);
  }

  // The widget under G, looked through the dock outline.
  QWidget *widgetAt(const QPoint &G) const {
    const QWidget *skip = Outline.get();
    QWidget *w = QApplication::widgetAt(G);
    if (w != nullptr && skip != nullptr && w->window() == skip)
      w = nullptr;
    if (w == nullptr) {
      for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top == skip || !top->isVisible() || !top->geometry().contains(G))
          continue;
        w = top->childAt(top->mapFromGlobal(G));
        if (w == nullptr)
          w = top;
        break;
      }
    }
    return w;
  }

  TControl *controlAt(const QPoint &G) const {
    for (QWidget *w = widgetAt(G); w != nullptr; w = w->parentWidget())
      if (auto *c = dynamic_cast<TControl *>(w))
        return c->isEnabled() ? c : nullptr;
    return nullptr;
  }

  // The enabled dock site under G outside the control dragged.
  TWinControl *siteAt(const QPoint &G) const {
    const TControl *s = Source.data();
    for (QWidget *w = widgetAt(G); w != nullptr; w = w->parentWidget()) {
      auto *site = dynamic_cast<TWinControl *>(w);
      if (site != nullptr && site->DockSite() && site->isEnabled() && site != s &&
          (s == nullptr || !s->isAncestorOf(site)))
        return site;
    }
    return nullptr;
  }

  void moveTo(const QPoint &G) {
    Last = G;
    if (Docking) {
      Site = siteAt(G);
      if (Outline && Source)
        Outline->place(QRect(G - Grab, Source->size()));
      return;
    }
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
    if (Docking) {
      finishDock(Drop);
      return;
    }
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

  void finishDock(bool Drop) {
    Outline.reset();
    Docking = false;
    QPointer<TControl> s = Source;
    QPointer<TWinControl> site = Site;
    Source = nullptr;
    Site = nullptr;
    Target = nullptr;
    Object = nullptr;
    if (!s)
      return;
    if (!Drop) {
      TDockOps::endDock(s.data(), nullptr, 0, 0);
      return;
    }
    // The control lands where its outline was.
    const QPoint at = Last - Grab;
    TWinControl *host = site ? dockInto(site.data(), s.data(), at) : floatAt(s.data(), at);
    if (s) {
      const QPoint p = host->mapFromGlobal(Last);
      TDockOps::endDock(s.data(), host, p.x(), p.y());
    }
  }

  // At (screen) or as the site's alignment arranges.
  static TWinControl *dockInto(TWinControl *Site_, TControl *C, const QPoint &At) {
    const QPoint p = Site_->mapFromGlobal(At);
    Site_->DisableAlign();
    try {
      C->SetParent(Site_);
      C->SetBounds(p.x(), p.y(), C->Width(), C->Height());
    } catch (...) {
      Site_->EnableAlign();
      throw;
    }
    Site_->EnableAlign();
    return Site_;
  }

  // The control's tool window, its client area at At (screen): the one it
  // floats in already, moved, or a new one.
  static TWinControl *floatAt(TControl *C, const QPoint &At) {
    auto *host = dynamic_cast<TDockFloatForm *>(C->Parent());
    if (host == nullptr) {
      host = new TDockFloatForm(C->Owner());
      host->SetCaption(C->Caption());
      host->SetBounds(At.x(), At.y(), C->Width(), C->Height());
      C->SetParent(host);
      C->SetBounds(0, 0, C->Width(), C->Height());
    } else {
      host->SetBounds(At.x(), At.y(), host->Width(), host->Height());
    }
    host->Show();
    return host;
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
  TDragManager &m = dragManager();
  if (m.Active || (FInh.DragKind == dkDock && isWindow()))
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

void TControl::DoStartDock(TDragDockObject *&DragObject) {
  if (OnStartDock)
    OnStartDock(this, DragObject);
}

void TControl::DoEndDock(TObject *Target, int32_t X, int32_t Y) {
  if (OnEndDock)
    OnEndDock(this, Target, X, Y);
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

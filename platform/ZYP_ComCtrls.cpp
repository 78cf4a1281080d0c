/*
 * Builds a tree view on a QTreeWidget. Each TTreeNode wraps one QTreeWidgetItem, and the item
 * keeps the node's address under kNodeRole so nodeOf maps items back to nodes. TTreeNodes creates
 * and frees a node together with its item and counts them. Expansion and deselection started by
 * code go through TCustomTreeView, which asks the Can... hook, changes Qt's state while FInternal
 * is raised, then reports. User actions, and code that sets Qt's current item, arrive as Qt
 * signals instead; their handlers ask afterwards and undo a refused change.
 */
#include "platform/ZYP_ComCtrls.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPointer>
#include <QTreeWidget>
#include <vector>

#include "platform/ZYP_ComCtrls_p.h"
#include "platform/ZYP_Forms.h"

namespace zyr {

namespace {
// Where each item keeps its node.
constexpr int kNodeRole = Qt::UserRole + 1;

// Raises a flag for one scope and then restores its previous value rather than false, so a nested
// guard leaves an outer one in force.
struct FlagGuard {
  bool &Flag;
  bool Old;
  explicit FlagGuard(bool &f) : Flag(f), Old(f) { Flag = true; }
  ~FlagGuard() { Flag = Old; }
};
} // namespace

// ---- TTreeNode --------------------------------------------------------------------------

std::string TTreeNode::Text() const { return FItem->text(0).toStdString(); }
void TTreeNode::SetText(const std::string &Value) {
  FItem->setText(0, QString::fromStdString(Value));
}

TCustomTreeView *TTreeNode::TreeView() const { return FOwner->Owner(); }

// A top-level item has no parent, and nodeOf(nullptr) gives nullptr.
TTreeNode *TTreeNode::Parent() const { return TreeView()->nodeOf(FItem->parent()); }

int32_t TTreeNode::Count() const { return FItem->childCount(); }

TTreeNode *TTreeNode::Item(int32_t Index) const {
  if (Index < 0 || Index >= Count())
    return nullptr;
  return TreeView()->nodeOf(FItem->child(Index));
}

int32_t TTreeNode::Index() const {
  if (QTreeWidgetItem *p = FItem->parent())
    return p->indexOfChild(FItem);
  // Top-level nodes are counted among the tree's top-level items.
  return TreeView()->FTree->indexOfTopLevelItem(FItem);
}

// Counts the ancestors: a child of a top-level node is at level 1.
int32_t TTreeNode::Level() const {
  int32_t n = 0;
  for (QTreeWidgetItem *p = FItem->parent(); p != nullptr; p = p->parent())
    ++n;
  return n;
}

bool TTreeNode::HasChildren() const {
  // An indicator forced by SetHasChildren(true) counts even while the node has no children.
  return FItem->childCount() > 0 || FItem->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator;
}

void TTreeNode::SetHasChildren(bool Value) {
  FItem->setChildIndicatorPolicy(Value ? QTreeWidgetItem::ShowIndicator
                                       : QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

bool TTreeNode::Expanded() const { return FItem->isExpanded(); }
// Goes through the view so the change is asked for and reported.
void TTreeNode::SetExpanded(bool Value) { TreeView()->setExpanded(this, Value); }

// The node opens first, then each child in turn, depth first; a refused expansion does not stop
// the recursion into the children.
void TTreeNode::Expand(bool Recurse) {
  SetExpanded(true);
  if (Recurse)
    for (int32_t i = 0; i < Count(); ++i)
      if (TTreeNode *c = Item(i))
        c->Expand(true);
}

// Children close before the node itself, so the tree folds from the leaves upward.
void TTreeNode::Collapse(bool Recurse) {
  if (Recurse)
    for (int32_t i = 0; i < Count(); ++i)
      if (TTreeNode *c = Item(i))
        c->Collapse(true);
  SetExpanded(false);
}

void TTreeNode::MakeVisible() {
  // Ancestors are collected from the nearest upward and expanded in reverse, so the top-level one
  // opens first.
  std::vector<TTreeNode *> up;
  for (TTreeNode *p = Parent(); p != nullptr; p = p->Parent())
    up.push_back(p);
  // An expansion handler may destroy the view; the QPointer then becomes null, and the loop stops
  // before touching the view again.
  QPointer<QWidget> alive(TreeView());
  for (auto it = up.rbegin(); it != up.rend() && alive; ++it)
    (*it)->SetExpanded(true);
  if (alive)
    TreeView()->FTree->scrollToItem(FItem);
}

bool TTreeNode::Selected() const { return TreeView()->Selected() == this; }

// Passing false clears the selection only when this node is the selected one.
void TTreeNode::SetSelected(bool Value) {
  if (Value)
    TreeView()->SetSelected(this);
  else if (Selected())
    TreeView()->SetSelected(nullptr);
}

TTreeNode *TTreeNode::getNextSibling() const {
  QTreeWidgetItem *p = FItem->parent();
  // Past the last sibling, child() and topLevelItem() return null, which nodeOf turns into
  // nullptr.
  const int32_t i = Index() + 1;
  QTreeWidgetItem *n = p != nullptr ? p->child(i) : TreeView()->FTree->topLevelItem(i);
  return TreeView()->nodeOf(n);
}

TTreeNode *TTreeNode::getPrevSibling() const {
  const int32_t i = Index() - 1;
  if (i < 0)
    return nullptr;
  QTreeWidgetItem *p = FItem->parent();
  return TreeView()->nodeOf(p != nullptr ? p->child(i) : TreeView()->FTree->topLevelItem(i));
}

// Pre-order walk: the first child, else the next sibling of this node or of its nearest ancestor
// that has one. For A(A1, A2) followed by B, the order is A, A1, A2, B.
TTreeNode *TTreeNode::GetNext() const {
  if (Count() > 0)
    return Item(0);
  for (const TTreeNode *n = this; n != nullptr; n = n->Parent())
    if (TTreeNode *s = n->getNextSibling())
      return s;
  return nullptr;
}

void TTreeNode::Delete() { FOwner->Delete(this); }

// Deleting from the last child keeps the remaining indices stable; each deletion fires OnDeletion
// and may report a selection change.
void TTreeNode::DeleteChildren() {
  while (Count() > 0)
    FOwner->Delete(Item(Count() - 1));
}

// The whole row rectangle is returned whatever TextOnly says.
TRect TTreeNode::DisplayRect(bool) const {
  QTreeWidget *t = TreeView()->FTree;
  const QRect r = t->visualItemRect(FItem);
  // Rows with no rectangle (under a collapsed parent) or outside the viewport give an empty TRect.
  if (!r.isValid() || !r.intersects(t->viewport()->rect()))
    return TRect();
  // Viewport coordinates are mapped to the control's client coordinates.
  const QPoint tl = t->viewport()->mapTo(TreeView(), r.topLeft());
  return Bounds(tl.x(), tl.y(), r.width(), r.height());
}

// ---- TTreeNodes -------------------------------------------------------------------------

TTreeNodes::TTreeNodes(TCustomTreeView *AOwner) : FOwner(AOwner) {}

// Deletes without Notify, so no OnDeletion fires while the view is being destroyed.
TTreeNodes::~TTreeNodes() {
  QTreeWidget *t = FOwner->FTree;
  while (t->topLevelItemCount() > 0)
    deleteNode(FOwner->nodeOf(t->topLevelItem(t->topLevelItemCount() - 1)), false);
}

TTreeNode *TTreeNodes::GetFirstNode() const {
  return FOwner->nodeOf(FOwner->FTree->topLevelItem(0));
}

// Walks tree order from the first node, so the cost grows with Index. FCount counts nodes at every
// level.
TTreeNode *TTreeNodes::Item(int32_t Index) const {
  if (Index < 0 || Index >= FCount)
    return nullptr;
  TTreeNode *n = GetFirstNode();
  for (int32_t i = 0; i < Index && n != nullptr; ++i)
    n = n->GetNext();
  return n;
}

TTreeNode *TTreeNodes::insertAt(QTreeWidgetItem *Parent, int32_t Index, const std::string &S,
                                void *Ptr) {
  auto *item = new QTreeWidgetItem(QStringList(QString::fromStdString(S)));
  auto *node = new TTreeNode(this, item);
  node->FData = Ptr;
  // The node's address goes into the item as an integer, and nodeOf casts it back.
  item->setData(0, kNodeRole, QVariant::fromValue(reinterpret_cast<quintptr>(node)));
  FOwner->applyFlags(item);
  {
    // Adding an item may move Qt's current item: that is no user change.
    FlagGuard guard(FOwner->FInternal);
    if (Parent != nullptr)
      Parent->insertChild(Index, item);
    else
      FOwner->FTree->insertTopLevelItem(Index, item);
  }
  // Each insertion adds one to FCount, matched by one decrement in deleteNode.
  ++FCount;
  return node;
}

TTreeNode *TTreeNodes::Add(TTreeNode *Sibling, const std::string &S) {
  return AddObject(Sibling, S, nullptr);
}

TTreeNode *TTreeNodes::AddObject(TTreeNode *Sibling, const std::string &S, void *Ptr) {
  // The new node joins the sibling's parent; a null or top-level sibling makes it top-level.
  QTreeWidgetItem *p = Sibling != nullptr ? Sibling->FItem->parent() : nullptr;
  // Inserting at the child count appends: with three children the index is 3.
  const int32_t n = p != nullptr ? p->childCount() : FOwner->FTree->topLevelItemCount();
  return insertAt(p, n, S, Ptr);
}

TTreeNode *TTreeNodes::AddFirst(TTreeNode *Sibling, const std::string &S) {
  return insertAt(Sibling != nullptr ? Sibling->FItem->parent() : nullptr, 0, S, nullptr);
}

TTreeNode *TTreeNodes::AddChild(TTreeNode *Parent, const std::string &S) {
  return AddChildObject(Parent, S, nullptr);
}

TTreeNode *TTreeNodes::AddChildObject(TTreeNode *Parent, const std::string &S, void *Ptr) {
  QTreeWidgetItem *p = Parent != nullptr ? Parent->FItem : nullptr;
  const int32_t n = p != nullptr ? p->childCount() : FOwner->FTree->topLevelItemCount();
  return insertAt(p, n, S, Ptr);
}

TTreeNode *TTreeNodes::AddChildFirst(TTreeNode *Parent, const std::string &S) {
  return AddChildObjectFirst(Parent, S, nullptr);
}

TTreeNode *TTreeNodes::AddChildObjectFirst(TTreeNode *Parent, const std::string &S, void *Ptr) {
  return insertAt(Parent != nullptr ? Parent->FItem : nullptr, 0, S, Ptr);
}

TTreeNode *TTreeNodes::Insert(TTreeNode *Sibling, const std::string &S) {
  if (Sibling == nullptr)
    return Add(nullptr, S);
  // Inserting at the sibling's index pushes the sibling down. Before a node at index 2, the new
  // node takes 2 and the sibling moves to 3.
  return insertAt(Sibling->FItem->parent(), Sibling->Index(), S, nullptr);
}

void TTreeNodes::Delete(TTreeNode *Node) {
  // A null node, or one from another tree, is ignored.
  if (Node == nullptr || Node->FOwner != this)
    return;
  TTreeNode *before = FOwner->Selected();
  deleteNode(Node, true);
  TTreeNode *after = FOwner->Selected();
  // Deleting Qt's current item happens under FInternal, so the signal handler stays silent. The
  // change is reported here instead, and only when a node was selected before.
  if (after != before && before != nullptr)
    // The selected node went away with the deleted ones.
    FOwner->Change(after);
}

// Post-order: children go first, from the last one. Each node is reported while its item still
// exists, so OnDeletion can still read its text.
void TTreeNodes::deleteNode(TTreeNode *Node, bool Notify) {
  // Children first, each reported before it goes.
  while (Node->FItem->childCount() > 0)
    deleteNode(FOwner->nodeOf(Node->FItem->child(Node->FItem->childCount() - 1)), Notify);
  if (Notify)
    FOwner->Delete(Node);
  {
    // Deleting the item may move Qt's current item; the guard keeps the signal handler from asking
    // and reporting.
    FlagGuard guard(FOwner->FInternal);
    delete Node->FItem;
  }
  delete Node;
  --FCount;
}

// Repainting stays off across the whole deletion. After an OnDeletion for every node, one
// OnChange(nullptr) follows if something was selected.
void TTreeNodes::Clear() {
  BeginUpdate();
  QTreeWidget *t = FOwner->FTree;
  TTreeNode *before = FOwner->Selected();
  while (t->topLevelItemCount() > 0)
    deleteNode(FOwner->nodeOf(t->topLevelItem(t->topLevelItemCount() - 1)), true);
  EndUpdate();
  if (before != nullptr)
    FOwner->Change(nullptr);
}

// A nesting counter: only the outermost BeginUpdate/EndUpdate pair switches repainting, and an
// EndUpdate at zero does nothing.
void TTreeNodes::BeginUpdate() {
  if (FUpdateCount++ == 0)
    FOwner->FTree->setUpdatesEnabled(false);
}

void TTreeNodes::EndUpdate() {
  if (FUpdateCount > 0 && --FUpdateCount == 0)
    FOwner->FTree->setUpdatesEnabled(true);
}

// ---- TCustomTreeView --------------------------------------------------------------------

TCustomTreeView::TCustomTreeView(TComponent *AOwner)
    : TWinControl(AOwner), FTree(new TTreeViewWidget(this)) {
  SetSizeKind(skDrawing);
  FTree->setColumnCount(1);
  FTree->header()->hide();
  FTree->setSelectionMode(QAbstractItemView::SingleSelection);
  // Editing starts by key or by a click on the selected item; applyFlags withholds the editable
  // flag while ReadOnly is set.
  FTree->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
  // Created after FTree, because TTreeNodes works on the tree widget.
  FItems = std::make_unique<TTreeNodes>(this);
  SetInnerWidget(FTree);
  // The viewport receives the clicks on the rows, so the filter sits there.
  FTree->viewport()->installEventFilter(this);
  SetTabStop(true);
  SetColor(clWindow);
  SetBounds(0, 0, 121, 97);

  // FInternal set means the code made this change under a guard, and the handler must stay out.
  QObject::connect(FTree, &QTreeWidget::itemExpanded, FTree, [this](QTreeWidgetItem *it) {
    if (FInternal)
      return;
    try {
      TTreeNode *n = nodeOf(it);
      if (n == nullptr)
        return;
      // The user opened it: ask now, and close it again when refused.
      QPointer<QWidget> alive(this);
      // A handler may destroy the control, so alive is checked before this is touched again.
      const bool allow = CanExpand(n);
      if (!alive)
        return;
      if (!allow) {
        FlagGuard guard(FInternal);
        // Closing the item again under the guard keeps the undo from being taken as a user
        // collapse.
        it->setExpanded(false);
        return;
      }
      Expand(n);
    } catch (...) {
      // Exceptions from handlers are not let through Qt's signal dispatch; they go to the
      // application's handler.
      Application()->HandleException(this);
    }
  });
  QObject::connect(FTree, &QTreeWidget::itemCollapsed, FTree, [this](QTreeWidgetItem *it) {
    if (FInternal)
      return;
    try {
      TTreeNode *n = nodeOf(it);
      if (n == nullptr)
        return;
      QPointer<QWidget> alive(this);
      const bool allow = CanCollapse(n);
      if (!alive)
        return;
      if (!allow) {
        FlagGuard guard(FInternal);
        it->setExpanded(true);
        return;
      }
      Collapse(n);
    } catch (...) {
      Application()->HandleException(this);
    }
  });
  QObject::connect(FTree, &QTreeWidget::currentItemChanged, FTree,
                   [this](QTreeWidgetItem *cur, QTreeWidgetItem *prev) {
                     if (FInternal)
                       return;
                     try {
                       TTreeNode *n = nodeOf(cur);
                       QPointer<QWidget> alive(this);
                       const bool allow = CanChange(n);
                       if (!alive)
                         return;
                       if (!allow) {
                         FlagGuard guard(FInternal);
                         // Qt has already moved the current item, so the previous one is restored.
                         // If there was none, Qt's selection is cleared too.
                         FTree->setCurrentItem(prev);
                         if (prev == nullptr)
                           FTree->clearSelection();
                         return;
                       }
                       Change(n);
                     } catch (...) {
                       Application()->HandleException(this);
                     }
                   });
}

TCustomTreeView::~TCustomTreeView() {
  // Signals are cut and FInternal is raised before the nodes are freed, so deleting items calls no
  // handler on a view being destroyed.
  QObject::disconnect(FTree, nullptr, FTree, nullptr);
  FTree->viewport()->removeEventFilter(this);
  FInternal = true;
  // The nodes go while FTree still exists, since ~TTreeNodes deletes the tree's items.
  FItems.reset();
}

TTreeNode *TCustomTreeView::nodeOf(QTreeWidgetItem *Item) const {
  if (Item == nullptr)
    return nullptr;
  // An item without the role data yields 0, so nullptr.
  return reinterpret_cast<TTreeNode *>(Item->data(0, kNodeRole).value<quintptr>());
}

void TCustomTreeView::applyFlags(QTreeWidgetItem *Item) const {
  Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
  if (!FReadOnly)
    f |= Qt::ItemIsEditable;
  Item->setFlags(f);
}

TTreeNode *TCustomTreeView::Selected() const { return nodeOf(FTree->currentItem()); }

void TCustomTreeView::SetSelected(TTreeNode *Value) {
  // A node from another view is ignored.
  if (Value != nullptr && Value->TreeView() != this)
    return;
  if (Value == nullptr) {
    // Clearing an empty selection asks and reports nothing.
    if (FTree->currentItem() == nullptr)
      return;
    if (!CanChange(nullptr))
      return;
    {
      FlagGuard guard(FInternal);
      FTree->setCurrentItem(nullptr);
      FTree->clearSelection();
    }
    Change(nullptr);
    return;
  }
  // No guard here: Qt's currentItemChanged signal runs the handler, which asks OnChanging and
  // fires OnChange. If Value is already current, Qt emits nothing.
  FTree->setCurrentItem(Value->FItem); // asks and reports through the signal
}

void TCustomTreeView::setExpanded(TTreeNode *Node, bool Value) {
  // When the node is already in the wanted state, nothing is asked or reported.
  if (Node->FItem->isExpanded() == Value)
    return;
  QPointer<QWidget> alive(this);
  if (Value ? !CanExpand(Node) : !CanCollapse(Node))
    return;
  // The handler may have destroyed the control even if it allowed the change.
  if (!alive)
    return;
  {
    FlagGuard guard(FInternal);
    Node->FItem->setExpanded(Value);
  }
  if (Value)
    Expand(Node);
  else
    Collapse(Node);
}

void TCustomTreeView::FullExpand() {
  // Each top-level node is expanded along with all its descendants.
  for (TTreeNode *n = FItems->GetFirstNode(); n != nullptr; n = n->getNextSibling())
    n->Expand(true);
}

void TCustomTreeView::FullCollapse() {
  for (TTreeNode *n = FItems->GetFirstNode(); n != nullptr; n = n->getNextSibling())
    n->Collapse(true);
}

TTreeNode *TCustomTreeView::GetNodeAt(int32_t X, int32_t Y) const {
  // X and Y are control coordinates; points outside the viewport, such as the frame or bevels,
  // give nullptr.
  const QPoint p = FTree->viewport()->mapFrom(this, QPoint(X, Y));
  if (!FTree->viewport()->rect().contains(p))
    return nullptr;
  return nodeOf(FTree->itemAt(p));
}


void TCustomTreeView::SetShowRoot(bool Value) {
  FShowRoot = Value;
  FTree->setRootIsDecorated(Value);
}

void TCustomTreeView::SetReadOnly(bool Value) {
  if (Value == FReadOnly)
    return;
  FReadOnly = Value;
  // Every existing node gets the new flags, in tree order.
  for (TTreeNode *n = FItems->GetFirstNode(); n != nullptr; n = n->GetNext())
    applyFlags(n->FItem);
}

void TCustomTreeView::SetHotTrack(bool Value) {
  FHotTrack = Value;
  FTree->setMouseTracking(true);
  FTree->viewport()->setAttribute(Qt::WA_Hover, Value);
}

int32_t TCustomTreeView::Indent() const { return FTree->indentation(); }
void TCustomTreeView::SetIndent(int32_t Value) {
  // Negative values pass the check and are clamped to 0, so -5 gives an indentation of 0.
  CheckPixels("Indent", Value, INT32_MIN, TControl::MaxExtent);
  FTree->setIndentation(Value < 0 ? 0 : Value);
}

bool TCustomTreeView::CanExpand(TTreeNode *Node) {
  // Allowed unless a handler clears the flag, so with no OnExpanding every node may expand.
  bool allow = true;
  if (OnExpanding)
    OnExpanding(this, Node, allow);
  return allow;
}

void TCustomTreeView::Expand(TTreeNode *Node) {
  if (OnExpanded)
    OnExpanded(this, Node);
}

bool TCustomTreeView::CanCollapse(TTreeNode *Node) {
  bool allow = true;
  if (OnCollapsing)
    OnCollapsing(this, Node, allow);
  return allow;
}

void TCustomTreeView::Collapse(TTreeNode *Node) {
  if (OnCollapsed)
    OnCollapsed(this, Node);
}

bool TCustomTreeView::CanChange(TTreeNode *Node) {
  bool allow = true;
  if (OnChanging)
    OnChanging(this, Node, allow);
  return allow;
}

void TCustomTreeView::Change(TTreeNode *Node) {
  if (OnChange)
    OnChange(this, Node);
}

void TCustomTreeView::Delete(TTreeNode *Node) {
  if (OnDeletion)
    OnDeletion(this, Node);
}

bool TCustomTreeView::eventFilter(QObject *Watched, QEvent *e) {
  const QEvent::Type t = e->type();
  // Only presses, releases, double clicks and moves are handled here; other events go to
  // TWinControl.
  const bool mouse = t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease ||
                     t == QEvent::MouseButtonDblClick || t == QEvent::MouseMove;
  if (!mouse || FTree == nullptr)
    return TWinControl::eventFilter(Watched, e);
  if (!isEnabled())
    return true; // no input while disabled (Qt would hand it to the parent)
  try {
    auto *me = static_cast<QMouseEvent *>(e);
    if (Watched == FTree->viewport()) {
      // The rows take the mouse in the viewport: the handlers get control
      // coordinates, then the tree goes on with the event.
      const QPoint p = FTree->viewport()->mapTo(this, me->position().toPoint());
      // A copy in control coordinates goes to the control's input handling. Returning false lets
      // the tree still process the original.
      QMouseEvent copy(t, QPointF(p), QPointF(p), me->globalPosition(), me->button(), me->buttons(),
                       me->modifiers());
      TControl::handleInput(&copy);
      return false;
    }
    if (Watched == FTree) {
      // Sent to the tree itself (as the test support does): pass it on to
      // the viewport, where the rows are.
      const QPoint p = FTree->viewport()->mapFrom(FTree, me->position().toPoint());
      // Re-sent to the viewport in its own coordinates, where this filter sees it again. Returning
      // true keeps the tree from handling the original.
      QMouseEvent copy(t, QPointF(p), QPointF(p), me->globalPosition(), me->button(), me->buttons(),
                       me->modifiers());
      QCoreApplication::sendEvent(FTree->viewport(), &copy);
      return true;
    }
  } catch (...) {
    Application()->HandleException(this);
    // A failing handler consumes the event.
    return true;
  }
  return TWinControl::eventFilter(Watched, e);
}

TTreeView::TTreeView(TComponent *AOwner) : TCustomTreeView(AOwner) {}
TTreeView::~TTreeView() = default;

} // namespace zyr

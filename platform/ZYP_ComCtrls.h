// Tree view: TCustomTreeView/TTreeView over a Qt tree widget, with its nodes
// (TTreeNode) kept in TTreeNodes.
//
// Nodes belong to the view's TTreeNodes: they are created by its Add...
// methods and freed by Delete or Clear (OnDeletion fires for every node
// removed, children before their parent). A node pointer stays valid until
// its node is deleted.
//
// Expansion and selection ask first (OnExpanding, OnCollapsing, OnChanging
// with a flag the handler may clear) and report afterwards (OnExpanded,
// OnCollapsed, OnChange), whether the user or the program caused them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/ZYP_Controls.h"
#include "platform/ZYP_StdCtrls.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace zyr {

class TTreeNodes;
class TCustomTreeView;

class ZYRPLATFORM_EXPORT TTreeNode {
public:
  TTreeNode(const TTreeNode &) = delete;
  TTreeNode &operator=(const TTreeNode &) = delete;

  std::string Text() const;
  void SetText(const std::string &Value);
  // Free for the program; the view never looks at it.
  void *Data() const { return FData; }
  void SetData(void *Value) { FData = Value; }

  // nullptr for a top-level node.
  TTreeNode *Parent() const;
  // Direct children.
  int32_t Count() const;
  // The child at Index (0-based); nullptr outside.
  TTreeNode *Item(int32_t Index) const;
  // Position among its siblings (0-based).
  int32_t Index() const;
  // 0 for top-level nodes.
  int32_t Level() const;
  // True when the node has children or shows an expand button without them
  // (SetHasChildren(true)).
  bool HasChildren() const;
  void SetHasChildren(bool Value);

  bool Expanded() const;
  // Expands (asking OnExpanding) or collapses (asking OnCollapsing).
  void SetExpanded(bool Value);
  void Expand(bool Recurse);
  void Collapse(bool Recurse);
  // Expands the ancestors (asking OnExpanding, from the top down) and
  // scrolls the view until the node's row is shown.
  void MakeVisible();
  bool Selected() const;
  // Selecting asks OnChanging; deselecting leaves no node selected.
  void SetSelected(bool Value);

  TTreeNode *GetFirstChild() const { return Item(0); }
  TTreeNode *GetLastChild() const { return Item(Count() - 1); }
  TTreeNode *getNextSibling() const;
  TTreeNode *getPrevSibling() const;
  // The next node in tree order (children first, then siblings, then the
  // parents' next siblings); nullptr after the last.
  TTreeNode *GetNext() const;

  // Deletes the node with its children (firing OnDeletion).
  void Delete();
  void DeleteChildren();

  // The node's row in the view's client coordinates; empty when it is not
  // shown (a collapsed parent, scrolled out).
  TRect DisplayRect(bool TextOnly) const;

  TTreeNodes *Owner() const { return FOwner; }
  TCustomTreeView *TreeView() const;

private:
  friend class TTreeNodes;
  friend class TCustomTreeView;
  TTreeNode(TTreeNodes *AOwner, QTreeWidgetItem *AItem) : FOwner(AOwner), FItem(AItem) {}
  ~TTreeNode() = default;
  TTreeNodes *FOwner;
  QTreeWidgetItem *FItem;
  void *FData = nullptr;
};

class ZYRPLATFORM_EXPORT TTreeNodes {
public:
  explicit TTreeNodes(TCustomTreeView *AOwner);
  ~TTreeNodes();
  TTreeNodes(const TTreeNodes &) = delete;
  TTreeNodes &operator=(const TTreeNodes &) = delete;

  // All nodes of the tree.
  int32_t Count() const { return FCount; }
  // The node at Index in tree order (GetFirstNode, then GetNext); nullptr
  // outside.
  TTreeNode *Item(int32_t Index) const;
  TTreeNode *GetFirstNode() const;

  // A new last (first) sibling of Sibling; a top-level node when Sibling is
  // nullptr.
  TTreeNode *Add(TTreeNode *Sibling, const std::string &S);
  TTreeNode *AddFirst(TTreeNode *Sibling, const std::string &S);
  TTreeNode *AddObject(TTreeNode *Sibling, const std::string &S, void *Ptr);
  // A new last (first) child of Parent; a top-level node when Parent is
  // nullptr.
  TTreeNode *AddChild(TTreeNode *Parent, const std::string &S);
  TTreeNode *AddChildFirst(TTreeNode *Parent, const std::string &S);
  TTreeNode *AddChildObject(TTreeNode *Parent, const std::string &S, void *Ptr);
  TTreeNode *AddChildObjectFirst(TTreeNode *Parent, const std::string &S, void *Ptr);
  // A new node just before Sibling (a last top-level node when nullptr).
  TTreeNode *Insert(TTreeNode *Sibling, const std::string &S);
  void Delete(TTreeNode *Node);
  void Clear();
  // Stops repainting while many nodes change.
  void BeginUpdate();
  void EndUpdate();

  TCustomTreeView *Owner() const { return FOwner; }

private:
  friend class TTreeNode;
  friend class TCustomTreeView;
  TTreeNode *insertAt(QTreeWidgetItem *Parent, int32_t Index, const std::string &S, void *Ptr);
  void deleteNode(TTreeNode *Node, bool Notify);
  TCustomTreeView *FOwner;
  int32_t FCount = 0;
  int32_t FUpdateCount = 0;
};

using TTVExpandingEvent =
    std::function<void(TObject *Sender, TTreeNode *Node, bool &AllowExpansion)>;
using TTVCollapsingEvent =
    std::function<void(TObject *Sender, TTreeNode *Node, bool &AllowCollapse)>;
using TTVExpandedEvent = std::function<void(TObject *Sender, TTreeNode *Node)>;
using TTVChangingEvent = std::function<void(TObject *Sender, TTreeNode *Node, bool &AllowChange)>;
using TTVChangedEvent = std::function<void(TObject *Sender, TTreeNode *Node)>;

class ZYRPLATFORM_EXPORT TCustomTreeView : public TWinControl {
  Q_OBJECT
  ZYR_PROP_ENUM_DEF(BevelInner, zyr::stdctrls_enums::TBevelCut, bvRaised)
  ZYR_PROP_ENUM_DEF(BevelOuter, zyr::stdctrls_enums::TBevelCut, bvLowered)
  ZYR_PROP_DEF(INT, BevelWidth, 1)
  ZYR_PROP_ENUM_DEF(BorderStyle, zyr::forms_enums::TFormBorderStyle, bsSingle)
  ZYR_PROP_DEF(INT, BorderWidth, 0)
  ZYR_PROP_DEF(BOOL, HotTrack, false)
  ZYR_PROP(INT, Indent)
  ZYR_PROP_DEF(BOOL, ReadOnly, false)
  ZYR_PROP_DEF(BOOL, ShowButtons, true)
  ZYR_PROP_DEF(BOOL, ShowLines, true)
  ZYR_PROP_DEF(BOOL, ShowRoot, true)

public:
  explicit TCustomTreeView(TComponent *AOwner);
  ZYR_QT_PARENT_CONSTRUCTOR(TCustomTreeView)
  ~TCustomTreeView() override;

  TTreeNodes *Items() { return FItems.get(); }
  // The selected node; nullptr when none.
  TTreeNode *Selected() const;
  // Asks OnChanging, then fires OnChange; nullptr clears the selection.
  void SetSelected(TTreeNode *Value);
  void FullExpand();
  void FullCollapse();
  // The node whose row holds the client point; nullptr when none.
  TTreeNode *GetNodeAt(int32_t X, int32_t Y) const;

  // Expand buttons before nodes with children: boxed plus and minus signs
  // in the classic look, the style's arrows in the themed one.
  bool ShowButtons() const { return FShowButtons; }
  void SetShowButtons(bool Value);
  // Dotted lines joining the nodes to their parents and siblings (the
  // classic look only).
  bool ShowLines() const { return FShowLines; }
  void SetShowLines(bool Value);
  // Buttons and lines for the top-level nodes too.
  bool ShowRoot() const { return FShowRoot; }
  void SetShowRoot(bool Value);
  // Node texts cannot be edited by the user (F2 or a click on the selected
  // node edits them otherwise).
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value);
  // Highlights the node under the mouse.
  bool HotTrack() const { return FHotTrack; }
  void SetHotTrack(bool Value);
  // Pixels per level.
  int32_t Indent() const;
  void SetIndent(int32_t Value);

  TTVExpandingEvent OnExpanding;
  TTVExpandedEvent OnExpanded;
  TTVCollapsingEvent OnCollapsing;
  TTVExpandedEvent OnCollapsed;
  TTVChangingEvent OnChanging;
  TTVChangedEvent OnChange;
  TTVExpandedEvent OnDeletion;

  // ---- frame and bevels (ZYP_ComCtrls_look.cpp) ----
  // bsSingle (default): the sunken frame; bsNone: no frame.
  TBorderStyle BorderStyle() const { return NativeFrame() ? bsSingle : bsNone; }
  void SetBorderStyle(TBorderStyle Value);
  // Bevels drawn inside the frame while BevelKind is not bkNone: the outer
  // one, then the inner one, BevelWidth pixels each (bvNone: none).
  TBevelCut BevelInner() const { return FBevelInner; }
  void SetBevelInner(TBevelCut Value);
  TBevelCut BevelOuter() const { return FBevelOuter; }
  void SetBevelOuter(TBevelCut Value);
  int32_t BevelWidth() const { return FBevelWidth; }
  // At least 1.
  void SetBevelWidth(int32_t Value);
  // Pixels of empty space in Color between the bevels and the nodes (0 or
  // more).
  int32_t BorderWidth() const { return FBorderWidth; }
  void SetBorderWidth(int32_t Value);

protected:
  // The classic look (default: connecting lines, boxed plus and minus
  // buttons) or the themed one (the style's arrows, no lines).
  bool ClassicLook() const { return FClassicLook; }
  void SetClassicLook(bool Value);
  void FrameChanged() override;
  virtual bool CanExpand(TTreeNode *Node);
  virtual void Expand(TTreeNode *Node);
  virtual bool CanCollapse(TTreeNode *Node);
  virtual void Collapse(TTreeNode *Node);
  virtual bool CanChange(TTreeNode *Node);
  virtual void Change(TTreeNode *Node);
  // A node is being deleted (fires OnDeletion).
  virtual void Delete(TTreeNode *Node);

  bool eventFilter(QObject *Watched, QEvent *e) override;

private:
  friend class TTreeNode;
  friend class TTreeNodes;
  friend class TTreeViewWidget;
  TTreeNode *nodeOf(QTreeWidgetItem *Item) const;
  void setExpanded(TTreeNode *Node, bool Value);
  void applyFlags(QTreeWidgetItem *Item) const;
  // Margins for the bevels and the border width; repaint.
  void applyLook();
  QTreeWidget *FTree;
  std::unique_ptr<TTreeNodes> FItems;
  bool FInternal = false;
  bool FShowButtons = true;
  bool FShowLines = true;
  bool FShowRoot = true;
  bool FReadOnly = false;
  bool FHotTrack = false;
  bool FClassicLook = true;
  TBevelCut FBevelInner = bvRaised;
  TBevelCut FBevelOuter = bvLowered;
  int32_t FBevelWidth = 1;
  int32_t FBorderWidth = 0;
};

class ZYRPLATFORM_EXPORT TTreeView : public TCustomTreeView {
  Q_OBJECT

public:
  explicit TTreeView(TComponent *AOwner);
  ZYR_QT_PARENT_CONSTRUCTOR(TTreeView)
  ~TTreeView() override;
};

} // namespace zyr

// Tree view driven through the test support: building and walking nodes,
// expansion that a handler may refuse or fill lazily, selection with
// OnChanging/OnChange, deletion reports.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ZYP_ComCtrls.h"
#include "platform/ZYP_Forms.h"
#include "platform/ZYP_TestSupport.h"

using namespace zyr;

namespace {

// The tree is made with the form as owner and parent; only the form is held by unique_ptr, and the
// fixture never deletes the tree itself.
struct TreeFixture : ::testing::Test {
  std::unique_ptr<TForm> Form;
  TTreeView *Tree = nullptr;
  void SetUp() override {
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(0, 0, 400, 300);
    Tree = new TTreeView(Form.get());
    Tree->SetParent(Form.get());
    Tree->SetBounds(10, 10, 300, 250);
  }
  // Texts of all nodes in tree order, children indented by one blank per level.
  std::string Outline() const {
    // GetNext walks depth-first and also visits the children of collapsed nodes: the nodes test
    // expands nothing, yet its outline shows every child.
    std::string s;
    for (TTreeNode *n = Tree->Items()->GetFirstNode(); n != nullptr; n = n->GetNext())
      s += std::string(size_t(n->Level()), ' ') + n->Text() + "|";
    return s;
  }
  // Gives a point 40 pixels in from the left of the node's display rectangle and halfway down it,
  // for hit tests and clicks.
  static TPoint Centre(TTreeNode *n) {
    const TRect r = n->DisplayRect(false);
    return TPoint(r.Left + 40, (r.Top + r.Bottom) / 2);
  }
};

using TreeNodes = TreeFixture;

TEST_F(TreeNodes, AddingPlacesNodesAndWalkingFindsThem) {
  TTreeNodes *it = Tree->Items();
  // Add(node) puts the new node last among the siblings of node, Insert puts it before node, and
  // AddFirst puts it first among them. The Child forms do the same among node's children. Item on
  // the list counts every node in tree order (top 0, a 1, a1 2, a2 3) and gives null outside 0..7.
  // Item on a node counts only its children. Index is the position among siblings: b follows top
  // and a, so its index is 2.
  TTreeNode *a = it->Add(nullptr, "a");
  TTreeNode *b = it->Add(a, "b");
  TTreeNode *a2 = it->AddChild(a, "a2");
  TTreeNode *a1 = it->AddChildFirst(a, "a1");
  TTreeNode *a3 = it->Add(a1, "a3"); // last sibling of a1
  it->Insert(a3, "a25");
  TTreeNode *top = it->AddFirst(b, "top");
  it->AddChildObject(b, "b1", &a);
  EXPECT_EQ(Outline(), "top|a| a1| a2| a25| a3|b| b1|");
  EXPECT_EQ(it->Count(), 8);
  EXPECT_EQ(it->Item(3), a2);
  EXPECT_EQ(it->Item(8), nullptr);
  EXPECT_EQ(it->Item(-1), nullptr);
  EXPECT_EQ(a->Count(), 4);
  EXPECT_EQ(a->Item(1), a2);
  EXPECT_EQ(a->Item(4), nullptr);
  EXPECT_EQ(a->GetFirstChild(), a1);
  EXPECT_EQ(a->GetLastChild(), a3);
  EXPECT_EQ(a1->getNextSibling(), a2);
  EXPECT_EQ(a1->getPrevSibling(), nullptr);
  EXPECT_EQ(a3->getNextSibling(), nullptr);
  EXPECT_EQ(a2->Parent(), a);
  EXPECT_EQ(a->Parent(), nullptr);
  EXPECT_EQ(a2->Index(), 1);
  EXPECT_EQ(b->Index(), 2);
  EXPECT_EQ(a2->Level(), 1);
  EXPECT_EQ(top->Level(), 0);
  EXPECT_TRUE(a->HasChildren());
  EXPECT_FALSE(top->HasChildren());
  // HasChildren can be set on a node with no children, so it shows an expand button before any
  // child exists.
  top->SetHasChildren(true); // a button without children
  EXPECT_TRUE(top->HasChildren());
  EXPECT_EQ(b->Item(0)->Data(), &a);
  a1->SetText("first");
  EXPECT_EQ(a1->Text(), "first");
}

TEST_F(TreeNodes, DeletionReportsEveryNodeChildrenFirst) {
  TTreeNodes *it = Tree->Items();
  TTreeNode *a = it->Add(nullptr, "a");
  TTreeNode *a1 = it->AddChild(a, "a1");
  it->AddChild(a1, "a11");
  it->AddChild(a, "a2");
  it->Add(a, "b");
  std::vector<std::string> gone;
  // OnDeletion reports children before their parent. DeleteChildren keeps the node itself, and
  // Clear reports the two remaining top nodes, a and b.
  Tree->OnDeletion = [&](TObject *Sender, TTreeNode *Node) {
    EXPECT_EQ(Sender, Tree);
    gone.push_back(Node->Text());
  };
  a1->Delete();
  EXPECT_EQ(gone, (std::vector<std::string>{"a11", "a1"}));
  EXPECT_EQ(Outline(), "a| a2|b|");
  EXPECT_EQ(it->Count(), 3);
  gone.clear();
  a->DeleteChildren();
  EXPECT_EQ(gone, (std::vector<std::string>{"a2"}));
  EXPECT_FALSE(a->HasChildren());
  gone.clear();
  it->Clear();
  EXPECT_EQ(gone.size(), 2u);
  EXPECT_EQ(it->Count(), 0);
  EXPECT_EQ(it->GetFirstNode(), nullptr);
}

using TreeExpansion = TreeFixture;

TEST_F(TreeExpansion, OnExpandingCanRefuse) {
  TTreeNode *a = Tree->Items()->Add(nullptr, "a");
  Tree->Items()->AddChild(a, "child");
  bool allow = false;
  std::vector<std::string> log;
  // A refused expansion leaves the node closed and does not call OnExpanded. SetExpanded(true)
  // asks again, and once the node is open, a further call asks nothing.
  Tree->OnExpanding = [&](TObject *Sender, TTreeNode *Node, bool &AllowExpansion) {
    EXPECT_EQ(Sender, Tree);
    log.push_back("expanding " + Node->Text());
    AllowExpansion = allow;
  };
  Tree->OnExpanded = [&](TObject *, TTreeNode *Node) { log.push_back("expanded " + Node->Text()); };
  a->Expand(false);
  EXPECT_FALSE(a->Expanded());
  EXPECT_EQ(log, (std::vector<std::string>{"expanding a"}));
  allow = true;
  a->SetExpanded(true);
  EXPECT_TRUE(a->Expanded());
  EXPECT_EQ(log, (std::vector<std::string>{"expanding a", "expanding a", "expanded a"}));
  a->SetExpanded(true); // already open: not asked again
  EXPECT_EQ(log.size(), 3u);
}

TEST_F(TreeExpansion, KeyboardExpansionAsksAndCanBeRefused) {
  TTreeNode *a = Tree->Items()->Add(nullptr, "a");
  Tree->Items()->AddChild(a, "child");
  Tree->SetSelected(a);
  bool allow = false;
  int asked = 0;
  Tree->OnExpanding = [&](TObject *, TTreeNode *Node, bool &AllowExpansion) {
    EXPECT_EQ(Node, a);
    ++asked;
    AllowExpansion = allow;
  };
  // Right on the selected node goes through the same OnExpanding as Expand. Left asks
  // OnCollapsing; its first answer is a refusal, so a collapse takes two presses.
  SendKey(Tree, VK_RIGHT);
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(a->Expanded());
  allow = true;
  SendKey(Tree, VK_RIGHT);
  EXPECT_EQ(asked, 2);
  EXPECT_TRUE(a->Expanded());
  // Left collapses, asking OnCollapsing.
  int collapsing = 0;
  Tree->OnCollapsing = [&](TObject *, TTreeNode *, bool &AllowCollapse) {
    ++collapsing;
    AllowCollapse = collapsing > 1;
  };
  SendKey(Tree, VK_LEFT);
  EXPECT_TRUE(a->Expanded());
  SendKey(Tree, VK_LEFT);
  EXPECT_FALSE(a->Expanded());
  EXPECT_EQ(collapsing, 2);
}

TEST_F(TreeExpansion, ExpandingReplacesADummyChildWithTheRealOnes) {
  // The lazy-loading pattern: a dummy child shows the button until the
  // node is first opened.
  static int loadedMark;
  TTreeNode *root = Tree->Items()->Add(nullptr, "root");
  Tree->Items()->AddChild(root, "Child");
  int loads = 0;
  // The handler never sets AllowExpansion, yet the node opens, so the flag starts out as allowed.
  // It swaps the "Child" placeholder for the real children while the expansion is under way.
  // Setting the data mark afterwards makes the later re-expansion skip loading, so loads stays 1.
  Tree->OnExpanding = [&](TObject *, TTreeNode *Node, bool &) {
    if (Node->Data() == &loadedMark)
      return;
    ++loads;
    Node->DeleteChildren();
    TTreeNode *first = Tree->Items()->AddChildFirst(Node, "alpha");
    Tree->Items()->Add(first, "beta");
    Node->SetData(&loadedMark);
  };
  root->Expand(false);
  EXPECT_EQ(Outline(), "root| alpha| beta|");
  EXPECT_TRUE(root->Expanded());
  root->Collapse(false);
  root->Expand(false);
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(Outline(), "root| alpha| beta|");
}

using TreeSelection = TreeFixture;

TEST_F(TreeSelection, ChangingCanRefuseAndChangeReports) {
  TTreeNode *a = Tree->Items()->Add(nullptr, "a");
  TTreeNode *b = Tree->Items()->Add(nullptr, "b");
  TTreeNode *c = Tree->Items()->Add(nullptr, "c");
  std::vector<std::string> changes;
  // Refusing c blocks both c->SetSelected(true) and the Down key, and a refused change calls no
  // OnChange. Clearing the selection reports a null node, logged as "-".
  Tree->OnChanging = [&](TObject *, TTreeNode *Node, bool &AllowChange) {
    AllowChange = Node != c;
  };
  Tree->OnChange = [&](TObject *Sender, TTreeNode *Node) {
    EXPECT_EQ(Sender, Tree);
    changes.push_back(Node != nullptr ? Node->Text() : "-");
  };
  Tree->SetSelected(a);
  EXPECT_EQ(Tree->Selected(), a);
  EXPECT_TRUE(a->Selected());
  c->SetSelected(true); // refused
  EXPECT_EQ(Tree->Selected(), a);
  SendKey(Tree, VK_DOWN);
  EXPECT_EQ(Tree->Selected(), b);
  SendKey(Tree, VK_DOWN); // c refused
  EXPECT_EQ(Tree->Selected(), b);
  EXPECT_EQ(changes, (std::vector<std::string>{"a", "b"}));
  Tree->SetSelected(nullptr);
  EXPECT_EQ(Tree->Selected(), nullptr);
  EXPECT_EQ(changes.back(), "-");
}

TEST_F(TreeSelection, ClickSelectsTheNodeUnderTheMouse) {
  TTreeNode *a = Tree->Items()->Add(nullptr, "a");
  TTreeNode *b = Tree->Items()->Add(nullptr, "b");
  // The form must be shown before rows get non-empty display rectangles; the assert below depends
  // on it. With two rows at the top, y 240 lies inside the 250-pixel tree but below every row, so
  // no node is there. One click gives one OnMouseDown and selects b.
  ShowAndActivate(Form.get());
  TTreeNode *changed = nullptr;
  int downs = 0;
  Tree->OnChange = [&](TObject *, TTreeNode *Node) { changed = Node; };
  Tree->OnMouseDown = [&](TObject *, TMouseButton, TShiftState, int32_t X, int32_t Y) {
    ++downs;
    EXPECT_EQ(Tree->GetNodeAt(X, Y), b);
  };
  const TPoint p = Centre(b);
  ASSERT_FALSE(b->DisplayRect(false).IsEmpty());
  EXPECT_EQ(Tree->GetNodeAt(p.X, p.Y), b);
  EXPECT_EQ(Tree->GetNodeAt(Centre(a).X, Centre(a).Y), a);
  EXPECT_EQ(Tree->GetNodeAt(p.X, 240), nullptr);
  SendClick(Tree, p.X, p.Y);
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(changed, b);
  EXPECT_EQ(Tree->Selected(), b);
}

TEST_F(TreeSelection, DeletingTheSelectedNodeReportsTheNewSelection) {
  TTreeNode *a = Tree->Items()->Add(nullptr, "a");
  TTreeNode *b = Tree->Items()->Add(nullptr, "b");
  Tree->SetSelected(b);
  int changes = 0;
  Tree->OnChange = [&](TObject *, TTreeNode *) { ++changes; };
  // Deleting the selected node moves the selection and calls OnChange once; deleting the last node
  // leaves no selection.
  b->Delete();
  EXPECT_NE(Tree->Selected(), b);
  EXPECT_EQ(changes, 1);
  a->Delete();
  EXPECT_EQ(Tree->Selected(), nullptr);
}

TEST_F(TreeExpansion, MakeVisibleOpensTheAncestorsAndScrollsToTheNode) {
  ShowAndActivate(Form.get());
  TTreeNodes *it = Tree->Items();
  // The 40 rows push "outer" below the visible area, and "leaf" starts inside two collapsed
  // parents with an empty rectangle. MakeVisible expands the ancestors outermost first, through
  // OnExpanding, leaves the leaf itself closed and scrolls until its bottom fits in the client
  // height.
  for (int i = 0; i < 40; ++i)
    it->Add(nullptr, "row " + std::to_string(i));
  TTreeNode *outer = it->Add(nullptr, "outer");
  TTreeNode *inner = it->AddChild(outer, "inner");
  TTreeNode *leaf = it->AddChild(inner, "leaf");
  std::vector<std::string> asked;
  Tree->OnExpanding = [&](TObject *, TTreeNode *Node, bool &) { asked.push_back(Node->Text()); };
  ASSERT_TRUE(leaf->DisplayRect(false).IsEmpty());
  leaf->MakeVisible();
  EXPECT_EQ(asked, (std::vector<std::string>{"outer", "inner"}));
  EXPECT_TRUE(outer->Expanded());
  EXPECT_TRUE(inner->Expanded());
  EXPECT_FALSE(leaf->Expanded());
  const TRect r = leaf->DisplayRect(false);
  ASSERT_FALSE(r.IsEmpty());
  EXPECT_LE(r.Bottom, Tree->ClientHeight());
  EXPECT_EQ(Tree->GetNodeAt(Centre(leaf).X, Centre(leaf).Y), leaf);
}

} // namespace

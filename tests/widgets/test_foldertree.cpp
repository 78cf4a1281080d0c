// Folder tree on a scratch folder tree: lazy loading, order, selection by
// path and by the user, refreshing, creating and removing folders.
#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "platform/ZYP_Forms.h"
#include "platform/ZYP_TestSupport.h"
#include "snapshot.h"
#include "tests/support/qt_host.h"
#include "tests/support/scratch_dir.h"
#include "widgets/ZYR_FolderTree.h"

using namespace zyr;
using zyr::testing_support::ScratchDir;
using zyr::widget_testing::WriteSnapshot;

namespace {

struct FolderTreeFixture : ::testing::Test {
  ScratchDir tmp;
  std::unique_ptr<TForm> Form;
  TFolderTree *Tree = nullptr;
  int Clicks = 0, DirChanges = 0;

  void SetUp() override {
    ASSERT_FALSE(tmp.path.empty());
    // beta: files only; Alpha: only a dot folder; gamma: a folder with a
    // folder, and a link back up.
    tmp.MakeDir("beta");
    tmp.MakeFile("beta/file.txt");
    tmp.MakeDir("Alpha/.hidden/inner");
    tmp.MakeDir("gamma/sub/deep");
    tmp.MakeDir(".dot");
    tmp.MakeFile("plain.txt");
    ASSERT_EQ(symlink(tmp.path.c_str(), (tmp.path + "gamma/up").c_str()), 0);

    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(0, 0, 400, 500);
    Tree = new TFolderTree(Form.get());
    Tree->SetBounds(0, 0, 380, 480);
    Tree->SetParent(Form.get());
    Tree->OnClick = [this](TObject *) { ++Clicks; };
    Tree->OnDirChanged = [this](TObject *s) {
      EXPECT_EQ(s, Tree);
      ++DirChanges;
    };
  }

  // The node of Path (a sub-path of the scratch folder, "" for itself).
  TTreeNode *NodeOf(const std::string &rel) {
    const std::string want = tmp.path + rel + (rel.empty() || rel.back() == '/' ? "" : "/");
    for (TTreeNode *n = Tree->Items()->GetFirstNode(); n != nullptr; n = n->GetNext())
      if (Tree->PathOfNode(n) == want)
        return n;
    return nullptr;
  }
  static std::string Children(TTreeNode *n) {
    std::string s;
    for (TTreeNode *c = n->GetFirstChild(); c != nullptr; c = c->getNextSibling())
      s += c->Text() + "|";
    return s;
  }
  static bool Loaded(TTreeNode *n) {
    return n->Data() == reinterpret_cast<void *>(uintptr_t(TFolderTree::SubFoldersLoaded));
  }
};

TEST_F(FolderTreeFixture, StartsAtTheRootWithItsDummyChild) {
  EXPECT_EQ(Tree->Directory(), "/");
  TTreeNode *root = Tree->Items()->GetFirstNode();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->Text(), "/");
  EXPECT_EQ(Tree->Selected(), root);
  EXPECT_EQ(Children(root), "Child|");
  EXPECT_FALSE(Loaded(root));
  EXPECT_FALSE(root->Expanded());
  EXPECT_TRUE(Tree->OldTreeStyle());
  Tree->SetOldTreeStyle(false);
  EXPECT_FALSE(Tree->OldTreeStyle());
}

TEST_F(FolderTreeFixture, ListsSortedWithoutCaseAndButtonsOnlyWhereFoldersAre) {
  ASSERT_TRUE(Tree->SelectPath(tmp.path));
  TTreeNode *top = NodeOf("");
  ASSERT_NE(top, nullptr);
  EXPECT_TRUE(Loaded(top));
  EXPECT_EQ(Children(top), "Alpha|beta|gamma|");
  EXPECT_FALSE(NodeOf("beta")->HasChildren());  // files only
  EXPECT_FALSE(NodeOf("Alpha")->HasChildren()); // a dot folder only
  EXPECT_EQ(Children(NodeOf("gamma")), "Child|");
  EXPECT_FALSE(Loaded(NodeOf("gamma")));
}

TEST_F(FolderTreeFixture, ExpandingLoadsOnceAndLinksAreFolders) {
  ASSERT_TRUE(Tree->SelectPath(tmp.path));
  TTreeNode *gamma = NodeOf("gamma");
  gamma->Expand(false);
  EXPECT_TRUE(Loaded(gamma));
  EXPECT_EQ(Children(gamma), "sub|up|");
  // The link back up is a folder with subfolders; opening it goes one level
  // round the loop and no further.
  TTreeNode *up = gamma->Item(1);
  EXPECT_EQ(Children(up), "Child|");
  up->Expand(false);
  EXPECT_EQ(Children(up), "Alpha|beta|gamma|");

  // Loaded nodes are not read again: a folder made since does not appear.
  tmp.MakeDir("gamma/later");
  gamma->Collapse(false);
  gamma->Expand(false);
  EXPECT_EQ(Children(gamma), "sub|up|");
  // Until the tree is refreshed.
  ASSERT_TRUE(Tree->RefreshTree());
  gamma = NodeOf("gamma");
  gamma->Expand(false);
  EXPECT_EQ(Children(gamma), "later|sub|up|");
}

TEST_F(FolderTreeFixture, UserExpandsWithTheKeyboardAndSelectsWithTheMouse) {
  ASSERT_TRUE(Tree->SelectPath(tmp.path));
  NodeOf("")->Expand(false);
  Tree->SetSelected(NodeOf("gamma"));
  Clicks = DirChanges = 0;
  SendKey(Tree, VK_RIGHT);
  TTreeNode *gamma = NodeOf("gamma");
  EXPECT_TRUE(gamma->Expanded());
  EXPECT_EQ(Children(gamma), "sub|up|");
  ShowAndActivate(Form.get());
  TTreeNode *sub = NodeOf("gamma/sub");
  ASSERT_NE(sub, nullptr);
  sub->MakeVisible();
  const TRect r = sub->DisplayRect(true);
  ASSERT_GT(r.Width(), 0);
  const TPoint p(r.Left + 20, (r.Top + r.Bottom) / 2);
  ASSERT_EQ(Tree->GetNodeAt(p.X, p.Y), sub) << r.Left << " " << r.Top << " " << r.Right;
  SendClick(Tree, p.X, p.Y);
  EXPECT_EQ(Tree->Selected(), sub);
  EXPECT_EQ(Tree->Directory(), tmp.path + "gamma/sub/");
  EXPECT_EQ(DirChanges, 1);
  EXPECT_GE(Clicks, 1);
  WriteSnapshot(Tree, "foldertree", 1);
}

TEST_F(FolderTreeFixture, SelectPathComparesWithCaseAndReportsOnce) {
  Clicks = DirChanges = 0;
  const std::string alpha = tmp.path + "Alpha";
  ASSERT_TRUE(Tree->SelectPath(alpha)); // no trailing "/" needed
  EXPECT_EQ(Tree->Directory(), alpha + "/");
  EXPECT_EQ(Tree->Selected()->Text(), "Alpha");
  EXPECT_EQ(Clicks, 1);
  EXPECT_EQ(DirChanges, 1);
  // Its ancestors are open, the node itself is loaded but closed.
  EXPECT_TRUE(NodeOf("")->Expanded());
  EXPECT_TRUE(Tree->Items()->GetFirstNode()->Expanded());

  // Paths that cannot be selected change nothing.
  TTreeNode *selected = Tree->Selected();
  const std::string refused[] = {
      tmp.path + "alpha",            // another name on this file system
      tmp.path + "missing",          // no such folder
      tmp.path + ".dot",             // a dot folder has no node
      tmp.path + "Alpha/.hidden/inner",
      tmp.path + "gamma/../beta",    // ".." has no node either
      tmp.path + "plain.txt",        // a file
      "relative/path",
      "",
  };
  for (const std::string &p : refused) {
    EXPECT_FALSE(Tree->SelectPath(p)) << p;
    EXPECT_EQ(Tree->Selected(), selected) << p;
    EXPECT_EQ(Tree->Directory(), alpha + "/") << p;
  }
  EXPECT_EQ(Clicks, 1);
  EXPECT_EQ(DirChanges, 1);

  // Selecting the selected folder again fires OnClick but no OnDirChanged.
  ASSERT_TRUE(Tree->SelectPath(tmp.path + "Alpha/"));
  EXPECT_EQ(Clicks, 2);
  EXPECT_EQ(DirChanges, 1);
}

TEST_F(FolderTreeFixture, RefreshAfterOutsideRemovalSelectsNearestAncestor) {
  ASSERT_TRUE(Tree->SelectPath(tmp.path + "gamma/sub/deep"));
  std::filesystem::remove_all(tmp.path + "gamma/sub");
  DirChanges = 0;
  EXPECT_TRUE(Tree->RefreshTree());
  EXPECT_EQ(Tree->Directory(), tmp.path + "gamma/");
  EXPECT_EQ(Tree->Selected(), NodeOf("gamma"));
  EXPECT_EQ(DirChanges, 1);
  // Nothing removed: the same folder again, no report.
  EXPECT_TRUE(Tree->RefreshTree());
  EXPECT_EQ(Tree->Directory(), tmp.path + "gamma/");
  EXPECT_EQ(DirChanges, 1);
}

TEST_F(FolderTreeFixture, MakeSubFolderCreatesLevelsInsideTheSelection) {
  ASSERT_TRUE(Tree->SelectPath(tmp.path + "beta"));
  DirChanges = 0;
  EXPECT_TRUE(Tree->MakeSubFolder("/a/b/"));
  EXPECT_TRUE(tmp.Exists("beta/a/b"));
  EXPECT_EQ(Tree->Directory(), tmp.path + "beta/a/b/");
  EXPECT_EQ(Tree->Selected()->Text(), "b");
  EXPECT_EQ(DirChanges, 1);
  // An existing folder is simply selected.
  ASSERT_TRUE(Tree->SelectPath(tmp.path + "beta"));
  EXPECT_TRUE(Tree->MakeSubFolder("a"));
  EXPECT_EQ(Tree->Directory(), tmp.path + "beta/a/");
}

TEST_F(FolderTreeFixture, MakeSubFolderRefusesUnsafeNamesAndCreatesNothing) {
  ASSERT_TRUE(Tree->SelectPath(tmp.path + "gamma"));
  const std::string outside = std::filesystem::path(tmp.path).parent_path().parent_path().string();
  const int before = tmp.Count();
  // Outside the scratch folder, "x" may exist already (another program's):
  // what counts is that no refused name makes it.
  const bool outsideBefore = std::filesystem::exists(outside + "/x");
  const char *const names[] = {
      "..", "a/../../x", "./x", "a//b", "\t", "\"", "x\ny", "a<b", "a>b", "a|b",
      "", "/", "//", "x/.", "up/x", // up is a link: the folder would lie elsewhere
  };
  for (const char *n : names) {
    EXPECT_FALSE(Tree->MakeSubFolder(n)) << n;
    EXPECT_EQ(Tree->Directory(), tmp.path + "gamma/") << n;
  }
  EXPECT_EQ(tmp.Count(), before);
  EXPECT_EQ(std::filesystem::exists(outside + "/x"), outsideBefore);
  EXPECT_FALSE(std::filesystem::exists(tmp.path + "x"));
}

TEST_F(FolderTreeFixture, RemoveSelectedFolderOnlyRemovesEmptyNonRootFolders) {
  EXPECT_FALSE(Tree->RemoveSelectedFolder()); // the root
  ASSERT_TRUE(Tree->SelectPath(tmp.path + "gamma/sub"));
  EXPECT_FALSE(Tree->RemoveSelectedFolder()); // not empty
  EXPECT_TRUE(tmp.Exists("gamma/sub/deep"));
  ASSERT_TRUE(Tree->SelectPath(tmp.path + "gamma/up")); // a link: not removed
  EXPECT_FALSE(Tree->RemoveSelectedFolder());
  EXPECT_TRUE(tmp.Exists("gamma/up"));

  ASSERT_TRUE(Tree->SelectPath(tmp.path + "gamma/sub/deep"));
  DirChanges = 0;
  EXPECT_TRUE(Tree->RemoveSelectedFolder());
  EXPECT_FALSE(tmp.Exists("gamma/sub/deep"));
  EXPECT_EQ(Tree->Directory(), tmp.path + "gamma/sub/");
  EXPECT_EQ(DirChanges, 1);
  EXPECT_FALSE(Tree->Selected()->HasChildren());
}

TEST_F(FolderTreeFixture, GetSubDirsFillsTheListForExistingFolders) {
  TStringList list;
  list.Add("kept");
  EXPECT_FALSE(Tree->GetSubDirs(tmp.path + "missing", &list));
  EXPECT_EQ(list.CommaText(), "kept");
  list.Clear();
  EXPECT_FALSE(Tree->GetSubDirs(tmp.path + "beta", &list));
  EXPECT_EQ(list.Count(), 0);
  EXPECT_TRUE(Tree->GetSubDirs(tmp.path + "gamma", &list));
  EXPECT_EQ(list.CommaText(), "sub,up");
  EXPECT_EQ(list.Objects(0), TFolderTree::HasSubFolders());
  ASSERT_TRUE(Tree->SelectPath(tmp.path));
  list.Clear();
  EXPECT_TRUE(Tree->GetSubDirs(NodeOf(""), &list));
  EXPECT_EQ(list.CommaText(), "Alpha,beta,gamma");
  EXPECT_EQ(list.Objects(0), nullptr); // Alpha holds a dot folder only
  EXPECT_EQ(list.Objects(2), TFolderTree::HasSubFolders());
}

TEST_F(FolderTreeFixture, ResetGoesBackToTheRoot) {
  ASSERT_TRUE(Tree->SelectPath(tmp.path + "beta"));
  DirChanges = 0;
  Tree->Reset();
  EXPECT_EQ(Tree->Directory(), "/");
  EXPECT_EQ(DirChanges, 1);
  EXPECT_EQ(Tree->Items()->Count(), 2);
  Tree->Reset();
  EXPECT_EQ(DirChanges, 1);
}

TEST_F(FolderTreeFixture, ColorIsKeptWhileDisabled) {
  Tree->SetColor(0x00FFFF);
  Tree->SetEnabled(false);
  EXPECT_FALSE(Tree->Enabled());
  EXPECT_EQ(Tree->Color(), clBtnFace);
  Tree->SetEnabled(true);
  EXPECT_EQ(Tree->Color(), TColor(0x00FFFF));
  // Loading turns black into white.
  Tree->SetColor(0x000000);
  Tree->Loaded();
  EXPECT_EQ(Tree->Color(), TColor(0xFFFFFF));
  Tree->SetEnabled(false);
  Tree->SetEnabled(true);
  EXPECT_EQ(Tree->Color(), TColor(0xFFFFFF));
}

// OldTreeStyle draws the classic look (dotted lines, boxed plus and
// minus) or the themed one (the style's arrows, no lines), on light and
// dark palettes.
struct TreeStyleCase {
  const char *Name;
  bool Old;
  bool Dark;
};

void PrintTo(const TreeStyleCase &P, std::ostream *Os) { *Os << P.Name; }

struct FolderTreeStyle : FolderTreeFixture, ::testing::WithParamInterface<TreeStyleCase> {};

TEST_P(FolderTreeStyle, LinesOnlyInTheOldStyle) {
  const TreeStyleCase &p = GetParam();
  qt_host::PaletteGuard guard;
  QApplication::setPalette(p.Dark ? qt_host::DarkPalette() : qt_host::LightPalette());
  EXPECT_TRUE(Tree->OldTreeStyle());
  Tree->SetOldTreeStyle(p.Old);
  ShowAndActivate(Form.get());
  ASSERT_TRUE(Tree->SelectPath(tmp.path + "gamma"));
  Tree->SetSelected(nullptr);
  FlushPaint(Tree);
  TBitmap g;
  GrabControl(Tree, g);
  if (const char *dir = std::getenv("ZYR_TEST_PNG_DIR"))
    g.SaveToFile(std::string(dir) + "/foldertree_" + p.Name + ".png");
  // The background beside beta's short name (the long list has a scroll
  // bar at the right).
  TTreeNode *beta = NodeOf("beta");
  ASSERT_NE(beta, nullptr);
  const TRect betaRect = beta->DisplayRect(true);
  const TColor bg = g.Canvas()->Pixels(betaRect.Left + 100, (betaRect.Top + betaRect.Bottom) / 2);
  auto marks = [&](TTreeNode *n) {
    const TRect r = n->DisplayRect(true);
    int k = 0;
    for (int y = r.Top; y < r.Bottom; ++y)
      for (int x = std::max(0, r.Left - 2 * Tree->Indent()); x < r.Left - 1; ++x)
        k += g.Canvas()->Pixels(x, y) != bg;
    return k;
  };
  // "beta" has no subfolders: beside it only lines.
  ASSERT_FALSE(beta->DisplayRect(true).IsEmpty());
  if (p.Old)
    EXPECT_GT(marks(beta), beta->DisplayRect(true).Height() / 2);
  else
    EXPECT_EQ(marks(beta), 0);
  // "gamma" is open: a minus box (classic) or an open arrow (themed).
  EXPECT_GT(marks(NodeOf("gamma")), 5);
}

INSTANTIATE_TEST_SUITE_P(Palettes, FolderTreeStyle,
                         ::testing::Values(TreeStyleCase{"old_light", true, false},
                                           TreeStyleCase{"old_dark", true, true},
                                           TreeStyleCase{"themed_light", false, false},
                                           TreeStyleCase{"themed_dark", false, true}),
                         [](const ::testing::TestParamInfo<TreeStyleCase> &I) {
                           return std::string(I.param.Name);
                         });

} // namespace

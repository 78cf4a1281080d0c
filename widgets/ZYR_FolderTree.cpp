/*
 * Tree of the folders below "/" that reads the disk lazily. A folder with listable subfolders gets
 * one dummy child, so it shows an expand button. On first expansion, ProcessExpanding replaces the
 * dummy with the real children and marks the node loaded in its Data. FDirectory holds the path of
 * the selected node. Change, Reset and RefreshTree update it and fire OnDirChanged only when it
 * differs from before. SelectPath rebuilds the tree and walks down it by name, and MakeSubFolder
 * and RemoveSelectedFolder change the disk, then select through SelectPath.
 */
#include "widgets/ZYR_FolderTree.h"

#include <algorithm>
#include <cstdint>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "base/ZYR_filesys.h"
#include "base/ZYR_stringl.h"
#include "platform/ZYP_Screen.h"
#include "platform/ZYP_SysUtils.h"

namespace zyr {

namespace {

// The SubFoldersLoaded value is used as a pointer, only ever compared by identity with a node's
// Data.
void *loadedMark() { return reinterpret_cast<void *>(uintptr_t(TFolderTree::SubFoldersLoaded)); }

bool isLoaded(const TTreeNode *Node) { return Node->Data() == loadedMark(); }

// A listable folder name: not hidden, not "." or "..".
bool listable(const std::string &Name) { return !Name.empty() && Name[0] != '.'; }

// The first entry below Dir (ending in "/") that is a folder and listable.
bool hasListableSubFolder(const std::string &Dir) {
  // Stops at the first listable folder, since only whether one exists matters.
  TSearchRec sr;
  for (int32_t r = FindFirst(Dir + "*", faDirectory, sr); r == 0; r = FindNext(sr))
    if ((sr.Attr & faDirectory) != 0 && listable(sr.Name))
      return true;
  return false;
}

// The path split at "/" into its non-empty parts.
std::vector<std::string> pathParts(const std::string &Path) {
  std::vector<std::string> parts;
  size_t b = 0;
  // With "<=", the part after the last slash is kept. Empty parts from a leading, doubled or
  // trailing slash are skipped, so "/usr/lib/" gives {"usr", "lib"}.
  while (b <= Path.size()) {
    size_t e = Path.find('/', b);
    if (e == std::string::npos)
      e = Path.size();
    if (e > b)
      parts.push_back(Path.substr(b, e - b));
    b = e + 1;
  }
  return parts;
}

// Shows the hourglass for the scope's lifetime, and restores the earlier screen cursor on any
// exit, including an exception.
struct CursorScope {
  TCursor Old;
  CursorScope() : Old(Screen()->Cursor()) { Screen()->SetCursor(crHourGlass); }
  ~CursorScope() { Screen()->SetCursor(Old); }
};

// The earlier value is restored rather than false, so a nested scope leaves an outer one still
// set.
struct FlagScope {
  bool &Flag;
  bool Old;
  explicit FlagScope(bool &f) : Flag(f), Old(f) { Flag = true; }
  ~FlagScope() { Flag = Old; }
};

} // namespace

TFolderTree::TFolderTree(TComponent *AOwner) : TCustomTreeView(AOwner) {
  SetReadOnly(true);
  // Remembers the enabled colour, which SetEnabled(true) puts back.
  FColorBak = Color();
}

TFolderTree::~TFolderTree() = default;

// A -1 pointer, which differs from nullptr, is stored with each name that has subfolders.
TObject *TFolderTree::HasSubFolders() { return reinterpret_cast<TObject *>(intptr_t(-1)); }

// ---- window, colour, style ---------------------------------------------------------------

void TFolderTree::SetParent(TWinControl *AParent) {
  TWinControl *old = Parent();
  TCustomTreeView::SetParent(AParent);
  // A new, different parent rebuilds the tree through CreateWnd and Reset.
  if (AParent != nullptr && AParent != old)
    CreateWnd();
}

void TFolderTree::CreateWnd() { Reset(); }

void TFolderTree::HandleCreated() {
  TCustomTreeView::HandleCreated();
  if (Parent() == nullptr) // a platform parent: SetParent creates it
    CreateWnd();
}

void TFolderTree::Loaded() {
  TCustomTreeView::Loaded();
  // A loaded black background is replaced by white.
  if (Color() == 0x000000)
    TCustomTreeView::SetColor(0xFFFFFF);
  FColorBak = Color();
  FullCollapse();
}

void TFolderTree::SetColor(TColor Value) {
  FColorBak = Value;
  TCustomTreeView::SetColor(Value);
}

void TFolderTree::SetEnabled(bool Value) {
  // The base SetColor is used so the grey shown while disabled does not overwrite FColorBak.
  TCustomTreeView::SetColor(Value ? FColorBak : clBtnFace);
  TCustomTreeView::SetEnabled(Value);
}

void TFolderTree::SetOldTreeStyle(bool Value) {
  if (Value == FUseOldStyle)
    return;
  FUseOldStyle = Value;
  SetClassicLook(Value);
}

// ---- loading ----------------------------------------------------------------------------

void TFolderTree::LoadDirNamesAndSort(const std::string &Path, TStringList *List) {
  if (List == nullptr)
    return;
  const std::string dir = EnsureTrailingChar(U'/', Path);
  TSearchRec sr;
  for (int32_t r = FindFirst(dir + "*", faDirectory, sr); r == 0; r = FindNext(sr))
    if ((sr.Attr & faDirectory) != 0 && listable(sr.Name))
      List->AddObject(sr.Name, hasListableSubFolder(dir + sr.Name + "/") ? HasSubFolders()
                                                                        : nullptr);
  // Without regard to case; names that differ only in case in byte order,
  // so the order never depends on the order the system reads them in.
  List->CustomSort([](const TStringList &L, int a, int b) {
    const int c = CompareText(L[a], L[b]);
    // For example, "a" and "A" compare equal without regard to case, and byte order then puts "A"
    // first.
    return c != 0 ? c : L[a].compare(L[b]);
  });
}

bool TFolderTree::GetSubDirs(const std::string &Path, TStringList *DirList) {
  // Names are appended to DirList, which is not cleared first.
  if (DirList == nullptr || !DirExists(Path))
    return false;
  LoadDirNamesAndSort(Path, DirList);
  return DirList->Count() > 0;
}

bool TFolderTree::GetSubDirs(TTreeNode *Node, TStringList *DirList) {
  if (Node == nullptr)
    return false;
  return GetSubDirs(StripTrailingChars(U'/', PathOfNode(Node)), DirList);
}

std::string TFolderTree::PathOfNode(TTreeNode *Node) const {
  // Texts are joined from the root down, each ending in "/". The root "/" plus "usr" and "lib"
  // gives "/usr/lib/", so every path ends in a slash.
  std::vector<TTreeNode *> chain;
  for (TTreeNode *n = Node; n != nullptr; n = n->Parent())
    chain.push_back(n);
  std::string path;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    path += EnsureTrailingChar(U'/', (*it)->Text());
  return path;
}

void TFolderTree::ProcessExpanding(TObject *, TTreeNode *Node, bool &AllowExpansion) {
  AllowExpansion = true;
  // While designing, or once a node is loaded, expansion is allowed without reading the disk.
  if (Node == nullptr || ComponentState().Contains(csDesigning) || isLoaded(Node))
    return;
  CursorScope busy;
  TStringList names;
  LoadDirNamesAndSort(PathOfNode(Node), &names);
  TTreeNodes *items = Items();
  items->BeginUpdate();
  // The dummy child goes away here.
  Node->DeleteChildren();
  // A folder with no listable subfolders is left unmarked and without children, so a later
  // expansion reads it again.
  if (names.Count() > 0) {
    Node->SetData(loadedMark());
    for (int i = 0; i < names.Count(); ++i) {
      TTreeNode *child = items->AddChild(Node, names[i]);
      if (names.Objects(i) == HasSubFolders())
        items->AddChild(child, DummyChildText);
    }
  }
  items->EndUpdate();
}

bool TFolderTree::CanExpand(TTreeNode *Node) {
  bool allow = true;
  ProcessExpanding(this, Node, allow);
  return allow;
}

void TFolderTree::BuildMainTree() {
  // With the flag set, Change ignores the selection events the rebuild causes.
  FlagScope rebuilding(FRebuilding);
  TTreeNodes *items = Items();
  items->BeginUpdate();
  items->Clear();
  TTreeNode *root = items->AddChild(nullptr, "/");
  items->AddChild(root, DummyChildText);
  items->EndUpdate();
  // No node is selected in the new tree (the toolkit may have made one
  // current on its own).
  SetSelected(nullptr);
}

// ---- selection ---------------------------------------------------------------------------

void TFolderTree::dirChanged(const std::string &Previous) {
  if (FDirectory != Previous && OnDirChanged)
    OnDirChanged(this);
}

void TFolderTree::Change(TTreeNode *Node) {
  if (FRebuilding)
    return;
  // Click runs before FDirectory changes, so its handlers still see the previous folder.
  Click();
  const std::string previous = FDirectory;
  FDirectory = PathOfNode(Node);
  TCustomTreeView::Change(Node);
  dirChanged(previous);
}

void TFolderTree::Reset() {
  const std::string previous = FDirectory;
  FDirectory = "/";
  BuildMainTree();
  SetSelected(Items()->GetFirstNode());
  FullCollapse();
  dirChanged(previous);
}

bool TFolderTree::SelectPath(const std::string &Path) {
  // A trailing slash makes the path comparable with PathOfNode.
  const std::string path = EnsureTrailingChar(U'/', Path);
  if (path.empty() || path[0] != '/' || !DirExists(path))
    return false;
  // Each part must be a node the tree lists: checked before the tree is
  // rebuilt, so a path that cannot be selected changes nothing.
  const std::vector<std::string> parts = pathParts(path);
  std::string partial = "/";
  for (const std::string &p : parts) {
    // Each level must be listable and must exist, and its parent must be readable and searchable.
    // A path with a hidden part is therefore refused.
    if (!listable(p) || !DirExists(partial + p) || access(partial.c_str(), R_OK | X_OK) != 0)
      return false;
    partial += p + "/";
  }

  BuildMainTree();
  TTreeNode *node = Items()->GetFirstNode();
  bool allow = true;
  // Loading the root first gives the walk its first children.
  ProcessExpanding(this, node, allow);
  for (const std::string &p : parts) {
    node->Expand(false);
    TTreeNode *next = nullptr;
    for (TTreeNode *c = node->GetFirstChild(); c != nullptr; c = c->getNextSibling())
      if (c->Text() == p) {
        next = c;
        break;
      }
    if (next == nullptr)
      break; // changed on disk meanwhile: the deepest node found is selected
    node = next;
    ProcessExpanding(this, node, allow);
  }
  SetSelected(node);
  node->MakeVisible();
  if (CanFocus())
    SetFocus();
  // True only when the selected node's path matches the request. If a part vanished meanwhile, a
  // shallower node stays selected and the result is false.
  return PathOfNode(node) == path;
}

bool TFolderTree::RefreshTree() {
  const std::string previous = FDirectory;
  bool ok = SelectPath(FDirectory);
  // Climbs one parent at a time until a folder can be selected or the path runs out.
  while (!ok && !FDirectory.empty()) {
    FDirectory = ParentDir(FDirectory);
    ok = SelectPath(FDirectory);
  }
  dirChanged(previous);
  return ok;
}

// ---- changing folders --------------------------------------------------------------------

bool TFolderTree::MakeSubFolder(const std::string &FolderName) {
  TTreeNode *sel = Selected();
  if (sel == nullptr)
    return false;
  for (const char ch : FolderName) {
    const auto c = static_cast<unsigned char>(ch);
    // Control characters, DEL, double quotes, angle brackets and the pipe are refused.
    if (c < 32 || c == 127 || c == '"' || c == '<' || c == '>' || c == '|')
      return false;
  }
  std::string name = FolderName;
  // Leading and trailing slashes are stripped, so "/a/b/" becomes "a/b".
  while (!name.empty() && name.front() == '/')
    name.erase(0, 1);
  while (!name.empty() && name.back() == '/')
    name.pop_back();
  if (name.empty())
    return false;
  const std::string base = PathOfNode(sel);
  // No empty, "." or ".." part, and no existing level below the selected
  // folder that is a symbolic link: the new folder lies inside the selected
  // one.
  std::string level = base;
  size_t b = 0;
  for (;;) {
    size_t e = name.find('/', b);
    const std::string part = name.substr(b, e == std::string::npos ? std::string::npos : e - b);
    if (part.empty() || part == "." || part == "..")
      return false;
    level += part;
    struct stat st {};
    // A level that does not exist yet passes. An existing one passes only when it is not a
    // symbolic link.
    if (lstat(level.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
      return false;
    level += "/";
    if (e == std::string::npos)
      break;
    b = e + 1;
  }
  const std::string target = base + name;
  // Missing intermediate folders are created too.
  if (!ForceDirectories(target))
    return false;
  // The result is true once the folder exists, whatever SelectPath returns.
  SelectPath(target);
  return true;
}

bool TFolderTree::RemoveSelectedFolder() {
  TTreeNode *sel = Selected();
  // The root has no parent and is never removed.
  if (sel == nullptr || sel->Parent() == nullptr)
    return false;
  const std::string dir = PathOfNode(sel);
  if (!RemoveDir(dir))
    return false;
  // After removal, the parent folder becomes the selection.
  SelectPath(ParentDir(dir));
  return true;
}

} // namespace zyr

// TFolderTree: a read-only tree of the file system's folders, loaded lazily.
//
// One root node "/" stands for the whole file system. A node's subfolders
// are read the first time it is expanded; until then a node that has
// subfolders carries one dummy child "Child" so that it shows an expand
// button. Folders whose names begin with "." are not listed; symbolic links
// to folders are listed as folders (lazy loading keeps link loops harmless:
// a loop is only followed as far as the user expands it).
//
// Paths use "/" and name folders with a trailing "/". The selected folder is
// Directory and each change of it is reported through OnDirChanged.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ZYP_Classes.h"
#include "platform/ZYP_ComCtrls.h"
#include "platform/ZYP_Published.h"
#include "widgets/zyrwidgets_export.h"

namespace zyr {

class ZYRWIDGETS_EXPORT TFolderTree : public TCustomTreeView {
  Q_OBJECT
  // Black is read back as white (Loaded).
  ZYR_PROP_CONTROL_COLOR_DEF(clWindow)
  ZYR_PROP_DEF(BOOL, Enabled, true)
  ZYR_PROP_DEF(BOOL, OldTreeStyle, true)
  // The tree view's own settings it shows.
  ZYR_PROP_DEF(INT, BevelWidth, 1)
  ZYR_PROP_DEF(INT, BorderWidth, 0)
  ZYR_PROP_DEF(BOOL, HotTrack, false)
  ZYR_PROP(INT, Indent)
  ZYR_PROP_DEF(BOOL, ShowButtons, true)
  ZYR_PROP_DEF(BOOL, ShowLines, true)
  ZYR_PROP_DEF(BOOL, ShowRoot, true)

public:
  // The node data of a node whose subfolders are loaded.
  static constexpr uint32_t SubFoldersLoaded = 0xA5F016ED;
  // The text of the dummy child of a folder whose subfolders are not loaded.
  static constexpr const char *DummyChildText = "Child";

  explicit TFolderTree(TComponent *AOwner);
  ZYR_QT_PARENT_CONSTRUCTOR(TFolderTree)
  ~TFolderTree() override;

  void Loaded() override;
  // The first parent gives the control its window (CreateWnd); every later
  // change of parent re-creates it.
  void SetParent(TWinControl *AParent) override;

  // The path of the selected folder, with a trailing "/"; empty until the
  // control has its window.
  const std::string &Directory() const { return FDirectory; }

  // Writing stores the colour shown while enabled.
  TColor Color() const { return TCustomTreeView::Color(); }
  void SetColor(TColor Value);
  // Disabled, the tree shows the button face colour; enabled again, the
  // stored colour.
  bool Enabled() const { return TCustomTreeView::Enabled(); }
  void SetEnabled(bool Value);
  // The classic look (True: dotted lines, boxed plus and minus buttons, as
  // ShowLines and ShowButtons allow) or the file-browser look (the style's
  // arrows, no lines).
  bool OldTreeStyle() const { return FUseOldStyle; }
  void SetOldTreeStyle(bool Value);

  // Directory := "/", the tree rebuilt with the root selected and collapsed;
  // OnDirChanged when Directory changed.
  void Reset();
  // Selects the folder Path (absolute; names compared with regard to case),
  // expanding the nodes on the way. False, with the tree and the selection
  // unchanged, when the folder does not exist or a part of it has no node
  // (a folder whose name begins with ".", "." or ".." parts).
  bool SelectPath(const std::string &Path);
  // Rebuilds the tree and selects Directory again, or its nearest existing
  // ancestor; the result is that of the last SelectPath.
  bool RefreshTree();
  // Creates FolderName below the selected folder and selects it. Several
  // levels may be given, separated by "/" (leading and trailing ones are
  // removed). False, with nothing created, without a selection or for a
  // name holding an empty part, "." or "..", a control character or one of
  // '"' '<' '>' '|', or one that would be reached through a symbolic link
  // below the selected folder; false too when the folder cannot be made.
  bool MakeSubFolder(const std::string &FolderName);
  // Removes the selected folder when it is empty and selects its parent.
  // False without a selection, for the root, or when it cannot be removed.
  bool RemoveSelectedFolder();
  // Fills DirList as LoadDirNamesAndSort does when Path is a folder; true
  // when the list then holds a name. False (DirList untouched) otherwise.
  bool GetSubDirs(const std::string &Path, TStringList *DirList);
  // The same for the node's folder.
  bool GetSubDirs(TTreeNode *Node, TStringList *DirList);

  // The full path of a node: the texts of its ancestors and its own, each
  // followed by "/" unless it ends in one. "" for nullptr.
  std::string PathOfNode(TTreeNode *Node) const;

  // Appends to List the subfolders of Path (names not beginning with "."),
  // sorted without regard to case; a folder that itself has such
  // subfolders gets the object HasSubFolders. Nothing happens when the
  // folder cannot be read or List is nullptr.
  static void LoadDirNamesAndSort(const std::string &Path, TStringList *List);
  // The list object of a folder that has subfolders.
  static TObject *HasSubFolders();

  // Loads a node's subfolders the first time it is expanded (the tree's
  // expanding notification comes here); expansion is always allowed.
  void ProcessExpanding(TObject *Sender, TTreeNode *Node, bool &AllowExpansion);
  // Removes all nodes and adds the root node "/" with its dummy child.
  void BuildMainTree();

  TNotifyEvent OnDirChanged;

protected:
  // The window exists: the tree is built (Reset).
  virtual void CreateWnd();
  // Placed in a plain Qt widget (no platform parent), the control has its
  // window as well.
  void HandleCreated() override;
  bool CanExpand(TTreeNode *Node) override;
  // The selection changed: OnClick, Directory, OnChange, OnDirChanged.
  void Change(TTreeNode *Node) override;

private:
  void dirChanged(const std::string &Previous);
  std::string FDirectory;
  bool FUseOldStyle = true;
  TColor FColorBak;
  // Set while the tree is rebuilt: the selection that goes away with the
  // old nodes changes nothing.
  bool FRebuilding = false;
};

} // namespace zyr

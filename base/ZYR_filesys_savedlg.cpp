// The universal save dialog: one pass shows the selection, then checks the
// chosen name against the forbidden folder and for an existing file.
#include "base/ZYR_filesys_savedlg.h"

#include <climits>
#include <cstdlib>
#include <deque>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "base/ZYR_filesys.h"
#include "base/ZYR_filesys_p.h"
#include "base/ZYR_streams.h"
#include "base/ZYR_stringl.h"
#include "base/ZYR_zyrbase.h"
#include "platform/ZYP_SysUtils.h"

namespace zyr {

namespace {

// Path as the system would resolve it when a file is made there: every
// existing component resolved (links followed, also a final one, and a link
// to a name not made yet), missing ones taken as written with "." and ".."
// applied (as they would be once made: ".." out of a missing folder leads
// back to resolved ones); relative paths start at the current directory.
// Empty when the text is no Linux path or its links loop.
std::string resolvedPath(const std::string &Path) {
  if (Path.empty() || Path.find('\\') != std::string::npos || (Path.size() >= 2 && Path[1] == ':'))
    return std::string();
  auto components = [](const std::string &P) {
    std::deque<std::string> out;
    for (size_t b = 0; b <= P.size();) {
      const size_t e = std::min(P.find('/', b), P.size());
      if (e > b)
        out.push_back(P.substr(b, e - b));
      b = e + 1;
    }
    return out;
  };
  std::deque<std::string> pending = components(Path);
  std::vector<std::string> done; // resolved components
  if (Path[0] != '/') {
    char cwd[PATH_MAX + 1];
    if (getcwd(cwd, sizeof cwd) == nullptr)
      return std::string();
    for (std::string &c : components(cwd))
      done.push_back(std::move(c));
  }
  auto joined = [&done] {
    std::string p;
    for (const std::string &c : done)
      p += "/" + c;
    return p.empty() ? std::string("/") : p;
  };
  size_t known = done.size(); // the first `known` components exist
  int links = 0;
  while (!pending.empty()) {
    const std::string c = std::move(pending.front());
    pending.pop_front();
    if (c == ".")
      continue;
    if (c == "..") {
      if (!done.empty())
        done.pop_back();
      known = std::min(known, done.size());
      continue;
    }
    done.push_back(c);
    struct stat st {};
    // Below a missing folder nothing exists yet.
    if (known + 1 < done.size() || lstat(joined().c_str(), &st) != 0)
      continue;
    known = done.size();
    if (!S_ISLNK(st.st_mode))
      continue;
    std::vector<char> target(PATH_MAX + 1);
    const ssize_t n = readlink(joined().c_str(), target.data(), target.size() - 1);
    if (n <= 0 || ++links > 40)
      return std::string();
    const std::string t(target.data(), size_t(n));
    done.pop_back();
    if (t[0] == '/')
      done.clear();
    known = done.size();
    std::deque<std::string> more = components(t);
    pending.insert(pending.begin(), more.begin(), more.end());
  }
  return joined();
}

// Something is there that saving would replace; a folder does not count.
bool fileExists(const std::string &Name) {
  struct stat st {};
  if (Name.empty() || lstat(Name.c_str(), &st) != 0)
    return false;
  struct stat target {};
  return !(stat(Name.c_str(), &target) == 0 && S_ISDIR(target.st_mode));
}

// The user picked another file type: the name in the dialog takes the type's
// extension, taken from its first mask ("*.txt" gives ".txt"). Masks that
// give no plain extension ("*.*", "*", "data*.txt") leave the name alone.
void applyTypeExtension(TSaveDialog &Dialog) {
  const auto pairs = Dialog.FilterPairs();
  const int32_t ix = Dialog.FilterIndex();
  if (ix < 1 || ix > int32_t(pairs.size()))
    return;
  std::string mask = pairs[size_t(ix - 1)].second;
  mask = Trim(mask.substr(0, mask.find(';')));
  if (mask.size() < 2)
    return;
  const std::string ext = mask.substr(1);
  if (ext[0] != '.' || ext.find_first_of("*?") != std::string::npos)
    return;
  std::string name = Dialog.TypedFileName();
  if (name.empty())
    name = Dialog.FileName();
  name = StripPath(name);
  if (name.empty())
    return;
  Dialog.SetTypedFileName(StripExtension(name) + ext);
}

} // namespace

TUnivSaveDialog::TUnivSaveDialog(TComponent *AOwner) : TCommonDialog(AOwner) {}
TUnivSaveDialog::~TUnivSaveDialog() = default;
std::string TUnivSaveDialog::ClassName() const { return "TUnivSaveDialog"; }

bool TUnivSaveDialog::Execute() {
  // Bounded: handlers that answer No to every name (or a host that offers
  // the same refused name again and again) would otherwise never return.
  // Giving up confirms nothing, as a cancel, and FileName keeps the last
  // selection.
  for (int32_t pass = 0; pass < MaxSelections; ++pass) {
    switch (runPass()) {
    case PassEnd::Confirmed: return true;
    case PassEnd::Abandoned: return false;
    case PassEnd::Again: break;
    }
  }
  return false;
}

TUnivSaveDialog::PassEnd TUnivSaveDialog::runPass() {
  TModalResult action = mrCancel;
  if (FUseStdDiag) {
    action = selectWithStandardDialog();
  } else {
    if (!OnFileSelect)
      RaiseError<EZYRFileSysError>(this, "File select dialog is not assigned");
    OnFileSelect(this, FParams, action, FFileName);
  }
  if (action != mrOk)
    return PassEnd::Abandoned;

  const std::string dir = FFileName.substr(0, filesys_detail::FileNameStart(FFileName));
  if (isForbidden(FFileName, dir)) {
    // The host's handler decides; without one the folder is accepted.
    TModalResult reply = mrYes;
    if (OnForbiddenDir)
      OnForbiddenDir(this, dir, reply);
    if (reply == mrCancel)
      return PassEnd::Abandoned;
    if (reply != mrYes)
      return PassEnd::Again;
  }

  bool exists = false;
  if (FUseStdDiag)
    exists = fileExists(FFileName);
  else if (OnFileCheck)
    OnFileCheck(this, FFileName, exists);
  if (!exists)
    return PassEnd::Confirmed;

  if (!OnOverwrite)
    RaiseError<EZYRFileSysError>(this, "Overwrite dialog is not assigned");
  TModalResult reply = mrNo;
  OnOverwrite(this, FFileName, reply);
  switch (reply) {
  case mrCancel: return PassEnd::Abandoned;
  case mrYes: return PassEnd::Confirmed;
  case mrNo: return PassEnd::Again;
  default: RaiseError<EZYRFileSysError>(this, "Invalid reply argument from overwrite dialog");
  }
}

TModalResult TUnivSaveDialog::selectWithStandardDialog() {
  // Made and freed for each pass; freed also when an error ends the pass.
  auto SDiag = std::make_unique<TSaveDialog>(nullptr);

  TOpenStringArray tokens;
  Tokenize(ExtractParamAsString("filter"), "|", tokens);
  std::string filter;
  for (size_t i = 0; i + 1 < tokens.size(); i += 2)
    filter += (filter.empty() ? "" : "|") + tokens[i] + "|" + tokens[i + 1];
  SDiag->SetFilter(filter);
  // "ext" may be written with or without its point.
  std::string ext = ExtractParamAsString("ext");
  if (!ext.empty() && ext[0] == '.')
    ext.erase(0, 1);
  SDiag->SetTitle(ExtractParamAsString("caption"));
  SDiag->SetInitialDir(ExtractParamAsString("initialdir"));
  SDiag->SetFilterIndex(FFilterIndex);
  SDiag->SetFileName(FFileName);
  TSaveDialog *dialog = SDiag.get();
  SDiag->OnTypeChange = [dialog](TObject *) { applyTypeExtension(*dialog); };

  TModalResult action = mrCancel;
  if (SDiag->Execute()) {
    action = mrOk;
  } else if (const uint32_t err = CommDlgExtendedError(); err != 0) {
    RaiseError<EZYRFileSysError>(this,
                                 "Error in standard dialog (errnum = $" + IntToHex(err, 4) + ").");
  }
  FFileName = SDiag->FileName();
  FFilterIndex = SDiag->FilterIndex();
  if (!ext.empty() && !StripPath(FFileName).empty())
    FFileName = StripExtension(FFileName) + "." + ext;
  return action;
}

bool TUnivSaveDialog::isForbidden(const std::string &FileName, const std::string &Dir) const {
  if (FForbiddenDir.empty())
    return false;
  // A name without a folder goes into the current directory.
  const std::string dir = Dir.empty() ? std::string("./") : Dir;
  // "." and ".." resolved in the text, relative folders put below the
  // current directory, so that "/tmp/../data" cannot pass for "/data".
  if (filesys_detail::DirIsWithin(DOSToWinPath(dir), DOSToWinPath(FForbiddenDir)))
    return true;
  // Nor can a link to the forbidden folder (also with folders below it that
  // do not exist yet), a file name that is a link into it, or the forbidden
  // folder given through a link: the folder the file would land in counts.
  const std::string realForbidden = resolvedPath(FForbiddenDir);
  const std::string realFile = resolvedPath(FileName.size() > Dir.size() ? FileName : dir);
  if (realForbidden.empty() || realFile.empty())
    return false;
  const std::string realDir = FileName.size() > Dir.size()
                                  ? realFile.substr(0, std::max<size_t>(realFile.rfind('/'), 1))
                                  : realFile;
  return filesys_detail::DirIsWithin(realDir, realForbidden);
}

std::string TUnivSaveDialog::ExtractParamAsString(const std::string &ParName) const {
  return ScanForXMLAttrib(FParams, ParName);
}

std::string TUnivSaveDialog::requiredParam(const std::string &ParName) const {
  std::string value = ExtractParamAsString(ParName);
  if (value.empty())
    RaiseError<EZYRFileSysError>(this, ParName + " is not specified in property Parameters");
  return value;
}

int32_t TUnivSaveDialog::ExtractParamAsInt(const std::string &ParName) const {
  const std::string value = requiredParam(ParName);
  int32_t pos = 1;
  return ScanDecimalInString(value, pos);
}

double TUnivSaveDialog::ExtractParamAsDouble(const std::string &ParName) const {
  const std::string value = requiredParam(ParName);
  int32_t pos = 1;
  return ScanFloatInString(value, true, 3, pos);
}

} // namespace zyr

// TUnivSaveDialog: asks for the name of a file to save, through the
// platform's standard save dialog or a dialog of the host's own, and then
// applies the same checks in both cases (a forbidden folder, an existing
// file), each answered by an event handler.
#pragma once

#include "platform/ZYP_Published.h"

#include <cstdint>
#include <functional>
#include <string>

#include "base/zyrcore_export.h"
#include "platform/ZYP_Dialogs.h"

namespace zyr {

// The host's own file-select dialog: it gets Parameters, sets UserAction
// (mrOk to confirm; it starts as mrCancel) and may change SelectedFileName
// (it starts as the dialog's FileName).
using TOnFileSelectEvent =
    std::function<void(TObject *Sender, const std::string &Parameters, TModalResult &UserAction,
                       std::string &SelectedFileName)>;
// Whether FileName exists, when the host's own dialog is used (starts false).
using TOnFileCheckEvent =
    std::function<void(TObject *Sender, const std::string &FileName, bool &FileDoesExist)>;
// FileName exists: mrYes overwrites it, mrNo asks again, mrCancel gives up
// (starts as mrNo).
using TOnOverwriteEvent =
    std::function<void(TObject *Sender, const std::string &FileName, TModalResult &OverwriteReply)>;
// Path (the folder part of the chosen name) lies in ForbiddenDir: mrYes
// accepts it, mrCancel gives up, anything else asks again (starts as mrYes).
using TOnForbiddenDirEvent =
    std::function<void(TObject *Sender, const std::string &Path, TModalResult &ForbiddenDirReply)>;

class ZYRCORE_EXPORT TUnivSaveDialog : public TCommonDialog {
  Q_OBJECT
  ZYR_PROP(STR, Parameters)
  ZYR_PROP_DEF(BOOL, UseStandardDialog, true)

public:
  explicit TUnivSaveDialog(TComponent *AOwner);
  ~TUnivSaveDialog() override;
  std::string ClassName() const override;

  // Shows the selection until a name is confirmed (true, the name in
  // FileName), the user cancels or a handler gives up (false). Raises
  // EZYRFileSysError when the standard dialog fails, when a needed handler
  // is missing, and for an overwrite reply other than mrYes, mrNo, mrCancel.
  // After MaxSelections selections without a confirmed name it gives up as
  // a cancel would (false, nothing confirmed): a host whose handlers keep
  // answering the same way gets control back.
  bool Execute() override;
  // Far more selections than a person makes in one save.
  static constexpr int32_t MaxSelections = 1000;

  // Settings as XML attributes, name=value or name="value", names without
  // regard to case: filter ("Text files|*.txt|All files|*.*"), ext (forced
  // onto the chosen name when not empty), caption (the standard dialog's
  // title), initialdir (the folder it starts in).
  const std::string &Parameters() const { return FParams; }
  void SetParameters(const std::string &Value) { FParams = Value; }
  // Default true.
  bool UseStandardDialog() const { return FUseStdDiag; }
  void SetUseStandardDialog(bool Value) { FUseStdDiag = Value; }
  // The chosen name; also the name offered first. Kept between calls.
  const std::string &FileName() const { return FFileName; }
  void SetFileName(const std::string &Value) { FFileName = Value; }
  // 1-based file type of the standard dialog; default 1. Kept between calls.
  int32_t FilterIndex() const { return FFilterIndex; }
  void SetFilterIndex(int32_t Value) { FFilterIndex = Value; }
  // A folder that names may not lie in (or below), compared by whole path
  // components without regard to case, "/" and "\" alike, after "." and ".."
  // are resolved; also through symbolic links when both folders exist.
  // Empty forbids nothing.
  // A name there goes to OnForbiddenDir; without that handler it is taken.
  const std::string &ForbiddenDir() const { return FForbiddenDir; }
  void SetForbiddenDir(const std::string &Value) { FForbiddenDir = Value; }

  // The value of a key of Parameters; empty when it is missing.
  std::string ExtractParamAsString(const std::string &ParName) const;
  // The value read as a decimal integer; as a floating-point number with "."
  // or "," as decimal separator. Both raise EZYRFileSysError when the key is
  // missing or empty.
  int32_t ExtractParamAsInt(const std::string &ParName) const;
  double ExtractParamAsDouble(const std::string &ParName) const;

  TOnFileSelectEvent OnFileSelect;
  TOnFileCheckEvent OnFileCheck;
  TOnOverwriteEvent OnOverwrite;
  TOnForbiddenDirEvent OnForbiddenDir;

private:
  enum class PassEnd { Confirmed, Abandoned, Again };
  PassEnd runPass();
  TModalResult selectWithStandardDialog();
  // Whether saving FileName would put the file into the forbidden folder
  // (its folder part, Dir, taken as written or as the system resolves it).
  bool isForbidden(const std::string &FileName, const std::string &Dir) const;
  std::string requiredParam(const std::string &ParName) const;

  std::string FParams;
  std::string FFileName;
  bool FUseStdDiag = true;
  int32_t FFilterIndex = 1;
  std::string FForbiddenDir;
};

} // namespace zyr

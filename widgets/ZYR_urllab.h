// TUrlLab: a label that acts as a hyperlink. While the mouse is over it the
// label shows its active font; a click opens its URL: a web or mail address
// goes to the desktop's opener, an executable file is started with
// TaskParams as its arguments.
#pragma once

#include <string>
#include <vector>

#include "base/ZYR_zyrbase.h"
#include "platform/ZYP_StdCtrls.h"
#include "widgets/zyrurllab_export.h"

namespace zyr {

class ZYRURLLAB_EXPORT EZYRURLLabError : public EZYRError {
public:
  using EZYRError::EZYRError;
  ~EZYRURLLabError() override;
};

// Splits Params into arguments at blanks; double quotes group blanks into
// one argument and are removed. Nothing else is interpreted.
ZYRURLLAB_EXPORT std::vector<std::string> SplitTaskParams(const std::string &Params);

class ZYRURLLAB_EXPORT TUrlLab : public TCustomLabel {
  Q_OBJECT
  ZYR_PROP_DEF(PLAIN, URL, std::string())
  ZYR_PROP_DEF(STR, TaskParams, std::string())
  ZYR_PROP_OBJECT(FontActive, zyr::TFont)
  ZYR_PROP_ENUM_DEF(Alignment, zyr::types_enums::TAlignment, taLeftJustify)
  ZYR_PROP_DEF(BOOL, AutoSize, true)
  ZYR_PROP_DEF(BOOL, Transparent, false)
  ZYR_PROP_DEF(BOOL, WordWrap, false)

public:
  explicit TUrlLab(TComponent *AOwner);
  ZYR_QT_PARENT_CONSTRUCTOR(TUrlLab)
  ~TUrlLab() override;
  std::string ClassName() const override;
  void Loaded() override;

  // Stored without leading and trailing blanks. "http://", "https://" and
  // "mailto:" addresses (any letter case) are opened by the desktop; any
  // other value must name an executable file: an absolute path or a name
  // found on PATH.
  const std::string &URL() const { return FURL; }
  void SetURL(const std::string &Value);
  // Arguments of the program (see SplitTaskParams); blanks around removed.
  const std::string &TaskParams() const { return FTaskParams; }
  void SetTaskParams(const std::string &Value);
  // The font shown while the mouse is over the label.
  TFont *FontActive() { return &FFontActive; }
  const TFont *FontActive() const { return &FFontActive; }
  void SetFontActive(const TFont *Value);

  // Opens the URL, then fires OnClick. Raises EZYRURLLabError "URL of URLLab
  // is invalid", "Cannot open URL" or "Cannot start executable (errnum=N)";
  // OnClick then does not fire.
  void Click() override;

protected:
  void MouseEnter() override;
  void MouseLeave() override;

private:
  void repaintIfVisible();
  void openURL();
  std::string FURL;
  std::string FTaskParams;
  TFont FFontActive;
  TFont FFontNormal;
  bool FActiveShown = false;
};

} // namespace zyr

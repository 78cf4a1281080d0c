/*
 * Implements the hyperlink label. Mouse enter saves the current font as the normal font and shows
 * the active font, and mouse leave puts the normal font back; FActiveShown makes sure each swap
 * happens once per enter and leave. A click with a non-empty URL either passes a web or mail
 * address to the desktop service or finds a program for the URL and starts it with the split
 * TaskParams. Any failure throws EZYRURLLabError.
 */
#include "widgets/ZYR_urllab.h"

#include <algorithm>
#include <cctype>

#include "base/ZYR_stringl_text.h"
#include "platform/ZYP_Desktop.h"
#include "platform/ZYP_Screen.h"

namespace zyr {

EZYRURLLabError::~EZYRURLLabError() = default;

// Quotes only toggle grouping and are never copied. For example, `a  "b c" ""` gives "a", "b c"
// and "", because runs of blanks add nothing, and ab"c d"e gives "abc de".
std::vector<std::string> SplitTaskParams(const std::string &Params) {
  std::vector<std::string> args;
  std::string cur;
  bool inArg = false, quoted = false;
  for (char ch : Params) {
    // Setting inArg on a quote lets an empty pair "" produce an empty argument.
    if (ch == '"') {
      quoted = !quoted;
      inArg = true;
    } else if (ch == ' ' && !quoted) {
      if (inArg)
        args.push_back(cur);
      cur.clear();
      inArg = false;
    } else {
      cur += ch;
      inArg = true;
    }
  }
  // An unclosed quote still yields the text collected so far as the last argument.
  if (inArg)
    args.push_back(cur);
  return args;
}

TUrlLab::TUrlLab(TComponent *AOwner) : TCustomLabel(AOwner) { FFontActive.Assign(Font()); }

TUrlLab::~TUrlLab() = default;

std::string TUrlLab::ClassName() const { return "TUrlLab"; }

void TUrlLab::Loaded() {
  TCustomLabel::Loaded();
  // Once streaming has finished, Font holds the stored settings, so those become the normal font.
  FFontNormal.Assign(Font());
}

void TUrlLab::repaintIfVisible() {
  if (Visible())
    Invalidate();
}

void TUrlLab::SetURL(const std::string &Value) {
  FURL = StripLTBlanks(Value);
  repaintIfVisible();
}

void TUrlLab::SetTaskParams(const std::string &Value) {
  FTaskParams = StripLTBlanks(Value);
  repaintIfVisible();
}

void TUrlLab::SetFontActive(const TFont *Value) {
  FFontActive.Assign(Value);
  repaintIfVisible();
}

void TUrlLab::MouseEnter() {
  TCustomLabel::MouseEnter();
  // The FActiveShown check keeps a repeated enter from saving the active font as the normal one.
  if (!Enabled() || FActiveShown)
    return;
  // Taken here, not only after loading, so that a label made in code comes
  // back to its own font on leave.
  FFontNormal.Assign(Font());
  Font()->Assign(&FFontActive);
  FActiveShown = true;
}

void TUrlLab::MouseLeave() {
  TCustomLabel::MouseLeave();
  if (!Enabled() || !FActiveShown)
    return;
  Font()->Assign(&FFontNormal);
  FActiveShown = false;
}

namespace {

bool startsWithNoCase(const std::string &s, const char *prefix) {
  const size_t n = std::char_traits<char>::length(prefix);
  if (s.size() < n)
    return false;
  for (size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i])
      return false;
  return true;
}

// Shows the start-up cursor on a label until the scope ends.
class TBusyCursor {
public:
  // The destructor puts the saved cursor back, even when the guarded call throws.
  explicit TBusyCursor(TControl *C) : FControl(C), FSaved(C->Cursor()) { C->SetCursor(crAppStart); }
  ~TBusyCursor() { FControl->SetCursor(FSaved); }
  TBusyCursor(const TBusyCursor &) = delete;
  TBusyCursor &operator=(const TBusyCursor &) = delete;

private:
  TControl *FControl;
  TCursor FSaved;
};

} // namespace

void TUrlLab::openURL() {
  if (startsWithNoCase(FURL, "http://") || startsWithNoCase(FURL, "https://") ||
      startsWithNoCase(FURL, "mailto:")) {
    // The open runs in its own scope, so the cursor is restored before any exception is thrown.
    bool opened;
    {
      TBusyCursor busy(this);
      opened = DesktopService().OpenURL(FURL);
    }
    if (!opened)
      throw EZYRURLLabError(ComponentErrorText(*this, "Cannot open URL"));
    return;
  }
  const std::string program = FindExecutable(FURL);
  // An empty result means no program was found, and the URL is reported as invalid.
  if (program.empty())
    throw EZYRURLLabError(ComponentErrorText(*this, "URL of URLLab is invalid"));
  int err;
  {
    TBusyCursor busy(this);
    err = DesktopService().StartProgram(program, SplitTaskParams(FTaskParams));
  }
  if (err != 0)
    throw EZYRURLLabError(
        ComponentErrorText(*this, "Cannot start executable (errnum=" + std::to_string(err) + ")"));
}

void TUrlLab::Click() {
  // With an empty URL, only the base click runs.
  if (!FURL.empty())
    openURL();
  TCustomLabel::Click();
}

} // namespace zyr

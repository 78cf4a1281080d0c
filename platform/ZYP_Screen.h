// The screen: resolution, size and installed fonts.
#pragma once

#include <memory>
#include <string>

#include "platform/ZYP_Classes.h"

namespace zyr {

class ZYRPLATFORM_EXPORT TScreen : public TComponent {
public:
  TScreen();
  ~TScreen() override;
  // Logical resolution of the screen: always 96, so that pixel sizes do
  // not depend on the machine.
  int32_t PixelsPerInch() const { return 96; }
  // Size of the primary screen in pixels.
  int32_t Width() const;
  int32_t Height() const;
  // Installed font families, sorted (read once).
  TStringList *Fonts();
  // True when the installed family is an outline (TrueType-class) font that
  // scales smoothly; false for bitmap fonts and unknown names.
  bool IsOutlineFont(const std::string &Family) const;

private:
  std::unique_ptr<TStringList> FFonts;
};

// The application's screen object (created on first use; the application
// object must exist).
ZYRPLATFORM_EXPORT TScreen *Screen();

} // namespace zyr

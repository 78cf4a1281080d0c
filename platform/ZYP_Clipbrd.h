// The system clipboard: text and bitmaps.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ZYP_Graphics.h"

namespace zyr {

constexpr uint16_t CF_TEXT = 1;
constexpr uint16_t CF_BITMAP = 2;

class ZYRPLATFORM_EXPORT TClipboard : public TPersistent {
public:
  TClipboard();
  ~TClipboard() override;
  // UTF-8 text; empty when the clipboard holds none.
  std::string AsText() const;
  void SetAsText(const std::string &Text);
  // CF_TEXT or CF_BITMAP.
  bool HasFormat(uint16_t Format) const;
  void Clear();
  // Puts a TBitmap, a TPicture or another TGraphic on the clipboard as a
  // bitmap.
  void Assign(const TPersistent *Source) override;

protected:
  // Into a TBitmap or TPicture: EInvalidGraphic "The clipboard holds no
  // bitmap" when there is none.
  void AssignTo(TPersistent *Dest) const override;
};

// The application's clipboard object (the application object must exist).
ZYRPLATFORM_EXPORT TClipboard *Clipboard();

} // namespace zyr

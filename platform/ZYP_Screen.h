// The screen: resolution, size, installed fonts, the cursor table and the
// list of forms.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ZYP_Classes.h"
#include "platform/ZYP_Types.h"

class QCursor;

namespace zyr {

class TBitmap;
class TCustomForm;

// Cursor indices: the built-in shapes are negative; programs and libraries
// register their own images at positive indices of the screen's table.
using TCursor = int16_t;
constexpr TCursor crDefault = 0;
constexpr TCursor crNone = -1;
constexpr TCursor crArrow = -2;
constexpr TCursor crCross = -3;
constexpr TCursor crIBeam = -4;
constexpr TCursor crSizeNESW = -6;
constexpr TCursor crSizeNS = -7;
constexpr TCursor crSizeNWSE = -8;
constexpr TCursor crSizeWE = -9;
constexpr TCursor crUpArrow = -10;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crDrag = -12;
constexpr TCursor crNoDrop = -13;
constexpr TCursor crHSplit = -14;
constexpr TCursor crVSplit = -15;
constexpr TCursor crMultiDrag = -16;
constexpr TCursor crSQLWait = -17;
constexpr TCursor crNo = -18;
constexpr TCursor crAppStart = -19;
constexpr TCursor crHelp = -20;
constexpr TCursor crHandPoint = -21;
constexpr TCursor crSizeAll = -22;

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

  // The cursor shown over every window of the program while it is not
  // crDefault (an hourglass during a long computation); crDefault gives
  // each control its own cursor back.
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor Value);

  // Registers the image of cursor Index (> 0; other indices are ignored).
  // Mask, when given, has the image's size: its black pixels show the
  // image, white ones are transparent; without a mask pixels of clWhite
  // are transparent. The hot spot is in image pixels and is clamped into
  // the image. A registered index can be registered again (replaced).
  void SetCursorImage(TCursor Index, const TBitmap &Image, const TBitmap *Mask, int32_t HotX,
                      int32_t HotY);
  // True for the built-in shapes and for registered images.
  bool HasCursor(TCursor Index) const;
  // The hot spot of a registered image; (-1, -1) for other indices.
  TPoint CursorHotSpot(TCursor Index) const;

  // The Qt cursor of an index (platform code); crDefault and unknown
  // indices give the arrow.
  QCursor QtCursor(TCursor Index) const;

  // The forms that exist, in order of creation.
  int32_t FormCount() const { return int32_t(FForms.size()); }
  // nullptr outside 0..FormCount-1.
  TCustomForm *Forms(int32_t Index) const;
  // The form of the active window; nullptr when no form is active.
  TCustomForm *ActiveForm() const;

private:
  friend class TCustomForm;
  void addForm(TCustomForm *F);
  void removeForm(TCustomForm *F);
  std::unique_ptr<TStringList> FFonts;
  TCursor FCursor = crDefault;
  struct CursorImage;
  std::map<TCursor, std::shared_ptr<CursorImage>> FCursors;
  std::vector<TCustomForm *> FForms;
};

// The application's screen object (created on first use; the application
// object must exist).
ZYRPLATFORM_EXPORT TScreen *Screen();

} // namespace zyr

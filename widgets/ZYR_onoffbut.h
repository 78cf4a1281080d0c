// TOnOffBut: a two-state switch shown as a glyph picture (check box, radio
// button, slide switch, LED, lamp, arrow, smiley, traffic light and others)
// with up to four texts around it. Buttons with the same GroupIndex on the
// same parent behave like radio buttons.
//
// Each built-in style takes its glyphs from one picture resource holding a
// 2 x 2 sheet: top left on and enabled, top right off and enabled, bottom
// left on and disabled, bottom right off and disabled. Pixels of the key
// colour $EBBEEB are background.
#pragma once

#include "platform/ZYP_Published.h"

#include <cstdint>
#include <memory>
#include <string>

#include "base/ZYR_zyrbase.h"
#include "platform/ZYP_Controls.h"
#include "widgets/zyrwidgets_export.h"

namespace zyr {

inline namespace onoffbut_enums {
Q_NAMESPACE_EXPORT(ZYRWIDGETS_EXPORT)

enum TOnOffButStyle : uint8_t {
  oobsUser,
  oobsCheckbox,
  oobsRadioBut,
  oobsSlideTB,
  oobsSlideLR,
  oobsColSlideTB,
  oobsColSlideLR,
  oobsLedRedGreen,
  oobsArrowTopRgt,
  oobsArrowUpDown,
  oobsArrowLeftRight,
  oobsTrafficLPed,
  oobsBeveledLed,
  oobsSmileyYellow,
  oobsSmileyRedGrn,
  oobsBulb,
  oobsButLamp,
  oobsHDLeft,
  oobsHDRight,
  oobsUser1,
  oobsUser2,
  oobsUser3,
  oobsUser4,
  oobsUser5
};
Q_ENUM_NS(TOnOffButStyle)

// oobmNormalBut toggles on each press; oobmSpeedBut is on only while held.
enum TOOButMode : uint8_t { oobmNormalBut, oobmSpeedBut };
Q_ENUM_NS(TOOButMode)

// oomaNone: the mouse does nothing; oomaFocused: only presses inside the
// glyph count; oomaPlain: presses anywhere on the control count.
enum TOOButMouseAction : uint8_t { oomaNone, oomaFocused, oomaPlain };
Q_ENUM_NS(TOOButMouseAction)

} // namespace onoffbut_enums

// The picture resource of each style; empty for oobsUser.
ZYRWIDGETS_EXPORT extern const char *const OnOffButResNames[24];

// The key colour of the glyph pictures (background).
constexpr TColor OnOffButKeyColor = 0xEBBEEB;

class ZYRWIDGETS_EXPORT TOnOffBut : public TGraphicControl {
  Q_OBJECT
  ZYR_PROP_DEF(BOOL, OnOff, true)
  ZYR_PROP_ENUM_DEF(ButtonStyle, zyr::onoffbut_enums::TOnOffButStyle, oobsColSlideLR)
  ZYR_PROP_ENUM_DEF(Mode, zyr::onoffbut_enums::TOOButMode, oobmNormalBut)
  ZYR_PROP_ENUM_DEF(MouseAction, zyr::onoffbut_enums::TOOButMouseAction, oomaFocused)
  ZYR_PROP_DEF(INT, GroupIndex, 0)
  ZYR_PROP_DEF(BOOL, AllowAllOff, true)
  ZYR_PROP_DEF(BOOL, AutoCenter, true)
  ZYR_PROP_DEF(INT, LeftSpace, 35)
  ZYR_PROP_DEF(INT, TopSpace, 18)
  ZYR_PROP_DEF(STR, LeftText, std::string())
  ZYR_PROP_DEF(STR, TopText, std::string())
  ZYR_PROP_DEF(STR, BottomText, std::string())
  ZYR_PROP_DEF(STR, RightText, std::string())
  ZYR_PROP_ENUM_DEF(LeftTextAlignment, zyr::types_enums::TAlignment, taRightJustify)
  ZYR_PROP_ENUM_DEF(TopTextAlignment, zyr::types_enums::TAlignment, taCenter)
  ZYR_PROP_ENUM_DEF(BottomTextAlignment, zyr::types_enums::TAlignment, taCenter)
  ZYR_PROP_ENUM_DEF(RightTextAlignment, zyr::types_enums::TAlignment, taLeftJustify)
  ZYR_PROP_DEF(COLOR, ColorBackgnd, clBtnFace)
  ZYR_PROP_DEF(COLOR, ColorText, 0x000000)
  ZYR_PROP_ENUM_DEF(FrameStyle, zyr::zyrbase_enums::TFrameStyle, fsLowered)
  ZYR_PROP_ENUM_DEF(ColorScheme, zyr::zyrbase_enums::TColorScheme, csBWG)
  ZYR_PROP_DEF(BOOL, Transparent, false)

public:
  explicit TOnOffBut(TComponent *AOwner);
  ZYR_QT_PARENT_CONSTRUCTOR(TOnOffBut)
  ~TOnOffBut() override;

  // The state (True). Switching off a button that is on in a group whose
  // AllowAllOff is False is ignored; switching on turns the group's others
  // off.
  bool OnOff() const { return FOnOff; }
  void SetOnOff(bool Value);
  // Reloads the glyphs (oobsColSlideLR); EResNotFound for a picture that
  // the library does not hold.
  TOnOffButStyle ButtonStyle() const { return FButStyle; }
  void SetButtonStyle(TOnOffButStyle Value);
  // oobmSpeedBut also switches the button off.
  TOOButMode Mode() const { return FMode; }
  void SetMode(TOOButMode Value);
  TOOButMouseAction MouseAction() const { return FMouseAction; }
  void SetMouseAction(TOOButMouseAction Value);
  // 0: no group. Buttons of one parent with the same index exclude each
  // other.
  int32_t GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(int32_t Value);
  // Whether the button that is on in a group may be switched off (True);
  // shared by the whole group.
  bool AllowAllOff() const { return FAllowAllOff; }
  void SetAllowAllOff(bool Value);
  // Keeps the glyph centred in the control (True).
  bool AutoCenter() const { return FAutoCenter; }
  void SetAutoCenter(bool Value);
  // Position of the glyph (35, 18): its top left is drawn at (LeftSpace + 1,
  // TopSpace + 1). Negative values are ignored, values beyond the control's
  // width/height are limited to it; with AutoCenter the glyph is centred
  // instead.
  int32_t LeftSpace() const { return FLeftSpace; }
  void SetLeftSpace(int32_t Value);
  int32_t TopSpace() const { return FTopSpace; }
  void SetTopSpace(int32_t Value);
  const std::string &LeftText() const { return FLeftText; }
  void SetLeftText(const std::string &Value);
  const std::string &TopText() const { return FTopText; }
  void SetTopText(const std::string &Value);
  const std::string &BottomText() const { return FBottomText; }
  void SetBottomText(const std::string &Value);
  const std::string &RightText() const { return FRightText; }
  void SetRightText(const std::string &Value);
  TAlignment LeftTextAlignment() const { return FLTAlignment; }
  void SetLeftTextAlignment(TAlignment Value);
  TAlignment TopTextAlignment() const { return FTTAlignment; }
  void SetTopTextAlignment(TAlignment Value);
  TAlignment BottomTextAlignment() const { return FBTAlignment; }
  void SetBottomTextAlignment(TAlignment Value);
  TAlignment RightTextAlignment() const { return FRTAlignment; }
  void SetRightTextAlignment(TAlignment Value);
  TColor ColorBackgnd() const { return FColorBakG; }
  void SetColorBackgnd(TColor Value);
  TColor ColorText() const { return FColorTxt; }
  void SetColorText(TColor Value);
  TFrameStyle FrameStyle() const { return FFrameStyle; }
  void SetFrameStyle(TFrameStyle Value);
  // Stored with the grey and white line colours it selects; the frame is
  // always drawn in $FFFFFF, $C0C0C0, $808080 and black.
  TColorScheme ColorScheme() const { return FColorScheme; }
  void SetColorScheme(TColorScheme Value);
  // The parent's drawing shows through the background and the glyph's key
  // colour (False).
  bool Transparent() const { return FTransParent; }
  void SetTransparent(bool Value);

  // The glyphs of oobsUser, cut from Img as a 2 x 2 sheet like the built-in
  // styles (the glyph size is half the picture's). EInvalidGraphic when the
  // picture is smaller than 2 x 2 pixels; nullptr is ignored.
  void SetUserGlyph(TBitmap *Img);
  // The same from a BMP or PNG file. The platform's error (EFOpenError,
  // EInvalidGraphic) when the file cannot be read; the glyphs are then
  // unchanged.
  void LoadUserGlyph(const std::string &FName);

  // Centres the glyph: LeftSpace = (width - glyph width) div 2, TopSpace =
  // (height - glyph height) div 2.
  void AdjustAutoCenter();

  // From another TOnOffBut: spaces, AutoCenter, texts and alignments, frame,
  // colours and colour scheme, OnOff, the glyphs and user glyphs, style,
  // MouseAction, glyph size, Transparent and Enabled (not Mode, GroupIndex,
  // AllowAllOff or the events).
  void Assign(const TPersistent *Source) override;

protected:
  void AssignTo(TPersistent *Dest) const override;
  void Paint() override;
  void Resize() override;
  // The ordinary click path reports nothing: OnClick fires on release.
  void Click() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void EnabledChanged() override;

private:
  void LoadGlyphs();
  // Cuts Sheet into Dest[on/off][enabled/disabled] and gives the glyph size.
  static void ExtractGlyphs(TBitmap &Sheet, std::unique_ptr<TBitmap> (&Dest)[2][2],
                            int32_t &GlyphWidth, int32_t &GlyphHeight);
  // Tells the other buttons of this button's group on the same parent.
  void UpdateExclusive();
  // A group member switched on (Sender); see UpdateExclusive.
  void ButtonPressed(int32_t GroupIndex, TOnOffBut *Sender);
  void ProcessResize();
  bool mouseCounts(TMouseButton Button, int32_t X, int32_t Y) const;
  bool lockedOn() const { return FGroupIndex != 0 && !FAllowAllOff && FOnOff; }
  // Invalidate when transparent (the parent must repaint below), else repaint.
  void refresh();
  template <typename T> void setAndInvalidate(T &Field, const T &Value);
  template <typename T> void setAndRepaint(T &Field, const T &Value);

  bool FOnOff = true;
  bool FEnabled = true;
  // A left press switched the state and its release is still to come.
  bool FPressed = false;
  std::unique_ptr<TBitmap> FButImg[2][2];
  std::unique_ptr<TBitmap> FUserImg[2][2];
  std::unique_ptr<TBitmap> FMask;
  int32_t FGlyphWidth = 0;
  int32_t FGlyphHeight = 0;
  int32_t FLeftSpace = 35;
  int32_t FTopSpace = 18;
  std::string FLeftText, FTopText, FBottomText, FRightText;
  TAlignment FLTAlignment = taRightJustify;
  TAlignment FTTAlignment = taCenter;
  TAlignment FBTAlignment = taCenter;
  TAlignment FRTAlignment = taLeftJustify;
  TOnOffButStyle FButStyle = oobsColSlideLR;
  TOOButMode FMode = oobmNormalBut;
  TOOButMouseAction FMouseAction = oomaFocused;
  int32_t FGroupIndex = 0;
  bool FAllowAllOff = true;
  bool FAutoCenter = true;
  bool FTransParent = false;
  TColor FColorBakG = clBtnFace;
  TColor FColorTxt = 0x000000;
  TFrameStyle FFrameStyle = fsLowered;
  TColorScheme FColorScheme = csBWG;
  TColor FColBlackLine = 0x000000;
  TColor FColGrayLine = 0x808080;
  TColor FColWhiteLine = 0xFFFFFF;
};

} // namespace zyr

// Colour constants by name: "clBlack" ... and "$" with eight hex digits.
#include <array>
#include <cstdint>
#include <cstring>
#include <strings.h>

#include "platform/ZYP_Graphics.h"
#include "platform/ZYP_SysUtils.h"
#include "platform/ZYP_System.h"

namespace zyr {

namespace {

// One table entry pairing a colour value with its identifier.
struct ColorIdent {
  TColor Value;
  const char *Name;
};

// The named colour constants. clLtGray and clDkGray are other names of
// clSilver and clGray and give way to them.
const std::array<ColorIdent, 52> kColorIdents{{
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clMoneyGreen, "clMoneyGreen"},
    {clSkyBlue, "clSkyBlue"},
    {clCream, "clCream"},
    {clMedGray, "clMedGray"},
    {clActiveBorder, "clActiveBorder"},
    {clActiveCaption, "clActiveCaption"},
    {clAppWorkSpace, "clAppWorkSpace"},
    {clBackground, "clBackground"},
    {clBtnFace, "clBtnFace"},
    {clBtnHighlight, "clBtnHighlight"},
    {clBtnShadow, "clBtnShadow"},
    {clBtnText, "clBtnText"},
    {clCaptionText, "clCaptionText"},
    {clDefault, "clDefault"},
    {clGradientActiveCaption, "clGradientActiveCaption"},
    {clGradientInactiveCaption, "clGradientInactiveCaption"},
    {clGrayText, "clGrayText"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clHotLight, "clHotLight"},
    {clInactiveBorder, "clInactiveBorder"},
    {clInactiveCaption, "clInactiveCaption"},
    {clInactiveCaptionText, "clInactiveCaptionText"},
    {clInfoBk, "clInfoBk"},
    {clInfoText, "clInfoText"},
    {clMenu, "clMenu"},
    {clMenuBar, "clMenuBar"},
    {clMenuHighlight, "clMenuHighlight"},
    {clMenuText, "clMenuText"},
    {clNone, "clNone"},
    {clScrollBar, "clScrollBar"},
    {cl3DDkShadow, "cl3DDkShadow"},
    {cl3DLight, "cl3DLight"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clWindowText, "clWindowText"},
}};

} // namespace

// Linear search of the table, where the first entry with the value wins. A value without a name
// becomes "$" and eight hex digits, so 0x00123456 gives "$00123456".
std::string ColorToString(TColor Color) {
  for (const ColorIdent &c : kColorIdents)
    if (c.Value == Color)
      return c.Name;
  return "$" + IntToHex(uint32_t(Color), 8);
}

TColor StringToColor(const std::string &S) {
  // strcasecmp makes the match case-insensitive ("CLRED" finds clRed). The length check rejects a
  // string with an embedded NUL, which c_str would otherwise cut down to a matching name.
  for (const ColorIdent &c : kColorIdents)
    if (strcasecmp(c.Name, S.c_str()) == 0 && std::strlen(c.Name) == S.size())
      return c.Value;
  // A number: decimal, or "$"/"0x" hexadecimal; values above $7FFFFFFF are
  // the 32-bit pattern written out (system colours "$8000000F").
  int64_t v = 0;
  // The accepted range runs from -2147483648 to 4294967295. "$8000000F" (2147483663) passes, while
  // "4294967296" throws EConvertError.
  if (!TryStrToInt64(S, v) || v < INT32_MIN || v > int64_t(UINT32_MAX))
    throw EConvertError("'" + S + "' is not a valid integer value");
  // Going through uint32_t keeps the bit pattern, so -1 becomes 0xFFFFFFFF.
  return TColor(uint32_t(v));
}

} // namespace zyr

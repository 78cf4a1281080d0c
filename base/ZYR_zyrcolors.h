// Colours: conversions between RGB and the HSI, CMY and CMYK models, grey
// values, distances, hexadecimal texts, random colours, the colour of a
// light wavelength, colour names, the library's colour tables and
// TColorArray, an indexed table of colours onto which controls map values.
//
// Colour routines read the three low bytes of a TColor (red bits 0..7,
// green 8..15, blue 16..23) and return colours with a zero high byte, unless
// said otherwise. Channels are integers 0..255; model components (H aside)
// are doubles in 0..1.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "base/ZYR_zyrbase.h"
#include "base/zyrcore_export.h"
#include "platform/ZYP_Classes.h"
#include "platform/ZYP_Graphics.h"
#include "platform/ZYP_Published.h"
#include "platform/ZYP_TextFile.h"

namespace zyr {

// ---- colour functions -----------------------------------------------------------

// Red and blue exchanged ($123456 -> $563412).
ZYRCORE_EXPORT TColor ReverseRGBColor(TColor Color);
// Each channel c replaced by 255 - c.
ZYRCORE_EXPORT TColor InvertColor(TColor Color);
// InterpolateColor(Color1, Color2, 0.5).
ZYRCORE_EXPORT TColor MeanColor(TColor Color1, TColor Color2);
// Eight upper-case hexadecimal digits of the full 32-bit value.
ZYRCORE_EXPORT std::string ColorToHexStr(TColor Color);
// Hexadecimal number at the start of the text (blanks around it and one
// leading "$" allowed; reading stops at the first non-digit); "" gives 0.
ZYRCORE_EXPORT TColor HexStrToColor(const std::string &Text);

// Round(0.3 R + 0.59 G + 0.11 B).
ZYRCORE_EXPORT int32_t RGBtoGray(int32_t R, int32_t G, int32_t B);
// The grey colour of RGBtoGray.
ZYRCORE_EXPORT TColor RGBtoGrayColor(int32_t R, int32_t G, int32_t B);
ZYRCORE_EXPORT int32_t ColorToGray(TColor Color);
ZYRCORE_EXPORT TColor ColorToGrayColor(TColor Color);
// Euclidean distance of the channels scaled to 0..1 (black to white is 1).
ZYRCORE_EXPORT double RGBColorDistance(TColor Color1, TColor Color2);

// HSI here is the hexcone model: I is the largest channel. H in degrees
// 0 <= H < 360 (other values count as 0), S and I clamped to 0..1.
ZYRCORE_EXPORT void HSItoRGB(double H, double S, double I, int32_t &R, int32_t &G, int32_t &B);
// H is -1 for a grey other than black (no hue), 0 for black.
ZYRCORE_EXPORT void RGBtoHSI(int32_t R, int32_t G, int32_t B, double &H, double &S, double &I);
// Components clamped to 0..1.
ZYRCORE_EXPORT void CMYtoRGB(double C, double M, double Y, uint8_t &R, uint8_t &G, uint8_t &B);
ZYRCORE_EXPORT void RGBtoCMY(uint8_t R, uint8_t G, uint8_t B, double &C, double &M, double &Y);
// C, M and Y each increased by K, clamped to 0..1.
ZYRCORE_EXPORT void CMYKtoCMY(double &C, double &M, double &Y, double K);
// C, M, Y clamped to 0..1; K becomes the smallest and is taken out of each.
ZYRCORE_EXPORT void CMYtoCMYK(double &C, double &M, double &Y, double &K);

// Draws from the platform's shared generator (blue, then green, then red).
ZYRCORE_EXPORT TColor RandomColor();
// Each channel uniform in its inclusive range; a range given high to low is
// taken the other way round.
ZYRCORE_EXPORT TColor RandomColor(uint8_t RLow, uint8_t RHigh, uint8_t GLow, uint8_t GHigh,
                                  uint8_t BLow, uint8_t BHigh);
// The colour of light of the wavelength (nanometres, visible 380..779),
// dimmed towards both ends of the range; black outside it.
ZYRCORE_EXPORT TColor WavelengthToColor(int32_t Wavelength, double Gamma);
// The name of the first entry of AllZYRColors equal to the full 32-bit
// value, else ColorToHexStr of it.
ZYRCORE_EXPORT std::string ObtainColorName(TColor Color);

// Linear interpolation of each channel, truncated: Fraction is clamped to
// 0..1 (not a number counts as 1).
ZYRCORE_EXPORT TColor InterpolateColor(TColor Color1, TColor Color2, double Fraction);
// Color1 at 0, Color2 at 0.5, Color3 at 1, linear in between.
ZYRCORE_EXPORT TColor Interpolate3Colors(TColor Color1, TColor Color2, TColor Color3,
                                         double Fraction);

// ---- colour tables (0-based) ---------------------------------------------------------

// Named colours, paired by index: the platform's 16 basic colours,
// MoneyGreen, Cream, MedGray, then the X11 colour names in alphabetical
// order with their numbered variants.
ZYRCORE_EXPORT extern const std::array<TColor, 466> AllZYRColors;
ZYRCORE_EXPORT extern const std::array<const char *, 466> AllZYRColorNames;
// The unnumbered X11 names in alphabetical order (AliceBlue .. YellowGreen).
ZYRCORE_EXPORT extern const std::array<TColor, 145> X11Colors;

// The platform's named colours: the 16 basic colours, four extra colours,
// then the system colours and the special values clDefault and clNone.
// clang-format off
inline constexpr std::array<TColor, 47> PredefinedColors{
    clBlack, clMaroon, clGreen, clOlive, clNavy, clPurple, clTeal, clGray,
    clSilver, clRed, clLime, clYellow, clBlue, clFuchsia, clAqua, clWhite,
    clMoneyGreen, clSkyBlue, clCream, clMedGray,
    clActiveBorder, clActiveCaption, clAppWorkSpace, clBackground, clBtnFace,
    clBtnHighlight, clBtnShadow, clBtnText, clCaptionText, clDefault, clGrayText,
    clHighlight, clHighlightText, clInactiveBorder, clInactiveCaption,
    clInactiveCaptionText, clInfoBk, clInfoText, clMenu, clMenuText, clNone,
    clScrollBar, cl3DDkShadow, cl3DLight, clWindow, clWindowFrame, clWindowText};
// clang-format on

// Presets of TColorArray::FillByInterpolation ($BBGGRR).
inline constexpr std::array<TColor, 11> ColorArray_Rainbow{0x400020, 0x800060, 0xEF1200, 0xF56E00,
                                                           0xFFF400, 0x00FF18, 0x00F6FF, 0x00C1FF,
                                                           0x0013FF, 0x00008D, 0x000040};
inline constexpr std::array<TColor, 11> ColorArray_Geo1{0xDED2BD, 0x639F63, 0x89BA88, 0xA7CFAD,
                                                        0xC5E5D2, 0xCBF1F5, 0x96CEEA, 0x6CAED8,
                                                        0x3586BD, 0x426594, 0xF0FAFC};
inline constexpr std::array<TColor, 11> ColorArray_Geo2{0xDFAE7F, 0xDEB68C, 0xE3BE9B, 0xE2C9AD,
                                                        0xDCCCBB, 0x90BBAC, 0x99C9C6, 0xA4D7DA,
                                                        0xA1C8DA, 0x9AB6C5, 0x96ACC8};
inline constexpr std::array<TColor, 11> ColorArray_Geo3{0xFF8A2B, 0xFF9C43, 0xFFAF61, 0xFFCA89,
                                                        0xF9D1A8, 0x4AA885, 0x5DCAC2, 0x74EDF4,
                                                        0x6DC7F4, 0x5F9CC0, 0x5685C7};
inline constexpr std::array<TColor, 7> ColorArray_Circle{0x0000FF, 0x00FFFF, 0x00FF00, 0xFFFF00,
                                                         0xFF0000, 0xFF00FF, 0x0000FF};
inline constexpr std::array<TColor, 7> ColorArray_MorgenStemning{
    0x000000, 0x4E2F0E, 0x742880, 0x711BC2, 0x4C61EF, 0x2AFBFF, 0xFFFFFF};
inline constexpr std::array<TColor, 16> ColorArray_Contrast{
    0x000000, 0xFF0000, 0x008000, 0x0000FF, 0x0080FF, 0x808080, 0x404080, 0xFF00FF,
    0x800000, 0x00FF00, 0xC5CD18, 0x808000, 0xFF0080, 0x41E1EE, 0x800080, 0x8000FF};

// ---- colour array ----------------------------------------------------------------------

class ZYRCORE_EXPORT EZYRColArrayError : public EZYRError {
public:
  using EZYRError::EZYRError;
  ~EZYRColArrayError() override;
};

// An indexed table of colours, elements 1..Size (by default 1000 colours of
// the rainbow preset). Every change fires OnChange once; Assign is silent.
//
// Text format (a file may hold other data around it): a line with the first
// and the last index ("1 1000"), then one line per element with its full
// 32-bit value as eight upper-case hexadecimal digits.
class ZYRCORE_EXPORT TColorArray : public TNonVisualComponent {
  Q_OBJECT
  ZYR_PROP_DEF(INT, Size, 1000)

public:
  explicit TColorArray(TComponent *AOwner);
  ~TColorArray() override;

  // From another TColorArray: its size and elements, without OnChange.
  void Assign(const TPersistent *Source) override;

  // At least 1. Setting a size below 1 or the current size does nothing.
  int32_t Size() const { return FNColors; }
  void SetSize(int32_t NewSize);
  // Below 1 gives element 1, above Size element Size.
  TColor ColorElem(int32_t Index) const;
  // Indices outside 1..Size are ignored.
  void SetColorElem(int32_t Index, TColor Color);

  // True when NewSize is the current size; false (and no change) below 1;
  // otherwise kept elements keep their colours, new ones are black.
  // EZYRColArrayError "not enough memory" when the storage cannot grow.
  bool Resize(int32_t NewSize);
  void Fill(TColor Color);
  // Spreads the colours evenly over the elements, interpolating linearly in
  // RGB. DiscreteLevels L > 0 quantises the result into L + 1 bands (the
  // first and last about half as wide as the others). No colours: nothing
  // changes.
  void FillByInterpolation(int32_t DiscreteLevels, const TColor *Colors, size_t Count);
  void FillByInterpolation(int32_t DiscreteLevels, std::initializer_list<TColor> Colors) {
    FillByInterpolation(DiscreteLevels, Colors.begin(), Colors.size());
  }
  // Any contiguous container of TColor (the ColorArray_ presets, vectors).
  template <typename C> void FillByInterpolation(int32_t DiscreteLevels, const C &Colors) {
    FillByInterpolation(DiscreteLevels, std::data(Colors), std::size(Colors));
  }
  // Index of the nearest element by RGBColorDistance (the first of equally
  // near ones); Distance receives that distance. Nothing nearer than 1.0
  // gives index 1 and distance 1.0.
  int32_t ColorToIndex(TColor Color, double &Distance) const;
  // Copies source elements Lo..Hi (clamped to the source, swapped when
  // reversed) to DestElem, DestElem + 1, ...; destinations outside 1..Size
  // are skipped. A nullptr source does nothing.
  void CopyFrom(const TColorArray *ColArraySource, int32_t SourceElemLo, int32_t SourceElemHi,
                int32_t DestElem);
  void InvertColors();
  void MirrorColors();
  bool IsEqual(const TColorArray *OtherColorArray) const;
  void Changed();

  // Writes elements First..Last (swapped when reversed, clamped to
  // 1..Size) to a text file open for writing; false on an output error.
  bool WriteToOpenTextFile(TextFile &F, int32_t First, int32_t Last) const;
  // Creates or overwrites the file; false when it cannot be written.
  bool StoreOnFile(int32_t FirstElem, int32_t LastElem, const std::string &FileName) const;
  // Reads the text format from a file open for reading. With AdjustSize the
  // size becomes the last index. False, with the colours unchanged, when
  // the array is smaller than the last index, the header is malformed or
  // names a first index above the last, or the file ends early. A line
  // without a hexadecimal number leaves its element as it was. The array
  // grows beyond MaxReadColors only when the file holds lines for at least
  // half of the new size, so a short header cannot claim gigabytes.
  bool ReadFromOpenTextFile(TextFile &F, bool AdjustSize);
  static constexpr int32_t MaxReadColors = 1 << 20;
  // False when the file cannot be opened or read.
  bool LoadFromFile(const std::string &FileName, bool AdjustSize);

  TNotifyEvent OnChange;

protected:
  void AssignTo(TPersistent *Dest) const override;

private:
  bool resizeStorage(int32_t NewSize, const char *Problem);
  int32_t FNColors = 0;
  std::vector<TColor> FColArray;
};

} // namespace zyr

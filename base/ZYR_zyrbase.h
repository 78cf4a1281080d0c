// The floor of the library: the exception class and its message convention,
// the processing hooks, the shared enumerations, records, array and event
// types, and the small number scanners.
#pragma once

#include "platform/ZYP_Published.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/zyrcore_export.h"
#include "platform/ZYP_Classes.h"
#include "platform/ZYP_Types.h"
#include "platform/ZYP_Variant.h"

namespace zyr {

// Base of the library's exceptions; every unit derives its own class.
class ZYRCORE_EXPORT EZYRError : public Exception {
public:
  using Exception::Exception;
  ~EZYRError() override;
};

// Message texts of the library:
//   a component:      Component "Name": problem
//   any other class:  Class TName: problem
//   no object:        problem
ZYRCORE_EXPORT std::string ComponentErrorText(const TComponent &c, const std::string &problem);
ZYRCORE_EXPORT std::string ClassErrorText(const std::string &className, const std::string &problem);
// Picks the form by what Sender is (nullptr gives the problem alone).
ZYRCORE_EXPORT std::string ErrorText(const TObject *Sender, const std::string &problem);

// Throws E with the message ErrorText(Sender, problem).
template <typename E>
[[noreturn]] void RaiseError(const TObject *Sender, const std::string &problem) {
  throw E(ErrorText(Sender, problem));
}

// ---- processing hooks ------------------------------------------------------
// A plain procedure called with the new step count of a long computation.
using FeedBackProcType = void (*)(double StateCnt);
using TFeedbackProc = void (*)(TObject *Sender, double StateCnt, double PercentDone);

// Step counter of long computations (+1.0 per step); 0 when the library loads.
ZYRCORE_EXPORT extern double ProcStat;
// A second status value for host programs and the numerics library.
ZYRCORE_EXPORT extern double LastProcStat;
// Set by the host to ask a long computation to stop after its current step.
ZYRCORE_EXPORT extern bool AbortMathProc;
// Called after each step of a long computation with ProcStat; may be nullptr.
ZYRCORE_EXPORT extern FeedBackProcType MathFeedBackProc;

// ---- event types -----------------------------------------------------------
using TZoomPanEvent = std::function<void(TObject *Sender)>;
using TSelectRectEvent = std::function<void(TObject *Sender, int32_t Layer, double LoX, double LoY,
                                            double HiX, double HiY)>;
// PercentDone 0..100.
using TOnPercentDoneEvent = std::function<void(TObject *Sender, int32_t PercentDone)>;
using TOnCheckAbortEvent = std::function<void(TObject *Sender, bool &Abort)>;
using TOnRubberBandActionEvent = std::function<void(TObject *Sender, const TPoint &APoint)>;
using TSortExchgEvent = std::function<void(TObject *Sender, uint8_t ExchgWhat, int32_t index1,
                                           int32_t index2, int32_t first, int32_t last)>;

// ---- records and arrays -----------------------------------------------------
struct TPointDouble {
  double X = 0;
  double Y = 0;
};

struct TColoredPoint {
  double X = 0;
  double Y = 0;
  uint16_t Flag = 0;
  TColor Color = 0;
};

struct TCellPosition4D {
  int32_t X = 0;
  int32_t Y = 0;
  int32_t L = 0;
  int32_t T = 0;
};

// TopLeft and BottomRight view the same four coordinates as two points.
struct TRectDouble {
  double Left = 0;
  double Top = 0;
  double Right = 0;
  double Bottom = 0;

  TPointDouble TopLeft() const { return {Left, Top}; }
  TPointDouble BottomRight() const { return {Right, Bottom}; }
  void SetTopLeft(const TPointDouble &p) {
    Left = p.X;
    Top = p.Y;
  }
  void SetBottomRight(const TPointDouble &p) {
    Right = p.X;
    Bottom = p.Y;
  }
};

using TQuad = std::array<TPoint, 4>;
using TPDblArray = std::vector<TPointDouble>;
using TSingleArray = std::vector<float>;
using TDoubleArray = std::vector<double>;
using TDouble2DArray = std::vector<TDoubleArray>;
using TDouble3DArray = std::vector<TDouble2DArray>;
using TDouble4DArray = std::vector<TDouble3DArray>;
using TIntArray = std::vector<int32_t>;
using TInt2DArray = std::vector<TIntArray>;
using TInt3DArray = std::vector<TInt2DArray>;
using TInt4DArray = std::vector<TInt3DArray>;
using TBoolArray = std::vector<bool>;
using TBool2DArray = std::vector<TBoolArray>;
using TStrArray = std::vector<std::string>;
using TVariantArray = std::vector<TVariant>;
using TBuf4096 = std::array<uint8_t, 4096>;
using TBuf16K = std::array<uint8_t, 16384>;
// Bytes of unknown extent, only ever reached through a pointer.
using TDataBuffer = uint8_t[];
using TBytes = std::vector<uint8_t>;

inline namespace zyrbase_enums {
Q_NAMESPACE_EXPORT(ZYRCORE_EXPORT)

// ---- enumerations -------------------------------------------------------------
// Ordinals and value names are fixed: the value names are the texts of the
// library's XML files (tables xml... below).
enum TBkgFill : uint8_t { bfSimple, bfStretch, bfTile };
Q_ENUM_NS(TBkgFill)

enum TBoundingBox : uint8_t { bbNone, bbFrame, bbFaces };
Q_ENUM_NS(TBoundingBox)

enum TColorScheme : uint8_t { csBWG, csSystem };
Q_ENUM_NS(TColorScheme)

enum TDecPSep : uint8_t { dsSystem, dsDot, dsComma, dsBoth };
Q_ENUM_NS(TDecPSep)

enum TFigType : uint8_t { ftNoFigs, ftNum, ftTime, ftDateTime, ftUserText };
Q_ENUM_NS(TFigType)

// Position of an axis scale: x bottom, x top, y left, y right.
enum TScaleType : uint8_t { sctXB, sctXT, sctYL, sctYR };
Q_ENUM_NS(TScaleType)

enum TVerticalAlignment : uint8_t { vaTop, vaCenter, vaBottom };
Q_ENUM_NS(TVerticalAlignment)

enum TYearLength : uint8_t { ylNone, ylYY, ylYYYY };
Q_ENUM_NS(TYearLength)

enum TDateOrder : uint8_t { doMMDDYY, doDDMMYY, doYYMMDD };
Q_ENUM_NS(TDateOrder)

enum TDateForTime : uint8_t { dtNone, dtOnePerChart, dtOnePerDay, dtAllTicks };
Q_ENUM_NS(TDateForTime)

enum TShadowStyle : uint8_t { ssFlying, ssBox };
Q_ENUM_NS(TShadowStyle)

enum TFrameStyle : uint8_t { fsNone, fsSimple, fsLowered, fsRaised, fsEmbossed, fsEngraved };
Q_ENUM_NS(TFrameStyle)

enum TTimeFormat : uint8_t { tfHHMMSS, tfHHhMM, tfAMPM };
Q_ENUM_NS(TTimeFormat)

enum TDirection : uint8_t { dirUpward, dirDownward, dirLeftward, dirRightward };
Q_ENUM_NS(TDirection)

enum TOrientation : uint8_t { orVert, orHoriz };
Q_ENUM_NS(TOrientation)

enum TAxis : uint8_t { atXAxis, atYAxis, atZAxis };
Q_ENUM_NS(TAxis)

enum TDims : uint8_t { dimX, dimY, dimL, dimT };
Q_ENUM_NS(TDims)

enum TTriState : uint8_t { tsFalse, tsTrue, tsUndefined };
Q_ENUM_NS(TTriState)

enum TCrossHMode : uint8_t { chOff, chHoriz, chVert, chBoth, chCrossBox, chBox };
Q_ENUM_NS(TCrossHMode)

enum TTxtLblAttachMode : uint8_t { tlamNone, tlamXOnly, tlamYOnly, tlamBoth };
Q_ENUM_NS(TTxtLblAttachMode)

enum TTxtLblMode : uint8_t { tlOff, tlsimple, tlBox, tlUnderline, tlShadow };
Q_ENUM_NS(TTxtLblMode)

enum TDegreeFormat : uint8_t { dfDeg, dfDegMin, dfDegMinSec, dfNumeric };
Q_ENUM_NS(TDegreeFormat)

enum TCSVDelimiters : uint8_t { csvUnknown, csvSemicolon, csvComma, csvColon, csvTab };
Q_ENUM_NS(TCSVDelimiters)

enum TZoomPanMode : uint8_t { zpmPan, zpmColZoomLeft, zpmColZoomRight };
Q_ENUM_NS(TZoomPanMode)

enum TLanguage : uint8_t { lgUnknown, lgEnglish, lgGerman, lgFrench, lgSpanish };
Q_ENUM_NS(TLanguage)

// Kind of a typed value: real, double, single, integer, long integer,
// boolean, string.
enum TVarKind : uint8_t { rnum, dnum, snum, inum, lnum, Bool, strg };
Q_ENUM_NS(TVarKind)

enum TMouseBoxState : uint8_t { msNormal, msFirstCorner, msRectDraw, msFinished };
Q_ENUM_NS(TMouseBoxState)

enum TMouseActMode : uint8_t {
  maNone,
  maPan,
  maPanHoriz,
  maPanVert,
  maPanGrid,
  maRubberBand,
  maZoom,
  // maZoomWind sets the range from where the drag starts to where it ends,
  // so its direction counts: top-left to bottom-right turns the y axis
  // over. maZoomWindPos keeps each axis's direction, however it is dragged.
  maZoomWind,
  maZoomWindPos,
  maZoomDrag,
  maDragCrossH,
  maDragLabel,
  maRotate,
  maRotAndZoom,
  maRotXOnly,
  maRotZOnly,
  maSelectRect,
  maDrawMTrace,
  maZoomPanColors
};
Q_ENUM_NS(TMouseActMode)

enum TZoomState : uint8_t { zsNormal, zsDrawWin };
Q_ENUM_NS(TZoomState)

} // namespace zyrbase_enums

// Texts of the enumeration values in the library's XML files, indexed by the
// ordinal. Readers look a text up case-sensitively.
inline constexpr std::array<const char *, 3> xmlVerticalAlignment{"vaTop", "vaCenter", "vaBottom"};
inline constexpr std::array<const char *, 3> xmlBkgFill{"bfSimple", "bfStretch", "bfTile"};
inline constexpr std::array<const char *, 3> xmlBoundingBox{"bbNone", "bbFrame", "bbFaces"};
inline constexpr std::array<const char *, 2> xmlColorScheme{"csBWG", "csSystem"};
inline constexpr std::array<const char *, 5> xmlFigType{"ftNoFigs", "ftNum", "ftTime", "ftDateTime",
                                                        "ftUserText"};
inline constexpr std::array<const char *, 4> xmlScaleType{"sctXB", "sctXT", "sctYL", "sctYR"};
inline constexpr std::array<const char *, 3> xmlYearLength{"ylNone", "ylYY", "ylYYYY"};
inline constexpr std::array<const char *, 3> xmlDateOrder{"doMMDDYY", "doDDMMYY", "doYYMMDD"};
inline constexpr std::array<const char *, 4> xmlDateForTime{"dtNone", "dtOnePerChart",
                                                            "dtOnePerDay", "dtAllTicks"};
inline constexpr std::array<const char *, 2> xmlShadowStyle{"ssFlying", "ssBox"};
inline constexpr std::array<const char *, 6> xmlFrameStyle{"fsNone",   "fsSimple",   "fsLowered",
                                                           "fsRaised", "fsEmbossed", "fsEngraved"};
inline constexpr std::array<const char *, 3> xmlTimeFormat{"tfHHMMSS", "tfHHhMM", "tfAMPM"};
inline constexpr std::array<const char *, 4> xmlDirection{"dirUpward", "dirDownward", "dirLeftward",
                                                          "dirRightward"};
inline constexpr std::array<const char *, 5> xmlLanguage{"lgUnknown", "lgEnglish", "lgGerman",
                                                         "lgFrench", "lgSpanish"};
// "bool" in lower case for the value Bool.
inline constexpr std::array<const char *, 7> xmlVarKind{"rnum", "dnum", "snum", "inum",
                                                        "lnum", "bool", "strg"};
inline constexpr std::array<const char *, 4> xmlMouseBoxState{"msNormal", "msFirstCorner",
                                                              "msRectDraw", "msFinished"};
inline constexpr std::array<const char *, 19> xmlMouseActMode{
    "maNone",       "maPan",        "maPanHoriz",   "maPanVert",      "maPanGrid",
    "maRubberBand", "maZoom",       "maZoomWind",   "maZoomWindPos",  "maZoomDrag",
    "maDragCrossH", "maDragLabel",  "maRotate",     "maRotAndZoom",   "maRotXOnly",
    "maRotZOnly",   "maSelectRect", "maDrawMTrace", "maZoomPanColors"};
inline constexpr std::array<const char *, 2> xmlZoomState{"zsNormal", "zsDrawWin"};
// The platform's text alignment (TAlignment) and font styles (TFontStyle).
inline constexpr std::array<const char *, 3> xmlAlignment{"taLeftJustify", "taRightJustify",
                                                          "taCenter"};
inline constexpr std::array<const char *, 4> xmlFontStyle{"fsBold", "fsItalic", "fsUnderline",
                                                          "fsStrikeOut"};
inline constexpr std::array<const char *, 6> xmlCrossHMode{"chOff",  "chHoriz",    "chVert",
                                                           "chBoth", "chCrossBox", "chBox"};
inline constexpr std::array<const char *, 5> xmlTxtLblMode{"tlOff", "tlsimple", "tlBox",
                                                           "tlUnderline", "tlShadow"};
inline constexpr std::array<const char *, 4> xmlTxtLblAttachMode{"tlamNone", "tlamXOnly",
                                                                 "tlamYOnly", "tlamBoth"};

// ---- small text helpers ---------------------------------------------------------
// The lowest `Digits` hexadecimal digits of Value (clamped to 1..8),
// upper case, most significant first: (255, 0) -> "F", ($12345678, 4) -> "5678".
ZYRCORE_EXPORT std::string FormatHexDigits(uint32_t Value, uint8_t Digits);

// Reads an optionally signed decimal integer at the 1-based byte position Pos
// (leading blanks skipped) and leaves Pos on the first character that is not
// part of it. No digits give 0. Digits beyond the 32-bit range wrap around.
ZYRCORE_EXPORT int32_t ScanDecimalInString(const std::string &Text, int32_t &Pos);

// Reads a floating-point number at the 1-based byte position Pos (leading
// blanks skipped) and leaves Pos on the character that ended it. DecPMode is
// the ordinal of TDecPSep: 1 accepts ".", 2 ",", 3 both, any other value
// neither. A malformed number gives 0 with Pos on the offending character;
// the result is clamped to -uc_MaxDouble..uc_MaxDouble. Never depends on the
// process locale.
ZYRCORE_EXPORT double ScanFloatInString(const std::string &Text, bool ExpAllowed, int32_t DecPMode,
                                        int32_t &Pos);

} // namespace zyr

#include "base/ZYR_zyrbase_draw.h"
#include "base/ZYR_zyrbase_names.h"
#include "base/ZYR_zyrbase_settings.h"

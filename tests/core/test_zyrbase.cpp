/*
 * Tests shared base facilities: the message prefix RaiseError builds from its sender, the ordinals
 * of the shared enumerations and their XML text tables, the processing globals and feedback hook,
 * the rectangle corner accessors and the event callable types. The processing test changes global
 * state and resets it before returning, so later tests see the start values.
 */
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>

#include "base/ZYR_dstruct.h"
#include "base/ZYR_stringl.h"
#include "base/ZYR_univconst.h"
#include "base/ZYR_zyrbase.h"
// No value name of the base clashes with the platform's or its test drivers'.
#include "platform/ZYP_Platform.h"
#include "platform/ZYP_TestServices.h"
#include "platform/ZYP_TestSupport.h"

using namespace zyr;

namespace {
// A minimal component, so RaiseError sees a named TComponent; TTable below is a TPersistent that
// is not a component.
class TGauge : public TComponent {
public:
  using TComponent::TComponent;
};
class TTable : public TPersistent {};
} // namespace

// The prefix depends on the sender: a component gives its name, another object gives its class
// name, and a null sender leaves the message bare.
TEST(ErrorConvention, ComponentClassAndPlainMessages) {
  TGauge g(nullptr);
  g.SetName("Gauge1");
  TTable t;
  struct Case {
    const TObject *sender;
    const char *expect;
  } cases[] = {
      {&g, "Component \"Gauge1\": no timer available"},
      {&t, "Class TTable: no timer available"},
      {nullptr, "no timer available"},
  };
  for (const Case &c : cases) {
    try {
      RaiseError<EZYRError>(c.sender, "no timer available");
      // Reached only if RaiseError returns instead of throwing.
      FAIL();
    } catch (const Exception &e) { // caught as the platform's base class
      EXPECT_EQ(e.Message(), c.expect);
    }
  }
}

namespace {
// An enumeration value, its ordinal in the order listed, and its name.
struct EnumValue {
  int ordinal;
  const char *name;
};
// Pairs a value's ordinal with its name as written, for the failure messages and the compare
// against the text table.
#define ZV(v)                                                                                      \
  EnumValue { int(v), #v }

// Values listed in order count from 0; where the enumeration has an XML text
// table, each value's text is its own name.
template <size_t N>
void expectEnum(const char *type, std::initializer_list<EnumValue> values,
                const std::array<const char *, N> *texts = nullptr) {
  // Each listed value must have an ordinal equal to its place in the list, so a reordered or
  // inserted value fails here. With a table, the table's size must equal the count and the entry
  // at each ordinal must spell that value's name.
  int expected = 0;
  for (const EnumValue &v : values) {
    EXPECT_EQ(v.ordinal, expected) << type << "::" << v.name;
    ++expected;
  }
  if (texts != nullptr) {
    ASSERT_EQ(texts->size(), values.size()) << type;
    for (const EnumValue &v : values)
      EXPECT_STREQ((*texts)[size_t(v.ordinal)], v.name) << type;
  }
}
// A typed null pointer, because a plain nullptr default cannot deduce N. Enumerations without an
// XML text table pass this.
const std::array<const char *, 0> *kNoTexts = nullptr;
} // namespace

// A value added to one of these enumerations must be listed here, and in its XML table at the same
// place.
TEST(SharedEnumerations, OrdinalsAndXmlTexts) {
  expectEnum("TBkgFill", {ZV(bfSimple), ZV(bfStretch), ZV(bfTile)}, &xmlBkgFill);
  expectEnum("TBoundingBox", {ZV(bbNone), ZV(bbFrame), ZV(bbFaces)}, &xmlBoundingBox);
  expectEnum("TColorScheme", {ZV(csBWG), ZV(csSystem)}, &xmlColorScheme);
  expectEnum("TDecPSep", {ZV(dsSystem), ZV(dsDot), ZV(dsComma), ZV(dsBoth)}, kNoTexts);
  expectEnum("TFigType", {ZV(ftNoFigs), ZV(ftNum), ZV(ftTime), ZV(ftDateTime), ZV(ftUserText)},
             &xmlFigType);
  expectEnum("TScaleType", {ZV(sctXB), ZV(sctXT), ZV(sctYL), ZV(sctYR)}, &xmlScaleType);
  expectEnum("TVerticalAlignment", {ZV(vaTop), ZV(vaCenter), ZV(vaBottom)}, &xmlVerticalAlignment);
  expectEnum("TYearLength", {ZV(ylNone), ZV(ylYY), ZV(ylYYYY)}, &xmlYearLength);
  expectEnum("TDateOrder", {ZV(doMMDDYY), ZV(doDDMMYY), ZV(doYYMMDD)}, &xmlDateOrder);
  expectEnum("TDateForTime", {ZV(dtNone), ZV(dtOnePerChart), ZV(dtOnePerDay), ZV(dtAllTicks)},
             &xmlDateForTime);
  expectEnum("TShadowStyle", {ZV(ssFlying), ZV(ssBox)}, &xmlShadowStyle);
  expectEnum(
      "TFrameStyle",
      {ZV(fsNone), ZV(fsSimple), ZV(fsLowered), ZV(fsRaised), ZV(fsEmbossed), ZV(fsEngraved)},
      &xmlFrameStyle);
  expectEnum("TTimeFormat", {ZV(tfHHMMSS), ZV(tfHHhMM), ZV(tfAMPM)}, &xmlTimeFormat);
  expectEnum("TDirection", {ZV(dirUpward), ZV(dirDownward), ZV(dirLeftward), ZV(dirRightward)},
             &xmlDirection);
  expectEnum("TOrientation", {ZV(orVert), ZV(orHoriz)}, kNoTexts);
  expectEnum("TAxis", {ZV(atXAxis), ZV(atYAxis), ZV(atZAxis)}, kNoTexts);
  expectEnum("TDims", {ZV(dimX), ZV(dimY), ZV(dimL), ZV(dimT)}, kNoTexts);
  expectEnum("TTriState", {ZV(tsFalse), ZV(tsTrue), ZV(tsUndefined)}, kNoTexts);
  expectEnum("TCrossHMode",
             {ZV(chOff), ZV(chHoriz), ZV(chVert), ZV(chBoth), ZV(chCrossBox), ZV(chBox)},
             &xmlCrossHMode);
  expectEnum("TTxtLblAttachMode", {ZV(tlamNone), ZV(tlamXOnly), ZV(tlamYOnly), ZV(tlamBoth)},
             &xmlTxtLblAttachMode);
  expectEnum("TTxtLblMode", {ZV(tlOff), ZV(tlsimple), ZV(tlBox), ZV(tlUnderline), ZV(tlShadow)},
             &xmlTxtLblMode);
  expectEnum("TDegreeFormat", {ZV(dfDeg), ZV(dfDegMin), ZV(dfDegMinSec), ZV(dfNumeric)}, kNoTexts);
  expectEnum("TCSVDelimiters",
             {ZV(csvUnknown), ZV(csvSemicolon), ZV(csvComma), ZV(csvColon), ZV(csvTab)}, kNoTexts);
  expectEnum("TZoomPanMode", {ZV(zpmPan), ZV(zpmColZoomLeft), ZV(zpmColZoomRight)}, kNoTexts);
  expectEnum("TLanguage", {ZV(lgUnknown), ZV(lgEnglish), ZV(lgGerman), ZV(lgFrench), ZV(lgSpanish)},
             &xmlLanguage);
  expectEnum("TMouseBoxState", {ZV(msNormal), ZV(msFirstCorner), ZV(msRectDraw), ZV(msFinished)},
             &xmlMouseBoxState);
  expectEnum("TMouseActMode",
             {ZV(maNone), ZV(maPan), ZV(maPanHoriz), ZV(maPanVert), ZV(maPanGrid), ZV(maRubberBand),
              ZV(maZoom), ZV(maZoomWind), ZV(maZoomWindPos), ZV(maZoomDrag), ZV(maDragCrossH),
              ZV(maDragLabel), ZV(maRotate), ZV(maRotAndZoom), ZV(maRotXOnly), ZV(maRotZOnly),
              ZV(maSelectRect), ZV(maDrawMTrace), ZV(maZoomPanColors)},
             &xmlMouseActMode);
  expectEnum("TZoomState", {ZV(zsNormal), ZV(zsDrawWin)}, &xmlZoomState);
}

// TVarKind's table differs from the value names only for Bool, which is written as lower-case
// "bool", so it is checked entry by entry instead of through expectEnum's name compare.
TEST(SharedEnumerations, VarKindTextsWriteBoolInLowerCase) {
  expectEnum("TVarKind", {ZV(rnum), ZV(dnum), ZV(snum), ZV(inum), ZV(lnum), ZV(Bool), ZV(strg)},
             kNoTexts);
  const char *expect[] = {"rnum", "dnum", "snum", "inum", "lnum", "bool", "strg"};
  ASSERT_EQ(xmlVarKind.size(), 7u);
  for (size_t i = 0; i < 7; ++i)
    EXPECT_STREQ(xmlVarKind[i], expect[i]);
  EXPECT_STREQ(xmlVarKind[Bool], "bool");
}

// ProcStat and LastProcStat start at zero, AbortMathProc starts false, and no feedback procedure
// is set.
TEST(ProcessingHooks, StartValuesAndFeedbackCall) {
  EXPECT_EQ(ProcStat, 0.0);
  EXPECT_EQ(LastProcStat, 0.0);
  EXPECT_FALSE(AbortMathProc);
  EXPECT_EQ(MathFeedBackProc, nullptr);

  // Static so the lambda can reach it without a capture.
  static double seen = -1;
  MathFeedBackProc = [](double StateCnt) { seen = StateCnt; };
  ProcStat += 1.0;
  MathFeedBackProc(ProcStat);
  EXPECT_EQ(seen, 1.0);
  // Restores the globals so other tests see the start values.
  MathFeedBackProc = nullptr;
  ProcStat = 0.0;
}

// The corner accessors read and write the same four fields, so no corner is stored apart from
// Left, Top, Right and Bottom.
TEST(SharedTypes, RectDoubleCornersViewTheSameCoordinates) {
  TRectDouble r{1, 2, 3, 4};
  EXPECT_EQ(r.TopLeft().X, 1);
  EXPECT_EQ(r.TopLeft().Y, 2);
  EXPECT_EQ(r.BottomRight().X, 3);
  EXPECT_EQ(r.BottomRight().Y, 4);
  r.SetTopLeft({-5, -6});
  r.SetBottomRight({7, 8});
  EXPECT_EQ(r.Left, -5);
  EXPECT_EQ(r.Top, -6);
  EXPECT_EQ(r.Right, 7);
  EXPECT_EQ(r.Bottom, 8);
}

// The abort flag is passed by reference, so a handler's assignment reaches the caller's variable.
TEST(SharedTypes, EventsPassChangeableValuesByReference) {
  TGauge g(nullptr);
  TOnCheckAbortEvent onCheck = [&](TObject *Sender, bool &Abort) {
    EXPECT_EQ(Sender, &g);
    Abort = true;
  };
  bool abort = false;
  onCheck(&g, abort);
  EXPECT_TRUE(abort);

  TPoint seen;
  TOnRubberBandActionEvent onBand = [&](TObject *, const TPoint &p) { seen = p; };
  onBand(&g, TPoint{12, -3});
  EXPECT_EQ(seen, (TPoint{12, -3}));
}

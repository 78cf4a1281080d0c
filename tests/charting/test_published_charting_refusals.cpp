// The charts' refused values: through setProperty (false and a warning,
// never an exception through Qt's meta-call) and through the form reader
// (EFormResourceError naming line and element); every enumeration property
// refuses a number without a name; a chart whose Loaded raises fails the
// read; a chart too large to draw is refused naming the property.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QVariant>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "charting/ZYR_ColorScale.h"
#include "charting/ZYR_charting_register.h"
#include "charting/ZYR_kartex.h"
#include "charting/ZYR_kartex_contour.h"
#include "platform/ZYP_FormResource.h"
#include "platform/ZYP_Forms.h"
#include "platform/ZYP_Published.h"
#include "tests/support/nonfinite_refusals.h"
#include "tests/support/pixel_bounds.h"
#include "tests/support/published_refusals.h"
#include "tests/support/published_sweep.h"

namespace zyr {
namespace {

struct TChartRefusal {
  const char *Label;
  const char *Property;
  QVariant Value;
  std::string Reason;
};

// A chart named Chart1 on the form.
template <class T = TKartex> T *placeChart(TForm *Form, const char *Name = "Chart1") {
  auto *chart = new T(Form);
  chart->SetName(Name);
  chart->SetParent(Form);
  return chart;
}

TEST(ChartRefusals, SetPropertyGivesFalseWithoutAnException) {
  const std::vector<TChartRefusal> rows = {
      {"colour name", "ChartColor", QVariant(QStringLiteral("notacolor")),
       "'notacolor' is not a colour"},
      {"short colour code", "ChartColor", QVariant(QStringLiteral("#12345")),
       "'#12345' is not a colour"},
      {"line width beyond a byte", "LineWidth", QVariant(100000), "100000 is out of range (0..255)"},
      {"mouse action without a name", "MouseAction", QVariant(999),
       "999 is not a value of TMouseActMode"},
      {"margin beyond an int", "MarginTop", QVariant(qlonglong(1099511627776)),
       "1099511627776 is out of range"},
      {"margin as a fraction", "MarginTop", QVariant(12.7), "'12.7' is not a whole number"},
      {"chart too wide", "Width", QVariant(1000000), "Width 1000000 is out of range"},
  };
  for (const TChartRefusal &r : rows) {
    SCOPED_TRACE(r.Label);
    TForm form(nullptr);
    TKartex *chart = placeChart(&form);
    const QVariant before = chart->property(r.Property);
    (void)published::TakeRefusal();
    bool written = true;
    EXPECT_NO_THROW(written = chart->setProperty(r.Property, r.Value));
    EXPECT_FALSE(written);
    EXPECT_EQ(chart->property(r.Property), before);
    EXPECT_NE(published::TakeRefusal().find(r.Reason), std::string::npos);
    // Through a plain QObject (as Designer's property editor writes) the
    // values Qt can hold are refused all the same.
    if (r.Value.metaType() == QMetaType::fromType<QString>() ||
        std::string(r.Property) == "LineWidth" || std::string(r.Property) == "Width") {
      QObject *o = chart;
      EXPECT_NO_THROW(written = o->setProperty(r.Property, r.Value));
      EXPECT_FALSE(written);
      EXPECT_NE(published::TakeRefusal().find(r.Reason), std::string::npos);
    }
  }
}

// The warnings Qt prints while it lives.
struct TWarningLog {
  TWarningLog() : Old(qInstallMessageHandler(&TWarningLog::handle)) { texts().clear(); }
  ~TWarningLog() { qInstallMessageHandler(Old); }
  static std::vector<std::string> &texts() {
    static std::vector<std::string> t;
    return t;
  }
  static void handle(QtMsgType Type, const QMessageLogContext &, const QString &Text) {
    if (Type == QtWarningMsg)
      texts().push_back(Text.toStdString());
  }
  QtMessageHandler Old;
};

// Through a plain QObject pointer Qt converts the value to the property's
// type before the chart sees it: 1e12 arrives as -727379968, 999 for a
// mouse action would arrive as 231. Each is refused whole, with one
// warning, naming the enumeration's value as it was given.
TEST(ChartRefusals, ThroughAQObjectPointerNothingIsLeftBehind) {
  const std::vector<TChartRefusal> rows = {
      {"margin wrapped by Qt", "MarginLeft", QVariant(1e12), "MarginLeft -727379968 is out of range"},
      {"margin past the largest control", "MarginLeft", QVariant(100000),
       "MarginLeft 100000 is out of range"},
      {"margin far below the chart", "MarginBottom", QVariant(-100000),
       "MarginBottom -100000 is out of range"},
      {"mouse action without a name", "MouseAction", QVariant(999),
       "999 is not a value of TMouseActMode"},
      {"mouse action a byte would take", "MouseAction", QVariant(257),
       "257 is not a value of TMouseActMode"},
      {"misnamed mouse action", "MouseAction", QVariant(QStringLiteral("abc")),
       "'abc' is not a value of TMouseActMode"},
      {"fractional mouse action", "MouseAction", QVariant(1.5),
       "1.5 is not a value of TMouseActMode"},
  };
  for (const TChartRefusal &r : rows) {
    SCOPED_TRACE(r.Label);
    TForm form(nullptr);
    TKartex *chart = placeChart(&form);
    const auto before = published_check::PublishedValues(chart);
    TWarningLog log;
    QObject *o = chart;
    bool written = true;
    EXPECT_NO_THROW(written = o->setProperty(r.Property, r.Value));
    EXPECT_FALSE(written);
    EXPECT_TRUE(before == published_check::PublishedValues(chart));
    ASSERT_EQ(TWarningLog::texts().size(), 1u);
    const std::string said = TWarningLog::texts()[0];
    EXPECT_NE(said.find(r.Reason), std::string::npos) << said;
    EXPECT_EQ(said.find("231"), std::string::npos) << said;
    EXPECT_EQ(said.find("\"\""), std::string::npos) << said;
  }
}

// No margin takes the chart past the largest control (32767 pixels a side,
// 2^25 pixels in all); from code a larger one raises ERangeError naming the
// property, and the chart stays as it was.
TEST(ChartRefusals, MarginsKeepTheChartWithinTheLargestControl) {
  struct TMarginCase {
    const char *Label;
    void (TCustomKartex::*Set)(int32_t);
    int32_t Value;
    int32_t Height; // of the chart before
    std::string Reason; // "": taken
  };
  const std::vector<TMarginCase> rows = {
      {"wide left margin", &TCustomKartex::SetMarginLeft, 100000, 200,
       "MarginLeft 100000 is out of range (-32486..32667 pixels)"},
      {"the widest left margin", &TCustomKartex::SetMarginLeft, 32667, 200, ""},
      {"one more", &TCustomKartex::SetMarginRight, 32748, 200, "MarginRight 32748 is out of range"},
      {"tall bottom margin", &TCustomKartex::SetMarginBottom, 40000, 200,
       "MarginBottom 40000 is out of range"},
      {"a margin past the chart's top", &TCustomKartex::SetMarginTop, -1, 200, ""},
      {"a chart area past the largest control", &TCustomKartex::SetMarginTop, -40000, 200,
       "MarginTop -40000 is out of range"},
      {"wide margin on a tall chart", &TCustomKartex::SetMarginLeft, 20000, 2000,
       "MarginLeft 20000 is out of range (-17006..16677 pixels)"},
      {"as wide as a tall chart may be", &TCustomKartex::SetMarginLeft, 16677, 2000, ""},
  };
  for (const TMarginCase &r : rows) {
    SCOPED_TRACE(r.Label);
    TForm form(nullptr);
    TKartex *chart = placeChart(&form);
    chart->SetBounds(0, 0, 300, r.Height);
    const auto before = published_check::PublishedValues(chart);
    if (!r.Reason.empty()) {
      try {
        (chart->*r.Set)(r.Value);
        ADD_FAILURE() << "taken";
      } catch (const ERangeError &e) {
        EXPECT_NE(std::string(e.what()).find("Component \"Chart1\": " + r.Reason),
                  std::string::npos)
            << e.what();
      }
      EXPECT_TRUE(before == published_check::PublishedValues(chart));
    } else {
      EXPECT_NO_THROW((chart->*r.Set)(r.Value));
    }
    // Whatever it took, the chart's own size stays within the limits.
    chart->SetBounds(0, 0, 10, 10);
    EXPECT_LE(chart->Width(), TControl::MaxExtent);
    EXPECT_LE(chart->Height(), TControl::MaxExtent);
    EXPECT_LE(int64_t(chart->Width()) * chart->Height(), TControl::MaxPixels);
  }
}

// A margin whose scale factors cannot be worked out (a logarithmic axis
// over a negative range, taken while the chart was loading) raises after
// the margin was stored: it is taken back.
TEST(ChartRefusals, AMarginRefusedLateIsTakenBack) {
  TKartex chart(nullptr);
  chart.SetLoading(true);
  chart.Scale1X()->SetRangeLow(-10);
  chart.Scale1X()->SetRangeHigh(-1);
  chart.Scale1X()->SetLogarithmic(true);
  ASSERT_TRUE(chart.Scale1X()->Logarithmic());
  chart.SetLoading(false);
  const int32_t before = chart.MarginLeft();
  EXPECT_THROW(chart.SetMarginLeft(before + 30), EZYRKartexError);
  EXPECT_EQ(chart.MarginLeft(), before);
}

// Ranges and levels that are not finite numbers are refused: from code
// with ERangeError naming the setting, through Qt with false and one
// warning; the component's other values stay.
TEST(ChartRefusals, RangesAndLevelsRefuseWhatIsNoFiniteNumber) {
  RegisterChartingComponents();
  using zyr::testing::ExpectNonFiniteRefused;
  TForm form(nullptr);
  TKartex *chart = placeChart(&form);
  TScaleProps *x = chart->Scale1X();
  EXPECT_EQ(
      ExpectNonFiniteRefused(chart, {{"Scale1X.RangeLow", [x](double v) { x->SetRangeLow(v); }},
                                     {"Scale1X.RangeHigh", [x](double v) { x->SetRangeHigh(v); }},
                                     {"Scale1X.MinRange", [x](double v) { x->SetMinRange(v); }}}),
      9);

  auto *contour = placeChart<TContourPlot>(&form, "Contour1");
  EXPECT_EQ(ExpectNonFiniteRefused(contour,
                                   {{"IsoLow", [contour](double v) { contour->SetIsoLow(v); }},
                                    {"IsoHigh", [contour](double v) { contour->SetIsoHigh(v); }},
                                    {"IsoDist", [contour](double v) { contour->SetIsoDist(v); }}}),
            9);

  auto *scale = placeChart<TColorScale>(&form, "ColorScale1");
  EXPECT_EQ(
      ExpectNonFiniteRefused(scale, {{"ColorLow", [scale](double v) { scale->SetColorLow(v); }},
                                     {"ColorHigh", [scale](double v) { scale->SetColorHigh(v); }}}),
      6);
}

// An end of the iso range at the largest double leaves no finite level
// beyond it for the other end: refused whole, as a value that is no number.
TEST(ChartRefusals, IsoEndsAtTheLargestDoubleAreRefused) {
  TForm form(nullptr);
  auto *contour = placeChart<TContourPlot>(&form, "Contour1");
  const double big = std::numeric_limits<double>::max();
  const auto before = published_check::PublishedValues(contour);
  EXPECT_THROW(contour->SetIsoLow(big), ERangeError);
  EXPECT_THROW(contour->SetIsoHigh(-big), ERangeError);
  EXPECT_TRUE(before == published_check::PublishedValues(contour));
  // The other way round the other end stays finite.
  contour->SetIsoHigh(big);
  contour->SetIsoLow(-big);
  EXPECT_EQ(contour->IsoHigh(), big);
  EXPECT_EQ(contour->IsoLow(), -big);
}

QByteArray chartDocument(const std::string &Properties, int Width = 300, int Height = 200) {
  return QByteArray::fromStdString(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ui version=\"4.0\">\n"
      " <widget class=\"zyr::TForm\" name=\"Charts\">\n"
      "  <property name=\"Caption\"><string>Read</string></property>\n"
      "  <widget class=\"zyr::TKartex\" name=\"Chart1\">\n"
      "   <property name=\"geometry\"><rect><x>0</x><y>0</y><width>" +
      std::to_string(Width) + "</width><height>" + std::to_string(Height) +
      "</height></rect></property>\n" + Properties +
      "  </widget>\n </widget>\n</ui>\n");
}

std::string property(const char *Name, const std::string &Value) {
  return std::string("   <property name=\"") + Name + "\">" + Value + "</property>\n";
}

TEST(ChartRefusals, TheReaderRefusesWithTheLine) {
  RegisterChartingComponents();
  const std::vector<std::pair<std::string, std::string>> rows = {
      {property("ChartColor", "<string>notacolor</string>"),
       "property \"ChartColor\" refuses the value: 'notacolor' is not a colour"},
      {property("ChartColor", "<string>#12345</string>"), "'#12345' is not a colour"},
      {property("LineWidth", "<number>100000</number>"), "100000 is out of range (0..255)"},
      {property("MouseAction", "<number>999</number>"), "999 is not a value of TMouseActMode"},
      {property("MarginTop", "<number>1099511627776</number>"),
       "1099511627776 is out of range (-2147483648..2147483647)"},
      {property("MarginTop", "<number>4294967303</number>"), "4294967303 is out of range"},
      {property("MarginTop", "<double>12.7</double>"), "'12.7' is not a whole number"},
      {property("MarginTop", "<string>abc</string>"), "'abc' is not a whole number"},
      {property("Scale1X.LabelType", "<number>999</number>"), "999 is not a value of"},
      {property("Scale1X.RangeLow", "<string>low</string>"), "'low' is not a number"},
      {property("JointLayers.L05yControlledBy", "<number>17</number>"), "out of range"},
  };
  for (const auto &[body, reason] : rows) {
    TForm form(nullptr);
    form.SetCaption("Before");
    try {
      ReadFormResource(&form, chartDocument(body), "chart.ui");
      ADD_FAILURE() << "read: " << body;
    } catch (const EFormResourceError &e) {
      const std::string m = e.what();
      EXPECT_NE(m.find("\"chart.ui\", line 7:"), std::string::npos) << m;
      EXPECT_NE(m.find("component \"Chart1\""), std::string::npos) << m;
      EXPECT_NE(m.find(reason), std::string::npos) << m;
    }
    EXPECT_EQ(form.ComponentCount(), 0);
    EXPECT_EQ(form.Caption(), "Before");
  }
}

// Places and margins in pixels past the largest control either way are
// refused before the drawing adds them up.
TEST(ChartRefusals, PlacesInPixelsStayWithinTheLargestControl) {
  constexpr int32_t M = TControl::MaxExtent;
  zyr::testing::CheckPixelBounds({
      {"zyr::TKartex", "CaptionPosX", -M, M},
      {"zyr::TKartex", "CaptionPosY", -M, M},
      {"zyr::TKartex", "Scale1X.ScalePos", -M, M},
      {"zyr::TKartex", "Scale1Y.ScalePos", -M, M},
      {"zyr::TBoxPlot", "CaptionPosX", -M, M},
      {"zyr::TColorScale", "MarginTop", -M, M},
      {"zyr::TColorScale", "MarginBottom", -M, M},
      {"zyr::TColorScale", "MarginLeft", -M, M},
      {"zyr::TColorScale", "MarginRight", -M, M},
      {"zyr::TPlot3D", "LabDistX", -M, M},
      {"zyr::TPlot3D", "LabDistY", -M, M},
      {"zyr::TPlot3D", "LabDistZ", -M, M},
  });
}

TEST(ChartRefusals, EveryValueIsTakenOrRefusedWholeByEveryRoute) {
  RegisterChartingComponents();
  EXPECT_GT(published_check::CheckEveryValueTakenOrRefused(
                published_check::RegisteredClasses(false)),
            1000);
}

TEST(ChartRefusals, EveryEnumerationRefusesANumberWithoutAName) {
  RegisterChartingComponents();
  // The chart alone has its mouse action, scale types, label types and
  // alignments of 16 layers' scales, crosshairs and more.
  EXPECT_GT(published_check::CheckEnumerationsRefuseNamelessNumbers(), 100);
}

// A logarithmic axis over a negative range cannot be loaded: the read
// fails naming the chart's element, frees the chart and leaves the form
// as it was (not loading, its caption).
TEST(ChartRefusals, AChartWhoseLoadedRaisesFailsTheRead) {
  RegisterChartingComponents();
  TForm form(nullptr);
  form.SetCaption("Before");
  try {
    ReadFormResource(&form,
                     chartDocument(property("Scale1X.RangeLow", "<double>-10</double>") +
                                   property("Scale1X.RangeHigh", "<double>-1</double>") +
                                   property("Scale1X.Logarithmic", "<bool>true</bool>")),
                     "loaded.ui");
    ADD_FAILURE() << "read";
  } catch (const EFormResourceError &e) {
    const std::string m = e.what();
    EXPECT_NE(m.find("\"loaded.ui\", line 5:"), std::string::npos) << m;
    EXPECT_NE(m.find("\"Chart1\""), std::string::npos) << m;
  }
  EXPECT_EQ(form.ComponentCount(), 0);
  EXPECT_FALSE(form.ComponentState().Contains(csLoading));
  EXPECT_EQ(form.Caption(), "Before");
}

// A chart a million pixels wide (3 GB of bitmaps) or as wide as an int
// goes is refused naming Width before any bitmap is made; CTest runs this
// under a limit of the address space.
TEST(HugeGeometry, AChartTooLargeToDrawIsRefusedNamingTheProperty) {
  RegisterChartingComponents();
  const std::vector<std::pair<std::pair<int, int>, std::string>> rows = {
      {{1000000, 300}, "Width 1000000 is out of range"},
      {{2147483647, 300}, "Width 2147483647 is out of range"},
      {{300, 2147483647}, "Height 2147483647 is out of range"},
      {{20000, 20000}, "Width 20000 by Height 20000 is too large"},
  };
  for (const auto &[size, reason] : rows) {
    TForm form(nullptr);
    try {
      ReadFormResource(&form, chartDocument("", size.first, size.second), "huge.ui");
      ADD_FAILURE() << "read " << size.first << "x" << size.second;
    } catch (const EFormResourceError &e) {
      EXPECT_NE(std::string(e.what()).find(reason), std::string::npos) << e.what();
    }
    EXPECT_EQ(form.ComponentCount(), 0);
  }
  // Through the property as well.
  TForm form(nullptr);
  try {
    ReadFormResource(&form, chartDocument(property("Width", "<number>1000000</number>")),
                     "width.ui");
    ADD_FAILURE() << "read";
  } catch (const EFormResourceError &e) {
    EXPECT_NE(std::string(e.what()).find("property \"Width\""), std::string::npos) << e.what();
    EXPECT_EQ(std::string(e.what()).find("MarginLeft"), std::string::npos) << e.what();
  }
}

} // namespace
} // namespace zyr

// The chart and the map in one program: their headers compile together
// (all_headers.cpp, generated, holds every installed header), and each
// control's render events keep their own arguments.
#include <gtest/gtest.h>

#include <cstdint>
#include <type_traits>

#include "charting/ZYR_ColorScale.h"
#include "charting/ZYR_kartex.h"
#include "charting/ZYR_plot3d.h"
#include "geo/ZYR_geomap.h"
#include "platform/ZYP_Forms.h"
#include "platform/ZYP_TestSupport.h"

using namespace zyr;

namespace {

// Each control's render event is its own type: the chart's passes the
// canvas's offset, the others only Sender and Canvas.
static_assert(!std::is_same_v<TKartex::TRenderEvent, TGeoMap::TRenderEvent>);
static_assert(std::is_same_v<decltype(TKartex::OnDataRendered), TCustomKartex::TRenderEvent>);
static_assert(std::is_same_v<decltype(TGeoMap::OnDataRendered), TGeoMap::TRenderEvent>);
static_assert(std::is_same_v<decltype(TColorScale::OnDataRendered), TColorScale::TRenderEvent>);
static_assert(std::is_same_v<decltype(TPlot3D::OnDataRendered), TPlot3D::TRenderEvent>);
static_assert(std::is_same_v<TKartex::TRenderEvent,
                             std::function<void(TObject *, TCanvas *, int32_t Top, int32_t Left)>>);
static_assert(std::is_same_v<TGeoMap::TRenderEvent, std::function<void(TObject *, TCanvas *)>>);
static_assert(std::is_same_v<TGeoMap::TRenderEvent, TColorScale::TRenderEvent>);
static_assert(std::is_same_v<TGeoMap::TRenderEvent, TPlot3D::TRenderEvent>);

TEST(Headers, ChartAndMapTakeTheirOwnRenderHandlersInOneProgram) {
  TForm form(nullptr);
  TKartex chart(nullptr);
  TGeoMap map(nullptr);
  int32_t top = -1, left = -1;
  TObject *sender = nullptr;
  chart.OnDataRendered = [&](TObject *Sender, TCanvas *, int32_t Top, int32_t Left) {
    sender = Sender;
    top = Top;
    left = Left;
  };
  map.OnDataRendered = [](TObject *, TCanvas *) {};
  chart.SetParent(&form);
  // The window system's paint of the control.
  ControlPixel(&chart, 0, 0);
  EXPECT_EQ(sender, &chart);
  // The chart area is drawn into its own bitmap, whose origin is the
  // chart area's top left corner.
  EXPECT_EQ(top, chart.MarginTop());
  EXPECT_EQ(left, chart.MarginLeft());
}

} // namespace

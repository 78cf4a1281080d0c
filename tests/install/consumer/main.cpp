/*
 * Links against the installed library as a host program would. It starts the application and
 * prints the version, a formatted real and a binary digit string. It then reports whether a chart
 * renders its data into a bitmap as expected.
 */
#include <iostream>

#include "base/ZYR_version.h"
#include "charting/ZYR_kartex.h"
#include "platform/ZYP_Application.h"
#include "platform/ZYP_Graphics.h"
#include "platform/ZYP_SysUtils.h"
#include "widgets/ZYR_NumIO.h"

// Paints a chart of one filled rectangle into an image and reports the
// colour at the rectangle's centre and in the chart area beside it.
static bool chartPaints() {
  zyr::TKartex chart(nullptr);
  chart.SetBounds(0, 0, 200, 150);
  chart.SetChartColor(zyr::clWhite);
  chart.SetRange(1, 0, 0, 10, 10);
  chart.SetFillColor(0x0000FF);
  chart.SetDataColor(0x0000FF);
  chart.AddRectItem(2, 2, 5, 5);
  zyr::TBitmap image;
  // The image covers only the chart area, but WorldToPixel returns positions that include the
  // margins. Those positions are therefore shifted by MarginLeft and MarginTop before reading.
  image.SetWidth(chart.ChartAreaWidth());
  image.SetHeight(chart.ChartAreaHeight());
  chart.RenderBackground(image.Canvas(), 0, 0, image.Width(), image.Height());
  chart.RenderDataToBitmap(&image, 0, 0, false, false);
  int32_t x = 0, y = 0, bx = 0, by = 0;
  // (3.5, 3.5) is the centre of the rectangle from 2 to 5, and (8, 8) lies inside the range but
  // outside that rectangle.
  chart.WorldToPixel(1, 3.5, 3.5, x, y);
  chart.WorldToPixel(1, 8, 8, bx, by);
  const zyr::TColor inside = image.Canvas()->Pixels(x - chart.MarginLeft(), y - chart.MarginTop());
  const zyr::TColor beside =
      image.Canvas()->Pixels(bx - chart.MarginLeft(), by - chart.MarginTop());
  return inside == 0x0000FF && beside == zyr::clWhite;
}

int main(int argc, char **argv) {
  zyr::InitApplication(argc, argv, true);
  std::cout << "ZyrKit " << zyr::ZyrKitVersion() << zyr::StrReal(1234.5, 14, -1) << " "
            << zyr::BinDigitString(5, 4) << " chart " << (chartPaints() ? "red" : "wrong") << "\n";
  return 0;
}

// A host's own test, driving a chart through the installed test drivers:
// a timer run on the virtual clock, a message box answered from a script,
// a click sent in the control's terms and a pixel read back.
#include <iostream>

#include "charting/ZYR_kartex.h"
#include "platform/ZYP_Application.h"
#include "platform/ZYP_Forms.h"
#include "platform/ZYP_TestServices.h"
#include "platform/ZYP_TestSupport.h"
#include "platform/ZYP_Timers.h"

int main(int argc, char **argv) {
  zyr::InitApplication(argc, argv, true);
  zyr::TTestTimerService timers;
  zyr::TScriptedDialogs dialogs;

  int ticks = 0;
  zyr::TTimer timer(nullptr);
  timer.SetInterval(100);
  timer.OnTimer = [&](zyr::TObject *) { ++ticks; };
  timer.SetEnabled(true);
  timers.Advance(250);

  dialogs.AnswerMessage(zyr::mrNo);
  const bool answered =
      zyr::MessageDlg("Keep the chart?", zyr::mtConfirmation, zyr::mbYesNoCancel, 0) == zyr::mrNo;

  zyr::TForm form(nullptr);
  form.SetBounds(0, 0, 240, 180);
  auto *chart = new zyr::TKartex(&form);
  chart->SetParent(&form);
  chart->SetBounds(0, 0, 240, 180);
  chart->SetChartColor(zyr::clWhite);
  int clicks = 0;
  chart->OnMouseDown = [&](zyr::TObject *, zyr::TMouseButton, zyr::TShiftState, int32_t,
                           int32_t) { ++clicks; };
  zyr::ShowAndActivate(chart);
  const int32_t x = chart->MarginLeft() + chart->ChartAreaWidth() / 2;
  const int32_t y = chart->MarginTop() + chart->ChartAreaHeight() / 2;
  zyr::SendClick(chart, x, y);
  const bool white = zyr::ControlPixel(chart, x, y) == zyr::clWhite;

  std::cout << "drivers: ticks " << ticks << " answered " << answered << " clicks " << clicks
            << " white " << white << "\n";
  return 0;
}

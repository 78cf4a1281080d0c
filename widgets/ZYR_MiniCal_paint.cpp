/*
 * Paints and drives a month calendar drawn on a grid. Row 0 holds the navigation buttons and a
 * caption over columns 3..5, row 1 holds the weekday names, column 0 of those two rows is one
 * today button, and column 0 below them holds week numbers. The remaining 7×6 cells hold days.
 * DrawCell derives each cell from FDate, FMonOfs and F1stDayWeek, and MouseDown maps a click back
 * through the same day formula. The control draws its own border around the grid, so Paint,
 * ClientRect and the mouse handlers all offset by borderWidth() to keep the grid in client
 * coordinates.
 */
#include <algorithm>
#include <string>

#include "base/ZYR_zyrbase_names.h"
#include "base/ZYR_zyrcolors.h"
#include "platform/ZYP_DateUtils.h"
#include "widgets/ZYR_MiniCal.h"
#include "widgets/ZYR_MiniCal_p.h"

namespace zyr {

using namespace minical;

// ---- drawing ---------------------------------------------------------------------------

void TMiniCal::DrawBtnFrame(TCanvas *ACanvas, const TRect &Rect) {
  // Flat mode draws no button frame.
  if (!FCtl3D || ACanvas == nullptr)
    return;
  const int32_t l = Rect.Left, t = Rect.Top, r = Rect.Right, b = Rect.Bottom;
  // The outer pair of lines is lit above and left and dark below and right; the inner pair lies
  // one pixel inward, which gives a raised look.
  const struct {
    TColor Color;
    TPoint Points[3];
  } lines[4] = {{0xFFFFFF, {{l, b - 1}, {l, t}, {r, t}}},
                {0x686868, {{l, b}, {r, b}, {r, t}}},
                {0x9CA0A5, {{l + 1, b - 1}, {r - 1, b - 1}, {r - 1, t}}},
                {0xE6E2E2, {{l + 1, b - 2}, {l + 1, t + 1}, {r - 1, t + 1}}}};
  ACanvas->Pen()->SetStyle(psSolid);
  ACanvas->Pen()->SetWidth(1);
  for (const auto &line : lines) {
    ACanvas->Pen()->SetColor(line.Color);
    ACanvas->Polyline(line.Points, 3);
  }
}

void TMiniCal::drawCentred(const TRect &R, const std::string &Text) {
  TCanvas *k = Canvas();
  // Worked case: a 30-pixel cell with a 10-pixel text gives x = Left + 10.
  const int32_t x = R.Left + (R.Right - R.Left - k->TextWidth(Text)) / 2;
  const int32_t y = R.Top + (R.Bottom - R.Top - k->TextHeight(Text)) / 2;
  k->TextRect(R, x, y, Text);
}

void TMiniCal::drawButton(TRect R, const std::string &Text) {
  // With visual styles: the style's button colour and its text colour.
  Canvas()->Brush()->SetColor(StyledColor(seBorder, scButton, clBtnFace));
  Canvas()->Font()->SetColor(StyledColor(seFont, scButtonText, Canvas()->Font()->Color()));
  drawCentred(R, Text);
  DrawBtnFrame(Canvas(), R);
}

void TMiniCal::DrawCell(int32_t ACol, int32_t ARow, const TRect &ARect, TGridDrawState) {
  TCanvas *k = Canvas();
  k->Font()->SetColor(StyledColor(seFont, scText, clBlack));
  k->Brush()->SetStyle(bsSolid);
  // y and m choose the month shown; day is the selected day used for highlighting.
  auto [y, m, day] = DecodeParts(FDate);
  TRect r = ARect;

  if (ARow == 0 || (ARow == 1 && ACol == 0)) {
    switch (ACol) {
    case 0:
      if (ARow == 1) {
        // The today button covers column 0 of both fixed rows.
        r.Top -= RowHeights(0) + 1;
        drawButton(r, "#");
      }
      break;
    case 1: drawButton(r, "<<"); break;
    case 2: drawButton(r, "<"); break;
    case 5: {
      // The caption spans columns 3..5.
      const char *name = FMonthShort ? MonthShort[FLanguage][m] : MonthLong[FLanguage][m];
      // Widens leftward by two cell widths plus two pixels. A 30-wide cell gives Left -= 62,
      // covering columns 3 to 5.
      r.Left -= 2 * (r.Right - r.Left) + 2;
      drawButton(r, std::string(name) + " " + std::to_string(y));
      break;
    }
    case 6: drawButton(r, ">"); break;
    case 7: drawButton(r, ">>"); break;
    default: break; // columns 3 and 4: under the caption
    }
    return;
  }

  if (ARow == 1) {
    k->Brush()->SetColor(FColorDayIdBg);
    k->Font()->SetColor(FColorDayIdFg);
    // Maps columns 1..7 to weekday indexes 1..7. With F1stDayWeek 6, column 3 gives (6+2)%7+1 = 2.
    drawCentred(r, WeekDayShort[FLanguage][(int32_t(F1stDayWeek) + ACol - 1) % 7 + 1]);
    return;
  }

  if (ACol == 0) {
    k->Brush()->SetColor(FColorWknBg);
    k->Font()->SetColor(FColorWknFg);
    // Row 2 is the week of the 1st, and each further row adds seven days.
    const TDateTime weekStart = EncodeParts(y, m, 1) + 7.0 * (ARow - 2);
    drawCentred(r, std::to_string(WeekOfTheYear(weekStart)));
    return;
  }

  const int32_t length = DaysOfMonth(y, m);
  // d is the day of the shown month and may fall outside 1..length. With FMonOfs -2, column 4 of
  // row 2 gives 0 - 2 + 3 = 1.
  const int32_t d = 7 * (ARow - 2) + FMonOfs + ACol - 1;
  // Background by weekday, with index 0..6 counted from the first weekday.
  TColor bg = FDayColors[size_t((ACol + int32_t(F1stDayWeek) - 1) % 7)];
  TColor fg = FColorInactMon;
  int32_t shown = d;
  if (d < 1) {
    // Leading cells show the previous month's tail, with January borrowing December's 31. For d =
    // 0 in a non-leap March the cell shows 28.
    shown = d + (m == 1 ? 31 : DaysOfMonth(y, m - 1));
  } else if (d > length) {
    // Trailing cells count on from 1 into the next month.
    shown = d - length;
  } else {
    fg = FColorActMon;
    std::string caption;
    const bool holiday = FIndicateHolid && CheckHoliday(y, m, d, caption);
    if (holiday) {
      bg = FColorHdayBg;
      fg = FColorHdayFg;
    }
    if (d == day) {
      fg = FColorSelFg;
      // A selected holiday blends the selection and holiday fills.
      bg = holiday ? MeanColor(FColorSelBg, FColorHdayBg) : FColorSelBg;
    }
  }
  k->Brush()->SetColor(bg);
  k->Font()->SetColor(fg);
  drawCentred(r, std::to_string(shown));

  // Only days of the shown month can carry the today ring.
  if (FMarkToday && d >= 1 && d <= length) {
    auto [ty, tm, td] = DecodeParts(Now());
    if (ty == y && tm == m && td == d) {
      k->Pen()->SetStyle(psSolid);
      k->Pen()->SetWidth(1);
      k->Pen()->SetColor(FColorToday);
      // A clear brush keeps the ellipse from covering the number. The solid brush is restored for
      // the cells that follow.
      k->Brush()->SetStyle(bsClear);
      k->Ellipse(r.Left + 2, r.Top + 2, r.Right - 2, r.Bottom - 2);
      k->Brush()->SetStyle(bsSolid);
    }
  }
}

// ---- border ----------------------------------------------------------------------------

TRect TMiniCal::ClientRect() const {
  const TRect all = TCustomDrawGrid::ClientRect();
  const int32_t b = borderWidth();
  // Clamped at 0 so a control smaller than its border yields an empty area, not a negative one.
  return TRect(0, 0, std::max(0, all.Width() - 2 * b), std::max(0, all.Height() - 2 * b));
}

void TMiniCal::Paint() {
  TCanvas *k = Canvas();
  const TPoint origin = k->Origin();
  const int32_t b = borderWidth();
  // The grid draws its cells in client coordinates, inside the border.
  k->SetOrigin(origin.X + b, origin.Y + b);
  // Clipping keeps cell painting off the border.
  k->SetClipRect(ClientRect());
  TCustomDrawGrid::Paint();
  k->ClearClipRect();
  // The origin is restored first, because the border is drawn in control coordinates.
  k->SetOrigin(origin.X, origin.Y);
  drawBorder(k);
}

void TMiniCal::drawBorder(TCanvas *C) {
  const int32_t W = Width(), H = Height();
  C->Pen()->SetStyle(psSolid);
  C->Pen()->SetWidth(1);
  C->Pen()->SetMode(pmCopy);
  C->Brush()->SetStyle(bsClear);
  if (!FCtl3D) {
    C->Pen()->SetColor(StyledColor(seBorder, scBorder, clWindowFrame));
    C->Rectangle(0, 0, W, H);
    return;
  }
  // A sunken edge: shadowed above and left, lit below and right; the outer
  // line in the shadow and highlight colours, the inner one darker and
  // lighter than the face.
  const auto edge = [&](int32_t i, TColor Shadow, TColor Light) {
    const TPoint upperLeft[] = {{i, H - 2 - i}, {i, i}, {W - 1 - i, i}};
    const TPoint lowerRight[] = {{i, H - 1 - i}, {W - 1 - i, H - 1 - i}, {W - 1 - i, i - 1}};
    C->Pen()->SetColor(Shadow);
    C->Polyline(upperLeft, 3);
    C->Pen()->SetColor(Light);
    C->Polyline(lowerRight, 3);
  };
  // The outer edge uses i = 0 and the inner edge uses i = 1, each one pixel further in.
  edge(0, StyledColor(seBorder, scBorder, clBtnShadow),
       StyledColor(seBorder, scBorderLight, clBtnHighlight));
  edge(1, StyledColor(seBorder, scBorderDark, cl3DDkShadow),
       StyledColor(seBorder, scButton, cl3DLight));
}

// ---- size and mouse --------------------------------------------------------------------

void TMiniCal::Resize() {
  // Cell sizes are set before the base resize runs, so it works with the new layout.
  layoutCells();
  TCustomDrawGrid::Resize();
}

void TMiniCal::layoutCells() {
  // Seven cells of the default size with their lines; column 0 and row 0
  // take the rest of the client area inside the border.
  const int32_t line = GridLineWidth();
  const int32_t w = ClientWidth(), h = ClientHeight();
  // Column 0 absorbs the remainder. A client width of 203 with 1-pixel lines gives colW = 24 and
  // column 0 = 203 - 175 - 1 = 27.
  const int32_t colW = std::max(0, (w - 7 * line) / 8);
  const int32_t rowH = std::max(0, (h - 7 * line) / 8);
  SetDefaultColWidth(colW);
  SetDefaultRowHeight(rowH);
  SetColWidths(0, w - 7 * (colW + line) - line);
  SetRowHeights(0, h - 7 * (rowH + line) - line);
}

void TMiniCal::MouseMove(TShiftState Shift, int32_t X, int32_t Y) {
  // Shifts coordinates into the grid's client space, matching Paint's origin.
  TCustomDrawGrid::MouseMove(Shift, X - borderWidth(), Y - borderWidth());
}

void TMiniCal::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  // Client coordinates from here on.
  X -= borderWidth();
  Y -= borderWidth();
  TCustomDrawGrid::MouseDown(Button, Shift, X, Y);
  // Only left clicks strictly inside the cell area select or navigate.
  if (Button != mbLeft || X <= 0 || X >= GridWidth() || Y <= 0 || Y >= GridHeight())
    return;
  int32_t col = -1, row = -1;
  MouseToCell(X, Y, col, row);
  if (col < 0 || row < 0)
    return;
  if (col >= 1 && row >= 2) {
    auto [y, m, day] = DecodeParts(FDate);
    const int32_t shownLength = DaysOfMonth(y, m);
    // This is the same day formula as DrawCell, so a click hits the number shown.
    int32_t d = FMonOfs + col - 1 + 7 * (row - 2);
    if (FAutoSwitch) {
      // Clicking a previous-month day moves to that month. For d = -1 in March 2023 this becomes
      // February, day 27.
      if (d < 1) {
        if (--m < 1) {
          m = 12;
          --y;
        }
        d += DaysOfMonth(y, m);
      }
      if (d > DaysOfMonth(y, m)) {
        // Subtracts the originally shown month's length. For d = 33 in April this gives May 3.
        d -= shownLength;
        if (++m > 12) {
          m = 1;
          ++y;
        }
      }
    }
    // An out-of-month day without FAutoSwitch leaves the date alone, but UpdateCal still runs.
    if (d >= 1 && d <= DaysOfMonth(y, m)) {
      FDate = EncodeParts(y, m, d);
      Changed();
    }
    UpdateCal();
    return;
  }
  if (row == 0 || (row == 1 && col == 0)) {
    switch (col) {
    // Column 0 is the today button. Clicks on the caption columns do nothing.
    case 0: SetDate(Now()); break;
    case 1: PrevYear(); break;
    case 2: PrevMonth(); break;
    case 6: NextMonth(); break;
    case 7: NextYear(); break;
    default: break; // the caption
    }
  }
}

// The empty override means the base mouse-up handler is not called.
void TMiniCal::MouseUp(TMouseButton, TShiftState, int32_t, int32_t) {}

} // namespace zyr

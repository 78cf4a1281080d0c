// TMarkSel: the 52 mark symbols 0..51 in a grid; the symbol under the
// pointer is emphasised and a click selects it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "base/ZYR_zyrbase.h"
#include "platform/ZYP_Controls.h"
#include "widgets/zyrwidgets_export.h"

namespace zyr {

// X, Y: the mouse position in the control; Mark: the mark picked.
using TMarkClickEvent =
    std::function<void(TObject *Sender, int32_t X, int32_t Y, int32_t Mark)>;

class ZYRWIDGETS_EXPORT TMarkSel : public TGraphicControl {
  Q_OBJECT
  ZYR_PROP_DEF(INT, NrOfColumns, 8)
  ZYR_PROP_DEF(INT, NrOfRows, 6)
  ZYR_PROP_DEF(COLOR, ColorBackGnd, clBtnFace)
  ZYR_PROP_DEF(COLOR, ColorMarks, 0x000000)
  ZYR_PROP_DEF(COLOR, ColorSelBG, 0xFFFFFF)
  ZYR_PROP_DEF(COLOR, ColorSelFG, 0x800000)
  ZYR_PROP_DEF(COLOR, ColorHiLiteBG, 0x0000FF)
  ZYR_PROP_DEF(COLOR, ColorHiLiteSymbol, 0xFFFFFF)
  ZYR_PROP_ENUM_DEF(FrameStyle, zyr::zyrbase_enums::TFrameStyle, fsEngraved)
  ZYR_PROP_DEF(INT, Selected, -1)
  ZYR_PROP_DEF(BOOL, ShowZeroAsCross, true)

public:
  explicit TMarkSel(TComponent *AOwner);
  ZYR_QT_PARENT_CONSTRUCTOR(TMarkSel)
  ~TMarkSel() override;

  // Grid size; values outside 1..51 are ignored.
  int32_t NrOfColumns() const { return FNrCols; }
  void SetNrOfColumns(int32_t Value);
  int32_t NrOfRows() const { return FNrRows; }
  void SetNrOfRows(int32_t Value);
  TColor ColorBackGnd() const { return FColorBG; }
  void SetColorBackGnd(TColor Value);
  TColor ColorMarks() const { return FColorFG; }
  void SetColorMarks(TColor Value);
  TColor ColorSelBG() const { return FColorSelBG; }
  void SetColorSelBG(TColor Value);
  TColor ColorSelFG() const { return FColorSelFG; }
  void SetColorSelFG(TColor Value);
  // The emphasis under the pointer: background and symbol.
  TColor ColorHiLiteBG() const { return FColorHiLite; }
  void SetColorHiLiteBG(TColor Value);
  TColor ColorHiLiteSymbol() const { return FColorHiSymb; }
  void SetColorHiLiteSymbol(TColor Value);
  TFrameStyle FrameStyle() const { return FFrameStyle; }
  void SetFrameStyle(TFrameStyle Value);
  // -1: none; values outside -1..51 are ignored.
  int32_t Selected() const { return FSelected; }
  void SetSelected(int32_t Value);
  // Mark 0 as a cross over its whole place instead of a single pixel.
  bool ShowZeroAsCross() const { return FZeroAsCross; }
  void SetShowZeroAsCross(bool Value);

  // Mark 0 is always shown: indices outside 1..51 read its flag (true) and
  // are not written.
  bool MarkVisible(int32_t ix) const;
  void SetMarkVisible(int32_t ix, bool Value);
  void ShowAllMarks();
  void HideAllMarks();

  TMarkClickEvent OnMarkClick;
  TMarkClickEvent OnMarkDblClick;
  // After every paint.
  TNotifyEvent OnPaint;

protected:
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void DblClick() override;
  void EnabledChanged() override;

private:
  template <typename T> void setAndRepaint(T &Field, const T &Value);
  // Places the shown marks for the current size and grid.
  void layoutMarks();
  // The shown mark in the grid's places nearest to (X, Y); the lower index
  // on ties.
  int32_t nearestMark(int32_t X, int32_t Y) const;
  // Symbol of Mark at its place in the pen colour Color.
  void drawSymbol(TCanvas *C, int32_t Mark, TColor Color) const;
  // Emphasises Mark on the control's canvas, restoring the one before.
  void hiLite(int32_t Mark);
  // Selects the mark nearest to (X, Y) and fires Event.
  void pick(int32_t X, int32_t Y, const TMarkClickEvent &Event);

  std::array<bool, 52> FMarkVis;
  std::array<TPoint, 52> FMarkCoords{};
  // Whether the mark's place lies inside the grid (set with FMarkCoords).
  std::array<bool, 52> FMarkInGrid{};
  TColor FColorBG = clBtnFace;
  TColor FColorFG = 0x000000;
  TColor FColorSelFG = 0x800000;
  TColor FColorSelBG = 0xFFFFFF;
  int32_t FSelected = -1;
  TFrameStyle FFrameStyle = fsEngraved;
  int32_t FLastHiLite = 0;
  TColor FColorHiLite = 0x0000FF;
  TColor FColorHiSymb = 0xFFFFFF;
  int32_t FNrCols = 8;
  int32_t FNrRows = 6;
  bool FEnabled = true;
  bool FZeroAsCross = true;
  int32_t FMarkMarginHorz = 0;
  int32_t FMarkMarginVert = 0;
  int32_t FMarkDistHorz = 0;
  int32_t FMarkDistVert = 0;
  // The last pointer position, for the double click.
  TPoint FMousePos{0, 0};
};

} // namespace zyr

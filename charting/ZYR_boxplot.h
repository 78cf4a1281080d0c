// The box plot: one box-and-whisker figure per column of a TDataTable.
// For every column the plot computes minimum, maximum, quartiles, the 10th
// and 90th percentiles and the mean, and turns them into ordinary chart
// items on layer 1 (lines, a rectangle, marks), so zooming, panning,
// crosshairs, printing and clipboard copies come from the chart. The
// chart's text labels 1..30 carry the column names.
//
// Until the host hands over a table of its own (UseDataTable) the plot
// shows an own table of 1 column x 100 standard normal values drawn from
// the shared generator.
#pragma once

#include "platform/ZYP_Published.h"

#include <cstdint>
#include <functional>
#include <memory>

#include "base/ZYR_zyrbase_settings.h"
#include "charting/ZYR_kartex.h"
#include "numerics/ZYR_datatable.h"
#include "numerics/ZYR_matrix.h"
#include "numerics/ZYR_vector.h"

namespace zyr {

inline namespace boxplot_enums {
Q_NAMESPACE_EXPORT(ZYRCHARTING_EXPORT)

// bpltHorizontal: values along x, columns along y; bpltVertical: values
// along y, columns along x.
enum TBoxPlotOrientation : uint8_t { bpltHorizontal, bpltVertical };
Q_ENUM_NS(TBoxPlotOrientation)

// The grid across the value axis: none, solid or dotted lines.
enum TBoxPlotGridStyle : uint8_t { bpgsNone, bpgsLines, bpgsDotLines };
Q_ENUM_NS(TBoxPlotGridStyle)

} // namespace boxplot_enums

// Fired once per drawn column (1-based) before its items are added, with
// the colours preset from the plot's properties; the handler may change
// them for this column only.
using TOnBeforeBoxDrawEvent =
    std::function<void(TObject *Sender, int32_t Column, TColor &ColorLines, TColor &ColorBody,
                       TColor &ColorMinMax, TColor &Color90Perc, TColor &ColorMean,
                       TColor &ColorMedian)>;

// The settings template of the column labels.
class ZYRCHARTING_EXPORT TBoxPlotLabel : public TCustomTextLabel {
  Q_GADGET
  ZYR_PROP(INT, Position)
  ZYR_PROP(COLOR, ColorBkg)
  ZYR_PROP(COLOR, ColorBorder)
  ZYR_PROP(COLOR, ColorShadow)
  ZYR_PROP(INT, ShadowDx)
  ZYR_PROP(INT, ShadowDy)
  ZYR_PROP(BOOL, Transparent)
  ZYR_PROP_OBJECT(Font, zyr::TFont)
  ZYR_PROP_ENUM(Mode, zyr::zyrbase_enums::TTxtLblMode)
  ZYR_PROP(BOOL, Visible)

public:
  // Text-label defaults, then: Position 8, grey background ($C0C0C0) with
  // black border, shadow $808080 shifted by (3, 2), black font, opaque.
  TBoxPlotLabel();
  ~TBoxPlotLabel() override;
  // Copies Position too when Source is a TBoxPlotLabel.
  void Assign(const TPersistent *Source) override;

  // Distance in pixels of the labels from the chart area's bottom edge
  // (vertical) or right edge (horizontal), outside the area; a negative
  // value puts them that far inside from the top (vertical) or left
  // (horizontal) edge. Fires OnChange when it changes.
  int32_t Position() const { return FPosition; }
  void SetPosition(int32_t Value);

private:
  int32_t FPosition = 8;
};

// Published: its own settings, always written, then the chart's settings
// it shows, with the chart's stream defaults but for MarginBottom, whose
// stream default is the box plot's own 24.
class ZYRCHARTING_EXPORT TBoxPlot : public TCustomKartex {
  Q_OBJECT
  ZYR_PROP(COLOR, ColorBody)
  ZYR_PROP(COLOR, ColorLines)
  ZYR_PROP(COLOR, ColorMedian)
  ZYR_PROP(COLOR, ColorMean)
  ZYR_PROP(COLOR, Color90Perc)
  ZYR_PROP(COLOR, ColorMinMax)
  ZYR_PROP(BOOL, Show90Perc)
  ZYR_PROP(BOOL, ShowMean)
  ZYR_PROP(BOOL, ShowMedian)
  ZYR_PROP(BOOL, ShowMinMax)
  ZYR_PROP(DOUBLE, BoxWidth)
  ZYR_PROP_ENUM(GridStyle, zyr::boxplot_enums::TBoxPlotGridStyle)
  ZYR_PROP_ENUM(Orientation, zyr::boxplot_enums::TBoxPlotOrientation)
  ZYR_PROP(INT, SymbolMin)
  ZYR_PROP(INT, SymbolMax)
  ZYR_PROP(INT, SymbolMean)
  ZYR_PROP(INT, SymbolMedian)
  ZYR_PROP(INT, Symbol90Perc)
  ZYR_PROP_OBJECT(Labels, zyr::TBoxPlotLabel)
  ZYR_PROP_DEF(COLOR, ChartColor, clWhite)
  ZYR_PROP_DEF(COLOR, WindColor, clBtnFace)
  ZYR_PROP_DEF(COLOR, GridColor, clBlack)
  ZYR_PROP_DEF(COLOR, ChartFrameColor, clBlack)
  ZYR_PROP_DEF(INT, MarginLeft, 50)
  ZYR_PROP_DEF(INT, MarginRight, 20)
  ZYR_PROP_DEF(INT, MarginTop, 20)
  ZYR_PROP_DEF(INT, MarginBottom, 24)
  ZYR_PROP(INT, CaptionPosX)
  ZYR_PROP(INT, CaptionPosY)
  ZYR_PROP_ENUM(CaptionAlignment, zyr::types_enums::TAlignment)
  ZYR_PROP_ENUM(CaptionAnchorHoriz, zyr::kartex_enums::TCaptionAnchorHoriz)
  ZYR_PROP_ENUM(CaptionAnchorVert, zyr::kartex_enums::TCaptionAnchorVert)
  ZYR_PROP_OBJECT(CrossHair1, zyr::TCrossHair)
  ZYR_PROP_ENUM(MouseAction, zyr::zyrbase_enums::TMouseActMode)
  ZYR_PROP(BOOL, MouseCursorFixed)
  ZYR_PROP_OBJECT(Scale1X, zyr::TScalePropsHoriz)
  ZYR_PROP_OBJECT(Scale1Y, zyr::TScalePropsVert)
  ZYR_PROP_DEF(INT, ShadowWidth, 0)
  ZYR_PROP_ENUM(ShadowStyle, zyr::zyrbase_enums::TShadowStyle)
  ZYR_PROP(COLOR, ShadowColor)
  ZYR_PROP(COLOR, ShadowBakColor)

public:
  // Painting suppressed until the window exists; an own table of 100
  // Gaussian values; x scale hidden, x 0 .. 2, y -1 .. 1; MarginBottom 24;
  // caption "BoxPlot".
  explicit TBoxPlot(TComponent *AOwner);
  ZYR_QT_PARENT_CONSTRUCTOR(TBoxPlot)
  // Unhooks a host's table (never freed); the own table is freed.
  ~TBoxPlot() override;

  // ---- data ----
  // The table shown: the own one or the host's.
  TDataTable *DataTable() const { return FTable; }
  // Shows the host's table from now on (nullptr: back to an empty own
  // table). Frees the own table, unhooks a previous host table, hooks the
  // new table's OnChange and rebuilds. The plot never frees a host's table
  // and forgets it when the host frees it (falling back to an empty own
  // table, no boxes).
  void UseDataTable(TDataTable *Table);
  bool TableIsExternal() const { return FExternalTable; }

  // Statistics of each column of the table, recomputed by CalcStatistics.
  // Minima and maxima keep their previous values for a column without
  // numbers.
  const TVector *ColMinima() const { return FMinima.get(); }
  const TVector *ColMaxima() const { return FMaxima.get(); }
  const TVector *ColMeans() const { return FMeans.get(); }
  // Columns x 3: Q1, median, Q3.
  const TMatrix *Quartiles() const { return FQuartiles.get(); }
  // Columns x 2: 10th and 90th percentile.
  const TMatrix *Percentiles() const { return FPercentiles.get(); }
  void CalcStatistics();

  // ---- operations ----
  // The items of every column and the placement of the labels; painting
  // is suppressed meanwhile and restored through the writer on every exit.
  void BuildBoxItems();
  void ShowBoxes() { BuildBoxItems(); }
  // Fits the value axis to the smallest minimum .. largest maximum widened
  // by Margin per cent of the span on each side, the column axis to 0 ..
  // columns + 1.
  void AutoScale(double Margin);
  // Layer 1's ranges.
  void SetRange(long double LoX, long double LoY, long double HiX, long double HiY);
  // The chart's clipboard copy without the crosshairs.
  void CopyToClipboard(bool BlackOnWhite) { TCustomKartex::CopyToClipboard(BlackOnWhite, false); }
  // Clearing it recomputes and rebuilds (TableChanged).
  void SetSuppressPaint(bool Value) override;
  // The OnChange handler of the table and the label template: statistics,
  // label captions (column names, hex escapes resolved), items. Nothing
  // while painting is suppressed.
  void TableChanged(TObject *Sender);
  // The chart's SetBounds, then the labels placed for the new size.
  void SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) override;

  // ---- looks: each setter stores a changed value, rebuilds and paints ----
  TColor ColorBody() const { return FColorBody; }
  void SetColorBody(TColor Value) { setLook(FColorBody, Value); }
  TColor ColorLines() const { return FColorLines; }
  void SetColorLines(TColor Value) { setLook(FColorLines, Value); }
  TColor ColorMedian() const { return FColorMedian; }
  void SetColorMedian(TColor Value) { setLook(FColorMedian, Value); }
  TColor ColorMean() const { return FColorMean; }
  void SetColorMean(TColor Value) { setLook(FColorMean, Value); }
  TColor Color90Perc() const { return FColor90Perc; }
  void SetColor90Perc(TColor Value) { setLook(FColor90Perc, Value); }
  TColor ColorMinMax() const { return FColorMinMax; }
  void SetColorMinMax(TColor Value) { setLook(FColorMinMax, Value); }
  bool Show90Perc() const { return FShow90Perc; }
  void SetShow90Perc(bool Value) { setLook(FShow90Perc, Value); }
  bool ShowMedian() const { return FShowMedian; }
  void SetShowMedian(bool Value) { setLook(FShowMedian, Value); }
  bool ShowMean() const { return FShowMean; }
  void SetShowMean(bool Value) { setLook(FShowMean, Value); }
  bool ShowMinMax() const { return FShowMinMax; }
  void SetShowMinMax(bool Value) { setLook(FShowMinMax, Value); }
  TBoxPlotGridStyle GridStyle() const { return FBoxGridStyle; }
  void SetGridStyle(TBoxPlotGridStyle Value);
  // Width of a box in column units, held to 0 .. 1 (not a number: 0).
  double BoxWidth() const { return FBoxWidth; }
  void SetBoxWidth(double Value);
  // Mark types 0..51; larger values are ignored. For the median, the mean
  // and the percentiles 0 draws a line instead of a mark.
  uint8_t SymbolMin() const { return FSymbolMin; }
  void SetSymbolMin(uint8_t Value) { setSymbol(FSymbolMin, Value); }
  uint8_t SymbolMax() const { return FSymbolMax; }
  void SetSymbolMax(uint8_t Value) { setSymbol(FSymbolMax, Value); }
  uint8_t SymbolMean() const { return FSymbolMean; }
  void SetSymbolMean(uint8_t Value) { setSymbol(FSymbolMean, Value); }
  uint8_t SymbolMedian() const { return FSymbolMedian; }
  void SetSymbolMedian(uint8_t Value) { setSymbol(FSymbolMedian, Value); }
  uint8_t Symbol90Perc() const { return FSymbol90Perc; }
  void SetSymbol90Perc(uint8_t Value) { setSymbol(FSymbol90Perc, Value); }
  // Swaps layer 1's x and y ranges, shows the value axis and hides the
  // column axis, places the labels and rebuilds.
  TBoxPlotOrientation Orientation() const { return FOrientation; }
  void SetOrientation(TBoxPlotOrientation Value);
  // The template of the column labels (owned); assigning copies its
  // settings, then rebuilds and paints.
  TBoxPlotLabel *Labels() const { return FLabels.get(); }
  void SetLabels(const TBoxPlotLabel *Value);

  TOnBeforeBoxDrawEvent OnBeforeBoxDraw;

  // The chart's item reading for hosts and tests.
  using TCustomKartex::GetItem;

protected:
  // The window exists: painting allowed, statistics and items built.
  void CreateWnd() override;
  // The chart's paint (which does nothing while invisible, loading or
  // suppressed).
  void Paint() override;
  void Notification(TComponent *AComponent, TOperation Operation) override;
  // Labels attached to world coordinates follow layer 1.
  int32_t TextLabelLayer(const TCustomTextLabel &) const override { return 1; }

private:
  template <typename T> void setLook(T &Field, T Value) {
    if (Field == Value)
      return;
    Field = Value;
    BuildBoxItems();
    Paint();
  }
  void setSymbol(uint8_t &Field, uint8_t Value);
  // An own table of Rows Gaussian values in one column (0 rows: empty).
  void createOwnTable(int32_t Rows);
  void unhookTable();
  // Places labels 1..30 for the orientation and Labels.Position.
  void placeLabels();
  // Vertical: value axis y shown, x hidden; horizontal the other way.
  void showValueAxis();
  int32_t columnCount() const { return FTable != nullptr ? FTable->NrOfColumns() : 0; }

  TDataTable *FTable = nullptr;
  std::unique_ptr<TDataTable> FOwnTable;
  bool FExternalTable = false;
  std::unique_ptr<TVector> FMinima, FMaxima, FMeans;
  std::unique_ptr<TMatrix> FQuartiles, FPercentiles;
  std::unique_ptr<TBoxPlotLabel> FLabels;
  TBoxPlotOrientation FOrientation = bpltVertical;
  TBoxPlotGridStyle FBoxGridStyle = bpgsNone;
  double FBoxWidth = 0.5;
  uint8_t FSymbolMin = 26, FSymbolMax = 26, FSymbolMean = 5, FSymbolMedian = 0, FSymbol90Perc = 0;
  TColor FColorBody = 0xE9E9E9, FColorLines = clBlack, FColorMedian = clBlack,
         FColorMean = 0xFF0000, FColor90Perc = 0xFF0000, FColorMinMax = clBlack;
  bool FShow90Perc = false, FShowMedian = true, FShowMean = true, FShowMinMax = true;
};

} // namespace zyr

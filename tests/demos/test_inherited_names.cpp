// The inherited published properties and events each control class lists
// are present on it: a compile-time table over the classes (the map
// control's rows are in test_inherited_names_geo.cpp: its header cannot
// share a unit with the charts'). One drag from a list to a chart shows the
// events in order across the libraries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "charting/ZYR_ColorScale.h"
#include "charting/ZYR_Scale.h"
#include "charting/ZYR_boxplot.h"
#include "charting/ZYR_kartex.h"
#include "charting/ZYR_kartex_contour.h"
#include "charting/ZYR_plot3d.h"
#include "chem/ZYR_ChemGrph.h"
#include "chem/ZYR_cform.h"
#include "widgets/ZYR_Colsel.h"
#include "widgets/ZYR_FolderTree.h"
#include "widgets/ZYR_Meter.h"
#include "widgets/ZYR_MiniCal.h"
#include "widgets/ZYR_NumIO.h"
#include "widgets/ZYR_NumLab.h"
#include "widgets/ZYR_ProgBar.h"
#include "widgets/ZYR_RasterLab.h"
#include "widgets/ZYR_RotLab.h"
#include "widgets/ZYR_Thumbnails.h"
#include "widgets/ZYR_gradfl.h"
#include "widgets/ZYR_marksel.h"
#include "widgets/ZYR_ntabed.h"
#include "widgets/ZYR_onoffbut.h"
#include "widgets/ZYR_replist.h"
#include "widgets/ZYR_sevenseg.h"
#include "widgets/ZYR_urllab.h"
#include "platform/ZYP_Forms.h"
#include "tests/demos/inherited_names.h"
#include "platform/ZYP_TestSupport.h"

using namespace zyr;
using namespace inherited_names;

namespace {

// TKartex
static_assert(HasDragMethods<TKartex>::value, "TKartex: drag methods");
static_assert(HasAnchors<TKartex>::value, "TKartex: Anchors");
static_assert(HasConstraints<TKartex>::value, "TKartex: Constraints");
static_assert(HasDragCursor<TKartex>::value, "TKartex: DragCursor");
static_assert(HasDragKind<TKartex>::value, "TKartex: DragKind");
static_assert(HasDragMode<TKartex>::value, "TKartex: DragMode");
static_assert(HasOnDragDrop<TKartex>::value, "TKartex: OnDragDrop");
static_assert(HasOnDragOver<TKartex>::value, "TKartex: OnDragOver");
static_assert(HasOnEndDrag<TKartex>::value, "TKartex: OnEndDrag");
static_assert(HasOnStartDrag<TKartex>::value, "TKartex: OnStartDrag");
static_assert(HasShowHint<TKartex>::value, "TKartex: ShowHint");
// TScale
static_assert(HasDragMethods<TScale>::value, "TScale: drag methods");
static_assert(HasAnchors<TScale>::value, "TScale: Anchors");
static_assert(HasOnContextPopup<TScale>::value, "TScale: OnContextPopup");
static_assert(HasParentShowHint<TScale>::value, "TScale: ParentShowHint");
static_assert(HasShowHint<TScale>::value, "TScale: ShowHint");
// TColorScale
static_assert(HasDragMethods<TColorScale>::value, "TColorScale: drag methods");
static_assert(HasAnchors<TColorScale>::value, "TColorScale: Anchors");
static_assert(HasParentShowHint<TColorScale>::value, "TColorScale: ParentShowHint");
static_assert(HasShowHint<TColorScale>::value, "TColorScale: ShowHint");
// TContourPlot
static_assert(HasDragMethods<TContourPlot>::value, "TContourPlot: drag methods");
static_assert(HasAnchors<TContourPlot>::value, "TContourPlot: Anchors");
static_assert(HasConstraints<TContourPlot>::value, "TContourPlot: Constraints");
static_assert(HasShowHint<TContourPlot>::value, "TContourPlot: ShowHint");
// TBoxPlot
static_assert(HasDragMethods<TBoxPlot>::value, "TBoxPlot: drag methods");
static_assert(HasAnchors<TBoxPlot>::value, "TBoxPlot: Anchors");
static_assert(HasConstraints<TBoxPlot>::value, "TBoxPlot: Constraints");
static_assert(HasDragCursor<TBoxPlot>::value, "TBoxPlot: DragCursor");
static_assert(HasDragKind<TBoxPlot>::value, "TBoxPlot: DragKind");
static_assert(HasDragMode<TBoxPlot>::value, "TBoxPlot: DragMode");
static_assert(HasOnDragDrop<TBoxPlot>::value, "TBoxPlot: OnDragDrop");
static_assert(HasOnDragOver<TBoxPlot>::value, "TBoxPlot: OnDragOver");
static_assert(HasOnEndDrag<TBoxPlot>::value, "TBoxPlot: OnEndDrag");
static_assert(HasOnStartDrag<TBoxPlot>::value, "TBoxPlot: OnStartDrag");
static_assert(HasShowHint<TBoxPlot>::value, "TBoxPlot: ShowHint");
// TPlot3D
static_assert(HasDragMethods<TPlot3D>::value, "TPlot3D: drag methods");
static_assert(HasParentShowHint<TPlot3D>::value, "TPlot3D: ParentShowHint");
static_assert(HasShowHint<TPlot3D>::value, "TPlot3D: ShowHint");
// TNumIO
static_assert(HasDragMethods<TNumIO>::value, "TNumIO: drag methods");
static_assert(HasAnchors<TNumIO>::value, "TNumIO: Anchors");
static_assert(HasAutoSelect<TNumIO>::value, "TNumIO: AutoSelect");
static_assert(HasCtl3D<TNumIO>::value, "TNumIO: Ctl3D");
static_assert(HasParentCtl3D<TNumIO>::value, "TNumIO: ParentCtl3D");
static_assert(HasParentShowHint<TNumIO>::value, "TNumIO: ParentShowHint");
static_assert(HasShowHint<TNumIO>::value, "TNumIO: ShowHint");
// TNumIO2
static_assert(HasDragMethods<TNumIO2>::value, "TNumIO2: drag methods");
static_assert(HasAnchors<TNumIO2>::value, "TNumIO2: Anchors");
static_assert(HasParentShowHint<TNumIO2>::value, "TNumIO2: ParentShowHint");
static_assert(HasShowHint<TNumIO2>::value, "TNumIO2: ShowHint");
// TNumLab
static_assert(HasDragMethods<TNumLab>::value, "TNumLab: drag methods");
static_assert(HasAnchors<TNumLab>::value, "TNumLab: Anchors");
static_assert(HasParentShowHint<TNumLab>::value, "TNumLab: ParentShowHint");
static_assert(HasShowHint<TNumLab>::value, "TNumLab: ShowHint");
// TRotLab
static_assert(HasDragMethods<TRotLab>::value, "TRotLab: drag methods");
static_assert(HasAnchors<TRotLab>::value, "TRotLab: Anchors");
static_assert(HasConstraints<TRotLab>::value, "TRotLab: Constraints");
static_assert(HasDragCursor<TRotLab>::value, "TRotLab: DragCursor");
static_assert(HasDragKind<TRotLab>::value, "TRotLab: DragKind");
static_assert(HasDragMode<TRotLab>::value, "TRotLab: DragMode");
static_assert(HasOnContextPopup<TRotLab>::value, "TRotLab: OnContextPopup");
static_assert(HasOnDragDrop<TRotLab>::value, "TRotLab: OnDragDrop");
static_assert(HasOnDragOver<TRotLab>::value, "TRotLab: OnDragOver");
static_assert(HasOnEndDock<TRotLab>::value, "TRotLab: OnEndDock");
static_assert(HasOnEndDrag<TRotLab>::value, "TRotLab: OnEndDrag");
static_assert(HasOnStartDock<TRotLab>::value, "TRotLab: OnStartDock");
static_assert(HasOnStartDrag<TRotLab>::value, "TRotLab: OnStartDrag");
static_assert(HasParentShowHint<TRotLab>::value, "TRotLab: ParentShowHint");
static_assert(HasShowHint<TRotLab>::value, "TRotLab: ShowHint");
// TUrlLab
static_assert(HasDragMethods<TUrlLab>::value, "TUrlLab: drag methods");
static_assert(HasAnchors<TUrlLab>::value, "TUrlLab: Anchors");
static_assert(HasConstraints<TUrlLab>::value, "TUrlLab: Constraints");
static_assert(HasOnContextPopup<TUrlLab>::value, "TUrlLab: OnContextPopup");
static_assert(HasParentShowHint<TUrlLab>::value, "TUrlLab: ParentShowHint");
static_assert(HasShowHint<TUrlLab>::value, "TUrlLab: ShowHint");
// TReportListView
static_assert(HasDragMethods<TReportListView>::value, "TReportListView: drag methods");
static_assert(HasAnchors<TReportListView>::value, "TReportListView: Anchors");
static_assert(HasBiDiMode<TReportListView>::value, "TReportListView: BiDiMode");
static_assert(HasConstraints<TReportListView>::value, "TReportListView: Constraints");
static_assert(HasCtl3D<TReportListView>::value, "TReportListView: Ctl3D");
static_assert(HasDragCursor<TReportListView>::value, "TReportListView: DragCursor");
static_assert(HasDragKind<TReportListView>::value, "TReportListView: DragKind");
static_assert(HasDragMode<TReportListView>::value, "TReportListView: DragMode");
static_assert(HasParentBiDiMode<TReportListView>::value, "TReportListView: ParentBiDiMode");
static_assert(HasParentCtl3D<TReportListView>::value, "TReportListView: ParentCtl3D");
static_assert(HasParentShowHint<TReportListView>::value, "TReportListView: ParentShowHint");
static_assert(HasShowHint<TReportListView>::value, "TReportListView: ShowHint");
// TNTabEd
static_assert(HasDragMethods<TNTabEd>::value, "TNTabEd: drag methods");
static_assert(HasDrawingStyle<TNTabEd>::value, "TNTabEd: DrawingStyle");
static_assert(HasGradientEndColor<TNTabEd>::value, "TNTabEd: GradientEndColor");
static_assert(HasGradientStartColor<TNTabEd>::value, "TNTabEd: GradientStartColor");
// TMarkSel
static_assert(HasDragMethods<TMarkSel>::value, "TMarkSel: drag methods");
static_assert(HasParentShowHint<TMarkSel>::value, "TMarkSel: ParentShowHint");
static_assert(HasShowHint<TMarkSel>::value, "TMarkSel: ShowHint");
// TColSel
static_assert(HasDragMethods<TColSel>::value, "TColSel: drag methods");
static_assert(HasAnchors<TColSel>::value, "TColSel: Anchors");
static_assert(HasParentShowHint<TColSel>::value, "TColSel: ParentShowHint");
static_assert(HasShowHint<TColSel>::value, "TColSel: ShowHint");
// TGradFill
static_assert(HasDragMethods<TGradFill>::value, "TGradFill: drag methods");
static_assert(HasParentShowHint<TGradFill>::value, "TGradFill: ParentShowHint");
static_assert(HasShowHint<TGradFill>::value, "TGradFill: ShowHint");
// TMeter
static_assert(HasDragMethods<TMeter>::value, "TMeter: drag methods");
static_assert(HasDragCursor<TMeter>::value, "TMeter: DragCursor");
static_assert(HasDragKind<TMeter>::value, "TMeter: DragKind");
static_assert(HasDragMode<TMeter>::value, "TMeter: DragMode");
static_assert(HasOnDragDrop<TMeter>::value, "TMeter: OnDragDrop");
static_assert(HasOnDragOver<TMeter>::value, "TMeter: OnDragOver");
static_assert(HasOnEndDrag<TMeter>::value, "TMeter: OnEndDrag");
static_assert(HasOnStartDrag<TMeter>::value, "TMeter: OnStartDrag");
static_assert(HasParentShowHint<TMeter>::value, "TMeter: ParentShowHint");
static_assert(HasShowHint<TMeter>::value, "TMeter: ShowHint");
// TProgBar
static_assert(HasDragMethods<TProgBar>::value, "TProgBar: drag methods");
static_assert(HasAnchors<TProgBar>::value, "TProgBar: Anchors");
static_assert(HasConstraints<TProgBar>::value, "TProgBar: Constraints");
static_assert(HasParentShowHint<TProgBar>::value, "TProgBar: ParentShowHint");
static_assert(HasShowHint<TProgBar>::value, "TProgBar: ShowHint");
// TMiniCal
static_assert(HasDragMethods<TMiniCal>::value, "TMiniCal: drag methods");
static_assert(HasAnchors<TMiniCal>::value, "TMiniCal: Anchors");
static_assert(HasConstraints<TMiniCal>::value, "TMiniCal: Constraints");
static_assert(HasCtl3D<TMiniCal>::value, "TMiniCal: Ctl3D");
static_assert(HasDoubleBuffered<TMiniCal>::value, "TMiniCal: DoubleBuffered");
static_assert(HasParentShowHint<TMiniCal>::value, "TMiniCal: ParentShowHint");
static_assert(HasShowHint<TMiniCal>::value, "TMiniCal: ShowHint");
// TRasterLab
static_assert(HasDragMethods<TRasterLab>::value, "TRasterLab: drag methods");
static_assert(HasAnchors<TRasterLab>::value, "TRasterLab: Anchors");
static_assert(HasParentShowHint<TRasterLab>::value, "TRasterLab: ParentShowHint");
static_assert(HasShowHint<TRasterLab>::value, "TRasterLab: ShowHint");
// TFolderTree
static_assert(HasDragMethods<TFolderTree>::value, "TFolderTree: drag methods");
static_assert(HasAnchors<TFolderTree>::value, "TFolderTree: Anchors");
static_assert(HasBevelKind<TFolderTree>::value, "TFolderTree: BevelKind");
static_assert(HasConstraints<TFolderTree>::value, "TFolderTree: Constraints");
static_assert(HasCtl3D<TFolderTree>::value, "TFolderTree: Ctl3D");
static_assert(HasParentShowHint<TFolderTree>::value, "TFolderTree: ParentShowHint");
static_assert(HasShowHint<TFolderTree>::value, "TFolderTree: ShowHint");
// TThumbnails
static_assert(HasDragMethods<TThumbnails>::value, "TThumbnails: drag methods");
static_assert(HasAnchors<TThumbnails>::value, "TThumbnails: Anchors");
static_assert(HasDragCursor<TThumbnails>::value, "TThumbnails: DragCursor");
static_assert(HasDragMode<TThumbnails>::value, "TThumbnails: DragMode");
static_assert(HasOnDragDrop<TThumbnails>::value, "TThumbnails: OnDragDrop");
static_assert(HasOnDragOver<TThumbnails>::value, "TThumbnails: OnDragOver");
static_assert(HasOnEndDrag<TThumbnails>::value, "TThumbnails: OnEndDrag");
static_assert(HasOnStartDrag<TThumbnails>::value, "TThumbnails: OnStartDrag");
static_assert(HasParentShowHint<TThumbnails>::value, "TThumbnails: ParentShowHint");
static_assert(HasShowHint<TThumbnails>::value, "TThumbnails: ShowHint");
// TOnOffBut
static_assert(HasDragMethods<TOnOffBut>::value, "TOnOffBut: drag methods");
static_assert(HasAnchors<TOnOffBut>::value, "TOnOffBut: Anchors");
static_assert(HasParentShowHint<TOnOffBut>::value, "TOnOffBut: ParentShowHint");
static_assert(HasShowHint<TOnOffBut>::value, "TOnOffBut: ShowHint");
// TSevenSeg
static_assert(HasDragMethods<TSevenSeg>::value, "TSevenSeg: drag methods");
static_assert(HasAnchors<TSevenSeg>::value, "TSevenSeg: Anchors");
static_assert(HasParentShowHint<TSevenSeg>::value, "TSevenSeg: ParentShowHint");
static_assert(HasShowHint<TSevenSeg>::value, "TSevenSeg: ShowHint");
// TMolForm
static_assert(HasDragMethods<TMolForm>::value, "TMolForm: drag methods");
static_assert(HasParentShowHint<TMolForm>::value, "TMolForm: ParentShowHint");
static_assert(HasShowHint<TMolForm>::value, "TMolForm: ShowHint");
// TChemGraph
static_assert(HasDragMethods<TChemGraph>::value, "TChemGraph: drag methods");
static_assert(HasParentShowHint<TChemGraph>::value, "TChemGraph: ParentShowHint");
static_assert(HasShowHint<TChemGraph>::value, "TChemGraph: ShowHint");

// The detection itself tells a missing name.
static_assert(!HasAutoSelect<TKartex>::value, "a chart has no AutoSelect");
static_assert(!HasDrawingStyle<TMeter>::value, "a meter has no DrawingStyle");

TEST(InheritedNames, DragFromAListToAChartFiresTheEventsInOrder) {
  TForm form(nullptr);
  form.SetBounds(30, 30, 500, 300);
  auto *list = new TReportListView(&form);
  list->SetParent(&form);
  list->SetBounds(0, 0, 200, 300);
  list->SetName("List");
  auto *chart = new TKartex(&form);
  chart->SetParent(&form);
  chart->SetBounds(250, 0, 250, 300);
  chart->SetName("Chart");
  list->SetDragMode(dmAutomatic);
  std::vector<std::string> log;
  auto name = [](TObject *O) {
    return O == nullptr ? std::string("nil") : dynamic_cast<TComponent *>(O)->Name();
  };
  list->OnStartDrag = [&](TObject *S, TDragObject *&) { log.push_back("start " + name(S)); };
  chart->OnDragOver = [&](TObject *S, TObject *Src, int32_t X, int32_t Y, TDragState St,
                          bool &Accept) {
    static const char *states[] = {"enter", "leave", "move"};
    log.push_back("over " + name(S) + " " + states[St] + " " + std::to_string(X) + "," +
                  std::to_string(Y) + " from " + name(Src));
    Accept = X >= 20; // not in the chart's left margin
  };
  chart->OnDragDrop = [&](TObject *S, TObject *Src, int32_t X, int32_t Y) {
    log.push_back("drop " + name(S) + " " + std::to_string(X) + "," + std::to_string(Y) +
                  " from " + name(Src));
  };
  list->OnEndDrag = [&](TObject *S, TObject *T, int32_t X, int32_t Y) {
    log.push_back("end " + name(S) + " " + name(T) + " " + std::to_string(X) + "," +
                  std::to_string(Y));
  };
  ShowAndActivate(&form);
  SendMouseDown(list, mbLeft, {ssLeft}, 50, 40);
  SendMouseMove(list, {ssLeft}, 80, 40);
  EXPECT_TRUE(list->Dragging());
  SendMouseMove(chart, {ssLeft}, 10, 40); // refused
  SendMouseMove(chart, {ssLeft}, 60, 70);
  SendMouseUp(chart, mbLeft, {}, 60, 70);
  EXPECT_FALSE(list->Dragging());
  const std::vector<std::string> want = {
      "start List",
      "over Chart enter 10,40 from List",
      "over Chart move 60,70 from List",
      "drop Chart 60,70 from List",
      "end List Chart 60,70",
  };
  EXPECT_EQ(log, want);

  // The same drag cancelled by Escape over the chart: no drop.
  log.clear();
  SendMouseDown(list, mbLeft, {ssLeft}, 50, 40);
  SendMouseMove(list, {ssLeft}, 80, 40);
  SendMouseMove(chart, {ssLeft}, 60, 70);
  SendKeyDown(chart, VK_ESCAPE);
  SendMouseUp(chart, mbLeft, {}, 60, 70);
  const std::vector<std::string> cancelled = {
      "start List",
      "over Chart enter 60,70 from List",
      "over Chart leave 60,70 from List",
      "end List nil 0,0",
  };
  EXPECT_EQ(log, cancelled);
}

} // namespace

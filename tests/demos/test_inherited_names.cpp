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
// Each assertion stops compilation, with its message, if the trait reports the named member
// missing; nothing here runs at test time. TKartex is checked for drag properties and events,
// keyboard, mouse and wheel events, and OnResize. It is the only class in the table checked for
// OnCanResize.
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
static_assert(HasAlign<TKartex>::value, "TKartex: Align");
static_assert(HasFont<TKartex>::value, "TKartex: Font");
static_assert(HasOnCanResize<TKartex>::value, "TKartex: OnCanResize");
static_assert(HasOnClick<TKartex>::value, "TKartex: OnClick");
static_assert(HasOnDblClick<TKartex>::value, "TKartex: OnDblClick");
static_assert(HasOnKeyDown<TKartex>::value, "TKartex: OnKeyDown");
static_assert(HasOnKeyPress<TKartex>::value, "TKartex: OnKeyPress");
static_assert(HasOnKeyUp<TKartex>::value, "TKartex: OnKeyUp");
static_assert(HasOnMouseDown<TKartex>::value, "TKartex: OnMouseDown");
static_assert(HasOnMouseMove<TKartex>::value, "TKartex: OnMouseMove");
static_assert(HasOnMouseUp<TKartex>::value, "TKartex: OnMouseUp");
// TKartex and TColorScale are the two classes checked for OnMouseWheel; TNTabEd is checked only
// for the wheel-down and wheel-up events.
static_assert(HasOnMouseWheel<TKartex>::value, "TKartex: OnMouseWheel");
static_assert(HasOnMouseWheelDown<TKartex>::value, "TKartex: OnMouseWheelDown");
static_assert(HasOnMouseWheelUp<TKartex>::value, "TKartex: OnMouseWheelUp");
static_assert(HasOnResize<TKartex>::value, "TKartex: OnResize");
static_assert(HasPopupMenu<TKartex>::value, "TKartex: PopupMenu");
static_assert(HasVisible<TKartex>::value, "TKartex: Visible");
// TScale
static_assert(HasDragMethods<TScale>::value, "TScale: drag methods");
// TScale has mouse events but no key events, and adds OnContextPopup and ParentShowHint, neither
// of which TKartex's rows include.
static_assert(HasAnchors<TScale>::value, "TScale: Anchors");
static_assert(HasOnContextPopup<TScale>::value, "TScale: OnContextPopup");
static_assert(HasParentShowHint<TScale>::value, "TScale: ParentShowHint");
static_assert(HasShowHint<TScale>::value, "TScale: ShowHint");
static_assert(HasAlign<TScale>::value, "TScale: Align");
static_assert(HasFont<TScale>::value, "TScale: Font");
static_assert(HasOnClick<TScale>::value, "TScale: OnClick");
static_assert(HasOnDblClick<TScale>::value, "TScale: OnDblClick");
static_assert(HasOnMouseDown<TScale>::value, "TScale: OnMouseDown");
static_assert(HasOnMouseMove<TScale>::value, "TScale: OnMouseMove");
static_assert(HasOnMouseUp<TScale>::value, "TScale: OnMouseUp");
static_assert(HasParentFont<TScale>::value, "TScale: ParentFont");
static_assert(HasPopupMenu<TScale>::value, "TScale: PopupMenu");
static_assert(HasVisible<TScale>::value, "TScale: Visible");
// TColorScale
static_assert(HasDragMethods<TColorScale>::value, "TColorScale: drag methods");
// TColorScale shares TScale's hint, Align, Font, click and popup rows, and adds the three key
// events and all three wheel events.
static_assert(HasAnchors<TColorScale>::value, "TColorScale: Anchors");
static_assert(HasParentShowHint<TColorScale>::value, "TColorScale: ParentShowHint");
static_assert(HasShowHint<TColorScale>::value, "TColorScale: ShowHint");
static_assert(HasAlign<TColorScale>::value, "TColorScale: Align");
static_assert(HasFont<TColorScale>::value, "TColorScale: Font");
static_assert(HasOnClick<TColorScale>::value, "TColorScale: OnClick");
static_assert(HasOnDblClick<TColorScale>::value, "TColorScale: OnDblClick");
static_assert(HasOnKeyDown<TColorScale>::value, "TColorScale: OnKeyDown");
static_assert(HasOnKeyPress<TColorScale>::value, "TColorScale: OnKeyPress");
static_assert(HasOnKeyUp<TColorScale>::value, "TColorScale: OnKeyUp");
static_assert(HasOnMouseDown<TColorScale>::value, "TColorScale: OnMouseDown");
static_assert(HasOnMouseMove<TColorScale>::value, "TColorScale: OnMouseMove");
static_assert(HasOnMouseWheel<TColorScale>::value, "TColorScale: OnMouseWheel");
static_assert(HasOnMouseWheelDown<TColorScale>::value, "TColorScale: OnMouseWheelDown");
static_assert(HasOnMouseWheelUp<TColorScale>::value, "TColorScale: OnMouseWheelUp");
static_assert(HasParentFont<TColorScale>::value, "TColorScale: ParentFont");
static_assert(HasPopupMenu<TColorScale>::value, "TColorScale: PopupMenu");
static_assert(HasVisible<TColorScale>::value, "TColorScale: Visible");
// TContourPlot
static_assert(HasDragMethods<TContourPlot>::value, "TContourPlot: drag methods");
// Beyond the drag methods, TContourPlot is checked only for Anchors, Constraints and ShowHint.
static_assert(HasAnchors<TContourPlot>::value, "TContourPlot: Anchors");
static_assert(HasConstraints<TContourPlot>::value, "TContourPlot: Constraints");
static_assert(HasShowHint<TContourPlot>::value, "TContourPlot: ShowHint");
// TBoxPlot
static_assert(HasDragMethods<TBoxPlot>::value, "TBoxPlot: drag methods");
// TBoxPlot adds DragCursor, DragKind, DragMode and the four drag events to that set, the same drag
// rows that TKartex and TMeter carry.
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
// Beyond the drag methods, TPlot3D has only the two hint rows.
static_assert(HasParentShowHint<TPlot3D>::value, "TPlot3D: ParentShowHint");
static_assert(HasShowHint<TPlot3D>::value, "TPlot3D: ShowHint");
// TNumIO
static_assert(HasDragMethods<TNumIO>::value, "TNumIO: drag methods");
// TNumIO is the one class in the table checked for Text, Width, Height, AutoSelect, HideSelection
// and ReadOnly. AutoSelect and HideSelection also back the negative checks against TKartex at the
// end.
static_assert(HasAnchors<TNumIO>::value, "TNumIO: Anchors");
static_assert(HasAutoSelect<TNumIO>::value, "TNumIO: AutoSelect");
static_assert(HasCtl3D<TNumIO>::value, "TNumIO: Ctl3D");
static_assert(HasParentCtl3D<TNumIO>::value, "TNumIO: ParentCtl3D");
static_assert(HasParentShowHint<TNumIO>::value, "TNumIO: ParentShowHint");
static_assert(HasShowHint<TNumIO>::value, "TNumIO: ShowHint");
static_assert(HasAlign<TNumIO>::value, "TNumIO: Align");
static_assert(HasAutoSize<TNumIO>::value, "TNumIO: AutoSize");
static_assert(HasBorderStyle<TNumIO>::value, "TNumIO: BorderStyle");
static_assert(HasColor<TNumIO>::value, "TNumIO: Color");
static_assert(HasCursor<TNumIO>::value, "TNumIO: Cursor");
static_assert(HasEnabled<TNumIO>::value, "TNumIO: Enabled");
static_assert(HasFont<TNumIO>::value, "TNumIO: Font");
static_assert(HasHeight<TNumIO>::value, "TNumIO: Height");
static_assert(HasHelpContext<TNumIO>::value, "TNumIO: HelpContext");
static_assert(HasHideSelection<TNumIO>::value, "TNumIO: HideSelection");
static_assert(HasHint<TNumIO>::value, "TNumIO: Hint");
static_assert(HasLeft<TNumIO>::value, "TNumIO: Left");
static_assert(HasName<TNumIO>::value, "TNumIO: Name");
static_assert(HasOnChange<TNumIO>::value, "TNumIO: OnChange");
static_assert(HasOnClick<TNumIO>::value, "TNumIO: OnClick");
static_assert(HasOnDblClick<TNumIO>::value, "TNumIO: OnDblClick");
static_assert(HasOnEnter<TNumIO>::value, "TNumIO: OnEnter");
static_assert(HasOnExit<TNumIO>::value, "TNumIO: OnExit");
static_assert(HasOnKeyDown<TNumIO>::value, "TNumIO: OnKeyDown");
static_assert(HasOnKeyPress<TNumIO>::value, "TNumIO: OnKeyPress");
static_assert(HasOnKeyUp<TNumIO>::value, "TNumIO: OnKeyUp");
static_assert(HasOnMouseDown<TNumIO>::value, "TNumIO: OnMouseDown");
static_assert(HasOnMouseMove<TNumIO>::value, "TNumIO: OnMouseMove");
static_assert(HasOnMouseUp<TNumIO>::value, "TNumIO: OnMouseUp");
static_assert(HasParentColor<TNumIO>::value, "TNumIO: ParentColor");
static_assert(HasParentFont<TNumIO>::value, "TNumIO: ParentFont");
static_assert(HasPopupMenu<TNumIO>::value, "TNumIO: PopupMenu");
static_assert(HasReadOnly<TNumIO>::value, "TNumIO: ReadOnly");
static_assert(HasTabOrder<TNumIO>::value, "TNumIO: TabOrder");
static_assert(HasTabStop<TNumIO>::value, "TNumIO: TabStop");
static_assert(HasTag<TNumIO>::value, "TNumIO: Tag");
static_assert(HasText<TNumIO>::value, "TNumIO: Text");
static_assert(HasTop<TNumIO>::value, "TNumIO: Top");
static_assert(HasVisible<TNumIO>::value, "TNumIO: Visible");
static_assert(HasWidth<TNumIO>::value, "TNumIO: Width");
// TNumIO2
static_assert(HasDragMethods<TNumIO2>::value, "TNumIO2: drag methods");
// TNumIO2 shares TNumIO's Left, Top, Name, Tag, Hint, focus, key and mouse rows. It has no Text,
// Width, Height, OnChange or Ctl3D row, and it adds StyleElements, which TNumIO's list lacks.
static_assert(HasAnchors<TNumIO2>::value, "TNumIO2: Anchors");
static_assert(HasParentShowHint<TNumIO2>::value, "TNumIO2: ParentShowHint");
static_assert(HasShowHint<TNumIO2>::value, "TNumIO2: ShowHint");
static_assert(HasAlign<TNumIO2>::value, "TNumIO2: Align");
static_assert(HasCursor<TNumIO2>::value, "TNumIO2: Cursor");
static_assert(HasFont<TNumIO2>::value, "TNumIO2: Font");
static_assert(HasHelpContext<TNumIO2>::value, "TNumIO2: HelpContext");
static_assert(HasHint<TNumIO2>::value, "TNumIO2: Hint");
static_assert(HasLeft<TNumIO2>::value, "TNumIO2: Left");
static_assert(HasName<TNumIO2>::value, "TNumIO2: Name");
static_assert(HasOnClick<TNumIO2>::value, "TNumIO2: OnClick");
static_assert(HasOnDblClick<TNumIO2>::value, "TNumIO2: OnDblClick");
static_assert(HasOnEnter<TNumIO2>::value, "TNumIO2: OnEnter");
static_assert(HasOnExit<TNumIO2>::value, "TNumIO2: OnExit");
static_assert(HasOnKeyDown<TNumIO2>::value, "TNumIO2: OnKeyDown");
static_assert(HasOnKeyPress<TNumIO2>::value, "TNumIO2: OnKeyPress");
static_assert(HasOnKeyUp<TNumIO2>::value, "TNumIO2: OnKeyUp");
static_assert(HasOnMouseDown<TNumIO2>::value, "TNumIO2: OnMouseDown");
static_assert(HasOnMouseMove<TNumIO2>::value, "TNumIO2: OnMouseMove");
static_assert(HasOnMouseUp<TNumIO2>::value, "TNumIO2: OnMouseUp");
static_assert(HasParentFont<TNumIO2>::value, "TNumIO2: ParentFont");
static_assert(HasPopupMenu<TNumIO2>::value, "TNumIO2: PopupMenu");
static_assert(HasStyleElements<TNumIO2>::value, "TNumIO2: StyleElements");
static_assert(HasTabOrder<TNumIO2>::value, "TNumIO2: TabOrder");
static_assert(HasTabStop<TNumIO2>::value, "TNumIO2: TabStop");
static_assert(HasTag<TNumIO2>::value, "TNumIO2: Tag");
static_assert(HasTop<TNumIO2>::value, "TNumIO2: Top");
static_assert(HasVisible<TNumIO2>::value, "TNumIO2: Visible");
// TNumLab
static_assert(HasDragMethods<TNumLab>::value, "TNumLab: drag methods");
// TNumLab is checked for click and mouse events, hint, Align, font and popup rows and
// StyleElements, with no key events.
static_assert(HasAnchors<TNumLab>::value, "TNumLab: Anchors");
static_assert(HasParentShowHint<TNumLab>::value, "TNumLab: ParentShowHint");
static_assert(HasShowHint<TNumLab>::value, "TNumLab: ShowHint");
static_assert(HasAlign<TNumLab>::value, "TNumLab: Align");
static_assert(HasFont<TNumLab>::value, "TNumLab: Font");
static_assert(HasOnClick<TNumLab>::value, "TNumLab: OnClick");
static_assert(HasOnDblClick<TNumLab>::value, "TNumLab: OnDblClick");
static_assert(HasOnMouseDown<TNumLab>::value, "TNumLab: OnMouseDown");
static_assert(HasOnMouseMove<TNumLab>::value, "TNumLab: OnMouseMove");
static_assert(HasOnMouseUp<TNumLab>::value, "TNumLab: OnMouseUp");
static_assert(HasParentFont<TNumLab>::value, "TNumLab: ParentFont");
static_assert(HasPopupMenu<TNumLab>::value, "TNumLab: PopupMenu");
static_assert(HasStyleElements<TNumLab>::value, "TNumLab: StyleElements");
static_assert(HasVisible<TNumLab>::value, "TNumLab: Visible");
// TRotLab
static_assert(HasDragMethods<TRotLab>::value, "TRotLab: drag methods");
// Only TRotLab and TReportListView are checked for OnStartDock and OnEndDock. TRotLab also shares
// OnMouseEnter and OnMouseLeave with TUrlLab and TFolderTree.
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
static_assert(HasAlign<TRotLab>::value, "TRotLab: Align");
// Caption is checked only here and on TUrlLab.
static_assert(HasCaption<TRotLab>::value, "TRotLab: Caption");
static_assert(HasEnabled<TRotLab>::value, "TRotLab: Enabled");
static_assert(HasFont<TRotLab>::value, "TRotLab: Font");
static_assert(HasOnClick<TRotLab>::value, "TRotLab: OnClick");
static_assert(HasOnDblClick<TRotLab>::value, "TRotLab: OnDblClick");
static_assert(HasOnMouseDown<TRotLab>::value, "TRotLab: OnMouseDown");
static_assert(HasOnMouseEnter<TRotLab>::value, "TRotLab: OnMouseEnter");
static_assert(HasOnMouseLeave<TRotLab>::value, "TRotLab: OnMouseLeave");
static_assert(HasOnMouseMove<TRotLab>::value, "TRotLab: OnMouseMove");
static_assert(HasOnMouseUp<TRotLab>::value, "TRotLab: OnMouseUp");
static_assert(HasParentColor<TRotLab>::value, "TRotLab: ParentColor");
static_assert(HasParentFont<TRotLab>::value, "TRotLab: ParentFont");
static_assert(HasPopupMenu<TRotLab>::value, "TRotLab: PopupMenu");
static_assert(HasStyleElements<TRotLab>::value, "TRotLab: StyleElements");
static_assert(HasVisible<TRotLab>::value, "TRotLab: Visible");
// TUrlLab
static_assert(HasDragMethods<TUrlLab>::value, "TUrlLab: drag methods");
// Only TUrlLab is checked for Alignment, Layout, Transparent and WordWrap. Unlike TRotLab, it has
// no drag properties or drag events.
static_assert(HasAnchors<TUrlLab>::value, "TUrlLab: Anchors");
static_assert(HasConstraints<TUrlLab>::value, "TUrlLab: Constraints");
static_assert(HasOnContextPopup<TUrlLab>::value, "TUrlLab: OnContextPopup");
static_assert(HasParentShowHint<TUrlLab>::value, "TUrlLab: ParentShowHint");
static_assert(HasShowHint<TUrlLab>::value, "TUrlLab: ShowHint");
static_assert(HasAlign<TUrlLab>::value, "TUrlLab: Align");
static_assert(HasAlignment<TUrlLab>::value, "TUrlLab: Alignment");
static_assert(HasAutoSize<TUrlLab>::value, "TUrlLab: AutoSize");
static_assert(HasCaption<TUrlLab>::value, "TUrlLab: Caption");
static_assert(HasColor<TUrlLab>::value, "TUrlLab: Color");
static_assert(HasEnabled<TUrlLab>::value, "TUrlLab: Enabled");
static_assert(HasFont<TUrlLab>::value, "TUrlLab: Font");
static_assert(HasLayout<TUrlLab>::value, "TUrlLab: Layout");
static_assert(HasOnClick<TUrlLab>::value, "TUrlLab: OnClick");
static_assert(HasOnDblClick<TUrlLab>::value, "TUrlLab: OnDblClick");
static_assert(HasOnMouseDown<TUrlLab>::value, "TUrlLab: OnMouseDown");
static_assert(HasOnMouseEnter<TUrlLab>::value, "TUrlLab: OnMouseEnter");
static_assert(HasOnMouseLeave<TUrlLab>::value, "TUrlLab: OnMouseLeave");
static_assert(HasOnMouseMove<TUrlLab>::value, "TUrlLab: OnMouseMove");
static_assert(HasOnMouseUp<TUrlLab>::value, "TUrlLab: OnMouseUp");
static_assert(HasParentColor<TUrlLab>::value, "TUrlLab: ParentColor");
static_assert(HasParentFont<TUrlLab>::value, "TUrlLab: ParentFont");
static_assert(HasPopupMenu<TUrlLab>::value, "TUrlLab: PopupMenu");
static_assert(HasTransparent<TUrlLab>::value, "TUrlLab: Transparent");
static_assert(HasVisible<TUrlLab>::value, "TUrlLab: Visible");
static_assert(HasWordWrap<TUrlLab>::value, "TUrlLab: WordWrap");
// TReportListView
static_assert(HasDragMethods<TReportListView>::value, "TReportListView: drag methods");
// TReportListView has the longest list in the table, 47 rows after the drag methods. These include
// BiDiMode with ParentBiDiMode, OnDrawCell, OnGetEditMask, OnRowMoved, OnSelectCell,
// OnTopLeftChanged, Options, ScrollBars and the visible row and column counts.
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
static_assert(HasAlign<TReportListView>::value, "TReportListView: Align");
static_assert(HasBorderStyle<TReportListView>::value, "TReportListView: BorderStyle");
static_assert(HasColor<TReportListView>::value, "TReportListView: Color");
static_assert(HasDefaultDrawing<TReportListView>::value, "TReportListView: DefaultDrawing");
static_assert(HasFont<TReportListView>::value, "TReportListView: Font");
static_assert(HasOnClick<TReportListView>::value, "TReportListView: OnClick");
static_assert(HasOnDblClick<TReportListView>::value, "TReportListView: OnDblClick");
static_assert(HasOnDragDrop<TReportListView>::value, "TReportListView: OnDragDrop");
static_assert(HasOnDragOver<TReportListView>::value, "TReportListView: OnDragOver");
static_assert(HasOnDrawCell<TReportListView>::value, "TReportListView: OnDrawCell");
static_assert(HasOnEndDock<TReportListView>::value, "TReportListView: OnEndDock");
static_assert(HasOnEndDrag<TReportListView>::value, "TReportListView: OnEndDrag");
static_assert(HasOnEnter<TReportListView>::value, "TReportListView: OnEnter");
static_assert(HasOnExit<TReportListView>::value, "TReportListView: OnExit");
static_assert(HasOnGetEditMask<TReportListView>::value, "TReportListView: OnGetEditMask");
static_assert(HasOnKeyDown<TReportListView>::value, "TReportListView: OnKeyDown");
static_assert(HasOnKeyPress<TReportListView>::value, "TReportListView: OnKeyPress");
static_assert(HasOnKeyUp<TReportListView>::value, "TReportListView: OnKeyUp");
static_assert(HasOnMouseDown<TReportListView>::value, "TReportListView: OnMouseDown");
static_assert(HasOnMouseMove<TReportListView>::value, "TReportListView: OnMouseMove");
static_assert(HasOnMouseUp<TReportListView>::value, "TReportListView: OnMouseUp");
// OnRowMoved and VisibleColCount are also the members that the negative checks at the end expect
// TNumIO to lack.
static_assert(HasOnRowMoved<TReportListView>::value, "TReportListView: OnRowMoved");
static_assert(HasOnSelectCell<TReportListView>::value, "TReportListView: OnSelectCell");
static_assert(HasOnStartDock<TReportListView>::value, "TReportListView: OnStartDock");
static_assert(HasOnStartDrag<TReportListView>::value, "TReportListView: OnStartDrag");
static_assert(HasOnTopLeftChanged<TReportListView>::value, "TReportListView: OnTopLeftChanged");
static_assert(HasOptions<TReportListView>::value, "TReportListView: Options");
static_assert(HasParentColor<TReportListView>::value, "TReportListView: ParentColor");
static_assert(HasParentFont<TReportListView>::value, "TReportListView: ParentFont");
static_assert(HasPopupMenu<TReportListView>::value, "TReportListView: PopupMenu");
static_assert(HasScrollBars<TReportListView>::value, "TReportListView: ScrollBars");
static_assert(HasStyleElements<TReportListView>::value, "TReportListView: StyleElements");
static_assert(HasTabOrder<TReportListView>::value, "TReportListView: TabOrder");
static_assert(HasVisible<TReportListView>::value, "TReportListView: Visible");
static_assert(HasVisibleColCount<TReportListView>::value, "TReportListView: VisibleColCount");
static_assert(HasVisibleRowCount<TReportListView>::value, "TReportListView: VisibleRowCount");
// TNTabEd
static_assert(HasDragMethods<TNTabEd>::value, "TNTabEd: drag methods");
// TNTabEd has no Anchors and no hint rows. It is the only class checked for DrawingStyle, the two
// gradient colours and DefaultRowHeight, and it shares Options and the visible counts with
// TReportListView.
static_assert(HasDrawingStyle<TNTabEd>::value, "TNTabEd: DrawingStyle");
static_assert(HasGradientEndColor<TNTabEd>::value, "TNTabEd: GradientEndColor");
static_assert(HasGradientStartColor<TNTabEd>::value, "TNTabEd: GradientStartColor");
static_assert(HasAlign<TNTabEd>::value, "TNTabEd: Align");
static_assert(HasDefaultRowHeight<TNTabEd>::value, "TNTabEd: DefaultRowHeight");
static_assert(HasFont<TNTabEd>::value, "TNTabEd: Font");
static_assert(HasOnClick<TNTabEd>::value, "TNTabEd: OnClick");
static_assert(HasOnDblClick<TNTabEd>::value, "TNTabEd: OnDblClick");
static_assert(HasOnKeyDown<TNTabEd>::value, "TNTabEd: OnKeyDown");
static_assert(HasOnKeyPress<TNTabEd>::value, "TNTabEd: OnKeyPress");
static_assert(HasOnKeyUp<TNTabEd>::value, "TNTabEd: OnKeyUp");
static_assert(HasOnMouseDown<TNTabEd>::value, "TNTabEd: OnMouseDown");
static_assert(HasOnMouseMove<TNTabEd>::value, "TNTabEd: OnMouseMove");
static_assert(HasOnMouseUp<TNTabEd>::value, "TNTabEd: OnMouseUp");
static_assert(HasOnMouseWheelDown<TNTabEd>::value, "TNTabEd: OnMouseWheelDown");
static_assert(HasOnMouseWheelUp<TNTabEd>::value, "TNTabEd: OnMouseWheelUp");
static_assert(HasOptions<TNTabEd>::value, "TNTabEd: Options");
static_assert(HasParentFont<TNTabEd>::value, "TNTabEd: ParentFont");
static_assert(HasPopupMenu<TNTabEd>::value, "TNTabEd: PopupMenu");
static_assert(HasStyleElements<TNTabEd>::value, "TNTabEd: StyleElements");
static_assert(HasVisible<TNTabEd>::value, "TNTabEd: Visible");
static_assert(HasVisibleColCount<TNTabEd>::value, "TNTabEd: VisibleColCount");
static_assert(HasVisibleRowCount<TNTabEd>::value, "TNTabEd: VisibleRowCount");
// TMarkSel
static_assert(HasDragMethods<TMarkSel>::value, "TMarkSel: drag methods");
// TMarkSel has neither Anchors nor Font, so its list is the hint rows, Align, click and mouse
// events, StyleElements and Visible.
static_assert(HasParentShowHint<TMarkSel>::value, "TMarkSel: ParentShowHint");
static_assert(HasShowHint<TMarkSel>::value, "TMarkSel: ShowHint");
static_assert(HasAlign<TMarkSel>::value, "TMarkSel: Align");
static_assert(HasOnClick<TMarkSel>::value, "TMarkSel: OnClick");
static_assert(HasOnDblClick<TMarkSel>::value, "TMarkSel: OnDblClick");
static_assert(HasOnMouseDown<TMarkSel>::value, "TMarkSel: OnMouseDown");
static_assert(HasOnMouseMove<TMarkSel>::value, "TMarkSel: OnMouseMove");
static_assert(HasOnMouseUp<TMarkSel>::value, "TMarkSel: OnMouseUp");
static_assert(HasStyleElements<TMarkSel>::value, "TMarkSel: StyleElements");
static_assert(HasVisible<TMarkSel>::value, "TMarkSel: Visible");
// TColSel
static_assert(HasDragMethods<TColSel>::value, "TColSel: drag methods");
// TColSel has no Align row and no mouse events. It is the only class checked for DropDownCount and
// OnDropDown, alongside OnChange, the focus events and the tab members.
static_assert(HasAnchors<TColSel>::value, "TColSel: Anchors");
static_assert(HasParentShowHint<TColSel>::value, "TColSel: ParentShowHint");
static_assert(HasShowHint<TColSel>::value, "TColSel: ShowHint");
static_assert(HasColor<TColSel>::value, "TColSel: Color");
static_assert(HasDropDownCount<TColSel>::value, "TColSel: DropDownCount");
static_assert(HasFont<TColSel>::value, "TColSel: Font");
static_assert(HasOnChange<TColSel>::value, "TColSel: OnChange");
static_assert(HasOnClick<TColSel>::value, "TColSel: OnClick");
static_assert(HasOnDropDown<TColSel>::value, "TColSel: OnDropDown");
static_assert(HasOnEnter<TColSel>::value, "TColSel: OnEnter");
static_assert(HasOnExit<TColSel>::value, "TColSel: OnExit");
static_assert(HasParentColor<TColSel>::value, "TColSel: ParentColor");
static_assert(HasParentFont<TColSel>::value, "TColSel: ParentFont");
static_assert(HasStyleElements<TColSel>::value, "TColSel: StyleElements");
static_assert(HasTabOrder<TColSel>::value, "TColSel: TabOrder");
static_assert(HasTabStop<TColSel>::value, "TColSel: TabStop");
static_assert(HasVisible<TColSel>::value, "TColSel: Visible");
// TGradFill
static_assert(HasDragMethods<TGradFill>::value, "TGradFill: drag methods");
// TGradFill's rows are exactly TMarkSel's without StyleElements.
static_assert(HasParentShowHint<TGradFill>::value, "TGradFill: ParentShowHint");
static_assert(HasShowHint<TGradFill>::value, "TGradFill: ShowHint");
static_assert(HasAlign<TGradFill>::value, "TGradFill: Align");
static_assert(HasOnClick<TGradFill>::value, "TGradFill: OnClick");
static_assert(HasOnDblClick<TGradFill>::value, "TGradFill: OnDblClick");
static_assert(HasOnMouseDown<TGradFill>::value, "TGradFill: OnMouseDown");
static_assert(HasOnMouseMove<TGradFill>::value, "TGradFill: OnMouseMove");
static_assert(HasOnMouseUp<TGradFill>::value, "TGradFill: OnMouseUp");
static_assert(HasVisible<TGradFill>::value, "TGradFill: Visible");
// TMeter
static_assert(HasDragMethods<TMeter>::value, "TMeter: drag methods");
// TMeter is checked only for the drag properties, the four drag events and the two hint rows; it
// has no Visible row.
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
// TProgBar's rows are TContourPlot's plus ParentShowHint.
static_assert(HasAnchors<TProgBar>::value, "TProgBar: Anchors");
static_assert(HasConstraints<TProgBar>::value, "TProgBar: Constraints");
static_assert(HasParentShowHint<TProgBar>::value, "TProgBar: ParentShowHint");
static_assert(HasShowHint<TProgBar>::value, "TProgBar: ShowHint");
// TMiniCal
static_assert(HasDragMethods<TMiniCal>::value, "TMiniCal: drag methods");
// TMiniCal is the only class checked for DoubleBuffered. It has Ctl3D and StyleElements rows but
// no click, key or mouse events.
static_assert(HasAnchors<TMiniCal>::value, "TMiniCal: Anchors");
static_assert(HasConstraints<TMiniCal>::value, "TMiniCal: Constraints");
static_assert(HasCtl3D<TMiniCal>::value, "TMiniCal: Ctl3D");
static_assert(HasDoubleBuffered<TMiniCal>::value, "TMiniCal: DoubleBuffered");
static_assert(HasParentShowHint<TMiniCal>::value, "TMiniCal: ParentShowHint");
static_assert(HasShowHint<TMiniCal>::value, "TMiniCal: ShowHint");
static_assert(HasAlign<TMiniCal>::value, "TMiniCal: Align");
static_assert(HasFont<TMiniCal>::value, "TMiniCal: Font");
static_assert(HasParentFont<TMiniCal>::value, "TMiniCal: ParentFont");
static_assert(HasPopupMenu<TMiniCal>::value, "TMiniCal: PopupMenu");
static_assert(HasStyleElements<TMiniCal>::value, "TMiniCal: StyleElements");
static_assert(HasVisible<TMiniCal>::value, "TMiniCal: Visible");
// TRasterLab
static_assert(HasDragMethods<TRasterLab>::value, "TRasterLab: drag methods");
// TRasterLab's rows match TNumLab's one for one.
static_assert(HasAnchors<TRasterLab>::value, "TRasterLab: Anchors");
static_assert(HasParentShowHint<TRasterLab>::value, "TRasterLab: ParentShowHint");
static_assert(HasShowHint<TRasterLab>::value, "TRasterLab: ShowHint");
static_assert(HasAlign<TRasterLab>::value, "TRasterLab: Align");
static_assert(HasFont<TRasterLab>::value, "TRasterLab: Font");
static_assert(HasOnClick<TRasterLab>::value, "TRasterLab: OnClick");
static_assert(HasOnDblClick<TRasterLab>::value, "TRasterLab: OnDblClick");
static_assert(HasOnMouseDown<TRasterLab>::value, "TRasterLab: OnMouseDown");
static_assert(HasOnMouseMove<TRasterLab>::value, "TRasterLab: OnMouseMove");
static_assert(HasOnMouseUp<TRasterLab>::value, "TRasterLab: OnMouseUp");
static_assert(HasParentFont<TRasterLab>::value, "TRasterLab: ParentFont");
static_assert(HasPopupMenu<TRasterLab>::value, "TRasterLab: PopupMenu");
static_assert(HasStyleElements<TRasterLab>::value, "TRasterLab: StyleElements");
static_assert(HasVisible<TRasterLab>::value, "TRasterLab: Visible");
// TFolderTree
static_assert(HasDragMethods<TFolderTree>::value, "TFolderTree: drag methods");
// Only TFolderTree is checked for the bevel rows, BorderWidth, HotTrack, Indent, ShowButtons,
// ShowLines and ShowRoot. Of the mouse events it has OnMouseDown, OnMouseEnter and OnMouseLeave,
// with no OnMouseMove or OnMouseUp row.
static_assert(HasAnchors<TFolderTree>::value, "TFolderTree: Anchors");
static_assert(HasBevelKind<TFolderTree>::value, "TFolderTree: BevelKind");
static_assert(HasConstraints<TFolderTree>::value, "TFolderTree: Constraints");
static_assert(HasCtl3D<TFolderTree>::value, "TFolderTree: Ctl3D");
static_assert(HasParentShowHint<TFolderTree>::value, "TFolderTree: ParentShowHint");
static_assert(HasShowHint<TFolderTree>::value, "TFolderTree: ShowHint");
static_assert(HasAlign<TFolderTree>::value, "TFolderTree: Align");
static_assert(HasBevelInner<TFolderTree>::value, "TFolderTree: BevelInner");
static_assert(HasBevelOuter<TFolderTree>::value, "TFolderTree: BevelOuter");
static_assert(HasBevelWidth<TFolderTree>::value, "TFolderTree: BevelWidth");
static_assert(HasBorderStyle<TFolderTree>::value, "TFolderTree: BorderStyle");
static_assert(HasBorderWidth<TFolderTree>::value, "TFolderTree: BorderWidth");
static_assert(HasCursor<TFolderTree>::value, "TFolderTree: Cursor");
static_assert(HasFont<TFolderTree>::value, "TFolderTree: Font");
static_assert(HasHotTrack<TFolderTree>::value, "TFolderTree: HotTrack");
static_assert(HasIndent<TFolderTree>::value, "TFolderTree: Indent");
static_assert(HasOnChange<TFolderTree>::value, "TFolderTree: OnChange");
static_assert(HasOnClick<TFolderTree>::value, "TFolderTree: OnClick");
static_assert(HasOnDblClick<TFolderTree>::value, "TFolderTree: OnDblClick");
static_assert(HasOnEnter<TFolderTree>::value, "TFolderTree: OnEnter");
static_assert(HasOnExit<TFolderTree>::value, "TFolderTree: OnExit");
static_assert(HasOnKeyDown<TFolderTree>::value, "TFolderTree: OnKeyDown");
static_assert(HasOnKeyPress<TFolderTree>::value, "TFolderTree: OnKeyPress");
static_assert(HasOnKeyUp<TFolderTree>::value, "TFolderTree: OnKeyUp");
static_assert(HasOnMouseDown<TFolderTree>::value, "TFolderTree: OnMouseDown");
static_assert(HasOnMouseEnter<TFolderTree>::value, "TFolderTree: OnMouseEnter");
static_assert(HasOnMouseLeave<TFolderTree>::value, "TFolderTree: OnMouseLeave");
static_assert(HasParentFont<TFolderTree>::value, "TFolderTree: ParentFont");
static_assert(HasPopupMenu<TFolderTree>::value, "TFolderTree: PopupMenu");
static_assert(HasShowButtons<TFolderTree>::value, "TFolderTree: ShowButtons");
static_assert(HasShowLines<TFolderTree>::value, "TFolderTree: ShowLines");
static_assert(HasShowRoot<TFolderTree>::value, "TFolderTree: ShowRoot");
static_assert(HasStyleElements<TFolderTree>::value, "TFolderTree: StyleElements");
static_assert(HasTabOrder<TFolderTree>::value, "TFolderTree: TabOrder");
static_assert(HasTabStop<TFolderTree>::value, "TFolderTree: TabStop");
static_assert(HasVisible<TFolderTree>::value, "TFolderTree: Visible");
// TThumbnails
static_assert(HasDragMethods<TThumbnails>::value, "TThumbnails: drag methods");
// TThumbnails has DragCursor and DragMode but no DragKind row, unlike every other class here with
// DragCursor. It also has the four drag events and OnResize.
static_assert(HasAnchors<TThumbnails>::value, "TThumbnails: Anchors");
static_assert(HasDragCursor<TThumbnails>::value, "TThumbnails: DragCursor");
static_assert(HasDragMode<TThumbnails>::value, "TThumbnails: DragMode");
static_assert(HasOnDragDrop<TThumbnails>::value, "TThumbnails: OnDragDrop");
static_assert(HasOnDragOver<TThumbnails>::value, "TThumbnails: OnDragOver");
static_assert(HasOnEndDrag<TThumbnails>::value, "TThumbnails: OnEndDrag");
static_assert(HasOnStartDrag<TThumbnails>::value, "TThumbnails: OnStartDrag");
static_assert(HasParentShowHint<TThumbnails>::value, "TThumbnails: ParentShowHint");
static_assert(HasShowHint<TThumbnails>::value, "TThumbnails: ShowHint");
static_assert(HasAlign<TThumbnails>::value, "TThumbnails: Align");
static_assert(HasEnabled<TThumbnails>::value, "TThumbnails: Enabled");
static_assert(HasFont<TThumbnails>::value, "TThumbnails: Font");
static_assert(HasOnClick<TThumbnails>::value, "TThumbnails: OnClick");
static_assert(HasOnDblClick<TThumbnails>::value, "TThumbnails: OnDblClick");
static_assert(HasOnMouseDown<TThumbnails>::value, "TThumbnails: OnMouseDown");
static_assert(HasOnMouseMove<TThumbnails>::value, "TThumbnails: OnMouseMove");
static_assert(HasOnMouseUp<TThumbnails>::value, "TThumbnails: OnMouseUp");
static_assert(HasOnResize<TThumbnails>::value, "TThumbnails: OnResize");
static_assert(HasParentFont<TThumbnails>::value, "TThumbnails: ParentFont");
static_assert(HasPopupMenu<TThumbnails>::value, "TThumbnails: PopupMenu");
static_assert(HasStyleElements<TThumbnails>::value, "TThumbnails: StyleElements");
static_assert(HasVisible<TThumbnails>::value, "TThumbnails: Visible");
// TOnOffBut
static_assert(HasDragMethods<TOnOffBut>::value, "TOnOffBut: drag methods");
// TOnOffBut has Font but no Align row, while TSevenSeg below has Align but no Font; both are
// checked for OnResize.
static_assert(HasAnchors<TOnOffBut>::value, "TOnOffBut: Anchors");
static_assert(HasParentShowHint<TOnOffBut>::value, "TOnOffBut: ParentShowHint");
static_assert(HasShowHint<TOnOffBut>::value, "TOnOffBut: ShowHint");
static_assert(HasFont<TOnOffBut>::value, "TOnOffBut: Font");
static_assert(HasOnClick<TOnOffBut>::value, "TOnOffBut: OnClick");
static_assert(HasOnDblClick<TOnOffBut>::value, "TOnOffBut: OnDblClick");
static_assert(HasOnMouseDown<TOnOffBut>::value, "TOnOffBut: OnMouseDown");
static_assert(HasOnMouseMove<TOnOffBut>::value, "TOnOffBut: OnMouseMove");
static_assert(HasOnMouseUp<TOnOffBut>::value, "TOnOffBut: OnMouseUp");
static_assert(HasOnResize<TOnOffBut>::value, "TOnOffBut: OnResize");
static_assert(HasPopupMenu<TOnOffBut>::value, "TOnOffBut: PopupMenu");
static_assert(HasStyleElements<TOnOffBut>::value, "TOnOffBut: StyleElements");
static_assert(HasVisible<TOnOffBut>::value, "TOnOffBut: Visible");
// TSevenSeg
static_assert(HasDragMethods<TSevenSeg>::value, "TSevenSeg: drag methods");
static_assert(HasAnchors<TSevenSeg>::value, "TSevenSeg: Anchors");
static_assert(HasParentShowHint<TSevenSeg>::value, "TSevenSeg: ParentShowHint");
static_assert(HasShowHint<TSevenSeg>::value, "TSevenSeg: ShowHint");
static_assert(HasAlign<TSevenSeg>::value, "TSevenSeg: Align");
static_assert(HasOnClick<TSevenSeg>::value, "TSevenSeg: OnClick");
static_assert(HasOnDblClick<TSevenSeg>::value, "TSevenSeg: OnDblClick");
static_assert(HasOnMouseDown<TSevenSeg>::value, "TSevenSeg: OnMouseDown");
static_assert(HasOnMouseMove<TSevenSeg>::value, "TSevenSeg: OnMouseMove");
static_assert(HasOnMouseUp<TSevenSeg>::value, "TSevenSeg: OnMouseUp");
static_assert(HasOnResize<TSevenSeg>::value, "TSevenSeg: OnResize");
static_assert(HasPopupMenu<TSevenSeg>::value, "TSevenSeg: PopupMenu");
static_assert(HasStyleElements<TSevenSeg>::value, "TSevenSeg: StyleElements");
static_assert(HasVisible<TSevenSeg>::value, "TSevenSeg: Visible");
// TMolForm
static_assert(HasDragMethods<TMolForm>::value, "TMolForm: drag methods");
// TMolForm has no Anchors, Align, Font or PopupMenu row, yet it keeps ParentFont.
static_assert(HasParentShowHint<TMolForm>::value, "TMolForm: ParentShowHint");
static_assert(HasShowHint<TMolForm>::value, "TMolForm: ShowHint");
static_assert(HasOnClick<TMolForm>::value, "TMolForm: OnClick");
static_assert(HasOnDblClick<TMolForm>::value, "TMolForm: OnDblClick");
static_assert(HasOnMouseDown<TMolForm>::value, "TMolForm: OnMouseDown");
static_assert(HasOnMouseMove<TMolForm>::value, "TMolForm: OnMouseMove");
static_assert(HasOnMouseUp<TMolForm>::value, "TMolForm: OnMouseUp");
static_assert(HasParentFont<TMolForm>::value, "TMolForm: ParentFont");
static_assert(HasStyleElements<TMolForm>::value, "TMolForm: StyleElements");
static_assert(HasVisible<TMolForm>::value, "TMolForm: Visible");
// TChemGraph
static_assert(HasDragMethods<TChemGraph>::value, "TChemGraph: drag methods");
// TChemGraph's rows are TMolForm's plus Align, Font and PopupMenu.
static_assert(HasParentShowHint<TChemGraph>::value, "TChemGraph: ParentShowHint");
static_assert(HasShowHint<TChemGraph>::value, "TChemGraph: ShowHint");
static_assert(HasAlign<TChemGraph>::value, "TChemGraph: Align");
static_assert(HasFont<TChemGraph>::value, "TChemGraph: Font");
static_assert(HasOnClick<TChemGraph>::value, "TChemGraph: OnClick");
static_assert(HasOnDblClick<TChemGraph>::value, "TChemGraph: OnDblClick");
static_assert(HasOnMouseDown<TChemGraph>::value, "TChemGraph: OnMouseDown");
static_assert(HasOnMouseMove<TChemGraph>::value, "TChemGraph: OnMouseMove");
static_assert(HasOnMouseUp<TChemGraph>::value, "TChemGraph: OnMouseUp");
static_assert(HasParentFont<TChemGraph>::value, "TChemGraph: ParentFont");
static_assert(HasPopupMenu<TChemGraph>::value, "TChemGraph: PopupMenu");
static_assert(HasStyleElements<TChemGraph>::value, "TChemGraph: StyleElements");
static_assert(HasVisible<TChemGraph>::value, "TChemGraph: Visible");

// The detection itself tells a missing name.
static_assert(!HasAutoSelect<TKartex>::value, "a chart has no AutoSelect");
// Each trait asserted false here is asserted true above for another class: AutoSelect and
// HideSelection on TNumIO, DrawingStyle on TNTabEd, and OnRowMoved and VisibleColCount on
// TReportListView. A trait stuck at one answer would therefore fail one side.
static_assert(!HasDrawingStyle<TMeter>::value, "a meter has no DrawingStyle");
static_assert(!HasHideSelection<TKartex>::value, "a chart has no HideSelection");
static_assert(!HasOnRowMoved<TNumIO>::value, "an edit has no OnRowMoved");
static_assert(!HasVisibleColCount<TNumIO>::value, "an edit has no VisibleColCount");

TEST(InheritedNames, DragFromAListToAChartFiresTheEventsInOrder) {
  // The form lives on the stack. The list and the chart are created with it as owner and as
  // parent, and the test deletes neither.
  TForm form(nullptr);
  form.SetBounds(30, 30, 500, 300);
  // The list spans x 0 to 200 and the chart x 250 to 500, both 300 high, so the two do not touch.
  auto *list = new TReportListView(&form);
  list->SetParent(&form);
  list->SetBounds(0, 0, 200, 300);
  list->SetName("List");
  auto *chart = new TKartex(&form);
  chart->SetParent(&form);
  chart->SetBounds(250, 0, 250, 300);
  chart->SetName("Chart");
  // With automatic drag mode, the press and a later move start the drag without any BeginDrag
  // call; the Dragging check after the first move relies on this.
  list->SetDragMode(dmAutomatic);
  std::vector<std::string> log;
  // Turns a sender or target into its component name, or "nil" for nullptr, which is how the
  // end-drag line shows a drag with no target.
  auto name = [](TObject *O) {
    return O == nullptr ? std::string("nil") : dynamic_cast<TComponent *>(O)->Name();
  };
  // Logs only the sender and leaves the drag-object argument unchanged.
  list->OnStartDrag = [&](TObject *S, TDragObject *&) { log.push_back("start " + name(S)); };
  chart->OnDragOver = [&](TObject *S, TObject *Src, int32_t X, int32_t Y, TDragState St,
                          bool &Accept) {
    // Indexed by the drag state, so TDragState's first three values must be enter, leave and move,
    // in that order, for the log to read correctly.
    static const char *states[] = {"enter", "leave", "move"};
    log.push_back("over " + name(S) + " " + states[St] + " " + std::to_string(X) + "," +
                  std::to_string(Y) + " from " + name(Src));
    // Accept is false for x below 20 in chart coordinates. The move to (10, 40) is refused, yet
    // the expected log still holds its enter line; the later move to (60, 70) is accepted.
    Accept = X >= 20; // not in the chart's left margin
  };
  // X and Y arrive in the chart's coordinates, so the drop logs 60,70, as sent to the chart.
  chart->OnDragDrop = [&](TObject *S, TObject *Src, int32_t X, int32_t Y) {
    log.push_back("drop " + name(S) + " " + std::to_string(X) + "," + std::to_string(Y) +
                  " from " + name(Src));
  };
  // T is the drop target. In the completed drag it is the chart at the drop point; in the
  // cancelled one it is nil at 0,0, as the second expected log shows.
  list->OnEndDrag = [&](TObject *S, TObject *T, int32_t X, int32_t Y) {
    log.push_back("end " + name(S) + " " + name(T) + " " + std::to_string(X) + "," +
                  std::to_string(Y));
  };
  // Shown before any mouse input is sent.
  ShowAndActivate(&form);
  // The press at (50, 40) and the move 30 pixels right to (80, 40) start the drag.
  SendMouseDown(list, mbLeft, {ssLeft}, 50, 40);
  SendMouseMove(list, {ssLeft}, 80, 40);
  EXPECT_TRUE(list->Dragging());
  SendMouseMove(chart, {ssLeft}, 10, 40); // refused
  SendMouseMove(chart, {ssLeft}, 60, 70);
  // Releasing over the chart at an accepted point makes the drop and then ends the drag, so
  // Dragging is false afterwards.
  SendMouseUp(chart, mbLeft, {}, 60, 70);
  EXPECT_FALSE(list->Dragging());
  // A completed drop has no leave line: the chart gets enter, move and drop, and the list's end
  // line names the chart as target.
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
  // The second drag moves straight from the list to the accepted point, so its enter line is
  // logged at (60, 70).
  SendMouseDown(list, mbLeft, {ssLeft}, 50, 40);
  SendMouseMove(list, {ssLeft}, 80, 40);
  SendMouseMove(chart, {ssLeft}, 60, 70);
  // Escape cancels the drag over the chart. The chart logs leave at its last point, the end line
  // has a nil target at 0,0, and the release that follows adds no drop line.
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

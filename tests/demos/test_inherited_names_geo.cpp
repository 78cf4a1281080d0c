// The inherited published names of the map control (see
// test_inherited_names.cpp for the other controls).
#include "geo/ZYR_geomap.h"
#include "tests/demos/inherited_names.h"

using namespace zyr;
using namespace inherited_names;

// TGeoMap
static_assert(HasDragMethods<TGeoMap>::value, "TGeoMap: drag methods");
// Each check runs at compile time: if a trait's value is false, the build stops with the quoted
// message naming the control and member, so nothing needs to run.
static_assert(HasDragCursor<TGeoMap>::value, "TGeoMap: DragCursor");
static_assert(HasDragMode<TGeoMap>::value, "TGeoMap: DragMode");
static_assert(HasOnDragDrop<TGeoMap>::value, "TGeoMap: OnDragDrop");
static_assert(HasOnDragOver<TGeoMap>::value, "TGeoMap: OnDragOver");
static_assert(HasOnEndDrag<TGeoMap>::value, "TGeoMap: OnEndDrag");
static_assert(HasOnStartDrag<TGeoMap>::value, "TGeoMap: OnStartDrag");
// The hint pair is checked in two asserts, so a failing build names whichever of ParentShowHint or
// ShowHint the map lacks.
static_assert(HasParentShowHint<TGeoMap>::value, "TGeoMap: ParentShowHint");
static_assert(HasShowHint<TGeoMap>::value, "TGeoMap: ShowHint");
static_assert(HasAlign<TGeoMap>::value, "TGeoMap: Align");
static_assert(HasPopupMenu<TGeoMap>::value, "TGeoMap: PopupMenu");
static_assert(HasVisible<TGeoMap>::value, "TGeoMap: Visible");

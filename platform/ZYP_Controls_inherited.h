// Types of the properties every control inherits: anchors, size
// constraints, drag and drop, docking kinds, reading order, bevels. Included
// by ZYP_Controls.h; the members themselves are declared in TControl.
#pragma once

#include <QtCore/qobjectdefs.h>

#include <cstdint>
#include <functional>

#include "platform/ZYP_Classes.h"
#include "platform/ZYP_Published.h"
#include "platform/ZYP_Screen.h"
#include "platform/ZYP_System.h"
#include "platform/ZYP_Types.h"

namespace zyr {

class TControl;

inline namespace inherited_enums {
Q_NAMESPACE_EXPORT(ZYRPLATFORM_EXPORT)

// The parent's edges a control keeps its distance to when the parent is
// resized. Both opposite edges stretch the control; neither keeps its centre
// at the same fraction of the parent.
enum TAnchorKind : uint8_t { akLeft, akTop, akRight, akBottom };
Q_ENUM_NS(TAnchorKind)

enum TDragMode : uint8_t { dmManual, dmAutomatic };
Q_ENUM_NS(TDragMode)

// dkDock: dragging the control docks it into a dock site or floats it.
enum TDragKind : uint8_t { dkDrag, dkDock };
Q_ENUM_NS(TDragKind)

// Reading order. The right-to-left modes other than bdRightToLeftReadingOnly
// mirror the alignment of the captions and texts the platform draws.
enum TBiDiMode : uint8_t {
  bdLeftToRight,
  bdRightToLeft,
  bdRightToLeftNoAlign,
  bdRightToLeftReadingOnly
};
Q_ENUM_NS(TBiDiMode)

enum TBevelKind : uint8_t { bkNone, bkTile, bkSoft, bkFlat };
Q_ENUM_NS(TBevelKind)

// How the grids draw their fixed cells: flat in FixedColor with a raised
// edge, in the style's button colour, or as a vertical gradient between
// GradientStartColor and GradientEndColor.
enum TGridDrawingStyle : uint8_t { gdsClassic, gdsThemed, gdsGradient };
Q_ENUM_NS(TGridDrawingStyle)

} // namespace inherited_enums
using TAnchors = TSet<TAnchorKind>;

// Limits of a control's size in pixels; 0 is no limit. They also become the
// widget's minimum and maximum sizes, so Qt layouts keep to them.
class ZYRPLATFORM_EXPORT TSizeConstraints : public TPersistent {
  Q_GADGET
  ZYR_PROP_DEF(INT, MinWidth, 0)
  ZYR_PROP_DEF(INT, MinHeight, 0)
  ZYR_PROP_DEF(INT, MaxWidth, 0)
  ZYR_PROP_DEF(INT, MaxHeight, 0)

public:
  explicit TSizeConstraints(TControl *AControl) : FControl(AControl) {}
  ~TSizeConstraints() override;
  void Assign(const TPersistent *Source) override;
  int32_t MinWidth() const { return FMinWidth; }
  int32_t MinHeight() const { return FMinHeight; }
  int32_t MaxWidth() const { return FMaxWidth; }
  int32_t MaxHeight() const { return FMaxHeight; }
  // Negative values count as 0. A maximum below the minimum is raised to it.
  // A value above TControl::MaxExtent, or minimums whose area is above
  // TControl::MaxPixels, raise ERangeError naming the property.
  void SetMinWidth(int32_t Value);
  void SetMinHeight(int32_t Value);
  void SetMaxWidth(int32_t Value);
  void SetMaxHeight(int32_t Value);
  // Clamps a size into the limits.
  void Constrain(int32_t &AWidth, int32_t &AHeight) const;
  TNotifyEvent OnChange;

private:
  void changed();
  void setLimits(const char *Property, int32_t Value, int32_t MinWidth, int32_t MinHeight,
                 int32_t MaxWidth, int32_t MaxHeight);
  TControl *FControl;
  int32_t FMinWidth = 0;
  int32_t FMinHeight = 0;
  int32_t FMaxWidth = 0;
  int32_t FMaxHeight = 0;
};

enum TDragState : uint8_t { dsDragEnter, dsDragLeave, dsDragMove };

// What a drag carries. A handler of OnStartDrag may hand out its own object
// (it keeps owning it); the drag then passes it as Source instead of the
// control the drag started from.
class ZYRPLATFORM_EXPORT TDragObject : public TObject {
public:
  TDragObject() = default;
  ~TDragObject() override;
};
class ZYRPLATFORM_EXPORT TDragDockObject : public TDragObject {
public:
  ~TDragDockObject() override;
};

using TStartDragEvent = std::function<void(TObject *Sender, TDragObject *&DragObject)>;
using TStartDockEvent = std::function<void(TObject *Sender, TDragDockObject *&DragObject)>;
// X, Y in Sender's client coordinates; Accept starts true when the handler
// is called (a control without the handler accepts nothing).
using TDragOverEvent = std::function<void(TObject *Sender, TObject *Source, int32_t X, int32_t Y,
                                          TDragState State, bool &Accept)>;
using TDragDropEvent =
    std::function<void(TObject *Sender, TObject *Source, int32_t X, int32_t Y)>;
// Target is nullptr when the drag was cancelled or dropped where nothing
// accepted it; X, Y are then 0.
using TEndDragEvent = std::function<void(TObject *Sender, TObject *Target, int32_t X, int32_t Y)>;
// MousePos in client coordinates, (-1, -1) when the menu key asked.
using TContextPopupEvent = std::function<void(TObject *Sender, TPoint MousePos, bool &Handled)>;

class TPopupMenu;

// State behind the inherited properties (kept in one place in TControl).
struct TInheritedState {
  TAnchors Anchors{akLeft, akTop};
  // The distances the anchors keep, taken when the control was placed last
  // by other means than anchoring, with the parent's client size then.
  int32_t RuleLeft = 0, RuleTop = 0, RuleRight = 0, RuleBottom = 0;
  int32_t RuleWidth = 0, RuleHeight = 0;
  int32_t RuleParentWidth = 0, RuleParentHeight = 0;
  const void *RuleParent = nullptr;
  bool Anchoring = false;
  bool ParentShowHint = true;
  TDragMode DragMode = dmManual;
  TDragKind DragKind = dkDrag;
  TCursor DragCursor = crDrag;
  TBiDiMode BiDiMode = bdLeftToRight;
  bool ParentBiDiMode = true;
  TBevelKind BevelKind = bkNone;
  bool Ctl3D = true;
  bool ParentCtl3D = true;
  bool DoubleBuffered = false;
  TPopupMenu *PopupMenu = nullptr;
  // Kept for the program: the platform has no help system to open.
  int32_t HelpContext = 0;
  // The native frame taken away by BorderStyle bsNone.
  bool FrameHidden = false;
};

} // namespace zyr

// Controls: TControl, TWinControl, TCustomControl and TGraphicControl.
//
// Every control is a Qt widget (it can be placed in any Qt layout) and a
// TComponent (its owner frees it). The two trees are kept apart: the owner
// decides who frees the control, the parent where it is shown. A control
// destroyed by either side leaves the other cleanly.
//
// Drawing: a TCustomControl (and a form) keeps a retained image of its size;
// its Canvas draws into it and the widget shows it. Paint renders the image
// when the control was invalidated; drawing between paints (xor figures,
// rubber bands) lands in the image and is shown at the next widget update.
// A TGraphicControl has no image of its own: its canvas draws into the
// parent's image at the control's offset, clipped to its bounds, after the
// parent's own Paint, so it can leave the parent's drawing showing through.
//
// Input keeps the classic terms: MouseDown(Button, Shift, X, Y) in control
// coordinates, KeyDown(Key, Shift) with VK_ codes, KeyPress(Key) with the
// character typed.
//
// Key codes, shift states and the event signatures are in
// ZYP_Controls_types.h (included here). The sources: ZYP_Controls.cpp (life,
// bounds, parent, children and alignment), ZYP_Controls_paint.cpp,
// ZYP_Controls_mouse.cpp, ZYP_Controls_keys.cpp (focus and keys),
// ZYP_Controls_drag.cpp, ZYP_Controls_appearance.cpp (colour, font, cursor,
// hint, style colours), ZYP_Controls_qt.cpp (Qt events, size hints, the
// inner widget of native controls) and ZYP_Controls_inherited.cpp.
#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/ZYP_Classes.h"
#include "platform/ZYP_Controls_inherited.h"
#include "platform/ZYP_Controls_types.h"
#include "platform/ZYP_Graphics.h"
#include "platform/ZYP_Menus.h"
#include "platform/ZYP_Screen.h"
#include "platform/ZYP_Types.h"

namespace zyr {

class TWinControl;
class TGraphicControl;
struct TControlInput;

// An operation that the control's state does not allow (a control made its
// own parent, a visible form made modal).
class ZYRPLATFORM_EXPORT EInvalidOperation : public Exception {
public:
  using Exception::Exception;
  ~EInvalidOperation() override;
};

// ---- TControl -----------------------------------------------------------------------

// Qt code (uic's setupUi) makes each widget as "new Class(parentWidget)".
// With a control or a form as that widget, the constructor taking the owner
// is chosen (TControl places such a control in its owner once Qt code names
// it, as setupUi does next). With a plain Qt widget (a QWidget or a
// QMainWindow's central widget at the top of the form, a QGroupBox, a
// QFrame) this constructor is: the control has no owner, the widget is its
// Qt parent, which shows and frees it. Every control class declares it in
// its public part, after its constructor taking the owner.
#define ZYR_QT_PARENT_CONSTRUCTOR(Class)                                                     \
  template <class ZyrQtParent,                                                               \
            std::enable_if_t<std::is_base_of_v<QWidget, ZyrQtParent> &&                      \
                                 !std::is_base_of_v<::zyr::TComponent, ZyrQtParent>,         \
                             int> = 0>                                                       \
  explicit Class(ZyrQtParent *AParent) : Class(static_cast<::zyr::TComponent *>(nullptr)) { \
    this->placeInQtParent(AParent);                                                          \
  }

// Color through Qt: as SetColor, but the colour the control already has
// from its parent leaves ParentColor on. Qt's tools set a document's values
// in their own order (uic sets texts after ParentColor), and the document's
// Color of a control with ParentColor is the colour its parent gives. A
// control class that publishes Color again (with a stream default: _DEF)
// uses the same.
#define ZYR_PROP_CONTROL_COLOR_                                                              \
  Q_PROPERTY(QString Color READ qtGetColor WRITE qtSetColor)                                 \
  ZYR_NOTR_COLOR(Color)                                                                      \
public:                                                                                      \
  QString qtGetColor() const { return ::zyr::published::ColorText(Color()); }                \
  void qtSetColor(const QString &v) {                                                        \
    ::zyr::published::Guard("Color", [&] {                                                   \
      const ::zyr::TColor c = ::zyr::published::ColorFromText(v);                            \
      const bool fromParent = ColorFromParent(c);                                            \
      SetColor(c);                                                                           \
      if (fromParent)                                                                        \
        SetParentColor(true);                                                                \
    });                                                                                      \
  }                                                                                          \
                                                                                             \
private:
#define ZYR_PROP_CONTROL_COLOR_DEF(Default)                                                  \
  ZYR_PROP_CONTROL_COLOR_                                                                    \
public:                                                                                      \
  Q_INVOKABLE bool qtStoredColor() const { return Color() != (Default); }                    \
                                                                                             \
private:

// A control must not delete itself inside one of its own events (a button
// freed by its OnClick): call deleteLater() there, which deletes it once
// the event is over (a form has Release for that).
// Published by every control (form resources write the position and size
// as the widget's geometry, the name as its object name).
class ZYRPLATFORM_EXPORT TControl : public published::TPublishedBase<QWidget>, public TComponent {
  Q_OBJECT
  ZYR_PROP_DEF(INT, Tag, 0)
  ZYR_PROP_NOSTORE(INT, Left)
  ZYR_PROP_NOSTORE(INT, Top)
  ZYR_PROP_NOSTORE(INT, Width)
  ZYR_PROP_NOSTORE(INT, Height)
  ZYR_PROP_ENUM_DEF(Align, zyr::controls_enums::TAlign, alNone)
  ZYR_PROP_SET_DEF(Anchors, TAnchors, zyr::inherited_enums::TAnchorKind, (TAnchors{akLeft, akTop}))
  ZYR_PROP_OBJECT(Constraints, zyr::TSizeConstraints)
  ZYR_PROP_DEF(BOOL, Visible, true)
  ZYR_PROP_DEF(BOOL, Enabled, true)
  ZYR_PROP_DEF(STR, Caption, std::string())
  ZYR_PROP_CONTROL_COLOR_
  ZYR_PROP_DEF(BOOL, ParentColor, false)
  ZYR_PROP_DEF(BOOL, ParentFont, true)
  ZYR_PROP_OBJECT_IF(Font, zyr::TFont, !ParentFont())
  ZYR_PROP_DEF(INT, Cursor, crDefault)
  ZYR_PROP_DEF(STR, Hint, std::string())
  ZYR_PROP_DEF(BOOL, ParentShowHint, true)
  ZYR_PROP_DEF(BOOL, ShowHint, false)
  ZYR_PROP_REF(PopupMenu, zyr::TPopupMenu)
  ZYR_PROP_ENUM_DEF(DragMode, zyr::inherited_enums::TDragMode, dmManual)
  ZYR_PROP_ENUM_DEF(DragKind, zyr::inherited_enums::TDragKind, dkDrag)
  ZYR_PROP_DEF(INT, DragCursor, crDrag)
  ZYR_PROP_ENUM_DEF(BiDiMode, zyr::inherited_enums::TBiDiMode, bdLeftToRight)
  ZYR_PROP_DEF(BOOL, ParentBiDiMode, true)
  ZYR_PROP_ENUM_DEF(BevelKind, zyr::inherited_enums::TBevelKind, bkNone)
  ZYR_PROP_DEF(BOOL, Ctl3D, true)
  ZYR_PROP_DEF(BOOL, ParentCtl3D, true)
  ZYR_PROP_DEF(BOOL, DoubleBuffered, false)
  ZYR_PROP_DEF(INT, HelpContext, 0)
  ZYR_PROP_SET_DEF(StyleElements, TStyleElements, zyr::controls_enums::TStyleElement,
                   (TStyleElements{seFont, seClient, seBorder}))

public:
  explicit TControl(TComponent *AOwner);
  ZYR_QT_PARENT_CONSTRUCTOR(TControl)
  ~TControl() override;
  void SetName(const std::string &NewName) override;
  QObject *QtObject() override { return this; }
  // The parent control; setting one that is no window control raises
  // EInvalidOperation.
  TComponent *GetParentComponent() const override;
  void SetParentComponent(TComponent *Value) override;
  void Loaded() override;

  // ---- position and size (pixels, in the parent's client coordinates; a
  // form's are its client area on the screen) ----
  int32_t Left() const;
  int32_t Top() const;
  int32_t Width() const;
  int32_t Height() const;
  void SetLeft(int32_t Value);
  void SetTop(int32_t Value);
  void SetWidth(int32_t Value);
  void SetHeight(int32_t Value);
  // The largest position and side a control takes (pixels), and the
  // largest area (an 8K screen): beyond them no bitmap of the control's size
  // is made, the setter refuses the value with ERangeError naming the
  // property (Left, Top, Width, Height, ClientWidth, ClientHeight).
  static constexpr int32_t MaxExtent = MaxPixelExtent;
  static constexpr int64_t MaxPixels = int64_t(1) << 25;
  // Negative sizes count as 0. A size change asks CanResize first, then
  // fires Resize/OnResize and lets the parent re-align. Every change of
  // position or size comes through here, also those a Qt layout or the
  // window system makes, so overriding it sees them all.
  virtual void SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight);
  TRect BoundsRect() const;
  void SetBoundsRect(const TRect &R);
  // The client area: (0, 0, ClientWidth, ClientHeight).
  virtual TRect ClientRect() const;
  int32_t ClientWidth() const { return ClientRect().Width(); }
  int32_t ClientHeight() const { return ClientRect().Height(); }
  void SetClientWidth(int32_t Value);
  void SetClientHeight(int32_t Value);
  TPoint ClientOrigin() const;
  TPoint ScreenToClient(const TPoint &P) const;
  TPoint ClientToScreen(const TPoint &P) const;
  TAlign Align() const { return FAlign; }
  void SetAlign(TAlign Value);

  TWinControl *Parent() const { return FParent; }
  virtual void SetParent(TWinControl *AParent);

  // ---- state and appearance ----
  bool Visible() const { return FVisible; }
  virtual void SetVisible(bool Value);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // True when the control and all its parents are visible.
  bool Showing() const;
  // Visible and Enabled are the control's own flags; Qt code showing,
  // hiding, enabling or disabling the widget changes them too.
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  bool ParentColor() const { return FParentColor; }
  void SetParentColor(bool Value);
  // Whether ParentColor is on and Value is the colour it gives.
  bool ColorFromParent(TColor Value) const { return FParentColor && Value == FColor; }
  // The control's font; changing it clears ParentFont. Under a platform
  // parent ParentFont takes that parent's Font; under a Qt parent (or
  // none) it follows Qt's font of the widget, and Qt code setting a font
  // on the control itself (QWidget::setFont) sets Font and clears
  // ParentFont. Native controls' inner widgets show Font.
  TFont *Font() { return &FFont; }
  const TFont *Font() const { return &FFont; }
  void SetFont(const TFont *Value) { FFont.Assign(Value); }
  bool ParentFont() const { return FParentFont; }
  void SetParentFont(bool Value);
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor Value);
  // A tooltip set by Qt code becomes the Hint, an object name the Name
  // (when it is a valid component name).
  const std::string &Hint() const { return FHint; }
  void SetHint(const std::string &Value);
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool Value);
  // Caption and Text are one value (UTF-8).
  virtual std::string Text() const { return FText; }
  virtual void SetText(const std::string &Value);
  std::string Caption() const { return Text(); }
  void SetCaption(const std::string &Value) { SetText(Value); }

  // The elements that take the active style's colours (default: all).
  TStyleElements StyleElements() const { return FStyleElements; }
  void SetStyleElements(TStyleElements Value);
  // True while visual styles are active for this control: its palette is
  // not the style's standard one (the host program set a palette of its
  // own, say a dark one). With the standard palette the controls draw in
  // their own colours.
  bool StylesActive() const;
  // The colour of Element: the style's Role when styles are active and
  // Element is in StyleElements, else Own.
  TColor StyledColor(TStyleElement Element, TStyleColor Role, TColor Own) const;
  // The colour Role of the control's palette.
  TColor StyleColor(TStyleColor Role) const;

  // ---- painting ----
  // Marks the control for a new Paint at the next widget update (several
  // calls before it give one Paint).
  virtual void Invalidate();
  // Runs a pending Paint now.
  virtual void Update();
  // Invalidate and Update.
  void Repaint();
  void Refresh() { Repaint(); }
  // True once the control has a place on screen (a parent or a window).
  bool HandleAllocated() const;

  void BringToFront();
  void SendToBack();

  // True between a mouse button going down on this control and its release:
  // the control receives the moves and the release wherever they happen.
  bool MouseCapture() const;
  void SetMouseCapture(bool Value);
  // The control holding the mouse capture, if any.
  static TControl *CaptureControl();

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TMouseEvent OnMouseDown;
  TMouseMoveEvent OnMouseMove;
  TMouseEvent OnMouseUp;
  TMouseWheelEvent OnMouseWheel;
  TMouseWheelUpDownEvent OnMouseWheelDown;
  TMouseWheelUpDownEvent OnMouseWheelUp;
  TNotifyEvent OnMouseEnter;
  TNotifyEvent OnMouseLeave;
  TNotifyEvent OnResize;
  TCanResizeEvent OnCanResize;

  // Qt layouts: the design size (what the constructor or the program set
  // last) and the smallest legible size (SetMinimumDrawSize).
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  // For platform code: the retained image the control is shown from and
  // its offset in it (a graphic control draws into its parent's image).
  // nullptr for controls drawn by Qt. Runs a pending Paint first.
  QImage *RenderedImage(TPoint &Offset);

protected:
  // The Qt parent of a control made by ZYR_QT_PARENT_CONSTRUCTOR.
  void placeInQtParent(QWidget *AParent);
  // Draws the control (the canvas's target is ready). Default: nothing.
  virtual void Paint();
  virtual void Resize();
  virtual bool CanResize(int32_t &NewWidth, int32_t &NewHeight);
  virtual void Click();
  virtual void DblClick();
  virtual void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  virtual void MouseMove(TShiftState Shift, int32_t X, int32_t Y);
  virtual void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  // Returns true when handled (OnMouseWheel, then the up/down handlers);
  // an unhandled wheel goes on to the parent.
  virtual bool DoMouseWheel(TShiftState Shift, int32_t WheelDelta, TPoint MousePos);
  virtual bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos);
  virtual bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos);
  virtual void MouseEnter();
  virtual void MouseLeave();
  // Notifications of property changes (default: repaint where it matters).
  // StyleChanged follows a change of the palette or the style (default:
  // Invalidate).
  virtual void StyleChanged();
  // Called once, when the control first has a place on screen: a parent
  // widget (a platform control or any Qt widget) or a window of its own
  // being shown. Controls that wait for their window to paint start here.
  virtual void HandleCreated() {}
  virtual void FontChanged();
  virtual void ColorChanged();
  virtual void TextChanged();
  virtual void EnabledChanged();

  // Whether a left press and release inside the control fire Click (on by
  // default; buttons that decide for themselves turn it off).
  void SetClickEvents(bool Value) { FClickEvents = Value; }

  // The kind of control for Qt layouts (sets the widget's size policy).
  void SetSizeKind(TSizeKind Kind);
  TSizeKind SizeKind() const { return FSizeKind; }
  // The smallest size at which the control still draws legibly (the
  // widget's minimum size hint). Until set: for one-line controls the
  // design height and a width of 40 pixels at most, for drawing controls
  // at most 80 x 60 pixels, for other self-drawn ones at most 40 x 20, all
  // never above the design size.
  void SetMinimumDrawSize(int32_t AWidth, int32_t AHeight);

  // The canvas of self-drawn controls (nullptr for native ones).
  TCanvas *ControlCanvas();
  // Self-drawn controls (custom and graphic) call this in their constructor.
  void EnableCanvas();
  bool HasImage() const;
  // Device pixels per pixel of the screen the control is on (1 off screen):
  // the control's image and the drawing buffers of its own are made at this
  // ratio; all coordinates stay in the control's pixels.
  double PixelRatio() const;
  // Bytes of pixels the control's own image holds now: 0 until the control
  // is drawn, shown or its canvas is asked for.
  int64_t RetainedImageBytes() const;
  // Puts Picture onto the control, as ControlCanvas()->Draw(0, 0, Picture)
  // does. Where Picture is of the image's size and that Draw copies every
  // pixel (TCanvas::DrawCopiesAll), the control's image takes Picture's
  // pixels without copying them: the two share them until either is drawn
  // on, and the one drawn on takes its own copy first.
  void ShowPicture(TBitmap *Picture);
  // Ends a share taken by ShowPicture before its picture is drawn on again,
  // so that neither needs a copy: the image gets pixels of its own back,
  // those of the shared picture outside Stale (in control coordinates) and
  // any inside it, for the caller to draw anew. Nothing happens when the
  // image shares no pixels.
  void UnsharePicture(const TRect &Stale);
  // True while Paint sets every pixel of the control's own image: a repaint
  // then does not fill the image with Color before it. Default: false.
  virtual bool PaintCoversImage() const { return false; }

  // ---- Qt side ----
  bool event(QEvent *e) override;
  void paintEvent(QPaintEvent *e) override;
  void resizeEvent(QResizeEvent *e) override;
  void moveEvent(QMoveEvent *e) override;
  // Routes one Qt input event to the handlers above (mouse, wheel, keys,
  // enter/leave, focus); true when consumed.
  virtual bool handleInput(QEvent *e);

private:
  friend class TWinControl;
  friend class TGraphicControl;
  friend class TCustomControl;
  friend class TCustomForm;
  friend struct TControlInput;
  struct Image;
  void sizeChanged();
  void fitImage();
  void positionChanged();
  void toolkitGeometry(bool Moved);
  void parentChanged();
  void placeInOwner();
  void applyParentFont();
  void applyWidgetFont(const QFont &F);
  void takeQtFont(bool Parents);
  void qtFontChanged();
  void applyParentColor();
  void applyCursor();
  void applyHint();
  bool syncToolkitState(QEvent *e);
  void visibilityChanged();
  void handleCreated();
  void retarget();
  void renderImage();
  void paintGraphicChildren();
  bool paintPending() const;

  TWinControl *FParent = nullptr;
  TAlign FAlign = alNone;
  bool FVisible = true;
  bool FEnabled = true;
  TColor FColor = clBtnFace;
  bool FParentColor = false;
  TFont FFont;
  bool FParentFont = true;
  bool FSettingParentFont = false;
  // While the control sets its widget's font itself (its FontChange event
  // is none of Qt code's) and while Font takes Qt's font (the widget keeps
  // the font Qt code gave it).
  bool FApplyingFont = false;
  bool FTakingQtFont = false;
  TCursor FCursor = crDefault;
  std::string FHint;
  bool FShowHint = false;
  bool FApplyingHint = false;
  bool FHandleCreated = false;
  bool FReparenting = false;
  TStyleElements FStyleElements{seFont, seClient, seBorder};
  TSizeKind FSizeKind = skFree;
  QSize FMinDrawSize{-1, -1};
  std::string FText;
  bool FClicked = false;
  bool FClickEvents = true;
  QSize FLastSize{-1, -1};
  // The geometry SetBounds applied last; the widget's may differ while the
  // toolkit's move or resize event is on its way.
  QRect FBounds;
  bool FApplyingBounds = false;
  bool FToolkitBounds = false;
  QSize FDesignSize{-1, -1};
  std::unique_ptr<Image> FImage;

  // ---- inherited published properties (ZYP_Controls_inherited.cpp) ----
public:
  // Default left and top. Applied when the parent (a platform form or
  // container) is resized; Qt layouts place their widgets themselves.
  TAnchors Anchors() const { return FInh.Anchors; }
  void SetAnchors(TAnchors Value);
  TSizeConstraints *Constraints() { return &FConstraints; }
  const TSizeConstraints *Constraints() const { return &FConstraints; }
  void SetConstraints(const TSizeConstraints *Value) { FConstraints.Assign(Value); }
  // While set, ShowHint follows the parent's; setting ShowHint clears it.
  bool ParentShowHint() const { return FInh.ParentShowHint; }
  void SetParentShowHint(bool Value);
  // The menu a right click or the menu key opens (not owned).
  TPopupMenu *PopupMenu() const { return FInh.PopupMenu; }
  void SetPopupMenu(TPopupMenu *Value);

  // Drag and drop between the program's controls.
  TDragMode DragMode() const { return FInh.DragMode; }
  void SetDragMode(TDragMode Value) { FInh.DragMode = Value; }
  // dkDock: the drag carries the control itself. An outline of its size
  // follows the pointer, and the release docks it into the dock site under
  // the pointer (TWinControl::DockSite) or, anywhere else, floats it in a
  // tool window of its own; the control lands where the outline was. A
  // form does not dock.
  TDragKind DragKind() const { return FInh.DragKind; }
  void SetDragKind(TDragKind Value) { FInh.DragKind = Value; }
  // Shown over controls that accept the drag (crNoDrop elsewhere).
  TCursor DragCursor() const { return FInh.DragCursor; }
  void SetDragCursor(TCursor Value) { FInh.DragCursor = Value; }
  // Starts a drag from this control: at once, or once the pointer has
  // moved Threshold pixels with the left button held (a negative Threshold
  // takes the system's drag distance).
  void BeginDrag(bool Immediate, int32_t Threshold = -1);
  // Ends the drag of this control: dropped on the control under the
  // pointer if it accepts, else cancelled.
  void EndDrag(bool Drop);
  bool Dragging() const;

  TBiDiMode BiDiMode() const { return FInh.BiDiMode; }
  void SetBiDiMode(TBiDiMode Value);
  bool ParentBiDiMode() const { return FInh.ParentBiDiMode; }
  void SetParentBiDiMode(bool Value);
  // True when texts the platform draws take mirrored alignment.
  bool UseRightToLeftAlignment() const;
  bool UseRightToLeftReading() const { return FInh.BiDiMode != bdLeftToRight; }
  // taLeftJustify and taRightJustify swapped when UseRightToLeftAlignment.
  TAlignment DrawAlignment(TAlignment Value) const;

  TBevelKind BevelKind() const { return FInh.BevelKind; }
  void SetBevelKind(TBevelKind Value);
  bool Ctl3D() const { return FInh.Ctl3D; }
  void SetCtl3D(bool Value);
  bool ParentCtl3D() const { return FInh.ParentCtl3D; }
  void SetParentCtl3D(bool Value);
  // Stored only: the platform always paints through a buffer.
  bool DoubleBuffered() const { return FInh.DoubleBuffered; }
  void SetDoubleBuffered(bool Value) { FInh.DoubleBuffered = Value; }
  int32_t HelpContext() const { return FInh.HelpContext; }
  void SetHelpContext(int32_t Value) { FInh.HelpContext = Value; }

  TContextPopupEvent OnContextPopup;
  TStartDragEvent OnStartDrag;
  TDragOverEvent OnDragOver;
  TDragDropEvent OnDragDrop;
  TEndDragEvent OnEndDrag;
  // The drag of a control of the docking kind: OnStartDock as it starts,
  // OnEndDock at its end with Target the dock site it went into, the tool
  // window it floats in, or nullptr when cancelled (X, Y then 0); X, Y are
  // the pointer in Target's client coordinates.
  TStartDockEvent OnStartDock;
  TEndDragEvent OnEndDock;

protected:
  // Fires OnContextPopup; true when the handler set Handled.
  virtual bool DoContextPopup(TPoint MousePos);
  // Called on the target while a drag passes over it / is dropped on it,
  // and on the source at the end.
  virtual void DragOver(TObject *Source, int32_t X, int32_t Y, TDragState State, bool &Accept);
  virtual void DragDrop(TObject *Source, int32_t X, int32_t Y);
  virtual void DoEndDrag(TObject *Target, int32_t X, int32_t Y);
  virtual void DoStartDrag(TDragObject *&DragObject);
  virtual void DoStartDock(TDragDockObject *&DragObject);
  virtual void DoEndDock(TObject *Target, int32_t X, int32_t Y);
  // A property with a parent form changed (repaint by default).
  virtual void BiDiModeChanged();
  virtual void Ctl3DChanged() {}
  // Shows or takes away the frame of a native control's Qt widget (the
  // BorderStyle of edits and trees); shown, BevelKind and Ctl3D shape it.
  void SetNativeFrame(bool Shown);
  bool NativeFrame() const { return !FInh.FrameHidden; }
  // After BorderStyle, BevelKind or Ctl3D changed the frame.
  virtual void FrameChanged() {}
  void Notification(TComponent *AComponent, TOperation Operation) override;

private:
  friend struct TInheritedOps;
  friend struct TDockOps;
  void inheritedBoundsSet();
  void inheritedParentChanged();
  bool inheritedEvent(QEvent *e);
  TInheritedState FInh;
  TSizeConstraints FConstraints{this};
};

// ---- TWinControl -----------------------------------------------------------------------

// A control that can hold other controls and take the keyboard focus.
class ZYRPLATFORM_EXPORT TWinControl : public TControl {
  Q_OBJECT
  ZYR_PROP(BOOL, TabStop)
  ZYR_PROP(INT, TabOrder)
  ZYR_PROP_DEF(BOOL, DockSite, false)

public:
  explicit TWinControl(TComponent *AOwner);
  ZYR_QT_PARENT_CONSTRUCTOR(TWinControl)
  ~TWinControl() override;
  // The child controls Root owns, in z-order.
  void GetChildren(const std::function<void(TComponent *)> &Proc, TComponent *Root) override;

  // The child controls in z-order (the last is on top).
  int32_t ControlCount() const { return int32_t(FControls.size()); }
  // nullptr outside 0..ControlCount-1.
  TControl *Controls(int32_t Index) const;
  // Arranges the aligned children in the client area (called on resize and
  // when a child's alignment, size or visibility changes).
  void Realign();
  // Stops re-aligning while many children change; the last EnableAlign
  // re-aligns once.
  void DisableAlign();
  void EnableAlign();

  // Native controls without a design size answer their Qt widget's hints.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  // ---- focus ----
  void SetFocus();
  bool Focused() const;
  // Visible, enabled and in a visible window chain.
  bool CanFocus() const;
  bool TabStop() const { return FTabStop; }
  void SetTabStop(bool Value);
  // Position among the parent's tab stops (0-based; -1 without a parent).
  int32_t TabOrder() const;
  void SetTabOrder(int32_t Value);
  // Moves the focus to the next (or previous) control after CurControl
  // among this control's children, in tab order.
  void SelectNext(TWinControl *CurControl, bool GoForward, bool CheckTabStop);

  // A dock site takes the controls of the docking kind dropped on it as
  // children: placed where they were dropped, or arranged by their Align.
  bool DockSite() const { return FDockSite; }
  void SetDockSite(bool Value) { FDockSite = Value; }

  // The keys this control wants when focused (DLGC_ flags); the default
  // answers what SetWantKeys set (0: Tab moves the focus).
  virtual uint32_t GetDlgCode() const { return FDlgCode; }
  void SetWantKeys(uint32_t DlgCode) { FDlgCode = DlgCode; }

  TKeyEvent OnKeyDown;
  TKeyEvent OnKeyUp;
  TKeyPressEvent OnKeyPress;
  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;

protected:
  // Key is a VK_ code; setting it to 0 stops the key here.
  virtual void KeyDown(uint16_t &Key, TShiftState Shift);
  virtual void KeyUp(uint16_t &Key, TShiftState Shift);
  // Key is the character typed (Latin-1 code; 13 Enter, 27 Escape, 8
  // Backspace, 9 Tab); setting it to 0 drops it.
  virtual void KeyPress(char &Key);
  // Every gain of the keyboard focus, also when the window becomes active
  // again (DoEnter fires only on moves between controls). Default: nothing.
  virtual void FocusGained() {}
  // True for a form that sees the keys of its controls first (KeyPreview).
  virtual bool PreviewsKeys() const { return false; }
  virtual void DoEnter();
  virtual void DoExit();
  // The area that aligned children share (a panel leaves its border out).
  virtual void AdjustClientRect(TRect &Rect);
  virtual void AlignControls(TControl *AControl, TRect &Rect);
  void FontChanged() override;
  void ColorChanged() override;
  void StyleChanged() override;

  // Native controls: the Qt widget inside that does the work. It fills the
  // client area, gets the focus and its input is routed to the handlers.
  void SetInnerWidget(QWidget *W);
  QWidget *InnerWidget() const { return FInner; }
  bool eventFilter(QObject *Watched, QEvent *e) override;
  void resizeEvent(QResizeEvent *e) override;
  bool handleInput(QEvent *e) override;
  // Applies Color to the inner widget's palette (native controls).
  virtual void ApplyNativeColor();

private:
  friend class TControl;
  friend struct TControlInput;
  void insertControl(TControl *C);
  void removeControl(TControl *C);
  void applyInnerFont();
  std::vector<TControl *> tabList() const;
  std::vector<TControl *> FControls;
  QWidget *FInner = nullptr;
  int FAlignLevel = 0;
  bool FAligning = false;
  bool FAlignPending = false;
  bool FTabStop = false;
  bool FDockSite = false;
  uint32_t FDlgCode = 0;
};

// ---- TCustomControl / TGraphicControl -------------------------------------------------

// A window control that draws itself with its Canvas in Paint.
class ZYRPLATFORM_EXPORT TCustomControl : public TWinControl {
  Q_OBJECT

public:
  explicit TCustomControl(TComponent *AOwner);
  ZYR_QT_PARENT_CONSTRUCTOR(TCustomControl)
  ~TCustomControl() override;
  // Draws into the retained image; usable outside Paint too.
  TCanvas *Canvas() { return ControlCanvas(); }
};

// A control without a window of its own: it draws into its parent's image.
class ZYRPLATFORM_EXPORT TGraphicControl : public TControl {
  Q_OBJECT

public:
  explicit TGraphicControl(TComponent *AOwner);
  ZYR_QT_PARENT_CONSTRUCTOR(TGraphicControl)
  ~TGraphicControl() override;
  TCanvas *Canvas() { return ControlCanvas(); }
};

} // namespace zyr

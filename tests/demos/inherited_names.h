// Detection of the inherited published names on a control class: a
// property is a getter and a Set setter, an event an assignable handler.
#pragma once

#include <type_traits>
#include <utility>

namespace inherited_names {

// The primary template is the answer when detection fails: its second parameter defaults to void,
// and the specialization below matches only when its void_t list is well formed, since void_t then
// yields that same void. Any ill-formed expression in the list is a substitution failure, not an
// error, so HasAnchors<T>::value quietly falls back to false.
template <class T, class = void> struct HasAnchors : std::false_type {};
// Two things must hold: Anchors() can be called with no arguments on a non-const lvalue of T, and
// &T::SetAnchors names a single member. Taking that address fails when SetAnchors is overloaded or
// a template, so a class with two Set overloads reads as false here, unlike the macro-made
// property detectors further down.
template <class T>
struct HasAnchors<T, std::void_t<decltype(std::declval<T &>().Anchors()),
                            decltype(&T::SetAnchors)>> : std::true_type {};
// Same getter-plus-setter test as HasAnchors; the setter's parameter type is not checked against
// the getter's result, only that both names exist.
template <class T, class = void> struct HasConstraints : std::false_type {};
template <class T>
struct HasConstraints<T, std::void_t<decltype(std::declval<T &>().Constraints()),
                            decltype(&T::SetConstraints)>> : std::true_type {};
// ShowHint and ParentShowHint are detected separately, so a class can report one without the
// other; a test wanting both must check both values.
template <class T, class = void> struct HasShowHint : std::false_type {};
template <class T>
struct HasShowHint<T, std::void_t<decltype(std::declval<T &>().ShowHint()),
                            decltype(&T::SetShowHint)>> : std::true_type {};
template <class T, class = void> struct HasParentShowHint : std::false_type {};
template <class T>
struct HasParentShowHint<T, std::void_t<decltype(std::declval<T &>().ParentShowHint()),
                            decltype(&T::SetParentShowHint)>> : std::true_type {};
// The three drag properties get a detector each; the drag methods are checked as a group in
// HasDragMethods instead.
template <class T, class = void> struct HasDragMode : std::false_type {};
template <class T>
struct HasDragMode<T, std::void_t<decltype(std::declval<T &>().DragMode()),
                            decltype(&T::SetDragMode)>> : std::true_type {};
template <class T, class = void> struct HasDragCursor : std::false_type {};
template <class T>
struct HasDragCursor<T, std::void_t<decltype(std::declval<T &>().DragCursor()),
                            decltype(&T::SetDragCursor)>> : std::true_type {};
// A getter that needs arguments, or is only callable on a const object through a different
// overload, still counts, because the call is made on a T& with an empty argument list.
template <class T, class = void> struct HasDragKind : std::false_type {};
template <class T>
struct HasDragKind<T, std::void_t<decltype(std::declval<T &>().DragKind()),
                            decltype(&T::SetDragKind)>> : std::true_type {};
// BiDiMode and ParentBiDiMode follow the same getter-and-address pattern as ShowHint and its
// parent flag.
template <class T, class = void> struct HasBiDiMode : std::false_type {};
template <class T>
struct HasBiDiMode<T, std::void_t<decltype(std::declval<T &>().BiDiMode()),
                            decltype(&T::SetBiDiMode)>> : std::true_type {};
template <class T, class = void> struct HasParentBiDiMode : std::false_type {};
template <class T>
struct HasParentBiDiMode<T, std::void_t<decltype(std::declval<T &>().ParentBiDiMode()),
                            decltype(&T::SetParentBiDiMode)>> : std::true_type {};
// A static member function named BevelKind would also pass, since the call expression and the
// address are both well formed for it.
template <class T, class = void> struct HasBevelKind : std::false_type {};
template <class T>
struct HasBevelKind<T, std::void_t<decltype(std::declval<T &>().BevelKind()),
                            decltype(&T::SetBevelKind)>> : std::true_type {};
// Ctl3D and ParentCtl3D are independent detectors, like the other own-and-parent pairs above.
template <class T, class = void> struct HasCtl3D : std::false_type {};
template <class T>
struct HasCtl3D<T, std::void_t<decltype(std::declval<T &>().Ctl3D()),
                            decltype(&T::SetCtl3D)>> : std::true_type {};
template <class T, class = void> struct HasParentCtl3D : std::false_type {};
template <class T>
struct HasParentCtl3D<T, std::void_t<decltype(std::declval<T &>().ParentCtl3D()),
                            decltype(&T::SetParentCtl3D)>> : std::true_type {};
// Nothing here is evaluated: decltype and declval keep every expression unevaluated, so no object
// of T is made and the class needs no default constructor.
template <class T, class = void> struct HasDoubleBuffered : std::false_type {};
template <class T>
struct HasDoubleBuffered<T, std::void_t<decltype(std::declval<T &>().DoubleBuffered()),
                            decltype(&T::SetDoubleBuffered)>> : std::true_type {};
template <class T, class = void> struct HasAutoSelect : std::false_type {};
template <class T>
struct HasAutoSelect<T, std::void_t<decltype(std::declval<T &>().AutoSelect()),
                            decltype(&T::SetAutoSelect)>> : std::true_type {};
// DrawingStyle and the two gradient colours below are each detected alone; no detector requires
// them to appear together.
template <class T, class = void> struct HasDrawingStyle : std::false_type {};
template <class T>
struct HasDrawingStyle<T, std::void_t<decltype(std::declval<T &>().DrawingStyle()),
                            decltype(&T::SetDrawingStyle)>> : std::true_type {};
template <class T, class = void> struct HasGradientStartColor : std::false_type {};
template <class T>
struct HasGradientStartColor<T, std::void_t<decltype(std::declval<T &>().GradientStartColor()),
                            decltype(&T::SetGradientStartColor)>> : std::true_type {};
template <class T, class = void> struct HasGradientEndColor : std::false_type {};
template <class T>
struct HasGradientEndColor<T, std::void_t<decltype(std::declval<T &>().GradientEndColor()),
                            decltype(&T::SetGradientEndColor)>> : std::true_type {};
// An event is detected by assigning nullptr to the member on an lvalue of T. This holds for a
// non-const data member whose type accepts nullptr, such as a function pointer or a std::function;
// a member function of that name, a const member or a type that refuses nullptr makes the value
// false.
template <class T, class = void> struct HasOnContextPopup : std::false_type {};
template <class T>
struct HasOnContextPopup<T, std::void_t<decltype(std::declval<T &>().OnContextPopup = nullptr)>> : std::true_type {};
template <class T, class = void> struct HasOnStartDrag : std::false_type {};
template <class T>
struct HasOnStartDrag<T, std::void_t<decltype(std::declval<T &>().OnStartDrag = nullptr)>> : std::true_type {};
template <class T, class = void> struct HasOnDragOver : std::false_type {};
template <class T>
struct HasOnDragOver<T, std::void_t<decltype(std::declval<T &>().OnDragOver = nullptr)>> : std::true_type {};
template <class T, class = void> struct HasOnDragDrop : std::false_type {};
template <class T>
struct HasOnDragDrop<T, std::void_t<decltype(std::declval<T &>().OnDragDrop = nullptr)>> : std::true_type {};
template <class T, class = void> struct HasOnEndDrag : std::false_type {};
template <class T>
struct HasOnEndDrag<T, std::void_t<decltype(std::declval<T &>().OnEndDrag = nullptr)>> : std::true_type {};
// The docking events OnStartDock and OnEndDock use the same assignment test as the drag events
// above.
template <class T, class = void> struct HasOnStartDock : std::false_type {};
template <class T>
struct HasOnStartDock<T, std::void_t<decltype(std::declval<T &>().OnStartDock = nullptr)>> : std::true_type {};
template <class T, class = void> struct HasOnEndDock : std::false_type {};
template <class T>
struct HasOnEndDock<T, std::void_t<decltype(std::declval<T &>().OnEndDock = nullptr)>> : std::true_type {};
// Every control also has the drag methods.
template <class T, class = void> struct HasDragMethods : std::false_type {};
// All three calls must be well formed for true. The arguments true, 5 and false only need to
// convert to the parameters; they are never evaluated. A BeginDrag that takes a single argument,
// or an EndDrag with none, fails the match.
template <class T>
struct HasDragMethods<T, std::void_t<decltype(std::declval<T &>().BeginDrag(true, 5)),
                                     decltype(std::declval<T &>().EndDrag(false)),
                                     decltype(std::declval<T &>().Dragging())>> : std::true_type {};

// The further names: a property is a getter whose value its setter takes
// (so overloaded setters count), a read-only one a getter, an event an
// assignable handler.
#define ZYR_PROPERTY_DETECTOR(Name)                                                             \
  template <class T, class = void> struct Has##Name : std::false_type {};                      \
  template <class T>                                                                           \
  struct Has##Name<T, std::void_t<decltype(std::declval<T &>().Set##Name(                      \
                          std::declval<T &>().Name()))>> : std::true_type {};
// A read-only name is detected by its getter alone, so a class that also has a setter still
// reports true; this test cannot tell read-only from read-write.
#define ZYR_READONLY_DETECTOR(Name)                                                             \
  template <class T, class = void> struct Has##Name : std::false_type {};                      \
  template <class T>                                                                           \
  struct Has##Name<T, std::void_t<decltype(std::declval<T &>().Name())>> : std::true_type {};
// Same assignment test as the hand-written event detectors above, so HasOnChange and the rest
// agree with HasOnStartDrag on what counts as an event.
#define ZYR_EVENT_DETECTOR(Name)                                                                \
  template <class T, class = void> struct Has##Name : std::false_type {};                      \
  template <class T>                                                                           \
  struct Has##Name<T, std::void_t<decltype(std::declval<T &>().Name = nullptr)>>               \
      : std::true_type {};

// Each use defines a HasX primary and specialization at namespace scope, so a name may be used
// only once here; a second use of one name is a redefinition. For a property, SetX(X()) picks a
// setter by overload resolution: a getter returning std::string with setters taking const
// std::string& and const char* resolves to the first, so HasCaption is true where the
// address-taking form would fail. The three macros are removed below so they do not reach files
// that include this header.
ZYR_PROPERTY_DETECTOR(Align)
ZYR_PROPERTY_DETECTOR(Alignment)
ZYR_PROPERTY_DETECTOR(AutoSize)
ZYR_PROPERTY_DETECTOR(BevelInner)
ZYR_PROPERTY_DETECTOR(BevelOuter)
ZYR_PROPERTY_DETECTOR(BevelWidth)
ZYR_PROPERTY_DETECTOR(BorderStyle)
ZYR_PROPERTY_DETECTOR(BorderWidth)
ZYR_PROPERTY_DETECTOR(Caption)
ZYR_PROPERTY_DETECTOR(Color)
ZYR_PROPERTY_DETECTOR(Cursor)
ZYR_PROPERTY_DETECTOR(DefaultDrawing)
ZYR_PROPERTY_DETECTOR(DefaultRowHeight)
ZYR_PROPERTY_DETECTOR(DropDownCount)
ZYR_PROPERTY_DETECTOR(Enabled)
ZYR_PROPERTY_DETECTOR(Font)
ZYR_PROPERTY_DETECTOR(Height)
ZYR_PROPERTY_DETECTOR(HelpContext)
ZYR_PROPERTY_DETECTOR(HideSelection)
ZYR_PROPERTY_DETECTOR(Hint)
ZYR_PROPERTY_DETECTOR(HotTrack)
ZYR_PROPERTY_DETECTOR(Indent)
ZYR_PROPERTY_DETECTOR(Layout)
ZYR_PROPERTY_DETECTOR(Left)
ZYR_PROPERTY_DETECTOR(Name)
ZYR_PROPERTY_DETECTOR(Options)
ZYR_PROPERTY_DETECTOR(ParentColor)
ZYR_PROPERTY_DETECTOR(ParentFont)
ZYR_PROPERTY_DETECTOR(PopupMenu)
ZYR_PROPERTY_DETECTOR(ReadOnly)
ZYR_PROPERTY_DETECTOR(ScrollBars)
ZYR_PROPERTY_DETECTOR(ShowButtons)
ZYR_PROPERTY_DETECTOR(ShowLines)
ZYR_PROPERTY_DETECTOR(ShowRoot)
ZYR_PROPERTY_DETECTOR(StyleElements)
ZYR_PROPERTY_DETECTOR(TabOrder)
ZYR_PROPERTY_DETECTOR(TabStop)
ZYR_PROPERTY_DETECTOR(Tag)
ZYR_PROPERTY_DETECTOR(Text)
ZYR_PROPERTY_DETECTOR(Top)
ZYR_PROPERTY_DETECTOR(Transparent)
ZYR_PROPERTY_DETECTOR(Visible)
ZYR_PROPERTY_DETECTOR(Width)
ZYR_PROPERTY_DETECTOR(WordWrap)
ZYR_READONLY_DETECTOR(VisibleColCount)
ZYR_READONLY_DETECTOR(VisibleRowCount)
ZYR_EVENT_DETECTOR(OnCanResize)
ZYR_EVENT_DETECTOR(OnChange)
ZYR_EVENT_DETECTOR(OnClick)
ZYR_EVENT_DETECTOR(OnDblClick)
ZYR_EVENT_DETECTOR(OnDrawCell)
ZYR_EVENT_DETECTOR(OnDropDown)
ZYR_EVENT_DETECTOR(OnEnter)
ZYR_EVENT_DETECTOR(OnExit)
ZYR_EVENT_DETECTOR(OnGetEditMask)
ZYR_EVENT_DETECTOR(OnKeyDown)
ZYR_EVENT_DETECTOR(OnKeyPress)
ZYR_EVENT_DETECTOR(OnKeyUp)
ZYR_EVENT_DETECTOR(OnMouseDown)
ZYR_EVENT_DETECTOR(OnMouseEnter)
ZYR_EVENT_DETECTOR(OnMouseLeave)
ZYR_EVENT_DETECTOR(OnMouseMove)
ZYR_EVENT_DETECTOR(OnMouseUp)
ZYR_EVENT_DETECTOR(OnMouseWheel)
ZYR_EVENT_DETECTOR(OnMouseWheelDown)
ZYR_EVENT_DETECTOR(OnMouseWheelUp)
ZYR_EVENT_DETECTOR(OnResize)
ZYR_EVENT_DETECTOR(OnRowMoved)
ZYR_EVENT_DETECTOR(OnSelectCell)
ZYR_EVENT_DETECTOR(OnTopLeftChanged)

#undef ZYR_PROPERTY_DETECTOR
#undef ZYR_READONLY_DETECTOR
#undef ZYR_EVENT_DETECTOR

} // namespace inherited_names

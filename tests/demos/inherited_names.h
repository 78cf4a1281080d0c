// Detection of the inherited published names on a control class: a
// property is a getter and a Set setter, an event an assignable handler.
#pragma once

#include <type_traits>
#include <utility>

namespace inherited_names {

template <class T, class = void> struct HasAnchors : std::false_type {};
template <class T>
struct HasAnchors<T, std::void_t<decltype(std::declval<T &>().Anchors()),
                            decltype(&T::SetAnchors)>> : std::true_type {};
template <class T, class = void> struct HasConstraints : std::false_type {};
template <class T>
struct HasConstraints<T, std::void_t<decltype(std::declval<T &>().Constraints()),
                            decltype(&T::SetConstraints)>> : std::true_type {};
template <class T, class = void> struct HasShowHint : std::false_type {};
template <class T>
struct HasShowHint<T, std::void_t<decltype(std::declval<T &>().ShowHint()),
                            decltype(&T::SetShowHint)>> : std::true_type {};
template <class T, class = void> struct HasParentShowHint : std::false_type {};
template <class T>
struct HasParentShowHint<T, std::void_t<decltype(std::declval<T &>().ParentShowHint()),
                            decltype(&T::SetParentShowHint)>> : std::true_type {};
template <class T, class = void> struct HasDragMode : std::false_type {};
template <class T>
struct HasDragMode<T, std::void_t<decltype(std::declval<T &>().DragMode()),
                            decltype(&T::SetDragMode)>> : std::true_type {};
template <class T, class = void> struct HasDragCursor : std::false_type {};
template <class T>
struct HasDragCursor<T, std::void_t<decltype(std::declval<T &>().DragCursor()),
                            decltype(&T::SetDragCursor)>> : std::true_type {};
template <class T, class = void> struct HasDragKind : std::false_type {};
template <class T>
struct HasDragKind<T, std::void_t<decltype(std::declval<T &>().DragKind()),
                            decltype(&T::SetDragKind)>> : std::true_type {};
template <class T, class = void> struct HasBiDiMode : std::false_type {};
template <class T>
struct HasBiDiMode<T, std::void_t<decltype(std::declval<T &>().BiDiMode()),
                            decltype(&T::SetBiDiMode)>> : std::true_type {};
template <class T, class = void> struct HasParentBiDiMode : std::false_type {};
template <class T>
struct HasParentBiDiMode<T, std::void_t<decltype(std::declval<T &>().ParentBiDiMode()),
                            decltype(&T::SetParentBiDiMode)>> : std::true_type {};
template <class T, class = void> struct HasBevelKind : std::false_type {};
template <class T>
struct HasBevelKind<T, std::void_t<decltype(std::declval<T &>().BevelKind()),
                            decltype(&T::SetBevelKind)>> : std::true_type {};
template <class T, class = void> struct HasCtl3D : std::false_type {};
template <class T>
struct HasCtl3D<T, std::void_t<decltype(std::declval<T &>().Ctl3D()),
                            decltype(&T::SetCtl3D)>> : std::true_type {};
template <class T, class = void> struct HasParentCtl3D : std::false_type {};
template <class T>
struct HasParentCtl3D<T, std::void_t<decltype(std::declval<T &>().ParentCtl3D()),
                            decltype(&T::SetParentCtl3D)>> : std::true_type {};
template <class T, class = void> struct HasDoubleBuffered : std::false_type {};
template <class T>
struct HasDoubleBuffered<T, std::void_t<decltype(std::declval<T &>().DoubleBuffered()),
                            decltype(&T::SetDoubleBuffered)>> : std::true_type {};
template <class T, class = void> struct HasAutoSelect : std::false_type {};
template <class T>
struct HasAutoSelect<T, std::void_t<decltype(std::declval<T &>().AutoSelect()),
                            decltype(&T::SetAutoSelect)>> : std::true_type {};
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
template <class T, class = void> struct HasOnStartDock : std::false_type {};
template <class T>
struct HasOnStartDock<T, std::void_t<decltype(std::declval<T &>().OnStartDock = nullptr)>> : std::true_type {};
template <class T, class = void> struct HasOnEndDock : std::false_type {};
template <class T>
struct HasOnEndDock<T, std::void_t<decltype(std::declval<T &>().OnEndDock = nullptr)>> : std::true_type {};
// Every control also has the drag methods.
template <class T, class = void> struct HasDragMethods : std::false_type {};
template <class T>
struct HasDragMethods<T, std::void_t<decltype(std::declval<T &>().BeginDrag(true, 5)),
                                     decltype(std::declval<T &>().EndDrag(false)),
                                     decltype(std::declval<T &>().Dragging())>> : std::true_type {};


} // namespace inherited_names

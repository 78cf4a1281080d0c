// The background settings of a chart area: a picture file or coloured
// areas given in world coordinates.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "base/ZYR_zyrbase.h"
#include "charting/zyrcharting_export.h"
#include "platform/ZYP_Classes.h"
#include "platform/ZYP_Published.h"
#include "platform/ZYP_Types.h"

namespace zyr {

inline namespace background_enums {
Q_NAMESPACE_EXPORT(ZYRCHARTING_EXPORT)

// Which region of the chart area is painted in AreaColor when no picture is
// shown: one side of an area edge, a stripe between two edges, the area
// rectangle, or (the *Inv values) everything outside the stripe or
// rectangle.
enum TBGAreaMode : uint8_t {
  bamNone,
  bamLeft,
  bamRight,
  bamTop,
  bamBottom,
  bamVStripe,
  bamHStripe,
  bamRect,
  bamRectInv,
  bamVStripeInv,
  bamHStripeInv
};
Q_ENUM_NS(TBGAreaMode)

} // namespace background_enums

// The background of a chart area: a picture file (BMP or PNG) or, without
// one, coloured areas whose edges are given in world coordinates of the
// chart's active layer. Every setter ends with Changed.
//
// Published, all always written; IncludePath comes before Name, so that a
// form being read keeps the path of a Name that carries one.
class ZYRCHARTING_EXPORT TBakGndImg : public TPersistent {
  Q_GADGET
  ZYR_PROP(BOOL, IncludePath)
  ZYR_PROP(PLAIN, Name)
  ZYR_PROP_ENUM(FillMode, zyr::zyrbase_enums::TBkgFill)
  ZYR_PROP_ENUM(AreaMode, zyr::background_enums::TBGAreaMode)
  ZYR_PROP(COLOR, AreaColor)
  ZYR_PROP(DOUBLE, AreaLeft)
  ZYR_PROP(DOUBLE, AreaRight)
  ZYR_PROP(DOUBLE, AreaTop)
  ZYR_PROP(DOUBLE, AreaBottom)

public:
  TBakGndImg();
  ~TBakGndImg() override;
  // From a TBakGndImg: every setting (silently; both handlers stay this
  // object's). Anything else: the inherited Assign.
  void Assign(const TPersistent *Source) override;

  // Picture file; empty: none. Without IncludePath only the file-name part
  // is stored (the path is cut at the last "/" or "\").
  const std::string &Name() const { return FName; }
  void SetName(const std::string &Value);
  // Switching it off cuts the path off the stored Name; switching it on
  // later does not bring the path back.
  bool IncludePath() const { return FIncludePath; }
  void SetIncludePath(bool Value);
  TBkgFill FillMode() const { return FFillMode; }
  void SetFillMode(TBkgFill Value);
  TBGAreaMode AreaMode() const { return FAreaMode; }
  void SetAreaMode(TBGAreaMode Value);
  TColor AreaColor() const { return FAreaColor; }
  void SetAreaColor(TColor Value);
  // World coordinates of the area's edges.
  double AreaLeft() const { return FAreaLeft; }
  void SetAreaLeft(double Value);
  double AreaRight() const { return FAreaRight; }
  void SetAreaRight(double Value);
  double AreaTop() const { return FAreaTop; }
  void SetAreaTop(double Value);
  double AreaBottom() const { return FAreaBottom; }
  void SetAreaBottom(double Value);

  // Fires the owning chart's handler (SetOwnerChange), then the host's
  // OnChange, with this object as Sender.
  void Changed();
  void SetOwnerChange(TNotifyEvent Value) { FOwnerChange = std::move(Value); }
  TNotifyEvent OnChange;

protected:
  void AssignTo(TPersistent *Dest) const override;

private:
  friend class TCustomKartex;
  TNotifyEvent FOwnerChange;
  template <typename T> void store(T &Field, T Value);
  std::string FName;
  bool FIncludePath = false;
  TBkgFill FFillMode = bfStretch;
  TBGAreaMode FAreaMode = bamNone;
  TColor FAreaColor = 0xDDDDDD;
  double FAreaLeft = -1.0;
  double FAreaRight = 1.0;
  double FAreaTop = 1.0;
  double FAreaBottom = -1.0;
};

} // namespace zyr

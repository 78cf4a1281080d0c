// Joined layers: which layer's x and y range each layer of a chart follows.
#pragma once

#include <array>
#include <cstdint>
#include <utility>

#include "charting/ZYR_kartex_types.h"
#include "charting/zyrcharting_export.h"
#include "platform/ZYP_Classes.h"

namespace zyr {

class TCustomKartex;

// Who controls whose x and y range: layer i follows the x (y) range of its
// x (y) controller; a free layer is its own controller. One level only: a
// layer that others follow follows no other layer itself.
class ZYRCHARTING_EXPORT TJointLayers : public TPersistent {
public:
  // Chart: the chart whose ranges a new join changes (not owned; may be
  // nullptr for a free-standing copy).
  explicit TJointLayers(TCustomKartex *Chart);
  ~TJointLayers() override;
  // Every layer controls itself.
  void Reset();
  // From TJointLayers: the 32 controllers (this object keeps its handlers
  // and chart); anything else: the inherited Assign.
  void Assign(const TPersistent *Source) override;

  // Controller of a layer's x (y) range; 0 outside 1..16.
  int32_t XControlledBy(int32_t Layer) const;
  int32_t YControlledBy(int32_t Layer) const;
  // Joins Layer's x (y) range to Value's: the layer takes Value's range at
  // once, then Changed. Value = Layer frees it (nothing else happens).
  // EZYRKartexError, joins unchanged: "Destination layer <c> is out of
  // range", "Destination layer <c> is already joined", "Layer <n> is joined
  // by other layers (<list>)". Layers outside 1..16 are ignored.
  void SetXControlledBy(int32_t Layer, int32_t Value) { join(0, Layer, Value); }
  void SetYControlledBy(int32_t Layer, int32_t Value) { join(1, Layer, Value); }

#define ZYR_KX_JOIN(NN, n)                                                                         \
  int32_t L##NN##xControlledBy() const { return XControlledBy(n); }                                \
  void SetL##NN##xControlledBy(int32_t Value) { SetXControlledBy(n, Value); }                      \
  int32_t L##NN##yControlledBy() const { return YControlledBy(n); }                                \
  void SetL##NN##yControlledBy(int32_t Value) { SetYControlledBy(n, Value); }
  ZYR_KX_JOIN(01, 1)
  ZYR_KX_JOIN(02, 2)
  ZYR_KX_JOIN(03, 3)
  ZYR_KX_JOIN(04, 4)
  ZYR_KX_JOIN(05, 5)
  ZYR_KX_JOIN(06, 6)
  ZYR_KX_JOIN(07, 7)
  ZYR_KX_JOIN(08, 8)
  ZYR_KX_JOIN(09, 9)
  ZYR_KX_JOIN(10, 10)
  ZYR_KX_JOIN(11, 11)
  ZYR_KX_JOIN(12, 12)
  ZYR_KX_JOIN(13, 13)
  ZYR_KX_JOIN(14, 14)
  ZYR_KX_JOIN(15, 15)
  ZYR_KX_JOIN(16, 16)
#undef ZYR_KX_JOIN

  // Fires the owning chart's handler (SetOwnerChange), then the host's
  // OnChange, with this object as Sender.
  void Changed();
  void SetOwnerChange(TNotifyEvent Value) { FOwnerChange = std::move(Value); }
  TNotifyEvent OnChange;

protected:
  void AssignTo(TPersistent *Dest) const override;

private:
  // Axis 0 is x, 1 is y.
  void join(int Axis, int32_t Layer, int32_t Value);
  TCustomKartex *FChart;
  TNotifyEvent FOwnerChange;
  // [axis][layer 1..16]
  std::array<std::array<int32_t, kxLayers + 1>, 2> FControlledBy{};
};

} // namespace zyr

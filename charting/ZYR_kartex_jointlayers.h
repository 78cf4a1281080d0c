// Joined layers: which layer's x and y range each layer of a chart follows.
#pragma once

#include <array>
#include <cstdint>
#include <utility>

#include "charting/ZYR_kartex_types.h"
#include "charting/zyrcharting_export.h"
#include "platform/ZYP_Classes.h"
#include "platform/ZYP_Published.h"

namespace zyr {

class TCustomKartex;

// Who controls whose x and y range: layer i follows the x (y) range of its
// x (y) controller; a free layer is its own controller. One level only: a
// layer that others follow follows no other layer itself.
//
// Published: the controllers L01xControlledBy .. L16xControlledBy, then the
// y ones, always written; a form being read joins each layer as its
// property arrives (the order of the list is one the joins can be made in).
class ZYRCHARTING_EXPORT TJointLayers : public TPersistent {
  Q_GADGET
  ZYR_PROP(INT, L01xControlledBy)
  ZYR_PROP(INT, L02xControlledBy)
  ZYR_PROP(INT, L03xControlledBy)
  ZYR_PROP(INT, L04xControlledBy)
  ZYR_PROP(INT, L05xControlledBy)
  ZYR_PROP(INT, L06xControlledBy)
  ZYR_PROP(INT, L07xControlledBy)
  ZYR_PROP(INT, L08xControlledBy)
  ZYR_PROP(INT, L09xControlledBy)
  ZYR_PROP(INT, L10xControlledBy)
  ZYR_PROP(INT, L11xControlledBy)
  ZYR_PROP(INT, L12xControlledBy)
  ZYR_PROP(INT, L13xControlledBy)
  ZYR_PROP(INT, L14xControlledBy)
  ZYR_PROP(INT, L15xControlledBy)
  ZYR_PROP(INT, L16xControlledBy)
  ZYR_PROP(INT, L01yControlledBy)
  ZYR_PROP(INT, L02yControlledBy)
  ZYR_PROP(INT, L03yControlledBy)
  ZYR_PROP(INT, L04yControlledBy)
  ZYR_PROP(INT, L05yControlledBy)
  ZYR_PROP(INT, L06yControlledBy)
  ZYR_PROP(INT, L07yControlledBy)
  ZYR_PROP(INT, L08yControlledBy)
  ZYR_PROP(INT, L09yControlledBy)
  ZYR_PROP(INT, L10yControlledBy)
  ZYR_PROP(INT, L11yControlledBy)
  ZYR_PROP(INT, L12yControlledBy)
  ZYR_PROP(INT, L13yControlledBy)
  ZYR_PROP(INT, L14yControlledBy)
  ZYR_PROP(INT, L15yControlledBy)
  ZYR_PROP(INT, L16yControlledBy)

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

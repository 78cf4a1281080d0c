// Helpers of the axis-scale tests: a scale of a given size and the values
// and texts of a plan.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "charting/ZYR_Scale.h"

namespace zyr::scale_testing {

// A scale not placed on a form: painting stays suppressed unless forced.
inline std::unique_ptr<TScale> MakeScale(TScaleType Type, int32_t Width, int32_t Height) {
  auto s = std::make_unique<TScale>(nullptr);
  s->SetScaleType(Type);
  s->SetBounds(0, 0, Width, Height);
  return s;
}

inline std::vector<double> Values(const TScaleTickPlan &p, bool LabelledOnly) {
  std::vector<double> v;
  for (const TScaleTick &t : p.Ticks)
    if (!LabelledOnly || t.Labelled)
      v.push_back(t.Value);
  return v;
}

inline std::vector<std::string> Texts(const TScaleTickPlan &p) {
  std::vector<std::string> v;
  for (const TScaleTick &t : p.Ticks)
    if (t.Labelled)
      v.push_back(t.Text);
  return v;
}

inline std::vector<double> Recorded(const TScale &s) {
  std::vector<double> v;
  for (int32_t i = 1; i <= s.NumTicks(); ++i)
    v.push_back(s.GetTickPos(i));
  return v;
}

} // namespace zyr::scale_testing

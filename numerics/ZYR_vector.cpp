/*
 * Implements TVector's copying, resizing, filling and quartiles over a std::vector of doubles
 * whose size follows FNrOfElem. Each allocation goes through AllocOrRaise, so a failed one raises
 * EZYRVectorError. Resize and Fill fire OnChange, while Assign copies the handlers without firing
 * them.
 */
#include "numerics/ZYR_vector.h"

#include <algorithm>

#include "numerics/ZYR_containers_p.h"

namespace zyr {

EZYRVectorError::~EZYRVectorError() = default;

TVector::TVector(TComponent *AOwner) : TNonVisualComponent(AOwner) {
  // One zero element matches the default FNrOfElem of 1, so GetVal(1) reads real storage from the
  // start.
  AllocOrRaise<EZYRVectorError>(this, "not enough memory on heap", [&] { FData.assign(1, 0.0); });
}

TVector::~TVector() = default;

void TVector::Assign(const TPersistent *Source) {
  auto *src = dynamic_cast<const TVector *>(Source);
  if (src == nullptr) {
    TComponent::Assign(Source);
    return;
  }
  if (src == this)
    return;
  AllocOrRaise<EZYRVectorError>(this, "not enough memory on heap", [&] { FData = src->FData; });
  FNrOfElem = src->FNrOfElem;
  FSorted = src->FSorted;
  OnChange = src->OnChange;
  OnSortExchange = src->OnSortExchange;
}

void TVector::AssignTo(TPersistent *Dest) const {
  if (auto *dst = dynamic_cast<TVector *>(Dest))
    dst->Assign(this);
  else
    TComponent::AssignTo(Dest);
}

void TVector::SetNrOfElem(int32_t Value) {
  if (Value > 0 && Value != FNrOfElem)
    Resize(Value);
}

bool TVector::Resize(int32_t NewSize) {
  if (NewSize == FNrOfElem)
    return true;
  if (NewSize < 1)
    return false;
  // A failed resize has no effect on the elements.
  AllocOrRaise<EZYRVectorError>(this, "not enough memory",
                                [&] { FData.resize(size_t(NewSize), 0.0); });
  // After a shrink the trailing elements are gone, and shrink_to_fit may then release their
  // memory.
  FData.shrink_to_fit();
  FNrOfElem = NewSize;
  if (OnChange)
    OnChange(this);
  return true;
}

void TVector::Fill(double Value) {
  std::fill(FData.begin(), FData.end(), Value);
  FSorted = false;
  if (OnChange)
    OnChange(this);
}

bool TVector::Quartiles(int32_t LowIx, int32_t HighIx, double &Q1, double &Median,
                        double &Q3) const {
  Q1 = Median = Q3 = 0.0;
  // NormalizeRange brings LowIx and HighIx into 1..NrOfElem and returns the count n, so the copy
  // covers LowIx..LowIx+n-1; for example, bounds 0 and 0 on 5 elements give LowIx 1 and n 5.
  const int32_t n = NormalizeRange(LowIx, HighIx, FNrOfElem);
  TDoubleArray work;
  AllocOrRaise<EZYRVectorError>(this, "not enough memory on heap", [&] {
    work.assign(FData.begin() + (LowIx - 1), FData.begin() + (LowIx - 1 + n));
  });
  QuartilesOfValues(work, Q1, Median, Q3);
  return true;
}

} // namespace zyr

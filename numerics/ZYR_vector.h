// One-dimensional array of doubles with 1-based indices.
#pragma once

#include <cstdint>
#include <vector>

#include "base/ZYR_zyrbase.h"
#include "numerics/zyrnumerics_export.h"
#include "platform/ZYP_Published.h"

namespace zyr {

class ZYRNUMERICS_EXPORT EZYRVectorError : public EZYRError {
public:
  using EZYRError::EZYRError;
  ~EZYRVectorError() override;
};

// Elements 1..NrOfElem (at least one). Reads outside the range give 0,
// writes outside it are ignored; every change fires OnChange at once.
class ZYRNUMERICS_EXPORT TVector : public TNonVisualComponent {
  Q_OBJECT
  ZYR_PROP_DEF(INT, NrOfElem, 1)

public:
  // One element holding 0. EZYRVectorError "not enough memory on heap" when
  // the storage cannot be allocated.
  explicit TVector(TComponent *AOwner);
  ~TVector() override;

  // From another TVector: size, sorted flag, elements, OnChange and
  // OnSortExchange; fires nothing. Other sources go to the inherited Assign.
  void Assign(const TPersistent *Source) override;

  int32_t NrOfElem() const { return FNrOfElem; }
  // Values of 0 or less, and the current size, are ignored.
  void SetNrOfElem(int32_t Value);
  // NewSize below 1: false, nothing changes. The current size: true, nothing
  // changes. Otherwise the leading elements are kept, new ones are 0,
  // OnChange fires, true. EZYRVectorError "not enough memory" when the
  // storage cannot grow (size and elements are kept then).
  bool Resize(int32_t NewSize);

  double GetVal(int32_t Index) const {
    // Unsigned arithmetic: 0 and negatives wrap beyond every valid index.
    const uint32_t i = uint32_t(Index) - 1u;
    return i < uint32_t(FNrOfElem) ? FData[i] : 0.0;
  }
  // Clears the sorted flag and fires OnChange; ignored outside 1..NrOfElem.
  void SetVal(int32_t Index, double Value) {
    const uint32_t i = uint32_t(Index) - 1u;
    if (i >= uint32_t(FNrOfElem))
      return;
    FData[i] = Value;
    FSorted = false;
    if (OnChange)
      OnChange(this);
  }
  // Every element takes Value; clears the sorted flag; one OnChange.
  void Fill(double Value);

  // True while the elements are known to be in ascending order: set at
  // creation (one element), cleared by SetVal and Fill.
  bool Sorted() const { return FSorted; }

  // Quartiles of the elements LowIx..HighIx (both 0: all; bounds clamped to
  // 1..NrOfElem, reversed bounds exchanged) by the (n + 1) q rule with
  // linear interpolation. The vector itself is not reordered. Always true.
  // EZYRVectorError "not enough memory on heap" when no work copy fits.
  bool Quartiles(int32_t LowIx, int32_t HighIx, double &Q1, double &Median, double &Q3) const;

  TNotifyEvent OnChange;
  // Published for sorting operations; nothing here fires it.
  TSortExchgEvent OnSortExchange;

protected:
  void AssignTo(TPersistent *Dest) const override;

private:
  int32_t FNrOfElem = 1;
  bool FSorted = true;
  std::vector<double> FData;
};

} // namespace zyr

#include "geo/ZYR_geomap.h"

#include "numerics/ZYR_matrix.h"

namespace zyr {

EZYRGeoMapError::~EZYRGeoMapError() = default;

TGeoMap::TFitState::TFitState() : LineTable(std::make_unique<TMatrix>(nullptr)) {
  LineTable->Resize(5, 1);
  LineFitted.assign(1, false);
}

TGeoMap::TFitState::~TFitState() = default;

void TGeoMap::TFitState::CopyFrom(const TFitState &Source) {
  LineTable->CopyFromMatrix(Source.LineTable.get());
  LineFitted = Source.LineFitted;
  B1 = Source.B1;
  B2 = Source.B2;
  A1 = Source.A1;
  A2 = Source.A2;
  C1 = Source.C1;
  C2 = Source.C2;
  D1 = Source.D1;
  D2 = Source.D2;
  E11 = Source.E11;
  E12 = Source.E12;
  E21 = Source.E21;
  E22 = Source.E22;
  X0 = Source.X0;
  Y0 = Source.Y0;
  F3 = Source.F3;
  F4 = Source.F4;
  F5 = Source.F5;
  F6 = Source.F6;
  GratPointHeld = Source.GratPointHeld;
  HeldLineType = Source.HeldLineType;
  HeldLineValue = Source.HeldLineValue;
  HeldGratPoint = Source.HeldGratPoint;
  CalibPointHeld = Source.CalibPointHeld;
  HeldCalibPoint = Source.HeldCalibPoint;
}

TGeoMap::TGeoMap(TComponent *AOwner) : TCustomControl(AOwner) {}

TGeoMap::~TGeoMap() = default;

} // namespace zyr

// The 61 reference ellipsoids: identifiers (calibration files store an
// ellipsoid as its identifier), readable names and axes. The order is fixed:
// TEllipsoid's ordinals index the three tables.
// clang-format off
#pragma once

#include <cstdint>

#include "geo/zyrgeo_export.h"

namespace zyr {

enum TEllipsoid : uint8_t {
  gelWGS84,
  gelWGS72,
  gelWGS66,
  gelWGS60,
  gelClrk80RGS,
  gelClrk66,
  gelBess41,
  gelBess41Jap,
  gelBess41Nam,
  gelNewInt67,
  gelInt24,
  gelEver69,
  gelEver56,
  gelEver48,
  gelEver30Ind,
  gelEverPak,
  gelEverest,
  gelGRS80,
  gelAiry30,
  gelModifAiry,
  gelFish68,
  gelFish60,
  gelModifFish60,
  gelAuNat65,
  gelKrass40,
  gelHough60,
  gelSphere,
  gelIndo74,
  gelHelm06,
  gelSGS85,
  gelSAm69,
  gelATS77,
  gelAuthSph,
  gelBesselMod,
  gelCGCS2000,
  gelClrk58,
  gelClrk66Mich,
  gelClrk80,
  gelClrk80Arc,
  gelClrk80Benoit,
  gelClrk80IGN,
  gelClrk80intfoot,
  gelClrk80SGA22,
  gelDan76,
  gelEver30,
  gelEver75,
  gelGEM10C,
  gelGRS67,
  gelGRS67Mod,
  gelHughes80,
  gelIAG75,
  gelInt24AuthSph,
  gelOSU86F,
  gelOSU91A,
  gelPlessis17,
  gelPopVisSphere,
  gelPZ90,
  gelStruve60,
  gelWarOffice,
  gelHongKong63,
  gelNahrwan29
};

constexpr int EllipsoidCount = 61;

// Semi-major (equatorial) axis a and semi-minor (polar) axis b, in metres.
struct TEllipsoidAxes {
  double a;
  double b;
};

extern ZYRGEO_EXPORT const char *const EllipsoidIdents[EllipsoidCount];
extern ZYRGEO_EXPORT const char *const EllipsoidNames[EllipsoidCount];
extern ZYRGEO_EXPORT const TEllipsoidAxes EllipsoidAxes[EllipsoidCount];

} // namespace zyr

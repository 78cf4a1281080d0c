// Reference ellipsoids and the conversions between geographic coordinates
// and the Universal Transverse Mercator (UTM) system: the transverse
// Mercator series on the ellipsoid to the eighth power of the longitude
// difference, scale 0.9996 on the central meridian, false easting
// 500000 m, false northing 10000000 m in the southern hemisphere, zones of
// 6 degrees numbered 1..60 eastward from 180 degrees west with the
// Norwegian (32V) and Svalbard (31X..37X) exceptions.
//
// Every routine is a pure function and raises nothing. Angles are radians
// unless a routine takes degrees; lengths are metres. Out-of-range input is
// absorbed: zone 0 and a blank band outside -80..84 degrees of latitude,
// and LatLongToUTM converts such a position about the Greenwich meridian,
// as UTMToLatLong converts zone 0 back, at every longitude (Krueger's
// series in the third flattening, true to a few nanometres within about
// 4,000 km of that meridian: all of both polar caps). UTMToLatLong refuses
// what is no position (below) with NaN results, and an ellipsoid outside
// the table gives NaN results.
#pragma once

#include "platform/ZYP_Published.h"

#include <cstdint>

#include "geo/ZYR_geobasics_ellipsoids.h"
#include "geo/zyrgeo_export.h"

namespace zyr {

inline namespace geobasics_enums {
Q_NAMESPACE_EXPORT(ZYRGEO_EXPORT)

enum THemisphere : uint8_t { hemiNorth, hemiSouth };
Q_ENUM_NS(THemisphere)

} // namespace geobasics_enums

// The UTM zone (1..60) and latitude band letter (C..X, without I and O) of
// a position in degrees. Latitudes -80..84 inclusive and longitudes
// -180 <= Long < 180 are in range; otherwise (and for NaN) zone 0 and a
// blank band.
ZYRGEO_EXPORT void UTMZoneOf(double Lat, double Long, int32_t &Zone, char &Band);

// Distance along the meridian from the equator to latitude Phi (radians).
ZYRGEO_EXPORT double MeridianArcLength(TEllipsoid Ellipsoid, double Phi);

// Longitude (radians) of the central meridian of a zone; 0 for a zone
// outside 1..60.
ZYRGEO_EXPORT double UTMCentralMeridian(int32_t Zone);

// The latitude (radians) whose meridian arc length is the northing y of the
// transverse Mercator plane.
ZYRGEO_EXPORT double FootpointLatitude(TEllipsoid Ellipsoid, double y);

// Transverse Mercator about the meridian Lambda0, scale 1, no false origin.
ZYRGEO_EXPORT void LatLongToTM(TEllipsoid Ellipsoid, double Phi, double Lambda, double Lambda0,
                               double &x, double &y);
ZYRGEO_EXPORT void TMToLatLong(TEllipsoid Ellipsoid, double x, double y, double Lambda0,
                               double &Phi, double &Lambda);

// UTM coordinates of a zone to latitude and longitude in degrees; South
// marks a northing of the southern hemisphere (false northing 10000000 m).
// Zone 0 converts about the Greenwich meridian, its northings running past
// the pole down the opposite meridian. Refused with NaN for both: a zone
// outside 0..60, an easting or northing that is not finite, a northing
// beyond the pole (its distance from the equator longer than the meridian
// arc from the equator to the pole; in zone 0, longer than the arc to the
// equator on the opposite side), and a result that is no latitude (beyond
// 90 degrees).
ZYRGEO_EXPORT void UTMToLatLong(int32_t Zone, bool South, TEllipsoid Ellipsoid, double Easting,
                                double Northing, double &Lat, double &Long);

// Latitude and longitude in degrees to the zone of the position (UTMZoneOf)
// and its easting and northing; a negative northing gets the false northing
// of the southern hemisphere.
ZYRGEO_EXPORT void LatLongToUTM(TEllipsoid Ellipsoid, double Lat, double Long, int32_t &Zone,
                                double &Easting, double &Northing);

// Latitude and longitude in degrees to easting and northing of the given
// zone and hemisphere, whatever zone the position lies in: transverse
// Mercator about that zone's central meridian (a zone outside 1..60 is
// zone 0, about the Greenwich meridian), false easting 500000 m, and the
// false northing 10000000 m when South is set.
ZYRGEO_EXPORT void LatLongToUTMInZone(TEllipsoid Ellipsoid, double Lat, double Long, int32_t Zone,
                                      bool South, double &Easting, double &Northing);

} // namespace zyr

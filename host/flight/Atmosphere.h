// The standard atmosphere (ICAO Doc 7488 troposphere and lower stratosphere) shifted by a constant
// temperature deviation, and the airspeed and altimeter conversions the instruments make from it.
#pragma once

namespace simhost {

constexpr double kSeaLevelPressurePa = 101325.0;
constexpr double kSeaLevelTemperatureK = 288.15;
constexpr double kGravity = 9.80665;
constexpr double kMetresToFeet = 3.280839895;
constexpr double kKnotsToMps = 0.514444444;

struct Air {
    double temperatureK;
    double pressurePa;
    double density;      // kg/m3
    double speedOfSound; // m/s
};

// The air at a geometric altitude (metres), with the temperature everywhere `deviationK` off the
// standard; the pressure follows from that temperature profile, with the standard sea-level pressure.
// Altitudes outside -2,000 to 30,000 m are taken at the nearest end.
Air AirAt(double altitudeM, double deviationK);

// The standard temperature at a pressure altitude (metres).
double StandardTemperatureK(double pressureAltitudeM);

// Pressure altitude (feet) of a static pressure, and the altitude an altimeter set to `settingHpa`
// shows for it.
double PressureAltitudeFt(double pressurePa);
double IndicatedAltitudeFt(double pressurePa, double settingHpa);

// Calibrated airspeed from true airspeed (both m/s) and back, with compressibility (subsonic).
double CalibratedFromTrue(double trueMps, const Air& air);
double TrueFromCalibrated(double calibratedMps, const Air& air);

} // namespace simhost

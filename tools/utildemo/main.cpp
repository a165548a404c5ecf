// Prints what the utilities give for a few routes, radio frequencies and clock times, as the displays and
// the flight management would show them.
#include "core/Geodesy.h"
#include "core/TextUtils.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

// Display texts are Latin-1; the terminal wants UTF-8.
std::string Utf8(const std::wstring& text) {
    // Codes below 0x80 stay one byte; the rest become two, which is enough for all of Latin-1. The
    // degree sign 0xB0 gives 0xC0 | 2 = 0xC2, then 0x80 | 0x30 = 0xB0.
    std::string out;
    for (wchar_t c : text) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

struct Place {
    const char* name;
    GeoPosition position;
};

} // namespace

int main() {
    // Latitude comes first, in degrees, with south and west negative. The last pair crosses both
    // the equator and the 180 degree meridian.
    const Place places[][2] = {
        {{"EGLL", {51.4700, -0.4543}}, {"KJFK", {40.6413, -73.7781}}},
        {{"LFPG", {49.0097, 2.5479}}, {"EDDF", {50.0379, 8.5622}}},
        {{"YSSY", {-33.9399, 151.1753}}, {"WSSS", {1.3644, 103.9915}}},
        {{"NZAA", {-37.0082, 174.7850}}, {"PHNL", {21.3187, -157.9225}}},
    };
    std::printf("Routes (great circle, true course)\n");
    for (const auto& pair : places) {
        float distance = 0, course = 0;
        GreatCircleDistanceBearing(pair[0].position, pair[1].position, distance, course);
        // The course is in radians and counted anticlockwise from north, so it is taken from a
        // full turn: a quarter turn gives 270 degrees. The fmod brings a course of 0 back to 0
        // instead of 360.
        const double trueCourse = std::fmod(geodesy::kTwoPi - course, geodesy::kTwoPi) * geodesy::kRadiansToDegrees;
        GeoPosition midway;
        // This takes the course as GreatCircleDistanceBearing returned it, not the converted
        // trueCourse.
        DestinationPoint(pair[0].position, midway, distance / 2, course);
        std::printf("  %s %s -> %s %s  %7.1f NM  %05.1f\xC2\xB0  midway %s\n", pair[0].name,
                    Utf8(FormatLatLon(pair[0].position.latitude, pair[0].position.longitude)).c_str(), pair[1].name,
                    Utf8(FormatLatLon(pair[1].position.latitude, pair[1].position.longitude)).c_str(), distance,
                    trueCourse, Utf8(FormatLatLon(midway.latitude, midway.longitude)).c_str());
    }

    std::printf("\nPosition entries\n");
    for (const wchar_t* entry : {L"512812N/0002726W", L"4530N/1800000E", L"900001N/0000000E", L"45.30N/00000E"}) {
        const std::wstring text = entry;
        const size_t slash = text.find(L'/');
        // Each entry must contain a slash. Without one, find returns npos, npos + 1 wraps to 0,
        // and both halves would be the whole text.
        std::wstring latitude = text.substr(0, slash), longitude = text.substr(slash + 1);
        const double lat = ParseLatitude(latitude), lon = ParseLongitude(longitude);
        // One invalid half rejects the whole entry, and the test comes before the values are
        // formatted.
        if (lat == kInvalidCoordinate || lon == kInvalidCoordinate)
            std::printf("  %-18s FORMAT ERROR\n", Utf8(text).c_str());
        else
            std::printf("  %-18s %s\n", Utf8(text).c_str(), Utf8(FormatLatLon(lat, lon)).c_str());
    }

    std::printf("\nRadio frequencies\n");
    for (const wchar_t* mhz : {L"108.00", L"113.45", L"118.025", L"121.5", L"136.975"}) {
        const int packed = ParseFrequencyToBcd(mhz);
        // Hexadecimal shows each packed decimal digit as itself, and formatting the packed value
        // again lets the result be compared with the entry.
        std::printf("  %-8s packed 0x%07x  shown %s\n", Utf8(mhz).c_str(), static_cast<unsigned>(packed),
                    Utf8(FormatBcdFrequency(packed)).c_str());
    }
    for (const wchar_t* channel : {L"017X", L"059Y", L"060X", L"126Y"})
        std::printf("  DME channel %s  paired %s MHz\n", Utf8(channel).c_str(),
                    Utf8(ChannelToFrequencyText(channel)).c_str());

    std::printf("\nClock and chrono\n");
    // The values sit around the minute, hour and day limits: 45296 is 12 h 34 min 56 s, 86399 is
    // the last second of a day, and 90061 is 25 h 1 min 1 s.
    for (int seconds : {0, 59, 3599, 3600, 45296, 86399, 90061})
        std::printf("  %6d s  clock %s  chrono %s\n", seconds, FormatClockTime(seconds).c_str(),
                    FormatMinutesSeconds(seconds).c_str());

    std::printf("\nCompass labels  ");
    for (int heading = 0; heading < 360; heading += 30) std::printf("%s ", Utf8(FormatCompassLabel(heading)).c_str());
    std::printf("\n");
    return 0;
}

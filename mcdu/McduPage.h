// The records behind the MCDU's pages: one McduPage per page, the result of an ident lookup
// (WaypointCandidate), and the page ids. Texts live in fixed fields of the stated capacity; every
// write goes through CopyBounded, so no text can run past its field.
#pragma once

#include <cstdint>

class McduDisplay;

enum class McduPageId : std::int32_t {
    None = 0,
    McduMenu = 1,
    AcStatus = 2,
    DataWaypoint = 3,
    DataNavaid = 4,
    DataRunway = 5,
    Route = 6,
    StoredRoute = 7,
    NewRoute = 8,
    RouteList = 9,
    InitA = 10,
    InitB = 11,
    Wind = 12,
    RadioNav = 13,
    DuplicateNames = 14,
    PerfTakeOff = 15,
    PerfClb = 16,
    PerfCrz = 17,
    PerfDes = 18,
    PerfAppr = 19,
    DesForecast = 20,
    PerfGoAround = 21,
    FlightPlan = 22,
    Vacant = 23,
    LatRev = 24,
    VertRev = 25,
    Departure = 26,
    Arrival = 27,
    DataIndex = 28,
    Prog = 29,
    DirTo = 30,
    FuelPred = 31,
    Hold = 32,
};
inline constexpr int kMcduPageCount = 33;

// One ident-lookup result, or a point the pilot made (database id -1).
struct WaypointCandidate {
    std::int32_t databaseId = -1;
    double latitude = 0.0;
    double longitude = 0.0;
    double elevation = 0.0; // feet
    wchar_t ident[10] = {};
    wchar_t frequencyText[10] = {};
    float distance = -1.0f; // NM from the present position; -1 without a valid position
    std::int32_t kind = 0;  // lookup kind: 1 VOR family, 4 NDB family, 16 waypoint, 32 ILS
};

// The binding of a line-select key: a member operation taking the line index 0..11.
using LineSelectHandler = void (McduDisplay::*)(int line);
// What a waypoint entry hands its chosen point to.
using WaypointPickHandler = void (McduDisplay::*)(const WaypointCandidate& candidate);

namespace mcdu {
// The line of key nL and of key nR, n = 1..6.
constexpr int L(int n) { return n - 1; }
constexpr int R(int n) { return n + 5; }
} // namespace mcdu

// Lines 0..5 are 1L..6L from the top, 6..11 are 1R..6R; every per-line array is indexed that way.
struct McduPage {
    static constexpr int kLines = 12;
    static constexpr int kRows = 6;
    static constexpr int kTextCapacity = 200;
    static constexpr int kLabelCapacity = 400;

    wchar_t title[kTextCapacity];
    wchar_t lineText[kLines][kTextCapacity];
    wchar_t labelText[kLines][kLabelCapacity];
    std::int32_t labelCentred[kLines];
    std::int32_t labelArrows[kLines];
    std::int32_t bracketField[kLines];
    std::int32_t smallFont[kLines];
    std::int32_t hidden[kLines];
    std::int32_t lineColour[kLines];  // colour slot, -1 for the default rule
    std::int32_t labelColour[kLines]; // colour slot, -1 for SmallFontColor
    LineSelectHandler handlers[kLines];
    std::int32_t entered[kLines];
    std::int32_t mandatory[kLines];
    std::int32_t subPage;
    std::int32_t subPageCount;
    wchar_t promptLine[kTextCapacity];
    std::int32_t scrollArrows; // 1 up arrow shown, 2 down arrow shown
    std::int32_t scrollOffset;
    std::int32_t rowLeg[kRows]; // plan record shown on each row of F-PLN and DIR TO, -1 for none
};

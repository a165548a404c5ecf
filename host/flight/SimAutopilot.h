// The simulator's own autopilot and flight director, as the modules' key events set them: the master,
// attitude hold (wings level, pitch held), heading hold within the bank limit, altitude hold with its
// capture at the vertical speed set, vertical speed, and the navigation and approach holds that track
// a VOR radial or the localizer and follow the glide slope. The flight director shows the same laws'
// commands whether or not the master flies them.
#pragma once

#include <optional>

namespace simhost {

struct AutopilotSettings {
    bool master = false, wingLeveler = false, navHold = false, headingHold = false;
    bool altitudeHold = false, glideSlopeHold = false, approachHold = false;
    double headingBugDeg = 0.0;    // magnetic
    double altitudeTargetFt = 0.0; // indicated
    double verticalSpeedFpm = 0.0;
    double bankLimitDeg = 25.0;
};

// The guidance the receivers give the holds (RadioNavigation fills it).
struct NavGuidance {
    bool course = false;           // a VOR radial or a localizer is received on NAV 1
    bool localizer = false;        // ... and it is a localizer
    double courseTrackDeg = 0.0;   // the track along it, magnetic
    double crossTrackM = 0.0;      // the aircraft's distance right of it
    bool glideSlope = false;       // a glide slope is received
    double glideSlopeDeg = 3.0;
    double aboveGlideSlopeM = 0.0; // height above the glide path
};

struct AutopilotAircraft {
    double headingDeg = 0.0, trackDeg = 0.0; // magnetic
    double pitchDeg = 0.0, bankDeg = 0.0, flightPathDeg = 0.0; // physical: nose up, right wing down
    double indicatedAltitudeFt = 0.0, verticalSpeedFpm = 0.0;
    double trueAirspeedMps = 0.0, groundSpeedMps = 0.0;
    bool onGround = true;
};

struct AutopilotCommands {
    std::optional<double> pitchRateDegS; // the master flies pitch
    std::optional<double> bankDeg;       // the master flies roll
    double directorPitchDeg = 0.0;       // flight director, physical
    double directorBankDeg = 0.0;
};

class SimAutopilot {
public:
    AutopilotCommands Step(const AutopilotSettings& settings, const NavGuidance& nav, const AutopilotAircraft& aircraft);

private:
    std::optional<double> LateralBank(const AutopilotSettings& settings, const NavGuidance& nav,
                                      const AutopilotAircraft& aircraft) const;
    std::optional<double> VerticalSpeedFpm(const AutopilotSettings& settings, const NavGuidance& nav,
                                           const AutopilotAircraft& aircraft);

    bool wasMaster_ = false;
    // The altitude hold has come within capture of its target: it stays on it, whichever side of
    // it the vertical speed set points, until the target or the vertical speed is set again.
    bool captured_ = false;
    double capturedTargetFt_ = 0.0, capturedRateFpm_ = 0.0;
    double heldPitchDeg_ = 0.0; // attitude hold
};

} // namespace simhost

#include "host/flight/SimAutopilot.h"

#include <algorithm>
#include <cmath>

namespace simhost {
namespace {

constexpr double kDeg = 0.017453292519943295;
constexpr double kFpmPerMps = 196.850394;
// Bank per degree of heading or track error.
constexpr double kTurnGain = 2.0;
// Intercept angle per metre off a localizer, and its largest; a VOR's, wider.
constexpr double kLocalizerInterceptPerM = 1.0 / 15.0;
constexpr double kVorInterceptPerM = 1.0 / 60.0;
constexpr double kLocalizerMaxIntercept = 30.0;
constexpr double kVorMaxIntercept = 45.0;
// Altitude capture: the vertical speed that brings the aircraft onto a level at the rate of this time
// constant (ft/min per ft), and the climb or descent rate when the one set is 0.
constexpr double kCaptureGain = 6.0;
constexpr double kDefaultRateFpm = 1000.0;
// The glide path is rejoined at this rate (per second of height error), never faster than the
// second figure (m/s), so that a capture half a dot off at 8 NM does not climb or dive for it.
constexpr double kGlidePathGain = 0.2;
constexpr double kGlidePathCorrectionMps = 2.5;
// Pitch rate per radian of path error, and its limit, degrees per second.
constexpr double kPathGain = 0.8 / kDeg;
constexpr double kPitchRateLimit = 1.5;

double Wrap180(double degrees) {
    double r = std::fmod(degrees + 180.0, 360.0);
    if (r < 0) r += 360.0;
    return r - 180.0;
}

} // namespace

std::optional<double> SimAutopilot::LateralBank(const AutopilotSettings& s, const NavGuidance& nav,
                                                const AutopilotAircraft& a) const {
    const double limit = std::clamp(s.bankLimitDeg, 5.0, 30.0);
    if ((s.navHold || s.approachHold || s.glideSlopeHold) && nav.course) {
        const double perMetre = nav.localizer ? kLocalizerInterceptPerM : kVorInterceptPerM;
        const double widest = nav.localizer ? kLocalizerMaxIntercept : kVorMaxIntercept;
        const double intercept = std::clamp(-nav.crossTrackM * perMetre, -widest, widest);
        return std::clamp(kTurnGain * Wrap180(nav.courseTrackDeg + intercept - a.trackDeg), -limit, limit);
    }
    if (s.headingHold) return std::clamp(kTurnGain * Wrap180(s.headingBugDeg - a.headingDeg), -limit, limit);
    if (s.navHold || s.approachHold || s.glideSlopeHold || s.wingLeveler) return 0.0;
    return std::nullopt;
}

std::optional<double> SimAutopilot::VerticalSpeedFpm(const AutopilotSettings& s, const NavGuidance& nav,
                                                     const AutopilotAircraft& a) {
    if ((s.glideSlopeHold || s.approachHold) && !s.altitudeHold && nav.glideSlope) {
        const double alongPath = -a.groundSpeedMps * std::tan(nav.glideSlopeDeg * kDeg);
        const double correction =
            std::clamp(-kGlidePathGain * nav.aboveGlideSlopeM, -kGlidePathCorrectionMps, kGlidePathCorrectionMps);
        return (alongPath + correction) * kFpmPerMps;
    }
    if (!s.altitudeHold) {
        captured_ = false;
        return std::nullopt;
    }
    const double toGo = s.altitudeTargetFt - a.indicatedAltitudeFt;
    const double set = s.verticalSpeedFpm;
    if (captured_ && (s.altitudeTargetFt != capturedTargetFt_ || set != capturedRateFpm_)) captured_ = false;
    const double rate = set != 0.0 ? std::fabs(set) : kDefaultRateFpm;
    if (!captured_ && std::fabs(kCaptureGain * toGo) <= rate) {
        captured_ = true;
        capturedTargetFt_ = s.altitudeTargetFt;
        capturedRateFpm_ = set;
    }
    // Before the capture a rate set away from the target is flown as it is (the vertical speed mode
    // of the modules).
    if (!captured_ && set != 0.0 && (set > 0.0) != (toGo > 0.0)) return set;
    return std::clamp(kCaptureGain * toGo, -rate, rate);
}

AutopilotCommands SimAutopilot::Step(const AutopilotSettings& s, const NavGuidance& nav, const AutopilotAircraft& a) {
    AutopilotCommands out;
    if (s.master && !wasMaster_) heldPitchDeg_ = a.pitchDeg;
    wasMaster_ = s.master;

    const std::optional<double> bank = LateralBank(s, nav, a);
    const std::optional<double> climb = VerticalSpeedFpm(s, nav, a);
    double pitchRate;
    if (climb) {
        const double speed = std::max(a.trueAirspeedMps, 30.0);
        const double wanted = std::asin(std::clamp(*climb / kFpmPerMps / speed, -0.3, 0.3));
        pitchRate = kPathGain * (wanted - a.flightPathDeg * kDeg);
        heldPitchDeg_ = a.pitchDeg;
    } else {
        pitchRate = heldPitchDeg_ - a.pitchDeg;
    }
    pitchRate = std::clamp(pitchRate, -kPitchRateLimit, kPitchRateLimit);

    // The director leads the pilot by the attitude change the laws ask for over the next seconds.
    out.directorPitchDeg = a.pitchDeg + (climb ? 3.0 * pitchRate : 0.0);
    out.directorBankDeg = bank.value_or(0.0);
    if (s.master && !a.onGround) {
        out.pitchRateDegS = pitchRate;
        out.bankDeg = bank.value_or(0.0);
    }
    return out;
}

} // namespace simhost

// The aircraft's characteristic speeds at one set of readings: stall speed and VLS, green dot (O), slat
// and flap retraction (S, F), the maximum speed of the present flaps and gear and of the next
// configuration, the manoeuvring speed, and the take-off speeds of the tables. Configuration -1 is the
// present one; a weight of 0 or less the simulator's total weight (kg).
#pragma once

#include "fmgc/PerformanceInputs.h"
#include "fmgc/PerformanceTables.h"

class CharacteristicSpeeds {
public:
    explicit CharacteristicSpeeds(const PerformanceInputs& in) : in_(in), tables_(in) {}

    const PerformanceTables& Tables() const { return tables_; }
    // The configuration of the surfaces, 0..5.
    int PresentConfiguration() const;

    // With configuration -1, the configuration whose handle value the flap deflection has reached.
    double GetStallSpeed(int configuration, double weight) const;
    // VLS: 1.1 x the stall speed, whole knots.
    int GetLowSpeedLimit(int configuration, double weight) const;
    // Whole knots.
    double GetGreenDotSpeed(double weight) const;
    double GetSlatRetractSpeed(double weight) const;
    double GetFlapRetractSpeed(double weight) const;
    double GetMaxSpeed() const;
    // 0 from configuration 5 on.
    double GetNextConfigMaxSpeed() const;
    // Green dot with the flap handle up, S in configurations 1 and 2, F in 3 to 5.
    double GetManeuverSpeed() const;
    int GetDefaultV1(int configuration) const { return Takeoff(configuration, 1); }
    int GetDefaultVr(int configuration) const { return Takeoff(configuration, 2); }
    int GetDefaultV2(int configuration) const { return Takeoff(configuration, 3); }

private:
    int StallConfiguration() const;
    int Takeoff(int configuration, int column) const {
        return tables_.GetTakeoffSpeed(configuration < 0 ? PresentConfiguration() : configuration, column);
    }

    PerformanceInputs in_;
    PerformanceTables tables_;
};

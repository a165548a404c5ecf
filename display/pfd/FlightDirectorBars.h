// The primary flight display's flight director: which elements show (pitch bar, roll bar or the
// rollout yaw bar), their targets from the guidance, their rate-limited movement from draw to draw,
// and the positions the head-up export reads.
#pragma once

class FlightDirectorBars {
public:
    static constexpr float kNotDrawn = -99999.0f;
    static constexpr float kMaxStep = 5.0f; // design units per draw

    enum : int { VERTICAL_SRS = 10, LATERAL_RUNWAY = 1, LATERAL_RUNWAY_TRACK = 2 };
    enum : int { LAND_NONE = 0, LAND_LAND = 1, LAND_FLARE = 2, LAND_ROLL_OUT = 3 };

    struct Input {
        bool on = false;       // the simulator's flight director switch
        double pitch = 0.0;    // degrees, SimData's sign
        double bank = 0.0;
        double commandPitch = 0.0;
        double commandBank = 0.0;
        bool onGround = true;
        int verticalMode = 0;
        int lateralMode = 0;
        int landMode = LAND_NONE;
        bool landModeActive = false;
        double srsMaxPitch = 0.0;
        double srsMinPitch = 0.0;
        bool runwayReference = false;
        double runwayDeviation = 0.0;
        float scale = 6.0f;             // k: design units per degree of bank error
        float pixelsPerDegree = 21.25f; // of pitch
        float width = 150.0f;           // "FlightDirectorWidth"
        float height = 150.0f;          // "FlightDirectorHeight"
        bool rebuilding = false;        // the geometry is being rebuilt: jump to the targets
    };

    // One draw's step. False when the director is not shown at all this draw (switched off, or the
    // attitude beyond its limits); the positions then stay where they were.
    bool Step(const Input& in);

    // The export values after this draw: the positions of the elements that were drawn, -99999 for
    // the others; all three -99999 when nothing of the director was drawn.
    void Publish(bool drawn);

    bool RollShown() const { return rollShown_; }
    bool PitchShown() const { return pitchShown_; }
    bool YawBarForm() const { return yawForm_; }
    float RollX() const { return x_; }
    float PitchY() const { return y_; }
    float ExportRoll() const { return exportRoll_; }
    float ExportPitch() const { return exportPitch_; }
    float ExportYaw() const { return exportYaw_; }

private:
    bool rollShown_ = false, pitchShown_ = false, yawForm_ = false;
    float x_ = 0.0f, y_ = 0.0f;
    float exportRoll_ = kNotDrawn, exportPitch_ = kNotDrawn, exportYaw_ = kNotDrawn;
};

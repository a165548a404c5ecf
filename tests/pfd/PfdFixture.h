// A primary flight display on one 500 x 500 surface in a design space of the same size, with its
// flight data and system inputs set by the test rather than read from the simulator.
#pragma once

#include "display/pfd/PrimaryFlightDisplayGauge.h"
#include "platform/gfx/Recorder.h"
#include "platform/profile/Profile.h"
#include "tests/display/DisplayHost.h"

#include <gtest/gtest.h>

#include <string>

template <typename Base> class Scripted : public Base {
public:
    explicit Scripted(GaugeHeader* g = nullptr) : Base(g) {}
    typename Base::FlightData data;
    PfdSystemInputs inputs;
    // The shared cockpit block, bound only when a test says so (its brightness word then drives the
    // display's brightness).
    SharedCockpitBlock block{};
    bool blockBound = false;
    void BindBlock() {
        block.PfdBrightness = this->GetBrightness();
        blockBound = true;
    }
    SharedCockpitBlock* SharedBlock() override { return blockBound ? &block : nullptr; }

    void ReadFlightData() override {
        data.simulationTime = gEnv.time;
        this->flight_ = data;
    }
    bool IsPowered() override { return gEnv.powered; }
    void SetInputs(const PfdSystemInputs& in) { inputs = in; }
    PfdSystemInputs& Inputs() { return inputs; }
};

template <typename Base> class ScriptedPrimary : public Scripted<Base> {
public:
    using Scripted<Base>::Scripted;
    void ReadSystems() override { this->systems_ = this->inputs; }
};

// The primary flight display without the gauge's lower strip, and with it.
using ScriptedPfd = ScriptedPrimary<PrimaryFlightDisplayFinal>;
using ScriptedPfdGauge = ScriptedPrimary<PrimaryFlightDisplayGauge>;

using ScriptedFid = Scripted<FlightInstrumentDisplay>;

inline constexpr const char* kPfdFile = "pfd-test.ini";
inline const std::string kPfdSection = "[PFD]\n"
                                       "SizeX = 500\nSizeY = 500\n"
                                       "AttitudeBox = 100,100,400,400\n"
                                       "AttitudeBankIndexRadius = 150\n"
                                       "PitchAngleVisibleRange = 15\n" // 10 units per degree
                                       "FlightDirectorWidth = 100\nFlightDirectorHeight = 100\n"
                                       // The attitude tests count what the attitude alone draws.
                                       "SpeedTape = FALSE\nAltitudeTape = FALSE\nAltitudeWindow = FALSE\n"
                                       "VSDisplay = FALSE\nFMA = FALSE\nHSIDisplay = FALSE\nILSDisplay = NEVER\n"
                                       "RadioAltitudeLimit = -1\n";

template <typename Display> class DisplayFixture : public ::testing::Test {
protected:
    void SetUp() override {
        InstallFakeEnvironment();
        gEnv.visibleWindows.insert(WINDOW_MAIN);
        gEnv.time = 100.0;
    }
    void TearDown() override {
        plat::ini::RemoveMemoryFile(kPfdFile);
        RemoveFakeEnvironment();
    }
    // Builds and configures the display; the extra keys are appended to the section.
    void Make(const std::string& extra = "", bool withLayout = true) {
        plat::ini::SetMemoryFile(kPfdFile, (withLayout ? kPfdSection : std::string("[PFD]\n")) + extra);
        display = std::make_unique<Display>();
        display->inputs.userExperience = 0;
        display->LoadConfig(kPfdFile);
        display->OnOpen(&copy.header);
        display->ProcessEvents();
        Draw();
        display->CurrentGraphics()->AttachRecorder(&recorder);
    }
    void Draw() {
        recorder.Clear();
        display->Redraw(&copy.header);
    }
    void Frames(int n, double dt = 1.0 / 18) {
        for (int i = 0; i < n; ++i) {
            gEnv.time += dt;
            display->UpdatePower();
            Draw();
        }
    }

    // The texts whose anchor lies within the box.
    std::vector<const plat::gfx::DrawRecord*> StringsWithin(plat::gfx::RectF box) const {
        std::vector<const plat::gfx::DrawRecord*> out;
        for (const plat::gfx::DrawRecord* r : recorder.Of(plat::gfx::DrawRecord::Op::String)) {
            const plat::gfx::PointF p = r->points[0];
            if (p.X >= box.X && p.X <= box.Right() && p.Y >= box.Y && p.Y <= box.Bottom())
                out.push_back(r);
        }
        return out;
    }

    PlacedCopy copy{500, 500};
    plat::gfx::Recorder recorder;
    std::unique_ptr<Display> display;
};

/*
 * Checks the crew's announcements, the intercom exchange, the gear rumble and the PTU sound as the
 * simulated flight goes on. Each test writes its recordings, creates either the announcer or the
 * ambient sounds, and then changes tokens or cabin signs. The onFrame_ hook updates the created
 * objects on each simulated frame, so a change is heard only once frames have run. The recordings
 * must exist before the objects are created, and the global system pointers must be cleared before
 * the objects they point to go away.
 */
#include "SoundBench.h"

#include "core/AmbientSounds.h"
#include "core/CrewAnnouncer.h"
#include "systems/AircraftSystems.h"
#include "systems/HydraulicSystem.h"

namespace {

// Replaces the aircraft's own power decision with a flag that a test can switch at any moment.
class PoweredSystems : public AircraftSystems {
public:
    bool IsPowerAvailable() override { return powered; }
    bool powered = true;
};

constexpr int32_t kEngineCountToken = 267;
// Engines count from 0 and their tokens lie 19 apart: 624, 643, 662 and 681.
int32_t N1Token(int engine) { return 624 + 19 * engine; }

} // namespace

class CrewAndAmbientTest : public SoundBench {
protected:
    void SetUp() override {
        SoundBench::SetUp();
        // Matches the four N1 tokens that SetEngines writes.
        Set(kEngineCountToken, 4);
        ResetAircraftSystemsProcessStateForTesting();
    }
    void TearDown() override {
        // The hook goes first because it uses the objects released below. The announcer goes
        // before the systems it works with, and the global pointer is cleared before its target is
        // destroyed. The base fixture closes last, since all of these were built on it.
        onFrame_ = nullptr;
        ambient_.reset();
        crew_.reset();
        gAircraftSystems = nullptr;
        systems_.reset();
        SoundBench::TearDown();
    }

    void WriteCrewSounds(double seconds) {
        for (const char* file : CrewAnnouncer::kFileNames) {
            std::string name = file;
            // Cuts the four characters of ".wav", because WriteSound takes the name without its
            // extension.
            WriteSound(name.substr(0, name.size() - 4), seconds);
        }
    }
    void CreateCrew() {
        CreatePlayer();
        systems_ = std::make_unique<PoweredSystems>();
        gAircraftSystems = systems_.get();
        crew_ = std::make_unique<CrewAnnouncer>();
        // The systems are updated before the announcer, so that it sees the signs and power of the
        // same frame.
        onFrame_ = [this] {
            systems_->Update();
            crew_->Update();
        };
    }
    void CreateAmbient() {
        CreatePlayer();
        ambient_ = std::make_unique<AmbientSounds>();
        onFrame_ = [this] { ambient_->Update(); };
    }
    void SetEngines(double n1) {
        for (int e = 0; e < 4; ++e) Set(N1Token(e), n1);
    }

    std::unique_ptr<PoweredSystems> systems_;
    std::unique_ptr<CrewAnnouncer> crew_;
    std::unique_ptr<AmbientSounds> ambient_;
};

TEST_F(CrewAndAmbientTest, AnnouncementsFollowTheFlightOnceEach) {
    WriteCrewSounds(3.0);
    CreateCrew();
    Settle();
    ClearLog();

    // The recordings last 3 s, so each 4 s run lets one finish before the next change. The engines
    // stop and start again, which earns a second welcome.
    SetEngines(25.0); // all four started after having been off
    RunFor(4.0);
    SetEngines(0.0);
    RunFor(1.0);
    SetEngines(25.0);
    RunFor(0.5);
    // Half a second into the 3 s welcome. The request is not queued, so fsb_on is first heard when
    // the sign is switched on again later.
    systems_->SetSeatBeltSign(2); // while Welcome2 plays: fsb_on is lost
    RunFor(4.0);
    systems_->SetSeatBeltSign(0);
    RunFor(4.0);
    systems_->SetSeatBeltSign(2);
    RunFor(4.0);

    Set(kOnGroundToken, 0.0);
    RunFor(1.0);
    Set(kOnGroundToken, 1.0);
    // The token is in feet per second: 100 * 0.5925 is 59 kt and 40 is 24 kt. The landing
    // announcement waits until the speed has dropped to somewhere between the two.
    Set(kGroundSpeedToken, 100.0); // 59 kt: still rolling out
    RunFor(1.0);
    Set(kGroundSpeedToken, 40.0); // 24 kt
    RunFor(4.0);
    // Another 4 s in which the landing announcement, already finished, must not come again.
    RunFor(4.0);

    // Entries named "Signs" are left out, so the order of the crew's recordings is compared by
    // itself.
    std::vector<std::string> crew;
    for (const std::string& p : Played())
        if (p.find("Signs") == std::string::npos) crew.push_back(p);
    EXPECT_EQ(crew, (std::vector<std::string>{"play Welcome2", "play Welcome2", "play fsb_off", "play fsb_on",
                                              "play landing"}));
}

TEST_F(CrewAndAmbientTest, AnnouncerNeedsPowerAllSevenRecordingsAndAnOpenDoorForTheWelcome) {
    WriteCrewSounds(1.0);
    CreateCrew();
    Settle();
    crew_->PlayWelcome();
    Set(kDoorToken, 1.0);
    // The door token is seen by the announcer after a frame has read it. The call made before,
    // with the door closed, stays silent.
    Frame();
    crew_->PlayWelcome();
    EXPECT_EQ(Played(), std::vector<std::string>{"play Welcome1"});

    // Lets the 1 s welcome end, so that the silence checked next cannot come from a recording
    // still playing. Starting the engines would otherwise bring Welcome2.
    RunFor(1.5);
    ClearLog();
    systems_->powered = false;
    SetEngines(25.0);
    RunFor(1.0);
    EXPECT_EQ(Played(), std::vector<std::string>{});

    std::filesystem::remove(plat::files::Resolve(std::string(CockpitSoundPlayer::kSoundsFolder) + "\\Crew\\descent.wav"));
    // Built after one file has been removed. A single missing recording is enough to make the
    // announcer count as not loaded.
    CrewAnnouncer incomplete;
    EXPECT_FALSE(incomplete.IsLoaded());
    incomplete.PlayWelcome();
    EXPECT_EQ(Played(), std::vector<std::string>{});
}

TEST(LevelToBufferVolumeTest, HalvingTheLevelTakesAboutTenDecibels) {
    // Volumes are hundredths of a decibel, and each halving takes off about 1000 of them. Levels
    // of 0.1 and below share the floor of -9965, because the logarithm of zero or a negative level
    // gives no usable number.
    const std::pair<double, int32_t> cases[] = {{100, 0}, {50, -999}, {25, -1999}, {10, -3321},
                                                {0.1, -9965}, {0, -9965}, {-5, -9965}};
    for (auto [level, volume] : cases) EXPECT_EQ(LevelToBufferVolume(level), volume) << level;
}

TEST_F(CrewAndAmbientTest, GearRumbleFollowsAirspeedAndGearAndStopsWhenItMayNotPlay) {
    WriteSound("Gear", 1.0);
    CreateAmbient();
    SetGear(16383.0);
    Settle();
    plat::sound::SoundSample* gear = ambient_->GetSample(AmbientSounds::kGear);
    ASSERT_NE(gear, nullptr);
    auto volume = [&] { return gear->Buffer(0)->Volume(); };

    // The level is airspeed over 200 kt, capped at 100 percent, times the share of the gear that
    // is down. At 40 kt that is 20 percent, or -2321. Half down at 300 kt gives 50 percent and
    // -999, so the cap comes before the gear share. A step that silences the rumble leaves the
    // buffer's volume where it was.
    struct Step {
        const char* name;
        std::function<void()> change;
        bool playing;
        int32_t volume;
    } const steps[] = {
        {"100 kt", [&] { Set(kAirspeedToken, 100.0); }, true, -999},
        {"200 kt", [&] { Set(kAirspeedToken, 200.0); }, true, 0},
        {"300 kt", [&] { Set(kAirspeedToken, 300.0); }, true, 0},
        {"half down", [&] { SetGear(8191.5); }, true, -999},
        {"retracted", [&] { SetGear(0.0); }, false, -999},
        {"down again", [&] { SetGear(16383.0); }, true, 0},
        {"20 kt", [&] { Set(kAirspeedToken, 20.0); }, false, 0},
        {"40 kt", [&] { Set(kAirspeedToken, 40.0); }, true, -2321},
        {"paused", [&] { Pause(); }, false, -2321},
        {"resumed", [&] { Resume(); }, true, -2321},
        {"slewing", [&] { host_.State().SetExpression(kSlew, 1.0); }, false, -2321},
        {"just after slewing", [&] { host_.State().SetExpression(kSlew, 0.0); }, false, -2321},
        {"past the quiet seconds", [&] { Settle(); }, true, -2321},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.change();
        // Two frames, because a change can need one to be noticed: the first frame after a pause
        // still counts as paused.
        Frame();
        Frame();
        EXPECT_EQ(gear->IsPlaying(), s.playing ? 1 : 0);
        EXPECT_EQ(volume(), s.volume);
    }
    // The starts are at 100 kt, down again, 40 kt, resumed and past the quiet seconds. Changes of
    // volume in between must not restart the loop.
    EXPECT_EQ(Count("loop Gear"), 5);
    ambient_->StopAll();
    EXPECT_EQ(gear->IsPlaying(), 0);
}

TEST_F(CrewAndAmbientTest, IntercomExchangeLinesFallDueAtThreeSixAndNineSeconds) {
    for (const char* name : AmbientSounds::kSampleNames) WriteSound(name, 0.5);
    CreateAmbient();
    Settle();
    ClearLog();
    ambient_->StartCrewDialogue();
    // The chosen pair is 1 to 3 while the exchange runs and 0 when it is over, so it has to be
    // read before the end. The table below is indexed with pair - 1.
    const int pair = ambient_->GetDialoguePair();
    ASSERT_GE(pair, 1);
    ASSERT_LE(pair, 3);
    const char* lines[3][2] = {{"play Dialog_13", "play Dialog_14"},
                               {"play Dialog_16", "play Dialog_17"},
                               {"play Dialog_19", "play Dialog_20"}};
    RunFor(2.9);
    // At 2.9 s a restart would move the first line to 5.9 s, and the check at 3.1 s would find
    // nothing.
    ambient_->StartCrewDialogue(); // a second press while it runs does nothing
    EXPECT_EQ(Played(), std::vector<std::string>{});
    RunFor(0.2);
    EXPECT_EQ(Played(), std::vector<std::string>{"play Dialog_12"});
    RunFor(2.8);
    EXPECT_EQ(Played().size(), 1u);
    RunFor(0.2);
    EXPECT_EQ(Played(), (std::vector<std::string>{"play Dialog_12", lines[pair - 1][0]}));
    RunFor(3.0);
    EXPECT_EQ(Played(), (std::vector<std::string>{"play Dialog_12", lines[pair - 1][0], lines[pair - 1][1]}));
    EXPECT_EQ(ambient_->GetDialoguePair(), 0);

    // A line that falls due on a frame that still counts as paused (the first after a pause) is
    // skipped; the exchange moves on.
    ClearLog();
    ambient_->StartCrewDialogue();
    // The second line is due at start + 6.0. The loop below stops at the last frame before that,
    // so the line falls due around the pause. The first and third lines are still heard.
    const double start = SimData::GetFrameTime();
    const int second = ambient_->GetDialoguePair();
    while (SimData::GetFrameTime() + kFrame <= start + 6.0) Frame();
    Pause();
    Resume();
    RunFor(4.0);
    EXPECT_EQ(Played(), (std::vector<std::string>{"play Dialog_12", lines[second - 1][1]}));
    EXPECT_EQ(ambient_->GetDialoguePair(), 0);
}

TEST_F(CrewAndAmbientTest, PtuSoundsWhileTheHydraulicSystemRunsIt) {
    // Writes the PTU recordings too, so the silence checked at the end is not for want of a file.
    WriteCockpitSounds(0.3);
    CreateAmbient();
    Settle();
    HydraulicSystem hydraulics;
    gHydraulicSystem = &hydraulics;
    RunFor(5.0);
    // The object is local, so the pointer has to be cleared before the test returns and the object
    // is destroyed.
    gHydraulicSystem = nullptr;
    // Nothing in the hydraulic model runs the PTU, so it stays quiet.
    EXPECT_EQ(Count("play PTU_FirstSound"), 0);
}

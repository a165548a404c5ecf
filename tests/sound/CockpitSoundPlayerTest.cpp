/*
 * Drives the cockpit sound player frame by frame against a simulated host and compares the logged
 * sound events with what should be heard. A test writes short recordings first, then creates the
 * player, moves the simulated time on with RunFor or Settle and asks for sounds. Whether a request
 * sounds depends on pause, on the time since loading or slewing, and on what is already playing.
 * For that reason many checks clear the log or wait for a recording to end before they count.
 */
#include "SoundBench.h"

class CockpitSoundPlayerTest : public SoundBench {};

TEST_F(CockpitSoundPlayerTest, GuardsKeepSoundsQuietWhilePausedAndAfterLoadOrSlew) {
    WriteCockpitSounds(0.1);
    CockpitSoundPlayer& player = CreatePlayer();
    // Pause guard (played by the pilot's hand) against the full guard.
    auto pressButton = [&] { player.PlayButton(); };
    auto flipSwitch = [&] { player.PlaySwitch(); };
    // The cases build on each other: "resumed" needs the pause before it, and the two after
    // slewing need the slew. With the 0.2 s run in the loop, the sixth case asks about 5.8 s after
    // the slew ended and the switch is still silent. The seventh asks at about 6.5 s and it
    // sounds, so the quiet time ends between the two.
    struct Case {
        const char* name;
        std::function<void()> setUp;
        // The button is held back by the pause alone, while the switch must also wait out loading
        // and slewing.
        bool buttonPlays, switchPlays;
    } const cases[] = {
        {"just loaded", [] {}, true, false},
        {"settled", [&] { Settle(); }, true, true},
        {"paused", [&] { Settle(); Pause(); }, false, false},
        {"resumed", [&] { Resume(); }, true, true},
        {"slewing", [&] { host_.State().SetExpression(kSlew, 1.0); Frame(); }, true, false},
        {"6 s after slewing", [&] { host_.State().SetExpression(kSlew, 0.0); RunFor(5.6); }, true, false},
        {"past the quiet seconds", [&] { RunFor(0.5); }, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.setUp();
        RunFor(0.2); // what played before has ended
        ClearLog();
        pressButton();
        flipSwitch();
        EXPECT_EQ(Count("play button"), c.buttonPlays ? 1 : 0);
        EXPECT_EQ(Count("play switch"), c.switchPlays ? 1 : 0);
    }
}

TEST_F(CockpitSoundPlayerTest, PlayingSoundIsNotRestartedAndPauseLetsItPlayOn) {
    WriteCockpitSounds(1.0);
    CockpitSoundPlayer& player = CreatePlayer();
    Settle();
    player.PlayMasterWarningLoop();
    player.PlayCautionWarning();
    // Shorter than the 1.0 s recordings, so both are still playing when they are asked for again
    // and the repeated calls must log nothing.
    RunFor(0.3);
    player.PlayMasterWarningLoop();
    player.PlayCautionWarning();
    EXPECT_EQ(Played(), (std::vector<std::string>{"loop MasterWarn", "play CautionWarn"}));
    Pause();
    // Twice the length of the recording, so a sound still playing after it can only be the loop.
    RunFor(2.0);
    EXPECT_TRUE(player.GetSample(CockpitSoundPlayer::kMasterWarn)->IsPlaying());
    player.StopLoopedSounds();
    EXPECT_FALSE(player.GetSample(CockpitSoundPlayer::kMasterWarn)->IsPlaying());
    EXPECT_EQ(Count("stop MasterWarn"), 1);
}

TEST_F(CockpitSoundPlayerTest, GpwsCallsShareOneWindowThatAQuietCallUsesUp) {
    WriteCockpitSounds(0.5);
    CockpitSoundPlayer& player = CreatePlayer();
    // Times from creation: the sink rate call comes at 5.0 s and gear at 6.5 s, still inside the
    // window. Gear at 7.1 s is 2.1 s after the window began and sounds, starting a new one. Flaps
    // at 8.1 s falls inside that. Terrain at 9.3 s is 2.2 s after the gear call and sounds, so the
    // refused flaps call did not start the window again.
    RunFor(5.0);
    player.PlayGpwsSinkRate(); // inside the quiet seconds: silent, but the window starts
    RunFor(1.5);
    player.PlayGpwsTooLowGear();
    EXPECT_EQ(Played(), std::vector<std::string>{});
    RunFor(0.6);
    player.PlayGpwsTooLowGear();
    RunFor(1.0);
    player.PlayGpwsTooLowFlaps();
    RunFor(1.2);
    player.PlayGpwsTooLowTerrain();
    EXPECT_EQ(Played(), (std::vector<std::string>{"play GPWSTooLowGear", "play GPWSTooLowTerrain"}));
}

TEST_F(CockpitSoundPlayerTest, GpwsCallsSoundAgainAfterTheClockWentBack) {
    WriteCockpitSounds(0.5);
    CockpitSoundPlayer& player = CreatePlayer();
    Settle();
    RunFor(100.0);
    player.PlayGpwsSinkRate();
    // The last call was made at a time well past 100 s, so at 50 the time since then is negative.
    // A plain "has the window passed" test would keep the calls silent until the clock caught up.
    Set(SimData::kSimulationTimeToken, 50.0);
    SimData::ResetForTesting();
    ReadSimulatorState();
    Settle();
    player.PlayGpwsSinkRate();
    EXPECT_EQ(Count("play GPWSSinkRate"), 2);
}

TEST_F(CockpitSoundPlayerTest, PtuSoundsFirstThenSevenToTenRegularThenFirstAgain) {
    WriteCockpitSounds(0.3);
    CockpitSoundPlayer& player = CreatePlayer();
    Settle();
    onFrame_ = [&] { player.UpdatePtuSound(); };
    RunFor(120.0);
    const std::vector<std::string> played = Played();
    ASSERT_GT(played.size(), 30u);
    std::vector<int> runs; // regular sounds between two first sounds
    // -1 means that no first sound has been seen yet. A run is stored when the next first sound
    // closes it, so the one cut off by the end of the 120 s is not judged.
    int run = -1;
    for (const std::string& p : played) {
        if (p == "play PTU_FirstSound") {
            if (run >= 0) runs.push_back(run);
            run = 0;
        } else {
            ASSERT_EQ(p, "play PTU_Sound");
            ++run;
        }
    }
    EXPECT_EQ(played.front(), "play PTU_FirstSound");
    // A cycle of at most 12 sounds at two seconds each takes 24 s, so 120 s hold about five
    // cycles.
    ASSERT_GE(runs.size(), 3u);
    for (int r : runs) {
        EXPECT_GE(r, 7);
        EXPECT_LE(r, 11);
    }
    // Two whole seconds after the last tick's whole second: one sound per two seconds.
    EXPECT_NEAR(static_cast<double>(played.size()), 120.0 / 2.0, 2.0);
}

TEST_F(CockpitSoundPlayerTest, VolumeComesFromPanelVolume) {
    // Each percent below 100 takes off 30 hundredths of a decibel: 70 gives -30 * 30 = -900. Zero
    // is a case of its own at -9600 instead of -3000. Numbers outside 0 to 100 are clamped, and
    // missing or unreadable text counts as 100.
    struct Case {
        const char* prefs;
        int32_t volume;
        int percent;
    } const cases[] = {
        {"", 0, 100},
        {"[Common]\nPanelVolume=100\n", 0, 100},
        {"[Common]\nPanelVolume=70\n", -900, 70},
        {"[Common]\nPanelVolume=50\n", -1500, 50},
        {"[Common]\nPanelVolume=1\n", -2970, 1},
        {"[Common]\nPanelVolume=0\n", -9600, 0},
        {"[Common]\nPanelVolume=150\n", 0, 100},
        {"[Common]\nPanelVolume=-20\n", -9600, 0},
        {"[Common]\nPanelVolume=loud\n", 0, 100},
    };
    WriteCockpitSounds(0.1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefs);
        WritePreferences(c.prefs);
        // The preferences must be written before the player is created, so every case needs a new
        // player, and the one before is deleted first.
        delete player_;
        CockpitSoundPlayer& player = CreatePlayer();
        EXPECT_EQ(player.GetVolume(), c.volume);
        EXPECT_EQ(player.GetVolumePercent(), c.percent);
        player.PlayButton();
        EXPECT_EQ(player.GetSample(CockpitSoundPlayer::kButton)->Buffer(0)->Volume(), c.volume);
        player.GetSample(CockpitSoundPlayer::kButton)->Stop();
    }
    // Only the 70 percent case plays at -900, which shows that the volume reaches the host's event
    // and not just the getter.
    EXPECT_EQ(host_.Events().Count(simhost::EventKind::Sound, "play button -900"), 1);
}

TEST_F(CockpitSoundPlayerTest, MissingFilesLeaveTheirWrappersSilent) {
    // Only the button has a recording. Playing, stopping and querying the others must do nothing
    // and leave no event.
    WriteSound("button", 0.1);
    CockpitSoundPlayer& player = CreatePlayer();
    Settle();
    player.PlaySwitch();
    player.PlayApuRunLoop();
    player.StopApuRun();
    EXPECT_EQ(player.IsApuRunPlaying(), 0);
    player.PlayButton();
    EXPECT_EQ(Played(), std::vector<std::string>{"play button"});
}

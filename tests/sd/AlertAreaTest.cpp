// The engine/warning display's alert area and thrust-limit texts: autothrust messages over the memos,
// the memos over the warning list unless the master warning is on, the checklist lines, and the
// thrust-limit mode, value and FLX temperature.
#include "core/CockpitSoundPlayer.h"
#include "tests/ewd/EwdFixture.h"

namespace {

// The inputs the display reads in these tests. Being at namespace scope, they can be reached by
// the source lambda without a capture; a test changes fields here and the next draw sees them.
// They outlive a single test, so SetUp resets them.
EngineWarningDisplayInputs gIn;

struct CountingSounds : CockpitSoundPlayer {
    void PlayCautionWarning() override { ++cautions; }
    int cautions = 0;
};

class AlertAreaTest : public EwdTest {
protected:
    void SetUp() override {
        EwdTest::SetUp();
        gIn = EngineWarningDisplayInputs{};
        gIn.allEnginesOff = false;
        gIn.powerAvailable = true;
        // The lambda returns a copy of gIn as it stands at the time of the call, so changes made
        // after SetUp still count.
        EngineWarningDisplay::SetInputsSource([] { return gIn; });
        AllEngines(60, 70, 500, 3000);
    }
    void TearDown() override {
        // The source is set on the class, not on one display, so it must be put back or later
        // tests would go on reading gIn.
        EngineWarningDisplay::SetInputsSource(&ReadEngineWarningDisplayInputs);
        EwdTest::TearDown();
    }
    // The texts drawn inside the alert box, top to bottom.
    std::vector<std::wstring> AlertTexts() {
        // Each call draws a new frame, so it also advances whatever the display does per draw,
        // such as starting the autothrust timer or cancelling the takeoff config test.
        Draw();
        const auto& box = Display().AlertBox();
        std::vector<std::wstring> out;
        for (const auto* r : recorder_.Of(plat::gfx::DrawRecord::Op::String)) {
            const float x = r->points[0].X / kScale, y = r->points[0].Y / kScale;
            // Recorded positions are divided by kScale to compare them with the box in design
            // units. One unit of slack is allowed at the top and sides, but a text starting at the
            // bottom edge is outside.
            if (y >= box.Y - 1 && y < box.Bottom() && x >= box.X - 1 && x <= box.X + box.Width + 1)
                out.push_back(r->text);
        }
        return out;
    }
    // Messages are numbered from 1 here and from 0 in the display, so UserText(7) reads message 6.
    std::wstring UserText(int n) { return Display().UserMessage(n - 1).label; }

    std::unique_ptr<CountingSounds> sounds_;
};

using Lines = std::vector<std::wstring>;

// The fire warning and the landing memo are both present and must both stay hidden. Title and
// remainder, or item and action, are separate strings, so four lines on screen give eight texts.
TEST_F(AlertAreaTest, AutothrustOffAndThrustLockedGiveFourLinesAndNoWarningList) {
    EcamMessage fire(L"!ENG 1! FIRE", EcamMessage::kWarning);
    Display().AddWarning(&fire);
    gIn.athrOffWarning = true;
    gIn.thrustLocked = true;
    gIn.landingMemo = true;
    EXPECT_EQ(AlertTexts(), (Lines{L"AUTO FLT", L" A/THR OFF", L"THR LEVERS", L"MOVE", L"ENG", L" THRUST LOCKED",
                                   L"THR LEVERS", L"MOVE"}));
}

TEST_F(AlertAreaTest, AutothrustLimitedAfterFiveSecondsWithACautionChimeEveryFive) {
    sounds_ = std::make_unique<CountingSounds>();
    gCockpitSoundPlayer = sounds_.get();
    gIn.athrActive = true;
    gIn.athrLimited = true;
    // Token 604 acts as the clock in seconds. This draw at 1000.0 starts the five-second wait, so
    // 1004.9 is still too early and 1005.0 shows the message with its first chime.
    Token(604, 1000.0);
    EXPECT_TRUE(AlertTexts().empty()) << "not shown yet";
    Token(604, 1004.9);
    EXPECT_TRUE(AlertTexts().empty());
    Token(604, 1005.0);
    EXPECT_EQ(AlertTexts(), (Lines{L"AUTO FLT", L" A/THR LIMITED", L"THR LEVERS", L"MOVE"}));
    EXPECT_EQ(sounds_->cautions, 1);
    Token(604, 1007.0);
    Draw();
    EXPECT_EQ(sounds_->cautions, 1);
    gIn.powerAvailable = false;
    // A second chime would be due at 1010.0, five seconds after the first, so the unchanged count
    // shows that missing power alone holds it back.
    Token(604, 1010.0);
    Draw();
    EXPECT_EQ(sounds_->cautions, 1) << "no chime without power";
    gIn.athrLimited = false;
    Token(604, 1011.0);
    EXPECT_TRUE(AlertTexts().empty()) << "the timer starts again";
    // The global is a plain pointer to an object the fixture owns, so it must be cleared before
    // sounds_ is destroyed.
    gCockpitSoundPlayer = nullptr;
}

TEST_F(AlertAreaTest, MemosByPrecedenceAndTheirChecklistLines) {
    // The part between the exclamation marks is the title: it is drawn as a string of its own
    // without the marks, and the remainder keeps its leading space.
    EcamMessage fuel(L"!FUEL! TK PUMP LO PR", EcamMessage::kCaution);
    Display().AddWarning(&fuel);
    // With both memos set the landing one wins. An item already done is a single text, such as
    // SPLRS ARM, while an open one is drawn as item and action.
    gIn.takeoffMemo = true;
    gIn.landingMemo = true;
    gIn.landingFlapConfig = 5;
    gIn.spoilerArmed = true;
    EXPECT_EQ(AlertTexts(), (Lines{L"LDG", L"LDG GEAR DN", L"SIGNS", L"ON", L"SPLRS ARM", L"FLAPS", L"FULL"}));

    gIn.landingMemo = false;
    EXPECT_EQ(AlertTexts(), (Lines{L"T.O.", L"AUTO BRK", L"MAX", L"SIGNS", L"ON", L"SPLRS ARM", L"FLAPS", L"T.O",
                                   L"T.O CONFIG", L"TEST"}));

    gIn.masterWarning = true;
    EXPECT_EQ(AlertTexts(), (Lines{L"FUEL", L" TK PUMP LO PR"})) << "the warning list while the master warning is on";
}

TEST_F(AlertAreaTest, TakeoffConfigTestIsCancelledWhileAnItemIsNotDone) {
    gIn.takeoffMemo = true;
    gIn.spoilerArmed = true;
    gIn.flapConfiguration = 2;
    gIn.takeoffConfigPressed = true;
    systems_->SetTakeoffConfigTest(1);
    // The draw inside AlertTexts is what cancels the test set above, so it has to come before the
    // check of the systems state.
    const Lines texts = AlertTexts();
    EXPECT_EQ(texts.back(), L"TEST");
    EXPECT_FALSE(systems_->IsTakeoffConfigPressed()) << "autobrake and signs are not done";
}

TEST_F(AlertAreaTest, ThrustLimitTexts) {
    // FLX needs both a flex temperature and phase 1 here; in phase 4 the lever zone decides, even
    // with a temperature set. MREV has a mode but no value, and engines off replaces both with XX.
    struct Case {
        int phase;
        bool flex;
        int zone;
        bool enginesOff;
        const wchar_t *mode, *value, *temperature;
    } cases[] = {
        {1, true, 1, false, L"FLX", L"88.5%", L"45\u00B0C"},
        {4, true, 6, false, L"TOGA", L"88.5%", L""},
        {4, false, 3, false, L"CL", L"88.5%", L""},
        {4, false, 5, false, L"MCT", L"88.5%", L""},
        {4, false, 0, false, L"MREV", L"", L""},
        {4, false, 1, false, L"", L"", L""},
        {1, true, 1, true, L"XX", L"XX", L""},
    };
    gIn.flexTemp = 45;
    gIn.flexLimitN1 = gIn.currentLimitN1 = 88.5;
    EngineWarningDisplay& d = Display();
    for (const Case& c : cases) {
        gIn.flightPhase = c.phase;
        gIn.hasFlexTemp = c.flex;
        gIn.highestLeverZone = c.zone;
        gIn.allEnginesOff = c.enginesOff;
        Draw();
        EXPECT_EQ(UserText(1), c.mode) << "zone " << c.zone;
        EXPECT_EQ(UserText(2), c.value) << "zone " << c.zone;
        EXPECT_EQ(UserText(7), c.temperature) << "zone " << c.zone;
        // The mode's colour is compared with the slot three further on, or with the off colour
        // when the engines are off. Comparing slots keeps the test independent of the actual
        // colour values.
        const int expected = c.enginesOff ? EicasDisplay::QUADRANT_OFF : EicasDisplay::USER_MESSAGE_FIRST + 3;
        EXPECT_EQ(d.ColorSlot(EicasDisplay::USER_MESSAGE_FIRST).base, d.ColorSlot(expected).base);
    }
    EXPECT_EQ(UserText(4), L"KG") << "the project's EWD is metric";
}

} // namespace

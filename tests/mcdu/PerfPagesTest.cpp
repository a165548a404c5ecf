// The PERF pages: each field's entries and refusals, the phase navigation and the pages' own moves
// as the FMS phase passes them, and ACTIVATE APPR PHASE with its confirmation.
#include "mcdu/McduText.h"
#include "systems/AutoflightComputer.h"
#include "tests/mcdu/McduPagesFixture.h"

namespace {

// Each test starts in preflight on the TAKE OFF page. The ASSERT in SetUp stops a test that would
// otherwise press its line keys on some other page.
class PerfTest : public McduPagesTest {
protected:
    void SetUp() override {
        McduPagesTest::SetUp();
        fmgc_->SetFmsPhase(FmsPhasePreflight);
        mcdu_->OnPerfKey();
        Draw();
        ASSERT_EQ(mcdu_->GetCurrentPage(), McduPageId::PerfTakeOff);
    }
    // Draws once after the change. Tests that follow the display to another page draw again before
    // they check it.
    void Phase(int phase) {
        fmgc_->SetFmsPhase(phase);
        Draw();
    }
    McduPage& TakeOff() { return Page(McduPageId::PerfTakeOff); }
    McduPage& Appr() { return Page(McduPageId::PerfAppr); }
};

TEST_F(PerfTest, TakeOffSpeedsGoToTheFmgcAndReplaceTheBoxes) {
    EXPECT_EQ(LineText(McduPageId::PerfTakeOff, L1), L"XXX");
    EXPECT_FALSE(TakeOff().entered[L1]);
    Enter(L"145", L1);
    Enter(L"150", L2);
    Enter(L"155", L3);
    EXPECT_EQ(fmgc_->GetV1(), 145);
    EXPECT_EQ(fmgc_->GetVr(), 150);
    EXPECT_EQ(fmgc_->GetV2(), 155);
    EXPECT_EQ(LineText(McduPageId::PerfTakeOff, L2), L"150");
    EXPECT_TRUE(TakeOff().entered[L3]);

    Enter(L"0", L1);
    EXPECT_EQ(fmgc_->GetV1(), 145) << "a speed below 1 is no entry";
    EXPECT_EQ(Scratchpad(), L"0") << "and stays for correction";

    Phase(FmsPhaseClimb);
    Reset();
    // The handler is called directly because the display leaves TAKE OFF when the climb begins,
    // and a press of 1L could then reach a line of another page.
    Type(L"130");
    mcdu_->OnTakeOffV1(L1);
    EXPECT_EQ(fmgc_->GetV1(), 145) << "after take-off the speeds stay";
}

TEST_F(PerfTest, ReductionAndAccelerationAltitudes) {
    // An origin of 2500 means an elevation of 1000 ft. Acceleration may equal reduction but not
    // lie below it, so 1800/1500 is refused, and so is 3000 alone against the acceleration of
    // 2500. 1300/1400 is in order but its reduction is too low, while 1400 is accepted. A part
    // left out keeps its value and stays generated.
    const struct {
        int origin; // default THR RED/ACC: origin elevation + 1500
        const wchar_t* entry;
        const wchar_t* message;
        int reduction, acceleration;
        bool reductionGenerated, accelerationGenerated;
    } cases[] = {
        {1500, L"/1500", L"", 1500, 1500, true, false},
        {2500, L"1800/1500", L"NOT ALLOWED", 2500, 2500, true, true},
        {2500, L"1300/1400", L"NOT ALLOWED", 2500, 2500, true, true},
        {2500, L"1400/1400", L"", 1400, 1400, false, false},
        {2500, L"2000", L"", 2000, 2500, false, true},
        {2500, L"3000", L"NOT ALLOWED", 2500, 2500, true, true},
        {2500, L"ABC", L"FORMAT ERROR", 2500, 2500, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        // The order matters: Draw copies the default into both altitudes only while they are
        // generated, so the default and the flags are set first. Each row then starts from its own
        // origin, whatever the row before it entered.
        fmgc_->SetDefaultReductionAltitude(c.origin);
        mcdu_->SetAltitudesGenerated(true, true);
        Reset();
        Draw(); // stores the defaults while generated
        Enter(c.entry, L5);
        EXPECT_EQ(Message(), c.message);
        EXPECT_EQ(fmgc_->GetReductionAltitude(), c.reduction);
        EXPECT_EQ(fmgc_->GetAccelerationAltitude(), c.acceleration);
        EXPECT_EQ(mcdu_->IsReductionAltitudeGenerated(), c.reductionGenerated);
        EXPECT_EQ(mcdu_->IsAccelerationAltitudeGenerated(), c.accelerationGenerated);
    }
    // CLR first removes a message or scratchpad text. Both must be empty for the next press to arm
    // CLR mode, which the line key then applies to its field.
    Reset();
    mcdu_->PressClr(); // CLR mode: back to the defaults
    Press(L5);
    EXPECT_TRUE(mcdu_->IsReductionAltitudeGenerated());
    EXPECT_TRUE(mcdu_->IsAccelerationAltitudeGenerated());
    EXPECT_EQ(fmgc_->GetReductionAltitude(), 2500);
}

TEST_F(PerfTest, FlapsAndThsEntries) {
    // The rows build on each other, because Reset clears the scratchpad but not the field. The
    // stored configuration is the flap number plus one, so 2 gives 3. /DN0.5 leaves that 3 in
    // place although the line no longer shows the flaps, and the refused 4/UP1.0 leaves both the 4
    // and the text of the row before.
    const struct {
        const wchar_t* entry;
        const wchar_t* message;
        int configuration;
        const wchar_t* shown;
    } cases[] = {
        {L"2/UP1.0", L"", 3, L"2/UP1.0"}, {L"/DN0.5", L"", 3, L"/DN0.5"},        {L"1", L"", 2, L"1/---"},
        {L"3/DN1", L"", 4, L"3/DN1"},     {L"4/UP1.0", L"NOT ALLOWED", 4, L"3/DN1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        Reset();
        Enter(c.entry, R3);
        EXPECT_EQ(Message(), c.message);
        EXPECT_EQ(mcdu_->GetTakeoffFlapConfig(), c.configuration);
        EXPECT_EQ(LineText(McduPageId::PerfTakeOff, R3), c.shown);
    }
}

TEST_F(PerfTest, FlexTemperatureIsOfferedThenEntered) {
    EXPECT_EQ(LineText(McduPageId::PerfTakeOff, R4), L"[      ]*");
    // With an empty scratchpad the key only copies the default into it. Nothing reaches the FMGC
    // until the second press enters the text.
    Press(R4);
    EXPECT_EQ(Scratchpad(), L"41") << "the default FLEX TO TEMP";
    Press(R4);
    EXPECT_EQ(fmgc_->GetFlexTemp(), 41);
    EXPECT_EQ(LineText(McduPageId::PerfTakeOff, R4), L"41");
    Enter(L"55", R4);
    EXPECT_EQ(fmgc_->GetFlexTemp(), 55);
    // The value -1 means no flex temperature. It is set behind the page's back, so the page has to
    // notice it at the next draw.
    fmgc_->SetFlexTemp(-1);
    Draw();
    EXPECT_EQ(LineText(McduPageId::PerfTakeOff, R4), L"[      ]*") << "the FMGC's reset clears it";
}

TEST_F(PerfTest, TheTakeOffPageShowsTheFmgcsAltitudesAndRunway) {
    // One default feeds both parts of 5L as well as 5R, so all three show 1855. Small font marks a
    // value the system supplied, and an entry turns its line to the large font.
    fmgc_->SetDefaultReductionAltitude(1855);
    Draw();
    EXPECT_EQ(LineText(McduPageId::PerfTakeOff, L4), L"18000");
    EXPECT_TRUE(TakeOff().smallFont[L4]);
    EXPECT_EQ(LineText(McduPageId::PerfTakeOff, L5), L"1855/1855");
    EXPECT_TRUE(TakeOff().smallFont[L5]) << "generated: small";
    EXPECT_EQ(LineText(McduPageId::PerfTakeOff, R1), L"---") << "no departure runway";
    EXPECT_EQ(LineText(McduPageId::PerfTakeOff, R5), L"1855");
    EXPECT_EQ(LineText(McduPageId::PerfTakeOff, R2), L"(M) [      ]*");
    Enter(L"5000", L4);
    EXPECT_EQ(fmgc_->GetTransitionAltitude(), 5000);
    EXPECT_FALSE(TakeOff().smallFont[L4]);
    Enter(L"3000", R5);
    EXPECT_EQ(LineText(McduPageId::PerfTakeOff, R5), L"3000");
    EXPECT_FALSE(TakeOff().smallFont[R5]);
    // The accepted entries have left the scratchpad empty, so this press arms CLR mode and 4L goes
    // back to its default.
    mcdu_->PressClr();
    Press(L4);
    EXPECT_EQ(fmgc_->GetTransitionAltitude(), 18000);
}

TEST_F(PerfTest, ApproachQnhTemperatureAndWind) {
    Show(McduPageId::PerfAppr);
    // A null in the last column marks a refused entry, which must stay in the scratchpad for
    // correction. The QNH is either whole hectopascals or inches with two decimals, so 1013.2 and
    // 29 fit neither form, and 947 and 32.02 are out of range. The wind needs both parts and a
    // direction of at most 360.
    const struct {
        const wchar_t* entry;
        int line;
        const wchar_t* message;
        const wchar_t* shown;
    } cases[] = {
        {L"1013", L1, L"", L"1013"},          {L"29.92", L1, L"", L"29.92"},
        {L"29", L1, L"FORMAT ERROR", nullptr}, {L"1013.2", L1, L"FORMAT ERROR", nullptr},
        {L"947", L1, L"FORMAT ERROR", nullptr}, {L"32.02", L1, L"FORMAT ERROR", nullptr},
        {L"-5", L2, L"", L"-5\u00B0"},         {L"ABC", L2, L"FORMAT ERROR", nullptr},
        {L"270/25", L3, L"", L"270\u00B0/25"}, {L"361/10", L3, L"FORMAT ERROR", nullptr},
        {L"270", L3, L"FORMAT ERROR", nullptr}, {L"/10", L3, L"FORMAT ERROR", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        Reset();
        Enter(c.entry, c.line);
        EXPECT_EQ(Message(), c.message);
        if (c.shown)
            EXPECT_EQ(LineText(McduPageId::PerfAppr, c.line), c.shown);
        else
            EXPECT_EQ(Scratchpad(), c.entry);
    }
    // The three refused winds that followed 270/25 have not touched the stored one.
    EXPECT_EQ(fmgc_->GetApproachWindDirection(), 270);
    EXPECT_EQ(fmgc_->GetApproachWindSpeed(), 25);
}

TEST_F(PerfTest, QnhIsRequiredNearTheDestination) {
    Show(McduPageId::PerfAppr);
    EXPECT_FALSE(Appr().mandatory[L1]) << "far from the destination";
    EXPECT_TRUE(Appr().bracketField[L1]);
    const double from[3] = {50.0, 8.5, 355.0}, to[3] = {50.2, 8.7, 0.0};
    // This replaces the plan with just two airports and a discontinuity between them, so no
    // distance to the destination can be computed. An unknown distance is treated like a near one,
    // and the field changes from optional brackets to mandatory boxes.
    Active().InitFromTo(L"ABC", 1, from, L"EDXX", 2, to);
    Draw();
    EXPECT_TRUE(Appr().mandatory[L1]) << "a discontinuity leaves the distance unknown";
    EXPECT_FALSE(Appr().bracketField[L1]);
    EXPECT_EQ(LineText(McduPageId::PerfAppr, L1), L"XXXX");
}

TEST_F(PerfTest, MinimumsExcludeEachOther) {
    Show(McduPageId::PerfAppr);
    Enter(L"500", R2);
    EXPECT_EQ(fmgc_->GetMinimumDescentAltitude(), 500);
    EXPECT_EQ(LineText(McduPageId::PerfAppr, R2), L"500");
    // The two minimums are alternatives: storing one sets the other to -1, which empties its line.
    // The entry of 600 below shows the same in the other direction, including the loss of the
    // entered mark.
    Enter(L"200", R3);
    EXPECT_EQ(fmgc_->GetDecisionHeight(), 200);
    EXPECT_EQ(fmgc_->GetMinimumDescentAltitude(), -1);
    EXPECT_EQ(LineText(McduPageId::PerfAppr, R2), L"[   ]");
    Enter(L"600", R2);
    EXPECT_EQ(fmgc_->GetDecisionHeight(), -1);
    EXPECT_FALSE(Appr().entered[R3]);
    mcdu_->ClearScratchpad();
    mcdu_->PressClr();
    Press(R2);
    EXPECT_EQ(fmgc_->GetMinimumDescentAltitude(), -1);
    EXPECT_EQ(LineText(McduPageId::PerfAppr, R2), L"[   ]");
    // The clearing of 2R has used up CLR mode, so this is a plain press with an empty scratchpad,
    // and it copies the present radio height there without storing it.
    Press(R3);
    EXPECT_EQ(Scratchpad(), mcdu::Format(L"%d", SimData::GetHeightAboveGroundFeetInt())) << "the radio height";
}

TEST_F(PerfTest, LandingConfigurationAndApproachSpeed) {
    Show(McduPageId::PerfAppr);
    // The star marks the configuration that can be chosen. The chosen one loses its star and the
    // other gains it. The FMGC stores 4 for CONF 3 and 5 for FULL.
    EXPECT_EQ(LineText(McduPageId::PerfAppr, R4), L"CONF 3*");
    Press(R4);
    EXPECT_EQ(fmgc_->GetLandingFlapConfig(), 4);
    EXPECT_EQ(LineText(McduPageId::PerfAppr, R4), L"CONF 3");
    EXPECT_EQ(LineText(McduPageId::PerfAppr, R5), L"FULL*");
    EXPECT_TRUE(Appr().smallFont[R5]);
    Press(R5);
    EXPECT_EQ(fmgc_->GetLandingFlapConfig(), 5);

    Enter(L"138", L5);
    // The same call returns the entry while there is one and the computed speed once it has been
    // cleared, so both checks ask for configuration 5, which was selected above.
    EXPECT_EQ(fmgc_->GetApproachSpeed(5, -1.0), 138);
    EXPECT_EQ(LineText(McduPageId::PerfAppr, L5), L"138");
    EXPECT_FALSE(Appr().smallFont[L5]);
    mcdu_->PressClr();
    Press(L5);
    const int computed = fmgc_->GetApproachSpeed(5, -1.0);
    EXPECT_NE(computed, 138) << "the entry is gone";
    EXPECT_GT(computed, 0) << "VAPP computed from the stall speed again";
}

// The FMS stays in the preflight phase of the fixture, so this steps through the pages by their
// prompts alone: 6R leads forward and 6L back.
TEST_F(PerfTest, PhasePromptsStepThroughThePages) {
    using P = McduPageId;
    const P next[] = {P::PerfClb, P::PerfCrz, P::PerfDes, P::PerfAppr, P::PerfGoAround};
    for (P expected : next) {
        Press(R6);
        EXPECT_EQ(mcdu_->GetCurrentPage(), expected);
    }
    EXPECT_EQ(LineText(P::PerfGoAround, R6), L"") << "GO AROUND leads on only after a go-around";
    // In preflight 6L leads to the previous page. Once the phase of a page is active, as on CLB in
    // the climb, the same key offers the approach phase instead.
    const P previous[] = {P::PerfAppr, P::PerfDes, P::PerfCrz, P::PerfClb, P::PerfTakeOff};
    for (P expected : previous) {
        Press(L6);
        EXPECT_EQ(mcdu_->GetCurrentPage(), expected);
    }
}

TEST_F(PerfTest, ThePagesMoveOnWithTheFmsPhase) {
    using P = McduPageId;
    // The phases come in flight order, as each step expects the display to leave the page of the
    // phase just passed.
    const struct {
        int phase;
        P page;
    } steps[] = {{FmsPhaseClimb, P::PerfClb}, {FmsPhaseCruise, P::PerfCrz}, {FmsPhaseDescent, P::PerfDes},
                 {FmsPhaseApproach, P::PerfAppr}, {FmsPhaseGoAround, P::PerfGoAround}};
    for (const auto& s : steps) {
        Phase(s.phase);
        Draw();
        EXPECT_EQ(mcdu_->GetCurrentPage(), s.page) << s.phase;
    }
    EXPECT_TRUE(mcdu_->IsGoAroundShown());
    EXPECT_EQ(LineText(P::PerfGoAround, L6), L"~APPR PHASE") << "GO AROUND offers the approach again";
    EXPECT_EQ(LineText(P::PerfGoAround, R6), L"PHASE >");
}

TEST_F(PerfTest, ActivateApproachPhaseWantsAConfirmationThatClrCancels) {
    Phase(FmsPhaseClimb);
    Draw();
    ASSERT_EQ(mcdu_->GetCurrentPage(), McduPageId::PerfClb);
    EXPECT_EQ(LineText(McduPageId::PerfClb, L6), L"~APPR PHASE");
    // The first press only arms the change and turns the prompt into a confirmation. The phase
    // itself must not change yet.
    Press(L6);
    EXPECT_TRUE(mcdu_->IsApproachPhaseArmed());
    EXPECT_EQ(LineText(McduPageId::PerfClb, L6), L"APPR PHASE*");
    EXPECT_EQ(std::wstring(Page(McduPageId::PerfClb).labelText[L6]), L"CONFIRM");
    // While the confirmation is pending, CLR is spent on cancelling it and does not arm CLR mode.
    // Otherwise the next line key would clear a field.
    mcdu_->PressClr();
    Draw();
    EXPECT_FALSE(mcdu_->IsApproachPhaseArmed());
    EXPECT_FALSE(mcdu_->IsClrMode()) << "the CLR only cancelled";
    EXPECT_EQ(fmgc_->GetFmsPhase(), FmsPhaseClimb);

    // The cancelled request counts for nothing, so it takes two presses again, one to arm and one
    // to confirm.
    Press(L6);
    Press(L6);
    EXPECT_EQ(fmgc_->GetFmsPhase(), FmsPhaseApproach);
    EXPECT_EQ(mcdu_->GetCurrentPage(), McduPageId::PerfAppr);
}

TEST_F(PerfTest, ClimbAndCruiseSpeedEntries) {
    Show(McduPageId::PerfClb);
    // A part that was not entered is stored as -1. The zeros in the refused rows are never
    // compared, because the loop leaves those rows early. Speed comes first and Mach second. A
    // Mach number alone has no slash, so .78 is accepted and /.78 is refused.
    const struct {
        const wchar_t* entry;
        const wchar_t* message;
        int speed;
        double mach;
    } cases[] = {
        {L"280/.78", L"", 280, 0.78}, {L"280", L"", 280, -1.0},         {L".78", L"", -1, 0.78},
        {L"99/.78", L"FORMAT ERROR", 0, 0}, {L"400", L"FORMAT ERROR", 0, 0},   {L"1.0", L"FORMAT ERROR", 0, 0},
        {L"/.78", L"FORMAT ERROR", 0, 0},   {L"280/1.2", L"FORMAT ERROR", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        // Both the values and the mode go back to unset before each row, so a refused entry can be
        // shown to have changed nothing and an accepted one to have switched to mode 1 itself.
        fmgc_->SetPreselectedClimbSpeedAndMach(-1, -1.0);
        fmgc_->SetClimbSpeedMode(0);
        Reset();
        Enter(c.entry, L4);
        EXPECT_EQ(Message(), c.message);
        if (*c.message) {
            EXPECT_EQ(fmgc_->GetPreselectedClimbSpeed(), -1);
            EXPECT_EQ(fmgc_->GetClimbSpeedMode(), 0);
            continue;
        }
        EXPECT_EQ(fmgc_->GetPreselectedClimbSpeed(), c.speed);
        EXPECT_DOUBLE_EQ(fmgc_->GetPreselectedClimbMach(), c.mach);
        EXPECT_EQ(fmgc_->GetClimbSpeedMode(), 1);
    }

    Show(McduPageId::PerfCrz);
    Reset();
    Enter(L".80", L4);
    EXPECT_DOUBLE_EQ(fmgc_->GetPreselectedCruiseMach(), 0.80);
    EXPECT_EQ(LineText(McduPageId::PerfCrz, L1), L"MACH 0.80");
}

TEST_F(PerfTest, ThePreselectionLineShowsTheEquivalentSmall) {
    Show(McduPageId::PerfClb);
    // The preselection line is filled only in selected mode. In mode 0 it stays empty, so the mode
    // is set before the rows are drawn.
    fmgc_->SetClimbSpeedMode(1);
    // Standing still the equivalents use 658.5 kt per Mach.
    const struct {
        // The missing part is computed from the other: 340 / 658.5 is 0.516, shown as .52, and 0.5
        // x 658.5 is 329.25, shown as 329. With both parts given nothing is computed, and the line
        // is left to the ordinary drawing.
        int speed;
        double mach;
        const wchar_t* shown;
        bool mixed; // drawn at once: one part is small (computed) or empty
    } cases[] = {
        {280, 0.78, L"280/.78", false},
        {340, -1.0, L"340/.52", true},
        {250, -1.0, L"250", true}, // Mach 0.38: below the range shown
        {-1, 0.5, L"329/.50", true},
        {-1, 0.6, L"0.60", true}, // 395 kt: too fast to show
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        fmgc_->SetPreselectedClimbSpeedAndMach(c.speed, c.mach);
        Draw();
        EXPECT_EQ(LineText(McduPageId::PerfClb, L4), c.shown);
        // A page sets hidden on a line it has already drawn itself, so that the text isn't drawn a
        // second time in one font.
        EXPECT_EQ(Page(McduPageId::PerfClb).hidden[L4] != 0, c.mixed);
    }
}

TEST_F(PerfTest, DescentSpeedIsMachFirstAndClrReturnsToEcon) {
    Show(McduPageId::PerfDes);
    // The climb entry has the speed first, the descent entry the Mach number. The order that suits
    // the CLB page must therefore be refused here.
    Enter(L"300/.78", L3);
    EXPECT_EQ(Message(), L"FORMAT ERROR");
    Reset();
    Enter(L".78/300", L3);
    EXPECT_EQ(fmgc_->GetPreselectedDescentSpeed(), 300);
    EXPECT_DOUBLE_EQ(fmgc_->GetPreselectedDescentMach(), 0.78);
    EXPECT_TRUE(mcdu_->IsDescentSpeedAuto());
    EXPECT_EQ(std::wstring(Page(McduPageId::PerfDes).labelText[L3]), L"AUTO SPD");
    EXPECT_EQ(LineText(McduPageId::PerfDes, L1), L"AUTO SPD 300");

    // The accepted entry has emptied the scratchpad, so CLR arms at once. Clearing the field drops
    // the whole preselection, and both the label and the active mode return to ECON.
    mcdu_->PressClr();
    Press(L3);
    EXPECT_FALSE(mcdu_->IsDescentSpeedAuto());
    EXPECT_EQ(fmgc_->GetDescentSpeedMode(), 0);
    EXPECT_EQ(std::wstring(Page(McduPageId::PerfDes).labelText[L3]), L"ECON");
    EXPECT_EQ(LineText(McduPageId::PerfDes, L1), L"ECON");
}

TEST_F(PerfTest, PredToAltitudesStayWithinTheClimbOrTheDescent) {
    // The cruise altitude is the upper limit in the climb: with 35000 ft set, FL400 is refused and
    // FL300 is stored as 30000 ft.
    fmgc_->SetCruiseAltitude(35000);
    Phase(FmsPhaseClimb);
    Draw();
    ASSERT_EQ(mcdu_->GetCurrentPage(), McduPageId::PerfClb);
    Enter(L"FL400", R2);
    EXPECT_EQ(Message(), L"ENTRY OUT OF RANGE");
    EXPECT_EQ(Scratchpad(), L"FL400");
    Reset();
    Enter(L"FL300", R2);
    EXPECT_EQ(mcdu_->GetPredToAltitude(), 30000);
    EXPECT_EQ(LineText(McduPageId::PerfClb, R2), L"FL300");
    EXPECT_EQ(std::wstring(Page(McduPageId::PerfClb).labelText[R3]), L"DIST");

    // The present altitude is the upper limit in the descent, and equality doesn't pass: at 20000
    // ft, FL200 is refused. It is set before the entry because the check reads it at that moment.
    Token("ALTITUDE_INDICATED", 20000);
    Phase(FmsPhaseDescent);
    Show(McduPageId::PerfDes);
    Enter(L"FL200", R2);
    EXPECT_EQ(Message(), L"ENTRY OUT OF RANGE") << "not below the present altitude";
    Reset();
    Enter(L"10000", R2);
    EXPECT_EQ(mcdu_->GetPredToAltitude(), 10000);
    Token("ALTITUDE_INDICATED", 9000);
    // The aircraft at 9000 ft is now below the 10000 ft asked for. The draw notices this and
    // clears the altitude to -1 without any key press.
    Draw();
    EXPECT_EQ(mcdu_->GetPredToAltitude(), -1) << "passed: cleared";
    EXPECT_EQ(LineText(McduPageId::PerfDes, R2), L"");
}

} // namespace

namespace {

// Adds an autoflight computer to the PERF fixture. The global pointer doesn't own it: it is set
// after the base SetUp and cleared before the display is taken down, while the object itself lives
// as long as the fixture.
class PerfFcuTest : public PerfTest {
protected:
    void SetUp() override {
        PerfTest::SetUp();
        gAutoflightComputer = &autoflight_;
    }
    void TearDown() override {
        gAutoflightComputer = nullptr;
        PerfTest::TearDown();
    }
    AutoflightComputer autoflight_;
};

TEST_F(PerfFcuTest, TheClimbPreselectionFollowsTheFcuUntilItIsManagedAgain) {
    // The FCU speed is in place before the climb begins, so the first draws of the CLB page find a
    // selected 290 kt and take it over as the preselection.
    Token("AP_AIRSPEED", 290);
    Phase(FmsPhaseClimb);
    Draw();
    ASSERT_EQ(mcdu_->GetCurrentPage(), McduPageId::PerfClb);
    EXPECT_EQ(fmgc_->GetClimbSpeedMode(), 1) << "selected on the FCU";
    EXPECT_EQ(fmgc_->GetPreselectedClimbSpeed(), 290);
    // The page copies the FCU state into the FMGC during a draw, so one more draw makes sure that
    // the text is built from the new mode and speed. The same holds after managed speed is engaged
    // below.
    Draw();
    EXPECT_EQ(LineText(McduPageId::PerfClb, L1), L"SPD 290");

    autoflight_.EngageManagedSpeed();
    Draw();
    // Going back to managed speed also drops the speed taken from the FCU. If it stayed, 4L would
    // go on showing a preselection that no longer applies.
    EXPECT_EQ(fmgc_->GetClimbSpeedMode(), 0);
    EXPECT_EQ(fmgc_->GetPreselectedClimbSpeed(), -1);
    Draw();
    EXPECT_EQ(LineText(McduPageId::PerfClb, L4), L"");
    EXPECT_EQ(LineText(McduPageId::PerfClb, L1), L"ECON");
}

} // namespace

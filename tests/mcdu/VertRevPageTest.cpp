// VERT REV: the lines of each role, the constraints, speed limits, take-off time, wind and QNH it
// takes, what it shows of them, and the entries it refuses.
#include "tests/mcdu/RevisionFixture.h"

namespace {

// Every test starts with a known role for each record and known speed limits. Label and Text read
// the page as it was last drawn, so a value changed behind the page shows after it is opened
// again.
class VertRev : public RevisionTest {
protected:
    void SetUp() override {
        RevisionTest::SetUp();
        // ABC, WPT01 (climb), WPT02 (cruise), WPT03 (descent), EDXX.
        Active().GetWaypoint(2)->segment = 1;
        // The segment number decides which speed limit a record's page offers: 1 is cruise and has
        // none, 2 is descent. Record 1 keeps its initial value and counts as climb.
        Active().GetWaypoint(3)->segment = 2;
        // The two limits differ in both speed and altitude, so a value read from or written to the
        // wrong one is noticed.
        fmgc_->SetClimbSpeedLimit(230);
        fmgc_->SetClimbSpeedLimitAltitude(5000);
        fmgc_->SetDescentSpeedLimit(220);
        fmgc_->SetDescentSpeedLimitAltitude(6000);
    }
    std::wstring Label(int line) { return Page(McduPageId::VertRev).labelText[line]; }
    std::wstring Text(int line) { return LineText(McduPageId::VertRev, line); }
};

TEST_F(VertRev, TheLinesFollowTheRecordsRole) {
    using H = LineSelectHandler;
    // The handler is compared as well as the label, because both limits share line L2 and only the
    // handler tells where an entry will go.
    const H climb = &McduDisplay::OnVertRevClbSpdLim, descent = &McduDisplay::OnVertRevDesSpdLim;
    // The origin takes the climb limit and the take-off time, the destination the descent limit
    // and QNH. The records between them take constraints instead, and the cruise record has no
    // limit, so its label is empty and its handler null.
    const struct {
        const wchar_t* record;
        const wchar_t* limitLabel;
        H limit;
        bool constraints, utc, qnh;
    } cases[] = {
        {L"ABC", L"CLB SPD LIM", climb, false, true, false},  {L"EDXX", L"DES SPD LIM", descent, false, false, true},
        {L"WPT01", L"CLB SPD LIM", climb, true, false, false}, {L"WPT02", L"", nullptr, true, false, false},
        {L"WPT03", L"DES SPD LIM", descent, true, false, false},
    };
    for (const auto& c : cases) {
        OpenVertRev(c.record);
        ASSERT_EQ(mcdu_->GetCurrentPage(), McduPageId::VertRev);
        McduPage& p = Page(McduPageId::VertRev);
        // The name's length merely marks the failing case: 3 is ABC, 4 is EDXX, 5 is one of the
        // three waypoints.
        const std::size_t n = std::wstring(c.record).size();
        EXPECT_EQ(Label(L2), c.limitLabel) << n;
        EXPECT_TRUE(p.handlers[L2] == c.limit) << n;
        EXPECT_EQ(p.handlers[L3] != nullptr, c.constraints) << n;
        EXPECT_EQ(p.handlers[R3] != nullptr, c.constraints) << n;
        EXPECT_EQ(Label(R2) == L"UTC CSTR", c.utc) << n;
        EXPECT_EQ(p.handlers[L4] != nullptr, c.qnh) << n;
        EXPECT_EQ(Label(L5), L"WIND");
        EXPECT_TRUE(p.handlers[L6] == &McduDisplay::ReturnToPreviousPage);
        // L6 returns to F-PLN, from where the next pass picks its record.
        Press(L6);
        EXPECT_EQ(mcdu_->GetCurrentPage(), McduPageId::FlightPlan);
    }
    OpenVertRev(L"WPT03");
    EXPECT_EQ(Text(L2), L"220/6000");
    EXPECT_EQ(Text(L3), L"*[   ]");
    EXPECT_EQ(Text(R3), L"[   ]*");
    EXPECT_EQ(Text(L5), L"*[   ]\u00B0/[   ]");
    EXPECT_EQ(Label(L1), L"EFOB=--.-") << "no predicted fuel";
    EXPECT_EQ(Label(R1), L"EXTRA=--.-");
    // Fuel is shown in thousands with one decimal: 12345 / 1000 = 12.345, drawn as 12.3. The page
    // is opened again to take the new value.
    Active().GetWaypoint(1)->predictedFuel = 12345.0f;
    OpenVertRev(L"WPT01");
    EXPECT_EQ(Label(L1), L"EFOB=12.3");
    OpenVertRev(L"ABC");
    EXPECT_EQ(Text(R2), L"[   ]*") << "no take-off time";
}

TEST_F(VertRev, ASpeedLimitEntryGoesToTheLimitOfTheRecordsPhase) {
    const struct {
        const wchar_t* record;
        bool descent;
    } cases[] = {{L"WPT01", false}, {L"WPT03", true}, {L"ABC", false}, {L"EDXX", true}};
    for (const auto& c : cases) {
        // All four values are set back for each record, since the pass before it changed one pair
        // and the check on the untouched limit expects 230 or 220.
        fmgc_->SetClimbSpeedLimit(230);
        fmgc_->SetClimbSpeedLimitAltitude(5000);
        fmgc_->SetDescentSpeedLimit(220);
        fmgc_->SetDescentSpeedLimitAltitude(6000);
        OpenVertRev(c.record);
        // FL100 is 100 * 100 = 10000 feet, and the line then shows feet. On WPT03 this changes the
        // descent limit from 220/6000 to 250/10000 while the climb speed stays 230.
        Enter(L"250/FL100", L2);
        const int speed = c.descent ? fmgc_->GetDescentSpeedLimit() : fmgc_->GetClimbSpeedLimit();
        const int altitude = c.descent ? fmgc_->GetDescentSpeedLimitAltitude() : fmgc_->GetClimbSpeedLimitAltitude();
        EXPECT_EQ(speed, 250) << std::wstring(c.record).size();
        EXPECT_EQ(altitude, 10000) << std::wstring(c.record).size();
        EXPECT_EQ(c.descent ? fmgc_->GetClimbSpeedLimit() : fmgc_->GetDescentSpeedLimit(), c.descent ? 230 : 220)
            << "the other limit stays";
        EXPECT_EQ(Text(L2), L"250/10000");
        EXPECT_TRUE(Message().empty());
    }
    // The last pass wrote to the descent limit, so the climb speed is 230 here and the 250 below
    // can come from this entry alone.
    fmgc_->SetClimbSpeedLimitAltitude(5000);
    OpenVertRev(L"WPT01");
    // The parts are judged one by one: 250 is stored, the absent altitude raises the message, and
    // the altitude of 5000 survives. The scratchpad is emptied all the same, unlike after a
    // refused constraint.
    Enter(L"250", L2);
    EXPECT_EQ(fmgc_->GetClimbSpeedLimit(), 250) << "the good part is kept";
    EXPECT_EQ(fmgc_->GetClimbSpeedLimitAltitude(), 5000);
    EXPECT_EQ(Message(), L"ENTRY OUT OF RANGE");
    EXPECT_FALSE(mcdu_->HasScratchpadText()) << "a speed limit entry is used up";
}

TEST_F(VertRev, AltitudeConstraintsTakeTheirSignBeforeOrAfter) {
    // Type 1 is '+', 2 is '-', 3 an altitude without a sign, and 0 means no constraint. A short
    // number is a flight level, so 120 gives 12000 feet, while 40999 is taken as feet. The page
    // puts the sign in front wherever it was typed.
    const struct {
        const wchar_t* entry;
        int type, feet;
        const wchar_t* shown;
    } cases[] = {
        {L"-FL100", 2, 10000, L"-10000"}, {L"FL100-", 2, 10000, L"-10000"}, {L"+5000", 1, 5000, L"+5000"},
        {L"5000+", 1, 5000, L"+5000"},    {L"120", 3, 12000, L"12000"},     {L"40999", 3, 40999, L"40999"},
    };
    OpenVertRev(L"WPT02");
    // A reference into the plan itself, so each check sees what the entry wrote there.
    FlightPlanWaypoint& record = *Active().GetWaypoint(2);
    for (const auto& c : cases) {
        // Each entry replaces the constraint of the one before; no CLR is needed between them.
        Enter(c.entry, R3);
        EXPECT_EQ(record.altitudeConstraintType, c.type) << std::wstring(c.entry).size();
        EXPECT_EQ(record.altitudeConstraint, c.feet);
        EXPECT_EQ(Text(R3), c.shown);
        EXPECT_FALSE(mcdu_->HasScratchpadText());
        EXPECT_TRUE(Page(McduPageId::VertRev).entered[R3]);
    }
    // CLR with an empty scratchpad arms the clear mode, and the line key pressed next uses it up.
    mcdu_->PressClr();
    ASSERT_TRUE(mcdu_->IsClrMode());
    Press(R3);
    EXPECT_EQ(record.altitudeConstraintType, 0) << "CLR removes the constraint";
    EXPECT_FALSE(mcdu_->IsClrMode());
    EXPECT_FALSE(Page(McduPageId::VertRev).entered[R3]);
    EXPECT_EQ(Text(R3), L"[   ]*");
    EXPECT_FALSE(mcdu_->IsTemporaryPlanActive()) << "straight into the shown plan";
}

TEST_F(VertRev, ASpeedConstraintIsKeptUntilCleared) {
    OpenVertRev(L"WPT02");
    FlightPlanWaypoint& record = *Active().GetWaypoint(2);
    Enter(L"250", L3);
    EXPECT_EQ(record.speed, 250);
    // Value and constraint are two fields: speedConstraint tells whether speed binds, and the line
    // is drawn by that flag. After CLR the brackets return although speed still holds 250.
    EXPECT_EQ(record.speedConstraint, 1);
    EXPECT_EQ(Text(L3), L"250");
    mcdu_->PressClr();
    Press(L3);
    EXPECT_EQ(record.speedConstraint, 0);
    EXPECT_EQ(record.speed, 250) << "the value stays, the constraint goes";
    EXPECT_EQ(Text(L3), L"*[   ]");
    EXPECT_FALSE(mcdu_->IsClrMode());
}

TEST_F(VertRev, TakeOffTimeWindAndQnh) {
    OpenVertRev(L"ABC");
    Enter(L"1430", R2);
    // The time is kept in seconds of the day: 14 * 3600 + 30 * 60 = 52200.
    EXPECT_EQ(fmgc_->GetTakeoffTime(), 52200);
    EXPECT_EQ(Text(R2), L"14:30");
    OpenVertRev(L"WPT01");
    Enter(L"270/25", L5);
    EXPECT_EQ(Active().GetWaypoint(1)->windDirection, 270);
    EXPECT_EQ(Text(L5), L"270\u00B0/25");
    // The wind speed decides whether a wind is drawn. With 0 the brackets stay, even though the
    // direction 90 has reached the record.
    Enter(L"090/0", L5);
    EXPECT_EQ(Active().GetWaypoint(1)->windDirection, 90);
    EXPECT_EQ(Text(L5), L"*[   ]\u00B0/[   ]") << "stored, drawn as no wind";
    // An entry without '/' is left in the scratchpad with no message. An entry with the '/' but a
    // bad part, such as W/25, is refused with one.
    Enter(L"270", L5);
    EXPECT_TRUE(Message().empty()) << "without both parts the wind line does nothing";
    EXPECT_EQ(Scratchpad(), L"270");

    OpenVertRev(L"EDXX");
    // A QNH entered on PERF APPR does not count as entered on this page, whose line keeps its
    // boxes.
    Show(McduPageId::PerfAppr);
    Enter(L"1013", L1);
    OpenVertRev(L"EDXX");
    EXPECT_FALSE(Page(McduPageId::VertRev).entered[L4]) << "boxes until entered here";
    EXPECT_EQ(Text(L4), L"XXXX");
    // Both units are taken, inches of mercury and hectopascals, and each is shown as it was typed.
    Enter(L"29.92", L4);
    EXPECT_EQ(Text(L4), L"29.92");
    Enter(L"1013", L4);
    EXPECT_EQ(Text(L4), L"1013");
}

TEST_F(VertRev, RefusedEntriesShowTheirMessage) {
    // Several entries lie just past a limit: FL410 is 41000 feet where 40999 is accepted, 1275 has
    // 75 minutes, and 360 is no direction. QNH alone answers with FORMAT ERROR, so the message is
    // part of each case.
    const struct {
        const wchar_t* record;
        int line;
        const wchar_t* entry;
        const wchar_t* message;
    } cases[] = {
        {L"WPT02", R3, L"-", L"ENTRY OUT OF RANGE"},        {L"WPT02", R3, L"FL410", L"ENTRY OUT OF RANGE"},
        {L"WPT02", R3, L"ABC", L"ENTRY OUT OF RANGE"},      {L"WPT02", L3, L"400", L"ENTRY OUT OF RANGE"},
        {L"WPT02", L3, L"0", L"ENTRY OUT OF RANGE"},        {L"WPT02", L3, L"FAST", L"ENTRY OUT OF RANGE"},
        {L"ABC", R2, L"2460", L"ENTRY OUT OF RANGE"},       {L"ABC", R2, L"1275", L"ENTRY OUT OF RANGE"},
        {L"ABC", R2, L"NOON", L"ENTRY OUT OF RANGE"},       {L"WPT01", L5, L"360/25", L"ENTRY OUT OF RANGE"},
        {L"WPT01", L5, L"270/-5", L"ENTRY OUT OF RANGE"},   {L"WPT01", L5, L"W/25", L"ENTRY OUT OF RANGE"},
        {L"EDXX", L4, L"29", L"FORMAT ERROR"},              {L"EDXX", L4, L"1013.2", L"FORMAT ERROR"},
    };
    for (const auto& c : cases) {
        OpenVertRev(c.record);
        // A copy, not a reference: the entry acts on the record in place, and a reference would
        // compare the record with itself.
        const FlightPlanWaypoint before = *Find(Active(), c.record);
        const int takeoff = fmgc_->GetTakeoffTime();
        Enter(c.entry, c.line);
        const std::size_t n = std::wstring(c.entry).size();
        EXPECT_EQ(Message(), c.message) << n;
        EXPECT_EQ(Scratchpad(), c.entry) << "kept for correction " << n;
        const FlightPlanWaypoint& after = *Find(Active(), c.record);
        EXPECT_EQ(after.altitudeConstraintType, before.altitudeConstraintType) << n;
        EXPECT_EQ(after.speedConstraint, before.speedConstraint) << n;
        EXPECT_EQ(after.windSpeed, before.windSpeed) << n;
        EXPECT_EQ(fmgc_->GetTakeoffTime(), takeoff) << n;
        // The refused entry still stands in the scratchpad, so the next case needs a fresh start.
        Reset();
    }
    // With both parts out of range neither is stored, and the limit keeps the 230/5000 of SetUp.
    OpenVertRev(L"WPT01");
    Enter(L"400/FL500", L2);
    EXPECT_EQ(Message(), L"ENTRY OUT OF RANGE");
    EXPECT_EQ(fmgc_->GetClimbSpeedLimit(), 230);
    EXPECT_EQ(fmgc_->GetClimbSpeedLimitAltitude(), 5000);
}

TEST_F(VertRev, TheConstraintsShowOnTheFlightPlanInMagenta) {
    // The recorder needs the graphics started and a screen opened before the first recorded draw.
    StartDrawing();
    OpenVertRev(L"WPT02");
    Enter(L"250", L3);
    Enter(L"FL100-", R3);
    Press(L6);
    ASSERT_EQ(mcdu_->GetCurrentPage(), McduPageId::FlightPlan);
    // The returned texts are not used; the call fills recorder_, whose records also hold the
    // colours.
    DrawnTexts();
    const plat::gfx::Color magenta = mcdu_->ColorSlot(McduDisplay::MagentaColor).current;
    bool speed = false, altitude = false;
    for (const plat::gfx::DrawRecord* r : recorder_.Of(plat::gfx::DrawRecord::Op::String)) {
        // Text and colour must match in the same record, and one hit among all the strings is
        // enough. Speed and altitude are separate strings here, and the altitude carries no sign,
        // where VERT REV showed -10000.
        speed |= r->text == L"250 /" && r->brush == magenta;
        altitude |= r->text == L"10000" && r->brush == magenta;
    }
    EXPECT_TRUE(speed);
    EXPECT_TRUE(altitude) << "below the transition altitude the constraint is shown in feet";
}

} // namespace

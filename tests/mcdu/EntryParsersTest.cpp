// The scratchpad and its entry parsers.
#include "display/BoundedText.h"
#include "tests/mcdu/McduFixture.h"

#include <random>

namespace {

// Up to three digits are a flight level and are multiplied by 100, with or without FL: 350 gives
// 35000 and 999 gives 99900. From four digits on the number is in feet, so 1000 stays 1000. Text
// without a number gives -100, and a number too large for an int stops at 2147483647 instead of
// wrapping.
TEST(McduParsers, AltitudeEntries) {
    const struct {
        const wchar_t* text;
        int feet;
    } cases[] = {{L"FL350", 35000}, {L"350", 35000}, {L"35000", 35000}, {L"999", 99900}, {L"1000", 1000},
                 {L"5000", 5000},   {L"ABC", -100},  {L"FL", -100},     {L"", -100},     {L"99999999999999", 2147483647}};
    for (const auto& c : cases)
        EXPECT_EQ(McduDisplay::ParseAltitudeEntry(c.text), c.feet) << std::wstring(c.text).size();
}

// The two flags tell a missing part from a present one, since both texts are plain strings. A
// third part is dropped: 5/6/7 gives 5 and 6.
TEST_F(McduTest, SlashEntriesSplitWithoutLosingTheEntry) {
    const struct {
        const wchar_t* text;
        bool hasFirst;
        const wchar_t* first;
        bool hasSecond;
        const wchar_t* second;
    } cases[] = {{L"/5", false, L"", true, L"5"},
                 {L"5/", true, L"5", false, L""},
                 {L"5/6/7", true, L"5", true, L"6"},
                 {L"5", true, L"5", false, L""}};
    for (const auto& c : cases) {
        mcdu_->SetScratchpad(c.text);
        const McduDisplay::SplitEntry e = mcdu_->SplitScratchpad();
        EXPECT_EQ(e.hasFirst, c.hasFirst) << c.text;
        EXPECT_EQ(e.first, c.first) << c.text;
        EXPECT_EQ(e.hasSecond, c.hasSecond) << c.text;
        EXPECT_EQ(e.second, c.second) << c.text;
        // Splitting only reads the scratchpad, so a caller that refuses the parts still has the
        // whole entry on display.
        EXPECT_EQ(mcdu_->GetScratchpad(), c.text);
    }
}

TEST_F(McduTest, WholeNumberEntries) {
    mcdu_->SetScratchpad(L"123ABC");
    // Leading digits are enough: 123ABC gives 123, and the successful read empties the scratchpad.
    EXPECT_EQ(mcdu_->TakeIntEntry(0), 123);
    EXPECT_FALSE(mcdu_->HasScratchpadText());
    mcdu_->SetScratchpad(L"ABC");
    // -9999 is the answer for an entry that does not start with a number. The text then stays, and
    // asking again gives the same result.
    EXPECT_EQ(mcdu_->TakeIntEntry(0), -9999);
    EXPECT_EQ(mcdu_->GetScratchpad(), L"ABC");
    EXPECT_EQ(mcdu_->TakeIntEntry(0), -9999);
}

TEST_F(McduTest, LatitudeLongitudeEntriesMakeNumberedPilotPoints) {
    // X is not a hemisphere letter, so the whole entry is refused although its digits are valid.
    Type(L"500000N/0080000X");
    Press(RowOf(L"WPT02"));
    EXPECT_EQ(mcdu_->GetScratchpadMessage(), L"FORMAT ERROR");
    EXPECT_EQ(mcdu_->GetScratchpad(), L"500000N/0080000X");
    // CLR takes away the message and uncovers the text, which then has to be cleared separately.
    mcdu_->PressClr();
    mcdu_->ClearScratchpad();
    std::wstring first, second;
    // After each insertion the revised leg is the index of the new point, which is how its
    // generated name is found.
    for (std::wstring* name : {&first, &second}) {
        Type(L"503000N/0083000E");
        Press(RowOf(L"WPT02"));
        ASSERT_EQ(mcdu_->GetScratchpadMessage(), L"");
        *name = Active().GetWaypoint(std::uint32_t(mcdu_->GetRevisedLeg()))->name;
    }
    ASSERT_EQ(first.substr(0, 2), L"LL");
    // Only the step of one is checked, so the test does not depend on the number at which the
    // count starts.
    EXPECT_EQ(std::stoi(second.substr(2)), std::stoi(first.substr(2)) + 1);
    // 50 degrees and 30 minutes are 50 + 30/60 = 50.5 degrees.
    EXPECT_NEAR(Active().GetWaypoint(2)->latitude, 50.5, 1e-6);
    EXPECT_EQ(Active().GetWaypoint(2)->databaseId, -1);
}

// The new number follows the last numbered point of that place in plan order, not the highest one.
// After 01 and 03 comes 04, so gaps are not filled, but after 03 and 01 comes 02. ABCD does not
// count as a numbered ABC, so the third plan starts at 01.
TEST_F(McduTest, PlaceBearingDistancePointsTakeTheNextNumberOfTheirPlace) {
    const struct {
        std::vector<std::wstring> plan;
        const wchar_t* expected;
    } cases[] = {{{L"ABC", L"ABC01", L"ABC03", L"WPT02", L"EDXX"}, L"ABC04"},
                 {{L"ABC", L"ABC03", L"ABC01", L"WPT02", L"EDXX"}, L"ABC02"},
                 {{L"ABC", L"ABCD", L"WPT01", L"WPT02", L"EDXX"}, L"ABC01"}};
    for (const auto& c : cases) {
        BuildPlan(Active(), c.plan);
        Draw();
        FlightPlanWaypoint record;
        FlightPlanWaypoint::Init(&record);
        CopyBounded(record.name, L"ABC");
        record.latitude = 50.0;
        record.longitude = 8.0;
        mcdu_->SetScratchpad(L"ABC/090/10");
        // Parsing stores the part after the place and stops at the list. The test then plays the
        // pick itself by handing over its own ABC record at 50 N 8 E.
        mcdu_->ParseWaypointEntry(&McduDisplay::InsertFplnWaypoint); // several ABC: the list opens
        ASSERT_EQ(mcdu_->GetBearingDistanceText(), L"090/10");
        ASSERT_EQ(mcdu_->ParsePlaceBearingDistance(&record), 1);
        EXPECT_EQ(std::wstring(record.name), c.expected);
        // One minute of latitude is about 1 NM, so 10 NM east at latitude 50 is 10/60/cos(50) =
        // 0.26 degrees of longitude, to about 8.26.
        EXPECT_GT(record.longitude, 8.2) << "10 NM east";
        EXPECT_NEAR(record.latitude, 50.0, 0.01);
        // Clears the entry and leaves the opened list, so that the next plan is drawn on the F-PLN
        // page from a known state.
        mcdu_->ClearScratchpad();
        mcdu_->SetCurrentPage(McduPageId::FlightPlan);
    }
}

TEST_F(McduTest, PlaceBearingEntriesThatCannotBeUsedAreRefused) {
    // The cases cover a bearing that is no number, a negative distance and a bearing beyond the
    // full circle. INF is included because the C library's number parsers accept it as infinity,
    // and here it must fail as a format error.
    const struct {
        const wchar_t* entry;
        const wchar_t* message;
    } cases[] = {{L"WPT01/090", nullptr}, // latitude/longitude form: FORMAT ERROR
                 {L"WPT01/ABC/10", L"FORMAT ERROR"},
                 {L"WPT01/090/-5", L"ENTRY OUT OF RANGE"},
                 {L"WPT01/400/5", L"ENTRY OUT OF RANGE"},
                 {L"WPT01/090/INF", L"FORMAT ERROR"}};
    for (const auto& c : cases) {
        const auto before = NamesOf(Active());
        mcdu_->ClearScratchpad();
        Type(c.entry);
        Press(RowOf(L"WPT02"));
        EXPECT_EQ(mcdu_->GetScratchpadMessage(), c.message ? c.message : L"FORMAT ERROR") << c.entry;
        EXPECT_EQ(mcdu_->GetScratchpad(), c.entry);
        EXPECT_EQ(NamesOf(Active()), before) << c.entry;
        mcdu_->PressClr();
    }
}

TEST_F(McduTest, RadialsThatDoNotCrossAreNotAllowed) {
    mcdu_->SetScratchpad(L"WPT01/090/WPT02/090");
    // The first place goes to the lookup, while the rest of the entry is kept as text and the
    // second place is named in fix 2.
    mcdu_->ParseWaypointEntry(&McduDisplay::InsertFplnWaypoint);
    EXPECT_EQ(mcdu_->GetBearingPlaceBearingText(), L"090/WPT02/090");
    EXPECT_EQ(std::wstring(mcdu_->PlaceBearingFix2().name), L"WPT02");
    // The positions are set by hand: both fixes lie on latitude 50, one degree apart, and both
    // radials point east, so they run along side by side. The parser then returns 0 and shows the
    // message itself.
    mcdu_->PlaceBearingFix1().latitude = 50.0;
    mcdu_->PlaceBearingFix1().longitude = 8.0;
    mcdu_->PlaceBearingFix2().latitude = 50.0;
    mcdu_->PlaceBearingFix2().longitude = 9.0;
    FlightPlanWaypoint record;
    FlightPlanWaypoint::Init(&record);
    EXPECT_EQ(mcdu_->ParsePlaceBearingPlaceBearing(&record), 0);
    EXPECT_EQ(mcdu_->GetScratchpadMessage(), L"NOT ALLOWED");
}

TEST_F(McduTest, TheScratchpadHoldsTwoHundredCharacters) {
    // Both ways in are limited: typing stops taking characters at 200, and a longer text set at
    // once is cut to 200.
    for (int i = 0; i < 250; ++i)
        mcdu_->TypeChar(L'A' + i % 26);
    EXPECT_EQ(mcdu_->GetScratchpad().size(), 200u);
    mcdu_->SetScratchpad(std::wstring(500, L'B'));
    EXPECT_EQ(mcdu_->GetScratchpad().size(), 200u);
    // An entry of full length must also pass through the lookup and end in an ordinary refusal.
    Press(RowOf(L"WPT02"));
    EXPECT_EQ(mcdu_->GetScratchpadMessage(), L"NOT IN DATA BASE");
}

TEST_F(McduTest, ClrDeletesOneCharacterAndTheRestWhenHeld) {
    Type(L"ABCD");
    gEnv.time = 10.0;
    mcdu_->PressClr();
    EXPECT_EQ(mcdu_->GetScratchpad(), L"ABC");
    // 0.9 s after the press nothing more is deleted, while the second press below is held for 1.1
    // s and clears the rest.
    gEnv.time = 10.9;
    mcdu_->UpdateClrHold();
    EXPECT_EQ(mcdu_->GetScratchpad(), L"ABC");
    // Releasing ends the hold. Otherwise the check at 12.0, two seconds after the press, would
    // clear the text.
    mcdu_->ReleaseClr();
    gEnv.time = 12.0;
    mcdu_->UpdateClrHold();
    EXPECT_EQ(mcdu_->GetScratchpad(), L"ABC") << "released early";
    mcdu_->PressClr();
    gEnv.time = 13.1;
    mcdu_->UpdateClrHold();
    EXPECT_EQ(mcdu_->GetScratchpad(), L"");
}

TEST_F(McduTest, MessagesHideTheTextAndClrModeNeedsAnEmptyPrompt) {
    Type(L"ZZZ");
    mcdu_->ShowMessage(L"NOT ALLOWED");
    EXPECT_EQ(mcdu_->GetScratchpadLine(), L"NOT ALLOWED");
    mcdu_->TypeChar(L'Q');
    mcdu_->PressClr();
    EXPECT_EQ(mcdu_->GetScratchpadLine(), L"ZZZ") << "typing was ignored while the message showed";
    mcdu_->ClearScratchpad();
    // With an empty scratchpad CLR switches on the CLR mode, and a second press switches it off
    // again.
    mcdu_->PressClr();
    EXPECT_EQ(mcdu_->GetScratchpadLine(), L"CLR");
    mcdu_->PressClr();
    EXPECT_FALSE(mcdu_->IsClrMode());
    mcdu_->OnMenuKey();
    mcdu_->PressClr();
    EXPECT_FALSE(mcdu_->IsClrMode()) << "MCDU MENU has a prompt line";
    EXPECT_EQ(mcdu_->GetScratchpadLine(), L"SELECT DESIRED SYSTEM");
}

// Random keys on every page: nothing crashes, and the plans stay well formed.
TEST_F(McduTest, RandomKeySequencesOnEveryPageKeepThePlansConsistent) {
    // The fixed seed repeats the same key sequence on every run, so a failure can be reproduced.
    std::mt19937 random(20240611);
    const std::wstring alphabet = L"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/.-+\u0394 ";
    using Key = void (McduDisplay::*)(int);
    const Key pageKeys[] = {&McduDisplay::OnMenuKey,     &McduDisplay::OnInitKey,    &McduDisplay::OnDirKey,
                            &McduDisplay::OnPerfKey,     &McduDisplay::OnProgKey,    &McduDisplay::OnDataKey,
                            &McduDisplay::OnFplnKey,     &McduDisplay::OnRadNavKey,  &McduDisplay::OnFuelPredKey,
                            &McduDisplay::OnAirportKey,  &McduDisplay::OnNextPageKey, &McduDisplay::OnUpArrowKey,
                            &McduDisplay::OnDownArrowKey};
    // The list mixes unique and ambiguous idents, a position and a bearing/distance entry with
    // idents that hold an underscore, a quote or a percent sign, which have a meaning in SQL.
    const std::wstring idents[] = {L"ABC", L"NOF", L"WPT01", L"B_C", L"O'K", L"X%", L"503000N/0083000E", L"NOF/090/12"};
    for (int page = 1; page < kMcduPageCount; ++page) {
        // This is only the starting page; the keys pressed below may lead to others.
        mcdu_->SetCurrentPage(McduPageId(page));
        for (int step = 0; step < 400; ++step) {
            // Four steps in ten type a character. A temporary plan is made in 1 of 80 steps, and
            // the other sevens fall through to the line select keys together with 8 and 9.
            const int action = int(random() % 10);
            if (action < 4) {
                mcdu_->TypeChar(alphabet[random() % alphabet.size()]);
            } else if (action == 4) {
                mcdu_->ClearScratchpad();
                Type(idents[random() % std::size(idents)]);
            } else if (action == 5) {
                mcdu_->PressClr();
            } else if (action == 6) {
                (mcdu_.get()->*pageKeys[random() % std::size(pageKeys)])(0);
            } else if (action == 7 && random() % 8 == 0) {
                fmgc_->CopyActiveToTemporary();
                mcdu_->ShowTemporaryPlan();
            } else {
                mcdu_->PressLineSelectKey(int(random() % 12));
            }
            Draw();
            // Both plans are checked after each key and redraw, so a broken plan is caught at the
            // step that broke it.
            for (const FlightPlan* plan : {fmgc_->GetActivePlan(), fmgc_->GetTemporaryPlan()}) {
                const std::uint32_t count = plan->GetWaypointCount();
                ASSERT_LE(count, FlightPlan::kMaxWaypoints);
                // An empty plan has no last record, and count - 1 would wrap around in the
                // unsigned type.
                if (count == 0)
                    continue;
                ASSERT_EQ(plan->GetWaypoint(count - 1)->legType, LegEndOfPlan) << "page " << page;
                ASSERT_LT(plan->GetArrivalIndex(), count) << "page " << page;
            }
            ASSERT_GE(mcdu_->CurrentPage().scrollOffset, 0);
            ASSERT_LE(mcdu_->GetScratchpad().size(), 200u);
        }
    }
}

} // namespace

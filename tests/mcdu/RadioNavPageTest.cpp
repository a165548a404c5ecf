// RADIO NAV over the navigation database fixture: entries by ident and by frequency, the receivers the
// host tunes, the tune modes the navigation display marks, and the flight management's tuning.
#include "core/SimData.h"
#include "core/TextUtils.h"
#include "tests/mcdu/McduPagesFixture.h"

namespace {

class RadioNavTest : public McduPagesTest {
protected:
    void SetUp() override {
        McduPagesTest::SetUp();
        McduDisplay::ResetProcessState();
        // The FMGC position near the fixture's stations (its VOR ABC stands at 50.0 N 8.0 E).
        SimData::SetUserExperience(0);
        PlaceAircraft(50.05, 8.05);
        fmgc_->Update();
        ASSERT_TRUE(fmgc_->IsPositionValid());
        Show(McduPageId::RadioNav);
        host_.Events().Clear();
    }
    std::string Nav1() {
        Read();
        return SimData::GetNav1FrequencyText();
    }
    int KeyEvents(const char* event) { return host_.Events().Count(simhost::EventKind::Key, event); }
    McduPage& RadioNav() { return Page(McduPageId::RadioNav); }
    static MapItem Navaid(const wchar_t* ident, const wchar_t* frequency) {
        MapItem item;
        std::wcsncpy(item.ident, ident, 9);
        std::wcsncpy(item.frequencyText, frequency, 11);
        item.kind = MapItemVor;
        return item;
    }
};

} // namespace

TEST_F(RadioNavTest, Vor1FrequencyEntries) {
    const struct {
        const wchar_t* entry;
        const wchar_t* message;
        const char* nav1;
        const wchar_t* vor1Text;
    } cases[] = {
        {L"113.45", L"", "113.450", L"ABC/"},
        {L"108.00", L"", "108.000", L"X%/"},     // two stations: the nearer one
        {L"117.95", L"", "117.950", L"- - -/"},  // no station on it
        {L"118.00", L"FORMAT ERROR", nullptr, nullptr},
        {L"107.99", L"FORMAT ERROR", nullptr, nullptr},
        {L"1ABC", L"FORMAT ERROR", nullptr, nullptr},  // no ident: it does not begin with a letter
        {L"108ABC", L"FORMAT ERROR", nullptr, nullptr}, // a frequency is the whole entry
        {L"11.3.45", L"FORMAT ERROR", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ToNarrowText(c.entry));
        Reset();
        const std::string before = Nav1();
        Enter(c.entry, L1);
        EXPECT_EQ(Message(), c.message);
        if (!c.nav1) {
            EXPECT_EQ(Nav1(), before) << "a refused entry tunes nothing";
            EXPECT_EQ(Scratchpad(), c.entry);
            continue;
        }
        EXPECT_EQ(Nav1(), c.nav1);
        EXPECT_EQ(mcdu_->GetVor1Text(), c.vor1Text);
        EXPECT_EQ(mcdu_->GetIlsText(), L"- - -/") << "the receiver is no ILS now";
        EXPECT_EQ(mcdu_->GetVor1TuneMode(), 1);
        EXPECT_FALSE(mcdu_->HasScratchpadText());
    }
    // The frequency the pilot typed is large, the station found small: one line of two parts.
    Draw();
    EXPECT_TRUE(RadioNav().hidden[L1]);
    EXPECT_EQ(LineText(McduPageId::RadioNav, L1), L"- - -/117.950");
}

TEST_F(RadioNavTest, IdentsTuneTheStationAndSeveralAskWhichOne) {
    Enter(L"ABC", L1); // the VOR ABC; the VOR-DME of that ident has no VHF frequency
    EXPECT_EQ(Nav1(), "113.450");
    EXPECT_EQ(mcdu_->GetVor1Text(), L"ABC/");
    EXPECT_STREQ(fmgc_->GetVor1Navaid()->ident, L"ABC");
    EXPECT_EQ(mcdu_->GetCurrentPage(), McduPageId::RadioNav);

    Enter(L"ZZZ", R1);
    EXPECT_EQ(Message(), L"NOT IN DATA BASE");
    EXPECT_EQ(Scratchpad(), L"ZZZ");
    Reset();

    Enter(L"ABC", L3);
    EXPECT_EQ(Nav1(), "110.300");
    EXPECT_EQ(mcdu_->GetIlsText(), L"ABC/");
    EXPECT_EQ(mcdu_->GetVor1Text(), L"- - -/");

    // Two VORs of one ident open DUPLICATE NAMES, whose pick tunes it.
    AddRows("INSERT INTO Navaids (ID, Ident, Name, Type, Freq, Channel, Latitude, Longtitude, Elevation)"
                         " VALUES (20, 'TWO', 'NORTH', 1, 18223104, NULL, 51.0, 8.0, 0),"
                         " (21, 'TWO', 'SOUTH', 1, 18227200, NULL, 49.0, 8.0, 0);");
    Enter(L"TWO", R1);
    EXPECT_EQ(mcdu_->GetCurrentPage(), McduPageId::DuplicateNames);
    ASSERT_EQ(mcdu_->GetCandidateCount(), 2);
    Press(L2); // SOUTH, 116.20
    EXPECT_EQ(mcdu_->GetCurrentPage(), McduPageId::RadioNav);
    Read();
    EXPECT_STREQ(SimData::GetNav2FrequencyText(), "116.200");
    EXPECT_EQ(mcdu_->GetVor2Text(), L"/TWO");
    EXPECT_EQ(mcdu_->GetVor2TuneMode(), 1);
}

TEST_F(RadioNavTest, ClearAndCourseFollowTheTuneMode) {
    Enter(L"5", L2);
    EXPECT_EQ(Message(), L"NOT ALLOWED") << "the flight management tunes VOR1";
    Reset();

    Enter(L"113.45", L1);
    host_.Events().Clear();
    Enter(L"5", L2);
    EXPECT_EQ(KeyEvents("0x100B4 5"), 1);
    Read();
    Draw();
    EXPECT_EQ(LineText(McduPageId::RadioNav, L2), L"005");
    EXPECT_EQ(LineText(McduPageId::RadioNav, L4), L"005");

    // CLR on a pilot's VOR1 gives it back to the flight management, which tunes one nearby.
    mcdu_->PressClr();
    ASSERT_TRUE(mcdu_->IsClrMode());
    Press(L1);
    EXPECT_FALSE(mcdu_->IsClrMode());
    EXPECT_EQ(mcdu_->GetVor1TuneMode(), 0);
    EXPECT_TRUE(mcdu_->IsVor1Automatic());
    // On an automatic VOR1 CLR only ends the clear mode.
    mcdu_->PressClr();
    host_.Events().Clear();
    Press(L1);
    EXPECT_FALSE(mcdu_->IsClrMode());
    EXPECT_EQ(KeyEvents("0x100AC"), 0);
}

TEST_F(RadioNavTest, AdfByFrequencyOrIdent) {
    Enter(L"/350", L5);
    Read();
    EXPECT_STREQ(SimData::GetAdfFrequencyText(), "0350.00");
    EXPECT_EQ(mcdu_->GetAdfText(), L"ABC/");
    Draw();
    EXPECT_EQ(LineText(McduPageId::RadioNav, L5), L"ABC/350.00") << "without the leading 0";

    host_.Events().Clear();
    Enter(L"ABC/500", L5);
    EXPECT_EQ(KeyEvents("0x1024A 13568"), 1) << "the NDB ABC on 350 kHz, not 500";
    Reset();
    for (const wchar_t* refused : {L"/0", L"/2000", L"/ABC"}) {
        SCOPED_TRACE(ToNarrowText(refused));
        Reset();
        Enter(refused, L5);
        EXPECT_EQ(Message(), L"FORMAT ERROR");
    }
    Reset();
    const bool bfo = mcdu_->IsAdfBfoSelected();
    Press(L6);
    EXPECT_NE(mcdu_->IsAdfBfoSelected(), bfo);
    EXPECT_EQ(LineText(McduPageId::RadioNav, L6), bfo ? L"ADF BFO" : L"~ADF BFO");
}

TEST_F(RadioNavTest, FlightManagementTuningActsOnlyOnAutomaticReceivers) {
    mcdu_->AutoTuneVor1(Navaid(L"FFM", L"114.200"), 250);
    EXPECT_EQ(Nav1(), "114.200") << "the first tuning acts whatever the mode";
    EXPECT_EQ(mcdu_->GetVor1Text(), L"FFM/");
    EXPECT_EQ(KeyEvents("0x100B4 250"), 1);
    EXPECT_STREQ(fmgc_->GetVor1Navaid()->ident, L"FFM");

    Enter(L"113.45", L1);
    mcdu_->AutoTuneVor1(Navaid(L"RID", L"112.100"), -1);
    EXPECT_EQ(Nav1(), "113.450") << "the pilot's tuning stays";

    // A departure ILS is tuned while VOR1 is automatic, and counts as automatic.
    mcdu_->ResetVor1Tuning();
    EXPECT_TRUE(mcdu_->IsVor1Automatic());
    MapItem ils = Navaid(L"IFR", L"110.300");
    ils.kind = MapItemIls;
    mcdu_->AutoTuneIls(ils, 249);
    EXPECT_EQ(Nav1(), "110.300");
    EXPECT_EQ(mcdu_->GetIlsText(), L"IFR/");
    EXPECT_EQ(mcdu_->GetVor1Text(), L"- - -/");
    EXPECT_EQ(mcdu_->GetVor1TuneMode(), 0);

    mcdu_->AutoTuneVor2(Navaid(L"ASP", L"115.700"), -1);
    Read();
    EXPECT_STREQ(SimData::GetNav2FrequencyText(), "115.700");
    EXPECT_EQ(mcdu_->GetVor2Text(), L"/ASP");
}

TEST_F(RadioNavTest, PanelBackupMarksTheReceiverOnce) {
    Enter(L"113.45", L1);
    mcdu_->SetVor1RmpBackup();
    mcdu_->SetVor1RmpBackup();
    EXPECT_EQ(mcdu_->GetVor1TuneMode(), 2);
    EXPECT_EQ(mcdu_->GetVor1Text(), L"ABC/") << "one '/' however often the panel takes over";
    EXPECT_EQ(mcdu_->GetIlsText(), L"- - -/");
    mcdu_->SetAdfRmpBackup();
    mcdu_->SetAdfRmpBackup();
    EXPECT_EQ(std::wstring(mcdu_->GetAdfText()).find(L"//"), std::wstring::npos);
    // The page takes the ident the receiver reads.
    host_.State().SetTokenText(*simhost::SimState::TokenIdByName("NAV1_IDENT"), "RMP");
    Read();
    Draw();
    EXPECT_EQ(mcdu_->GetVor1Text(), L"RMP/");
}

TEST_F(RadioNavTest, RebuiltPagesRefillFromTheReceivers) {
    Enter(L"113.45", L1);
    mcdu_->BuildMcduPages();
    EXPECT_EQ(mcdu_->GetVor1Text(), L"");
    Read();
    Show(McduPageId::RadioNav);
    EXPECT_EQ(mcdu_->GetVor1Text(), L"ABC/") << "the receiver's frequency names its station again";
    EXPECT_TRUE(mcdu_->IsVor1Automatic());
    EXPECT_TRUE(RadioNav().smallFont[L1]) << "both parts the flight management's";
    EXPECT_EQ(LineText(McduPageId::RadioNav, R1), L"111.350/- - -");
}

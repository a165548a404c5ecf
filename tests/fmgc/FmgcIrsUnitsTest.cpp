/*
 * Checks the FMGC's IRS alignment, display units, entry defaults and automatic VOR tuning. Inputs
 * are put into the peers' structure and taken up by Frame, whose argument is the time that passes;
 * results come back through the accessors or the peers' records of messages and tunings. The
 * tuning tests add a small navigation database in a temporary directory, which must be open before
 * stations can be found.
 */
#include "tests/fmgc/FmgcTestSupport.h"

#include "core/Random.h"
#include "platform/db/Database.h"
#include "platform/files/Files.h"

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using IrsTest = FmgcTest;

TEST_F(IrsTest, AlignmentTakesTheAlignmentTimeAndShiftsThePositionUntilAirborne) {
    FmgcInputs& in = peers_.in;
    in.latitude = 50.0;
    in.longitude = 8.0;
    in.irsAlignmentTime = 60;
    // Two NM are 2/60 degree of latitude; dividing by 0.6428, the cosine of 50 degrees, gives
    // about 0.052 degree of longitude.
    const double entered[2] = {50.0, 8.0 - 2.0 / 60.0 / 0.6428}; // about 2 NM west
    fmgc_->UpdateIrsAlignment(entered);
    EXPECT_EQ(fmgc_->GetIrsAlignmentState(), IrsAligning);
    EXPECT_FALSE(fmgc_->IsPositionValid());

    Frame(30.0);
    EXPECT_NEAR(fmgc_->GetRemainingAlignmentTime(), 30.0, 1e-9);
    ASSERT_FALSE(peers_.alignMessages.empty());
    EXPECT_EQ(peers_.alignMessages.back(), 6) << "1 + trunc(10 x 30 / 60) minutes on the memo";
    // 30 + 29 seconds leave one of the 60, so the state must still be aligning; the next second
    // completes it.
    Frame(29.0);
    EXPECT_EQ(fmgc_->GetIrsAlignmentState(), IrsAligning);
    Frame(1.0);
    EXPECT_EQ(fmgc_->GetIrsAlignmentState(), IrsAligned);
    EXPECT_EQ(fmgc_->GetRemainingAlignmentTime(), 0.0);
    for (int unit = 0; unit < 3; ++unit)
        EXPECT_EQ(fmgc_->IsIrAligned(unit), 1);
    EXPECT_TRUE(fmgc_->IsPositionValid());

    Frame();
    // The entered position differs from the simulator's by an offset. It is kept on the ground and
    // dropped in the air, which brings the longitude back to 8.0.
    EXPECT_NEAR(fmgc_->GetPosition()[1], entered[1], 1e-9) << "on the ground the aligned position stands";
    in.onGround = false;
    Frame();
    EXPECT_EQ(fmgc_->GetPosition()[1], 8.0) << "airborne, the offset goes";
    EXPECT_EQ(fmgc_->GetPositionOffset()[1], 0.0);
}

TEST_F(IrsTest, ModeSelectorsOffResetAndOnAgainDoesNotRealign) {
    fmgc_->UpdateIrsAlignment(fmgc_->GetPosition());
    Frame(61.0);
    ASSERT_EQ(fmgc_->GetIrsAlignmentState(), IrsAligned);
    fmgc_->SetAdirsMode(1, 0);
    EXPECT_EQ(fmgc_->IsIrAligned(1), 0);
    EXPECT_EQ(fmgc_->IsIrAligned(0), 1);
    // Units 0 and 2 join unit 1, which is already off; with all three off the whole alignment is
    // lost.
    fmgc_->SetAdirsMode(0, 0);
    fmgc_->SetAdirsMode(2, 0);
    Frame();
    EXPECT_EQ(fmgc_->GetIrsAlignmentState(), IrsOff);
    EXPECT_FALSE(fmgc_->IsPositionValid());
    // Switching a unit on sets its mode but starts no alignment, so even 100 seconds change
    // nothing. UpdateIrsAlignment has to be called for that.
    fmgc_->SetAdirsMode(0, 1);
    Frame(100.0);
    EXPECT_EQ(fmgc_->GetIrsAlignmentState(), IrsOff);
    EXPECT_EQ(fmgc_->GetAdirsMode(0), 1);
    EXPECT_EQ(fmgc_->GetAdirsMode(7), 0) << "no unit 7";
}

TEST_F(IrsTest, WithoutUserExperienceThePositionIsTheSimulators) {
    peers_.in.userExperience = 0;
    peers_.in.latitude = 12.5;
    Frame();
    EXPECT_TRUE(fmgc_->IsPositionValid());
    EXPECT_EQ(fmgc_->GetPosition()[0], 12.5);
}

TEST(UnitSystemTest, PreferenceZeroIsFmgcOne) {
    // The two numberings are reversed, so a preference must go through this function before
    // SetUnitSystem.
    EXPECT_EQ(FmgcUnitSystemFromPreference(0), 1);
    EXPECT_EQ(FmgcUnitSystemFromPreference(1), 0);
}

using UnitsTest = FmgcTest;

TEST_F(UnitsTest, DisplayUnitsConvertAtTheAccessors) {
    fmgc_->SetUnitSystem(FmgcUnitSystemFromPreference(1));
    EXPECT_EQ(fmgc_->GetUnitFactor(), 0.4536);
    // Entered as 1 pound and stored as 0.4536 kg; the getter divides by the factor again. Changing
    // the unit system alters the reading, not the stored amount.
    fmgc_->SetTaxiFuel(1.0);
    EXPECT_NEAR(fmgc_->GetTaxiFuel(), 1.0, 1e-12);
    fmgc_->SetUnitSystem(FmgcUnitSystemFromPreference(0));
    EXPECT_NEAR(fmgc_->GetTaxiFuel(), 0.4536, 1e-12) << "453.6 g stored as kilograms";

    peers_.in.totalWeightKg = 300000.0;
    // The frame makes 300000 kg the simulator weight against which the entry below is held.
    Frame();
    fmgc_->SetUnitSystem(0);
    // 600000 lb x 0.4536 is 272160 kg, 27840 below the simulator. That difference stays, so 299000
    // kg later gives 271160.
    fmgc_->SetGrossWeight(600000.0);
    EXPECT_NEAR(fmgc_->GetGrossWeightKg(), 272160.0, 1e-6);
    peers_.in.totalWeightKg = 299000.0;
    Frame();
    EXPECT_NEAR(fmgc_->GetGrossWeightKg(), 271160.0, 1e-6) << "the gross weight follows the simulator's";
}

// Percent and fuel are worked out from each other through the trip fuel. Without one, the
// counterpart stays at -1, the mark for no value.
TEST_F(UnitsTest, RouteReserveWithoutTripFuelComputesNothing) {
    fmgc_->SetRouteReserveFuel(2000.0);
    EXPECT_EQ(fmgc_->GetRouteReservePercent(), -1.0);
    fmgc_->SetRouteReservePercent(5.0);
    EXPECT_EQ(fmgc_->GetRouteReserveFuel(), -1.0);
}

TEST_F(UnitsTest, EntriesFromTheSimulatorWithoutUserExperience) {
    peers_.in.zeroFuelWeightKg = 250000.0;
    Frame();
    // With user experience on, the pilot's entries stay unset at -1 until made; with it off, they
    // are filled in.
    EXPECT_EQ(fmgc_->GetZeroFuelWeight(), -1.0);
    EXPECT_EQ(fmgc_->GetFlexTemp(), -1);
    EXPECT_FALSE(fmgc_->HasFlexTemp());
    peers_.in.userExperience = 0;
    Frame();
    EXPECT_EQ(fmgc_->GetZeroFuelWeight(), 250000.0);
    EXPECT_EQ(fmgc_->GetFlexTemp(), 41);
    fmgc_->SetFlexTemp(50);
    EXPECT_EQ(fmgc_->GetFlexTemp(), 50);
    fmgc_->SetReductionAltitude(0);
    EXPECT_EQ(fmgc_->GetReductionAltitude(), 1500) << "THR RED 0 takes the default";
    fmgc_->SetPreselectedClimbMach(0.78);
    // A preselected Mach leaves no preselected speed beside it.
    EXPECT_EQ(fmgc_->GetPreselectedClimbSpeed(), -1);
}

// A navigation database with only the stations table, in a temporary simulator root.
class AutoTuneTest : public FmgcTest {
protected:
    void SetUp() override {
        FmgcTest::SetUp();
        // The process id keeps test processes running at the same time out of each other's
        // directories.
        root_ = std::filesystem::temp_directory_path() / ("fmgc-test-" + std::to_string(getpid()));
        std::filesystem::create_directories(root_ / "Tovra" / "NavDB");
        previousRoot_ = plat::files::Root();
        plat::files::SetRoot(root_);
        peers_.in.userExperience = 0;
        peers_.in.latitude = 50.0;
        peers_.in.longitude = 8.0;
        Frame();
        // A fixed seed makes the random choice of stations the same on each run.
        SeedRandom(7);
    }
    void TearDown() override {
        // The database is closed before its directory is removed, and the global pointer goes back
        // to its former value so that later tests do not see a destroyed object.
        database_.reset();
        gNavDatabase = previousDatabase_;
        plat::files::SetRoot(previousRoot_);
        std::filesystem::remove_all(root_);
        FmgcTest::TearDown();
    }

    // Stations: (ident, type, packed frequency, latitude, longitude).
    void Open(const std::string& rows) {
        {
            // The block ends the writing connection before NavDatabase opens the same file.
            plat::db::Connection db;
            ASSERT_TRUE(db.Open(root_ / "Tovra" / "NavDB" / "nd.mdb", plat::db::OpenMode::ReadWrite));
            ASSERT_TRUE(
                db.ExecuteScript("CREATE TABLE config (key TEXT, val TEXT);"
                                 "CREATE TABLE Navaids (ID INTEGER, Ident TEXT, Name TEXT, Type INTEGER,"
                                 " Freq INTEGER, Channel TEXT, Latitude REAL, Longtitude REAL,"
                                 " Elevation INTEGER);" +
                                 rows))
                << db.LastError();
        }
        database_ = std::make_unique<NavDatabase>();
        ASSERT_FALSE(database_->HasFailed());
        // Saved so that TearDown can restore it. Call Open once per test: a second call would save
        // the first call's destroyed database here.
        previousDatabase_ = gNavDatabase;
        gNavDatabase = database_.get();
    }

    std::filesystem::path root_;
    std::filesystem::path previousRoot_;
    std::unique_ptr<NavDatabase> database_;
    NavDatabase* previousDatabase_ = nullptr;
};

// NEAR lies about 17 NM away: 12 north and 11.6 east. The other three rows each fail one
// condition, so a single candidate remains and both receivers get it.
TEST_F(AutoTuneTest, OneVorInRangeTunesBothReceivers) {
    Open("INSERT INTO Navaids VALUES (1, 'NEAR', '', 1, 18040064, NULL, 50.2, 8.3, 300),"
         " (2, 'FAR', '', 1, 18040064, NULL, 51.0, 8.0, 0),"   // 60 NM north
         " (3, 'NDB', '', 5, 18040064, NULL, 50.0, 8.1, 0),"   // not a VOR
         " (4, 'COM', '', 1, 18350080, NULL, 50.0, 8.1, 0);"); // 118.00 MHz: not a NAV frequency
    fmgc_->AutoTuneNearbyVors();
    ASSERT_EQ(peers_.tunedVors.size(), 2u);
    EXPECT_EQ(peers_.tunedVors[0], (std::pair<int, std::wstring>{1, L"NEAR"}));
    EXPECT_EQ(peers_.tunedVors[1], (std::pair<int, std::wstring>{2, L"NEAR"}));
}

TEST_F(AutoTuneTest, NoVorInRangeTunesNothing) {
    Open("INSERT INTO Navaids VALUES (2, 'FAR', '', 1, 18040064, NULL, 51.0, 8.0, 0);");
    fmgc_->AutoTuneNearbyVors();
    EXPECT_TRUE(peers_.tunedVors.empty());
}

TEST_F(AutoTuneTest, ManyStationsStayWithinTheTableAndTwoDifferentArePicked) {
    // All 1500 stations sit at the aircraft's position, so distance rules none out and the size of
    // the candidate table is the limit.
    std::string rows = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1500)"
                       " INSERT INTO Navaids SELECT i, 'V' || i, '', 1, 18040064, NULL, 50.0, 8.0, 0 FROM n;";
    Open(rows);
    for (int run = 0; run < 20; ++run)
        fmgc_->AutoTuneNearbyVors();
    ASSERT_EQ(peers_.tunedVors.size(), 40u);
    // Each run tunes two receivers, so the records come in pairs: 20 runs make 40.
    for (std::size_t k = 0; k < peers_.tunedVors.size(); k += 2) {
        EXPECT_NE(peers_.tunedVors[k].second, peers_.tunedVors[k + 1].second);
        // Names are V and the row number, so this shows that picks come from the first
        // kVorCandidates rows.
        EXPECT_LE(std::stoi(peers_.tunedVors[k].second.substr(1)), Fmgc::kVorCandidates);
    }
}

TEST_F(AutoTuneTest, NothingWithoutAValidPositionOrDatabase) {
    fmgc_->AutoTuneNearbyVors();
    EXPECT_TRUE(peers_.tunedVors.empty()) << "no database";
    Open("INSERT INTO Navaids VALUES (1, 'NEAR', '', 1, 18040064, NULL, 50.2, 8.3, 300);");
    // The station is still in range; the missing IRS alignment alone now prevents the tuning.
    peers_.in.userExperience = 1;
    Frame();
    fmgc_->AutoTuneNearbyVors();
    EXPECT_TRUE(peers_.tunedVors.empty()) << "IRS not aligned";
}

} // namespace

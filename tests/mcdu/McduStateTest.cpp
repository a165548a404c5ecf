// The MCDU's part of the flight state file: what SaveState writes, and what LoadState makes of the
// keys it finds (and of the ones it does not) after the flight management has restored its part.
#include "core/Preferences.h"
#include "platform/files/Files.h"
#include "platform/profile/Profile.h"
#include "tests/mcdu/McduPagesFixture.h"

#include <fstream>

namespace {

// Shared by Write, Key and the save and load calls, so that all of them work on the same state
// file.
const std::string kPath = Preferences::GetFmgcStatePath();

class McduStateTest : public McduPagesTest {
protected:
    // The folder must exist first, because a file stream creates none. The stream is a temporary
    // that closes at the end of the statement, so LoadState finds the complete text, and each call
    // replaces what the file held.
    void Write(const std::string& text) {
        plat::files::CreateFolders(Preferences::GetFmgcFolder());
        std::ofstream(plat::files::Resolve(kPath)) << text;
    }
    // The default can't be mistaken for a saved value, so a key that was never written differs
    // from one saved as 0 or as empty.
    std::string Key(const char* section, const char* key) {
        return plat::ini::GetString(kPath, section, key, "<missing>");
    }
    McduPage& TakeOff() { return Page(McduPageId::PerfTakeOff); }
    McduPage& InitA() { return Page(McduPageId::InitA); }
};

} // namespace

TEST_F(McduStateTest, SavesTheInitEntriesAndThePerfAltitudes) {
    mcdu_->SetCoRouteName(L"EDDFEDDM01");
    mcdu_->SetFlightNumber(L"ORV_123");
    // The arguments are reduction, then acceleration: only the reduction altitude counts as
    // entered, hence 0 and 1 in the file below.
    mcdu_->SetAltitudesGenerated(false, true);
    fmgc_->SetReductionAltitude(2500);
    fmgc_->SetTransitionAltitude(5000);
    // The entered mark of 4L is saved inverted, as TransitionAltitudeGenerated=0.
    TakeOff().entered[L4] = 1;
    mcdu_->SaveState(kPath);
    EXPECT_EQ(Key("MCDU", "CoRte"), "EDDFEDDM01");
    EXPECT_EQ(Key("MCDU", "FlightNumber"), "ORV 123") << "'_' is written as a blank";
    EXPECT_EQ(Key("FMGC", "ReductionAltitude"), "2500");
    EXPECT_EQ(Key("FMGC", "ReductionAltitudeGenerated"), "0");
    EXPECT_EQ(Key("FMGC", "AccelerationAltitudeGenerated"), "1");
    EXPECT_EQ(Key("FMGC", "TransitionAltitude"), "5000");
    EXPECT_EQ(Key("FMGC", "TransitionAltitudeGenerated"), "0");

    // Both saves write to [FMGC]. The second must add its keys without dropping those of the
    // first, so V1 is read back after the MCDU has saved.
    fmgc_->SaveFmgcState(kPath);
    mcdu_->SaveState(kPath);
    EXPECT_EQ(Key("FMGC", "V1"), "-1") << "the two saves share the section";
    EXPECT_EQ(Key("FMGC", "ReductionAltitude"), "2500");
}

TEST_F(McduStateTest, RestoresEntriesAndTheirEnteredLines) {
    // A restored transition altitude counts as entered when it differs from the default: 5000
    // does, 18000 doesn't. For the reduction flag, 0 means entered, while -3 reads as generated,
    // just like a missing key.
    const struct {
        const char* file;
        int transition;
        bool transEntered;
        bool reductionGenerated;
    } cases[] = {
        {"[FMGC]\nTransitionAltitude=18000\n", 18000, false, true},
        {"[FMGC]\nTransitionAltitude=5000\nReductionAltitudeGenerated=0\n", 5000, true, false},
        {"[FMGC]\nReductionAltitudeGenerated=-3\n", 18000, false, true},
        {"", 18000, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // The pages are built anew for each row, so that the entered mark of the 5000 row can't
        // carry over into the next one, which expects none.
        mcdu_->BuildMcduPages();
        Write(c.file);
        mcdu_->LoadState(kPath);
        EXPECT_EQ(fmgc_->GetTransitionAltitude(), c.transition);
        EXPECT_EQ(TakeOff().entered[L4] != 0, c.transEntered);
        EXPECT_EQ(mcdu_->IsReductionAltitudeGenerated(), c.reductionGenerated);
        EXPECT_TRUE(mcdu_->IsAccelerationAltitudeGenerated()) << "missing: generated";
        EXPECT_EQ(fmgc_->GetReductionAltitude(), fmgc_->GetDefaultReductionAltitude()) << "missing: the default";
    }

    Write("[MCDU]\nCoRte=EDDFEDDM01\nFlightNumber=ORV123\n");
    // These values are set in the FMGC and are not in the file. LoadState marks 1L and 4R as
    // entered from what the FMGC holds, and 2L stays unmarked because no VR was set.
    fmgc_->SetV1(140);
    fmgc_->SetFlexTemp(45);
    mcdu_->LoadState(kPath);
    EXPECT_EQ(mcdu_->GetCoRouteName(), L"EDDFEDDM01");
    EXPECT_TRUE(InitA().entered[L1]);
    EXPECT_EQ(mcdu_->GetFlightNumber(), L"ORV123");
    EXPECT_TRUE(InitA().entered[L3]);
    EXPECT_TRUE(TakeOff().entered[L1]);
    EXPECT_FALSE(TakeOff().entered[L2]);
    EXPECT_TRUE(TakeOff().entered[R4]);
    // The restored plan's airports on INIT A, its position to align on.
    Show(McduPageId::InitA);
    EXPECT_EQ(LineText(McduPageId::InitA, R1), L"ABC/EDXX");
    EXPECT_EQ(LineText(McduPageId::InitA, L1), L"EDDFEDDM01");
    EXPECT_DOUBLE_EQ(mcdu_->GetInitPosition()[0], Active().GetDepartureWaypoint()->latitude);
    EXPECT_TRUE(InitA().entered[R3]) << "ALIGN IRS offered: the IRS are not aligned";
}

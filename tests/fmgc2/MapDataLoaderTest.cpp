/*
 * Drives MapDataLoader through a subclass whose frame inputs the tests set by hand, against a
 * small database written into a temporary root. Open writes the rows and builds the loader. Frame
 * then runs one Update and waits for the worker, so a load begun in one frame is finished before
 * the next, whose Update makes its items visible. Most checks compare the load count, the re-tune
 * count and the item list after a scripted change. The last tests call Update without waiting, so
 * that the worker really overlaps the frames or the destructor.
 */
#include "fmgc/MapDataLoader.h"
#include "tests/navdb/TestRoot.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <cmath>
#include <thread>

#include <memory>
#include <string>

namespace {

// One degree of longitude on the equator is 60 NM on the geodesy's sphere.
constexpr double kDegreesPerNm = 1.0 / 60.0;

// A loader whose frame readings the test scripts; it counts the VOR re-tunes.
class ScriptedLoader : public MapDataLoader {
public:
    FrameInputs in;
    int retunes = 0;

    ScriptedLoader() {
        in.positionValid = true;
        in.hasSharedBlock = true;
        in.rangeNm = 40.0f;
        in.airports = in.vors = in.ndbs = in.waypoints = true;
    }
    // One frame, the worker finished before the next.
    void Frame() {
        // The wait comes after the update, so results of a load started here are complete but not
        // yet taken. A test needs a second Frame before it can see the items.
        Update();
        WaitForWorker();
    }

protected:
    FrameInputs ReadFrame() override { return in; }
    void AutoTuneVors() override { ++retunes; }
};

// n airports on a line north of the equator, then two stations of each family and two waypoints.
std::string MapRows(int airports) {
    std::string sql = "INSERT INTO config (key, val) VALUES ('CycleName', '1310');\n";
    // The spacing keeps a long row inside the query box: airport 1199 lies at 0.0002 * 1199 = 0.24
    // degrees north, while a 40 NM range reaches about 0.47 degrees.
    for (int k = 0; k < airports; ++k)
        sql += "INSERT INTO Airports (ID, ICAO, Name, Latitude, Longtitude, Elevation) VALUES (" +
               std::to_string(k + 1) + ", 'A" + std::to_string(k) + "', 'FIELD', " +
               std::to_string(0.0002 * k) + ", 0.1, 100);\n";
    // Frequencies are stored as hex digits: 18040064 is 0x01134500, which the first test reads
    // back as 113.450. VOB has a channel and no frequency, so its text must be derived from 017X.
    // FAR, at 5/5 degrees, lies outside the box around 0/0 and must not appear in any list.
    sql +=
        "INSERT INTO Navaids (ID, Ident, Name, Type, Freq, Channel, Latitude, Longtitude, Elevation) VALUES "
        "(1, 'VOA', 'VOR A', 1, 18040064, NULL, 0.1, 0.1, 0), (2, 'VOB', 'VOR B', 3, NULL, '017X', 0.1, 0.2, "
        "0), "
        "(3, 'NDA', 'NDB A', 5, 55574528, NULL, -0.1, 0.1, 0), (4, 'NDB', 'NDB B', 7, 55574528, NULL, -0.1, "
        "0.2, 0), "
        "(5, 'FAR', 'FAR AWAY', 1, 18040064, NULL, 5.0, 5.0, 0);\n";
    sql += "INSERT INTO Waypoints (ID, Ident, Name, Latitude, Longtitude) VALUES (1, 'WPA', '', 0.2, -0.1), "
           "(2, 'WPB', '', 0.2, -0.2);\n";
    return sql;
}

class MapDataLoaderTest : public ::testing::Test {
protected:
    void Open(int airports) {
        // The database is written before the loader exists, so it is in place whenever the loader
        // opens it.
        root_.WriteDatabase(MapRows(airports));
        loader_ = std::make_unique<ScriptedLoader>();
    }
    std::wstring Idents() const {
        std::wstring idents;
        for (int i = 0; i < loader_->GetItemCount(); ++i)
            idents += std::wstring(loader_->GetItem(i)->ident) + L" ";
        return idents;
    }

    // Declared before the loader, so it is destroyed after it. The worker has therefore ended
    // before the temporary root goes away.
    TestRoot root_;
    std::unique_ptr<ScriptedLoader> loader_;
};

} // namespace

TEST_F(MapDataLoaderTest, ParkedAircraftLoadsOnceAndTheItemsComeOnTheNextFrame) {
    Open(3);
    loader_->Frame();
    EXPECT_EQ(loader_->GetLoadCount(), 1);
    EXPECT_EQ(loader_->retunes, 1) << "the first load re-tunes the VORs";
    EXPECT_EQ(loader_->GetItemCount(), 0) << "items are taken by the gauge thread's next frame";
    // Position and layers stay the same, so these frames take the finished items once and must not
    // start another load.
    for (int frame = 0; frame < 20; ++frame)
        loader_->Frame();
    EXPECT_EQ(loader_->GetLoadCount(), 1);
    // The order is fixed by family: airports, VORs, NDBs, waypoints. The index checks below depend
    // on it, with item 3 being VOA and item 5 NDA.
    EXPECT_EQ(Idents(), L"A0 A1 A2 VOA VOB NDA NDB WPA WPB ");
    const MapItem* vor = loader_->GetItem(3);
    EXPECT_EQ(vor->kind, MapItemVor);
    EXPECT_EQ(std::wstring(vor->frequencyText), L"113.450");
    EXPECT_EQ(std::wstring(loader_->GetItem(4)->frequencyText), L"108.000") << "channel 017X";
    EXPECT_EQ(loader_->GetItem(5)->kind, MapItemNdb);
    EXPECT_EQ(loader_->GetItem(0)->kind, MapItemAirport);
    EXPECT_EQ(loader_->GetItem(7)->kind, MapItemWaypoint);
    // Nine items occupy indexes 0 to 8, so 9 is the first one past the end. Both ends of the range
    // answer with null.
    EXPECT_EQ(loader_->GetItem(9), nullptr);
    EXPECT_EQ(loader_->GetItem(-1), nullptr);
}

TEST_F(MapDataLoaderTest, QueryBoxHasItsCornersAtTheRangeOnTheDiagonal) {
    Open(1);
    loader_->in.latitude = 10.0;
    loader_->in.longitude = 20.0;
    loader_->Frame();
    const NavBox& box = loader_->GetLastBox();
    // The range is half the diagonal, not half the side: 40 NM is 0.667 degrees, and divided by
    // the square root of 2 gives 0.471.
    const double half = 40.0 * kDegreesPerNm / std::sqrt(2.0);
    EXPECT_NEAR(box.south, 10.0 - half, 0.01);
    EXPECT_NEAR(box.north, 10.0 + half, 0.01);
    // At latitude 10 a degree of longitude is shorter by cos 10 = 0.985, so the box needs about
    // 0.479 degrees each way, more than the 0.471 used for latitude.
    EXPECT_LT(box.west, 20.0 - half);
    EXPECT_GT(box.east, 20.0 + half);
    EXPECT_NEAR(box.east - 20.0, 20.0 - box.west, 0.01);
}

struct MoveCase {
    double nm;
    bool loads;
};

class MapDataLoaderMoveTest : public MapDataLoaderTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MapDataLoaderMoveTest, MoreThanTenMilesFromTheLastLoadStartsALoadAndRetunes) {
    Open(1);
    loader_->Frame();
    loader_->in.longitude = GetParam().nm * kDegreesPerNm;
    // The first of these frames sees the move. The second stays at the same place and must add
    // nothing, which shows that distance is now measured from the newest load.
    loader_->Frame();
    loader_->Frame();
    EXPECT_EQ(loader_->GetLoadCount(), GetParam().loads ? 2 : 1);
    EXPECT_EQ(loader_->retunes, GetParam().loads ? 2 : 1);
}

// 9.99 and 10.01 bracket the ten-mile limit closely, so a changed threshold or unit conversion
// fails here.
INSTANTIATE_TEST_SUITE_P(Distances, MapDataLoaderMoveTest,
                         ::testing::Values(MoveCase{5.0, false}, MoveCase{9.99, false}, MoveCase{10.01, true},
                                           MoveCase{50.0, true}));

TEST_F(MapDataLoaderTest, RefreshWhileAWorkerRunsWaitsForItsResultsAndDoesNotRetune) {
    Open(2);
    loader_->Frame();
    // Takes the results of the first load, so the flags set by hand below do not mix with a real
    // hand-over.
    loader_->Frame();
    ASSERT_EQ(loader_->GetLoadCount(), 1);
    // A worker still running: busy set, no results yet.
    loader_->SetBusy(1);
    // The request has to survive the busy frame. If it were dropped there, the load expected after
    // the worker finishes would not start.
    loader_->RequestRefresh();
    loader_->Frame();
    EXPECT_EQ(loader_->GetLoadCount(), 1) << "one worker at a time";
    EXPECT_TRUE(loader_->IsRefreshRequested());
    // It finishes: ready first, then busy cleared; the next frame takes the results and starts the load.
    loader_->SetReady(1);
    loader_->SetBusy(0);
    loader_->Frame();
    EXPECT_EQ(loader_->GetLoadCount(), 2);
    // The aircraft has not moved since the first load, and a refresh alone leaves the VOR tuning
    // as it was.
    EXPECT_EQ(loader_->retunes, 1);
    EXPECT_FALSE(loader_->IsRefreshRequested());
}

TEST_F(MapDataLoaderTest, NoLoadWithoutPositionOrSharedBlockButTheLoadStaysDue) {
    Open(1);
    loader_->in.positionValid = false;
    loader_->Frame();
    // The position returns in the same step as the shared block goes, so each condition is tested
    // as the sole obstacle.
    loader_->in.positionValid = true;
    loader_->in.hasSharedBlock = false;
    loader_->Frame();
    EXPECT_EQ(loader_->GetLoadCount(), 0);
    loader_->in.hasSharedBlock = true;
    loader_->Frame();
    EXPECT_EQ(loader_->GetLoadCount(), 1);
}

TEST_F(MapDataLoaderTest, LayersChooseTheSelections) {
    Open(2);
    loader_->in.airports = loader_->in.vors = loader_->in.ndbs = loader_->in.waypoints = false;
    loader_->Frame();
    loader_->Frame();
    EXPECT_EQ(loader_->GetItemCount(), 0);
    loader_->in.ndbs = true;
    // The aircraft has not moved, so the load is requested explicitly. The first frame runs it and
    // the second takes its items.
    loader_->RequestRefresh();
    loader_->Frame();
    loader_->Frame();
    EXPECT_EQ(Idents(), L"NDA NDB ");
}

TEST_F(MapDataLoaderTest, CrowdedBoxKeepsTheFirstThousandAirportsAndNoStation) {
    // All 1200 airports lie inside the box. They are read first and use up the item limit, so
    // stations and waypoints find no room.
    Open(1200);
    loader_->Frame();
    loader_->Frame();
    ASSERT_EQ(loader_->GetItemCount(), MapDataLoader::kMaxItems);
    EXPECT_EQ(std::wstring(loader_->GetItem(999)->ident), L"A999");
    for (int i = 0; i < loader_->GetItemCount(); ++i)
        ASSERT_EQ(loader_->GetItem(i)->kind, MapItemAirport) << i;
}

TEST_F(MapDataLoaderTest, MissingDatabaseLoadsNothing) {
    loader_ = std::make_unique<ScriptedLoader>();
    loader_->Frame();
    loader_->Frame();
    // The attempt counts as a load even though nothing could be read, and the busy flag must be
    // clear afterwards or later loads would be blocked.
    EXPECT_EQ(loader_->GetLoadCount(), 1);
    EXPECT_EQ(loader_->GetItemCount(), 0);
    EXPECT_EQ(loader_->IsBusy(), 0);
}

// The worker and the gauge thread really overlap here: every frame asks for a load while the display
// buffer is read. Run under the sanitizers, this shows the hand-over keeps them apart.
TEST_F(MapDataLoaderTest, FramesDuringRunningWorkersReadOnlyFinishedItems) {
    Open(300);
    long seen = 0;
    // Stops after 20 loads. The 5000-frame limit, at least one second with the sleeps, keeps a
    // stuck worker from hanging the test.
    for (int frame = 0; frame < 5000 && loader_->GetLoadCount() < 20; ++frame) {
        loader_->RequestRefresh();
        // Switching the layers with the parity of the load count makes loads differ in size: 300
        // airports alone, or 306 with two VORs, two NDBs and two waypoints. Another count would
        // mean a half-filled buffer was shown.
        loader_->in.vors = loader_->in.ndbs = loader_->in.waypoints = loader_->GetLoadCount() % 2 == 0;
        loader_->Update();
        const int n = loader_->GetItemCount();
        ASSERT_TRUE(n == 0 || n == 306 || n == 300) << n;
        // Reads every item so that a sanitizer can notice a worker writing to the same buffer.
        for (int i = 0; i < n; ++i)
            seen += loader_->GetItem(i)->ident[0];
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    loader_->WaitForWorker();
    EXPECT_GE(loader_->GetLoadCount(), 20);
    EXPECT_GT(seen, 0);
}

// The process's threads, as the kernel lists them.
int ThreadCount() {
    int count = 0;
    // The directory holds one entry per thread of the process, which ties this helper to Linux.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task"))
        ++count;
    return count;
}

TEST_F(MapDataLoaderTest, DestroyingTheLoaderWaitsForItsWorker) {
    Open(1200);
    // Counted before the load, so threads that belong to the test process itself cancel out in the
    // comparison.
    const int before = ThreadCount();
    loader_->Update();
    EXPECT_EQ(loader_->GetLoadCount(), 1) << "a worker was started";
    loader_.reset();
    EXPECT_EQ(ThreadCount(), before) << "the worker has ended when the loader is gone";
}

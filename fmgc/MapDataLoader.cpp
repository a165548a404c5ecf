/*
 * Keeps a buffer of nearby map items up to date while the slow database reading happens on another
 * thread. Each Update first takes over a finished load, then decides from the frame's position,
 * the distance flown and the request flags whether to start the next one. A load works out a box
 * around the aircraft, and the worker appends the wanted layers to its own buffer, one after
 * another. FindIdent stands apart from this: it queries the global database at once, on the
 * caller's thread, into a third buffer.
 */
#include "fmgc/MapDataLoader.h"

#include "core/Geodesy.h"
#include "core/GlobalObjects.h"
#include "core/SharedCockpitBlock.h"
#include "core/SystemObject.h"
#include "fmgc/Fmgc.h"

#include "platform/sys/Log.h"

#include <algorithm>
#include <utility>

namespace {
// One lookup more than the display takes, as the ident lookup's buffer always had.
constexpr int kBufferSize = MapDataLoader::kMaxItems + 1;
// DestinationPoint counts courses the other way round: these put the corners south-west and north-east.
constexpr double kSouthWestCourse = 135.0 * geodesy::kDegreesToRadians;
constexpr double kNorthEastCourse = 315.0 * geodesy::kDegreesToRadians;
} // namespace

MapDataLoader::MapDataLoader(std::string databasePath)
    : databasePath_(std::move(databasePath)), worker_(new MapItem[kBufferSize]),
      display_(new MapItem[kBufferSize]), lookup_(new MapItem[kBufferSize]) {}

MapDataLoader::~MapDataLoader() {
    // The worker uses this object's buffers and database, so it must end before they are
    // destroyed; destroying a joinable std::thread would also terminate the program.
    WaitForWorker();
}

void MapDataLoader::WaitForWorker() {
    if (workerThread_.joinable()) workerThread_.join();
}

MapDataLoader::FrameInputs MapDataLoader::ReadFrame() {
    FrameInputs in;
    if (const Fmgc* fmgc = gFmgc) {
        in.positionValid = fmgc->IsPositionValid() != 0;
        in.latitude = fmgc->GetPosition()[0];
        in.longitude = fmgc->GetPosition()[1];
    }
    if (const SharedCockpitBlock* block = GetSharedCockpitBlock()) {
        in.hasSharedBlock = true;
        in.rangeNm = block->NdRangeNm;
        in.airports = block->AirportLayer != 0;
        in.vors = block->VorLayer != 0;
        in.ndbs = block->NdbLayer != 0;
        in.waypoints = block->WaypointLayer != 0;
    }
    return in;
}

void MapDataLoader::AutoTuneVors() {
    if (Fmgc* fmgc = gFmgc) fmgc->AutoTuneNearbyVors();
}

void MapDataLoader::Update() {
    // Runs before the position check, so a finished load is shown even while the position is
    // invalid.
    if (IsReady()) {
        SetReady(0);
        displayCount_ = std::clamp(workerCount_, 0, kMaxItems);
        std::copy_n(worker_.get(), displayCount_, display_.get());
    }
    const FrameInputs in = ReadFrame();
    if (!in.positionValid) return;
    float distance = 0.0f, course = 0.0f;
    GreatCircleDistanceBearing({lastLoadPosition_[0], lastLoadPosition_[1]}, {in.latitude, in.longitude},
                               distance, course);
    // Busy must be read before ready. Read the other way round, a worker finishing in between
    // would make both look clear, and its items would be overwritten before anyone took them.
    if (IsBusy() || IsReady()) return;
    if (!(distance > kReloadDistanceNm || refreshRequested_ || firstLoad_)) return;
    if (!in.hasSharedBlock) return;

    GeoPosition southWest, northEast;
    DestinationPoint({in.latitude, in.longitude}, southWest, in.rangeNm, kSouthWestCourse);
    DestinationPoint({in.latitude, in.longitude}, northEast, in.rangeNm, kNorthEastCourse);
    box_ = {southWest.latitude, southWest.longitude, northEast.latitude, northEast.longitude};
    layers_ = in;

    // The previous worker has cleared busy as its last step: this join returns at once.
    WaitForWorker();
    // Set before the thread exists: a quick worker could otherwise clear busy first, and it would
    // then stay set.
    SetBusy(1);
    ++loadCount_;
    try {
        workerThread_ = std::thread(WorkerMain, this);
    } catch (const std::system_error& e) {
        plat::sys::LogError(std::string("map data: the worker thread cannot start: ") + e.what());
        // The request flags and the last position are still unchanged, so the next Update tries
        // again.
        SetBusy(0);
        return;
    }
    if (!refreshRequested_) AutoTuneVors();
    lastLoadPosition_[0] = in.latitude;
    lastLoadPosition_[1] = in.longitude;
    refreshRequested_ = 0;
    firstLoad_ = 0;
}

int MapDataLoader::WorkerMain(MapDataLoader* loader) {
    loader->RunLoad();
    // Set after a failed load too: its count of zero then empties the display.
    loader->SetReady(1);
    loader->SetBusy(0);
    return 0;
}

void MapDataLoader::RunLoad() {
    workerCount_ = 0;
    if (!workerDatabase_) workerDatabase_ = std::make_unique<NavDatabase>(databasePath_);
    if (workerDatabase_->HasFailed()) return;
    const std::pair<bool, MapSelection> selections[] = {
        {layers_.airports, MapSelection::Airports},
        {layers_.vors, MapSelection::VorFamily},
        {layers_.ndbs, MapSelection::NdbFamily},
        {layers_.waypoints, MapSelection::Waypoints},
    };
    // The layers share one limit in this order: 700 airports and 300 VORs leave no room for NDBs
    // or waypoints.
    for (const auto& [shown, selection] : selections)
        if (shown)
            workerCount_ =
                workerDatabase_->AppendMapItems(selection, box_, worker_.get(), workerCount_, kMaxItems);
}

int MapDataLoader::FindIdent(const std::wstring& ident, int mask) {
    NavDatabase* database = gNavDatabase;
    foundCount_ = database ? database->LookupIdent(ident, mask, lookup_.get(), kBufferSize) : 0;
    return foundCount_;
}

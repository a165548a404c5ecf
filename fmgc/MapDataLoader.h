// Loads the airports, stations and waypoints around the aircraft for the navigation display's map.
// Reading them takes longer than a frame, so a worker thread runs the area selections on a database
// connection of its own; the gauge thread decides once per frame whether a load is due and takes the
// finished items into the display buffer, which the display reads through GetItemCount and GetItem.
//
// Hand-over: the gauge thread sets busy and starts the worker; the worker fills the worker buffer, sets
// ready (release) and only then clears busy. The gauge thread takes the items after reading ready
// (acquire) and starts a new worker only while both flags are clear. The box and the layers are copied
// for the worker before it starts, so it never reads what the gauge thread writes.
#pragma once

#include "fmgc/NavDatabase.h"

#include <atomic>
#include <memory>
#include <string>
#include <thread>

class MapDataLoader {
public:
    static constexpr int kMaxItems = 1000;
    static constexpr double kReloadDistanceNm = 10.0;

    // What a frame's decision needs of the flight management and the shared cockpit block.
    struct FrameInputs {
        bool positionValid = false;
        double latitude = 0.0;
        double longitude = 0.0;
        bool hasSharedBlock = false;
        float rangeNm = 0.0f;
        bool airports = false;
        bool vors = false;
        bool ndbs = false;
        bool waypoints = false;
    };

    // The worker opens the database at this simulator path.
    explicit MapDataLoader(std::string databasePath = NavDatabase::kDefaultPath);
    virtual ~MapDataLoader();
    MapDataLoader(const MapDataLoader&) = delete;
    MapDataLoader& operator=(const MapDataLoader&) = delete;

    // Once per frame on the gauge thread.
    void Update();
    // A new load at the next chance, without re-tuning the VORs (range stepped up, map layer changed).
    void RequestRefresh() { refreshRequested_ = 1; }
    bool IsRefreshRequested() const { return refreshRequested_ != 0; }

    // The display buffer: the items of the last finished load.
    int GetItemCount() const { return displayCount_; }
    const MapItem* GetItem(int index) const {
        return index >= 0 && index < displayCount_ ? &display_[index] : nullptr;
    }

    void SetBusy(int value) { busy_.store(value, std::memory_order_release); }
    void SetReady(int value) { ready_.store(value, std::memory_order_release); }
    int IsBusy() const { return busy_.load(std::memory_order_acquire); }
    int IsReady() const { return ready_.load(std::memory_order_acquire); }
    // The worker thread's entry: one load into the worker buffer; 0.
    static int WorkerMain(MapDataLoader* loader);
    // Blocks until a running worker has ended.
    void WaitForWorker();
    // Loads started since construction.
    int GetLoadCount() const { return loadCount_; }
    const NavBox& GetLastBox() const { return box_; }

    // The ident lookup into the loader's lookup buffer (see NavDatabase::LookupIdent); how many found.
    int FindIdent(const std::wstring& ident, int mask);
    const MapItem* GetFoundItem(int index) const {
        return index >= 0 && index < foundCount_ ? &lookup_[index] : nullptr;
    }

protected:
    // The module reads the Fmgc and the shared cockpit block; tests script these two.
    virtual FrameInputs ReadFrame();
    virtual void AutoTuneVors();

private:
    void RunLoad();

    std::string databasePath_;
    std::unique_ptr<NavDatabase> workerDatabase_; // used only on the worker thread
    std::unique_ptr<MapItem[]> worker_;
    std::unique_ptr<MapItem[]> display_;
    std::unique_ptr<MapItem[]> lookup_;
    int workerCount_ = 0;
    int displayCount_ = 0;
    int foundCount_ = 0;
    NavBox box_;
    FrameInputs layers_;
    std::atomic<int> busy_{0};
    std::atomic<int> ready_{0};
    int refreshRequested_ = 0;
    int firstLoad_ = 1;
    double lastLoadPosition_[2] = {0.0, 0.0};
    int loadCount_ = 0;
    std::thread workerThread_;
};

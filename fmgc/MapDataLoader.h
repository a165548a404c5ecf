// Loads the map items around the aircraft for the navigation display. For now the object exists,
// takes part in the frame chain and holds an empty item buffer; the worker and its queries come with
// the flight management.
#pragma once

class MapDataLoader {
public:
    MapDataLoader() = default;

    void Update() {}
    void RequestRefresh() { refreshRequested_ = true; }
    bool IsRefreshRequested() const { return refreshRequested_; }
    int GetItemCount() const { return 0; }

private:
    bool refreshRequested_ = false;
};

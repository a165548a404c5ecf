// The simulator's own GPS flight plan, copied from the block the host publishes into records of the
// flight plans' layout, with the leg of each record to the next: the source of DATA INDEX's import
// and of the waypoints the navigation display shows of the simulator's plan. One list for the module;
// it keeps the last import until the next.
#pragma once

#include "fmgc/FlightPlanWaypoint.h"

#include <cstdint>

struct GpsPlanBlock;

class GpsPlanImport {
public:
    static constexpr std::uint32_t kCapacity = 500;

    // Refreshes the list from the block (null: the host publishes none). A block that is too small,
    // names no waypoints or more than the list holds, or has an entry that cannot be read, gives an
    // empty list: a plan made of part of the simulator's would fly somewhere the pilot did not plan.
    void Import(const GpsPlanBlock* block);

    std::uint32_t GetCount() const { return count_; }
    // The waypoint the simulator's GPS flies to, as the block gave it.
    std::int32_t GetActiveWaypoint() const { return activeWaypoint_; }
    const FlightPlanWaypoint* GetWaypoint(std::uint32_t i) const { return i < count_ ? &records_[i] : nullptr; }
    FlightPlanWaypoint* GetWaypoint(std::uint32_t i) { return i < count_ ? &records_[i] : nullptr; }
    const FlightPlanWaypoint* Records() const { return records_; }

    // The module's list.
    static GpsPlanImport& Module();

private:
    std::uint32_t count_ = 0;
    std::int32_t activeWaypoint_ = 0;
    FlightPlanWaypoint records_[kCapacity];
};

// Record i of the module's imported list, null past its count.
FlightPlanWaypoint* GetGpsPlanWaypoint(std::uint32_t i);

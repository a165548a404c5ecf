// One ordered list of up to 50 ECAM message records, as the engine/warning display shows them: by
// level, lowest first, and in arrival order within a level. The list holds the records of their owner
// (AircraftSystems) by address and never frees them.
#pragma once

#include "systems/EcamMessage.h"

#include <array>

class EcamMessageList {
public:
    static constexpr int kCapacity = 50;

    // Inserts before the first entry of a higher level; when the list is full the last entry drops
    // out. A record the list could not take, or that dropped out, is left not shown, so that its
    // owner posts it again and it comes back as soon as there is room.
    void Add(EcamMessage* message);
    // Removes the record when listed; marks it not shown in every case.
    void Remove(EcamMessage* message);
    void Clear() { slots_.fill(nullptr); }

    // Entry i; null past the last entry and outside the list.
    EcamMessage* At(int i) const { return i >= 0 && i < kCapacity ? slots_[std::size_t(i)] : nullptr; }
    int Count() const;

private:
    std::array<EcamMessage*, kCapacity> slots_{};
};

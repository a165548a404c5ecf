/*
 * Keeps the records packed from slot 0 in rising level order, so the first null slot marks the end
 * for Add, Remove and Count alike.
 */
#include "ecam/EcamMessageList.h"

#include <algorithm>

void EcamMessageList::Add(EcamMessage* message) {
    if (!message)
        return;
    for (int i = 0; i < kCapacity; ++i) {
        EcamMessage*& slot = slots_[std::size_t(i)];
        if (!slot) {
            slot = message;
            message->SetShown(1);
            return;
        }
        if (slot->GetLevel() > message->GetLevel()) {
            // Saved before the shift overwrites the last slot; it is null unless the list was
            // full.
            EcamMessage* dropped = slots_.back();
            std::move_backward(slots_.begin() + i, slots_.end() - 1, slots_.end());
            slot = message;
            message->SetShown(1);
            if (dropped)
                dropped->SetShown(0);
            return;
        }
    }
}

void EcamMessageList::Remove(EcamMessage* message) {
    if (!message)
        return;
    for (int i = 0; i < kCapacity && slots_[std::size_t(i)]; ++i) {
        if (slots_[std::size_t(i)] == message) {
            // Closes the gap so the entries stay contiguous; the last slot, left over from the
            // move, is then nulled.
            std::move(slots_.begin() + i + 1, slots_.end(), slots_.begin() + i);
            slots_.back() = nullptr;
            break;
        }
    }
    message->SetShown(0);
}

int EcamMessageList::Count() const {
    int n = 0;
    while (n < kCapacity && slots_[std::size_t(n)])
        ++n;
    return n;
}

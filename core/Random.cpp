#include "core/Random.h"

#include <atomic>

namespace {

// A 64-bit linear congruential step (Knuth's MMIX constants); the top bits are the well-mixed ones.
constexpr uint64_t kMultiplier = 6364136223846793005ull;
constexpr uint64_t kIncrement = 1442695040888963407ull;

uint64_t StateOf(uint32_t seed) { return seed * kMultiplier + kIncrement; }

std::atomic<uint64_t> g_state{StateOf(1)};

} // namespace

int NextRandom() {
    uint64_t state = g_state.load(std::memory_order_relaxed);
    uint64_t next = 0;
    do {
        next = state * kMultiplier + kIncrement;
    } while (!g_state.compare_exchange_weak(state, next, std::memory_order_relaxed));
    return static_cast<int>(next >> 49);
}

void SeedRandom(uint32_t seed) { g_state.store(StateOf(seed), std::memory_order_relaxed); }

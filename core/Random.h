// The system's one pseudo-random generator. Its range, 0..32767, is the one the callers' arithmetic
// assumes (they divide by 32767 or scale by 1/32768). The sequence depends only on the seed, so a test
// that seeds it sees the same numbers on every run and every platform.
//
// The state is one atomic word: calls from several threads never tear it, though threads then share
// one sequence and its order between them is not repeatable. The system draws from the gauge thread.
#pragma once

#include <cstdint>

// The next number, 0..32767.
int NextRandom();

// Restarts the sequence; the same seed gives the same sequence. Before any call the seed is 1.
void SeedRandom(uint32_t seed);

/*
 * Sends tones through one atomic function pointer, which can be swapped while other threads sound
 * them.
 */
#include "platform/sys/Tone.h"

#include "platform/sys/Log.h"

#include <atomic>
#include <string>

namespace plat::sys {
namespace {

void LogTone(int frequencyHz, int durationMs) {
    LogInfo("tone " + std::to_string(frequencyHz) + " Hz " + std::to_string(durationMs) + " ms");
}

std::atomic<ToneSink> g_toneSink{&LogTone};

} // namespace

void Beep(int frequencyHz, int durationMs) { g_toneSink.load()(frequencyHz, durationMs); }

// Storing LogTone in place of null keeps the pointer callable, so Beep needs no test.
ToneSink SetToneSink(ToneSink sink) { return g_toneSink.exchange(sink ? sink : &LogTone); }

} // namespace plat::sys

// Failure tones. There is no speaker to drive here: a tone goes to the sink the host installs (its
// event log), or is logged when no host listens.
#pragma once

namespace plat::sys {

using ToneSink = void (*)(int frequencyHz, int durationMs);

void Beep(int frequencyHz, int durationMs);

// Replaces the sink; null restores logging. Returns the previous sink.
ToneSink SetToneSink(ToneSink sink);

} // namespace plat::sys

/*
 * Streams 16-bit samples to disk behind a 44-byte header that is written twice. Open writes it
 * with a data size of 0 to reserve its place, Append adds samples and counts their bytes, and
 * Close goes back to fill in the final sizes. Close must therefore run for the header to match the
 * data.
 */
#include "platform/sound/WaveWriter.h"

#include <algorithm>
#include <vector>

namespace plat::sound {
namespace {

constexpr uint32_t kHeaderBytes = 44;
constexpr uint32_t kMaxDataBytes = 0xFFFFFFFFu - kHeaderBytes;

void Put16(std::vector<char>& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}
void Put32(std::vector<char>& out, uint32_t v) {
    Put16(out, static_cast<uint16_t>(v & 0xFFFF));
    Put16(out, static_cast<uint16_t>(v >> 16));
}

} // namespace

bool WaveWriter::Open(const std::filesystem::path& file, int channels, int samplesPerSec) {
    if (file_.is_open()) Close();
    channels_ = channels;
    rate_ = samplesPerSec;
    dataBytes_ = 0;
    file_.open(file, std::ios::binary | std::ios::trunc);
    if (!file_) return false;
    WriteHeader();
    if (file_) return true;
    file_.close();
    return false;
}

void WaveWriter::Append(std::span<const int16_t> samples) {
    if (!file_.is_open()) return;
    const uint32_t frameBytes = static_cast<uint32_t>(channels_) * 2;
    // Rounding down to whole frames keeps the channels aligned at the limit: with 7 bytes left,
    // stereo takes one 4-byte frame. The channel count must be at least 1, as it divides here.
    const uint64_t room = (kMaxDataBytes - dataBytes_) / frameBytes * frameBytes;
    const uint64_t bytes = std::min<uint64_t>(samples.size() * 2, room);
    std::vector<char> out;
    out.reserve(bytes);
    for (size_t i = 0; i < bytes / 2; ++i) Put16(out, static_cast<uint16_t>(samples[i]));
    file_.write(out.data(), static_cast<std::streamsize>(out.size()));
    dataBytes_ += static_cast<uint32_t>(out.size());
}

bool WaveWriter::Close() {
    if (!file_.is_open()) return false;
    WriteHeader();
    file_.close();
    // Stream errors stick, so a write that failed in an earlier Append shows up here too.
    return !file_.fail();
}

void WaveWriter::WriteHeader() {
    const auto blockAlign = static_cast<uint16_t>(channels_ * 2);
    std::vector<char> h;
    h.reserve(kHeaderBytes);
    h.insert(h.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own 8-byte header: 1000 data bytes give 1036.
    Put32(h, kHeaderBytes - 8 + dataBytes_);
    h.insert(h.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put32(h, 16);
    Put16(h, 1);
    Put16(h, static_cast<uint16_t>(channels_));
    Put32(h, static_cast<uint32_t>(rate_));
    Put32(h, static_cast<uint32_t>(rate_) * blockAlign);
    Put16(h, blockAlign);
    Put16(h, 16);
    h.insert(h.end(), {'d', 'a', 't', 'a'});
    Put32(h, dataBytes_);
    file_.seekp(0);
    file_.write(h.data(), static_cast<std::streamsize>(h.size()));
}

} // namespace plat::sound

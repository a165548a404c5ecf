// A writer of 16-bit PCM RIFF/WAVE files, the sound output's recording. The header is completed when
// the file is closed; a recording that would outgrow the format's 32-bit sizes stops growing there.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>

namespace plat::sound {

class WaveWriter {
public:
    // Starts a new file (replacing one of that name); false when it cannot be written.
    bool Open(const std::filesystem::path& file, int channels, int samplesPerSec);
    // Interleaved samples, whole frames.
    void Append(std::span<const int16_t> samples);
    // Completes the header and closes; true when the whole file was written.
    bool Close();

    bool IsOpen() const { return file_.is_open(); }
    uint32_t DataBytes() const { return dataBytes_; }

private:
    void WriteHeader();

    std::ofstream file_;
    uint32_t dataBytes_ = 0;
    int channels_ = 2;
    int rate_ = 22050;
};

} // namespace plat::sound

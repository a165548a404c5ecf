// A reader of RIFF/WAVE data: a "RIFF" chunk of form "WAVE" holding a "fmt " chunk and a "data"
// chunk. Every chunk is checked against the bytes that hold it, so a malformed file is refused and
// nothing is ever read past its end.
#pragma once

#include "platform/sound/Result.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace plat::sound {

constexpr uint16_t kFormatPcm = 1;

struct WaveFormat {
    uint16_t formatTag = 0;
    uint16_t channels = 0;
    uint32_t samplesPerSec = 0;
    uint32_t avgBytesPerSec = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
    std::vector<uint8_t> extra; // the bytes after the extra-size field of a format other than PCM

    // PCM the mixer can play: one or two channels of 8 or 16 bits, whole frames.
    bool IsPlayablePcm() const;
};

class WaveFile {
public:
    // Reads the file (a simulator path) and its headers, and positions at the start of the data.
    // kFail when it is missing, unreadable or malformed.
    Result Open(const std::string& simPath);
    // The same over bytes already in memory.
    Result OpenBytes(std::string bytes);

    Result ReadHeader();
    // Back to the start of the data chunk.
    Result Reset();
    // Up to `count` bytes of sample data, never beyond the data chunk.
    Result Read(uint8_t* destination, size_t count, size_t* bytesRead);
    void Close();

    bool IsOpen() const { return open_; }
    const WaveFormat& Format() const { return format_; }
    // The size of the data chunk; 0 when no file is open.
    uint32_t DataSize() const { return dataSize_; }

private:
    struct Chunk {
        uint32_t id = 0;
        uint32_t size = 0;
        size_t offset = 0; // of the chunk's data
    };
    // The first chunk with this id among those that fill [begin, end); false when there is none or
    // a chunk runs past end.
    bool FindChunk(uint32_t id, size_t begin, size_t end, Chunk& chunk) const;

    std::string bytes_;
    bool open_ = false;
    WaveFormat format_;
    Chunk riff_;
    Chunk data_;
    uint32_t dataSize_ = 0;
    size_t position_ = 0; // read position inside the data chunk
};

} // namespace plat::sound

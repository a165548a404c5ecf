/*
 * Parses a RIFF/WAVE file held wholly in memory and hands out its sample bytes in order.
 * ReadHeader checks the outer chunk and decodes the format; it must run before Reset, which looks
 * for the data chunk inside the bounds ReadHeader stored. Read then copies from that chunk and
 * advances a position that Reset returns to zero. If opening fails, the reader is closed again.
 */
#include "platform/sound/WaveFile.h"

#include "platform/files/Files.h"

#include <algorithm>
#include <cstring>

namespace plat::sound {
namespace {

// Packs the first character into the lowest byte, to match what Le32 reads from the file: "RIFF"
// becomes 0x46464952.
constexpr uint32_t FourCc(const char (&id)[5]) {
    return static_cast<uint32_t>(static_cast<uint8_t>(id[0])) |
           static_cast<uint32_t>(static_cast<uint8_t>(id[1])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(id[2])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(id[3])) << 24;
}

// The casts to uint8_t stop bytes of 0x80 and above from being sign-extended where char is signed.
// The caller must have checked that both bytes exist.
uint16_t Le16(const std::string& b, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}

uint32_t Le32(const std::string& b, size_t at) { return Le16(b, at) | static_cast<uint32_t>(Le16(b, at + 2)) << 16; }

constexpr size_t kChunkHeader = 8;
constexpr size_t kPcmFormatBytes = 16;

} // namespace

bool WaveFormat::IsPlayablePcm() const {
    return formatTag == kFormatPcm && (channels == 1 || channels == 2) && (bitsPerSample == 8 || bitsPerSample == 16) &&
           samplesPerSec > 0 && blockAlign == channels * bitsPerSample / 8;
}

Result WaveFile::Open(const std::string& simPath) {
    std::optional<std::string> bytes = plat::files::ReadAll(simPath);
    if (!bytes) {
        Close();
        return kFail;
    }
    return OpenBytes(std::move(*bytes));
}

Result WaveFile::OpenBytes(std::string bytes) {
    Close();
    bytes_ = std::move(bytes);
    open_ = true;
    Result r = ReadHeader();
    if (!Failed(r)) r = Reset();
    if (Failed(r)) {
        Close();
        return r;
    }
    dataSize_ = data_.size;
    return kOk;
}

bool WaveFile::FindChunk(uint32_t id, size_t begin, size_t end, Chunk& chunk) const {
    size_t at = begin;
    while (at + kChunkHeader <= end) {
        const uint32_t size = Le32(bytes_, at + 4);
        const size_t offset = at + kChunkHeader;
        // The loop condition keeps offset at or below end, so this subtraction cannot wrap,
        // whereas offset + size could where size_t has 32 bits.
        if (size > end - offset) return false;
        if (Le32(bytes_, at) == id) {
            chunk = {id, size, offset};
            return true;
        }
        // Chunks start on even boundaries, so an odd size is followed by a pad byte: a 5-byte
        // chunk with its header at 12 has data at 20, and the next header is at 26.
        at = offset + size + (size & 1);
    }
    return false;
}

Result WaveFile::ReadHeader() {
    if (!open_) return kNotInitialized;
    format_ = WaveFormat{};
    const size_t total = bytes_.size();
    if (total < kChunkHeader + 4 || Le32(bytes_, 0) != FourCc("RIFF")) return kFail;
    riff_ = {FourCc("RIFF"), Le32(bytes_, 4), kChunkHeader};
    // The RIFF size counts from byte 8 and includes the four bytes of "WAVE". Bytes after the RIFF
    // chunk are tolerated but not searched.
    if (riff_.size < 4 || riff_.size > total - kChunkHeader || Le32(bytes_, kChunkHeader) != FourCc("WAVE"))
        return kFail;

    const size_t riffEnd = riff_.offset + riff_.size;
    Chunk fmt;
    if (!FindChunk(FourCc("fmt "), riff_.offset + 4, riffEnd, fmt) || fmt.size < kPcmFormatBytes) return kFail;
    WaveFormat f;
    f.formatTag = Le16(bytes_, fmt.offset);
    f.channels = Le16(bytes_, fmt.offset + 2);
    f.samplesPerSec = Le32(bytes_, fmt.offset + 4);
    f.avgBytesPerSec = Le32(bytes_, fmt.offset + 8);
    f.blockAlign = Le16(bytes_, fmt.offset + 12);
    f.bitsPerSample = Le16(bytes_, fmt.offset + 14);
    // Other formats are accepted here with their extra bytes; SoundDevice is what turns them down,
    // with kBadFormat.
    if (f.formatTag != kFormatPcm) {
        if (fmt.size < kPcmFormatBytes + 2) return kFail;
        const uint16_t extraSize = Le16(bytes_, fmt.offset + kPcmFormatBytes);
        // The check above guarantees the size field, so the subtraction cannot wrap. A 50-byte
        // chunk leaves room for 32 extra bytes.
        if (extraSize > fmt.size - kPcmFormatBytes - 2) return kFail;
        const char* extra = bytes_.data() + fmt.offset + kPcmFormatBytes + 2;
        f.extra.assign(extra, extra + extraSize);
    } else if (!f.IsPlayablePcm()) {
        // A PCM layout that does not add up would make a player divide by zero or read half frames.
        return kFail;
    }
    format_ = std::move(f);
    return kOk;
}

Result WaveFile::Reset() {
    if (!open_) return kNotInitialized;
    if (!FindChunk(FourCc("data"), riff_.offset + 4, riff_.offset + riff_.size, data_)) return kFail;
    position_ = 0;
    return kOk;
}

Result WaveFile::Read(uint8_t* destination, size_t count, size_t* bytesRead) {
    if (!destination || !bytesRead) return kInvalidArg;
    *bytesRead = 0;
    if (!open_) return kNotInitialized;
    // The position never passes the chunk's size, so the difference cannot wrap. At the end n is 0
    // and the result is still kOk, so callers must look at the byte count.
    const size_t n = std::min<size_t>(count, data_.size - position_);
    std::memcpy(destination, bytes_.data() + data_.offset + position_, n);
    position_ += n;
    *bytesRead = n;
    return kOk;
}

void WaveFile::Close() {
    bytes_.clear();
    bytes_.shrink_to_fit();
    open_ = false;
    dataSize_ = 0;
    position_ = 0;
    riff_ = data_ = Chunk{};
}

} // namespace plat::sound

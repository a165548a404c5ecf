#include "host/OffsetArea.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace simhost {

HostOffsetArea::HostOffsetArea(EventLog* log) : log_(log) {
    plat::sys::ServeOffsetArea(kOffsetAreaWindowClass, this);
}

HostOffsetArea::~HostOffsetArea() {
    // Only withdraw our own service: a later host may have taken the window class over.
    if (plat::sys::OffsetAreaServer* previous = plat::sys::ServeOffsetArea(kOffsetAreaWindowClass, nullptr);
        previous != this)
        plat::sys::ServeOffsetArea(kOffsetAreaWindowClass, previous);
}

uint8_t HostOffsetArea::Byte(uint32_t offset) const {
    std::lock_guard lock(mutex_);
    return offset < kOffsetAreaSize ? bytes_[offset] : 0;
}

void HostOffsetArea::SetByte(uint32_t offset, uint8_t value) {
    std::lock_guard lock(mutex_);
    if (offset < kOffsetAreaSize) bytes_[offset] = value;
}

bool HostOffsetArea::ReadOffsets(uint32_t offset, void* data, std::size_t size) {
    std::lock_guard lock(mutex_);
    if (!Inside(offset, size)) return false;
    std::memcpy(data, bytes_.data() + offset, size);
    return true;
}

bool HostOffsetArea::WriteOffsets(uint32_t offset, const void* data, std::size_t size) {
    {
        std::lock_guard lock(mutex_);
        if (!Inside(offset, size)) return false;
        std::memcpy(bytes_.data() + offset, data, size);
    }
    if (log_) {
        const auto* bytes = static_cast<const uint8_t*>(data);
        std::string text;
        char item[24];
        for (std::size_t i = 0; i < size; ++i) {
            std::snprintf(item, sizeof item, "offset 0x%04X = %u", static_cast<unsigned>(offset + i),
                          bytes[i]);
            if (!text.empty()) text += ", ";
            text += item;
        }
        log_->Append(EventKind::Log, text);
    }
    return true;
}

} // namespace simhost

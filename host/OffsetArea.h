// The simulator's offset area as the host serves it to the modules' offset-area clients: 64 KiB of
// bytes under the window class "UIPCMAIN", zero at the start. The host's scenarios set and check
// bytes; writes by a client are logged.
#pragma once

#include "host/EventLog.h"
#include "platform/sys/OffsetArea.h"

#include <array>
#include <cstdint>
#include <mutex>

namespace simhost {

constexpr const char* kOffsetAreaWindowClass = "UIPCMAIN";
constexpr uint32_t kOffsetAreaSize = 0x10000;

class HostOffsetArea : public plat::sys::OffsetAreaServer {
public:
    // Serves the area from now on.
    explicit HostOffsetArea(EventLog* log);
    ~HostOffsetArea() override;
    HostOffsetArea(const HostOffsetArea&) = delete;
    HostOffsetArea& operator=(const HostOffsetArea&) = delete;

    // Offsets outside the area read 0 and are not written.
    uint8_t Byte(uint32_t offset) const;
    void SetByte(uint32_t offset, uint8_t value);

    bool ReadOffsets(uint32_t offset, void* data, std::size_t size) override;
    bool WriteOffsets(uint32_t offset, const void* data, std::size_t size) override;

private:
    static bool Inside(uint32_t offset, std::size_t size) {
        return size <= kOffsetAreaSize && offset <= kOffsetAreaSize - size;
    }

    EventLog* log_;
    mutable std::mutex mutex_;
    std::array<uint8_t, kOffsetAreaSize> bytes_{};
};

} // namespace simhost

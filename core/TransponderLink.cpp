/*
 * Keeps one offset-area client and moves single bytes through it: each transfer is queued first,
 * and Process then carries it out. The enabled flag counts only at opening, so it must be set
 * before OpenTransponderLink; clearing it later leaves an open link open.
 */
#include "core/TransponderLink.h"

#include "platform/sys/OffsetArea.h"

namespace {

constexpr const char* kOffsetAreaWindowClass = "UIPCMAIN";
constexpr std::size_t kExchangeBufferBytes = 10000;

constexpr uint32_t kClientConnectedOffset = 0x7B80;
constexpr uint32_t kStandbyOffset = 0x7B91;
constexpr uint32_t kIdentOffset = 0x7B93;

struct Link {
    int enabled = 0;
    plat::sys::OffsetAreaClient client;
};
Link gLink;

void WriteByte(uint32_t offset, uint8_t value) {
    if (gLink.client.QueueWrite(offset, 1, &value)) gLink.client.Process();
}

} // namespace

void SetTransponderLinkEnabled(int enabled) {
    gLink.enabled = enabled;
}

void OpenTransponderLink() {
    if (gLink.enabled) gLink.client.Open(kOffsetAreaWindowClass, kExchangeBufferBytes);
}

void CloseTransponderLink() {
    gLink.client.Close();
}

int IsTransponderLinkOpen() {
    return gLink.client.IsOpen() ? 1 : 0;
}

int IsNetworkClientConnected() {
    uint8_t connected = 0;
    if (!gLink.client.QueueRead(kClientConnectedOffset, 1, &connected)) return 0;
    // The byte is looked at only once Process has succeeded, so a failed exchange answers 0, just
    // like an absent client.
    return gLink.client.Process() && connected != 0 ? 1 : 0;
}

void SendTransponderMode(uint8_t mode) {
    WriteByte(kStandbyOffset, mode);
}

void SendTransponderIdent() {
    WriteByte(kIdentOffset, 1);
}

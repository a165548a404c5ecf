// The offset area: a byte area that the simulator shares with other programs, addressed by 16-bit
// offsets and served by the window of a given class. A client queues reads and writes into its
// exchange buffer and processes them in one exchange. The host installs the server (the sink pattern
// of Tone.h); without one, opening fails and so does every exchange.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace plat::sys {

class OffsetAreaServer {
public:
    virtual ~OffsetAreaServer() = default;
    // False when [offset, offset + size) is not inside the area; nothing is read or written then.
    virtual bool ReadOffsets(uint32_t offset, void* data, std::size_t size) = 0;
    virtual bool WriteOffsets(uint32_t offset, const void* data, std::size_t size) = 0;
};

// Serves the area under the window class from now on; null withdraws it. Returns the previous server.
OffsetAreaServer* ServeOffsetArea(const std::string& windowClass, OffsetAreaServer* server);

class OffsetAreaClient {
public:
    // Opens the area served under the window class with an exchange buffer of that many bytes.
    bool Open(const std::string& windowClass, std::size_t bufferSize);
    void Close();
    bool IsOpen() const { return open_; }

    // False, and nothing queued, when the link is closed or the buffer has no room for the request.
    // A read's destination must stay valid until Process.
    bool QueueRead(uint32_t offset, std::size_t size, void* destination);
    bool QueueWrite(uint32_t offset, std::size_t size, const void* source);
    // Runs the queued requests in order, then empties the queue. False when the link is closed, the
    // server is gone, or a request fell outside the area (the requests after it are not run).
    bool Process();

private:
    struct Request {
        bool write = false;
        uint32_t offset = 0;
        std::size_t size = 0;
        void* destination = nullptr;
        std::size_t dataAt = 0; // a write's bytes in data_
    };

    bool HasRoom(std::size_t size) const;

    std::string windowClass_;
    std::size_t bufferSize_ = 0;
    std::size_t used_ = 0;
    bool open_ = false;
    std::vector<Request> requests_;
    std::vector<uint8_t> data_;
};

} // namespace plat::sys

/*
 * Connects clients to servers registered by window class within the process. A client collects
 * requests, counting their bytes against its buffer size, and Process runs them together. Open
 * only checks that a server is registered; Process looks it up again by name, so one replaced or
 * withdrawn in between is noticed.
 */
#include "platform/sys/OffsetArea.h"

#include <map>
#include <mutex>

namespace plat::sys {
namespace {

// A request's header takes room in the exchange buffer beside its data, as the client library's does.
constexpr std::size_t kRequestHeader = 8;

struct Servers {
    std::mutex mutex;
    std::map<std::string, OffsetAreaServer*> byClass;
};

Servers& All() {
    static Servers servers;
    return servers;
}

} // namespace

OffsetAreaServer* ServeOffsetArea(const std::string& windowClass, OffsetAreaServer* server) {
    Servers& all = All();
    std::lock_guard lock(all.mutex);
    OffsetAreaServer*& slot = all.byClass[windowClass];
    OffsetAreaServer* previous = slot;
    slot = server;
    // Open tests only for the key, so an entry left with a null server would still look served.
    if (!server) all.byClass.erase(windowClass);
    return previous;
}

bool OffsetAreaClient::Open(const std::string& windowClass, std::size_t bufferSize) {
    Close();
    {
        Servers& all = All();
        std::lock_guard lock(all.mutex);
        if (!all.byClass.count(windowClass)) return false;
    }
    windowClass_ = windowClass;
    bufferSize_ = bufferSize;
    open_ = true;
    return true;
}

void OffsetAreaClient::Close() {
    open_ = false;
    requests_.clear();
    data_.clear();
    used_ = 0;
}

bool OffsetAreaClient::HasRoom(std::size_t size) const {
    // Testing size alone first keeps the sum from wrapping on a huge size. In a 100-byte buffer,
    // 40-byte requests cost 48 each, so two fit and a third is refused.
    return open_ && size > 0 && size <= bufferSize_ && used_ + kRequestHeader + size <= bufferSize_;
}

bool OffsetAreaClient::QueueRead(uint32_t offset, std::size_t size, void* destination) {
    if (!destination || !HasRoom(size)) return false;
    requests_.push_back({false, offset, size, destination, 0});
    used_ += kRequestHeader + size;
    return true;
}

bool OffsetAreaClient::QueueWrite(uint32_t offset, std::size_t size, const void* source) {
    if (!source || !HasRoom(size)) return false;
    const auto* bytes = static_cast<const uint8_t*>(source);
    // The position in data_ is kept instead of a pointer, because later inserts may move the
    // bytes.
    requests_.push_back({true, offset, size, nullptr, data_.size()});
    data_.insert(data_.end(), bytes, bytes + size);
    used_ += kRequestHeader + size;
    return true;
}

bool OffsetAreaClient::Process() {
    if (!open_) return false;
    bool ok = true;
    {
        Servers& all = All();
        // The lock is held through the server's calls, so it cannot be withdrawn halfway. The
        // server must not call back into ServeOffsetArea, Open or Process, since the mutex is not
        // recursive.
        std::lock_guard lock(all.mutex);
        auto it = all.byClass.find(windowClass_);
        if (it == all.byClass.end()) {
            ok = false;
        } else {
            for (const Request& r : requests_) {
                ok = r.write ? it->second->WriteOffsets(r.offset, data_.data() + r.dataAt, r.size)
                             : it->second->ReadOffsets(r.offset, r.destination, r.size);
                if (!ok) break;
            }
        }
    }
    requests_.clear();
    data_.clear();
    used_ = 0;
    return ok;
}

} // namespace plat::sys

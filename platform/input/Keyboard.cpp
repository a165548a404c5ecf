/*
 * Simulates a keyboard in memory: the host pushes key changes in, and devices hand them out on
 * request. One process-wide BackEnd holds the layout, the lock lights and weak references to the
 * devices' State; each KeyboardDevice owns its State, so dropping the device ends its delivery.
 * Feed copies an event into the buffer of each acquired device that has room, and Read takes it
 * out. A device is created after Attach has named its window class, and must be acquired before it
 * receives anything. One mutex guards all of it, the State fields included.
 */
#include "platform/input/Keyboard.h"

#include "platform/input/KeyboardBackEnd.h"

#include <algorithm>
#include <array>
#include <deque>
#include <mutex>

namespace plat::input {

struct KeyboardDevice::State {
    std::size_t capacity = 0;
    Cooperation cooperation = Cooperation::NonExclusive;
    bool acquired = false;
    // Set by LoseInput and cleared only by a successful Acquire, so it outlasts Unacquire.
    bool lost = false;
    std::deque<KeyEvent> buffer;
};

namespace {

constexpr int kEnglishLayout = 1033;

struct BackEnd {
    std::mutex mutex;
    std::string windowClass;
    int language = kEnglishLayout;
    std::array<bool, 3> lockToggled{};
    // Acquire calls still to be refused, counted across all devices together rather than for each
    // one.
    int lostAcquires = 0;
    std::vector<std::weak_ptr<KeyboardDevice::State>> devices;

    // Called with the mutex held.
    template <typename F> void ForEachDevice(F&& f) {
        // Devices do not sign off when destroyed; their expired references are swept out here. A
        // device can still die after the sweep, since its destructor does not take the mutex,
        // which is why the result of lock() is checked.
        std::erase_if(devices, [](const auto& weak) { return weak.expired(); });
        for (const auto& weak : devices)
            if (auto state = weak.lock()) f(*state);
    }
};

BackEnd& Back() {
    static BackEnd backEnd;
    return backEnd;
}

int LockIndex(LockKey key) {
    return static_cast<int>(key);
}

std::optional<LockKey> LockKeyOf(KeyCode code) {
    switch (code) {
    case key::ScrollLock:
        return LockKey::ScrollLock;
    case key::CapsLock:
        return LockKey::CapsLock;
    case key::NumLock:
        return LockKey::NumLock;
    default:
        return std::nullopt;
    }
}

} // namespace

KeyboardDevice::KeyboardDevice(std::shared_ptr<State> state) : state_(std::move(state)) {}
KeyboardDevice::~KeyboardDevice() = default;

std::unique_ptr<KeyboardDevice> KeyboardDevice::Create(const std::string& windowClass, int bufferSize) {
    BackEnd& back = Back();
    std::lock_guard lock(back.mutex);
    // An empty back-end class means nothing is attached; without that test an empty `windowClass`
    // would match it.
    if (bufferSize <= 0 || back.windowClass.empty() || back.windowClass != windowClass) return nullptr;
    auto state = std::make_shared<State>();
    state->capacity = static_cast<std::size_t>(bufferSize);
    back.devices.push_back(state);
    return std::unique_ptr<KeyboardDevice>(new KeyboardDevice(std::move(state)));
}

bool KeyboardDevice::SetCooperation(Cooperation cooperation) {
    std::lock_guard lock(Back().mutex);
    if (state_->acquired) return false;
    state_->cooperation = cooperation;
    return true;
}

Cooperation KeyboardDevice::GetCooperation() const {
    std::lock_guard lock(Back().mutex);
    return state_->cooperation;
}

ReadResult KeyboardDevice::Acquire() {
    BackEnd& back = Back();
    std::lock_guard lock(back.mutex);
    // A refused attempt uses up one count and leaves the device as it was: after LoseInput(2), two
    // calls fail and the third succeeds.
    if (back.lostAcquires > 0) {
        --back.lostAcquires;
        return ReadResult::InputLost;
    }
    state_->acquired = true;
    state_->lost = false;
    return ReadResult::Ok;
}

void KeyboardDevice::Unacquire() {
    std::lock_guard lock(Back().mutex);
    state_->acquired = false;
    state_->buffer.clear();
}

bool KeyboardDevice::IsAcquired() const {
    std::lock_guard lock(Back().mutex);
    return state_->acquired;
}

ReadResult KeyboardDevice::Read(std::vector<KeyEvent>& events, std::size_t max) {
    std::lock_guard lock(Back().mutex);
    events.clear();
    // Tested before `acquired`, because LoseInput clears that flag too and the caller would
    // otherwise be told NotAcquired.
    if (state_->lost) return ReadResult::InputLost;
    if (!state_->acquired) return ReadResult::NotAcquired;
    // What exceeds `max` stays for the next read: with 5 events and a `max` of 3, two remain.
    const std::size_t n = std::min(max, state_->buffer.size());
    events.assign(state_->buffer.begin(), state_->buffer.begin() + static_cast<std::ptrdiff_t>(n));
    state_->buffer.erase(state_->buffer.begin(), state_->buffer.begin() + static_cast<std::ptrdiff_t>(n));
    return ReadResult::Ok;
}

int KeyboardLayoutLanguage() {
    std::lock_guard lock(Back().mutex);
    return Back().language;
}

bool IsLockKeyToggled(LockKey key) {
    std::lock_guard lock(Back().mutex);
    return Back().lockToggled[LockIndex(key)];
}

void ToggleLockKey(LockKey key) {
    std::lock_guard lock(Back().mutex);
    bool& toggled = Back().lockToggled[LockIndex(key)];
    toggled = !toggled;
}

namespace backend {

void Attach(const std::string& windowClass) {
    BackEnd& back = Back();
    std::lock_guard lock(back.mutex);
    back.windowClass = windowClass;
    back.language = kEnglishLayout;
    back.lockToggled = {};
    back.lostAcquires = 0;
}

void Detach() {
    // The empty class makes Create return null and Feed return early.
    Attach("");
}

void Feed(KeyCode code, bool pressed) {
    BackEnd& back = Back();
    std::lock_guard lock(back.mutex);
    if (back.windowClass.empty()) return;
    // The light changes on the press alone, and even when no device is acquired: pressing and
    // releasing Caps Lock flips it once but feeds two events.
    if (auto lockKey = LockKeyOf(code); lockKey && pressed) {
        bool& toggled = back.lockToggled[LockIndex(*lockKey)];
        toggled = !toggled;
    }
    back.ForEachDevice([&](KeyboardDevice::State& device) {
        // A full buffer keeps the oldest events, as a device's overflow does.
        if (device.acquired && !device.lost && device.buffer.size() < device.capacity)
            device.buffer.push_back({code, pressed});
    });
}

void SetLayoutLanguage(int language) {
    std::lock_guard lock(Back().mutex);
    Back().language = language;
}

void SetLockKeyToggled(LockKey key, bool toggled) {
    std::lock_guard lock(Back().mutex);
    Back().lockToggled[LockIndex(key)] = toggled;
}

void LoseInput(int times) {
    BackEnd& back = Back();
    std::lock_guard lock(back.mutex);
    // A new loss replaces the count left from an earlier one, and a negative `times` counts as
    // none.
    back.lostAcquires = std::max(0, times);
    back.ForEachDevice([](KeyboardDevice::State& device) {
        if (!device.acquired) return;
        device.acquired = false;
        device.lost = true;
        device.buffer.clear();
    });
}

int ExclusiveDeviceCount() {
    BackEnd& back = Back();
    std::lock_guard lock(back.mutex);
    int n = 0;
    back.ForEachDevice([&](const KeyboardDevice::State& device) {
        n += device.acquired && device.cooperation == Cooperation::Exclusive;
    });
    return n;
}

int AcquiredDeviceCount() {
    BackEnd& back = Back();
    std::lock_guard lock(back.mutex);
    int n = 0;
    back.ForEachDevice([&](const KeyboardDevice::State& device) { n += device.acquired; });
    return n;
}

} // namespace backend
} // namespace plat::input

// The host's keyboard: keys typed by a scenario (or a test) become key changes that the host feeds to
// the keyboard back end, one change per frame, as a person typing would press and release them. The
// keyboard serves the host's main window ("FS98MAIN").
#pragma once

#include "platform/input/KeyCodes.h"

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

namespace simhost {

constexpr const char* kMainWindowClass = "FS98MAIN";
constexpr int kEnglishLayout = 1033;
constexpr int kFrenchLayout = 1036;

struct KeyChange {
    plat::input::KeyCode code = 0;
    bool pressed = false;
};

// The changes of typed keys (docs/host-formats.md): characters, `{NAME}`, chords `{CTRL+A}` and
// held keys `{+NAME}` / `{-NAME}`; letters are placed by the layout. Throws std::invalid_argument
// naming the first character or key that has no key.
std::vector<KeyChange> ParseTypedKeys(const std::string& keys, int layoutLanguage = kEnglishLayout);

class HostKeyboard {
public:
    // Attaches the keyboard back end to the main window.
    HostKeyboard();
    ~HostKeyboard();
    HostKeyboard(const HostKeyboard&) = delete;
    HostKeyboard& operator=(const HostKeyboard&) = delete;

    // Queues the keys; throws as ParseTypedKeys, queueing nothing then.
    void Type(const std::string& keys);
    // Feeds the oldest queued change, if any.
    void FeedNext();
    std::size_t Pending() const { return pending_.size(); }

    void SetLayout(int language);
    int Layout() const { return layout_; }

private:
    std::deque<KeyChange> pending_;
    int layout_ = kEnglishLayout;
};

} // namespace simhost

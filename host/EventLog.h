// The host's event log: what the modules did to the simulator (key events, named-variable writes,
// window changes) and what they showed or played (tones, message texts, sounds), with their log
// lines. Tests and scenarios read it; simhost writes it to <out>/events.log.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace simhost {

enum class EventKind { Key, Variable, Window, Tone, Message, Sound, Log, Input, Tooltip };

const char* EventKindName(EventKind kind);

struct EventEntry {
    int frame = 0;
    EventKind kind = EventKind::Log;
    std::string text;
};

class EventLog {
public:
    void SetFrame(int frame) { frame_ = frame; }
    void Append(EventKind kind, std::string text);
    void Clear() { entries_.clear(); }

    const std::vector<EventEntry>& Entries() const { return entries_; }
    // True when an entry's line ("<kind> <text>") contains `fragment`.
    bool Contains(std::string_view fragment) const;
    // Entries of one kind whose text contains `fragment`.
    int Count(EventKind kind, std::string_view fragment) const;
    // One line per entry: "<frame> <kind> <text>".
    std::string Text() const;

private:
    int frame_ = 0;
    std::vector<EventEntry> entries_;
};

} // namespace simhost

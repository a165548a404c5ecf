/*
 * Keeps events in the order they were appended, each stamped with the frame number last given to
 * SetFrame. The searches are plain, case-sensitive substring tests over that list, and Text prints
 * it line by line.
 */
#include "host/EventLog.h"

namespace simhost {

const char* EventKindName(EventKind kind) {
    switch (kind) {
    case EventKind::Key: return "key";
    case EventKind::Variable: return "var";
    case EventKind::Window: return "window";
    case EventKind::Tone: return "tone";
    case EventKind::Message: return "message";
    case EventKind::Sound: return "sound";
    case EventKind::Log: return "log";
    case EventKind::Input: return "input";
    case EventKind::Tooltip: return "tooltip";
    }
    return "?";
}

void EventLog::Append(EventKind kind, std::string text) { entries_.push_back({frame_, kind, std::move(text)}); }

bool EventLog::Contains(std::string_view fragment) const {
    for (const EventEntry& entry : entries_) {
        // The kind is part of the searched line but the frame is not, so "window 3 open" is found
        // whatever frame it happened in.
        std::string line = std::string(EventKindName(entry.kind)) + " " + entry.text;
        if (line.find(fragment) != std::string::npos) return true;
    }
    return false;
}

int EventLog::Count(EventKind kind, std::string_view fragment) const {
    int count = 0;
    // Only the text is searched here, without the kind's name. An empty fragment is found in every
    // text and so counts all entries of the kind.
    for (const EventEntry& entry : entries_)
        if (entry.kind == kind && entry.text.find(fragment) != std::string::npos) ++count;
    return count;
}

std::string EventLog::Text() const {
    std::string text;
    for (const EventEntry& entry : entries_) {
        text += std::to_string(entry.frame);
        text += ' ';
        text += EventKindName(entry.kind);
        text += ' ';
        text += entry.text;
        text += '\n';
    }
    return text;
}

} // namespace simhost

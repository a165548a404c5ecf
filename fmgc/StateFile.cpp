/*
 * Holds a profile file in memory as an ordered list of sections, each with its keys in order. The
 * constructor fills the list from the file or leaves it empty, the setters format their value and
 * end in Set, and Set gets its section from Find. Nothing reaches the disk until Commit joins the
 * whole text and hands it over in one write.
 */
#include "fmgc/StateFile.h"

#include "platform/files/Files.h"
#include "platform/profile/Profile.h"
#include "platform/sys/Log.h"

#include <strings.h>

namespace {
bool SameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && strncasecmp(a.c_str(), b.c_str(), a.size()) == 0;
}
} // namespace

StateFile::StateFile(std::string path, Contents contents) : path_(std::move(path)) {
    if (contents == Contents::Discard) return;
    for (const std::string& name : plat::ini::GetSectionNames(path_))
        sections_.push_back({name, plat::ini::GetSection(path_, name)});
}

StateFile::Section& StateFile::Find(const std::string& name) {
    // last_ is only a hint: the bounds test covers the empty list, and the name is compared again,
    // so a stale index costs no more than a search.
    if (last_ < sections_.size() && SameName(sections_[last_].name, name)) return sections_[last_];
    for (std::size_t i = 0; i < sections_.size(); ++i)
        if (SameName(sections_[i].name, name)) return sections_[last_ = i];
    // Appending can move the sections, so a reference returned by an earlier call must not be kept
    // across this one.
    sections_.push_back({name, {}});
    last_ = sections_.size() - 1;
    return sections_.back();
}

void StateFile::Set(const std::string& section, const std::string& key, const std::string& value) {
    // A line break would split the value into lines the reader takes for keys of their own.
    if (value.find_first_of("\r\n") != std::string::npos) {
        plat::sys::LogWarning("state file: the value of " + key + " holds a line break and is not written");
        return;
    }
    Section& s = Find(section);
    // The first key of that name takes the value and keeps its spelling and place; a later
    // duplicate is left as it is.
    for (auto& [name, text] : s.keys)
        if (SameName(name, key)) {
            text = value;
            return;
        }
    s.keys.emplace_back(key, value);
}

void StateFile::SetInt(const std::string& section, const std::string& key, long long value) {
    Set(section, key, plat::ini::FormatInt(value));
}

void StateFile::SetDouble(const std::string& section, const std::string& key, double value, int decimals) {
    Set(section, key, plat::ini::FormatDouble(value, decimals));
}

bool StateFile::Commit() const {
    std::string text;
    for (const Section& s : sections_) {
        text += "[" + s.name + "]\n";
        for (const auto& [key, value] : s.keys)
            text += key + "=" + value + "\n";
        text += "\n";
    }
    if (!plat::files::WriteAtomic(path_, text)) {
        plat::sys::LogError("state file: cannot write " + path_);
        return false;
    }
    return true;
}

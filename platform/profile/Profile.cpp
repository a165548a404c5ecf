/*
 * Reads and writes INI files: sections in brackets holding key=value lines. A call that reads or
 * writes a file resolves its path, takes g_mutex and gets a ParsedFile from Load, which prefers a
 * memory file, then a cached parse whose Stamp still matches the file, then a fresh read. Lookups
 * go through the index that ParsedFile::Index builds from the lines. A write copies the parse,
 * edits its lines, indexes them again, replaces the file and caches the result, so untouched lines
 * keep their text and order. The number functions at the end touch no shared state and need no
 * lock.
 */
#include "platform/profile/Profile.h"

#include "platform/files/Files.h"
#include "platform/sys/Log.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <mutex>
#include <string_view>
#include <sys/stat.h>
#include <unordered_map>

namespace plat::ini {
namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && (IsBlank(text.back()) || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

// Section and key names match ASCII case-insensitively, as the platform's profile functions do. The maps
// take string_view lookups so that a read allocates nothing.
struct NoCaseHash {
    using is_transparent = void;
    // Hashes the lower-cased bytes, because names that NoCaseEqual calls equal must have equal
    // hashes: "Key" and "KEY" hash alike.
    size_t operator()(std::string_view text) const {
        size_t hash = 14695981039346656037ull;
        for (char c : text) hash = (hash ^ static_cast<unsigned char>(Lower(c))) * 1099511628211ull;
        return hash;
    }
};

struct NoCaseEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                                  [](char x, char y) { return Lower(x) == Lower(y); });
    }
};

template <typename T>
using NoCaseMap = std::unordered_map<std::string, T, NoCaseHash, NoCaseEqual>;

struct Entry {
    std::string key;
    std::string value;
    size_t line;
};

struct Section {
    std::string name;
    size_t lastLine; // the last key line, or the header; a new key goes after it
    // Holds repeated keys as well, in file order, so GetSection returns them though Find sees only
    // the first.
    std::vector<Entry> entries;
    NoCaseMap<size_t> keys; // first entry of each key
};

// One file as lines (line endings removed) and as sections. Only the first of two sections or keys of
// the same name is seen by lookups, as with the platform's functions.
struct ParsedFile {
    std::vector<std::string> lines;
    std::string eol = "\r\n";
    bool finalNewline = true;
    std::vector<Section> sections;
    // Maps to a position in `sections` rather than a pointer, which stays right when the vector
    // grows or the whole parse is copied.
    NoCaseMap<size_t> sectionIndex;

    void Index();
    const std::string* Find(std::string_view section, std::string_view key) const;
};

bool IsCommentOrBlank(std::string_view trimmed) {
    return trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '#';
}

// Rebuilds the sections from `lines` in one pass, with `current` as the section that receives
// entries. Lines before the first header and lines without '=' are not indexed, but they stay in
// `lines` and so survive a write.
void ParsedFile::Index() {
    sections.clear();
    sectionIndex.clear();
    Section* current = nullptr;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string_view line = lines[i];
        // A UTF-8 byte order mark would hide a '[' on the first line. It is skipped in the view
        // only, so Join writes it back.
        if (i == 0 && line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);
        const std::string_view trimmed = Trim(line);
        if (trimmed.empty()) continue;
        if (trimmed.front() == '[') {
            const size_t close = trimmed.find(']');
            // "[ab]" has its closing bracket at 3, so two characters are taken from position 1;
            // text after the bracket is ignored. Without a closing bracket the rest of the line is
            // the name.
            const std::string name(Trim(trimmed.substr(1, close == std::string_view::npos ? close : close - 1)));
            auto [it, added] = sectionIndex.try_emplace(name, sections.size());
            if (added) {
                sections.push_back(Section{name, i, {}, {}});
                current = &sections.back();
            } else {
                // A repeated header: its lines are not part of the first section, and no lookup sees them.
                current = nullptr;
            }
            continue;
        }
        if (!current || IsCommentOrBlank(trimmed)) continue;
        const size_t equals = trimmed.find('=');
        if (equals == std::string_view::npos) continue;
        // Moves on for key lines only, so a new key goes in before comments or blank lines that
        // trail the section.
        current->lastLine = i;
        std::string_view value = Trim(trimmed.substr(equals + 1));
        // One pair of quotes is removed after trimming, which lets a value keep blanks at its
        // ends. A lone quote is shorter than two characters and stays. No comment is split off:
        // a=1 ; x has the value "1 ; x".
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        Entry entry{std::string(Trim(trimmed.substr(0, equals))), std::string(value), i};
        current->keys.try_emplace(entry.key, current->entries.size());
        current->entries.push_back(std::move(entry));
    }
}

const std::string* ParsedFile::Find(std::string_view section, std::string_view key) const {
    const auto s = sectionIndex.find(section);
    if (s == sectionIndex.end()) return nullptr;
    const Section& sec = sections[s->second];
    const auto k = sec.keys.find(key);
    return k == sec.keys.end() ? nullptr : &sec.entries[k->second].value;
}

// The first line break decides the ending for the whole file, so a file with mixed endings is
// written back with one kind. Text without a break gets "\r\n". "a\nb" gives two lines and
// finalNewline false; "a\nb\n" gives the same two lines and true, not a third empty one.
std::shared_ptr<ParsedFile> Parse(std::string_view text) {
    auto file = std::make_shared<ParsedFile>();
    const size_t firstNewline = text.find('\n');
    file->eol = firstNewline != std::string_view::npos && firstNewline > 0 && text[firstNewline - 1] == '\r'
                    ? "\r\n"
                    : firstNewline == std::string_view::npos ? "\r\n" : "\n";
    file->finalNewline = text.empty() || text.back() == '\n';
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        file->lines.emplace_back(line);
        start = end + 1;
    }
    file->Index();
    return file;
}

std::string Join(const ParsedFile& file) {
    std::string text;
    for (size_t i = 0; i < file.lines.size(); ++i) {
        if (i) text += file.eol;
        text += file.lines[i];
    }
    if (file.finalNewline && !file.lines.empty()) text += file.eol;
    return text;
}

// What tells a cached parse from a file changed behind it: a rename-replace changes the inode, an
// in-place rewrite the time or the size.
struct Stamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};

    bool operator==(const Stamp& o) const {
        return device == o.device && inode == o.inode && size == o.size && modified.tv_sec == o.modified.tv_sec &&
               modified.tv_nsec == o.modified.tv_nsec;
    }
};

bool StampOf(const std::string& path, Stamp& stamp) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    stamp = Stamp{st.st_dev, st.st_ino, st.st_size, st.st_mtim};
    return true;
}

struct CachedFile {
    Stamp stamp;
    std::shared_ptr<ParsedFile> parsed;
};

// Guards both maps and the parses they hold. Pointers from Find stay valid while it is held,
// because the maps keep the parse alive.
std::mutex g_mutex;
std::unordered_map<std::string, CachedFile> g_cache;                   // by resolved path
std::unordered_map<std::string, std::shared_ptr<ParsedFile>> g_memory; // by resolved path

std::string Key(const std::string& file) { return plat::files::Resolve(file).string(); }

// The parse of `file`, from the cache while the file is unchanged; an empty parse when it cannot be read.
// Called with g_mutex held.
std::shared_ptr<const ParsedFile> Load(const std::string& path) {
    // A memory file hides a file on disk at the same path and needs no stamp, since only
    // SetMemoryFile and RemoveMemoryFile change it.
    if (const auto m = g_memory.find(path); m != g_memory.end()) return m->second;
    static const auto empty = std::make_shared<const ParsedFile>();
    Stamp stamp;
    if (!StampOf(path, stamp)) {
        g_cache.erase(path);
        return empty;
    }
    if (const auto c = g_cache.find(path); c != g_cache.end() && c->second.stamp == stamp) return c->second.parsed;
    // Stamped before reading: a change during the read leaves an old stamp, so the next call reads again.
    const std::optional<std::string> text = plat::files::ReadAll(path);
    if (!text) {
        g_cache.erase(path);
        return empty;
    }
    auto parsed = Parse(*text);
    g_cache[path] = CachedFile{stamp, parsed};
    return parsed;
}

bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

// A name or value that would split into further lines, or a key that would read back as another key or
// section, could plant entries the caller never meant to write; such a write is refused.
bool IsWritable(const std::string& section, const std::string& key, const std::string& value) {
    const std::string_view k = Trim(key);
    return !HasLineBreak(section) && !HasLineBreak(key) && !HasLineBreak(value) && section.find(']') == std::string::npos &&
           !k.empty() && k == key && key.find('=') == std::string::npos && key.front() != '[' &&
           key.front() != ';' && key.front() != '#';
}

// Edits `lines` alone: the sections and their line numbers may be out of date afterwards, so the
// caller must run Index.
void SetKey(ParsedFile& file, const std::string& section, const std::string& key, const std::string& value) {
    const auto s = file.sectionIndex.find(section);
    if (s == file.sectionIndex.end()) {
        file.lines.push_back("[" + section + "]");
        file.lines.push_back(key + "=" + value);
        file.finalNewline = true;
        return;
    }
    const Section& sec = file.sections[s->second];
    if (const auto k = sec.keys.find(key); k != sec.keys.end()) {
        std::string& line = file.lines[sec.entries[k->second].line];
        // Keep the key's own spelling and spacing; only the value changes.
        size_t valueStart = line.find('=') + 1;
        while (valueStart < line.size() && IsBlank(line[valueStart])) ++valueStart;
        // Everything after the blanks is replaced, old quotes included: size = "10" with the new
        // value 12 becomes size = 12.
        line = line.substr(0, valueStart) + value;
        return;
    }
    file.lines.insert(file.lines.begin() + static_cast<std::ptrdiff_t>(sec.lastLine + 1), key + "=" + value);
    // True when the inserted line is now the last one, which then gets a line ending: with
    // lastLine 6 it sits at 7 and the file has 8 lines.
    if (sec.lastLine + 2 == file.lines.size()) file.finalNewline = true;
}

std::string_view SkipBlanks(std::string_view text) {
    while (!text.empty() && (IsBlank(text.front()) || text.front() == '\n' || text.front() == '\r' ||
                             text.front() == '\v' || text.front() == '\f'))
        text.remove_prefix(1);
    return text;
}

// from_chars takes a '-' but not a '+', which "%d" and "%lf" both accept.
template <typename T, typename... Format>
bool ParseNumber(const std::string& text, T& value, Format... format) {
    std::string_view rest = SkipBlanks(text);
    if (!rest.empty() && rest.front() == '+') {
        rest.remove_prefix(1);
        // Refuses "+-5", which from_chars would otherwise read as -5 once the plus is gone.
        if (!rest.empty() && rest.front() == '-') return false;
    }
    T parsed{};
    // Stops at the first character that does not fit, so "12px" gives 12. Text without a number,
    // or a number out of range for T, is an error, and `value` then keeps what it had.
    const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), parsed, format...);
    if (ec != std::errc()) return false;
    value = parsed;
    return true;
}

} // namespace

std::string GetString(const std::string& file, const std::string& section, const std::string& key,
                      const std::string& fallback) {
    const std::string path = Key(file);
    std::lock_guard lock(g_mutex);
    // The temporary shared_ptr from Load is gone after this line; the cache or g_memory still
    // holds the parse, and the lock keeps it there.
    const std::string* value = Load(path)->Find(section, key);
    return value ? *value : fallback;
}

int GetInt(const std::string& file, const std::string& section, const std::string& key, int fallback) {
    const std::string path = Key(file);
    std::lock_guard lock(g_mutex);
    const std::string* text = Load(path)->Find(section, key);
    int value = 0;
    return text && ParseInt(*text, value) ? value : fallback;
}

bool WriteString(const std::string& file, const std::string& section, const std::string& key,
                 const std::string& value) {
    if (!IsWritable(section, key, value)) {
        plat::sys::LogWarning("profile: refused to write key '" + key + "' of [" + section + "] in " + file +
                              ": the file cannot hold that name or value as one line");
        return false;
    }
    const std::string path = Key(file);
    std::lock_guard lock(g_mutex);
    if (g_memory.count(path)) return false;
    // Works on a copy, so a failed write leaves the cached parse as it was. For a missing file the
    // copy is empty, and a first key b=1 in section a gives "[a]\r\nb=1\r\n".
    ParsedFile updated = *Load(path);
    SetKey(updated, section, key, value);
    // Makes the parse match what a read of the new file would give, with quotes and outer blanks
    // of the value removed, before it is cached.
    updated.Index();
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!folder.empty() && !plat::files::CreateFolders(folder.string())) {
        plat::sys::LogError("profile: cannot create the folder of " + path);
        return false;
    }
    if (!plat::files::WriteAtomic(path, Join(updated))) {
        plat::sys::LogError("profile: cannot write " + path);
        return false;
    }
    Stamp stamp;
    // The file just written gets its new stamp, so the next call need not read it again; if it
    // cannot be stamped, the old entry must go.
    if (StampOf(path, stamp))
        g_cache[path] = CachedFile{stamp, std::make_shared<ParsedFile>(std::move(updated))};
    else
        g_cache.erase(path);
    return true;
}

std::vector<std::pair<std::string, std::string>> GetSection(const std::string& file, const std::string& section) {
    const std::string path = Key(file);
    std::lock_guard lock(g_mutex);
    const auto parsed = Load(path);
    std::vector<std::pair<std::string, std::string>> result;
    if (const auto s = parsed->sectionIndex.find(section); s != parsed->sectionIndex.end())
        for (const Entry& entry : parsed->sections[s->second].entries) result.emplace_back(entry.key, entry.value);
    return result;
}

std::vector<std::string> GetSectionNames(const std::string& file) {
    const std::string path = Key(file);
    std::lock_guard lock(g_mutex);
    std::vector<std::string> names;
    for (const Section& section : Load(path)->sections) names.push_back(section.name);
    return names;
}

void SetMemoryFile(const std::string& name, std::string text) {
    auto parsed = Parse(text);
    const std::string path = Key(name);
    std::lock_guard lock(g_mutex);
    g_memory[path] = std::move(parsed);
}

void RemoveMemoryFile(const std::string& name) {
    const std::string path = Key(name);
    std::lock_guard lock(g_mutex);
    g_memory.erase(path);
}

std::string FormatInt(long long value) {
    // The longest value, the lowest 64-bit integer, takes 20 characters. to_chars adds no
    // terminator, so the string is built from its end pointer.
    char text[24];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

std::string FormatDouble(double value, int decimals) {
    // Bounds the length for the buffer below: a sign, 309 digits, the point and 60 decimals make
    // 371 characters.
    decimals = std::clamp(decimals, 0, 60);
    // Fixed notation of the largest double takes 309 digits before the point.
    char text[400];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    return std::string(text, result.ptr);
}

bool ParseInt(const std::string& text, int& value) { return ParseNumber(text, value); }

bool ParseDouble(const std::string& text, double& value) {
    return ParseNumber(text, value, std::chars_format::general);
}

} // namespace plat::ini

// A profile file edited in memory and written back in one piece: the flight state file takes several
// thousand keys per save, and a save that stops half-way must not leave new records paired with an old
// count. Open reads the sections as they are; Set replaces a key in place or appends it to its section
// (names match without regard to case, as the profile functions do); Commit replaces the file
// atomically. Comment lines of the file are not kept: the file is the system's own.
#pragma once

#include <string>
#include <utility>
#include <vector>

class StateFile {
public:
    // Keep: the file's sections as they are, for a save that replaces some of them; Discard: a file
    // written anew.
    enum class Contents { Keep, Discard };
    explicit StateFile(std::string path, Contents contents = Contents::Keep);

    void Set(const std::string& section, const std::string& key, const std::string& value);
    void SetInt(const std::string& section, const std::string& key, long long value);
    // "%lf" / "%f" (six decimals) or fewer decimals, independent of the locale.
    void SetDouble(const std::string& section, const std::string& key, double value, int decimals = 6);

    // Writes the file (and its folders); false when it could not be written.
    bool Commit() const;

private:
    struct Section {
        std::string name;
        std::vector<std::pair<std::string, std::string>> keys;
    };
    Section& Find(const std::string& name);

    std::string path_;
    std::vector<Section> sections_;
    // The section Set wrote last, so a run of keys into one section does not search again.
    std::size_t last_ = 0;
};

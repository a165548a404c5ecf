// Files of the simulator root. The system names files as the simulator does, relative to its current
// folder and with '\' between parts ("Tovra\Orvav2\Prefs.cfg"); this layer resolves such a path
// against the simulator root with '/' between parts. Absolute paths are taken as they are.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace plat::files {

// The simulator root; the process's working folder until SetRoot is called (the host and tests set it).
void SetRoot(const std::filesystem::path& root);
std::filesystem::path Root();

// The real path of a simulator path: '\' becomes '/', a relative path is taken below the root.
std::filesystem::path Resolve(const std::string& simPath);

// True when the simulator path stays below the simulator root once resolved ("..\.." and absolute
// paths that lead out of it do not).
bool IsBelowRoot(const std::string& simPath);

// True when the path names a regular file that can be opened for reading.
bool Exists(const std::string& simPath);

// Names (not paths) of the regular files in `folder` matching `pattern` ('*' and '?' wildcards,
// case-insensitive, as the simulator's platform matches), sorted so that lists are repeatable.
std::vector<std::string> List(const std::string& folder, const std::string& pattern);

// Creates the folder and every missing parent; true when it exists afterwards.
bool CreateFolders(const std::string& simPath);

// The whole file, or nothing when it cannot be read.
std::optional<std::string> ReadAll(const std::string& simPath);

// Replaces the file's contents at once (write to a temporary file beside it, then rename), creating
// missing folders. False when it could not be written; the old contents then stay as they were.
bool WriteAtomic(const std::string& simPath, const std::string& data);

bool Remove(const std::string& simPath);

// A file in the system's temporary folder, removed when the object goes.
class TempFile {
public:
    explicit TempFile(const std::string& stem = "orva");
    ~TempFile();
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace plat::files

/*
 * Does the disk work for files named the simulator's way. Functions taking a simulator path pass
 * it through Resolve, which puts relative paths below one process-wide root, while TempFile works
 * in the system's temporary folder instead. The root is shared state behind a mutex, so set it
 * before the first path is resolved: paths resolved earlier keep the old root. File system errors
 * are taken as error codes and come back as false, an empty optional or a shorter list.
 */
#include "platform/files/Files.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <fstream>
#include <mutex>
#include <system_error>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace plat::files {
namespace {

std::mutex g_rootMutex;
fs::path g_root;
bool g_rootSet = false;

bool WildcardMatch(const char* pattern, const char* name) {
    // Iterative '*' / '?' matching with one backtrack point, case-insensitive.
    const char* star = nullptr;
    // Where in the name the last '*' stops absorbing. For "*.cfg" against "a.b.cfg", the first '.'
    // matches but 'c' fails on 'b', so matching restarts one character further on until ".cfg"
    // fits. Remembering only the latest '*' is enough, because it can absorb whatever an earlier
    // one would have.
    const char* resume = nullptr;
    while (*name) {
        if (*pattern == '?' ||
            std::tolower(static_cast<unsigned char>(*pattern)) == std::tolower(static_cast<unsigned char>(*name))) {
            ++pattern;
            ++name;
        } else if (*pattern == '*') {
            star = pattern++;
            resume = name;
        } else if (star) {
            pattern = star + 1;
            name = ++resume;
        } else {
            return false;
        }
    }
    while (*pattern == '*') ++pattern;
    return *pattern == '\0';
}

} // namespace

// Kept absolute: a path resolved once is then left as it is by every later resolution, so a layer that
// resolves a path and hands it to another never lands below the root twice.
void SetRoot(const fs::path& root) {
    std::error_code ec;
    fs::path absolute = fs::absolute(root, ec);
    if (ec) absolute = root;
    std::lock_guard lock(g_rootMutex);
    g_root = absolute.lexically_normal();
    g_rootSet = true;
}

fs::path Root() {
    std::lock_guard lock(g_rootMutex);
    // Without SetRoot the working folder is captured once, so a later change of working folder
    // does not move the root.
    if (!g_rootSet) {
        std::error_code ec;
        g_root = fs::current_path(ec);
        g_rootSet = true;
    }
    return g_root;
}

fs::path Resolve(const std::string& simPath) {
    std::string path = simPath;
    std::replace(path.begin(), path.end(), '\\', '/');
    fs::path p(path);
    if (p.is_absolute()) return p.lexically_normal();
    return (Root() / p).lexically_normal();
}

bool IsBelowRoot(const std::string& simPath) {
    const fs::path path = Resolve(simPath).lexically_normal();
    const fs::path root = Root().lexically_normal();
    auto p = path.begin();
    for (auto r = root.begin(); r != root.end(); ++r, ++p) {
        if (r->empty()) continue; // the empty last part of a root ending in '/'
        // Whole path parts are compared: with root /sim, the path /sim2/x fails at "sim2", where a
        // string prefix test would accept it.
        if (p == path.end() || *p != *r) return false;
    }
    return p != path.end();
}

bool Exists(const std::string& simPath) {
    std::error_code ec;
    const fs::path p = Resolve(simPath);
    if (!fs::is_regular_file(p, ec)) return false;
    return access(p.c_str(), R_OK) == 0;
}

std::vector<std::string> List(const std::string& folder, const std::string& pattern) {
    std::vector<std::string> names;
    std::error_code ec;
    // A failed type check on one entry does not end the list, because a successful increment
    // clears the error before the loop condition reads it.
    for (fs::directory_iterator it(Resolve(folder), ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const std::string name = it->path().filename().string();
        if (WildcardMatch(pattern.c_str(), name.c_str())) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool CreateFolders(const std::string& simPath) {
    std::error_code ec;
    const fs::path p = Resolve(simPath);
    fs::create_directories(p, ec);
    // The result comes from this check because create_directories also returns false when the
    // folder already existed.
    return fs::is_directory(p, ec);
}

// POSIX reads, because a stream reads a folder, or a file that fails half-way, as short text.
std::optional<std::string> ReadAll(const std::string& simPath) {
    const int fd = open(Resolve(simPath).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::optional<std::string> text;
    struct stat st {};
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        // An empty file thus gives an empty string, distinct from the nullopt of an unreadable
        // one.
        text.emplace();
        // The size is only a hint; the loop reads until end of file, so a file that grows
        // meanwhile is still read on.
        text->reserve(static_cast<size_t>(st.st_size));
        char buffer[65536];
        for (;;) {
            const ssize_t got = read(fd, buffer, sizeof buffer);
            if (got > 0) {
                text->append(buffer, static_cast<size_t>(got));
            } else if (got == 0) {
                break;
            } else if (errno != EINTR) {
                // Drops what was read so far, so that a failed read never passes for a short file.
                text.reset();
                break;
            }
        }
    }
    close(fd);
    return text;
}

bool WriteAtomic(const std::string& simPath, const std::string& data) {
    static std::atomic<unsigned> serial{0};
    const fs::path target = Resolve(simPath);
    std::error_code ec;
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    fs::path temp = target;
    // Process id and counter keep simultaneous writers off each other's temporary file. It stays
    // in the target's folder because a rename cannot cross file systems.
    temp += ".tmp" + std::to_string(getpid()) + "-" + std::to_string(serial++);
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(data.data(), static_cast<std::streamsize>(data.size()));
        // Pushes buffered data out so that a full disk shows in the check below, before the old
        // file is replaced.
        out.flush();
        if (!out) {
            out.close();
            fs::remove(temp, ec);
            return false;
        }
    }
    fs::rename(temp, target, ec);
    if (ec) {
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

bool Remove(const std::string& simPath) {
    std::error_code ec;
    // Also false when there was nothing to remove.
    return fs::remove(Resolve(simPath), ec);
}

TempFile::TempFile(const std::string& stem) {
    std::error_code ec;
    fs::path folder = fs::temp_directory_path(ec);
    if (ec) folder = "/tmp";
    std::string templ = (folder / (stem + "-XXXXXX")).string();
    // Creates the file and writes the chosen name into templ in place, which reserves the name;
    // only the path is kept, so the descriptor is closed at once.
    const int fd = mkstemp(templ.data());
    if (fd >= 0) close(fd);
    path_ = templ;
}

TempFile::~TempFile() {
    std::error_code ec;
    fs::remove(path_, ec);
}

} // namespace plat::files

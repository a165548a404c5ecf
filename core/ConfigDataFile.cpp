/*
 * Deciphers the configuration file into an in-memory INI file and gives its name to the registered
 * listeners. LoadInstalled checks the module's own file name and passes on to Load, which stores
 * the text, then calls the listeners and last the tuning loader. A non-empty memoryName_ means
 * loaded, and a listener or tuning loader that arrives later is then served at once. The registry
 * keeps plain pointers, so a listener must be removed before it is destroyed.
 */
#include "core/ConfigDataFile.h"

#include "core/ConfigCipher.h"
#include "platform/files/Files.h"
#include "platform/profile/Profile.h"
#include "platform/sys/Log.h"
#include "platform/sys/Tone.h"

#include <dlfcn.h>
#include <strings.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

constexpr std::string_view kModuleSuffix = ".so";

// The in-memory INI name of a deciphered file: its own path, marked so it never names a disk file.
std::string MemoryNameOf(const std::string& path) { return "memory:" + path; }

} // namespace

ConfigDataFile& ConfigDataFile::Module() {
    static ConfigDataFile registry;
    return registry;
}

bool ConfigDataFile::AddListener(ConfigListener* listener) {
    if (!listener || std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end())
        return false;
    // Tested after the duplicate check, so registering a known listener again at the limit logs
    // nothing.
    if (int(listeners_.size()) >= kMaxListeners) {
        plat::sys::LogWarning("configuration: more than " + std::to_string(kMaxListeners) +
                              " listeners; this one is not registered and keeps its defaults");
        return false;
    }
    listeners_.push_back(listener);
    if (IsLoaded())
        listener->LoadConfig(memoryName_);
    return true;
}

void ConfigDataFile::RemoveListener(ConfigListener* listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

void ConfigDataFile::NotifyReset() {
    // A listener may leave the registry while it is told; those gone are skipped.
    const auto snapshot = listeners_;
    for (ConfigListener* l : snapshot)
        if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end())
            l->ResetBrightness();
}

bool ConfigDataFile::LoadInstalled(const std::string& stem) {
    // Once something is loaded, the stem is not looked at; another file needs a direct call of
    // Load.
    if (IsLoaded())
        return true;
    const std::string module = ModuleFileName();
    if (!IsLoadableModuleName(module)) {
        plat::sys::LogWarning("configuration: module file '" + module + "' is not a loadable module; not loaded");
        return false;
    }
    return Load(stem + ".bin");
}

bool ConfigDataFile::Load(const std::string& path) {
    // Kept even if the load then fails, so a later call with an empty path tries the same file
    // again.
    if (!path.empty())
        path_ = path;
    const auto text = Decipher(path_);
    if (!text) {
        Fail("configuration: '" + path_ + "' is missing, short or fails its check");
        return false;
    }
    const std::string name = MemoryNameOf(path_);
    plat::ini::SetMemoryFile(name, *text);
    // A reload of the same path reuses the name, and removing it would drop the text just set.
    if (!memoryName_.empty() && memoryName_ != name)
        plat::ini::RemoveMemoryFile(memoryName_);
    // Set before the listeners run: if one registers another during its LoadConfig, AddListener
    // configures the newcomer at once, and the snapshot, which lacks it, does not do so a second
    // time.
    memoryName_ = name;
    const auto snapshot = listeners_;
    for (ConfigListener* l : snapshot)
        if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end())
            l->LoadConfig(memoryName_);
    if (tuning_)
        tuning_(memoryName_);
    return true;
}

void ConfigDataFile::SetTuningLoader(std::function<void(const std::string& name)> loader) {
    tuning_ = std::move(loader);
    if (tuning_ && IsLoaded())
        tuning_(memoryName_);
}

void ConfigDataFile::Fail(const std::string& why) {
    plat::sys::LogWarning(why);
    plat::sys::Beep(440, 300);
    if (failure_)
        failure_();
}

std::optional<std::string> ConfigDataFile::Decipher(const std::string& path) {
    // Reached when Load gets an empty path before any other path was given.
    if (path.empty())
        return std::nullopt;
    std::ifstream in(plat::files::Resolve(path), std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string bytes(ConfigCipher::kMaxFileBytes, '\0');
    in.read(bytes.data(), std::streamsize(bytes.size()));
    // A shorter file ends the read early; trimming to the count read makes the file's last byte
    // the check byte again.
    bytes.resize(size_t(in.gcount()));
    return ConfigCipher::Decipher(bytes);
}

bool ConfigDataFile::IsLoadableModuleName(const std::string& fileName) {
    // The size test keeps the pointer arithmetic inside the name. "Orva.SO" passes, "so" does not.
    return fileName.size() >= kModuleSuffix.size() &&
           strcasecmp(fileName.c_str() + fileName.size() - kModuleSuffix.size(), kModuleSuffix.data()) == 0;
}

std::string ConfigDataFile::ModuleFileName() {
    Dl_info info{};
    // Any symbol of this module names the file it was loaded from.
    if (dladdr(reinterpret_cast<void*>(&ConfigDataFile::ModuleFileName), &info) == 0 || !info.dli_fname)
        return std::string();
    // Only the last path component is kept. The empty string returned above on failure has no
    // suffix, so LoadInstalled refuses it.
    return std::filesystem::path(info.dli_fname).filename().string();
}

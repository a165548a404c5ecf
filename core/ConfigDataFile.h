// The module's enciphered configuration file (ConfigCipher) and the registry of the objects that
// read it. The text is deciphered in memory and handed to the INI layer as
// an in-memory file, never written to disk; it stays for the life of the process, so a listener
// that registers after the load is configured when it registers.
#pragma once

#include "core/ConfigListener.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class ConfigDataFile {
public:
    static constexpr int kMaxListeners = 33;
    // The main module's file, below the simulator root.
    static constexpr const char* kInstalledStem = "Tovra\\Orvav2\\Data\\Orva";

    // The registry of this module.
    static ConfigDataFile& Module();

    // Appends the listener; when the configuration is loaded already, its LoadConfig runs at once, so
    // register an object once it is fully built. Refused (false, logged) when null, registered
    // already, or when the registry holds kMaxListeners.
    bool AddListener(ConfigListener* listener);
    void RemoveListener(ConfigListener* listener);
    int ListenerCount() const { return int(listeners_.size()); }

    // ResetBrightness of every listener, in registration order.
    void NotifyReset();

    // Loads "<stem>.bin" when this module's own file name has the shared-library ending (a module of
    // another ending never loads). True when the configuration is loaded, now or before.
    bool LoadInstalled(const std::string& stem = kInstalledStem);
    // Deciphers the file (a simulator path; empty: the last path) and configures every listener and
    // then the tuning loader. On failure nothing changes, the failure handler runs and it is false.
    bool Load(const std::string& path);
    bool IsLoaded() const { return !memoryName_.empty(); }
    // The INI layer's name of the deciphered text; empty before a load.
    const std::string& LoadedName() const { return memoryName_; }

    // Runs after the listeners on every load with the in-memory name; set after a load, at once.
    void SetTuningLoader(std::function<void(const std::string& name)> loader);
    // Runs when a load fails (the module sounds its tone there).
    void SetFailureHandler(std::function<void()> handler) { failure_ = std::move(handler); }

    // The INI text of an enciphered file (a simulator path), or nothing when it cannot be read or
    // fails ConfigCipher::Decipher. Reads no more than the longest file.
    static std::optional<std::string> Decipher(const std::string& path);

    // True for a file name with the platform's shared-library ending, compared without case.
    static bool IsLoadableModuleName(const std::string& fileName);
    // This module's own file name.
    static std::string ModuleFileName();

    // Back to the state of a new process: nothing loaded. The listeners stay registered.
    void ForgetLoadForTesting() {
        path_.clear();
        memoryName_.clear();
    }

private:
    void Fail(const std::string& why);

    std::vector<ConfigListener*> listeners_;
    std::string path_;       // the enciphered file last loaded or tried
    std::string memoryName_; // set once loaded
    std::function<void(const std::string&)> tuning_;
    std::function<void()> failure_;
};

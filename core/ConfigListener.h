// An object that reads its part of the module's configuration file (the displays).
#pragma once

#include <string>

class ConfigListener {
public:
    virtual ~ConfigListener() = default;
    // A flight reset.
    virtual void ResetBrightness() {}
    // Reads the listener's section from the INI file `path` (an in-memory file of the INI layer).
    virtual void LoadConfig(const std::string& path) {}
};

// A gauge module opened by the host: its gauge table, with the host's panel services filled into its
// import table before any of its code runs beyond the loader's own initialisers.
#pragma once

#include "platform/gauge/Gauge.h"

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace simhost {

class LoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Module {
public:
    // Opens the module, checks its tables, fills its import table and runs its init routine.
    // Throws LoadError with a message naming the file when anything is missing or wrong.
    static std::unique_ptr<Module> Load(const std::string& name, const std::filesystem::path& path,
                                        PanelServices* services);
    // A module whose tables are in this process already (a test that links the module's code): the
    // same checks, the import table filled and the init routine run; nothing is opened or closed.
    static std::unique_ptr<Module> Attach(const std::string& name, LinkageTable* linkage,
                                          ImportTableRecord* imports, PanelServices* services);
    ~Module();
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    const std::string& Name() const { return name_; }
    const LinkageTable& Linkage() const { return *linkage_; }
    // The module's gauge of that name, or null.
    const GaugeHeader* FindGauge(const std::string& gauge) const;

private:
    Module() = default;
    // Throws LoadError when the tables are not a gauge module's.
    void Check(const LinkageTable* linkage, const ImportTableRecord* imports) const;

    std::string name_;
    void* handle_ = nullptr;
    LinkageTable* linkage_ = nullptr;
};

} // namespace simhost

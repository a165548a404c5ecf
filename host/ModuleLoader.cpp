#include "host/ModuleLoader.h"

#include <cstdio>
#include <dlfcn.h>

namespace simhost {
namespace {

constexpr int kMaxGauges = 1024; // a table without its null end is refused rather than overrun

std::string Hex(int32_t value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%X", static_cast<unsigned>(value));
    return buffer;
}

} // namespace

std::unique_ptr<Module> Module::Load(const std::string& name, const std::filesystem::path& path,
                                     PanelServices* services) {
    std::unique_ptr<Module> module(new Module);
    module->name_ = name;
    const std::string file = path.string();
    if (!std::filesystem::exists(path)) throw LoadError("module " + name + ": " + file + " not found");

    module->handle_ = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module->handle_) {
        const char* why = dlerror();
        throw LoadError("module " + name + ": cannot open " + file + ": " + (why ? why : "unknown error"));
    }
    auto* linkage = static_cast<LinkageTable*>(dlsym(module->handle_, "Linkage"));
    if (!linkage) throw LoadError("module " + name + ": " + file + " exports no Linkage");
    auto* imports = static_cast<ImportTableRecord*>(dlsym(module->handle_, "ImportTable"));
    if (!imports) throw LoadError("module " + name + ": " + file + " exports no ImportTable");
    module->Check(linkage, imports);
    imports->panels.services = services;
    module->linkage_ = linkage;
    if (linkage->module_init) linkage->module_init();
    return module;
}

std::unique_ptr<Module> Module::Attach(const std::string& name, LinkageTable* linkage, ImportTableRecord* imports,
                                       PanelServices* services) {
    std::unique_ptr<Module> module(new Module);
    module->name_ = name;
    if (!linkage || !imports) throw LoadError("module " + name + ": no tables");
    module->Check(linkage, imports);
    imports->panels.services = services;
    module->linkage_ = linkage;
    if (linkage->module_init) linkage->module_init();
    return module;
}

void Module::Check(const LinkageTable* linkage, const ImportTableRecord* imports) const {
    const std::string& name = name_;
    if (linkage->module_id != LINKAGE_MODULE_ID)
        throw LoadError("module " + name + ": Linkage module id is " + Hex(linkage->module_id) + ", not 0x13");
    if (linkage->version != LINKAGE_VERSION)
        throw LoadError("module " + name + ": Linkage version is " + Hex(linkage->version) + ", not 0x900");
    if (imports->panels.id != IMPORT_PANELS_ID)
        throw LoadError("module " + name + ": ImportTable has no panels entry");
    int count = 0;
    if (linkage->gauges) {
        while (count < kMaxGauges && linkage->gauges[count]) ++count;
        if (count == kMaxGauges) throw LoadError("module " + name + ": gauge table has no end");
    }
    for (int i = 0; i < count; ++i) {
        const GaugeHeader* gauge = linkage->gauges[i];
        if (gauge->version != GAUGE_HEADER_VERSION || !gauge->name)
            throw LoadError("module " + name + ": gauge " + std::to_string(i) + " has a bad header");
    }
}

Module::~Module() {
    if (linkage_ && linkage_->module_deinit) linkage_->module_deinit();
    if (handle_) dlclose(handle_);
}

const GaugeHeader* Module::FindGauge(const std::string& gauge) const {
    if (!linkage_->gauges) return nullptr;
    for (GaugeHeader* const* g = linkage_->gauges; *g; ++g)
        if (gauge == (*g)->name) return *g;
    return nullptr;
}

} // namespace simhost

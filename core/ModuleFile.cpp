#include "core/ModuleFile.h"

#include <dlfcn.h>

namespace {
// Any address inside this shared object names it to dladdr.
void ModuleAnchor() {}
} // namespace

std::string GetModuleFilePath() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&ModuleAnchor), &info) == 0 || !info.dli_fname) return {};
    return info.dli_fname;
}

/*
 * A mutex-guarded count decides when real work happens: Fontconfig is initialised on the step from
 * 0 to 1, and the face cache is cleared on the step back to 0.
 */
#include "platform/gfx/Startup.h"

#include "platform/gfx/detail/FaceEntry.h"

#include <fontconfig/fontconfig.h>

#include <mutex>

namespace plat::gfx {
namespace {

std::mutex startupMutex;
int startups = 0;

} // namespace

Status Startup() {
    std::lock_guard lock(startupMutex);
    // A failed FcInit leaves the count at 0, so the next Startup tries again and the failed call
    // needs no Shutdown.
    if (startups == 0 && !FcInit())
        return Status::GenericError;
    ++startups;
    return Status::Ok;
}

void Shutdown() {
    std::lock_guard lock(startupMutex);
    // A surplus Shutdown is ignored, as a negative count would upset later pairs.
    if (startups == 0)
        return;
    // The lock is still held here, so a concurrent Startup waits until the cache has been cleared.
    if (--startups == 0)
        detail::ClearFaceCache();
}

int StartupCount() {
    std::lock_guard lock(startupMutex);
    return startups;
}

} // namespace plat::gfx

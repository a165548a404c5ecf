// Start-up and shut-down of the drawing layer. Both modules start and stop it in one process; the
// count makes the pairs nest, and the last shut-down releases the cached font faces. Objects still
// alive keep working.
#pragma once

#include "platform/gfx/Types.h"

namespace plat::gfx {

Status Startup();
void Shutdown();
int StartupCount();

} // namespace plat::gfx

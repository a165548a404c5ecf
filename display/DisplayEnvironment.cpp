/*
 * Builds the module's one environment at the first call, hooks unset.
 */
#include "display/DisplayEnvironment.h"

DisplayEnvironment& DisplayEnvironment::Module() {
    static DisplayEnvironment environment;
    return environment;
}

// Where the module's own file is: the role of the instance handle that the simulator's platform hands
// a module at load. The configuration loader reads the file name from it.
#pragma once

#include <string>

// The path of the shared object this code was linked into (the module, or the program for a test
// that links the core directly); empty when the system cannot tell.
std::string GetModuleFilePath();

// Loading a shared module (a shared library) at run time and finding one of its functions by
// name: the program loads its window only when it opens the window.
#pragma once

#include <string>

namespace platform {

// The address of the function named symbol in the module at path, which stays loaded for the
// rest of the process and resolves nothing loaded after it. nullptr when the module does not load
// or has no such function; reason then says why, in the system's words.
void* LoadModuleFunction(const std::string& path, const char* symbol, std::string& reason);

}  // namespace platform

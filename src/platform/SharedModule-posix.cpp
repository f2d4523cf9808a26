#include "platform/SharedModule.h"

#include <dlfcn.h>

namespace platform {

void* LoadModuleFunction(const std::string& path, const char* symbol, std::string& reason) {
  // Never unloaded: what the module makes lives until the process ends. RTLD_LOCAL: nothing
  // loaded later resolves against the module's symbols.
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    reason = dlerror();
    return nullptr;
  }
  void* function = dlsym(module, symbol);
  if (!function) {
    reason = path + ": no entry " + symbol;
  }
  return function;
}

}  // namespace platform

#include "platform/SharedModule.h"

#include <windows.h>

#include "platform/WideText.h"

namespace platform {

void* LoadModuleFunction(const std::string& path, const char* symbol, std::string& reason) {
  // Never freed: what the module makes lives until the process ends.
  HMODULE module = LoadLibraryW(WideFromUtf8(path).c_str());
  if (!module) {
    reason = path + ": " + LastWindowsError().message();
    return nullptr;
  }
  void* function = reinterpret_cast<void*>(GetProcAddress(module, symbol));
  if (!function) {
    reason = path + ": no entry " + symbol;
  }
  return function;
}

}  // namespace platform

#include "platform/SharedFolders.h"

#include <cstdlib>
#include <string_view>

namespace platform {

std::string GetCommonAppDataFolder() {
  std::string_view dirs;
  if (const char* value = std::getenv("XDG_CONFIG_DIRS")) {
    dirs = value;
  }
  // The first absolute entry: a relative one would name a folder below wherever the program was
  // started, and the XDG rules say to ignore it.
  while (!dirs.empty()) {
    const auto colon = dirs.find(':');
    std::string entry(dirs.substr(0, colon));
    dirs = colon == std::string_view::npos ? std::string_view{} : dirs.substr(colon + 1);
    if (entry.empty() || entry.front() != '/') {
      continue;
    }
    while (entry.size() > 1 && entry.back() == '/') {
      entry.pop_back();
    }
    return entry;
  }
  return "/etc/xdg";
}

}  // namespace platform

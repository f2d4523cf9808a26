/*
 * Fills a pattern's placeholders %1 to %9 from args. A placeholder with no argument drops out, and
 * a '%' before anything but 1 to 9 stays as it is, so %10 gives args[0] then '0'.
 */
#include "locale/TextTable.h"

std::string FillArguments(std::string_view pattern, const std::vector<std::string>& args) {
  std::string text;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' &&
        pattern[i + 1] <= '9') {
      const auto index = static_cast<std::size_t>(pattern[i + 1] - '1');
      if (index < args.size()) {
        text += args[index];
      }
      ++i;
    } else {
      text += pattern[i];
    }
  }
  return text;
}

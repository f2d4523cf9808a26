// Any bytes as a project file: reading must never crash or hang, a file without a [Project]
// section is refused and changes nothing, and whatever is read must be written and read back to
// the same values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/AppError.h"
#include "project/ProjectData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TPanelsProject project;
  const std::string fresh = project.SaveToText("");
  try {
    project.OpenFromText(std::string(reinterpret_cast<const char*>(data), size));
  } catch (const EAppError& e) {
    if (e.Id() != TErrorId::ProjectNoSection || project.SaveToText("") != fresh) {
      std::abort();
    }
    return 0;
  }
  project.ComputeFaces();

  const std::string saved =
      project.SaveToText(std::string(reinterpret_cast<const char*>(data), size));
  TPanelsProject again;
  again.OpenFromText(saved);
  if (again.SaveToText("") != project.SaveToText("")) {
    std::abort();
  }
  return 0;
}

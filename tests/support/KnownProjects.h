// The project files the tests run through every road: the examples (one of every panel type that
// has a cutting program) and the projects of the generator's golden programs.
#pragma once

#include <algorithm>
#include <filesystem>
#include <vector>

inline std::vector<std::filesystem::path> KnownProjects() {
  std::vector<std::filesystem::path> projects;
  for (const char* folder : {EXAMPLES_DIR, EXAMPLES_DIR "/../tests/generator/data"}) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      if (entry.path().extension() == ".tcj") {
        projects.push_back(entry.path());
      }
    }
  }
  std::sort(projects.begin(), projects.end());
  return projects;
}

// The preview of the refused project with the longest advice: of the example and golden projects
// and the random projects the advice's tests use, the one whose sentences in a language are the
// longest. The preview's drawing must show them whole at every size of the window. And the
// previews whose texts the windows' font tests measure.
#pragma once

#include <cstddef>

#include "KnownProjects.h"
#include "RandomProjects.h"
#include "preview/PreviewState.h"

inline preview::TPreviewState LongestAdvice(TTextLanguage language) {
  std::vector<TRandomProject> projects = RandomProjects();
  for (const std::filesystem::path& path : KnownProjects()) {
    TRandomProject& known = projects.emplace_back();
    known.reader = preview::TAdviceReader::ProjectFile;
    known.project.Open(path.string());
    known.project.ComputeFaces();
  }
  preview::TPreviewState longest;
  std::size_t most = 0;
  for (const TRandomProject& r : projects) {
    preview::TPreviewState state = preview::BuildPreviewState(r.project, language, r.reader);
    std::size_t length = 0;
    for (const std::string& line : state.advice) {
      length += line.size();
    }
    if (length > most) {
      most = length;
      longest = std::move(state);
    }
  }
  return longest;
}

// The previews of the longest advice and of every example and golden project, in both languages.
inline std::vector<preview::TPreviewState> PreviewsOfTheTestProjects() {
  std::vector<preview::TPreviewState> states;
  for (const TTextLanguage language : {TTextLanguage::English, TTextLanguage::Polish}) {
    states.push_back(LongestAdvice(language));
    for (const std::filesystem::path& path : KnownProjects()) {
      TPanelsProject p;
      p.Open(path.string());
      p.ComputeFaces();
      states.push_back(preview::BuildPreviewState(p, language));
    }
  }
  return states;
}

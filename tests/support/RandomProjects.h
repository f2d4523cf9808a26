// A seeded set of random projects of every panel type with a program, as the window leaves them
// (the copy and layer rules applied) or as a project file may hold them: many of them refused, in
// every way the advice explains. The advice's tests try its offers on them; the preview's tests
// lay out the longest of its sentences.
#pragma once

#include <random>
#include <vector>

#include "preview/RefusalAdvice.h"
#include "project/FieldRules.h"
#include "project/ProjectData.h"

struct TRandomProject {
  int index = 0;  // in the set, to name a failing one
  TPanelsProject project;
  preview::TAdviceReader reader = preview::TAdviceReader::Window;
};

// The set, each project computed (ComputeFaces has run).
inline std::vector<TRandomProject> RandomProjects(int count = 600) {
  std::mt19937 random(20240520);
  const auto pick = [&](int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(random);
  };
  std::vector<TRandomProject> projects;
  for (int i = 0; i < count; ++i) {
    TRandomProject& r = projects.emplace_back();
    r.index = i;
    TPanelsProject& p = r.project;
    const auto type = static_cast<TRoofPanelType>(pick(ptFlat, ptDoubleSlopeNarrow));
    p.SetPanelType(type);
    p.SetLayerCount(pick(0, 4) == 0 ? pick(-2, 0) : pick(1, 25));
    for (const TProjectInput input :
         {TProjectInput::DimA, TProjectInput::DimB, TProjectInput::DimC, TProjectInput::DimD}) {
      SetInputValue(p, input, pick(-400, 400));
    }
    p.SetPanelLength(pick(-300, 2000));
    p.SetFrontBaseWidth(pick(-300, 2000));
    p.SetRearBaseWidth(pick(-300, 2000));
    p.SetElevation(pick(-60, 60));
    p.SetLeftSpace(pick(-60, 60));
    p.SetTopSpace(pick(-30, 40));
    p.SetSkipBottom(pick(0, 1) == 1);
    p.SetCutDiagonally(pick(0, 1) == 1);
    r.reader =
        pick(0, 1) == 1 ? preview::TAdviceReader::Window : preview::TAdviceReader::ProjectFile;
    if (r.reader == preview::TAdviceReader::Window) {
      for (const TProjectInput input :
           {TProjectInput::LayerCount, TProjectInput::DimA, TProjectInput::DimB,
            TProjectInput::DimD, TProjectInput::PanelLength}) {
        ChangeAsWindow(p, input, InputValue(p, input));
      }
    }
    p.ComputeFaces();
  }
  return projects;
}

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

// The set, each project computed (ComputeFaces has run). After the count, narrow: so many narrow
// double slopes of a few layers with widths far below zero, whose first refused point is often
// left of and below zero at once.
inline std::vector<TRandomProject> RandomProjects(int count = 600, int narrow = 0) {
  std::mt19937 random(20240520);
  const auto pick = [&](int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(random);
  };
  std::vector<TRandomProject> projects;
  for (int i = 0; i < count + narrow; ++i) {
    TRandomProject& r = projects.emplace_back();
    r.index = i;
    TPanelsProject& p = r.project;
    const bool isNarrow = i >= count;
    const int least = isNarrow ? -2000 : -300;
    p.SetPanelType(isNarrow ? ptDoubleSlopeNarrow
                            : static_cast<TRoofPanelType>(pick(ptFlat, ptDoubleSlopeNarrow)));
    p.SetLayerCount(isNarrow ? pick(1, 3) : pick(0, 4) == 0 ? pick(-2, 0) : pick(1, 25));
    for (const TProjectInput input :
         {TProjectInput::DimA, TProjectInput::DimB, TProjectInput::DimC, TProjectInput::DimD}) {
      SetInputValue(p, input, pick(-400, 400));
    }
    p.SetPanelLength(pick(least, 2000));
    p.SetFrontBaseWidth(pick(least, 2000));
    p.SetRearBaseWidth(pick(least, 2000));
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

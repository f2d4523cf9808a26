#include "preview/PreviewState.h"

#include "base/AppError.h"
#include "generator/ProgramGate.h"
#include "generator/ProjectGenerator.h"
#include "locale/ErrorStr.h"
#include "locale/ViewStr.h"
#include "preview/ProgramCollector.h"
#include "preview/RefusalAdvice.h"

namespace preview {

namespace {

TPreviewState Picture(hpgl::Program program, const hpgl::WorkArea& area,
                      std::vector<std::string> advice) {
  TPreviewState state;
  state.program = std::move(program);
  state.report = hpgl::CheckProgram(state.program, area);
  state.workArea = area;
  state.advice = std::move(advice);
  state.hasPicture = true;
  return state;
}

TPreviewState Message(std::string text, std::vector<std::string> advice) {
  TPreviewState state;
  state.errorText = std::move(text);
  state.advice = std::move(advice);
  return state;
}

// What to change, in the operator's terms, for a program that cannot be used.
std::vector<std::string> Advice(const TPanelsProject& project, TTextLanguage language,
                                TAdviceReader reader) {
  const std::optional<TRefusalAdvice> advice = ExplainRefusal(project, reader);
  return advice ? AdviceLines(*advice, language) : std::vector<std::string>();
}

}  // namespace

TPreviewState BuildPreviewState(const TPanelsProject& project, TTextLanguage language,
                                TAdviceReader reader) {
  const hpgl::WorkArea area{project.ProjectSize().Width(), project.ProjectSize().Height()};
  // The moves as the generator appends them: the same program its text would read back as
  // (a test holds the two equal), without writing and reading back tens of megabytes.
  TProgramCollector collector;
  TPrjGenerator generator(project);
  generator.SetStatementSink(&collector);
  generator.SetWritesText(false);  // the preview never saves: no 30 MB text at the limit
  try {
    GenerateCheckedProgram(generator);
    return Picture(collector.Take(), area, {});
  } catch (const EAppError& e) {
    // A refusal of a move below zero leaves the program whole; any other error leaves none.
    if (!generator.FirstBelowZero() || e.Id() != TErrorId::BelowZero) {
      return Message(ErrorText(e, language), Advice(project, language, reader));
    }
    // The refused program is whole: drawn, the operator sees where the wire would go.
    std::vector<std::string> advice{ErrorText(e, language)};
    for (std::string& line : Advice(project, language, reader)) {
      advice.push_back(std::move(line));
    }
    TPreviewState state = Picture(collector.Take(), area, std::move(advice));
    state.quotedStatement = generator.FirstBelowZero()->statement;
    return state;
  } catch (const std::exception& e) {
    return Message(ErrorText(e), {});
  }
}

TPreviewState InvalidFieldState(const std::string& caption, TTextLanguage language) {
  TPreviewState state;
  state.errorText = FillArguments(GetViewStr(TViewStr::InvalidField, language), {caption});
  return state;
}

}  // namespace preview

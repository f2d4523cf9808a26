#include "preview/PreviewState.h"

#include "base/AppError.h"
#include "generator/ProgramGate.h"
#include "generator/ProjectGenerator.h"
#include "locale/ErrorStr.h"
#include "locale/ViewStr.h"
#include "preview/ProgramCollector.h"
#include "preview/ProjectBlock.h"
#include "preview/RefusalAdvice.h"

namespace preview {

namespace {

TPreviewState Picture(hpgl::Program program, const TPanelsProject& project,
                      std::vector<std::string> advice) {
  const hpgl::WorkArea area{project.ProjectSize().Width(), project.ProjectSize().Height()};
  TPreviewState state;
  state.program = std::move(program);
  state.report = hpgl::CheckProgram(state.program, area, BlockAreaOf(project));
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

}  // namespace

TPreviewState BuildPreviewState(const TPanelsProject& project, TTextLanguage language,
                                TAdviceReader reader) {
  // The moves as the generator appends them: the same program its text would read back as
  // (a test holds the two equal), without writing and reading back tens of megabytes.
  TProgramCollector collector;
  TPrjGenerator generator(project);
  generator.SetStatementSink(&collector);
  generator.SetWritesText(false);  // the preview never saves: no 30 MB text at the limit
  try {
    GenerateCheckedProgram(generator);
    return Picture(collector.Take(), project, {});
  } catch (const EAppError& e) {
    // What to change, in the operator's terms, found from the refusal met here.
    std::optional<TRefusalAdvice> refusal =
        ExplainRefusal(project, e, generator.FirstBelowZero(), reader);
    std::vector<std::string> lines;
    if (refusal) {
      lines = AdviceLines(*refusal, language);
    }
    TPreviewState state;
    if (generator.FirstBelowZero() && IsOffZeroRefusal(e.Id())) {
      // The refused program is whole: drawn, the operator sees where the wire would go.
      lines.insert(lines.begin(), ErrorText(e, language));
      state = Picture(collector.Take(), project, std::move(lines));
      state.quotedStatement = generator.FirstBelowZero()->statement;
    } else {
      // Any other refusal leaves no program.
      state = Message(ErrorText(e, language), std::move(lines));
    }
    state.refusal = std::move(refusal);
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

#include "form/FormMain.h"

#include <cmath>
#include <utility>

#include "app/OrvexUtils.h"
#include "form/PreviewPlacement.h"
#include "generator/ProgramGate.h"
#include "generator/ProjectGenerator.h"
#include "locale/ErrorStr.h"
#include "locale/LocalStr.h"
#include "locale/PanelInfo.h"
#include "locale/ViewStr.h"
#include "platform/NumberText.h"
#include "preview/PreviewLayout.h"
#include "preview/PreviewState.h"
#include "preview/RefusalAdvice.h"
#include "project/PanelTypes.h"

namespace {

using C = TControl;

// The field rules nest a few levels deep by design (a write runs the written field's rules,
// which write nothing new); anything deeper is a fault and runs no further.
constexpr int kMaxFieldReactionDepth = 8;

// The fields the rules of a panel type lock and copy into.
constexpr TControl FieldOf(TRuledField field) {
  switch (field) {
    case TRuledField::DimA:
      return C::txtDimA;
    case TRuledField::DimB:
      return C::txtDimB;
    case TRuledField::DimC:
      return C::txtDimC;
    case TRuledField::DimD:
      return C::txtDimD;
    case TRuledField::FrontBase:
      return C::txtDimFrontBase;
    case TRuledField::RearBase:
      break;
  }
  return C::txtDimRearBase;
}

// The field a copy reads; none for csZero (and csKeep, which copies nothing).
constexpr std::optional<TControl> SourceOf(TCopySource source) {
  switch (source) {
    case csA:
      return C::txtDimA;
    case csB:
      return C::txtDimB;
    case csD:
      return C::txtDimD;
    case csLength:
      return C::txtPanelLength;
    case csKeep:
    case csZero:
      break;
  }
  return std::nullopt;
}

// The fields in the order of the validation, with the labels whose captions name them; the base
// widths are examined only while they are enabled.
struct TCheckedField {
  TControl field;
  TControl label;
  bool always;
};
constexpr TCheckedField kCheckedFields[] = {
    {C::txtLayerCount, C::labLayerCount, true},
    {C::txtDimA, C::labDimA, true},
    {C::txtDimB, C::labDimB, true},
    {C::txtDimC, C::labDimC, true},
    {C::txtDimD, C::labDimD, true},
    {C::txtPanelSpace, C::labPanelSpace, true},
    {C::txtPanelLength, C::labBlockWidth, true},
    {C::txtDimFrontBase, C::labDimFrontBase, false},
    {C::txtDimRearBase, C::labDimRearBase, false},
};

// The integer part of a work-area value, or its number text when the integer part does not fit
// a 64-bit integer or the value is not finite.
std::string WorkAreaText(double value) {
  const double whole = std::trunc(value);
  constexpr double kLimit = 9223372036854775808.0;  // 2^63
  if (std::isfinite(whole) && whole >= -kLimit && whole < kLimit) {
    return "  " + platform::FormatInteger(static_cast<std::int64_t>(whole));
  }
  return "  " + platform::FormatNumber(value);
}

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? std::string()
                                    : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

struct TFormMain::TPreviewRun {
  std::uint64_t projectVersion = 0;  // the project's when the run copied it
  std::shared_ptr<const preview::TPreviewState> state;
  std::optional<preview::TPreviewLayout> layout;
};

TFormMain::TFormMain(TWindowServices& services, TDialogServices& dialogs, std::string imageFolder)
    : FServices(services),
      FDialogs(dialogs),
      FImageFolder(std::move(imageFolder)),
      FAlive(std::make_shared<TFormMain*>(this)) {
  for (const TPlace& place : kPlaces) {
    Mutable(place.id).text = place.designText;
  }
}

void TFormMain::Create() {
  // An error of the start-up is shown once the window is on the screen, not before it.
  FStartUpErrors.emplace();
  RunHandler([this] { FormCreate(); });
}

TFormMain::~TFormMain() {
  *FAlive = nullptr;
}

// ---------------------------------------------------------------------------------------------
// The operator's events

void TFormMain::TextEdited(TControl field, const std::string& text) {
  TControlState& state = Mutable(field);
  if (state.text == text) {
    return;
  }
  state.text = text;
  RunHandler([this, field] { OnFieldValueChangeEx(field); });
}

void TFormMain::FieldExited(TControl /*field*/) {
  if (!FMovingFocus) {
    RunHandler([this] { OnFieldValueChange(); });
  }
}

void TFormMain::CheckBoxClicked(TControl box, bool checked) {
  TControlState& state = Mutable(box);
  if (state.checked == checked) {
    return;
  }
  state.checked = checked;
  RunHandler([this] { OnFieldValueChange(); });
}

void TFormMain::ListSelected(int index) {
  // Picking the entry already selected changes nothing and runs nothing.
  if (index == FListIndex || index < 0 || index >= static_cast<int>(FListEntries.size())) {
    return;
  }
  FListIndex = index;
  RunHandler([this] { OnCmbValueChange(); });
}

void TFormMain::Clicked(TControl control) {
  RunHandler([this, control] {
    switch (control) {
      case C::btnGenPlt:
        btnGenPltClick();
        return;
      case C::miOpen:
        miOpenClick();
        return;
      case C::miSave:
        miSaveClick();
        return;
      case C::miExit:
        miExitClick();
        return;
      case C::miPreview:
        miPreviewClick();
        return;
      default:
        return;
    }
  });
}

void TFormMain::WindowShown() {
  if (!FStartUpErrors) {
    return;
  }
  const std::vector<std::string> errors = std::move(*FStartUpErrors);
  FStartUpErrors.reset();
  for (const std::string& text : errors) {
    FDialogs.ShowError(text);
  }
}

void TFormMain::OpenPrjAtStartUp(const std::string& fileName) {
  RunHandler([&] { OpenPrj(fileName); });
}

bool TFormMain::TakeFocusPulledBack() {
  return std::exchange(FFocusPulledBack, false);
}

// ---------------------------------------------------------------------------------------------
// Writes of the program

void TFormMain::SetText(TControl field, const std::string& text) {
  TControlState& state = Mutable(field);
  if (state.text == text) {
    return;  // writing the text a field holds changes nothing and runs nothing
  }
  state.text = text;
  FitLockedField(field);
  FServices.ControlChanged(field);
  RunHandler([this, field] { OnFieldValueChangeEx(field); });
}

void TFormMain::SetChecked(TControl box, bool checked) {
  TControlState& state = Mutable(box);
  if (state.checked == checked) {
    return;
  }
  state.checked = checked;
  FServices.ControlChanged(box);
  RunHandler([this] { OnFieldValueChange(); });
}

void TFormMain::SetCaption(TControl control, const std::string& text) {
  Mutable(control).text = text;
  FServices.ControlChanged(control);
}

int TFormMain::SelectedListValue() const {
  return FListIndex >= 0 && FListIndex < static_cast<int>(FListEntries.size())
             ? FListEntries[static_cast<std::size_t>(FListIndex)].value
             : 0;
}

void TFormMain::SelectListEntry(int index) {
  // A selection by the program runs no handler.
  FListIndex = index;
  FServices.ControlChanged(C::cmbPanelsType);
}

// ---------------------------------------------------------------------------------------------
// The general error handler

void TFormMain::RunHandler(const std::function<void()>& handler) {
  const bool outermost = FHandlerDepth == 0;
  if (outermost) {
    FMessageShown = false;
    FFocusPulledBack = false;
  }
  ++FHandlerDepth;
  std::exception_ptr error;
  try {
    handler();
  } catch (...) {
    error = std::current_exception();
  }
  --FHandlerDepth;
  if (!outermost) {
    if (error) {
      std::rethrow_exception(error);
    }
    return;
  }
  if (error) {
    ShowError(error);
  }
  if (FPendingError) {
    ShowError(std::exchange(FPendingError, nullptr));
  }
}

void TFormMain::ShowError(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    ShowErrorText(ErrorText(e));
  } catch (...) {
    ShowErrorText("unknown error");
  }
}

void TFormMain::ShowErrorText(const std::string& text) {
  if (FStartUpErrors) {
    FStartUpErrors->push_back(text);
  } else {
    FDialogs.ShowError(text);
  }
}

// ---------------------------------------------------------------------------------------------
// Start-up

void TFormMain::FormCreate() {
  InitApp();
}

void TFormMain::InitApp() {
  curPanelType = ptEmpty;
  computePrjEnabled = true;
  FProject = TPanelsProject();
  ++FProjectVersion;
  InitGUI();
  SetDefaultsFieldValues();
  LockEditFeields(curPanelType);
  CopyEditFeieldsValues(curPanelType);
  ComputePrj();
}

void TFormMain::InitGUI() {
  LoadControlsStr();
  InitPanelInfos();
  SetCaption(C::FormMain, std::string(kApplicationTitle) + " (" + GetLocalStr(1) + ": " +
                              TAppInfo().Version() + ")");
  LoadPanelImages(curPanelType);
  LoadCmbPanelsType();
  FListRows = kListRows;
  SelectListEntry(GetCmbPanelsTypeIdx(curPanelType));
}

void TFormMain::LoadControlsStr() {
  for (const TPlace& place : kPlaces) {
    switch (place.caption.from) {
      case TCaptionFrom::Design:
        break;
      case TCaptionFrom::LocalStr:
        SetCaption(place.id, GetLocalStr(place.caption.index));
        break;
      case TCaptionFrom::ViewStr:
        SetCaption(place.id, GetViewStr(static_cast<TViewStr>(place.caption.index)));
        break;
    }
  }
  if (FServices.IsPreviewShown()) {
    FServices.LoadPreviewStr();
    UpdatePreview();
  }
}

void TFormMain::LoadCmbPanelsType() {
  for (const TPanelTypeRow& row : PanelTypeRows()) {
    if (row.listed) {
      FListEntries.push_back({PanelInfos[row.type].Description, row.type});
    }
  }
  FServices.ControlChanged(C::cmbPanelsType);
}

void TFormMain::SetDefaultsFieldValues() {
  SetText(C::txtDimA, "200");
  SetText(C::txtDimB, "200");
  SetText(C::txtDimC, "100");
  SetText(C::txtDimD, "100");
  SetText(C::txtDimFrontBase, "1000");
  SetText(C::txtDimRearBase, "1000");
  SetText(C::txtLayerCount, "1");
  SetText(C::txtPanelSpace, "0");
  SetChecked(C::chkSkipBottom, false);
  SetText(C::txtPanelLength, "1000");
}

void TFormMain::miExitClick() {
  FServices.CloseWindow();
}

// ---------------------------------------------------------------------------------------------
// Pictures

void TFormMain::LoadPanelImages(std::size_t k) {
  LoadImage(C::imgBlockSkech, PanelInfos[k].PanelImage);
  LoadImage(C::imgMachine, PanelInfos[k].BlockLayoutImage);
}

void TFormMain::LoadImage(TControl box, const std::string& fileName) {
  const std::string path = FImageFolder + fileName;
  Mutable(box).picture.clear();
  try {
    FServices.LoadPicture(box, path);
    Mutable(box).picture = path;
  } catch (...) {
    // The command goes on to its end, so that the field rules and curPanelType belong to the
    // same type; the general handler shows the first picture error afterwards.
    if (!FPendingError) {
      FPendingError = std::current_exception();
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Field rules per panel type

void TFormMain::LockEditFeields(TRoofPanelType panelType) {
  const TLockRow* row = LockRowOf(panelType);
  if (!row) {
    return;
  }
  EnableTextControl(C::txtDimA, row->a);
  EnableTextControl(C::txtDimB, row->b);
  EnableTextControl(C::txtDimC, row->c);
  EnableTextControl(C::txtDimD, row->d);
  EnableTextControl(C::txtDimFrontBase, row->frontBase);
  EnableTextControl(C::txtDimRearBase, row->rearBase);
  EnableCheckBoxControl(C::chkCutDiagonally, row->cutDiagonally);
}

void TFormMain::CopyEditFeieldsValues(TRoofPanelType panelType) {
  for (const TFieldCopy& copy : CopiesOf(panelType)) {
    // Each source is read when its copy is made: an earlier copy of the row may have changed it.
    const std::optional<TControl> source = SourceOf(copy.source);
    SetText(FieldOf(copy.field), source ? Text(*source) : std::string(kZeroFieldText));
  }
}

void TFormMain::EnableTextControl(TControl control, bool enabled) {
  TControlState& state = Mutable(control);
  state.enabled = enabled;
  state.background = enabled ? TFieldColour::Window : TFieldColour::ButtonFace;
  FitLockedField(control);
  FServices.ControlChanged(control);
}

void TFormMain::EnableCheckBoxControl(TControl control, bool enabled) {
  Mutable(control).enabled = enabled;
  FServices.ControlChanged(control);
  SetChecked(control, false);
}

void TFormMain::OnFieldValueChangeEx(TControl AComponent) {
  if (PlaceOf(AComponent).kind == TControlKind::Edit && IsEmptyValue(Text(AComponent))) {
    FocusField(AComponent);
    UpdatePreview();
    return;
  }
  OnFieldValueChange();
}

void TFormMain::OnFieldValueChange() {
  if (FFieldReactionDepth >= kMaxFieldReactionDepth) {
    return;
  }
  ++FFieldReactionRuns;
  ++FFieldReactionDepth;
  struct TDepth {
    int& depth;
    ~TDepth() { --depth; }
  } depthGuard{FFieldReactionDepth};

  if (!IsFormValid()) {
    UpdatePreview();
    return;
  }
  const TLayerRule rule = LayerRuleOf(platform::IntegerFromText(Text(C::txtLayerCount)));
  if (!rule.spaceEnabled) {
    SetText(C::txtPanelSpace, kZeroFieldText);
  }
  EnableTextControl(C::txtPanelSpace, rule.spaceEnabled);
  if (rule.skipBottomEnabled) {
    Mutable(C::chkSkipBottom).enabled = true;  // its state stays as it is
    FServices.ControlChanged(C::chkSkipBottom);
  } else {
    EnableCheckBoxControl(C::chkSkipBottom, false);
  }
  CopyEditFeieldsValues(curPanelType);
  if (computePrjEnabled) {
    ComputePrj();
  }
}

void TFormMain::OnCmbValueChange() {
  const int k = SelectedListValue();
  const TRoofPanelInfo& info = PanelInfos.at(static_cast<std::size_t>(k));
  curPanelType = info.PanelType;
  LoadPanelImages(static_cast<std::size_t>(k));
  SetCaption(C::labCuttingMode, GetCuttingModeStr(info.CuttingMode));
  LockEditFeields(info.PanelType);
  CopyEditFeieldsValues(info.PanelType);
  OnFieldValueChange();
}

int TFormMain::GetCmbPanelsTypeIdx(TRoofPanelType pt) const {
  int result = 0;
  for (std::size_t i = 0; i < FListEntries.size(); ++i) {
    if (FListEntries[i].value == static_cast<int>(pt)) {
      result = static_cast<int>(i);
    }
  }
  return result;
}

std::string TFormMain::GetCuttingModeStr(TCuttingMode mode) const {
  switch (mode) {
    case cm2D:
      return GetLocalStr(40);
    case cmIndependent:
      return GetLocalStr(41);
  }
  return {};
}

// ---------------------------------------------------------------------------------------------
// Validation

bool TFormMain::IsEmptyValue(const std::string& AValue) const {
  for (const char c : AValue) {
    if (static_cast<unsigned char>(c) > 32) {
      return false;
    }
  }
  return true;
}

std::optional<TFormMain::TInvalidField> TFormMain::FirstInvalidField() const {
  for (const TCheckedField& check : kCheckedFields) {
    if (!check.always && !State(check.field).enabled) {
      continue;
    }
    const std::string& text = Text(check.field);
    const std::string& caption = Text(check.label);
    if (IsEmptyValue(text)) {
      return TInvalidField{check.field, caption, GetLocalStr(4) + caption};
    }
    if (!platform::ParseInteger(text)) {
      return TInvalidField{check.field, caption,
                           GetLocalStr(5) + caption + "\r\n" + GetLocalStr(6)};
    }
  }
  return std::nullopt;
}

bool TFormMain::IsFormValid() {
  const std::optional<TInvalidField> invalid = FirstInvalidField();
  if (invalid) {
    ShowValidationMessage(invalid->message, invalid->field);
  }
  return !invalid;
}

void TFormMain::ShowValidationMessage(const std::string& text, TControl field) {
  // One action shows one message: the rules run nested and would find the same fault again.
  if (FMessageShown) {
    return;
  }
  FMessageShown = FHandlerDepth > 0;
  // The preview names the field before the box waits for the operator: it never shows a verdict
  // on values the box is reporting.
  UpdatePreview();
  FDialogs.ShowMessage(text);
  FocusField(field);
}

void TFormMain::FocusField(TControl field) {
  if (!State(field).enabled || !FServices.IsShowing()) {
    return;
  }
  FMovingFocus = true;
  struct TMoved {
    bool& moving;
    ~TMoved() { moving = false; }
  } moved{FMovingFocus};
  FServices.SetFocus(field);
  FFocusPulledBack = true;
}

// ---------------------------------------------------------------------------------------------
// Project commands

void TFormMain::ComputePrj() {
  UpdatePrjFromForm();
  FProject.SetSkipBottom(State(C::chkSkipBottom).checked && FProject.LayerCount() == 1);
  FProject.SetCutDiagonally(State(C::chkCutDiagonally).checked);
  FProject.ComputeFaces();
  const TPrjSize& size = FProject.ProjectSize();
  ShowWorkAreaValue(C::bevPrjWidth, size.Width());
  ShowWorkAreaValue(C::bevPrjHeight, size.Height());
  ShowWorkAreaValue(C::bevPrjDepth, size.Depth());
  UpdatePreview();
}

void TFormMain::ShowWorkAreaValue(TControl box, double value) {
  TControlState& state = Mutable(box);
  state.text = WorkAreaText(value);
  FitNumber(box, value);
  FServices.ControlChanged(box);
}

void TFormMain::FitNumber(TControl box, double value) {
  // The box keeps its size; the number shrinks to fit it, or is rounded with the whole text in
  // the tooltip, never cut.
  TControlState& state = Mutable(box);
  state.fitted = FitNumberText(state.text, value, kWindowFontHeight,
                               [&](const std::string& candidate, int pixelSize) {
                                 return FServices.TextFits(box, candidate, pixelSize);
                               });
  state.toolTip = state.fitted->rounded || state.fitted->pixelSize < kWindowFontHeight
                      ? Trimmed(state.text)
                      : std::string();
}

void TFormMain::FitLockedField(TControl field) {
  // A locked field shows a copy the operator cannot scroll through: its number is fitted as a
  // value display's is. Its text stays whole, for the validation and the copies.
  TControlState& state = Mutable(field);
  const std::optional<double> value = platform::ParseNumber(state.text);
  if (state.enabled || !value) {
    state.fitted.reset();
    state.toolTip.clear();
    return;
  }
  FitNumber(field, *value);
}

void TFormMain::UpdatePrjFromForm() {
  using platform::IntegerFromText;
  using platform::NumberFromText;
  ++FProjectVersion;
  FProject.SetPanelType(static_cast<TRoofPanelType>(SelectedListValue()));
  FProject.RoofPanel().SetDimA(NumberFromText(Text(C::txtDimA)));
  FProject.RoofPanel().SetDimB(NumberFromText(Text(C::txtDimB)));
  FProject.RoofPanel().SetDimC(NumberFromText(Text(C::txtDimC)));
  FProject.RoofPanel().SetDimD(NumberFromText(Text(C::txtDimD)));
  FProject.SetLayerCount(IntegerFromText(Text(C::txtLayerCount)));
  FProject.SetTopSpace(IntegerFromText(Text(C::txtPanelSpace)));
  FProject.SetSkipBottom(State(C::chkSkipBottom).checked);
  FProject.SetPanelLength(IntegerFromText(Text(C::txtPanelLength)));
  FProject.SetFrontBaseWidth(IntegerFromText(Text(C::txtDimFrontBase)));
  FProject.SetRearBaseWidth(IntegerFromText(Text(C::txtDimRearBase)));
}

void TFormMain::btnGenPltClick() {
  if (!IsFormValid()) {
    return;
  }
  // A program that would be refused is said so, with what to change, before a name is asked for
  // that nothing would be written to.
  std::optional<TPrjGenerator> program;
  if (const std::optional<std::string> refusal = GenerateRefusal(program)) {
    ShowErrorText(*refusal);
    return;
  }
  const auto chosen = FDialogs.ExecuteSaveDialog({GetLocalStr(2), "*.plt"}, "project1.plt");
  if (!chosen) {
    return;
  }
  if (program) {
    program->Save(ForceFileExt(*chosen, ".plt"));  // made and accepted above, on this project
  } else {
    GenAndSavePlt(ForceFileExt(*chosen, ".plt"));
  }
}

std::optional<std::string> TFormMain::GenerateRefusal(std::optional<TPrjGenerator>& program) {
  std::optional<preview::TRefusalAdvice> advice;
  if (FPreviewJudgement && FPreviewJudgement->projectVersion == FProjectVersion) {
    // The preview has judged this very project; its result says the refusal and the advice.
    advice = FPreviewJudgement->refusal;
  } else {
    ++FGenerateChecks;
    program.emplace(FProject);
    try {
      GenerateCheckedProgram(*program);
    } catch (const EAppError& e) {
      // Above kMaxSearchedLayers the advice searches nothing: a hundred thousand layers cost
      // one generation here and no more.
      advice = preview::ExplainRefusal(FProject, e, program->FirstBelowZero(),
                                       preview::TAdviceReader::Window);
      if (!advice) {
        throw;
      }
    }
  }
  if (!advice) {
    return std::nullopt;
  }
  std::string text;
  for (const std::string& line : preview::RefusalMessageLines(*advice)) {
    text += (text.empty() ? "" : "\r\n") + line;
  }
  return text;
}

void TFormMain::GenAndSavePlt(const std::string& fileName) {
  // A save that never leaves a partial file.
  GenerateCheckedPlt().Save(fileName);
}

TPrjGenerator TFormMain::GenerateCheckedPlt() const {
  // The same road as the unattended run: the layer limit, the program, the check that it never
  // moves below the machine's zero.
  TPrjGenerator generator(FProject);
  GenerateCheckedProgram(generator);
  return generator;
}

void TFormMain::miOpenClick() {
  LoadPrj();
}

void TFormMain::LoadPrj() {
  const auto chosen = FDialogs.ExecuteOpenDialog({GetLocalStr(3), "*.tcj"}, "project1.tcj");
  if (!chosen) {
    return;
  }
  OpenPrj(*chosen);
}

void TFormMain::OpenPrj(const std::string& fileName) {
  // Read first: a file that cannot be read or is no project file is refused before any value
  // changes, and the window stays as it was.
  const std::vector<TValueFinding> findings = FProject.Open(fileName);
  ++FProjectVersion;
  FillFromProject();
  // A value the file holds in a form that cannot be used was replaced by its default: the
  // operator is told which, with its text, before relying on the window.
  if (const std::optional<std::string> text = ReplacedValuesMessage(fileName, findings)) {
    FDialogs.ShowMessage(*text);
  }
}

void TFormMain::FillFromProject() {
  // The fields are filled one by one below and each write runs the field rules; with the
  // recompute guard off they do not write the half-filled window back into the project.
  computePrjEnabled = false;
  struct TGuardOn {
    bool& enabled;
    ~TGuardOn() { enabled = true; }
  } guardOn{computePrjEnabled};

  curPanelType = FProject.PanelType();
  SelectListEntry(GetCmbPanelsTypeIdx(FProject.PanelType()));
  const TRoofPanel& panel = FProject.RoofPanel();
  const bool cutDiagonally = FProject.CutDiagonally();
  SetText(C::txtDimA, platform::FormatNumber(panel.DimA()));
  SetText(C::txtDimB, platform::FormatNumber(panel.DimB()));
  SetText(C::txtDimC, platform::FormatNumber(panel.DimC()));
  SetText(C::txtDimD, platform::FormatNumber(panel.DimD()));
  SetText(C::txtLayerCount, platform::FormatInteger(FProject.LayerCount()));
  SetText(C::txtPanelSpace, platform::FormatNumber(FProject.TopSpace()));
  SetChecked(C::chkSkipBottom, FProject.SkipBottom());
  SetChecked(C::chkCutDiagonally, cutDiagonally);
  SetText(C::txtPanelLength, platform::FormatNumber(FProject.PanelLength()));
  SetText(C::txtDimFrontBase, platform::FormatNumber(FProject.FrontBaseWidth()));
  SetText(C::txtDimRearBase, platform::FormatNumber(FProject.RearBaseWidth()));
  OnCmbValueChange();
  SetChecked(C::chkCutDiagonally, cutDiagonally);
  computePrjEnabled = true;
  OnFieldValueChange();
}

void TFormMain::miSaveClick() {
  SavePrj();
}

void TFormMain::SavePrj() {
  const auto chosen = FDialogs.ExecuteSaveDialog({GetLocalStr(3), "*.tcj"}, "project1.tcj");
  if (!chosen) {
    return;
  }
  UpdatePrjFromForm();
  FProject.Save(ForceFileExt(*chosen, ".tcj"));
}

// ---------------------------------------------------------------------------------------------
// The preview

void TFormMain::miPreviewClick() {
  const bool shown = FServices.IsPreviewShown();
  FServices.PreparePreview();
  if (!shown) {
    // The run starts before the window is shown: the window system's part of showing it then
    // overlaps the program's generation.
    RequestPreview();
  }
  FServices.ShowPreview();
}

void TFormMain::UpdatePreview() {
  if (FServices.IsPreviewShown()) {
    RequestPreview();
  }
}

void TFormMain::RequestPreview() {
  ++FPreviewSerial;
  // A field that is blank or not a number: no verdict on an older program, and no run.
  if (const std::optional<TInvalidField> invalid = FirstInvalidField()) {
    FPreviewStale = false;
    FServices.ShowPreviewInvalidField(invalid->caption);
    return;
  }
  FServices.SetPreviewUpdating(true);
  if (FPreviewRunning) {
    FPreviewStale = true;  // one run after the busy one takes every change made meanwhile
    return;
  }
  StartPreviewRun();
}

void TFormMain::StartPreviewRun() {
  ++FPreviewRuns;
  FPreviewRunning = true;
  FPreviewStale = false;
  const std::uint64_t serial = FPreviewSerial;
  auto project = std::make_shared<const TPanelsProject>(FProject);
  auto run = std::make_shared<TPreviewRun>();
  run->projectVersion = FProjectVersion;
  const preview::TPreviewWindow window = FServices.PreviewArea();
  const TTextLanguage language = InterfaceTextLanguage();
  std::weak_ptr<TFormMain*> alive = FAlive;
  FServices.RunOffWindowThread(
      [run, project, window, language] {
        // The preview never goes to the general handler: BuildPreviewState turns every error
        // into the state's text.
        auto state = std::make_shared<preview::TPreviewState>(
            preview::BuildPreviewState(*project, language, preview::TAdviceReader::Window));
        run->layout = preview::LayOutForWindow(*state, window, language);
        run->state = std::move(state);
      },
      [alive, serial, run] {
        if (const auto model = alive.lock(); model && *model) {
          (*model)->PreviewRunDone(serial, run);
        }
      });
}

void TFormMain::PreviewRunDone(std::uint64_t serial, const std::shared_ptr<TPreviewRun>& run) {
  FPreviewRunning = false;
  if (!FServices.IsPreviewShown()) {
    FPreviewStale = false;
    return;
  }
  if (FPreviewStale) {
    // Older than the fields: dropped, and the fields as they are now run instead.
    StartPreviewRun();
    return;
  }
  if (serial == FPreviewSerial) {
    // A run that met another error judged nothing: Generate then makes the program itself.
    if (run->state->hasPicture || run->state->refusal) {
      FPreviewJudgement = TPreviewJudgement{run->projectVersion, run->state->refusal};
    } else {
      FPreviewJudgement.reset();
    }
    FServices.ShowPreviewState(run->state, std::move(run->layout));
  }
}

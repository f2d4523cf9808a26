// The main window's behaviour without a window system: the panel type list, the dimension
// fields with their rules per panel type, validation, the pictures, the work area, the commands
// generate, open and save, and what the preview is asked to show. It holds what each control
// shows as plain data; a face (Qt on Linux, Win32 on Windows) builds the controls, forwards the
// operator's events here and shows the state it is told has changed.
#pragma once

#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "form/Controls.h"
#include "form/WindowServices.h"
#include "generator/ProjectGenerator.h"
#include "project/FieldRules.h"
#include "project/ProjectData.h"

class TFormMain {
 public:
  // services: the window system that shows this model; dialogs: its boxes and file dialogs;
  // both kept by the caller. imageFolder: the folder of the picture files, ending with a
  // separator. The controls show their design texts until Create runs the start-up.
  TFormMain(TWindowServices& services, TDialogServices& dialogs, std::string imageFolder);
  ~TFormMain();
  TFormMain(const TFormMain&) = delete;
  TFormMain& operator=(const TFormMain&) = delete;

  // ---- What the window shows.
  const TControlState& State(TControl control) const {
    return FControls[static_cast<std::size_t>(control)];
  }
  const std::vector<TListEntry>& ListEntries() const { return FListEntries; }
  int ListIndex() const { return FListIndex; }  // the selected entry of cmbPanelsType
  int ListRows() const { return FListRows; }    // rows shown when the list drops down

  // The window's creation, once the face has made its controls: runs FormCreate, the start-up.
  // An error of the start-up is kept until WindowShown, when the window is on the screen.
  void Create();

  // ---- The operator's events, as the face receives them. Each runs as one handler: an error
  // it raises goes to the general error handler, and it shows one validation message at most.
  // The text of an edit field was changed by the operator (typing, pasting, deleting).
  void TextEdited(TControl field, const std::string& text);
  // The keyboard focus left an edit field for another control of the window.
  void FieldExited(TControl field);
  // The operator checked or cleared a check box.
  void CheckBoxClicked(TControl box, bool checked);
  // The operator chose entry index of the panel type list.
  void ListSelected(int index);
  // The operator pressed the button or chose a menu item.
  void Clicked(TControl control);
  // The window is on the screen: the errors of the start-up are shown now.
  void WindowShown();
  // The project file named when the program was started: opened as File > Open opens it.
  void OpenPrjAtStartUp(const std::string& fileName);
  // True once after a handler moved the focus back to a field its validation refused: the click
  // that had moved the focus away is then not carried out.
  bool TakeFocusPulledBack();

  // ---- Start-up.
  // The window's creation event: it runs the start-up of the application, InitApp.
  void FormCreate();
  void InitApp();
  void InitGUI();
  void LoadControlsStr();
  void LoadCmbPanelsType();
  void SetDefaultsFieldValues();

  // ---- Field rules per panel type.
  void LockEditFeields(TRoofPanelType panelType);
  void CopyEditFeieldsValues(TRoofPanelType panelType);
  void EnableTextControl(TControl control, bool enabled);
  void EnableCheckBoxControl(TControl control, bool enabled);
  void OnFieldValueChangeEx(TControl AComponent);
  void OnFieldValueChange();
  void OnCmbValueChange();
  int GetCmbPanelsTypeIdx(TRoofPanelType pt) const;
  std::string GetCuttingModeStr(TCuttingMode mode) const;

  // ---- Validation.
  bool IsFormValid();
  // The first field, in the order of the validation, whose text is blank or not a number, with
  // the validation's message for it; none when every field is valid. Shows nothing.
  struct TInvalidField {
    TControl field;
    std::string caption;
    std::string message;
  };
  std::optional<TInvalidField> FirstInvalidField() const;
  bool IsEmptyValue(const std::string& AValue) const;

  // ---- Project commands.
  void ComputePrj();
  void UpdatePrjFromForm();
  void btnGenPltClick();
  void GenAndSavePlt(const std::string& fileName);
  // What Generate says before it asks for a file name when the program would be refused: the
  // refusal and the advice's first suggestion, lines separated by CR LF; nothing for a program
  // that is accepted. It reuses the preview's result when that is of the project as it is;
  // otherwise it makes the program here, into program (kept for the save, so that an accepted
  // program is made once), and the advice's search keeps to its limits.
  std::optional<std::string> GenerateRefusal(std::optional<TPrjGenerator>& program);
  // The program "Generate file" writes for the project as last computed: the generator's
  // checked road (layer limit, program, below-zero check). Raises EAppError instead of a
  // program that must not be used.
  TPrjGenerator GenerateCheckedPlt() const;
  void miOpenClick();
  void LoadPrj();
  void miSaveClick();
  void SavePrj();
  void miExitClick();
  // Opens the preview window, or brings it to the front when open, showing the current program.
  void miPreviewClick();

  // ---- The preview.
  // Brings the shown preview up to the fields: at once while a field is invalid, else on the
  // preview's thread from a copy of the project. The preview says it is updating until then;
  // changes made while a run is busy are gathered into one run after it.
  void UpdatePreview();
  // True when the shown preview shows the program of the fields as they are.
  bool PreviewSettled() const { return !FPreviewRunning && !FPreviewStale; }
  // How many runs the preview has started since the window was created.
  int PreviewRuns() const { return FPreviewRuns; }
  // How many times Generate has made the program itself to learn whether it is refused (it
  // does not while the preview's result is of the project as it is).
  int GenerateChecks() const { return FGenerateChecks; }

  // ---- For the faces' and the tests' eyes.
  const TPanelsProject& Project() const { return FProject; }
  TPanelsProject& Project() { return FProject; }
  TRoofPanelType CurPanelType() const { return curPanelType; }
  bool ComputePrjEnabled() const { return computePrjEnabled; }
  // How often OnFieldValueChange has run since the window was created.
  int FieldReactionRuns() const { return FFieldReactionRuns; }
  const std::string& ImageFolder() const { return FImageFolder; }

 private:
  TControlState& Mutable(TControl control) { return FControls[static_cast<std::size_t>(control)]; }
  const std::string& Text(TControl field) const { return State(field).text; }
  // A write by the program: runs the field's change handler, nested, when the text changes.
  void SetText(TControl field, const std::string& text);
  // A write by the program: runs the box's click handler, nested, when its state changes.
  void SetChecked(TControl box, bool checked);
  // A caption or a displayed value: no handler.
  void SetCaption(TControl control, const std::string& text);
  void SelectListEntry(int index);
  // The integer value of the selected list entry; 0 while none is selected.
  int SelectedListValue() const;
  void ShowWorkAreaValue(TControl box, double value);
  // The text of box fitted to its width at the window's font (TControlState::fitted), with the
  // whole text as its tooltip where the fitted one is smaller or shortened.
  void FitNumber(TControl box, double value);
  // A locked edit field that holds a number shows it fitted; an editable one as it is.
  void FitLockedField(TControl field);

  // Runs one event handler: the general error handler for everything the handler raises, and
  // one validation message at most for everything it causes. Nested runs (a handler that writes
  // a field runs that field's handlers inside its own) pass their errors to the outermost run.
  void RunHandler(const std::function<void()>& handler);
  void ShowError(const std::exception_ptr& error);
  void ShowErrorText(const std::string& text);
  void ShowValidationMessage(const std::string& text, TControl field);
  // Puts the keyboard focus into a field that can take it; the focus loss this causes in the
  // field left is not an exit.
  void FocusField(TControl field);

  // Loads the two pictures of catalogue row k. A picture that fails leaves its box empty; the
  // error is raised when the running handler has finished.
  void LoadPanelImages(std::size_t k);
  void LoadImage(TControl box, const std::string& fileName);

  // Reads the project file into the project, then fills the window from it; names the values the
  // file holds that could not be used. A file that is refused changes nothing.
  void OpenPrj(const std::string& fileName);
  // The fields, the pictures and the work area from the project.
  void FillFromProject();

  // UpdatePreview for the preview window, shown or about to be.
  void RequestPreview();
  // Starts the preview's run on a copy of the project as it is now.
  void StartPreviewRun();
  struct TPreviewRun;
  void PreviewRunDone(std::uint64_t serial, const std::shared_ptr<TPreviewRun>& run);

  TWindowServices& FServices;
  TDialogServices& FDialogs;
  std::string FImageFolder;
  std::array<TControlState, kControlCount> FControls;
  std::vector<TListEntry> FListEntries;
  int FListIndex = -1;
  int FListRows = 0;

  TPanelsProject FProject;
  TRoofPanelType curPanelType = ptEmpty;
  bool computePrjEnabled = true;

  int FHandlerDepth = 0;          // nesting of RunHandler
  bool FMessageShown = false;     // a validation message was shown in the running handler
  bool FMovingFocus = false;      // FocusField is moving the focus
  bool FFocusPulledBack = false;  // the validation moved the focus in the running handler
  int FFieldReactionDepth = 0;    // nesting of OnFieldValueChange
  int FFieldReactionRuns = 0;
  std::exception_ptr FPendingError;  // a picture error, raised when the handler has finished
  // Until the window is shown: the errors to show then.
  std::optional<std::vector<std::string>> FStartUpErrors;

  // Counts the writes of the project: a preview's result is of the project as it is while the
  // count is the one its run started at.
  std::uint64_t FProjectVersion = 0;
  // What the preview last showed, for Generate: only its verdict, not the program it drew (tens
  // of megabytes at 100 000 layers, which outlive no preview).
  struct TPreviewJudgement {
    std::uint64_t projectVersion = 0;                // the project's count when its run began
    std::optional<preview::TRefusalAdvice> refusal;  // none: the program is accepted
  };
  std::optional<TPreviewJudgement> FPreviewJudgement;
  int FGenerateChecks = 0;

  std::uint64_t FPreviewSerial = 0;  // counts the changes the preview was told of
  bool FPreviewRunning = false;
  bool FPreviewStale = false;  // a change came after the running run's copy
  int FPreviewRuns = 0;
  // Shared with the runs on the preview's thread: a run that ends after the model is gone
  // finds it cleared and shows nothing.
  std::shared_ptr<TFormMain*> FAlive;
};

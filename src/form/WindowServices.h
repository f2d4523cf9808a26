// What the main window's model asks of the window system that shows it: message boxes and the
// file dialogs; the controls' state shown, the keyboard focus, pictures, the width of a text, the
// preview window and a thread for its work. Each face of the window implements them on its
// toolkit; the tests use recorders.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "form/Controls.h"
#include "preview/PreviewLayout.h"
#include "preview/PreviewState.h"

// One file type of a dialog: the description shown and its pattern ("*.plt").
struct TFileFilter {
  std::string description;
  std::string pattern;
};

// The services that stop a test: the modal boxes and the file dialogs. A face passes them on to
// its toolkit's; its tests replace them with a recorder of scripted answers.
class TDialogServices {
 public:
  virtual ~TDialogServices() = default;

  // A modal box with the text, one OK button and no icon, titled with the application title. A
  // line break in the text is CR LF or LF.
  virtual void ShowMessage(const std::string& text) = 0;

  // The general error handler: shows the text of an error that ended a command.
  virtual void ShowError(const std::string& text) = 0;

  // The save and open dialogs (dlgSave, dlgOpen): the full path chosen, nothing when cancelled.
  // The save dialog asks nothing before an existing file is replaced.
  virtual std::optional<std::string> ExecuteSaveDialog(const TFileFilter& filter,
                                                       const std::string& proposedName) = 0;
  virtual std::optional<std::string> ExecuteOpenDialog(const TFileFilter& filter,
                                                       const std::string& proposedName) = 0;
};

class TWindowServices {
 public:
  virtual ~TWindowServices() = default;

  // The model changed what control shows (TFormMain::State, and for the list its entries and
  // selection): the face shows it now. Writing a control here raises none of the control's
  // events back into the model; the model runs the handlers its writes call for itself.
  virtual void ControlChanged(TControl control) = 0;

  // True while the window is shown: the keyboard focus can move only within a shown window.
  virtual bool IsShowing() = 0;
  // Moves the keyboard focus into the control (enabled, of the shown window). The focus loss of
  // the control left is not an exit of it.
  virtual void SetFocus(TControl control) = 0;

  // Loads the picture file at path into the image box and shows it stretched to the box. Raises
  // EAppError when the file cannot be read or is not a picture; the box then shows none.
  virtual void LoadPicture(TControl box, const std::string& path) = 0;

  // Whether text fits the inner width of a value display or an edit field at the window's font
  // of pixelSize.
  virtual bool TextFits(TControl box, const std::string& text, int pixelSize) = 0;

  // Ends the event loop, and with it the program.
  virtual void CloseWindow() = 0;

  // The preview window: made on the first call (placed beside the main window) with its texts
  // in the language now loaded; shown and brought to the front; whether it is shown; its client
  // area, for which its drawing is laid out.
  virtual void PreparePreview() = 0;
  virtual void ShowPreview() = 0;
  virtual bool IsPreviewShown() = 0;
  virtual preview::TPreviewWindow PreviewArea() = 0;
  // What the preview shows: a state with its layout for the preview's size when it was made (the
  // face lays it out again when it no longer fits), the caption of a field that holds no valid
  // value instead of a verdict, or a mark over the verdict while it is older than the fields.
  virtual void ShowPreviewState(std::shared_ptr<const preview::TPreviewState> state,
                                std::optional<preview::TPreviewLayout> layout) = 0;
  virtual void ShowPreviewInvalidField(const std::string& caption) = 0;
  virtual void SetPreviewUpdating(bool updating) = 0;
  // The preview's texts in the language now loaded.
  virtual void LoadPreviewStr() = 0;

  // Runs work on the preview's thread, one work at a time in the order given, then done on the
  // window's thread.
  virtual void RunOffWindowThread(std::function<void()> work, std::function<void()> done) = 0;
};

// The main window on Qt: builds the controls from the window's control table, forwards the
// operator's events to the window's model (TFormMain) and shows the state the model reports as
// changed. The rules of the window are the model's; this class knows Qt.
#pragma once

#include <QMainWindow>
#include <QThreadPool>
#include <array>
#include <memory>
#include <string>

#include "form/FormMain.h"
#include "form/WindowServices.h"

class TFormPreview;

class TMainWindow : public QMainWindow, public TWindowServices {
  Q_OBJECT

 public:
  // dialogs: the message boxes and file dialogs, kept by the caller. imageFolder: the folder of
  // the picture files, ending with "/". Creating the window runs the model's start-up; an error
  // of the start-up is shown once the event loop runs.
  TMainWindow(TDialogServices& dialogs, std::string imageFolder);
  ~TMainWindow() override;

  TFormMain& Model() { return *FModel; }
  // The Qt object of a control: a QWidget, or for the menu a QMenuBar, QMenu or QAction.
  QObject* Control(TControl control) const { return FControls[static_cast<std::size_t>(control)]; }
  // The preview window, once it has been opened.
  TFormPreview* Preview() const { return frmPreview; }

  // TWindowServices.
  void ControlChanged(TControl control) override;
  bool IsShowing() override;
  void SetFocus(TControl control) override;
  void LoadPicture(TControl box, const std::string& path) override;
  bool TextFits(TControl box, const std::string& text, int pixelSize) override;
  void CloseWindow() override;
  void PreparePreview() override;
  void ShowPreview() override;
  bool IsPreviewShown() override;
  preview::TPreviewWindow PreviewArea() override;
  void ShowPreviewState(std::shared_ptr<const preview::TPreviewState> state,
                        std::optional<preview::TPreviewLayout> layout) override;
  void ShowPreviewInvalidField(const std::string& caption) override;
  void SetPreviewUpdating(bool updating) override;
  void LoadPreviewStr() override;
  void RunOffWindowThread(std::function<void()> work, std::function<void()> done) override;

 protected:
  // Swallows the press of a click whose focus change the validation refused: a click on a
  // control while a field is invalid shows the field's message and does nothing more.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SetupWindow();
  // Makes every control of the table, the menu's included, and keeps each under its identity.
  void SetupControls();
  void SetupTabOrder();
  // Forwards each control's events to the model, by the kind of control.
  void SetupConnections();
  // Puts the preview window beside the main window where the screen has room.
  void PlacePreviewWindow();

  std::array<QObject*, kControlCount> FControls{};
  QWidget* clientArea = nullptr;
  TFormPreview* frmPreview = nullptr;  // made on the first opening, then hidden and shown
  // A write of the window's own is under way: the signals it raises are not the operator's.
  bool FWriting = false;
  // The preview's thread: one run at a time, waited for when the window goes.
  std::unique_ptr<QThreadPool> FPreviewPool;
  std::unique_ptr<TFormMain> FModel;
};

// The message boxes and file dialogs of the window on Qt: Qt's message box and Qt's own file
// dialogs, which speak the interface language the program chose.
#pragma once

#include <optional>
#include <string>

#include "form/WindowServices.h"

class QWidget;

class TQtDialogs : public TDialogServices {
 public:
  explicit TQtDialogs(QWidget* parent) : FParent(parent) {}
  // The window the boxes and dialogs belong to.
  void SetParent(QWidget* parent) { FParent = parent; }

  void ShowMessage(const std::string& text) override;
  void ShowError(const std::string& text) override;
  std::optional<std::string> ExecuteSaveDialog(const TFileFilter& filter,
                                               const std::string& proposedName) override;
  std::optional<std::string> ExecuteOpenDialog(const TFileFilter& filter,
                                               const std::string& proposedName) override;

 private:
  QWidget* FParent;
};

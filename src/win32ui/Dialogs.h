// The message boxes and file dialogs of the Windows window: MessageBoxW titled with the
// application title, and the system's open and save dialogs (in the system's language).
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "form/WindowServices.h"

class TWin32Dialogs : public TDialogServices {
 public:
  // The window the boxes and dialogs belong to; none until the main window exists.
  void SetOwner(HWND owner) { FOwner = owner; }

  void ShowMessage(const std::string& text) override;
  void ShowError(const std::string& text) override;
  std::optional<std::string> ExecuteSaveDialog(const TFileFilter& filter,
                                               const std::string& proposedName) override;
  std::optional<std::string> ExecuteOpenDialog(const TFileFilter& filter,
                                               const std::string& proposedName) override;

 private:
  std::optional<std::string> Execute(bool save, const TFileFilter& filter,
                                     const std::string& proposedName);

  HWND FOwner = nullptr;
};

// The filter of a file dialog as the system takes it: description, pattern, each ended by a null,
// and a null after the last pair.
std::wstring DialogFilter(const TFileFilter& filter);

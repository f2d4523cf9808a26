// The window's boxes and file dialogs for the tests: each message, error and dialog recorded, and
// the dialogs answered from a script (a dialog without an answer is cancelled).
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "form/WindowServices.h"

class TRecordingDialogs : public TDialogServices {
 public:
  struct TDialog {
    bool save;
    TFileFilter filter;
    std::string proposedName;
  };

  void ShowMessage(const std::string& text) override {
    messages.push_back(text);
    if (whileMessageShown) {
      whileMessageShown();
    }
  }
  void ShowError(const std::string& text) override { errors.push_back(text); }
  std::optional<std::string> ExecuteSaveDialog(const TFileFilter& filter,
                                               const std::string& proposedName) override {
    dialogs.push_back({true, filter, proposedName});
    return NextAnswer();
  }
  std::optional<std::string> ExecuteOpenDialog(const TFileFilter& filter,
                                               const std::string& proposedName) override {
    dialogs.push_back({false, filter, proposedName});
    return NextAnswer();
  }

  std::vector<std::string> messages;  // validation messages
  std::vector<std::string> errors;    // the general handler's
  std::vector<TDialog> dialogs;
  std::deque<std::optional<std::string>> answers;
  // Runs while a message box is open, before the operator closes it.
  std::function<void()> whileMessageShown;

 private:
  std::optional<std::string> NextAnswer() {
    if (answers.empty()) {
      return std::nullopt;
    }
    auto answer = answers.front();
    answers.pop_front();
    return answer;
  }
};

// The boxes and dialogs of a window under test: a recorder of the messages, the errors and the
// dialogs asked for, with scripted answers. Every face's tests replace the real ones with it.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "form/WindowServices.h"

class TRecordingServices : public TDialogServices {
 public:
  struct TDialog {
    bool save;
    TFileFilter filter;
    std::string proposedName;
  };

  void ShowMessage(const std::string& text) override { messages.push_back(text); }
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
  std::deque<std::optional<std::string>> answers;  // a dialog without an answer is cancelled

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

#include "win32ui/Dialogs.h"

#include <commdlg.h>

#include <algorithm>
#include <vector>

#include "form/Controls.h"
#include "platform/WideText.h"

using platform::Utf8FromWide;
using platform::WideFromUtf8;

namespace {

// Room for the longest path the system's dialogs return.
constexpr DWORD kPathRoom = 32768;

}  // namespace

std::wstring DialogFilter(const TFileFilter& filter) {
  std::wstring text = WideFromUtf8(filter.description);
  text.push_back(L'\0');
  text += WideFromUtf8(filter.pattern);
  text.push_back(L'\0');
  text.push_back(L'\0');
  return text;
}

void TWin32Dialogs::ShowMessage(const std::string& text) {
  // One OK button and no icon.
  MessageBoxW(FOwner, WideFromUtf8(text).c_str(), WideFromUtf8(kApplicationTitle).c_str(), MB_OK);
}

void TWin32Dialogs::ShowError(const std::string& text) {
  ShowMessage(text);
}

std::optional<std::string> TWin32Dialogs::ExecuteSaveDialog(const TFileFilter& filter,
                                                            const std::string& proposedName) {
  return Execute(true, filter, proposedName);
}

std::optional<std::string> TWin32Dialogs::ExecuteOpenDialog(const TFileFilter& filter,
                                                            const std::string& proposedName) {
  return Execute(false, filter, proposedName);
}

std::optional<std::string> TWin32Dialogs::Execute(bool save, const TFileFilter& filter,
                                                  const std::string& proposedName) {
  const std::wstring filterText = DialogFilter(filter);
  std::vector<wchar_t> name(kPathRoom, L'\0');
  const std::wstring proposed = WideFromUtf8(proposedName);
  proposed.copy(name.data(), std::min<std::size_t>(proposed.size(), kPathRoom - 1));

  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = FOwner;
  dialog.lpstrFilter = filterText.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = name.data();
  dialog.nMaxFile = kPathRoom;
  // No title, folder, default extension or question of the program's own: the save dialog asks
  // nothing before an existing file is replaced. The current folder stays where it was, since
  // names on the command line are read against it.
  dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_NOCHANGEDIR;
  const BOOL chosen = save ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog);
  if (!chosen) {
    return std::nullopt;  // cancelled
  }
  return Utf8FromWide(name.data());
}

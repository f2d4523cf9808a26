// The preview window of the Windows window: the cutting program the main window would write (or
// refuses to write), drawn from the preview layout with GDI. Owned by the main window, so it
// stays above it; closing it hides it. While what it shows is older than the fields it says so
// over the verdict. A drawing taller than the window (long advice in a small window) scrolls.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>

#include "form/PreviewPlacement.h"
#include "preview/PreviewLayout.h"
#include "preview/PreviewState.h"

// The preview's frame for a client area of that size.
SIZE PreviewFrameSize(TSize client);

class TWinPreview {
 public:
  // A window of its own owned by owner, of the preview's preferred client size, not yet shown.
  explicit TWinPreview(HWND owner);
  ~TWinPreview();
  TWinPreview(const TWinPreview&) = delete;
  TWinPreview& operator=(const TWinPreview&) = delete;

  HWND Handle() const { return FWindow; }
  void ShowState(std::shared_ptr<const preview::TPreviewState> state,
                 std::optional<preview::TPreviewLayout> layout = {});
  void ShowInvalidField(const std::string& caption);
  void SetUpdating(bool updating);
  bool Updating() const { return FUpdating; }
  // The caption in the interface language, and the drawing laid out again in it.
  void LoadStr();
  // The client area's size, less the scroll bar while it shows: the size the drawing is laid out
  // for.
  SIZE ClientSize() const;
  // The client area's whole size, the scroll bar's place included, and the bar's width.
  preview::TPreviewWindow Area() const;
  // Whether the scroll bar shows, and how far the drawing is scrolled.
  bool Scrolls() const { return FScrolls; }
  int ScrollPosition() const { return FScrolled; }

  // What the window shows, for the tests' eyes.
  const preview::TPreviewState& State() const { return *FState; }
  const std::string& InvalidField() const { return FInvalidField; }
  const preview::TPreviewLayout& Layout();

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void Paint(HDC dc);
  void ForgetLayout();
  // Takes layout when it suits the window as it is, else lays the state out again; shows the
  // scroll bar where the drawing is taller than the window.
  void Arrange(std::optional<preview::TPreviewLayout> layout = {});
  // Scrolls the drawing to position, within its range.
  void ScrollTo(int position);
  // Where the verdict stands in the client area, the drawing scrolled as it is.
  RECT VerdictArea();

  HWND FWindow = nullptr;
  std::shared_ptr<const preview::TPreviewState> FState;
  std::string FInvalidField;
  bool FUpdating = false;
  bool FScrolls = false;
  int FScrolled = 0;
  bool FArranging = false;  // the scroll bar's coming or going resizes the client area
  std::optional<preview::TPreviewLayout> FLayout;  // made again after a change or a resize
  // FLayout painted, made again with it: marking the drawing as older than the fields, on every
  // keystroke, copies it instead of drawing its lines again.
  HBITMAP FPicture = nullptr;
};

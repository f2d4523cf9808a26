#include "form/Controls.h"

#include <algorithm>

namespace {

using enum TControlKind;

constexpr bool Holds(TControlKind kind, TControlKind child) {
  switch (kind) {
    case Window:
      return child != MenuItem && child != Menu && child != Window;
    case Frame:
    case Group:
      return child != Window && child != MenuBar && child != Menu && child != MenuItem;
    case MenuBar:
      return child == Menu;
    case Menu:
      return child == MenuItem;
    default:
      return false;
  }
}

// Each row stands at its identity's place; every container is the window, or a frame, group box,
// menu bar or menu of an earlier row that can hold the row's kind; and only controls that show
// a caption of their own take a localized one.
constexpr bool IsWellFormed() {
  for (std::size_t i = 0; i < kControlCount; ++i) {
    const TPlace& place = kPlaces[i];
    if (static_cast<std::size_t>(place.id) != i) {
      return false;
    }
    const std::size_t container = static_cast<std::size_t>(place.container);
    if (i > 0 && (container >= i || !Holds(kPlaces[container].kind, place.kind))) {
      return false;
    }
    const bool captioned = place.kind == Group || place.kind == Label ||
                           place.kind == WrappedLabel || place.kind == CheckBox ||
                           place.kind == Button || place.kind == Menu || place.kind == MenuItem;
    if (place.caption.from != TCaptionFrom::Design && !captioned) {
      return false;
    }
  }
  return true;
}
static_assert(IsWellFormed());

}  // namespace

std::optional<TControl> ControlNamed(std::string_view name) {
  const auto found = std::find_if(kPlaces.begin(), kPlaces.end(),
                                  [&](const TPlace& place) { return place.name == name; });
  if (found == kPlaces.end()) {
    return std::nullopt;
  }
  return found->id;
}

TControlFont DesignFont(TControlKind kind) {
  switch (kind) {
    case List:
      return {kListFontHeight, true};
    case Button:
      return {kButtonFontHeight, true};
    default:
      return {};
  }
}

bool TakesFocus(TControlKind kind) {
  return kind == List || kind == Edit || kind == CheckBox || kind == Button;
}

// The main window's controls as plain data: one table of their names, kinds, containers, places,
// design captions and localized captions, the keyboard order, and the state each control shows.
// Every face of the window builds its controls from this table and shows this state.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "locale/ViewStr.h"

// The application title: heads the message boxes and begins the window caption.
inline constexpr char kApplicationTitle[] = "Tectoplan";

// The preview window's caption, in the interface language.
inline std::string PreviewCaption() {
  return std::string(kApplicationTitle) + " - " + GetViewStr(TViewStr::PreviewTitle);
}

// The window's client area and its fonts, in pixels at 96 dots per inch.
inline constexpr int kClientWidth = 794;
inline constexpr int kClientHeight = 454;
inline constexpr int kWindowFontHeight = 11;  // Tahoma 8 pt
inline constexpr int kListFontHeight = 16;    // Tahoma 12 pt bold
inline constexpr int kButtonFontHeight = 13;  // Tahoma 10 pt bold
inline constexpr int kListRows = 9;           // rows the panel type list shows when it drops down

// Every control, named as in the design; the window itself first, its menu last.
enum class TControl : std::uint8_t {
  FormMain,
  panPanelView,
  cmbPanelsType,
  imgBlockSkech,
  grpPanelDim,
  labLayerCount,
  txtLayerCount,
  labDimA,
  txtDimA,
  labDimAUnits,
  labDimB,
  txtDimB,
  labDimBUnits,
  labDimC,
  txtDimC,
  labDimCUnits,
  labDimD,
  txtDimD,
  labDimDUnits,
  labDimFrontBase,
  txtDimFrontBase,
  labDimFrontBaseUnits,
  labDimRearBase,
  txtDimRearBase,
  labDimRearBaseUnits,
  labBlockWidth,
  txtPanelLength,
  labBlockWidthUnits,
  labPanelSpace,
  txtPanelSpace,
  labPanelSpaceUnits,
  chkSkipBottom,
  chkCutDiagonally,
  grpBlockLayout,
  imgMachine,
  grpCuttingMode,
  labCuttingMode,
  grpPrjSize,
  labPrjWidth,
  bevPrjWidth,
  labPrjWidthUnits,
  labPrjHeight,
  bevPrjHeight,
  labPrjHeightUnits,
  labPrjDepth,
  bevPrjDepth,
  labPrjDepthUnits,
  btnGenPlt,
  mnuMain,
  miFile,
  miOpen,
  miSave,
  miExit,
  miView,
  miPreview,
  Count
};

inline constexpr std::size_t kControlCount = static_cast<std::size_t>(TControl::Count);

enum class TControlKind : std::uint8_t {
  Window,        // the main window; its text is the caption
  Frame,         // a plain box around other controls
  List,          // the drop-down list, in its own bold font
  Image,         // a picture box, the picture stretched to the box
  Group,         // a group box with a title; holds other controls
  Label,         // a caption sized to its text; width and height are not used
  WrappedLabel,  // a caption wrapped at its width, as high as its text; height is not used
  Edit,          // an edit field, right-aligned; the design caption is its first text
  CheckBox,      // a check box with its caption on the left
  Value,         // a sunken display of a computed value, right-aligned, of a fixed size
  Button,        // a push button in its own bold font, its caption wrapped
  MenuBar,       // the main menu
  Menu,          // a menu of the main menu
  MenuItem,      // an item of a menu
};

// Where a control's caption comes from at run time: it keeps the design's, or takes a slot of the
// localized text table, or a text of the View texts.
enum class TCaptionFrom : std::uint8_t { Design, LocalStr, ViewStr };

struct TCaption {
  TCaptionFrom from = TCaptionFrom::Design;
  std::uint8_t index = 0;  // the slot, or the TViewStr
};

// One control: its place within its container (left, top, width, height in pixels; -1 where the
// control takes its size from its text) and the caption the design gives it (in Polish).
struct TPlace {
  TControl id;
  std::string_view name;
  TControlKind kind;
  TControl container;  // FormMain: the window's client area (or its menu bar, for a menu)
  int left, top, width, height;
  std::string_view designText;
  TCaption caption;
};

namespace controls_detail {

using enum TControlKind;
using C = TControl;

constexpr TCaption kDesign{};
constexpr TCaption Local(std::uint8_t slot) {
  return {TCaptionFrom::LocalStr, slot};
}
constexpr TCaption View(TViewStr id) {
  return {TCaptionFrom::ViewStr, static_cast<std::uint8_t>(id)};
}

// The rows in the order of TControl, which is the order the controls are made and stack in;
// within a container, the order of the design, top to bottom.
inline constexpr std::array<TPlace, kControlCount> kPlaces = {{
    {C::FormMain, "FormMain", Window, C::FormMain, 0, 0, kClientWidth, kClientHeight, "Tectoplan",
     kDesign},
    {C::panPanelView, "panPanelView", Frame, C::FormMain, 2, 1, 608, 449, "", kDesign},
    {C::cmbPanelsType, "cmbPanelsType", List, C::panPanelView, 10, 21, 586, 27, "", kDesign},
    {C::imgBlockSkech, "imgBlockSkech", Image, C::panPanelView, 11, 72, 360, 360, "", kDesign},
    {C::grpPanelDim, "grpPanelDim", Group, C::panPanelView, 386, 72, 212, 360, "Wymiary panelu",
     Local(7)},
    {C::labLayerCount, "labLayerCount", Label, C::grpPanelDim, 9, 24, -1, -1, "Ilość warstw",
     Local(8)},
    {C::txtLayerCount, "txtLayerCount", Edit, C::grpPanelDim, 136, 21, 47, 21, "1", kDesign},
    {C::labDimA, "labDimA", Label, C::grpPanelDim, 9, 51, -1, -1, "Wymiar A", Local(9)},
    {C::txtDimA, "txtDimA", Edit, C::grpPanelDim, 136, 48, 47, 21, "1", kDesign},
    {C::labDimAUnits, "labDimAUnits", Label, C::grpPanelDim, 184, 51, -1, -1, "[mm]", Local(0)},
    {C::labDimB, "labDimB", Label, C::grpPanelDim, 10, 80, -1, -1, "Wymiar B", Local(10)},
    {C::txtDimB, "txtDimB", Edit, C::grpPanelDim, 136, 75, 47, 21, "1", kDesign},
    {C::labDimBUnits, "labDimBUnits", Label, C::grpPanelDim, 184, 78, -1, -1, "[mm]", Local(0)},
    {C::labDimC, "labDimC", Label, C::grpPanelDim, 9, 105, -1, -1, "Wymiar C", Local(11)},
    {C::txtDimC, "txtDimC", Edit, C::grpPanelDim, 136, 102, 47, 21, "1", kDesign},
    {C::labDimCUnits, "labDimCUnits", Label, C::grpPanelDim, 184, 105, -1, -1, "[mm]", Local(0)},
    {C::labDimD, "labDimD", Label, C::grpPanelDim, 9, 132, -1, -1, "Wymiar D", Local(12)},
    {C::txtDimD, "txtDimD", Edit, C::grpPanelDim, 136, 129, 47, 21, "1", kDesign},
    {C::labDimDUnits, "labDimDUnits", Label, C::grpPanelDim, 184, 132, -1, -1, "[mm]", Local(0)},
    {C::labDimFrontBase, "labDimFrontBase", Label, C::grpPanelDim, 9, 159, -1, -1,
     "Szerokość podstawy przód", Local(13)},
    {C::txtDimFrontBase, "txtDimFrontBase", Edit, C::grpPanelDim, 136, 156, 47, 21, "1", kDesign},
    {C::labDimFrontBaseUnits, "labDimFrontBaseUnits", Label, C::grpPanelDim, 184, 159, -1, -1,
     "[mm]", Local(0)},
    {C::labDimRearBase, "labDimRearBase", Label, C::grpPanelDim, 9, 186, -1, -1,
     "Szerokość podstawy tył", Local(14)},
    {C::txtDimRearBase, "txtDimRearBase", Edit, C::grpPanelDim, 136, 183, 47, 21, "1", kDesign},
    {C::labDimRearBaseUnits, "labDimRearBaseUnits", Label, C::grpPanelDim, 184, 186, -1, -1, "[mm]",
     Local(0)},
    {C::labBlockWidth, "labBlockWidth", WrappedLabel, C::grpPanelDim, 9, 227, 96, -1,
     "Szerokość materiału", Local(28)},
    {C::txtPanelLength, "txtPanelLength", Edit, C::grpPanelDim, 136, 224, 47, 21, "0", kDesign},
    // The unit of the panel length and those of the work area stay "[mm]" in every language.
    {C::labBlockWidthUnits, "labBlockWidthUnits", Label, C::grpPanelDim, 184, 227, -1, -1, "[mm]",
     kDesign},
    {C::labPanelSpace, "labPanelSpace", WrappedLabel, C::grpPanelDim, 9, 272, 116, -1,
     "Odstęp między panelami", Local(15)},
    {C::txtPanelSpace, "txtPanelSpace", Edit, C::grpPanelDim, 136, 269, 47, 21, "0", kDesign},
    {C::labPanelSpaceUnits, "labPanelSpaceUnits", Label, C::grpPanelDim, 184, 272, -1, -1, "[mm]",
     Local(0)},
    {C::chkSkipBottom, "chkSkipBottom", CheckBox, C::grpPanelDim, 7, 292, 176, 17,
     "Pomiń cięcie spodu", Local(21)},
    {C::chkCutDiagonally, "chkCutDiagonally", CheckBox, C::grpPanelDim, 7, 314, 176, 17,
     "Rozetnij panel po przekątnej", Local(22)},
    {C::grpBlockLayout, "grpBlockLayout", Group, C::FormMain, 612, 1, 178, 189,
     "Rozmieszczenie bloku na maszynie", Local(27)},
    {C::imgMachine, "imgMachine", Image, C::grpBlockLayout, 9, 21, 160, 160, "", kDesign},
    {C::grpCuttingMode, "grpCuttingMode", Group, C::FormMain, 612, 191, 178, 40, "Tryb cięcia",
     Local(39)},
    // The cutting mode of the panel type replaces the caption on every type change.
    {C::labCuttingMode, "labCuttingMode", Label, C::grpCuttingMode, 17, 16, -1, -1, "2D", kDesign},
    {C::grpPrjSize, "grpPrjSize", Group, C::FormMain, 612, 240, 178, 113, "Wymiary projektu",
     Local(16)},
    {C::labPrjWidth, "labPrjWidth", Label, C::grpPrjSize, 7, 29, -1, -1, "Szerokość", Local(17)},
    {C::bevPrjWidth, "bevPrjWidth", Value, C::grpPrjSize, 102, 26, 47, 19, " ", kDesign},
    {C::labPrjWidthUnits, "labPrjWidthUnits", Label, C::grpPrjSize, 150, 29, -1, -1, "[mm]",
     kDesign},
    {C::labPrjHeight, "labPrjHeight", Label, C::grpPrjSize, 6, 56, -1, -1, "Wysokość", Local(18)},
    {C::bevPrjHeight, "bevPrjHeight", Value, C::grpPrjSize, 102, 54, 47, 19, " ", kDesign},
    {C::labPrjHeightUnits, "labPrjHeightUnits", Label, C::grpPrjSize, 150, 56, -1, -1, "[mm]",
     kDesign},
    {C::labPrjDepth, "labPrjDepth", Label, C::grpPrjSize, 7, 83, -1, -1, "Głębokość", Local(19)},
    {C::bevPrjDepth, "bevPrjDepth", Value, C::grpPrjSize, 102, 82, 47, 19, " ", kDesign},
    {C::labPrjDepthUnits, "labPrjDepthUnits", Label, C::grpPrjSize, 150, 83, -1, -1, "[mm]",
     kDesign},
    {C::btnGenPlt, "btnGenPlt", Button, C::FormMain, 617, 368, 172, 82, "Generuj plik projektu",
     Local(20)},
    {C::mnuMain, "mnuMain", MenuBar, C::FormMain, 0, 0, -1, -1, "", kDesign},
    {C::miFile, "miFile", Menu, C::mnuMain, 0, 0, -1, -1, "Plik", Local(23)},
    {C::miOpen, "miOpen", MenuItem, C::miFile, 0, 0, -1, -1, "Otwórz projekt", Local(24)},
    {C::miSave, "miSave", MenuItem, C::miFile, 0, 0, -1, -1, "Zapisz projekt", Local(25)},
    {C::miExit, "miExit", MenuItem, C::miFile, 0, 0, -1, -1, "Zakończ", Local(26)},
    // The View menu and its item have no design text of their own: they speak the interface
    // language from the start.
    {C::miView, "miView", Menu, C::mnuMain, 0, 0, -1, -1, "", View(TViewStr::Menu)},
    {C::miPreview, "miPreview", MenuItem, C::miView, 0, 0, -1, -1, "", View(TViewStr::PreviewItem)},
}};

// The chain the Tab key follows.
inline constexpr std::array<TControl, 13> kTabOrder = {
    C::cmbPanelsType, C::txtLayerCount,    C::txtDimA,        C::txtDimB,        C::txtDimC,
    C::txtDimD,       C::txtDimFrontBase,  C::txtDimRearBase, C::txtPanelLength, C::txtPanelSpace,
    C::chkSkipBottom, C::chkCutDiagonally, C::btnGenPlt};

}  // namespace controls_detail

using controls_detail::kPlaces;
using controls_detail::kTabOrder;

inline const TPlace& PlaceOf(TControl id) {
  return kPlaces[static_cast<std::size_t>(id)];
}

// The control of that name; none for a name no control has.
std::optional<TControl> ControlNamed(std::string_view name);

// The font of a control of the design: Tahoma at a pixel height, bold or not.
struct TControlFont {
  int pixelHeight = kWindowFontHeight;
  bool bold = false;
};
TControlFont DesignFont(TControlKind kind);

// Whether a control takes the keyboard focus at all (the frames, groups, pictures and value
// displays do not).
bool TakesFocus(TControlKind kind);

// The background of an edit field as the program set it: the system's window colour (editable)
// or its button-face colour (locked). Unset: the field's own, as the toolkit draws it.
enum class TFieldColour : std::uint8_t { Window, ButtonFace };

// A text fitted into a box of a fixed width: the whole text at the font's own size or smaller,
// or a shortened form marked with "≈" when even the least size is too wide.
struct TFittedText {
  std::string text;
  int pixelSize = 0;     // the font's height in pixels
  bool rounded = false;  // text is a shortened form of the value
};

// What a control shows, as the window's rules leave it.
struct TControlState {
  // An edit field's text, a caption, a value display's text, the window's caption.
  std::string text;
  bool enabled = true;
  bool checked = false;                    // a check box
  std::optional<TFieldColour> background;  // an edit field; set with its text colour
  std::string picture;                     // an image box: the file shown, empty when none
  std::optional<TFittedText> fitted;       // a value display: text as it fits its box
  std::string toolTip;                     // the whole number where fitted shortens it
};

// An entry of the panel type list: its text and its integer value.
struct TListEntry {
  std::string text;
  int value = 0;
};

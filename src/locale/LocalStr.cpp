/*
 * Keeps the interface's numbered texts. Loading a language copies that language's column of
 * kLocalTexts into the slot array gLocalStr and records the language, which the error texts follow
 * through InterfaceTextLanguage. InitLocalStr picks the language from the configuration, and
 * GetLocalStr reads the loaded slots, so until a load runs every slot reads empty and the language
 * is English. The two-argument GetLocalStr reads the table directly in any language, without
 * loading anything or changing the current language.
 */
#include "locale/LocalStr.h"

#include <array>

#include "base/AppCfg.h"
#include "locale/LocaleUtl.h"

namespace {

// The slots 0 to 41 in both languages. Slot 29 is empty in both, and slots 42 to 100 have no row:
// they stay empty.
constexpr auto kLocalTexts = TextTable<std::uint8_t>({
    {0, "[mm]", "[mm]"},
    {1, "version", "wersja"},
    {2, "File HPGL", "Pliki HPGL"},
    {3, "File TCJ", "Pliki projektów TCJ"},
    {4, "Null value in field: ", "Brak wartości w polu: "},
    {5, "Incorrect value in field: ", "Nieprawidłowa wartość w polu: "},
    {6, "Value must be a number.", "Wartość musi być liczbą."},
    {7, "Panel size", "Wymiary panelu"},
    {8, "Number of pieces", "Ilość warstw"},
    {9, "Size A", "Wymiar A"},
    {10, "Size B", "Wymiar B"},
    {11, "Size C", "Wymiar C"},
    {12, "Size D", "Wymiar D"},
    {13, "Front base width", "Szerokość podstawy przód"},
    {14, "Rear base width", "Szerokość podstawy tył"},
    {15, "Space between panels", "Odstęp między panelami"},
    {16, "Calculated work area", "Obszar roboczy maszyny"},
    {17, "Width", "Szerokość"},
    {18, "Height", "Wysokość"},
    {19, "Depth", "Głębokość"},
    {20, "Generate file", "Generuj plik"},
    {21, "Skip bottom cut", "Pomiń cięcie spodu"},
    {22, "Cut the panels diagonally", "Rozetnij panele po przekątnej"},
    {23, "File", "Plik"},
    {24, "Open project", "Otwórz projekt"},
    {25, "Save Project", "Zapisz projekt"},
    {26, "Exit", "Wyjście z programu"},
    {27, "Foam block layout", "Rozmieszczenie bloku na maszynie"},
    {28, "Panel length", "Długość panelu"},
    {29, "", ""},
    {30, "Flat", "Płaski - wszystkie narożniki takie same"},
    {31, "Gutter", "Rynna - dwa narożniki takie same"},
    {32, "Gutter3E", "Rynna - trzy narożniki takie same"},
    {33, "Ridge", "Grzbiet - dwa narożniki takie same"},
    {34, "Ridge3E", "Grzbiet - trzy narożniki takie same"},
    {35, "Slope", "Pojedynczy spad"},
    {36, "DoubleSlope", "Podwójny spad"},
    {37, "Custom", "Ustawienia indywidualne"},
    {38, "DoubleSlope - narrow", "Podwójny spad - wąski"},
    {39, "Cutting mode", "Tryb cięcia"},
    {40, "2D", "2D"},
    {41, "Independent", "Niezależny"},
});
// Keeps the table within the slot array, so a load cannot write past gLocalStr as long as the row
// ids run from 0 upward without gaps, as they do here.
static_assert(kLocalTexts.size() <= kLocalStrCount);

std::array<std::string, kLocalStrCount> gLocalStr;
// The language of the texts loaded last; the other text tables follow it.
TTextLanguage gLanguage = TTextLanguage::English;

// Records the language first, then clears every slot before it fills each row's slot. Slots
// without a row, 42 to 100, read empty in either language.
void LoadStr(TTextLanguage language) {
  gLanguage = language;
  for (std::string& text : gLocalStr) {
    text.clear();
  }
  for (const auto& row : kLocalTexts) {
    gLocalStr[row.id] = TextOf(kLocalTexts, row.id, language);
  }
}

}  // namespace

void LoadPolishStr() {
  LoadStr(TTextLanguage::Polish);
}

void LoadEnglishStr() {
  LoadStr(TTextLanguage::English);
}

// Run at start-up so that the slots hold texts. IsPolishInterface judges the configured language,
// and any setting it does not count as Polish loads English.
void InitLocalStr() {
  if (IsPolishInterface(AppCfg.Language)) {
    LoadPolishStr();
  } else {
    LoadEnglishStr();
  }
}

// ErrorText reads this on each call, so LoadPolishStr or LoadEnglishStr switches the error texts
// along with the slots.
TTextLanguage InterfaceTextLanguage() {
  return gLanguage;
}

std::string GetLocalStr(std::uint8_t index) {
  // An index at or past the slot count reads empty rather than failing, and so does a slot that
  // has no row.
  return index < gLocalStr.size() ? gLocalStr[index] : std::string();
}

std::string GetLocalStr(std::uint8_t index, TTextLanguage language) {
  // The bound here is the table's row count, not the slot count, so indexes 42 to 100 read empty,
  // as they do from the loaded slots. TextOf then finds the row by its place in the table.
  return index < kLocalTexts.size() ? TextOf(kLocalTexts, index, language) : std::string();
}

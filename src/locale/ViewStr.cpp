/*
 * Keeps the View menu's and the preview window's texts in one compile-time table in TViewStr's
 * order. It reads them either in the interface language that the localized text table reports or
 * in a language the caller names.
 */
#include "locale/ViewStr.h"

#include "locale/LocalStr.h"

namespace {

// The build fails unless each row sits at its identity's ordinal and every identity up to Count
// has one, so an enumerator added to TViewStr needs its row at the same place. TableTitle and the
// Verdict rows keep their placeholders for FillArguments; the Polish rows reorder the words around
// them ("instrukcje %2") without changing which argument goes where.
constexpr auto kViewTexts = TextTable<TViewStr>({
    {TViewStr::Menu, "View", "Widok"},
    {TViewStr::PreviewItem, "Cutting program preview", "Podgląd programu cięcia"},
    {TViewStr::PreviewTitle, "Cutting program preview", "Podgląd programu cięcia"},
    {TViewStr::Front, "front", "przód"},
    {TViewStr::Rear, "rear", "tył"},
    {TViewStr::Pen, "pen", "pisak"},
    {TViewStr::Statements, "statements", "instrukcje"},
    {TViewStr::CuttingMoves, "cutting moves", "ruchy tnące"},
    {TViewStr::CutLength, "cut length", "długość cięcia"},
    {TViewStr::Box, "extent", "zasięg"},
    {TViewStr::Start, "start", "start"},
    {TViewStr::WorkArea, "work area", "obszar roboczy"},
    {TViewStr::Travel, "pen up: travel, no cut", "drut uniesiony: przejazd bez cięcia"},
    {TViewStr::StartPoint, "start point of an outline", "punkt startowy konturu"},
    {TViewStr::NoGo, "left of or below zero: no-go", "na lewo od zera lub poniżej: zakaz"},
    {TViewStr::CheckPassed, "CHECK PASSED", "KONTROLA ZALICZONA"},
    {TViewStr::CheckFailed, "CHECK FAILED", "KONTROLA NIEZALICZONA"},
    {TViewStr::CutsNoPanel, "CUTS NO PANEL", "NIE WYTNIE PANELU"},
    {TViewStr::Statement, "statement", "instrukcja"},
    {TViewStr::NoOutline, "no outline: the program moves nothing",
     "brak konturu: program nie wykonuje ruchu"},
    {TViewStr::NoPicture, "No preview: the cutting program cannot be made",
     "Brak podglądu: nie można utworzyć programu cięcia"},
    {TViewStr::AxisX, "x [mm] from the machine's zero", "x [mm] od zera maszyny"},
    {TViewStr::AxisY, "y [mm]", "y [mm]"},
    {TViewStr::TableTitle, "%1: %2 statements, %3 outline(s)", "%1: instrukcje %2, kontury %3"},
    {TViewStr::HeadOutline, "outline", "kontur"},
    {TViewStr::HeadFrom, "from", "od"},
    {TViewStr::HeadStatements, "statements", "instrukcje"},
    {TViewStr::HeadMoves, "moves", "ruchy"},
    {TViewStr::HeadCutting, "cutting", "tnące"},
    {TViewStr::HeadCutMm, "cut mm", "cięcie mm"},
    {TViewStr::HeadXMm, "x mm", "x mm"},
    {TViewStr::HeadYMm, "y mm", "y mm"},
    {TViewStr::HeadStart, "start", "start"},
    {TViewStr::HeadEnd, "end", "koniec"},
    {TViewStr::LabelFail, "FAIL", "BŁĄD"},
    {TViewStr::LabelWarn, "WARN", "UWAGA"},
    {TViewStr::LabelNote, "NOTE", "INFO"},
    {TViewStr::VerdictFailed, "check FAILED: %1 failure(s), %2 warning(s)",
     "kontrola NIEZALICZONA: błędy %1, ostrzeżenia %2"},
    {TViewStr::VerdictPassed, "check passed", "kontrola zaliczona"},
    {TViewStr::VerdictPassedWarnings, "check passed, %1 warning(s)",
     "kontrola zaliczona, ostrzeżenia %1"},
    {TViewStr::VerdictCutsNoPanel, "check passed, %1 warning(s), but the program cuts no panel",
     "kontrola zaliczona, ostrzeżenia %1, ale program nie wytnie żadnego panelu"},
    {TViewStr::InvalidField,
     "The field \"%1\" is blank or not a whole number: no program until it is corrected",
     "Pole „%1” jest puste lub nie zawiera liczby całkowitej: brak programu do czasu poprawy"},
    {TViewStr::Updating, "UPDATING…", "AKTUALIZACJA…"},
    {TViewStr::NoPictureWritten, "no picture written to %1: there is no program to draw",
     "nie zapisano obrazu %1: nie ma programu do narysowania"},
});

}  // namespace

// Follows whichever table was loaded last, so a text read before any table is loaded is English,
// and a text read again after the language changes comes out in the new one.
std::string GetViewStr(TViewStr id) {
  return GetViewStr(id, InterfaceTextLanguage());
}

// Reads the row directly by ordinal. The id must lie before Count; any language but Polish gives
// the English text.
std::string GetViewStr(TViewStr id, TTextLanguage language) {
  return TextOf(kViewTexts, id, language);
}

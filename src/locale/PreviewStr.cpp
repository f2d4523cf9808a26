/*
 * Holds the English and Polish sentences of the program check's findings, the drawing's labels and
 * the advice on a refused program, each in a table built at compile time, and hands out one text
 * by identity and language. The patterns keep their %1 to %9 placeholders for the caller to fill
 * with FillArguments. A word such as a pen state or an outline's name is itself looked up here and
 * then passed in as an argument.
 */
#include "locale/PreviewStr.h"

namespace {

// The rows must follow TFindingStr's order and reach up to Count, or TextTable stops the build, so
// a new finding needs its enumerator and its row at the same place. PenDown and PenUp are not
// sentences: they are the words put into StepPen's %2 and %4 and StartOffZero's %3, and the Polish
// forms fit after "z pisakiem". The Polish MoreUnknown puts its count at the end, which the
// numbered placeholders allow.
constexpr auto kFindingTexts = TextTable<TFindingStr>({
    {TFindingStr::ThirdOutline,
     "A third outline: the machine cuts one outline, or two (front and rear); this program has %1",
     "Trzeci kontur: maszyna tnie jeden kontur albo dwa (przód i tył); ten program ma ich %1"},
    {TFindingStr::StepCount,
     "The towers leave step: %1 has %2 move statements, %3 %4; here %5 moves on without a "
     "partner",
     "Wieże tracą krok: %1 ma %2 instrukcji ruchu, %3 %4; tutaj %5 rusza dalej bez pary"},
    {TFindingStr::StepPen,
     "The towers leave step: %1 moves with the pen %2 here, %3 with the pen %4 at its statement %5",
     "Wieże tracą krok: %1 rusza tu z pisakiem %2, %3 z pisakiem %4 w swojej instrukcji %5"},
    {TFindingStr::StartOffZero,
     "%1 begins at %2 with the pen %3; it must begin with the pen up at the machine's zero",
     "%1 zaczyna się w %2 z pisakiem %3; musi zaczynać się z pisakiem podniesionym w zerze "
     "maszyny"},
    {TFindingStr::LeftOfZero, "%1 goes to %2, left of the machine's zero",
     "%1 dochodzi do %2, na lewo od zera maszyny"},
    {TFindingStr::BelowZero, "%1 goes to %2, below the machine's zero",
     "%1 dochodzi do %2, poniżej zera maszyny"},
    {TFindingStr::LeftOfAndBelow, "%1 goes to %2, left of and below the machine's zero",
     "%1 dochodzi do %2, na lewo od zera maszyny i poniżej niego"},
    {TFindingStr::BeyondWorkArea, "%1 reaches beyond the work area (%2 x %3 mm): %4",
     "%1 wychodzi poza obszar roboczy (%2 x %3 mm): %4"},
    {TFindingStr::AboveTop, "%1 mm above its top", "%1 mm ponad jego górną krawędź"},
    {TFindingStr::PastRight, "%1 mm past its right side", "%1 mm za jego prawą krawędź"},
    {TFindingStr::CutsNoPanel,
     "No outline encloses an area inside the foam block: the program cuts no panel",
     "Żaden kontur nie obejmuje pola wewnątrz bloku pianki: program nie wytnie żadnego panelu"},
    {TFindingStr::MovesNothing, "The program moves nothing: it cuts no panel",
     "Program nie wykonuje ruchu: nie wytnie żadnego panelu"},
    {TFindingStr::UnknownStatement, "'%1' is not a statement this reader knows: kept, not drawn",
     "'%1' to instrukcja nieznana czytnikowi: zachowana, nie rysowana"},
    {TFindingStr::MoreUnknown, "%1 more unknown statements", "Więcej nieznanych instrukcji: %1"},
    {TFindingStr::PenDown, "down", "opuszczonym"},
    {TFindingStr::PenUp, "up", "podniesionym"},
});

// The drawing's labels, in TLayoutStr's order. The six Check rows name the checks; NotChecked
// stands for the work-area check when no project is known, and EveryCheck fills the findings'
// place when there are none. Summary states the ratio of 40 plotter units to a millimetre in its
// text, so it has no placeholder for it. The Polish Summary and OutlineRange turn the phrase
// around ("instrukcje: %1") while each placeholder keeps its meaning.
constexpr auto kLayoutTexts = TextTable<TLayoutStr>({
    {TLayoutStr::Title, "Cutting program", "Program cięcia"},
    {TLayoutStr::Summary, "%1 statements, %2 outline(s); 40 plotter units = 1 mm",
     "instrukcje: %1, kontury: %2; 40 jednostek plotera = 1 mm"},
    {TLayoutStr::PrintScale, "scale 1 : %1 on A4", "skala 1 : %1 na A4"},
    {TLayoutStr::OutlineRange, "statements %1 to %2, %3 of them moves",
     "instrukcje od %1 do %2, w tym ruchy: %3"},
    {TLayoutStr::OutlineCut, "cutting moves %1, cut %2 mm", "ruchy tnące: %1, cięcie %2 mm"},
    {TLayoutStr::OutlineBox, "x %1 to %2, y %3 to %4 mm", "x od %1 do %2, y od %3 do %4 mm"},
    {TLayoutStr::OutlineEnds, "start (%1, %2), end (%3, %4)", "start (%1, %2), koniec (%3, %4)"},
    {TLayoutStr::NoPoints, "no points", "brak punktów"},
    {TLayoutStr::WorkAreaSize, "work area %1 x %2 mm", "obszar roboczy %1 x %2 mm"},
    {TLayoutStr::NoWorkArea, "work area: no project given", "obszar roboczy: brak projektu"},
    {TLayoutStr::Checks, "Checks", "Kontrole"},
    {TLayoutStr::CheckCount, "one outline, or a front and a rear", "jeden kontur albo przód i tył"},
    {TLayoutStr::CheckStep, "front and rear move in step", "przód i tył poruszają się w kroku"},
    {TLayoutStr::CheckStart, "each outline starts pen up at zero",
     "każdy kontur zaczyna się w zerze z pisakiem podniesionym"},
    {TLayoutStr::CheckZero, "nothing left of or below zero", "nic na lewo od zera ani poniżej"},
    {TLayoutStr::CheckWorkArea, "within the work area", "w obszarze roboczym"},
    {TLayoutStr::CheckPanelCut, "cuts a panel out of the foam block",
     "wycina panel z bloku pianki"},
    {TLayoutStr::NotChecked, "work area not checked: no project",
     "obszar roboczy niesprawdzony: brak projektu"},
    {TLayoutStr::EveryCheck,
     "Every check passed: the outlines start at the machine's zero with the pen up, stay above "
     "and right of it, and move in step.",
     "Wszystkie kontrole zaliczone: kontury zaczynają się w zerze maszyny z pisakiem "
     "podniesionym, pozostają nad nim i na prawo od niego i poruszają się w kroku."},
    {TLayoutStr::MoreFindings, "... %1 more: run tectoplan-view for the whole list",
     "... i %1 więcej: pełna lista w tectoplan-view"},
});

// The advice texts, in TAdviceStr's order. FrontOutline, RearOutline and OnlyOutline fill Where's
// %1, and Below, LeftOf or LeftAndBelow its %2; AtLeast and Exactly each name one change for
// Change's or ChangeTogether's %1. Each One and Many pair differs only in whether one input or a
// list of them is named. LastOr and LastAnd carry their own spacing and, in English, the comma
// before "or", so they are inserted exactly as they stand.
constexpr auto kAdviceTexts = TextTable<TAdviceStr>({
    {TAdviceStr::FrontOutline, "the front outline", "przedni kontur"},
    {TAdviceStr::RearOutline, "the rear outline", "tylny kontur"},
    {TAdviceStr::OnlyOutline, "the outline", "kontur"},
    {TAdviceStr::Where, "%1 goes %2 in line %3 (%4).", "%1 sięga %2 w wierszu %3 (%4)."},
    {TAdviceStr::Below, "%1 mm below the machine's zero", "%1 mm poniżej zera maszyny"},
    {TAdviceStr::LeftOf, "%1 mm left of the machine's zero", "%1 mm na lewo od zera maszyny"},
    {TAdviceStr::LeftAndBelow, "%1 mm left of and %2 mm below the machine's zero",
     "%1 mm na lewo od zera maszyny i %2 mm poniżej niego"},
    {TAdviceStr::Change, "Change %1.", "Zmień %1."},
    {TAdviceStr::AtLeast, "%1 by at least %2 (to %3)", "%1 o co najmniej %2 (na %3)"},
    {TAdviceStr::Exactly, "%1 by %2 (to %3)", "%1 o %2 (na %3)"},
    {TAdviceStr::LeavesRefusedOne,
     "Changing only %1 brings this point back to zero, but another move then goes beyond zero.",
     "Gdy zmienisz tylko %1, ten punkt nie wyjdzie poza zero, ale wyjdzie inny ruch."},
    {TAdviceStr::LeavesRefusedMany,
     "Changing only one of %1 brings this point back to zero, but another move then goes beyond "
     "zero.",
     "Gdy zmienisz tylko jedno: %1, ten punkt nie wyjdzie poza zero, ale wyjdzie inny ruch."},
    {TAdviceStr::CutsNoPanelOne,
     "Changing only %1 brings this point back to zero, but the program then cuts no panel.",
     "Gdy zmienisz tylko %1, ten punkt nie wyjdzie poza zero, ale program nie wytnie wtedy "
     "żadnego panelu."},
    {TAdviceStr::CutsNoPanelMany,
     "Changing only one of %1 brings this point back to zero, but the program then cuts no "
     "panel.",
     "Gdy zmienisz tylko jedno: %1, ten punkt nie wyjdzie poza zero, ale program nie wytnie "
     "wtedy żadnego panelu."},
    {TAdviceStr::NoReachOne,
     "%1 moves this point, but changing it alone does not bring the point back to zero.",
     "%1 przesuwa ten punkt, ale zmiana tylko tej wartości nie sprowadzi go do zera."},
    {TAdviceStr::NoReachMany,
     "%1 move this point, but changing one of them alone does not bring the point back to "
     "zero.",
     "%1 przesuwają ten punkt, ale zmiana tylko jednej z tych wartości nie sprowadzi go do "
     "zera."},
    {TAdviceStr::ChangeTogether, "Change two together: %1.", "Zmień dwie wartości razem: %1."},
    {TAdviceStr::TogetherCutsNoPanel,
     "Changing two together, %1, brings this point back to zero, but the program then cuts no "
     "panel.",
     "Gdy zmienisz dwie wartości razem: %1, ten punkt nie wyjdzie poza zero, ale program nie "
     "wytnie wtedy żadnego panelu."},
    {TAdviceStr::TogetherLeavesRefused,
     "Changing two together, %1, brings this point back to zero, but another move then goes "
     "beyond zero.",
     "Gdy zmienisz dwie wartości razem: %1, ten punkt nie wyjdzie poza zero, ale wyjdzie inny "
     "ruch."},
    {TAdviceStr::NothingMoves,
     "No field of the window and no key of the project file moves this point.",
     "Żadne pole okna ani żaden klucz pliku projektu nie przesuwa tego punktu."},
    {TAdviceStr::NotSearched, "Above %1 layers the advice does not search which values to change.",
     "Powyżej %1 warstw porada nie szuka wartości do zmiany."},
    {TAdviceStr::OutOfRange,
     "No cutting program can be made: a coordinate of %1 mm lies beyond the machine's range of "
     "±%2 mm.",
     "Nie można utworzyć programu cięcia: współrzędna %1 mm leży poza zakresem maszyny ±%2 mm."},
    {TAdviceStr::CauseOne, "The value that takes it out of range: %1.",
     "Wartość, która wyprowadza ją poza zakres: %1."},
    {TAdviceStr::CauseMany, "The values that take it out of range, each of them alone: %1.",
     "Wartości, które wyprowadzają ją poza zakres, każda z osobna: %1."},
    {TAdviceStr::CauseNone, "No single value takes it out of range: several values do so together.",
     "Żadna pojedyncza wartość nie wyprowadza jej poza zakres: robi to kilka wartości razem."},
    {TAdviceStr::ValueOf, "%1 = %2", "%1 = %2"},
    {TAdviceStr::InRangeUpTo, "%1 = %2 (in range up to %3)", "%1 = %2 (w zakresie do %3)"},
    {TAdviceStr::InRangeDownTo, "%1 = %2 (in range down to %3)", "%1 = %2 (w zakresie od %3)"},
    {TAdviceStr::LayerLimit, "No cutting program is made for more than %1 layers; %2 is %3.",
     "Program cięcia nie powstaje dla więcej niż %1 warstw; %2 wynosi %3."},
    {TAdviceStr::NoProgram, "Panel type %1 has no cutting program: there is nothing to draw.",
     "Typ panelu %1 nie ma programu cięcia: nie ma czego rysować."},
    {TAdviceStr::FileKey, "%1 in the project file", "klucz %1 w pliku projektu"},
    {TAdviceStr::LastOr, ", or ", " albo "},
    {TAdviceStr::LastAnd, " and ", " i "},
});

}  // namespace

// Returns the pattern unfilled. The id must be an identity before Count, since the table has no
// row for Count; any language other than Polish reads the English text.
std::string GetFindingStr(TFindingStr id, TTextLanguage language) {
  // TextOf gives a pointer into the table's string literals; the std::string built from it is a
  // copy, so the caller may keep or change it.
  return TextOf(kFindingTexts, id, language);
}

// The same lookup over the drawing's labels, in the language the caller passes rather than the
// interface language.
std::string GetLayoutStr(TLayoutStr id, TTextLanguage language) {
  return TextOf(kLayoutTexts, id, language);
}

// The same lookup over the advice texts, returned unfilled like the others.
std::string GetAdviceStr(TAdviceStr id, TTextLanguage language) {
  return TextOf(kAdviceTexts, id, language);
}

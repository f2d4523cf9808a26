/*
 * Turns an application error into its sentence in English or Polish. ErrorText first builds the
 * reason, either the whole sentence of a causing error (recursively) or the system's reason
 * through SystemReasonText and its Polish table. It then takes the error's identity to a pattern
 * in kErrorTexts, and Fill puts the arguments and that reason into the pattern. Unless a language
 * is given, it comes from InterfaceTextLanguage, so these texts switch whenever LocalStr loads
 * another language. MessageText runs warnings that are never thrown through the same path, and
 * OneLineText and ReplacedValuesMessage shape text for one-line and multi-line messages.
 */
#include "locale/ErrorStr.h"

#include <cerrno>

#include "locale/LocalStr.h"
#include "project/ProjectData.h"

namespace {

// %1 to %9 are the error's arguments, %r its reason. ErrorText finds a text by its place in the
// table: every identity has its row, in order.
constexpr auto kErrorTexts = TextTable<TErrorId>({
    {TErrorId::ProjectWrite, "Unable to write to %1", "Nie można zapisać pliku %1"},
    {TErrorId::ProgramWrite, "Unable to write to %1: %r", "Nie można zapisać pliku %1: %r"},
    {TErrorId::StandardOutputWrite, "Unable to write to standard output: %r",
     "Nie można pisać na standardowe wyjście: %r"},
    {TErrorId::PictureWrite, "Unable to write to %1: %r", "Nie można zapisać pliku %1: %r"},
    {TErrorId::ProjectRead, "Unable to read the project file %1: %r",
     "Nie można odczytać pliku projektu %1: %r"},
    {TErrorId::ProgramRead, "Unable to read the cutting program %1: %r",
     "Nie można odczytać programu cięcia %1: %r"},
    {TErrorId::PictureRead, "Unable to read the picture %1: %r", "Nie można wczytać obrazu %1: %r"},
    {TErrorId::InvalidFloat, "'%1' is not a valid floating point value",
     "'%1' nie jest prawidłową liczbą"},
    {TErrorId::InvalidInteger, "'%1' is not a valid integer value",
     "'%1' nie jest prawidłową liczbą całkowitą"},
    {TErrorId::CoordinateOutOfRange, "Coordinate out of range: %1 mm",
     "Współrzędna poza zakresem: %1 mm"},
    {TErrorId::LayerLimit, "Layer count %1 is above the limit of %2 layers",
     "Liczba warstw %1 przekracza dopuszczalne %2 warstw"},
    {TErrorId::LeftOfZero,
     "The cutting program would move left of the machine's zero in line %1: %2",
     "Program cięcia wyprowadziłby drut na lewo od zera maszyny w wierszu %1: %2"},
    {TErrorId::BelowZero, "The cutting program would move below the machine's zero in line %1: %2",
     "Program cięcia wyprowadziłby drut poniżej zera maszyny w wierszu %1: %2"},
    {TErrorId::LeftOfAndBelowZero,
     "The cutting program would move left of and below the machine's zero in line %1: %2",
     "Program cięcia wyprowadziłby drut na lewo od zera maszyny i poniżej niego w wierszu %1: %2"},
    {TErrorId::NoProgramForType,
     "warning: panel type %1 has no cutting program; the program written is empty",
     "ostrzeżenie: typ panelu %1 nie ma programu cięcia; zapisany program jest pusty"},
    {TErrorId::CutsNoPanel,
     "warning: the cutting program cuts no panel: no outline encloses an area inside the foam "
     "block",
     "ostrzeżenie: program cięcia nie wytnie żadnego panelu: żaden kontur nie obejmuje pola "
     "wewnątrz bloku pianki"},
    {TErrorId::NoProjectFile, "no project file given (-I)", "nie podano pliku projektu (-I)"},
    {TErrorId::NoOutputName,
     "-O needs a file name; without -O the cutting program goes to standard output",
     "-O wymaga nazwy pliku; bez -O program cięcia trafia na standardowe wyjście"},
    {TErrorId::InProgramFolder,
     "%r (a name without a folder means the program's folder %1; for the current folder write "
     "%2)",
     "%r (nazwa bez folderu oznacza folder programu %1; dla bieżącego folderu napisz %2)"},
    {TErrorId::WindowModule, "cannot load the main window (%1); use -A to run unattended",
     "nie można załadować okna programu (%1); użyj -A, aby pracować bez okna"},
    {TErrorId::NoDisplay,
     "there is no display for the window (DISPLAY and WAYLAND_DISPLAY are not set); use -A to "
     "run unattended",
     "brak ekranu dla okna (nie ustawiono DISPLAY ani WAYLAND_DISPLAY); użyj -A, aby pracować bez "
     "okna"},
    {TErrorId::WindowSystem,
     "cannot open the window: the window system did not start (%1); use -A to run unattended",
     "nie można otworzyć okna: system okien nie uruchomił się (%1); użyj -A, aby pracować bez "
     "okna"},
    {TErrorId::ViewOptionNeedsFile, "%1 needs a file name", "%1 wymaga nazwy pliku"},
    {TErrorId::ViewUnknownOption, "unknown option %1", "nieznana opcja %1"},
    {TErrorId::ViewOneProgram, "one program at a time", "tylko jeden program naraz"},
    {TErrorId::HpglStatement, "statement %1 (line %2, %3): %r",
     "instrukcja %1 (wiersz %2, %3): %r"},
    {TErrorId::HpglNumberTooLong, "a number longer than %1 characters",
     "liczba dłuższa niż %1 znaków"},
    {TErrorId::HpglEmptyParameter, "an empty parameter before ','", "pusty parametr przed ','"},
    {TErrorId::HpglUnexpectedCharacter, "unexpected character '%1'", "nieoczekiwany znak '%1'"},
    {TErrorId::HpglMissingParameter, "a parameter missing after ','", "brak parametru po ','"},
    {TErrorId::HpglOddCoordinates, "an odd number of coordinates",
     "nieparzysta liczba współrzędnych"},
    {TErrorId::HpglSeveralPens, "more than one pen number", "więcej niż jeden numer pisaka"},
    {TErrorId::HpglBadPen, "not a pen number from 0 to 255",
     "to nie jest numer pisaka od 0 do 255"},
    {TErrorId::HpglNotANumber, "'%1' is not a number", "'%1' nie jest liczbą"},
    {TErrorId::HpglTooManyParameters, "more than %1 parameters", "więcej niż %1 parametrów"},
    {TErrorId::HpglCoordinateRange, "a coordinate out of range", "współrzędna poza zakresem"},
    {TErrorId::HpglRelativeRange, "a relative move beyond the coordinate range",
     "ruch względny poza zakresem współrzędnych"},
    {TErrorId::HpglTooManyMoves, "more than %1 moves in the program",
     "więcej niż %1 ruchów w programie"},
    {TErrorId::HpglTooManyOutlines, "more than %1 outlines in the program",
     "więcej niż %1 konturów w programie"},
    {TErrorId::WmfTooLarge, "not a valid metafile: the file is larger than %1 MiB",
     "Plik nie jest prawidłowym metaplikiem: plik jest większy niż %1 MiB"},
    {TErrorId::WmfHeaderTooShort, "not a valid metafile: the header is too short for its contents",
     "Plik nie jest prawidłowym metaplikiem: nagłówek jest za krótki na swoją zawartość"},
    {TErrorId::WmfNotAMetafile, "not a valid metafile: the header is not a metafile header",
     "Plik nie jest prawidłowym metaplikiem: nagłówek nie jest nagłówkiem metapliku"},
    {TErrorId::WmfEmptyBoundingBox, "not a valid metafile: the bounding box is empty",
     "Plik nie jest prawidłowym metaplikiem: prostokąt ograniczający jest pusty"},
    {TErrorId::WmfZeroUnitsPerInch, "not a valid metafile: the header gives 0 units per inch",
     "Plik nie jest prawidłowym metaplikiem: nagłówek podaje 0 jednostek na cal"},
    {TErrorId::WmfNoEndRecord, "not a valid metafile: the file ends without an end record",
     "Plik nie jest prawidłowym metaplikiem: plik kończy się bez rekordu końca"},
    {TErrorId::WmfEndsInRecordHeader,
     "not a valid metafile: the file ends inside a record header at byte %1",
     "Plik nie jest prawidłowym metaplikiem: plik kończy się wewnątrz nagłówka rekordu od bajtu "
     "%1"},
    {TErrorId::WmfRecordShorterThanHeader,
     "not a valid metafile: %1 record at byte %2 is shorter than a record header",
     "Plik nie jest prawidłowym metaplikiem: rekord %1 od bajtu %2 jest krótszy niż nagłówek "
     "rekordu"},
    {TErrorId::WmfRecordPastEnd,
     "not a valid metafile: %1 record at byte %2 runs past the end of the file",
     "Plik nie jest prawidłowym metaplikiem: rekord %1 od bajtu %2 wychodzi poza koniec pliku"},
    {TErrorId::WmfRecordTooShort,
     "not a valid metafile: %1 record at byte %2 is too short for its contents",
     "Plik nie jest prawidłowym metaplikiem: rekord %1 od bajtu %2 jest za krótki na swoją "
     "zawartość"},
    {TErrorId::WmfTooManyPoints,
     "not a valid metafile: %1 record at byte %2 counts more points than it holds",
     "Plik nie jest prawidłowym metaplikiem: rekord %1 od bajtu %2 podaje więcej punktów, niż "
     "zawiera"},
    {TErrorId::WmfTooManyPolygons,
     "not a valid metafile: %1 record at byte %2 counts more polygons than it holds",
     "Plik nie jest prawidłowym metaplikiem: rekord %1 od bajtu %2 podaje więcej wielokątów, niż "
     "zawiera"},
    {TErrorId::WmfNegativeTextLength,
     "not a valid metafile: %1 record at byte %2 has a negative text length",
     "Plik nie jest prawidłowym metaplikiem: rekord %1 od bajtu %2 ma ujemną długość tekstu"},
    {TErrorId::WmfNoSuchObject,
     "not a valid metafile: %1 record at byte %2 names object %3 of a table of %4",
     "Plik nie jest prawidłowym metaplikiem: rekord %1 od bajtu %2 wskazuje obiekt %3 w tablicy o "
     "rozmiarze %4"},
    {TErrorId::WmfObjectTableFull,
     "not a valid metafile: %1 record at byte %2 creates more objects than the header's table of "
     "%3 holds",
     "Plik nie jest prawidłowym metaplikiem: rekord %1 od bajtu %2 tworzy więcej obiektów, niż "
     "mieści tablica z nagłówka o rozmiarze %3"},
    {TErrorId::WmfTooManySavedStates,
     "not a valid metafile: %1 record at byte %2 saves more than %3 states",
     "Plik nie jest prawidłowym metaplikiem: rekord %1 od bajtu %2 zapisuje więcej niż %3 stanów"},
    {TErrorId::WmfMappedOutOfRange,
     "not a valid metafile: %1 record at byte %2 maps its coordinates or sizes out of range",
     "Plik nie jest prawidłowym metaplikiem: rekord %1 od bajtu %2 odwzorowuje swoje współrzędne "
     "lub rozmiary poza zakres"},
    {TErrorId::WmfUnknownBitmapHeader,
     "not a valid metafile: %1 record at byte %2 has a bitmap header of unknown size",
     "Plik nie jest prawidłowym metaplikiem: rekord %1 od bajtu %2 ma nagłówek mapy bitowej o "
     "nieznanym rozmiarze"},
    {TErrorId::WmfEmptyBitmap,
     "not a valid metafile: %1 record at byte %2 has a bitmap without pixels",
     "Plik nie jest prawidłowym metaplikiem: rekord %1 od bajtu %2 ma mapę bitową bez pikseli"},
    {TErrorId::WmfBitmapTooLarge,
     "not a valid metafile: %1 record at byte %2 has a bitmap of more than %3 pixels",
     "Plik nie jest prawidłowym metaplikiem: rekord %1 od bajtu %2 ma mapę bitową większą niż %3 "
     "pikseli"},
    {TErrorId::WmfColorTableTooLong,
     "not a valid metafile: %1 record at byte %2 has a colour table longer than the record",
     "Plik nie jest prawidłowym metaplikiem: rekord %1 od bajtu %2 ma tablicę kolorów dłuższą niż "
     "rekord"},
    {TErrorId::WmfBitmapPastRecord,
     "not a valid metafile: %1 record at byte %2 has a bitmap whose pixels run past the record",
     "Plik nie jest prawidłowym metaplikiem: rekord %1 od bajtu %2 ma mapę bitową, której piksele "
     "wychodzą poza rekord"},
    {TErrorId::ProjectTooLarge,
     "Unable to read the project file %1: it is larger than %2 MiB, and a project file holds a "
     "few hundred bytes",
     "Nie można odczytać pliku projektu %1: jest większy niż %2 MiB, a plik projektu ma kilkaset "
     "bajtów"},
    {TErrorId::FileIsFifo, "it is a FIFO (named pipe), not a file",
     "to kolejka FIFO (potok nazwany), a nie plik"},
    {TErrorId::FileIsDevice, "it is a device, not a file", "to urządzenie, a nie plik"},
    {TErrorId::FileNotRegular, "not a regular file", "to nie jest zwykły plik"},
    {TErrorId::ConfigTooLarge,
     "warning: the configuration file %1 is larger than %2 MiB and is ignored; the defaults apply",
     "ostrzeżenie: plik konfiguracji %1 jest większy niż %2 MiB i zostaje pominięty; obowiązują "
     "ustawienia domyślne"},
    {TErrorId::ProgramTooLarge,
     "Unable to read the cutting program %1: it is longer than %2 MiB, more than any program "
     "Tectoplan writes",
     "Nie można odczytać programu cięcia %1: jest dłuższy niż %2 MiB, więcej niż jakikolwiek "
     "program zapisany przez Tectoplan"},
    {TErrorId::WriteFolderTakesNoNewFile,
     "Unable to write to %1: its folder takes no new file (%r), and the file is only ever "
     "replaced whole; allow creating files in the folder or write elsewhere",
     "Nie można zapisać pliku %1: jego folder nie przyjmuje nowego pliku (%r), a plik jest "
     "zawsze zastępowany w całości; zezwól na tworzenie plików w folderze lub zapisz gdzie "
     "indziej"},
    {TErrorId::WriteLinkInSharedFolder,
     "Unable to write to %1: %2 is another user's symbolic link in a shared folder and is not "
     "followed; remove the link or write elsewhere",
     "Nie można zapisać pliku %1: %2 to dowiązanie symboliczne innego użytkownika we wspólnym "
     "folderze i nie jest używane; usuń dowiązanie lub zapisz gdzie indziej"},
    {TErrorId::WritePipeWithoutReader,
     "Unable to write to %1: no program reads from this pipe; start the reader first",
     "Nie można zapisać pliku %1: żaden program nie czyta z tego potoku; najpierw uruchom "
     "program czytający"},
    {TErrorId::WriteFifoInSharedFolder,
     "Unable to write to %1: %2 is another user's FIFO (named pipe) or device in a shared folder "
     "and is not written to; remove it or write elsewhere",
     "Nie można zapisać pliku %1: %2 to kolejka FIFO (potok nazwany) lub urządzenie innego "
     "użytkownika we wspólnym folderze i nic nie jest do niego zapisywane; usuń je lub zapisz "
     "gdzie indziej"},
    {TErrorId::OutputIsInput,
     "Unable to write to %1: it is the input file %2 itself; name another output file",
     "Nie można zapisać pliku %1: to ten sam plik co plik wejściowy %2; podaj inny plik "
     "wyjściowy"},
    {TErrorId::OutputIsProgramFile,
     "Unable to write to %1: it is a file of the program itself; name another output file",
     "Nie można zapisać pliku %1: to plik samego programu; podaj inny plik wyjściowy"},
    {TErrorId::BareOutputName,
     "warning: the cutting program was written to %1 in the program's folder; %2 names a file "
     "in the current folder",
     "ostrzeżenie: program cięcia zapisano do pliku %1 w folderze programu; %2 oznacza plik w "
     "bieżącym folderze"},
    {TErrorId::ProjectNoSection, "%1 is not a project file: it has no [Project] section",
     "%1 nie jest plikiem projektu: nie ma sekcji [Project]"},
    {TErrorId::ProjectNotANumber,
     "Unable to read the project file %1: %2 is \"%3\", which is not a number",
     "Nie można odczytać pliku projektu %1: %2 ma wartość \"%3\", która nie jest liczbą"},
    {TErrorId::ProjectNumberSeparators,
     "Unable to read the project file %1: %2 is \"%3\", which is not a number: both \".\" and "
     "\",\" are read as the decimal separator, so write at most one of them and no thousands "
     "separator",
     "Nie można odczytać pliku projektu %1: %2 ma wartość \"%3\", która nie jest liczbą: "
     "zarówno \".\", jak i \",\" są czytane jako separator dziesiętny, więc wpisz najwyżej "
     "jeden z nich i żadnego separatora tysięcy"},
    {TErrorId::ProjectNotAnInteger,
     "Unable to read the project file %1: %2 is \"%3\", which is not a whole number",
     "Nie można odczytać pliku projektu %1: %2 ma wartość \"%3\", która nie jest liczbą "
     "całkowitą"},
    {TErrorId::ProjectFlagNotAnInteger,
     "warning: %1: %2 is \"%3\", which is not a whole number; it is read as 0 (off)",
     "ostrzeżenie: %1: %2 ma wartość \"%3\", która nie jest liczbą całkowitą; zostaje "
     "odczytana jako 0 (wyłączone)"},
    {TErrorId::ProjectValueEmpty, "warning: %1: %2 has no value; it is read as %3",
     "ostrzeżenie: %1: %2 nie ma wartości; zostaje odczytana jako %3"},
    {TErrorId::ProjectValuesReplaced, "Some values in %1 could not be read and were replaced:\n%2",
     "Niektórych wartości w pliku %1 nie można było odczytać i zostały zastąpione:\n%2"},
    {TErrorId::ProjectValueReplaced, "%1 = \"%2\", read as %3", "%1 = \"%2\", odczytano jako %3"},
    {TErrorId::OutOfMemoryRun, "not enough memory to generate the cutting program of %1",
     "za mało pamięci, aby wygenerować program cięcia projektu %1"},
    {TErrorId::OutOfMemoryView, "not enough memory to check and draw %1",
     "za mało pamięci, aby sprawdzić i narysować %1"},
});

// One row of the Polish reason table: an errno value from <cerrno> and a Polish sentence.
// SystemReasonText returns the pointer as it is, so it must point to text that lives as long as
// the program, as the string literals below do.
struct TReasonText {
  int code;
  const char* polish;
};

// The reasons a file operation meets in practice; the system's English text stays for others.
constexpr TReasonText kPolishReasons[] = {
    {ENOENT, "Nie ma takiego pliku ani katalogu"},
    {EACCES, "Brak dostępu"},
    {EPERM, "Operacja niedozwolona"},
    {EISDIR, "To jest katalog"},
    {ENOTDIR, "To nie jest katalog"},
    {EFBIG, "Plik jest za duży"},
    {ENOSPC, "Brak miejsca na urządzeniu"},
// Disk quotas are a POSIX errno value that not every C library has (Windows' has none).
#ifdef EDQUOT
    {EDQUOT, "Przekroczony przydział dyskowy"},
#endif
    {EROFS, "System plików tylko do odczytu"},
    {EEXIST, "Plik istnieje"},
    {ENAMETOOLONG, "Nazwa pliku jest za długa"},
    {ELOOP, "Za dużo poziomów dowiązań symbolicznych"},
    {EIO, "Błąd wejścia/wyjścia"},
    {EPIPE, "Przerwany potok"},
    {ENXIO, "Nie ma takiego urządzenia ani adresu"},
    {EBUSY, "Urządzenie lub zasób jest zajęty"},
    {ETXTBSY, "Plik tekstowy jest zajęty"},
    {EMFILE, "Za dużo otwartych plików"},
    {ENOMEM, "Brak pamięci"},
    {EINVAL, "Nieprawidłowy argument"},
    {EXDEV, "Dowiązanie między urządzeniami"},
};

// Builds the sentence in one left-to-right pass over the pattern. Text taken from args or reason
// is never scanned again, so a file name holding "%1" or "%r" stays as written. Only %1 to %9 and
// %r are replaced; a '%' before any other character, or at the end, is copied. Example: "Unable to
// write to %1: %r" with args {"out.plt"} and reason "No space left on device" gives "Unable to
// write to out.plt: No space left on device".
std::string Fill(const char* pattern, const std::vector<std::string>& args,
                 const std::string& reason) {
  std::string text;
  for (const char* p = pattern; *p != '\0'; ++p) {
    // A marker's digit less one indexes args, so %1 is args[0]. A marker beyond the given
    // arguments, say %2 with one argument, drops out and leaves nothing, and "%10" reads as %1
    // followed by a literal 0.
    if (p[0] == '%' && p[1] >= '1' && p[1] <= '9') {
      const auto index = static_cast<std::size_t>(p[1] - '1');
      if (index < args.size()) {
        text += args[index];
      }
      // Steps onto the marker's second character so that the loop's own ++p moves past the whole
      // marker. That character matched a digit, so it is not the terminator, and the step never
      // runs past the end.
      ++p;
    } else if (p[0] == '%' && p[1] == 'r') {
      // The reason is empty when the error has neither a cause nor a system reason, so a pattern
      // such as "%1: %r" then ends in ": ".
      text += reason;
      ++p;
    } else {
      text += *p;
    }
  }
  return text;
}

}  // namespace

// Polish texts exist only for errno values of the generic category. The rows are scanned in order
// and the first row with the same value gives the text.
std::string SystemReasonText(const std::error_code& reason, TTextLanguage language) {
  if (language == TTextLanguage::Polish && reason.category() == std::generic_category()) {
    for (const TReasonText& row : kPolishReasons) {
      if (row.code == reason.value()) {
        return row.polish;
      }
    }
  }
  // Takes a system-category code again as the same number in the generic category, so that where
  // system codes are errno values a file error finds its Polish row. The recursive call cannot
  // come back here, because its category is generic; with no matching row it ends with the generic
  // category's message for that number.
  if (language == TTextLanguage::Polish && reason.category() == std::system_category()) {
    return SystemReasonText(std::error_code(reason.value(), std::generic_category()), language);
  }
  // English, a generic code without a Polish row, and every other category all read as the
  // category's own message.
  return reason.message();
}

// Chooses the reason in order. A causing error comes first, and its full sentence in the same
// language fills %r, so a chain of causes nests one sentence inside the next. Otherwise a nonzero
// error code gives the system's reason (an error_code with value 0 tests false). Otherwise the
// reason stays empty.
std::string ErrorText(const EAppError& error, TTextLanguage language) {
  std::string reason;
  if (error.Cause() != nullptr) {
    reason = ErrorText(*error.Cause(), language);
  } else if (error.Reason()) {
    reason = SystemReasonText(error.Reason(), language);
  }
  // TextOf looks the identity's pattern up in the table above, in the requested language; the
  // arguments and the reason then fill it.
  return Fill(TextOf(kErrorTexts, error.Id(), language), error.Args(), reason);
}

// Follows the language LocalStr loaded last. That is English until a load runs, so a message made
// before the interface texts are loaded reads in English.
std::string ErrorText(const EAppError& error) {
  return ErrorText(error, InterfaceTextLanguage());
}

std::string ErrorText(const std::exception& error) {
  // Only errors derived from EAppError have table texts and a language. Any other exception, one
  // from the standard library say, keeps its own what() text untranslated.
  if (const auto* own = dynamic_cast<const EAppError*>(&error)) {
    return ErrorText(*own);
  }
  return error.what();
}

// Builds the error object only to format it and throws nothing, so warnings share the table's
// patterns and the interface language with thrown errors.
std::string MessageText(TErrorId id, const std::vector<std::string>& args) {
  return ErrorText(EAppError(id, args));
}

// Works byte by byte. Bytes 0x80 and above pass through unchanged, so UTF-8 names keep their
// letters, and only ASCII control bytes and DEL are escaped. Example: the escape byte 0x1B becomes
// \x1B, from kHex[0x1B >> 4] = '1' and kHex[0x1B & 0xF] = 'B'. A backslash already in the text is
// not doubled.
std::string OneLineText(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // The input's size is enough when no byte needs escaping; each escape grows the string beyond
  // it.
  out.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (byte < 0x20 || byte == 0x7F) {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    } else {
      out += c;
    }
  }
  return out;
}

// Only the findings that UnusableValues returns get a line, each made from the
// ProjectValueReplaced pattern with the key, the text as written and the value read instead. The
// joined lines then fill %2 of the ProjectValuesReplaced sentence, below its heading that names
// the file.
std::optional<std::string> ReplacedValuesMessage(const std::string& file,
                                                 const std::vector<TValueFinding>& findings) {
  std::string lines;
  for (const TValueFinding& f : UnusableValues(findings)) {
    // The newline goes before every line but the first, so the block has no trailing newline.
    lines += (lines.empty() ? "" : "\n") +
             MessageText(TErrorId::ProjectValueReplaced, {f.key, f.text, f.readAs});
  }
  // With no unusable value there is no message at all, rather than a heading over an empty list.
  if (lines.empty()) {
    return std::nullopt;
  }
  return MessageText(TErrorId::ProjectValuesReplaced, {file, lines});
}

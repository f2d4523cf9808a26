/*
 * Checks that each error identity reads the same in English and in Polish when raised by the code
 * that really raises it: by missing, unwritable, oversized or unusual files, damaged metafile
 * pictures, bad project values and bad HPGL statements. Cases pairs each identity with a function
 * that raises it and both expected sentences; each row runs once per language, so every raise must
 * be repeatable and must leave files, standard output and AppCfg as it found them. Raised catches
 * EAppError, accepts the identity on the error or on its cause, and returns ErrorText. A closing
 * test checks that every identity below TErrorId::Count is raised by a row or named as asserted
 * elsewhere.
 */
#include "locale/ErrorStr.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include <functional>
#include <iostream>
#include <set>
#include <sstream>

#include "TestFiles.h"
#include "WmfTestFiles.h"
#include "app/AppConfiguration.h"
#include "app/AutoGeneration.h"
#include "app/WindowModuleLoader.h"
#include "base/AppError.h"
#include "generator/ProgramGate.h"
#include "generator/ProjectGenerator.h"
#include "hpgl/HpglReader.h"
#include "locale/LocalStr.h"
#include "metafile/WmfFormat.h"
#include "metafile/WmfReader.h"
#include "platform/NumberText.h"
#include "platform/ProgramFolder.h"
#include "project/ProjectData.h"
#include "view/ViewCommand.h"

namespace {

// One failure a user can meet: the identity it raises, how the real code raises it, and the
// sentence the user reads in each language.
struct TCase {
  // The identity Raised expects, on the error itself or on its cause.
  TErrorId id;
  // Must throw an EAppError; it runs twice, once in each language.
  std::function<void()> raise;
  // The whole text ErrorText gives for the caught error, compared exactly.
  std::string english;
  std::string polish;
  // Rows with this set are reported and skipped unless the effective user is root.
  bool needsRoot = false;  // to lock a folder or give a file to another user
};

// A path in a folder that does not exist; the expected texts spell it out, so they change with it.
const std::string kMissing = "/nonexistent/folder/job";

// Prefixes the text with the [Project] section header, computes the faces and generates through
// GenerateCheckedProgram, which the rows expect to raise for the layer limit and for moves past
// the machine's zero.
void GenerateChecked(const std::string& projectText) {
  TPanelsProject project;
  project.OpenFromText("[Project]\n" + projectText);
  project.ComputeFaces();
  TPrjGenerator generator(project);
  GenerateCheckedProgram(generator);
}

// Writes to standard output while it is a full device.
void SaveToFullStandardOutput() {
  // Flushed first so that output already buffered goes to the real standard output and not into
  // the full device.
  std::fflush(stdout);
  // A copy of the real standard output, kept to put back afterwards.
  const int saved = dup(STDOUT_FILENO);
  // /dev/full opens for writing and fails every write with no space left on device.
  const int full = open("/dev/full", O_WRONLY);
  dup2(full, STDOUT_FILENO);
  // Descriptor 1 now refers to the device, so this extra descriptor is no longer needed.
  close(full);
  // Puts standard output back in its destructor, which also runs when Save throws, as this row
  // expects it to.
  struct TRestore {
    int saved;
    ~TRestore() {
      dup2(saved, STDOUT_FILENO);
      close(saved);
    }
  } restore{saved};
  TPanelsProject project;
  project.ComputeFaces();
  // Save with an empty path is expected to fail as a write to standard output, as the row's text
  // says.
  TPrjGenerator(project).Save("");
}

// Saves the empty program of a fresh project to path.
void SaveProgram(const std::string& path) {
  TPanelsProject project;
  project.ComputeFaces();
  TPrjGenerator(project).Save(path);
}

// A folder for the files that the write refusals need, left as the cases found it.
const TempFolder& Scratch() {
  // A function-local static, so the folder is made once and shared by every write-refusal row and
  // both language passes.
  static const TempFolder folder("tectoplan-errors");
  return folder;
}

// An old program in an immutable folder: the folder takes no new file, so it is not replaced.
void SaveIntoImmutableFolder() {
  const std::string folder = Scratch() / "locked";
  // Does nothing when the folder already exists from the other language pass.
  std::filesystem::create_directories(folder);
  // The old file is written before locking, since the locked folder would refuse it.
  WriteFile(folder + "/job.plt", "old");
  // chattr +i makes the folder immutable, which needs root; a failed ASSERT returns from this
  // function before the save.
  ASSERT_EQ(std::system(("chattr +i " + folder).c_str()), 0) << "needs chattr";
  // Unlocks in its destructor even when the save throws, so the second pass can rewrite job.plt; a
  // failed unlock is recorded with ADD_FAILURE instead of thrown from the destructor.
  struct TUnlock {
    std::string folder;
    ~TUnlock() {
      if (std::system(("chattr -i " + folder).c_str()) != 0) {
        ADD_FAILURE() << "chattr -i " << folder;
      }
    }
  } unlock{folder};
  SaveProgram(folder + "/job.plt");
}

// Another user's link in a sticky, world-writable folder, as one would plant it in /tmp.
void SaveThroughPlantedLink() {
  const std::string shared = Scratch() / "shared";
  std::filesystem::create_directories(shared);
  // 01777 is the sticky bit with read, write and search for everyone, as on /tmp.
  std::filesystem::permissions(shared, std::filesystem::perms(01777));
  const std::string link = shared + "/job.plt";
  // A link left by the other language pass is removed first, since create_symlink fails on an
  // existing path.
  std::filesystem::remove(link);
  // The link points at victim.plt, which is never created here.
  std::filesystem::create_symlink(Scratch() / "victim.plt", link);
  // lchown changes the owner of the link itself, not of its target; giving a file to another owner
  // needs root.
  ASSERT_EQ(lchown(link.c_str(), 65534, 65534), 0) << "needs root";
  SaveProgram(link);
}

void SaveIntoPipeWithoutReader() {
  const std::string pipe = Scratch() / "pipe";
  // The FIFO from the earlier pass is reused, since mkfifo fails on an existing path.
  if (!std::filesystem::is_fifo(pipe)) {
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  }
  // Nothing opens the pipe for reading, which is the case the expected message describes.
  SaveProgram(pipe);
}

// Another user's FIFO in a sticky, world-writable folder, as one would plant it in /tmp.
void SaveIntoPlantedFifo() {
  const std::string shared = Scratch() / "shared";
  std::filesystem::create_directories(shared);
  std::filesystem::permissions(shared, std::filesystem::perms(01777));
  const std::string fifo = shared + "/feed";
  if (!std::filesystem::is_fifo(fifo)) {
    // Mode 0666 lets everyone write to it, and chown then makes it another user's.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0666), 0);
  }
  ASSERT_EQ(chown(fifo.c_str(), 65534, 65534), 0) << "needs root";
  SaveProgram(fifo);
}

// The unattended run with the configuration configure sets; AppCfg is put back afterwards.
std::function<void()> RunningUnattended(std::function<void()> configure) {
  // The returned function copies configure, so it can run again for the second language.
  return [configure] {
    struct TRestore {
      // Copied when restore is built, before configure changes anything, and put back by the
      // destructor even when RunAutoGeneration throws.
      TAppCfg saved = AppCfg;
      ~TRestore() { AppCfg = saved; }
    } restore;
    configure();
    RunAutoGeneration();
  };
}

// Reads a project with the line in its section as the unattended run reads one: the first value
// it cannot use is raised, and so is the first warning.
std::function<void()> OpeningForARun(std::string line) {
  return [line] {
    TPanelsProject project;
    // RefuseUnusableValues raises the first value it cannot use and returns the warnings that
    // remain.
    const auto warnings =
        RefuseUnusableValues("job.tcj", project.OpenFromText("[Project]\n" + line + "\n"));
    if (!warnings.empty()) {
      // The first warning is thrown so that Raised catches and compares it like an error.
      throw warnings.front();
    }
  };
}

void ReadProgramText(const std::string& text) {
  // The program read is discarded; only what the reader throws matters.
  hpgl::ReadProgram(text);
}

// Reads file as a metafile picture.
std::function<void()> ReadingPicture(TBytes file) {
  // The bytes are moved into the function once, and each of its calls reads the same bytes.
  return [file = std::move(file)] { ReadWmf(file); };
}

// Saves the state 4097 times, one more than a picture may.
TBytes ManySavedStates() {
  TBytes saves;
  // i runs from 0 to 4096 inclusive, 4097 records.
  for (int i = 0; i <= 4096; ++i) {
    TBytes r = Rec(wmf::kSaveDC, {});
    saves.insert(saves.end(), r.begin(), r.end());
  }
  return WithRecords({saves});
}

// A folder of this process's own for the files a case needs, each made just before the case
// reads it; the messages name them, so their names are fixed.
const std::string kScratch = "/tmp/tectoplan-errorstr-" + std::to_string(getpid());

// Makes kScratch/name by make, runs read on its path, removes it again.
std::function<void()> WithScratch(std::string name, std::function<void(const std::string&)> make,
                                  std::function<void(const std::string&)> read) {
  // Captures name, make and read by value, so the returned function outlives its arguments and can
  // run once per language.
  return [=] {
    std::filesystem::create_directories(kScratch);
    const std::string path = kScratch + "/" + name;
    struct TRemove {
      std::string path;
      // Removes the file after read, even when read throws, so the next pass makes it afresh;
      // mkfifo and bind fail on a path that already exists.
      ~TRemove() { std::filesystem::remove(path); }
    } remove{path};
    make(path);
    read(path);
  };
}

void MakeBytes(const std::string& path, std::size_t size) {
  // Callers pass a limit plus one, making the file one byte larger than allowed.
  WriteFile(path, std::string(size, '\n'));
}

void MakeSocket(const std::string& path) {
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  // Zero-initialised, so the path copied below keeps its terminating zero.
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // At most sizeof sun_path - 1 characters are copied; a longer path is cut short.
  path.copy(address.sun_path, sizeof address.sun_path - 1);
  // Binding creates the socket file at path, the thing the read must refuse as not a regular file.
  ASSERT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  // Closing leaves the socket file on disk; WithScratch removes it after the read.
  close(fd);
}

// Built afresh on each call; texts that contain Scratch() or kScratch are assembled at run time.
std::vector<TCase> Cases() {
  // In the picture rows the second record of the object-table row starts after one 6-byte record,
  // at byte 46, and the RECTANGLE after the four-parameter SCALEWINDOWEXT, 14 bytes, at byte 54.
  return {
      {TErrorId::ProjectWrite, [] { TPanelsProject().Save(kMissing + ".tcj"); },
       "Unable to write to /nonexistent/folder/job.tcj",
       "Nie można zapisać pliku /nonexistent/folder/job.tcj"},
      {TErrorId::ProgramWrite,
       [] {
         TPanelsProject project;
         // Faces are computed before generating, as in every save of a fresh project here.
         project.ComputeFaces();
         TPrjGenerator(project).Save(kMissing + ".plt");
       },
       "Unable to write to /nonexistent/folder/job.plt: No such file or directory",
       "Nie można zapisać pliku /nonexistent/folder/job.plt: Nie ma takiego pliku ani katalogu"},
      {TErrorId::StandardOutputWrite, SaveToFullStandardOutput,
       "Unable to write to standard output: No space left on device",
       "Nie można pisać na standardowe wyjście: Brak miejsca na urządzeniu"},
      {TErrorId::ProjectRead, [] { ReadProjectFile(kMissing + ".tcj"); },
       "Unable to read the project file /nonexistent/folder/job.tcj: No such file or directory",
       "Nie można odczytać pliku projektu /nonexistent/folder/job.tcj: Nie ma takiego pliku ani "
       "katalogu"},
      {TErrorId::FileNotRegular, WithScratch("job.tcj", MakeSocket, ReadProjectFile),
       "Unable to read the project file " + kScratch + "/job.tcj: not a regular file",
       "Nie można odczytać pliku projektu " + kScratch + "/job.tcj: to nie jest zwykły plik"},
      {TErrorId::ProgramRead, [] { hpgl::ReadProgramFile("/"); },
       "Unable to read the cutting program /: Is a directory",
       "Nie można odczytać programu cięcia /: To jest katalog"},
      {TErrorId::PictureRead, [] { LoadWmfFile(kMissing + ".wmf"); },
       "Unable to read the picture /nonexistent/folder/job.wmf: No such file or directory",
       "Nie można wczytać obrazu /nonexistent/folder/job.wmf: Nie ma takiego pliku ani katalogu"},
      {TErrorId::InvalidFloat, [] { platform::NumberFromText("12;5"); },
       "'12;5' is not a valid floating point value", "'12;5' nie jest prawidłową liczbą"},
      {TErrorId::InvalidInteger, [] { platform::IntegerFromText("12.5"); },
       "'12.5' is not a valid integer value", "'12.5' nie jest prawidłową liczbą całkowitą"},
      {TErrorId::CoordinateOutOfRange, [] { TPrjGenerator::mm2plt(1e300); },
       "Coordinate out of range: 1E300 mm", "Współrzędna poza zakresem: 1E300 mm"},
      {TErrorId::LayerLimit, [] { GenerateChecked("Panel type=2\nLayer count=100001\n"); },
       "Layer count 100001 is above the limit of 100000 layers",
       "Liczba warstw 100001 przekracza dopuszczalne 100000 warstw"},
      {TErrorId::LeftOfZero,
       [] {
         // These values are expected to make the generated program go left of the machine's zero,
         // and the message quotes the offending line of the program in plotter units.
         GenerateChecked(
             "Panel type=1\nLayer count=1\nVertex A=100\nPanel length=-10\nElevation=2\n"
             "Left space=2\n");
       },
       "The cutting program would move left of the machine's zero in line 6: PD -320 4080;",
       "Program cięcia wyprowadziłby drut na lewo od zera maszyny w wierszu 6: PD -320 4080;"},
      {TErrorId::BelowZero,
       [] {
         GenerateChecked(
             "Panel type=2\nLayer count=0\nVertex A=60\nVertex B=110\nVertex C=80\n"
             "Vertex D=110\nPanel length=500\nTop space=10\nElevation=2\nLeft space=2\n");
       },
       "The cutting program would move below the machine's zero in line 22: PD 0 -5120;",
       "Program cięcia wyprowadziłby drut poniżej zera maszyny w wierszu 22: PD 0 -5120;"},
      {TErrorId::LeftOfAndBelowZero,
       [] {
         GenerateChecked(
             "Panel type=8\nLayer count=1\nVertex A=40\nVertex B=-400\nVertex C=100\n"
             "Vertex D=60\nPanel length=900\nFront base width=-1500\nRear base width=700\n"
             "Elevation=2\nLeft space=2\n");
       },
       "The cutting program would move left of and below the machine's zero in line 25: PD "
       "-59920 -15920;",
       "Program cięcia wyprowadziłby drut na lewo od zera maszyny i poniżej niego w wierszu 25: "
       "PD -59920 -15920;"},
      {TErrorId::NoProjectFile,
       [] {
         // An empty input file name stands for a missing -I.
         AppCfg.AutoGenInFile.clear();
         RunAutoGeneration();
       },
       "no project file given (-I)", "nie podano pliku projektu (-I)"},
      // A bare name on the command line, resolved to the program's folder.
      {TErrorId::InProgramFolder, RunningUnattended([] {
         // AppDir is where a bare name resolves; AutoGenInName is the name as given and
         // AutoGenInFile the resolved path, which the message explains with the program's folder.
         AppCfg.AppDir = "/nonexistent/folder/";
         AppCfg.AutoGenInFile = kMissing + ".tcj";
         AppCfg.AutoGenInName = "job.tcj";
         AppCfg.AutoGenOutFile.clear();
       }),
       "Unable to read the project file /nonexistent/folder/job.tcj: No such file or directory (a "
       "name without a folder means the program's folder /nonexistent/folder/; for the current "
       "folder write ./job.tcj)",
       "Nie można odczytać pliku projektu /nonexistent/folder/job.tcj: Nie ma takiego pliku ani "
       "katalogu (nazwa bez folderu oznacza folder programu /nonexistent/folder/; dla bieżącego "
       "folderu napisz ./job.tcj)"},
      {TErrorId::WindowModule,
       [] { RunWindowModule({"/nonexistent/libtectoplan-ui.so"}, TWindowStart{}); },
       "cannot load the main window (/nonexistent/libtectoplan-ui.so: cannot open shared object "
       "file: No such file or directory); use -A to run unattended",
       "nie można załadować okna programu (/nonexistent/libtectoplan-ui.so: cannot open shared "
       "object file: No such file or directory); użyj -A, aby pracować bez okna"},
      // The reader names the statement; each fault is the cause.
      {TErrorId::HpglStatement, [] { ReadProgramText("IN;PD1,2,3;"); },
       "statement 2 (line 1, PD): an odd number of coordinates",
       "instrukcja 2 (wiersz 1, PD): nieparzysta liczba współrzędnych"},
      // Damaged pictures; the records start at byte 40, after the placeable and standard headers.
      {TErrorId::WmfTooLarge, ReadingPicture(TBytes(kWmfMaxFileSize + 1)),
       "not a valid metafile: the file is larger than 16 MiB",
       "Plik nie jest prawidłowym metaplikiem: plik jest większy niż 16 MiB"},
      {TErrorId::WmfHeaderTooShort, ReadingPicture(Placeable()),
       "not a valid metafile: the header is too short for its contents",
       "Plik nie jest prawidłowym metaplikiem: nagłówek jest za krótki na swoją zawartość"},
      {TErrorId::WmfNotAMetafile, ReadingPicture(Join({Placeable(), Header(0, 7), Eof()})),
       "not a valid metafile: the header is not a metafile header",
       "Plik nie jest prawidłowym metaplikiem: nagłówek nie jest nagłówkiem metapliku"},
      {TErrorId::WmfEmptyBoundingBox,
       ReadingPicture(Join({Placeable(0, 0, 0, 800), Header(0), Eof()})),
       "not a valid metafile: the bounding box is empty",
       "Plik nie jest prawidłowym metaplikiem: prostokąt ograniczający jest pusty"},
      {TErrorId::WmfZeroUnitsPerInch,
       ReadingPicture(Join({Placeable(0, 0, 10, 10, 0), Header(0), Eof()})),
       "not a valid metafile: the header gives 0 units per inch",
       "Plik nie jest prawidłowym metaplikiem: nagłówek podaje 0 jednostek na cal"},
      {TErrorId::WmfNoEndRecord, ReadingPicture(Join({Placeable(), Header(0)})),
       "not a valid metafile: the file ends without an end record",
       "Plik nie jest prawidłowym metaplikiem: plik kończy się bez rekordu końca"},
      {TErrorId::WmfEndsInRecordHeader,
       ReadingPicture(Join({Placeable(), Header(0), TBytes{4, 0, 0}})),
       "not a valid metafile: the file ends inside a record header at byte 40",
       "Plik nie jest prawidłowym metaplikiem: plik kończy się wewnątrz nagłówka rekordu od bajtu "
       "40"},
      {TErrorId::WmfRecordShorterThanHeader,
       ReadingPicture(WithRecords({RecWithSize(2, wmf::kPolygon, {})})),
       "not a valid metafile: POLYGON record at byte 40 is shorter than a record header",
       "Plik nie jest prawidłowym metaplikiem: rekord POLYGON od bajtu 40 jest krótszy niż "
       "nagłówek rekordu"},
      {TErrorId::WmfRecordPastEnd,
       ReadingPicture(WithRecords({RecWithSize(50, wmf::kPolyline, {2, 0, 0, 1, 1})})),
       "not a valid metafile: POLYLINE record at byte 40 runs past the end of the file",
       "Plik nie jest prawidłowym metaplikiem: rekord POLYLINE od bajtu 40 wychodzi poza koniec "
       "pliku"},
      {TErrorId::WmfRecordTooShort,
       ReadingPicture(WithRecords({Rec(wmf::kCreateFontIndirect, {-12, 0, 0})})),
       "not a valid metafile: CREATEFONTINDIRECT record at byte 40 is too short for its contents",
       "Plik nie jest prawidłowym metaplikiem: rekord CREATEFONTINDIRECT od bajtu 40 jest za "
       "krótki na swoją zawartość"},
      {TErrorId::WmfTooManyPoints, ReadingPicture(WithRecords({Rec(wmf::kPolyline, {-1, 0, 0})})),
       "not a valid metafile: POLYLINE record at byte 40 counts more points than it holds",
       "Plik nie jest prawidłowym metaplikiem: rekord POLYLINE od bajtu 40 podaje więcej punktów, "
       "niż zawiera"},
      {TErrorId::WmfTooManyPolygons,
       ReadingPicture(WithRecords({Rec(wmf::kPolyPolygon, {9, 3, 0, 0})})),
       "not a valid metafile: POLYPOLYGON record at byte 40 counts more polygons than it holds",
       "Plik nie jest prawidłowym metaplikiem: rekord POLYPOLYGON od bajtu 40 podaje więcej "
       "wielokątów, niż zawiera"},
      {TErrorId::WmfNegativeTextLength,
       ReadingPicture(WithRecords({Rec(wmf::kTextOut, {-2, 0x4241, 0, 0})})),
       "not a valid metafile: TEXTOUT record at byte 40 has a negative text length",
       "Plik nie jest prawidłowym metaplikiem: rekord TEXTOUT od bajtu 40 ma ujemną długość "
       "tekstu"},
      {TErrorId::WmfNoSuchObject, ReadingPicture(WithRecords({Rec(wmf::kDeleteObject, {3})}, 2)),
       "not a valid metafile: DELETEOBJECT record at byte 40 names object 3 of a table of 2",
       "Plik nie jest prawidłowym metaplikiem: rekord DELETEOBJECT od bajtu 40 wskazuje obiekt 3 "
       "w tablicy o rozmiarze 2"},
      {TErrorId::WmfObjectTableFull,
       ReadingPicture(WithRecords({Rec(wmf::kCreatePalette, {}), Rec(wmf::kCreatePalette, {})})),
       "not a valid metafile: CREATEPALETTE record at byte 46 creates more objects than the "
       "header's table of 1 holds",
       "Plik nie jest prawidłowym metaplikiem: rekord CREATEPALETTE od bajtu 46 tworzy więcej "
       "obiektów, niż mieści tablica z nagłówka o rozmiarze 1"},
      {TErrorId::WmfTooManySavedStates, ReadingPicture(ManySavedStates()),
       "not a valid metafile: SAVEDC record at byte 24616 saves more than 4096 states",
       "Plik nie jest prawidłowym metaplikiem: rekord SAVEDC od bajtu 24616 zapisuje więcej niż "
       "4096 stanów"},
      {TErrorId::WmfMappedOutOfRange,
       ReadingPicture(WithRecords({Rec(wmf::kScaleWindowExt, {32767, 1, 32767, 1}),
                                   Rec(wmf::kRectangle, {32767, 32767, 0, 0})})),
       "not a valid metafile: RECTANGLE record at byte 54 maps its coordinates or sizes out of "
       "range",
       "Plik nie jest prawidłowym metaplikiem: rekord RECTANGLE od bajtu 54 odwzorowuje swoje "
       "współrzędne lub rozmiary poza zakres"},
      {TErrorId::WmfUnknownBitmapHeader,
       ReadingPicture(WithRecords({StretchDibWith(Dib(20, 2, 1, 24, 0, 4))})),
       "not a valid metafile: STRETCHDIB record at byte 40 has a bitmap header of unknown size",
       "Plik nie jest prawidłowym metaplikiem: rekord STRETCHDIB od bajtu 40 ma nagłówek mapy "
       "bitowej o nieznanym rozmiarze"},
      {TErrorId::WmfEmptyBitmap,
       ReadingPicture(WithRecords({StretchDibWith(Dib(40, 2, 0, 24, 0, 4))})),
       "not a valid metafile: STRETCHDIB record at byte 40 has a bitmap without pixels",
       "Plik nie jest prawidłowym metaplikiem: rekord STRETCHDIB od bajtu 40 ma mapę bitową bez "
       "pikseli"},
      {TErrorId::WmfBitmapTooLarge,
       ReadingPicture(WithRecords({StretchDibWith(Dib(40, 4097, 4096, 1, 0, 4))})),
       "not a valid metafile: STRETCHDIB record at byte 40 has a bitmap of more than 16777216 "
       "pixels",
       "Plik nie jest prawidłowym metaplikiem: rekord STRETCHDIB od bajtu 40 ma mapę bitową "
       "większą niż 16777216 pikseli"},
      {TErrorId::WmfColorTableTooLong,
       ReadingPicture(WithRecords({StretchDibWith(Dib(40, 2, 1, 4, 0, 4))})),
       "not a valid metafile: STRETCHDIB record at byte 40 has a colour table longer than the "
       "record",
       "Plik nie jest prawidłowym metaplikiem: rekord STRETCHDIB od bajtu 40 ma tablicę kolorów "
       "dłuższą niż rekord"},
      {TErrorId::WmfBitmapPastRecord,
       ReadingPicture(WithRecords({StretchDibWith(Dib(40, 2, 3, 24, 0, 4))})),
       "not a valid metafile: STRETCHDIB record at byte 40 has a bitmap whose pixels run past the "
       "record",
       "Plik nie jest prawidłowym metaplikiem: rekord STRETCHDIB od bajtu 40 ma mapę bitową, "
       "której piksele wychodzą poza rekord"},
      {TErrorId::ProjectTooLarge,
       WithScratch(
           "big.tcj", [](const std::string& p) { MakeBytes(p, kMaxProjectFileSize + 1); },
           [](const std::string& p) { TPanelsProject().Open(p); }),
       "Unable to read the project file " + kScratch +
           "/big.tcj: it is larger than 1 MiB, and a project file holds a few hundred bytes",
       "Nie można odczytać pliku projektu " + kScratch +
           "/big.tcj: jest większy niż 1 MiB, a plik projektu ma kilkaset bajtów"},
      {TErrorId::FileIsFifo,
       WithScratch(
           "job.tcj", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
           ReadProjectFile),
       "Unable to read the project file " + kScratch +
           "/job.tcj: it is a FIFO (named pipe), not a file",
       "Nie można odczytać pliku projektu " + kScratch +
           "/job.tcj: to kolejka FIFO (potok nazwany), a nie plik"},
      {TErrorId::FileIsDevice, [] { ReadProjectFile("/dev/null"); },
       "Unable to read the project file /dev/null: it is a device, not a file",
       "Nie można odczytać pliku projektu /dev/null: to urządzenie, a nie plik"},
      {TErrorId::ConfigTooLarge,
       WithScratch(
           "Tectoplan.ini", [](const std::string& p) { MakeBytes(p, kMaxConfigFileSize + 1); },
           [](const std::string& p) {
             // ReadConfigFile returns its warning instead of throwing; it is thrown here so Raised
             // can compare it like an error.
             if (const auto warning = ReadConfigFile(p)) {
               throw *warning;
             }
           }),
       "warning: the configuration file " + kScratch +
           "/Tectoplan.ini is larger than 1 MiB and is ignored; the defaults apply",
       "ostrzeżenie: plik konfiguracji " + kScratch +
           "/Tectoplan.ini jest większy niż 1 MiB i zostaje pominięty; obowiązują ustawienia "
           "domyślne"},
      {TErrorId::ProgramTooLarge, [] { hpgl::ReadProgramFile("/dev/zero"); },
       "Unable to read the cutting program /dev/zero: it is longer than 64 MiB, more than any "
       "program Tectoplan writes",
       "Nie można odczytać programu cięcia /dev/zero: jest dłuższy niż 64 MiB, więcej niż "
       "jakikolwiek program zapisany przez Tectoplan"},
      // Files refused for writing.
      {TErrorId::WriteFolderTakesNoNewFile, SaveIntoImmutableFolder,
       "Unable to write to " + Scratch() / "locked/job.plt" +
           ": its folder takes no new file (Operation not permitted), and the file is only ever "
           "replaced whole; allow creating files in the folder or write elsewhere",
       "Nie można zapisać pliku " + Scratch() / "locked/job.plt" +
           ": jego folder nie przyjmuje nowego pliku (Operacja niedozwolona), a plik jest zawsze "
           "zastępowany w całości; zezwól na tworzenie plików w folderze lub zapisz gdzie "
           "indziej",
       true},
      {TErrorId::WriteLinkInSharedFolder, SaveThroughPlantedLink,
       "Unable to write to " + Scratch() / "shared/job.plt" + ": " + Scratch() / "shared/job.plt" +
           " is another user's symbolic link in a shared folder and is not followed; remove the "
           "link or write elsewhere",
       "Nie można zapisać pliku " + Scratch() / "shared/job.plt" + ": " +
           Scratch() / "shared/job.plt" +
           " to dowiązanie symboliczne innego użytkownika we wspólnym folderze i nie jest "
           "używane; usuń dowiązanie lub zapisz gdzie indziej",
       true},
      {TErrorId::WritePipeWithoutReader, SaveIntoPipeWithoutReader,
       "Unable to write to " + Scratch() / "pipe" +
           ": no program reads from this pipe; start the reader first",
       "Nie można zapisać pliku " + Scratch() / "pipe" +
           ": żaden program nie czyta z tego potoku; najpierw uruchom program czytający"},
      {TErrorId::WriteFifoInSharedFolder, SaveIntoPlantedFifo,
       "Unable to write to " + Scratch() / "shared/feed" + ": " + Scratch() / "shared/feed" +
           " is another user's FIFO (named pipe) or device in a shared folder and is not written "
           "to; remove it or write elsewhere",
       "Nie można zapisać pliku " + Scratch() / "shared/feed" + ": " + Scratch() / "shared/feed" +
           " to kolejka FIFO (potok nazwany) lub urządzenie innego użytkownika we wspólnym "
           "folderze i nic nie jest do niego zapisywane; usuń je lub zapisz gdzie indziej",
       true},
      // Outputs over inputs and the program's own files; names as given to the run.
      {TErrorId::NoOutputName, RunningUnattended([] {
         // The output is a folder path with no file name; the expected identity shows the name is
         // refused before the missing input is read.
         AppCfg.AutoGenInFile = kMissing + ".tcj";
         AppCfg.AutoGenOutFile = "/nonexistent/folder/";
         AppCfg.AutoGenOutName.clear();
       }),
       "-O needs a file name; without -O the cutting program goes to standard output",
       "-O wymaga nazwy pliku; bez -O program cięcia trafia na standardowe wyjście"},
      {TErrorId::OutputIsInput,
       WithScratch(
           "job.tcj", [](const std::string& p) { WriteFile(p, "[Project]\n"); },
           [](const std::string& p) { GenerateFromProjectFile(p, p); }),
       "Unable to write to " + kScratch + "/job.tcj: it is the input file " + kScratch +
           "/job.tcj itself; name another output file",
       "Nie można zapisać pliku " + kScratch + "/job.tcj: to ten sam plik co plik wejściowy " +
           kScratch + "/job.tcj; podaj inny plik wyjściowy"},
      {TErrorId::OutputIsProgramFile,
       [] { RefuseOutputOverInputs(platform::GetProgramFileName(), {}); },
       "Unable to write to " + platform::GetProgramFileName() +
           ": it is a file of the program itself; name another output file",
       "Nie można zapisać pliku " + platform::GetProgramFileName() +
           ": to plik samego programu; podaj inny plik wyjściowy"},
      // The project file's content.
      {TErrorId::ProjectNoSection,
       WithScratch(
           "job.tcj", [](const std::string& p) { WriteFile(p, "Panel type=2\n"); },
           [](const std::string& p) { TPanelsProject().Open(p); }),
       kScratch + "/job.tcj is not a project file: it has no [Project] section",
       kScratch + "/job.tcj nie jest plikiem projektu: nie ma sekcji [Project]"},
      {TErrorId::ProjectNotANumber, OpeningForARun("Vertex A=6O"),
       "Unable to read the project file job.tcj: Vertex A is \"6O\", which is not a number",
       "Nie można odczytać pliku projektu job.tcj: Vertex A ma wartość \"6O\", która nie jest "
       "liczbą"},
      {TErrorId::ProjectNumberSeparators, OpeningForARun("Panel length=1.000,5"),
       "Unable to read the project file job.tcj: Panel length is \"1.000,5\", which is not a "
       "number: both \".\" and \",\" are read as the decimal separator, so write at most one of "
       "them and no thousands separator",
       "Nie można odczytać pliku projektu job.tcj: Panel length ma wartość \"1.000,5\", która nie "
       "jest liczbą: zarówno \".\", jak i \",\" są czytane jako separator dziesiętny, więc "
       "wpisz najwyżej jeden z nich i żadnego separatora tysięcy"},
      {TErrorId::ProjectNotAnInteger, OpeningForARun("Layer count=3.0"),
       "Unable to read the project file job.tcj: Layer count is \"3.0\", which is not a whole "
       "number",
       "Nie można odczytać pliku projektu job.tcj: Layer count ma wartość \"3.0\", która nie "
       "jest liczbą całkowitą"},
      {TErrorId::ProjectFlagNotAnInteger, OpeningForARun("Skip bottom=yes"),
       "warning: job.tcj: Skip bottom is \"yes\", which is not a whole number; it is read as 0 "
       "(off)",
       "ostrzeżenie: job.tcj: Skip bottom ma wartość \"yes\", która nie jest liczbą całkowitą; "
       "zostaje odczytana jako 0 (wyłączone)"},
      {TErrorId::ProjectValueEmpty, OpeningForARun("Block width=1200\nPanel length="),
       "warning: job.tcj: Panel length has no value; it is read as 1200",
       "ostrzeżenie: job.tcj: Panel length nie ma wartości; zostaje odczytana jako 1200"},
  };
}

// The reader's faults, each as the cause of the statement's error.
struct TFaultCase {
  // The identity expected on the cause; the outer error is HpglStatement for every row.
  TErrorId fault;
  // One statement with the single fault of this row.
  std::string program;
  std::string english;
  std::string polish;
};

// 70 digits pass the 64-character limit; 2147483648 is one past the largest 32-bit int, and a
// relative move of 1 from 2147483647 goes one past it too; 17 parameters exceed 16, and pen 300
// exceeds 255.
const TFaultCase kReaderFaults[] = {
    {TErrorId::HpglNumberTooLong, "PD" + std::string(70, '1') + ";",
     "a number longer than 64 characters", "liczba dłuższa niż 64 znaków"},
    {TErrorId::HpglEmptyParameter, "PD,1;", "an empty parameter before ','",
     "pusty parametr przed ','"},
    {TErrorId::HpglUnexpectedCharacter, "PD1#;", "unexpected character '#'",
     "nieoczekiwany znak '#'"},
    {TErrorId::HpglMissingParameter, "PD1,;", "a parameter missing after ','",
     "brak parametru po ','"},
    {TErrorId::HpglOddCoordinates, "PD1;", "an odd number of coordinates",
     "nieparzysta liczba współrzędnych"},
    {TErrorId::HpglSeveralPens, "SP1,2;", "more than one pen number",
     "więcej niż jeden numer pisaka"},
    {TErrorId::HpglBadPen, "SP300;", "not a pen number from 0 to 255",
     "to nie jest numer pisaka od 0 do 255"},
    {TErrorId::HpglNotANumber, "PD1.2.3,4;", "'1.2.3' is not a number", "'1.2.3' nie jest liczbą"},
    {TErrorId::HpglTooManyParameters, "VS1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17;",
     "more than 16 parameters", "więcej niż 16 parametrów"},
    {TErrorId::HpglCoordinateRange, "PD 2147483648,0;", "a coordinate out of range",
     "współrzędna poza zakresem"},
    {TErrorId::HpglRelativeRange, "PD2147483647,0;PR1,0;",
     "a relative move beyond the coordinate range", "ruch względny poza zakresem współrzędnych"},
};

// The language the test runs in; English again afterwards.
class ErrorStrTest : public testing::Test {
 protected:
  // English is loaded again after every test, whatever language a failing test left behind.
  void TearDown() override { LoadEnglishStr(); }
};

// The text of the error raise raises: its identity, or for a cause such as FileIsFifo its
// cause's, is expected.
std::string Raised(const std::function<void()>& raise, TErrorId expected) {
  try {
    raise();
  } catch (const EAppError& e) {
    // A wrapping error, such as a read refused because the file is a FIFO, carries the expected
    // identity as its cause.
    EXPECT_TRUE(e.Id() == expected || (e.Cause() != nullptr && e.Cause()->Id() == expected))
        << ErrorText(e);
    // ErrorText of the caught error is the text each row compares.
    return ErrorText(e);
  }
  // Only EAppError is caught; any other exception leaves the test, and a raise that throws nothing
  // counts as a failure.
  ADD_FAILURE() << "no error raised";
  return {};
}

TEST_F(ErrorStrTest, EachErrorReadsTheSameFromItsRealPathInBothLanguages) {
  for (const TCase& c : Cases()) {
    // Skipped rows are printed with their identity's number so that the remaining rows still run
    // and show in the results.
    if (c.needsRoot && geteuid() != 0) {
      // Not in GoogleTest's words for a skipped test, which would hide the other rows from ctest.
      std::cout << "not run here: identity " << static_cast<int>(c.id) << " (needs root)\n";
      continue;
    }
    // Each raise runs twice, English first, then Polish, so its files and state must allow a
    // second run.
    LoadEnglishStr();
    EXPECT_EQ(Raised(c.raise, c.id), c.english);
    LoadPolishStr();
    EXPECT_EQ(Raised(c.raise, c.id), c.polish);
  }
}

TEST_F(ErrorStrTest, EachReaderFaultNamesItsStatementInBothLanguages) {
  for (const TFaultCase& c : kReaderFaults) {
    try {
      // Each program must throw; reaching the next line is a failure.
      ReadProgramText(c.program);
      ADD_FAILURE() << c.program;
    } catch (const EAppError& e) {
      // ASSERT ends the whole test at the first row whose outer identity is wrong.
      ASSERT_EQ(e.Id(), TErrorId::HpglStatement) << c.program;
      ASSERT_NE(e.Cause(), nullptr);
      EXPECT_EQ(e.Cause()->Id(), c.fault) << c.program;
      EXPECT_EQ(ErrorText(*e.Cause(), TTextLanguage::English), c.english);
      EXPECT_EQ(ErrorText(*e.Cause(), TTextLanguage::Polish), c.polish);
    }
  }
}

// The limits of moves and outlines take millions of statements; their texts are checked on the
// identities alone.
TEST_F(ErrorStrTest, LimitFaultsOfTheReader) {
  // The error is built directly, with the limit as its one parameter, which the text places in
  // either language.
  EXPECT_EQ(ErrorText(EAppError(TErrorId::HpglTooManyMoves, {"4000000"}), TTextLanguage::Polish),
            "więcej niż 4000000 ruchów w programie");
  EXPECT_EQ(ErrorText(EAppError(TErrorId::HpglTooManyOutlines, {"10000"}), TTextLanguage::English),
            "more than 10000 outlines in the program");
}

// tectoplan-view's own messages and the unattended run's warning come from the same table.
TEST_F(ErrorStrTest, CommandLineMessagesFollowTheLanguage) {
  const struct {
    std::vector<std::string> args;
    std::string english;
    std::string polish;
  } kCases[] = {
      {{"--svg"},
       "tectoplan-view: --svg needs a file name\n",
       "tectoplan-view: --svg wymaga nazwy pliku\n"},
      {{"--frobnicate", "x.plt"},
       "tectoplan-view: unknown option --frobnicate\n",
       "tectoplan-view: nieznana opcja --frobnicate\n"},
      {{"a.plt", "b.plt"},
       "tectoplan-view: one program at a time\n",
       "tectoplan-view: tylko jeden program naraz\n"},
      {{"/nonexistent.plt"},
       "tectoplan-view: Unable to read the cutting program /nonexistent.plt: No such file or "
       "directory\n",
       "tectoplan-view: Nie można odczytać programu cięcia /nonexistent.plt: Nie ma takiego pliku "
       "ani katalogu\n"},
      {{"x.plt", "--svg", ""},
       "tectoplan-view: --svg needs a file name\n",
       "tectoplan-view: --svg wymaga nazwy pliku\n"},
      {{std::string(TEST_PROGRAMS_DIR) + "/gutter-two-layers.plt", "--svg", "/nonexistent/x.svg"},
       "tectoplan-view: Unable to write to /nonexistent/x.svg: No such file or directory\n",
       "tectoplan-view: Nie można zapisać pliku /nonexistent/x.svg: Nie ma takiego pliku ani "
       "katalogu\n"},
  };
  for (const auto& c : kCases) {
    for (const bool polish : {false, true}) {
      polish ? LoadPolishStr() : LoadEnglishStr();
      std::ostringstream out, err;
      // RunView writes its messages to err; out is not checked.
      view::RunView(c.args, out, err);
      // The first line includes its newline; if err holds none, npos + 1 wraps to 0 and the line
      // is empty.
      const std::string firstLine = err.str().substr(0, err.str().find('\n') + 1);
      EXPECT_EQ(firstLine, polish ? c.polish : c.english);
    }
  }
  // NoProgramForType is checked through MessageText alone, in Polish; TearDown returns to English.
  LoadPolishStr();
  EXPECT_EQ(MessageText(TErrorId::NoProgramForType, {"9"}),
            "ostrzeżenie: typ panelu 9 nie ma programu cięcia; zapisany program jest pusty");
}

// After File > Open the window names each number or integer it could not use, with what it read
// instead; flags and empty values keep their reading without a word, and a file without such a
// value gives no message.
TEST_F(ErrorStrTest, TheWindowsMessageOnValuesItReplaced) {
  const std::string text =
      "[Project]\nPanel type=2x\nLayer count=3\nVertex A=6O\nBlock width=1200\n"
      "Panel length=1,000.5\nSkip bottom=yes\nElevation=\n";
  TPanelsProject project;
  // The name given here is the one the message repeats.
  const auto findings = project.OpenFromText(text, "job.tcj");
  LoadEnglishStr();
  // Only number and integer values are listed: Layer count=3 is valid, and the flag Skip bottom
  // and the empty Elevation are replaced without a line; here, as in the empty-value row, the text
  // sets Block width=1200 and Panel length is read as 1200.
  EXPECT_EQ(ReplacedValuesMessage("job.tcj", findings),
            "Some values in job.tcj could not be read and were replaced:\n"
            "Panel type = \"2x\", read as 0\n"
            "Vertex A = \"6O\", read as 0\n"
            "Panel length = \"1,000.5\", read as 1200");
  LoadPolishStr();
  EXPECT_EQ(ReplacedValuesMessage("job.tcj", findings),
            "Niektórych wartości w pliku job.tcj nie można było odczytać i zostały zastąpione:\n"
            "Panel type = \"2x\", odczytano jako 0\n"
            "Vertex A = \"6O\", odczytano jako 0\n"
            "Panel length = \"1,000.5\", odczytano jako 1200");
  // A file whose only unusable values are a flag and an empty value gives no message at all.
  EXPECT_EQ(ReplacedValuesMessage("job.tcj",
                                  project.OpenFromText("[Project]\nSkip bottom=yes\nElevation=\n")),
            std::nullopt);
}

TEST_F(ErrorStrTest, SystemReasonsWithoutAPolishTextReadAsTheSystemGivesThem) {
  // EHWPOISON in the generic category is a reason with no Polish text, so the system's own message
  // is expected.
  const std::error_code rare(EHWPOISON, std::generic_category());
  EXPECT_EQ(SystemReasonText(rare, TTextLanguage::Polish), rare.message());
  // EACCES from the system category still gets its Polish text.
  EXPECT_EQ(
      SystemReasonText(std::error_code(EACCES, std::system_category()), TTextLanguage::Polish),
      "Brak dostępu");
}

TEST_F(ErrorStrTest, OtherExceptionsShowTheirOwnText) {
  // A non-EAppError exception is shown by its own text.
  EXPECT_EQ(ErrorText(std::runtime_error("disk on fire")), "disk on fire");
}

// A new identity needs its row in the cases above: then its text has been read from its path.
TEST_F(ErrorStrTest, EveryIdentityIsCovered) {
  std::set<TErrorId> covered;
  // Every identity raised by a row of either table counts as covered.
  for (const TCase& c : Cases()) {
    covered.insert(c.id);
  }
  for (const TFaultCase& c : kReaderFaults) {
    covered.insert(c.fault);
  }
  // Warnings and messages the programs print or the window shows, each asserted where it is made:
  // the command-line messages and the window's message below, the run's warnings and its answer
  // to running out of memory by the real programs (tests/app, tests/view); the window system's
  // failure to start by the real program (tests/ui).
  covered.insert(
      {TErrorId::HpglTooManyMoves, TErrorId::HpglTooManyOutlines, TErrorId::ViewOptionNeedsFile,
       TErrorId::ViewUnknownOption, TErrorId::ViewOneProgram, TErrorId::NoProgramForType,
       TErrorId::CutsNoPanel, TErrorId::PictureWrite, TErrorId::ProjectValuesReplaced,
       TErrorId::ProjectValueReplaced, TErrorId::BareOutputName, TErrorId::OutOfMemoryRun,
       TErrorId::OutOfMemoryView, TErrorId::NoDisplay, TErrorId::WindowSystem});
  // Identities are taken to run from 0 without gaps up to Count, so each number below Count is
  // checked.
  for (int id = 0; id < static_cast<int>(TErrorId::Count); ++id) {
    EXPECT_TRUE(covered.count(static_cast<TErrorId>(id))) << "identity " << id << " has no case";
  }
}

}  // namespace

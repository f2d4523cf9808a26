// End-to-end: the built program run as a separate process, as a workshop's script would run it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "ProgramRun.h"
#include "TestFiles.h"
#include "base/Version.h"
#include "platform/FileSystem.h"

namespace {

namespace fs = std::filesystem;

const std::string kFixtures = std::string(TEST_DATA_DIR) + "/../generator/data/";

TEST(UnattendedRun, HelpVersionAndTheWindowlessStart) {
  const TempFolder cwd;
  const auto help = RunTectoplan(cwd.path(), kProgram, "--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.err, "");
  for (const char* part : {"-A", "-I", "-O", "-L", "Example:", "tectoplan -A -I:"}) {
    EXPECT_THAT(help.out, testing::HasSubstr(part));
  }
  EXPECT_EQ(RunTectoplan(cwd.path(), kProgram, "-A -?").out, help.out);
  // Only the exact parameters; anything else keeps the switch rules.
  const auto version = RunTectoplan(cwd.path(), kProgram, "-A --version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, std::string("Tectoplan ") + kTectoplanVersion + "\n");
  EXPECT_EQ(RunTectoplan(cwd.path(), kProgram, "-A --Version").status, 1);

  // Without -A the window opens; the switches I and O are stored but not used. A copy of the
  // program without its window module beside it (and none installed) says so and ends.
  const ProgramCopy copy;
  WriteFile(cwd / "job.tcj", ReadFile(kFixtures + "gutter-2-layers.tcj"));
  const auto window = RunTectoplan(cwd.path(), copy.program(), "-I:./job.tcj -O:./job.plt -Auto");
  EXPECT_EQ(window.status, 1);
  EXPECT_EQ(window.out, "");
  EXPECT_THAT(window.err, testing::StartsWith("tectoplan: cannot load the main window ("));
  EXPECT_THAT(window.err, testing::HasSubstr(copy.dir() / "libtectoplan-ui.so"));
  EXPECT_THAT(cwd.Names(), testing::ElementsAre("job.tcj"));
}

TEST(UnattendedRun, WritesBesideTheProgramAndToStandardOutput) {
  const ProgramCopy copy;
  const TempFolder cwd;
  const std::string expected = ReadFile(kFixtures + "gutter-2-layers.plt");
  WriteFile(copy.dir() / "job.tcj", ReadFile(kFixtures + "gutter-2-layers.tcj"));

  // Bare names mean the program's folder, whatever the current folder is; where that is not the
  // current folder, a warning line says where the program went and how to name the current one.
  const auto beside = RunTectoplan(cwd.path(), copy.program(), "-A -I:job.tcj -O:job.plt");
  EXPECT_EQ(beside.status, 0) << beside.err;
  EXPECT_EQ(beside.out, "");
  EXPECT_EQ(beside.err, "tectoplan: warning: the cutting program was written to " +
                            copy.dir() / "job.plt" +
                            " in the program's folder; ./job.plt names a file in the current "
                            "folder\n");
  EXPECT_EQ(ReadFile(copy.dir() / "job.plt"), expected);
  EXPECT_TRUE(cwd.Names().empty());
  const auto here = RunTectoplan(copy.dir().path(), copy.program(), "-A -I:job.tcj -O:job.plt");
  EXPECT_EQ(here.status, 0) << here.err;
  EXPECT_EQ(here.err, "");

  // Without O the program goes to standard output, byte for byte; the values may also come as
  // the next parameter.
  const auto piped = RunTectoplan(cwd.path(), copy.program(), "-a -I " + copy.dir() / "job.tcj");
  EXPECT_EQ(piped.status, 0) << piped.err;
  EXPECT_EQ(piped.out, expected);
  EXPECT_EQ(piped.err, "");
  EXPECT_TRUE(cwd.Names().empty());

  // No extension is added to the output name.
  const auto plain =
      RunTectoplan(cwd.path(), copy.program(), "-A -I:" + copy.dir() / "job.tcj" + " -O:./out");
  EXPECT_EQ(plain.status, 0) << plain.err;
  EXPECT_EQ(ReadFile(cwd / "out"), expected);
}

// File names are bytes on Linux: Polish letters go through in any locale, the C locale included.
TEST(UnattendedRun, PolishFileNames) {
  const ProgramCopy copy;
  const TempFolder cwd;
  WriteFile(copy.dir() / "Rynna żółta.tcj", ReadFile(kFixtures + "gutter-2-layers.tcj"));
  const auto run = RunTectoplan(cwd.path(), copy.program(),
                                "-A '-I:Rynna żółta.tcj' '-O:Rynna żółta.plt'", "LC_ALL=C");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadFile(copy.dir() / "Rynna żółta.plt"), ReadFile(kFixtures + "gutter-2-layers.plt"));
}

TEST(UnattendedRun, ProjectsWithoutAProgramWriteTheEmptyProgramAndWarn) {
  const TempFolder cwd;
  WriteFile(cwd / "empty.tcj", "[Project]\r\n");
  WriteFile(cwd / "custom.tcj", "[Project]\r\nPanel type=9\r\n");
  WriteFile(cwd / "high.tcj", "[Project]\r\nPanel type=129\r\nLayer count=1\r\nVertex A=10\r\n");
  const struct {
    const char* file;
    const char* type;
  } kCases[] = {{"empty.tcj", "0"}, {"custom.tcj", "9"}, {"high.tcj", "129"}};
  for (const auto& c : kCases) {
    const auto run = RunTectoplan(cwd.path(), kProgram, std::string("-A -I:./") + c.file);
    EXPECT_EQ(run.status, 0) << c.file;
    EXPECT_EQ(run.out, "\r\n") << c.file;
    EXPECT_EQ(run.err, std::string("tectoplan: warning: panel type ") + c.type +
                           " has no cutting program; the program written is empty\n")
        << c.file;
  }
}

// A program that is safe but cuts no panel out of its block is written, and the run ends as any
// other (status 0, so no script breaks), with a warning line.
TEST(UnattendedRun, AProgramThatCutsNoPanelIsWrittenWithAWarning) {
  const TempFolder cwd;
  const struct {
    const char* name;
    const char* project;
    bool warns;
  } kCases[] = {
      {"flat, no layers", "[Project]\r\nPanel type=1\r\nLayer count=0\r\nVertex A=-8\r\n", true},
      {"flat, a panel of negative thickness",
       "[Project]\r\nPanel type=1\r\nLayer count=1\r\nVertex A=-8\r\n", true},
      {"flat, one layer", "[Project]\r\nPanel type=1\r\nLayer count=1\r\nVertex A=8\r\n", false},
  };
  for (const auto& c : kCases) {
    WriteFile(cwd / "job.tcj", c.project);
    const auto run = RunTectoplan(cwd.path(), kProgram, "-A -I:./job.tcj -O:./job.plt");
    EXPECT_EQ(run.status, 0) << c.name;
    EXPECT_EQ(run.out, "") << c.name;
    EXPECT_EQ(run.err, c.warns ? "tectoplan: warning: the cutting program cuts no panel: no "
                                 "outline encloses an area inside the foam block\n"
                               : "")
        << c.name;
    EXPECT_THAT(ReadFile(cwd / "job.plt"), testing::HasSubstr("SP4;\r\nPU 0 0;\r\n")) << c.name;
  }
}

// Every file of folder with its bytes.
std::map<std::string, std::string> Snapshot(const TempFolder& folder) {
  std::map<std::string, std::string> files;
  for (const std::string& name : folder.Names()) {
    files[name] = fs::is_regular_file(folder / name) ? ReadFile(folder / name) : "";
  }
  return files;
}

// A run that has no usable input, or whose output would replace what it must not, writes nothing
// and says why in one line: no file in either folder changes, none appears.
TEST(UnattendedRun, NoUsableInputWritesNothingAndFails) {
  const ProgramCopy copy;
  const TempFolder cwd;
  const std::string gutter = ReadFile(kFixtures + "gutter-2-layers.tcj");
  const auto with = [&](const std::string& key, const std::string& value) {
    std::string text = gutter;
    const auto at = text.find(key + "=");
    text.replace(at, text.find('\r', at) - at, key + "=" + value);
    return text;
  };
  fs::create_directory(cwd / "folder");
  WriteFile(cwd / "secret.tcj", gutter);
  fs::permissions(cwd / "secret.tcj", fs::perms(0600));
  WriteFile(cwd / "job.tcj", gutter);
  WriteFile(cwd / "job.plt", ReadFile(kFixtures + "gutter-2-layers.plt"));
  WriteFile(cwd / "empty.tcj", "");
  WriteFile(cwd / "length.tcj", with("Panel length", "50O"));
  WriteFile(cwd / "vertex.tcj", with("Vertex A", "6O"));
  WriteFile(cwd / "grouped.tcj", with("Panel length", "1,000.5"));
  WriteFile(cwd / "layers.tcj", with("Layer count", "2.0"));
  WriteFile(cwd / "huge.tcj", with("Vertex A", std::string(400, '9')));
  ASSERT_EQ(mkfifo((cwd / "fifo.tcj").c_str(), 0600), 0);
  const std::string nobody = "setpriv --reuid=65534 --regid=65534 --clear-groups";
  const std::string cannot = "tectoplan: Unable to read the project file ";
  const struct {
    std::string args;
    std::string prefix;
    std::string err;
  } kCases[] = {
      {"-A", "", "tectoplan: no project file given (-I)\n"},
      {"-A -O:./x.plt", "", "tectoplan: no project file given (-I)\n"},
      {"-A -I:./missing.tcj -O:./x.plt", "", cannot + "./missing.tcj: No such file or directory\n"},
      {"-A -I:./folder -O:./x.plt", "", cannot + "./folder: Is a directory\n"},
      {"-A -I:./fifo.tcj -O:./x.plt", "",
       cannot + "./fifo.tcj: it is a FIFO (named pipe), not a file\n"},
      // An empty value of I resolves to the program's folder.
      {"-A -I -O:./x.plt", "", cannot + copy.dir().path() + "/: Is a directory\n"},
      {"-A -I:./secret.tcj", nobody, cannot + "./secret.tcj: Permission denied\n"},
      // What is no project file: the switches swapped, an empty file, any other text.
      {"-A -I:./job.plt -O:./job.tcj", "",
       "tectoplan: ./job.plt is not a project file: it has no [Project] section\n"},
      {"-A -I:./empty.tcj -O:./job.tcj", "",
       "tectoplan: ./empty.tcj is not a project file: it has no [Project] section\n"},
      {"-A -I:/etc/passwd -O:./job.tcj", "",
       "tectoplan: /etc/passwd is not a project file: it has no [Project] section\n"},
      // A typo is no number.
      {"-A -I:./length.tcj -O:./x.plt", "",
       cannot + "./length.tcj: Panel length is \"50O\", which is not a number\n"},
      {"-A -I:./vertex.tcj -O:./x.plt", "",
       cannot + "./vertex.tcj: Vertex A is \"6O\", which is not a number\n"},
      {"-A -I:./grouped.tcj -O:./x.plt", "",
       cannot + "./grouped.tcj: Panel length is \"1,000.5\", which is not a number: both \".\" "
                "and \",\" are read as the decimal separator, so write at most one of them and "
                "no thousands separator\n"},
      {"-A -I:./layers.tcj -O:./x.plt", "",
       cannot + "./layers.tcj: Layer count is \"2.0\", which is not a whole number\n"},
      {"-A -I:./huge.tcj -O:./x.plt", "",
       cannot + "./huge.tcj: Vertex A is \"" + std::string(400, '9') +
           "\", which is not a number\n"},
      {"-A -I:./vertex.tcj -O:./x.plt -L:pl", "",
       "tectoplan: Nie można odczytać pliku projektu ./vertex.tcj: Vertex A ma wartość \"6O\", "
       "która nie jest liczbą\n"},
      // Outputs that would replace the input or the program.
      {"-A -I:./job.tcj -O:./job.tcj", "",
       "tectoplan: Unable to write to ./job.tcj: it is the input file ./job.tcj itself; name "
       "another output file\n"},
      {"-A -I:./job.tcj -O:" + cwd / "../" + fs::path(cwd.path()).filename().string() + "/job.tcj",
       "",
       "tectoplan: Unable to write to " + cwd / "../" + fs::path(cwd.path()).filename().string() +
           "/job.tcj: it is the input file ./job.tcj itself; name another output file\n"},
      // A bare name there: the message says how to name the current folder's file instead.
      {"-A -I:./job.tcj -O:libtectoplan-core.so", "",
       "tectoplan: Unable to write to " + copy.dir() / "libtectoplan-core.so" +
           ": it is a file of the program itself; name another output file (a name without a "
           "folder means the program's folder " +
           copy.dir().path() + "/; for the current folder write ./libtectoplan-core.so)\n"},
      {"-A -I:./job.tcj -O:tectoplan", "",
       "tectoplan: Unable to write to " + copy.dir() / "tectoplan" +
           ": it is a file of the program itself; name another output file (a name without a "
           "folder means the program's folder " +
           copy.dir().path() + "/; for the current folder write ./tectoplan)\n"},
      {"-A -I:./job.tcj -O:", "",
       "tectoplan: -O needs a file name; without -O the cutting program goes to standard "
       "output\n"},
      // A bare name means the program's folder: where it is not found there, the message says
      // how to name the current folder's file.
      {"-A -I:job.tcj -O:./x.plt", "",
       cannot + copy.dir() / "job.tcj" +
           ": No such file or directory (a name without a folder means the program's folder " +
           copy.dir().path() + "/; for the current folder write ./job.tcj)\n"},
      // A name is shown on one line whatever it holds.
      {"-A '-I:./new\nline.tcj'", "", cannot + "./new\\nline.tcj: No such file or directory\n"},
  };
  const auto before = Snapshot(cwd);
  const auto programBefore = Snapshot(copy.dir());
  for (const auto& c : kCases) {
    if (c.prefix == nobody && !RunAsRoot()) {
      PrintSkipped(c.args + " as another user");
      continue;
    }
    const auto run = RunTectoplan(cwd.path(), copy.program(), c.args, c.prefix);
    EXPECT_EQ(run.status, 1) << c.args;
    EXPECT_EQ(run.out, "") << c.args;
    EXPECT_EQ(run.err, c.err) << c.args;
    EXPECT_TRUE(Snapshot(cwd) == before) << c.args;
    EXPECT_TRUE(Snapshot(copy.dir()) == programBefore) << c.args;
  }
}

// Values a run can use with a word: a flag that is no whole number reads as off, an empty value
// as its default, each with a warning line; the program is written.
TEST(UnattendedRun, WarnsOfFlagsAndEmptyValues) {
  const TempFolder cwd;
  std::string text = ReadFile(kFixtures + "gutter-2-layers.tcj");
  text.replace(text.find("Cut diagonally=0"), 16, "Cut diagonally=yes");
  text += "Block width=1200\r\n";
  text.replace(text.find("Top space="), 10, "Top space=\r\nX=");
  WriteFile(cwd / "job.tcj", text);
  const auto run = RunTectoplan(cwd.path(), kProgram, "-A -I:./job.tcj -O:./job.plt");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err,
            "tectoplan: warning: ./job.tcj: Top space has no value; it is read as 0\n"
            "tectoplan: warning: ./job.tcj: Cut diagonally is \"yes\", which is not a whole "
            "number; it is read as 0 (off)\n");
  EXPECT_TRUE(fs::exists(cwd / "job.plt"));
}

// Inputs far larger than their kind: a project file is refused like an unreadable one, an
// oversized configuration file gives one warning line and the run goes on with the defaults.
TEST(UnattendedRun, OversizedInputs) {
  const ProgramCopy copy;
  const TempFolder cwd;
  const TempFolder common;
  const std::string project = ReadFile(kFixtures + "gutter-2-layers.tcj");
  WriteFile(cwd / "big.tcj", project + std::string(1u << 20, '\n'));
  WriteFile(cwd / "job.tcj", project);
  fs::create_directories(common / "Corvana/Tectoplan");
  WriteFile(common / "Corvana/Tectoplan/Tectoplan.ini",
            "[Config]\r\nLocales=pl\r\n" + std::string(1u << 20, '\n'));

  const auto big = RunTectoplan(cwd.path(), copy.program(), "-A -I:./big.tcj -O:./x.plt");
  EXPECT_EQ(big.status, 1);
  EXPECT_EQ(big.err,
            "tectoplan: Unable to read the project file ./big.tcj: it is larger than 1 MiB, and a "
            "project file holds a few hundred bytes\n");
  EXPECT_FALSE(fs::exists(cwd / "x.plt"));

  const auto configured = RunTectoplan(cwd.path(), copy.program(), "-A -I:./job.tcj -O:./x.plt",
                                       "XDG_CONFIG_DIRS=" + common.path());
  EXPECT_EQ(configured.status, 0) << configured.err;
  EXPECT_EQ(configured.err, "tectoplan: warning: the configuration file " + common.path() +
                                "/Corvana/Tectoplan/Tectoplan.ini is larger than 1 MiB and is "
                                "ignored; the defaults apply\n");
  EXPECT_EQ(ReadFile(cwd / "x.plt"), ReadFile(kFixtures + "gutter-2-layers.plt"));
}

// Every failure after reading leaves an older program of the output name byte for byte, and no
// temporary file behind.
TEST(UnattendedRun, FailedRunsKeepTheOldProgram) {
  const ProgramCopy copy;  // reachable by the unprivileged user, unlike the build tree may be
  const TempFolder cwd;
  const std::string old = "PD 0 0;\r\nOLD PROGRAM\r\n";
  const std::string gutter = ReadFile(kFixtures + "gutter-2-layers.tcj");
  std::string belowZero = gutter;
  belowZero.replace(belowZero.find("Layer count=2"), 13, "Layer count=0");
  WriteFile(cwd / "job.tcj", gutter);
  WriteFile(cwd / "below.tcj", belowZero);
  WriteFile(cwd / "huge.tcj",
            "[Project]\r\nPanel type=1\r\nLayer count=1\r\nVertex A=10\r\n"
            "Panel length=1E9\r\n");
  WriteFile(cwd / "many.tcj", "[Project]\r\nPanel type=2\r\nLayer count=2000000000\r\n");
  WriteFile(cwd / "left.tcj",
            "[Project]\r\nPanel type=1\r\nLayer count=1\r\nVertex A=100\r\n"
            "Panel length=-10\r\nElevation=2\r\nLeft space=2\r\n");
  // A narrow double slope whose rear outline's corner goes below zero with A and left of it
  // with the rear base width.
  WriteFile(cwd / "corner.tcj",
            "[Project]\r\nPanel type=8\r\nLayer count=1\r\nVertex A=-300\r\nVertex B=80\r\n"
            "Vertex C=100\r\nVertex D=60\r\nPanel length=900\r\nFront base width=900\r\n"
            "Rear base width=-800\r\nTop space=0\r\nElevation=2\r\nLeft space=2\r\n");
  const std::string nobody = "setpriv --reuid=65534 --regid=65534 --clear-groups";
  const struct {
    const char* what;
    std::string args;
    std::string prefix;
    std::string err;
  } kCases[] = {
      {"file size limit", "-A -I:./job.tcj -O:./job.plt", "prlimit --fsize=200",
       "tectoplan: Unable to write to ./job.plt: File too large\n"},
      {"no permission", "-A -I:./job.tcj -O:./job.plt", nobody,
       "tectoplan: Unable to write to ./job.plt: Permission denied\n"},
      {"out of range", "-A -I:./huge.tcj -O:./job.plt", "",
       "tectoplan: Coordinate out of range: 1000000000 mm\n"},
      {"below zero", "-A -I:./below.tcj -O:./job.plt", "",
       "tectoplan: The cutting program would move below the machine's zero in line 22: "
       "PD 0 -5120;\n"},
      {"left of zero", "-A -I:./left.tcj -O:./job.plt", "",
       "tectoplan: The cutting program would move left of the machine's zero in line 6: "
       "PD -320 4080;\n"},
      {"left of and below zero", "-A -I:./corner.tcj -O:./job.plt", "",
       "tectoplan: The cutting program would move left of and below the machine's zero in line "
       "36: PD -31920 -11920;\n"},
      {"layer limit", "-A -I:./many.tcj -O:./job.plt", "",
       "tectoplan: Layer count 2000000000 is above the limit of 100000 layers\n"},
  };
  for (const auto& c : kCases) {
    if (c.prefix == nobody && !RunAsRoot()) {
      PrintSkipped(std::string(c.what) + " as another user");
      continue;
    }
    WriteFile(cwd / "job.plt", old);
    const auto run = RunTectoplan(cwd.path(), copy.program(), c.args, c.prefix);
    EXPECT_EQ(run.status, 1) << c.what;
    EXPECT_EQ(run.out, "") << c.what;
    EXPECT_EQ(run.err, c.err) << c.what;
    EXPECT_EQ(ReadFile(cwd / "job.plt"), old) << c.what;
    EXPECT_THAT(cwd.Names(), testing::ElementsAre("below.tcj", "corner.tcj", "huge.tcj", "job.plt",
                                                  "job.tcj", "left.tcj", "many.tcj"))
        << c.what;
  }
  // Nothing is created under a new name either.
  const auto fresh = RunTectoplan(cwd.path(), copy.program(), "-A -I:./below.tcj -O:./new.plt");
  EXPECT_EQ(fresh.status, 1);
  EXPECT_FALSE(fs::exists(cwd / "new.plt"));
  const auto missingFolder =
      RunTectoplan(cwd.path(), copy.program(), "-A -I:./job.tcj -O:./no/job.plt");
  EXPECT_EQ(missingFolder.status, 1);
  EXPECT_EQ(missingFolder.err,
            "tectoplan: Unable to write to ./no/job.plt: No such file or directory\n");
}

TEST(UnattendedRun, ImmutableTargetKeepsItsContent) {
  const TempFolder cwd;
  WriteFile(cwd / "job.tcj", ReadFile(kFixtures + "gutter-2-layers.tcj"));
  WriteFile(cwd / "job.plt", "OLD\r\n");
  if (std::system(("chattr +i " + cwd / "job.plt" + " 2>/dev/null").c_str()) != 0) {
    GTEST_SKIP() << "chattr +i is not supported on the filesystem of /tmp";
  }
  const auto run = RunTectoplan(cwd.path(), kProgram, "-A -I:./job.tcj -O:./job.plt");
  EXPECT_EQ(std::system(("chattr -i " + cwd / "job.plt").c_str()), 0);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "tectoplan: Unable to write to ./job.plt: Operation not permitted\n");
  EXPECT_EQ(ReadFile(cwd / "job.plt"), "OLD\r\n");
  EXPECT_THAT(cwd.Names(), testing::ElementsAre("job.plt", "job.tcj"));
}

// An existing program is replaced with its mode kept, through a symbolic link; as root a
// read-only mode does not stop the write, as it would not stop an ordinary open.
TEST(UnattendedRun, ReplacesAnOldProgramKeepingItsModeThroughALink) {
  const TempFolder cwd;
  WriteFile(cwd / "job.tcj", ReadFile(kFixtures + "gutter-2-layers.tcj"));
  for (const auto mode : {fs::perms(0640), fs::perms(0444)}) {
    if (mode == fs::perms(0444) && !RunAsRoot()) {
      PrintSkipped("a read-only program replaced");
      continue;
    }
    WriteFile(cwd / "real.plt", "OLD\r\n");
    fs::permissions(cwd / "real.plt", mode);
    fs::remove(cwd / "link.plt");
    fs::create_symlink("real.plt", cwd / "link.plt");
    const auto run = RunTectoplan(cwd.path(), kProgram, "-A -I:./job.tcj -O:./link.plt");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fs::is_symlink(cwd / "link.plt"));
    EXPECT_EQ(ReadFile(cwd / "real.plt"), ReadFile(kFixtures + "gutter-2-layers.plt"));
    EXPECT_EQ(fs::status(cwd / "real.plt").permissions(), mode);
    EXPECT_THAT(cwd.Names(), testing::ElementsAre("job.tcj", "link.plt", "real.plt"));
  }
}

TEST(UnattendedRun, NonRegularTargetIsWrittenDirectly) {
  const TempFolder cwd;
  WriteFile(cwd / "job.tcj", ReadFile(kFixtures + "flat-3-layers.tcj"));
  // A pipe (what a serial line or a controller's feed looks like) gets the program as it comes.
  const auto piped = RunTectoplan(cwd.path(), kProgram, "-A -I:./job.tcj -O:/dev/stdout | cat");
  EXPECT_EQ(piped.out, ReadFile(kFixtures + "flat-3-layers.plt"));
  // A character device is written, never replaced by a file.
  const auto device = RunTectoplan(cwd.path(), kProgram, "-A -I:./job.tcj -O:/dev/null");
  EXPECT_EQ(device.status, 0) << device.err;
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  EXPECT_THAT(cwd.Names(), testing::ElementsAre("job.tcj"));
}

// The example projects that `make demo` runs: each gives its program; those that are worked
// examples of the cutting paths give exactly the fixture.
TEST(UnattendedRun, ExampleProjects) {
  const std::string examples = std::string(TEST_DATA_DIR) + "/../../examples/";
  const TempFolder out;
  const struct {
    const char* example;
    const char* fixture;
  } kCases[] = {
      {"flat", "flat-3-layers"}, {"gutter", "gutter-2-layers"},
      {"gutter-3e", nullptr},    {"ridge", nullptr},
      {"ridge-3e", nullptr},     {"slope", "slope-2-layers"},
      {"double-slope", nullptr}, {"double-slope-narrow", "doubleslope-narrow"},
  };
  for (const auto& c : kCases) {
    const std::string plt = out / (std::string(c.example) + ".plt");
    const auto run =
        RunTectoplan(out.path(), kProgram, "-A -I:" + examples + c.example + ".tcj -O:" + plt);
    EXPECT_EQ(run.status, 0) << c.example << ": " << run.err;
    EXPECT_EQ(run.err, "") << c.example;
    const std::string program = ReadFile(plt);
    EXPECT_THAT(program, testing::EndsWith(";\r\nPU;\r\n\r\n")) << c.example;
    if (c.fixture != nullptr) {
      EXPECT_EQ(program, ReadFile(kFixtures + c.fixture + ".plt")) << c.example;
    }
  }
}

}  // namespace

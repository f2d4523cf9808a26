// Faults injected into the unattended run's writes, as root runs them in CI: full and locked
// folders, file-size limits, kills in the middle of a large write, two runs at once, pipes
// without a reader or with one that leaves, and links planted in a shared folder. Each case that
// needs a mount, chattr or another user skips with the reason where the machine does not allow it.
// Random moments come from one seed, printed so that a failure can be replayed
// (TECTOPLAN_FAULT_SEED=N).
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "ProgramRun.h"
#include "TestFiles.h"
#include "base/AppError.h"
#include "locale/ErrorStr.h"
#include "project/ProjectData.h"

extern char** environ;

// The sanitizers' run-time reserves terabytes of address space and needs descriptors of its own:
// under an address-space or descriptor limit it fails before the program can.
#if defined(__SANITIZE_ADDRESS__)
#define TECTOPLAN_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TECTOPLAN_SANITIZED 1
#endif
#endif

namespace {

constexpr bool kSanitized =
#ifdef TECTOPLAN_SANITIZED
    true;
#else
    false;
#endif

namespace fs = std::filesystem;

const std::string kGutter =
    ReadFile(std::string(TEST_DATA_DIR) + "/../generator/data/gutter-2-layers.tcj");
const std::string kOld = "PD 0 0;\r\nOLD PROGRAM\r\n";
const std::string kNobody = "setpriv --reuid=65534 --regid=65534 --clear-groups";

// The gutter fixture with another layer count: 50 000 layers make a program of about 15 MB.
std::string GutterProject(int layers) {
  std::string text = kGutter;
  text.replace(text.find("Layer count=2"), 13, "Layer count=" + std::to_string(layers));
  return text;
}

// The names in folder, sorted.
std::vector<std::string> NamesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename());
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool Shell(const std::string& command) {
  return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

std::mt19937_64& Random() {
  static std::mt19937_64 random = [] {
    const char* given = std::getenv("TECTOPLAN_FAULT_SEED");
    const std::uint64_t seed =
        given != nullptr ? std::strtoull(given, nullptr, 10) : std::random_device()();
    std::cout << "fault injection seed " << seed << " (replay with TECTOPLAN_FAULT_SEED=" << seed
              << ")\n";
    return std::mt19937_64(seed);
  }();
  return random;
}

// Starts the program with args, its output thrown away, and returns its process id.
pid_t Start(const std::vector<std::string>& args) {
  std::vector<char*> argv{const_cast<char*>(kProgram.c_str())};
  for (const auto& a : args) {
    argv.push_back(const_cast<char*>(a.c_str()));
  }
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  EXPECT_EQ(posix_spawn(&pid, kProgram.c_str(), &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// The exit status, or 128 + the signal that ended the process.
int Wait(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A folder with the 50 000-layer project, the program it gives and an older program.
class FaultInjection : public testing::Test {
 protected:
  void SetUp() override {
    WriteFile(work_ / "big.tcj", GutterProject(50000));
    WriteFile(work_ / "small.tcj", kGutter);
    const auto run = RunTectoplan(work_.path(), kProgram, "-A -I:./big.tcj");
    ASSERT_EQ(run.status, 0) << run.err;
    big_ = run.out;
    small_ = RunTectoplan(work_.path(), kProgram, "-A -I:./small.tcj").out;
  }
  // Runs the big project into out (relative to the work folder).
  RunResult WriteBig(const std::string& out, const std::string& prefix = "") const {
    return RunTectoplan(work_.path(), kProgram, "-A -I:./big.tcj -O:" + out, prefix);
  }
  // Mounts a tmpfs with the options on folder, or says why not.
  static bool Mount(const std::string& folder, const std::string& options) {
    return Shell("mount -t tmpfs -o " + options + " tmpfs '" + folder + "'");
  }

  TempFolder work_;
  std::string big_;
  std::string small_;  // the program of small.tcj
};

std::string NoNewFile(const std::string& file, const std::string& reason) {
  return "tectoplan: Unable to write to " + file + ": its folder takes no new file (" + reason +
         "), and the file is only ever replaced whole; allow creating files in the folder or "
         "write elsewhere\n";
}

// A full file system: without a free inode the old program cannot be replaced and stays; with
// inodes but too little space the write fails and the old program stays too.
TEST_F(FaultInjection, FullFileSystem) {
  const std::string folder = work_ / "D";
  const struct {
    const char* what;
    const char* options;
    std::string err;
  } kCases[] = {
      {"no free inode", "size=2m,nr_inodes=2", NoNewFile("D/job.plt", "No space left on device")},
      {"no space", "size=2m", "tectoplan: Unable to write to D/job.plt: No space left on device\n"},
  };
  for (const auto& c : kCases) {
    fs::create_directory(folder);
    if (!Mount(folder, c.options)) {
      GTEST_SKIP() << "mounting a tmpfs is not allowed here";
    }
    WriteFile(folder + "/job.plt", kOld);
    const auto run = WriteBig("D/job.plt");
    EXPECT_EQ(run.status, 1) << c.what;
    EXPECT_EQ(run.err, c.err) << c.what;
    EXPECT_EQ(ReadFile(folder + "/job.plt"), kOld) << c.what;
    EXPECT_EQ(NamesIn(folder), std::vector<std::string>{"job.plt"}) << c.what;
    Shell("umount '" + folder + "'");
    fs::remove_all(folder);
  }
}

// An immutable folder takes no new file: the program is refused and the project save fails with
// its fixed text, also under a file-size limit that would have cut an in-place write short.
TEST_F(FaultInjection, ImmutableFolder) {
  const std::string folder = work_ / "L";
  fs::create_directory(folder);
  WriteFile(folder + "/job.plt", kOld);
  const std::string project = "[Other]\r\nkept=1\r\n[Project]\r\nLayer count=7\r\n";
  WriteFile(folder + "/job.tcj", project);
  if (!Shell("chattr +i '" + folder + "'")) {
    GTEST_SKIP() << "chattr +i is not allowed here";
  }
  // The limit leaves room for the message on standard error, which goes to a file here.
  for (const std::string prefix : {"", "prlimit --fsize=4096"}) {
    const auto run = WriteBig("L/job.plt", prefix);
    EXPECT_EQ(run.status, 1) << prefix;
    EXPECT_EQ(run.err, NoNewFile("L/job.plt", "Operation not permitted")) << prefix;

    // The project save, as the window's command runs it, in a child with the limit.
    const pid_t pid = fork();
    if (pid == 0) {
      if (!prefix.empty()) {
        const rlimit limit{40, 40};  // below the project's 14 keys
        setrlimit(RLIMIT_FSIZE, &limit);
      }
      try {
        TPanelsProject().Save(folder + "/job.tcj");
      } catch (const EAppError& e) {
        _exit(ErrorText(e) == "Unable to write to " + folder + "/job.tcj" ? 0 : 2);
      }
      _exit(3);
    }
    EXPECT_EQ(Wait(pid), 0) << prefix;
  }
  Shell("chattr -i '" + folder + "'");
  EXPECT_EQ(ReadFile(folder + "/job.plt"), kOld);
  EXPECT_EQ(ReadFile(folder + "/job.tcj"), project);
  EXPECT_EQ(NamesIn(folder), (std::vector<std::string>{"job.plt", "job.tcj"}));
}

// A file-size limit below the program's size cuts the write; the old program stays whole.
TEST_F(FaultInjection, FileSizeLimit) {
  WriteFile(work_ / "job.plt", kOld);
  const auto run = WriteBig("./job.plt", "prlimit --fsize=1000000");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "tectoplan: Unable to write to ./job.plt: File too large\n");
  EXPECT_EQ(ReadFile(work_ / "job.plt"), kOld);
  EXPECT_THAT(work_.Names(), testing::ElementsAre("big.tcj", "job.plt", "small.tcj"));
}

// kill -9 at random moments of a large write: after every kill the name holds the old program or
// the whole new one. The content gets a name only when complete, so the one leftover possible is
// a complete program under a hidden name, if the kill falls between its link and its rename.
TEST_F(FaultInjection, KillAtRandomMoments) {
  auto& random = Random();
  const std::string out = work_ / "job.plt";
  const std::vector<std::string> args = {"-A", "-I:" + work_ / "big.tcj", "-O:" + out};
  const auto begin = std::chrono::steady_clock::now();
  ASSERT_EQ(Wait(Start(args)), 0);
  const auto duration = std::chrono::steady_clock::now() - begin;
  ASSERT_EQ(ReadFile(out), big_);
  int killed = 0;
  for (int round = 0; round < 12; ++round) {
    WriteFile(out, kOld);
    const auto delay = std::uniform_int_distribution<std::int64_t>(
        0, std::chrono::duration_cast<std::chrono::microseconds>(duration).count())(random);
    const pid_t pid = Start(args);
    std::this_thread::sleep_for(std::chrono::microseconds(delay));
    kill(pid, SIGKILL);
    const int status = Wait(pid);
    killed += status == 128 + SIGKILL;
    const std::string now = ReadFile(out);
    EXPECT_TRUE(now == kOld || now == big_)
        << "round " << round << " after " << delay << " us: " << now.size() << " bytes";
    for (const auto& name : work_.Names()) {
      if (name == "big.tcj" || name == "small.tcj" || name == "job.plt") {
        continue;
      }
      EXPECT_THAT(name, testing::StartsWith(".tectoplan-")) << "round " << round;
      EXPECT_EQ(ReadFile(work_ / name), big_) << "round " << round << ": a partial leftover";
      std::cout << "a kill after " << delay << " us left the complete program as " << name << "\n";
      fs::remove(work_ / name);
    }
  }
  std::cout << killed << " of 12 runs were killed before they ended\n";
  EXPECT_GT(killed, 0);
}

// Two runs at once on one name: each exit says what happened, and the name holds one whole
// program. In a folder that takes no new file both are refused and the old program stays.
TEST_F(FaultInjection, TwoWritersAtOnce) {
  auto& random = Random();
  WriteFile(work_ / "other.tcj", GutterProject(20000));
  const auto other = RunTectoplan(work_.path(), kProgram, "-A -I:./other.tcj").out;
  const std::string out = work_ / "job.plt";
  for (int round = 0; round < 4; ++round) {
    const pid_t first = Start({"-A", "-I:" + work_ / "big.tcj", "-O:" + out});
    std::this_thread::sleep_for(
        std::chrono::microseconds(std::uniform_int_distribution<int>(0, 20000)(random)));
    const pid_t second = Start({"-A", "-I:" + work_ / "other.tcj", "-O:" + out});
    EXPECT_EQ(Wait(first), 0) << "round " << round;
    EXPECT_EQ(Wait(second), 0) << "round " << round;
    const std::string now = ReadFile(out);
    EXPECT_TRUE(now == big_ || now == other) << "round " << round << ": " << now.size();
    EXPECT_THAT(work_.Names(),
                testing::ElementsAre("big.tcj", "job.plt", "other.tcj", "small.tcj"));
  }
  const std::string folder = work_ / "L";
  fs::create_directory(folder);
  WriteFile(folder + "/job.plt", kOld);
  if (!Shell("chattr +i '" + folder + "'")) {
    GTEST_SKIP() << "chattr +i is not allowed here";
  }
  const pid_t first = Start({"-A", "-I:" + work_ / "big.tcj", "-O:" + folder + "/job.plt"});
  const pid_t second = Start({"-A", "-I:" + work_ / "other.tcj", "-O:" + folder + "/job.plt"});
  EXPECT_EQ(Wait(first), 1);
  EXPECT_EQ(Wait(second), 1);
  Shell("chattr -i '" + folder + "'");
  EXPECT_EQ(ReadFile(folder + "/job.plt"), kOld);
}

// A pipe without a reader is refused at once; with a reader the program goes through it.
TEST_F(FaultInjection, PipeWithoutAndWithAReader) {
  ASSERT_EQ(mkfifo((work_ / "feed").c_str(), 0600), 0);
  const auto begin = std::chrono::steady_clock::now();
  const auto alone =
      RunTectoplan(work_.path(), kProgram, "-A -I:./small.tcj -O:./feed", "timeout 10");
  EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(5));
  EXPECT_EQ(alone.status, 1);
  EXPECT_EQ(alone.err,
            "tectoplan: Unable to write to ./feed: no program reads from this pipe; start the "
            "reader first\n");
  // The reader is there before the writer: opened without waiting, read until the writer ends.
  const int reader = open((work_ / "feed").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  const pid_t pid = Start({"-A", "-I:" + work_ / "big.tcj", "-O:" + work_ / "feed"});
  std::string got;
  int status = -1;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < deadline) {
    char buffer[65536];
    const ssize_t n = ::read(reader, buffer, sizeof buffer);
    if (n > 0) {
      got.append(buffer, static_cast<std::size_t>(n));
      continue;
    }
    int raw = 0;
    if (status < 0 && waitpid(pid, &raw, WNOHANG) == pid) {
      status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
      continue;  // drain what is left
    }
    if (status >= 0 && n == 0) {
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  close(reader);
  if (status < 0) {
    kill(pid, SIGKILL);
    Wait(pid);
  }
  EXPECT_EQ(status, 0);
  EXPECT_EQ(got, big_);
}

// A reader that leaves early: the run says so in one line and ends with 1, for standard output
// and for a pipe named with -O alike.
TEST_F(FaultInjection, ClosedPipe) {
  const struct {
    const char* output;
    const char* err;
  } kCases[] = {
      {"", "tectoplan: Unable to write to standard output: Broken pipe\n"},
      {"-O:/dev/stdout", "tectoplan: Unable to write to /dev/stdout: Broken pipe\n"},
  };
  for (const auto& c : kCases) {
    const TempFolder capture;
    const std::string command = "cd " + work_.path() + " && bash -c '" + kProgram +
                                " -A -I:./big.tcj " + c.output + " 2>" + capture / "err" +
                                " | head -c 10 >/dev/null; echo ${PIPESTATUS[0]} >" +
                                capture / "status" + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(ReadFile(capture / "status"), "1\n") << c.output;
    EXPECT_EQ(ReadFile(capture / "err"), c.err) << c.output;
  }
}

// Another user's link planted in a sticky, world-writable folder (as in /tmp) is not followed by
// root: neither the file it names is replaced nor the file a dangling one names created.
TEST_F(FaultInjection, PlantedLinkInAStickyFolder) {
  const std::string shared = work_ / "shared";
  fs::create_directory(shared);
  fs::permissions(shared, fs::perms(01777));
  WriteFile(work_ / "victim.plt", kOld);
  if (!Shell(kNobody + " ln -s " + work_ / "victim.plt" + " " + shared + "/job.plt") ||
      !Shell(kNobody + " ln -s " + work_ / "absent.plt" + " " + shared + "/new.plt")) {
    GTEST_SKIP() << "setpriv cannot act as uid 65534 here";
  }
  for (const std::string name : {"job.plt", "new.plt"}) {
    const auto run = RunTectoplan(work_.path(), kProgram, "-A -I:./small.tcj -O:./shared/" + name);
    EXPECT_EQ(run.status, 1) << name;
    EXPECT_EQ(run.err, "tectoplan: Unable to write to ./shared/" + name + ": shared/" + name +
                           " is another user's symbolic link in a shared folder and is not "
                           "followed; remove the link or write elsewhere\n");
  }
  EXPECT_EQ(ReadFile(work_ / "victim.plt"), kOld);
  EXPECT_FALSE(fs::exists(work_ / "absent.plt"));
}

// As uid 65534: the program replaces its own file through the unnamed temporary (linked through
// /proc/self/fd, which unprivileged users may do), and is refused where its folder takes no new
// file.
TEST_F(FaultInjection, AsAnotherUser) {
  const ProgramCopy copy;  // reachable by that user
  const std::string mine = work_ / "mine";
  const std::string locked = work_ / "locked";
  fs::create_directory(mine);
  fs::create_directory(locked);
  WriteFile(mine + "/job.plt", kOld);
  WriteFile(locked + "/job.plt", kOld);
  if (!Shell("chown -R 65534:65534 '" + mine + "' '" + locked + "/job.plt' && " + kNobody +
             " true")) {
    GTEST_SKIP() << "setpriv cannot act as uid 65534 here";
  }
  const auto replaced = RunTectoplan(work_.path(), copy.program(),
                                     "-A -I:" + work_ / "big.tcj" + " -O:./mine/job.plt", kNobody);
  EXPECT_EQ(replaced.status, 0) << replaced.err;
  EXPECT_EQ(ReadFile(mine + "/job.plt"), big_);
  EXPECT_EQ(NamesIn(mine), std::vector<std::string>{"job.plt"});
  const auto refused = RunTectoplan(work_.path(), copy.program(),
                                    "-A -I:" + work_ / "big.tcj" + " -O:./locked/job.plt", kNobody);
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, NoNewFile("./locked/job.plt", "Permission denied"));
  EXPECT_EQ(ReadFile(locked + "/job.plt"), kOld);
}

// Runs command through bash in the work folder; true when it ends with status 0.
bool Bash(const std::string& folder, const std::string& command) {
  const std::string line = "cd '" + folder + "' && bash -c '" + command + "'";
  return std::system(line.c_str()) == 0;
}

// A name of an open descriptor is the descriptor: the program goes where the shell sent it, at
// its offset, appending where it appends, and nothing is renamed over the file it is open on,
// for tectoplan and tectoplan-view alike.
TEST_F(FaultInjection, DescriptorNamesAreWrittenAsStandardOutputIs) {
  WriteFile(work_ / "small.plt", small_);
  const std::string svgHead = "<?xml";
  const std::string B = kProgram + " -A -I:./small.tcj";
  const std::string V = kViewProgram + " ./small.plt --svg";
  const struct {
    const char* what;
    std::string command;  // leaves its result in the file "f"
    std::string head;     // what f holds before the program
    std::string tail;     // what it holds after it
    const std::string* body;
  } kCases[] = {
      {"appended standard output", "echo LOG >f; " + B + " -O:/dev/stdout >>f", "LOG\n", "",
       &small_},
      {"standard output shared with the shell", "{ echo a; " + B + " -O:/dev/stdout; echo b; } >f",
       "a\n", "b\n", &small_},
      {"/dev/fd/3", "echo LOG >f; " + B + " -O:/dev/fd/3 3>>f", "LOG\n", "", &small_},
      {"/proc/self/fd/3", "echo LOG >f; " + B + " -O:/proc/self/fd/3 3>>f", "LOG\n", "", &small_},
      {"standard error", "echo LOG >f; " + B + " -O:/dev/stderr 2>>f", "LOG\n", "", &small_},
      {"tectoplan-view's picture", "echo LOG >f; " + V + " /dev/stdout >>f 2>/dev/null", "LOG\n",
       "", nullptr},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    WriteFile(work_ / "f", "");
    struct stat before;
    ASSERT_EQ(stat((work_ / "f").c_str(), &before), 0);
    ASSERT_TRUE(Bash(work_.path(), c.command));
    const std::string f = ReadFile(work_ / "f");
    if (c.body != nullptr) {
      EXPECT_EQ(f, c.head + *c.body + c.tail);
    } else {
      EXPECT_EQ(f.substr(0, c.head.size() + svgHead.size()), c.head + svgHead);
    }
    struct stat after;
    ASSERT_EQ(stat((work_ / "f").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the file was replaced";
  }
  // Standard output on a file removed while open: the program goes to the open file, and no file
  // named after what the descriptor's link says ("f (deleted)") appears.
  ASSERT_TRUE(Bash(work_.path(), "exec >f; rm f; " + B + " -O:/dev/stdout"));
  EXPECT_THAT(work_.Names(), testing::ElementsAre("big.tcj", "small.plt", "small.tcj"));
}

// Another user's FIFO in a sticky, world-writable folder, held open by him or read by him, is
// refused at once: neither a run held up for ever nor a program handed over.
TEST_F(FaultInjection, AnotherUsersFifoInASharedFolder) {
  const std::string shared = work_ / "S";
  fs::create_directory(shared);
  fs::permissions(shared, fs::perms(01777));
  if (!Shell(kNobody + " mkfifo " + shared + "/job.plt")) {
    GTEST_SKIP() << "setpriv cannot act as uid 65534 here";
  }
  const std::string err =
      "tectoplan: Unable to write to ./S/job.plt: S/job.plt is another user's FIFO (named pipe) "
      "or device in a shared folder and is not written to; remove it or write elsewhere\n";
  // His holder keeps the FIFO open for reading and writing; his reader writes what it gets.
  for (const std::string& hold : {"exec 7<>" + shared + "/job.plt; sleep 20",
                                  "cat " + shared + "/job.plt >" + shared + "/got; sleep 20"}) {
    const pid_t holder = fork();
    if (holder == 0) {
      setpgid(0, 0);
      execl("/bin/sh", "sh", "-c", (kNobody + " sh -c '" + hold + "'").c_str(), nullptr);
      _exit(127);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const auto begin = std::chrono::steady_clock::now();
    const auto run = WriteBig("./S/job.plt", "timeout 10");
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(5)) << hold;
    EXPECT_EQ(run.status, 1) << hold;
    EXPECT_EQ(run.err, err) << hold;
    kill(-holder, SIGKILL);
    Wait(holder);
  }
  EXPECT_EQ(fs::exists(shared + "/got") ? fs::file_size(shared + "/got") : 0u, 0u);
}

// Under address-space limits from 8 to 48 MB each program either does its work or says in one
// line that memory ran out, and ends with its failure status: never an abort, never a partial
// program.
TEST_F(FaultInjection, OutOfMemoryIsOneLine) {
  if (kSanitized) {
    GTEST_SKIP() << "the sanitizers' run-time cannot start under an address-space limit";
  }
  WriteFile(work_ / "big.plt", big_);
  const struct {
    std::string args;
    int failure;
    std::string message;
  } kCases[] = {
      {kProgram + " -A -I:./big.tcj -O:./out.plt", 1,
       "tectoplan: not enough memory to generate the cutting program of ./big.tcj\n"},
      {kProgram + " -A -I:./big.tcj -O:./out.plt -L:pl", 1,
       "tectoplan: za mało pamięci, aby wygenerować program cięcia projektu ./big.tcj\n"},
      {kViewProgram + " ./big.plt --svg ./out.svg", 2,
       "tectoplan-view: not enough memory to check and draw ./big.plt\n"},
      {kViewProgram + " --project ./big.tcj --svg ./out.svg -L:pl", 2,
       "tectoplan-view: za mało pamięci, aby sprawdzić i narysować ./big.tcj\n"},
  };
  for (const auto& c : kCases) {
    int refused = 0;
    for (int megabytes = 8; megabytes <= 48; megabytes += 8) {
      fs::remove(work_ / "out.plt");
      const auto run =
          RunTectoplan(work_.path(), "", c.args, "prlimit --as=" + std::to_string(megabytes << 20));
      if (run.status == 0) {
        EXPECT_EQ(run.err, "") << c.args << " at " << megabytes << " MB";
        continue;
      }
      ++refused;
      EXPECT_EQ(run.status, c.failure) << c.args << " at " << megabytes << " MB";
      EXPECT_EQ(run.err, c.message) << c.args << " at " << megabytes << " MB";
      EXPECT_FALSE(fs::exists(work_ / "out.plt")) << c.args << " at " << megabytes << " MB";
    }
    EXPECT_GT(refused, 0) << c.args << ": memory never ran out, so nothing was tested";
  }
}

// Starts the program with args where the file system makes no unnamed files (as FUSE and vfat
// do not): open(O_TMPFILE) fails with EOPNOTSUPP, so the temporary file has a name from the start.
// SIGTERM, SIGINT and SIGHUP have their default action, whatever the test inherited.
pid_t StartWithoutUnnamedFiles(const std::vector<std::string>& args) {
  const pid_t pid = fork();
  if (pid != 0) {
    return pid;
  }
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    ::signal(signal, SIG_DFL);
  }
  const int null = open("/dev/null", O_WRONLY);
  dup2(null, STDOUT_FILENO);
  dup2(null, STDERR_FILENO);
  sock_filter filter[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_openat, 0, 3),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2])),
      BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, O_TMPFILE & ~O_DIRECTORY, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EOPNOTSUPP),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  const sock_fprog program = {static_cast<unsigned short>(std::size(filter)), filter};
  if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
      prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0) {
    _exit(126);
  }
  std::vector<char*> argv{const_cast<char*>(kProgram.c_str())};
  for (const auto& a : args) {
    argv.push_back(const_cast<char*>(a.c_str()));
  }
  argv.push_back(nullptr);
  execv(kProgram.c_str(), argv.data());
  _exit(127);
}

// Where the temporary file has a name of its own, the signals a user or a system sends to end a
// program remove it first: after each one the folder holds the old program or the new one and
// nothing else. (kill -9 cannot be caught; KillAtRandomMoments covers it.)
TEST_F(FaultInjection, CatchableSignalsLeaveNoTemporaryFile) {
  auto& random = Random();
  const std::string out = work_ / "job.plt";
  const std::vector<std::string> args = {"-A", "-I:" + work_ / "big.tcj", "-O:" + out};
  const auto begin = std::chrono::steady_clock::now();
  const int first = Wait(StartWithoutUnnamedFiles(args));
  ASSERT_NE(first, 126) << "seccomp is not allowed here";
  ASSERT_EQ(first, 0);
  const auto duration = std::chrono::steady_clock::now() - begin;
  ASSERT_EQ(ReadFile(out), big_);
  int signalled = 0;
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    for (int round = 0; round < 8; ++round) {
      WriteFile(out, kOld);
      const auto delay = std::uniform_int_distribution<std::int64_t>(
          0, std::chrono::duration_cast<std::chrono::microseconds>(duration).count())(random);
      const pid_t pid = StartWithoutUnnamedFiles(args);
      std::this_thread::sleep_for(std::chrono::microseconds(delay));
      kill(pid, signal);
      const int status = Wait(pid);
      signalled += status == 128 + signal;
      EXPECT_TRUE(status == 0 || status == 128 + signal) << status;
      const std::string now = ReadFile(out);
      EXPECT_TRUE(now == kOld || now == big_)
          << "signal " << signal << " after " << delay << " us: " << now.size() << " bytes";
      EXPECT_THAT(work_.Names(), testing::ElementsAre("big.tcj", "job.plt", "small.tcj"))
          << "signal " << signal << " after " << delay << " us";
      for (const auto& name : work_.Names()) {
        if (name.starts_with(".tectoplan-")) {
          fs::remove(work_ / name);
        }
      }
    }
  }
  std::cout << signalled << " of 24 runs ended by their signal\n";
  EXPECT_GT(signalled, 0);
}

// The exit status of pid, or -1 when it has not ended within the time (it is then killed).
int WaitWithin(pid_t pid, std::chrono::milliseconds time) {
  const auto deadline = std::chrono::steady_clock::now() + time;
  for (;;) {
    int raw = 0;
    if (waitpid(pid, &raw, WNOHANG) == pid) {
      return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    }
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      Wait(pid);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// A project or configuration file swapped for a FIFO, again and again, while runs start: each run
// ends at once, whichever it met. The file is opened before it is looked at, so no swap falls
// between the look and the open. A bounded loop: about two seconds for each file.
TEST_F(FaultInjection, SwappingAFileForAFifoHoldsNoRunUp) {
  const std::string config = work_ / "xdg/Corvana/Tectoplan";
  fs::create_directories(config);
  const struct {
    const char* what;
    std::string file;
    std::string text;
  } kCases[] = {
      {"project file", work_ / "swapped.tcj", kGutter},
      {"configuration file", config + "/Tectoplan.ini", "[Config]\r\nLocales=pl\r\n"},
  };
  setenv("XDG_CONFIG_DIRS", (work_ / "xdg").c_str(), 1);
  for (const auto& c : kCases) {
    std::atomic<bool> stop = false;
    std::thread swapper([&] {
      while (!stop) {
        WriteFile(c.file + ".r", c.text);
        rename((c.file + ".r").c_str(), c.file.c_str());
        mkfifo((c.file + ".f").c_str(), 0600);
        rename((c.file + ".f").c_str(), c.file.c_str());
      }
    });
    int runs = 0, held = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < end) {
      const int status = WaitWithin(
          Start({"-A", "-I:" + work_ / (c.file.ends_with(".tcj") ? "swapped.tcj" : "small.tcj")}),
          std::chrono::milliseconds(2000));
      held += status == -1;
      ++runs;
    }
    stop = true;
    swapper.join();
    std::cout << c.what << ": " << runs << " runs, " << held << " held up\n";
    EXPECT_EQ(held, 0) << c.what;
    EXPECT_GT(runs, 10) << c.what;
  }
  unsetenv("XDG_CONFIG_DIRS");
}

// Starts tectoplan-view with args, its standard output on out, and returns the exit status and
// what it said on standard error.
std::pair<int, std::string> ViewInto(int out, const std::vector<std::string>& args) {
  const TempFolder capture;
  std::vector<char*> argv{const_cast<char*>(kViewProgram.c_str())};
  for (const auto& a : args) {
    argv.push_back(const_cast<char*>(a.c_str()));
  }
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, (capture / "err").c_str(),
                                   O_WRONLY | O_CREAT, 0600);
  pid_t pid = -1;
  EXPECT_EQ(posix_spawn(&pid, kViewProgram.c_str(), &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  const int status = Wait(pid);
  return {status, ReadFile(capture / "err")};
}

// tectoplan-view's table that cannot be written, to a pipe whose reader has gone or to a full
// device, is one line and a failure, as tectoplan's program is; its signal would end it silently.
TEST_F(FaultInjection, ViewOutputThatCannotBeWritten) {
  const std::string program = work_ / "small.plt";
  WriteFile(program, small_);
  int gone[2];
  ASSERT_EQ(pipe(gone), 0);
  close(gone[0]);
  const auto closed = ViewInto(gone[1], {program});
  close(gone[1]);
  EXPECT_EQ(closed.first, 2);
  EXPECT_EQ(closed.second, "tectoplan-view: Unable to write to standard output: Broken pipe\n");
  const int full = open("/dev/full", O_WRONLY);
  ASSERT_GE(full, 0);
  const auto fullRun = ViewInto(full, {program});
  close(full);
  EXPECT_EQ(fullRun.first, 2);
  EXPECT_EQ(fullRun.second,
            "tectoplan-view: Unable to write to standard output: No space left on device\n");
}

// With few descriptors allowed the run either writes the program or says that it ran out of
// them, with that reason: never a reason of a descriptor it did not check. (How many the program
// needs to start at all depends on what the test's own runner leaves open.)
TEST_F(FaultInjection, FewDescriptors) {
  if (kSanitized) {
    GTEST_SKIP() << "the sanitizers' run-time needs descriptors of its own";
  }
  int refused = 0;
  for (int allowed = 3; allowed <= 12; ++allowed) {
    fs::remove(work_ / "x.plt");
    const auto run = RunTectoplan(work_.path(), kProgram, "-A -I:./small.tcj -O:./x.plt",
                                  "prlimit --nofile=" + std::to_string(allowed));
    if (run.status == 127) {
      continue;  // the loader could not open the core library: the program never started
    }
    if (run.status == 0) {
      EXPECT_EQ(ReadFile(work_ / "x.plt"), small_) << allowed;
      continue;
    }
    ++refused;
    EXPECT_EQ(run.status, 1) << allowed;
    EXPECT_THAT(run.err, testing::EndsWith(": Too many open files\n")) << allowed;
    EXPECT_FALSE(fs::exists(work_ / "x.plt")) << allowed;
  }
  EXPECT_GT(refused, 0) << "the program never ran short of descriptors, so nothing was tested";
}

// A member of a file's group rewrites it: the new program keeps the group, the mode and the
// access another user was given, so the group can still read it.
TEST_F(FaultInjection, AGroupMembersRewriteKeepsTheGroupAndTheAccess) {
  const ProgramCopy copy;  // reachable by that user
  fs::permissions(work_.path(), fs::perms(0777));
  const std::string out = work_ / "job.plt";
  WriteFile(out, kOld);
  if (chown(out.c_str(), 2001, 2002) != 0 || chmod(out.c_str(), 0660) != 0 ||
      setxattr(out.c_str(), "user.machine", "cutter 2", 8, 0) != 0) {
    GTEST_SKIP() << "needs root and extended attributes on " << work_.path();
  }
  const auto run = RunTectoplan(work_.path(), copy.program(), "-A -I:./small.tcj -O:./job.plt",
                                "setpriv --reuid=2003 --regid=2003 --groups=2002");
  ASSERT_EQ(run.status, 0) << run.err;
  struct stat st;
  ASSERT_EQ(stat(out.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 2003u);
  EXPECT_EQ(st.st_gid, 2002u);
  EXPECT_EQ(st.st_mode & 07777, 0660u);
  char value[16] = {};
  EXPECT_EQ(getxattr(out.c_str(), "user.machine", value, sizeof value), 8);
  EXPECT_STREQ(value, "cutter 2");
}

}  // namespace

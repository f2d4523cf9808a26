#include "platform/FileSystem.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/time.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string_view>
#include <thread>
#include <tuple>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::ReplaceFileContents;

constexpr uid_t kNobody = 65534;

class FileSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "tectoplan-fs-XXXXXX").string();
    folder_ = mkdtemp(pattern.data());
    fs::permissions(folder_, fs::perms::all);  // reachable for the other-user cases
  }
  void TearDown() override {
    for (const auto& entry : fs::recursive_directory_iterator(folder_)) {
      // Not every entry takes attributes (links do not): remove_all below says what stays.
      [[maybe_unused]] const int status =
          std::system(("chattr -i '" + entry.path().string() + "' 2>/dev/null").c_str());
    }
    fs::remove_all(folder_);
  }

  std::string File(const std::string& name) const { return (folder_ / name).string(); }

  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static void Write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }
  static mode_t Mode(const std::string& path) {
    struct stat st;
    EXPECT_EQ(::stat(path.c_str(), &st), 0);
    return st.st_mode & 07777;
  }
  // Names in the folder besides the given ones: left-over temporary files.
  std::vector<std::string> Leftovers(std::initializer_list<std::string> expected) const {
    std::vector<std::string> extra;
    for (const auto& entry : fs::directory_iterator(folder_)) {
      const auto name = entry.path().filename().string();
      if (std::find(expected.begin(), expected.end(), name) == expected.end()) {
        extra.push_back(name);
      }
    }
    return extra;
  }

  struct TChildResult {
    int error = -1;  // the errno value of the reason, 0 for success
    platform::TWriteRefusal refusal = platform::TWriteRefusal::None;
  };
  // Runs body in a child process (as the nobody user when asked) and returns what it produced.
  static TChildResult InChild(bool asNobody, const std::function<platform::TWriteResult()>& body) {
    int channel[2];
    EXPECT_EQ(pipe(channel), 0);
    const pid_t pid = fork();
    if (pid == 0) {
      close(channel[0]);
      if (asNobody &&
          (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
        _exit(1);
      }
      const platform::TWriteResult result = body();
      const int reply[2] = {result.reason.value(), static_cast<int>(result.refusal)};
      _exit(write(channel[1], reply, sizeof reply) == sizeof reply ? 0 : 1);
    }
    close(channel[1]);
    int reply[2] = {-1, 0};
    const bool answered = read(channel[0], reply, sizeof reply) == sizeof reply;
    close(channel[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!answered || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      return {};
    }
    return {reply[0], static_cast<platform::TWriteRefusal>(reply[1])};
  }

  fs::path folder_;
};

TEST_F(FileSystemTest, NewFileGetsTheUmaskModeAndTheContent) {
  const mode_t saved = umask(027);
  const auto result = ReplaceFileContents(File("new.tcj"), "abc\r\n");
  umask(saved);
  ASSERT_FALSE(result) << result.reason.message();
  EXPECT_EQ(Read(File("new.tcj")), "abc\r\n");
  EXPECT_EQ(Mode(File("new.tcj")), 0640u);
  EXPECT_TRUE(Leftovers({"new.tcj"}).empty());
}

TEST_F(FileSystemTest, ExistingFileKeepsItsModeAndIsReplacedWhole) {
  Write(File("job.plt"), std::string(10000, 'x'));
  fs::permissions(File("job.plt"), fs::perms(0604));
  ASSERT_FALSE(ReplaceFileContents(File("job.plt"), "short"));
  EXPECT_EQ(Read(File("job.plt")), "short");
  EXPECT_EQ(Mode(File("job.plt")), 0604u);
  EXPECT_TRUE(Leftovers({"job.plt"}).empty());
}

TEST_F(FileSystemTest, SymbolicLinkIsFollowed) {
  Write(File("real.tcj"), "old");
  fs::create_symlink("real.tcj", File("link.tcj"));
  fs::create_symlink(File("absent.tcj"), File("dangling.tcj"));
  ASSERT_FALSE(ReplaceFileContents(File("link.tcj"), "new"));
  ASSERT_FALSE(ReplaceFileContents(File("dangling.tcj"), "created"));
  EXPECT_TRUE(fs::is_symlink(File("link.tcj")));
  EXPECT_EQ(Read(File("real.tcj")), "new");
  EXPECT_EQ(Read(File("absent.tcj")), "created");
}

// The kernel's rule for links in sticky, world-writable folders, applied by the program itself:
// such a link is followed only when it belongs to the caller or to the folder's owner, so a link
// that another user plants in /tmp cannot make a run replace a file of his choosing.
TEST_F(FileSystemTest, LinksInSharedFoldersAreFollowedOnlyFromTheirOwners) {
  if (geteuid() != 0) {
    GTEST_SKIP() << "needs root to give links to another user";
  }
  const std::string victim = File("victim/target.plt");
  fs::create_directory(File("victim"));
  fs::create_directory(File("shared"));
  fs::permissions(File("shared"), fs::perms(01777));
  fs::create_directory(File("theirs"));
  fs::permissions(File("theirs"), fs::perms(01777));
  ASSERT_EQ(chown(File("theirs").c_str(), kNobody, kNobody), 0);
  fs::create_directory(File("open"));
  fs::permissions(File("open"), fs::perms(0777));
  const uid_t me = geteuid();
  const struct {
    const char* what;
    std::vector<std::tuple<std::string, std::string, uid_t>> links;  // link, target, owner
    std::string path;
    std::string refusedLink;  // "" when the path is followed
  } kCases[] = {
      {"another user's link in a sticky folder",
       {{"shared/job.plt", victim, kNobody}},
       "shared/job.plt",
       "shared/job.plt"},
      {"another user's dangling link",
       {{"shared/job.plt", File("victim/new.plt"), kNobody}},
       "shared/job.plt",
       "shared/job.plt"},
      {"another user's link to a folder on the way",
       {{"shared/dir", File("victim"), kNobody}},
       "shared/dir/target.plt",
       "shared/dir"},
      {"the caller's own link leading to another user's",
       {{"mine.plt", File("shared/job.plt"), me}, {"shared/job.plt", victim, kNobody}},
       "mine.plt",
       "shared/job.plt"},
      {"the caller's own link in a sticky folder",
       {{"shared/job.plt", victim, me}},
       "shared/job.plt",
       ""},
      {"the folder owner's link", {{"theirs/job.plt", victim, kNobody}}, "theirs/job.plt", ""},
      {"another user's link in a folder without the sticky bit",
       {{"open/job.plt", victim, kNobody}},
       "open/job.plt",
       ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Write(victim, "victim");
    for (const auto& [link, target, owner] : c.links) {
      fs::remove(File(link));
      fs::create_symlink(target, File(link));
      ASSERT_EQ(lchown(File(link).c_str(), owner, owner), 0);
    }
    const auto result = ReplaceFileContents(File(c.path), "new");
    if (c.refusedLink.empty()) {
      EXPECT_FALSE(result) << result.reason.message();
      EXPECT_EQ(Read(victim), "new");
    } else {
      EXPECT_EQ(result.reason, std::errc::permission_denied);
      EXPECT_EQ(result.refusal, platform::TWriteRefusal::LinkInSharedFolder);
      EXPECT_EQ(result.link, File(c.refusedLink));
      EXPECT_EQ(Read(victim), "victim");
      EXPECT_FALSE(fs::exists(File("victim/new.plt")));
    }
    for (const auto& link : c.links) {
      fs::remove(File(std::get<0>(link)));
    }
  }
}

TEST_F(FileSystemTest, MissingFolderFails) {
  EXPECT_EQ(ReplaceFileContents(File("nowhere/job.plt"), "x").reason,
            std::errc::no_such_file_or_directory);
}

TEST_F(FileSystemTest, ImmutableFileIsNeitherWrittenNorReplaced) {
  Write(File("locked.plt"), "old program");
  if (std::system(("chattr +i '" + File("locked.plt") + "' 2>/dev/null").c_str()) != 0) {
    GTEST_SKIP() << "this file system has no immutable attribute";
  }
  EXPECT_EQ(ReplaceFileContents(File("locked.plt"), "new").reason,
            std::errc::operation_not_permitted);
  EXPECT_EQ(Read(File("locked.plt")), "old program");
  EXPECT_TRUE(Leftovers({"locked.plt"}).empty());
}

// The folder lets the other user create files, but the file itself is not his to write: a rename
// over it would succeed, and must not happen.
TEST_F(FileSystemTest, ReadOnlyFileOfAnotherUserIsNotReplaced) {
  if (geteuid() != 0) {
    GTEST_SKIP() << "needs root to act as another user";
  }
  Write(File("theirs.tcj"), "old");
  fs::permissions(File("theirs.tcj"), fs::perms(0644));
  const std::string path = File("theirs.tcj");
  EXPECT_EQ(InChild(true, [&] { return ReplaceFileContents(path, "new"); }).error, EACCES);
  EXPECT_EQ(Read(path), "old");
  EXPECT_TRUE(Leftovers({"theirs.tcj"}).empty());
}

// The reverse: a file the user may write, in a folder that takes no new file. It cannot be
// replaced in one step, and rewriting it in place could leave half of it: it is refused, whatever
// keeps the folder from taking the file.
TEST_F(FileSystemTest, ExistingFileInAFolderThatTakesNoNewFileIsRefused) {
  if (geteuid() != 0) {
    GTEST_SKIP() << "needs root to act as another user, lock a folder or mount";
  }
  const std::string old = "old content, longer";
  const struct {
    const char* what;
    const char* lock;    // shell command on the folder D
    const char* unlock;  // shell command that undoes it, or ""
    bool fileInTheLock;  // the file is written after the lock (into the mount)
    bool asNobody;
    int error;
  } kCases[] = {
      {"no write permission", "chmod 0755 D", "", false, true, EACCES},
      {"immutable folder", "chattr +i D", "chattr -i D", false, false, EPERM},
      {"no free inode", "mount -t tmpfs -o size=1m,nr_inodes=2 tmpfs D", "umount D", true, false,
       ENOSPC},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const std::string folder = File("locked");
    const std::string path = folder + "/mine.tcj";
    fs::create_directory(folder);
    auto shell = [&](std::string line) {
      line.replace(line.find(" D"), 2, " '" + folder + "'");
      return std::system((line + " 2>/dev/null").c_str()) == 0;
    };
    if (!c.fileInTheLock) {
      Write(path, old);
      ASSERT_EQ(chown(path.c_str(), kNobody, kNobody), 0);
    }
    if (!shell(c.lock)) {
      // Not in GoogleTest's words for a skipped test: ctest would count the whole test as
      // skipped and miss a failure of the other rows.
      std::cout << "not run here: " << c.what << ": '" << c.lock << "' is not allowed\n";
      fs::remove_all(folder);
      continue;
    }
    if (c.fileInTheLock) {
      Write(path, old);
    }
    const auto result = InChild(c.asNobody, [&] { return ReplaceFileContents(path, "new"); });
    EXPECT_EQ(result.error, c.error);
    EXPECT_EQ(result.refusal, platform::TWriteRefusal::FolderTakesNoNewFile);
    // A new name in the same folder meets the folder's own refusal, not this one.
    const auto fresh =
        InChild(c.asNobody, [&] { return ReplaceFileContents(folder + "/other.tcj", "x"); });
    EXPECT_EQ(fresh.error, c.error);
    EXPECT_EQ(fresh.refusal, platform::TWriteRefusal::None);
    EXPECT_EQ(Read(path), old);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
    if (*c.unlock != '\0') {
      shell(c.unlock);
    }
    fs::remove_all(folder);
  }
}

TEST_F(FileSystemTest, FileSizeLimitFailsTheWriteAndKeepsTheOldFile) {
  const std::string path = File("big.plt");
  Write(path, "old");
  const int error = InChild(false, [&] {
                      const rlimit limit{100, 100};
                      setrlimit(RLIMIT_FSIZE, &limit);
                      return ReplaceFileContents(path, std::string(1000, 'y'));
                    }).error;
  EXPECT_EQ(error, EFBIG);
  EXPECT_EQ(Read(path), "old");
  EXPECT_TRUE(Leftovers({"big.plt"}).empty());
}

// A pipe nobody reads from would make the write wait for ever: it is refused at once.
TEST_F(FileSystemTest, PipeWithoutAReaderIsRefusedAtOnce) {
  const std::string fifo = File("pipe");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  fs::create_symlink("pipe", File("link"));
  for (const std::string& path : {fifo, File("link")}) {
    const auto result = ReplaceFileContents(path, "nobody listens");
    EXPECT_EQ(result.reason, std::errc::no_such_device_or_address) << path;
    EXPECT_EQ(result.refusal, platform::TWriteRefusal::PipeWithoutReader) << path;
  }
  EXPECT_TRUE(fs::is_fifo(fifo));
}

// The content gets its name only when it is complete, for another user too: the unnamed file is
// linked through /proc/self/fd, which the kernel allows to every user.
TEST_F(FileSystemTest, AnotherUserReplacesHisFileLeavingNothingElse) {
  if (geteuid() != 0) {
    GTEST_SKIP() << "needs root to act as another user";
  }
  fs::create_directory(File("his"));
  ASSERT_EQ(chown(File("his").c_str(), kNobody, kNobody), 0);
  const std::string path = File("his/job.plt");
  EXPECT_EQ(InChild(true, [&] { return ReplaceFileContents(path, "first"); }).error, 0);
  EXPECT_EQ(InChild(true, [&] { return ReplaceFileContents(path, "second"); }).error, 0);
  EXPECT_EQ(Read(path), "second");
  struct stat st;
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, kNobody);
  EXPECT_EQ(std::distance(fs::directory_iterator(File("his")), fs::directory_iterator()), 1);
}

TEST_F(FileSystemTest, DevicesAndPipesAreWrittenDirectly) {
  EXPECT_FALSE(ReplaceFileContents("/dev/null", "x"));
  const std::string fifo = File("pipe");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_FALSE(ReplaceFileContents(fifo, "through the pipe"));
  char buffer[64] = {};
  EXPECT_EQ(read(reader, buffer, sizeof buffer), 16);
  EXPECT_STREQ(buffer, "through the pipe");
  close(reader);
}

// Everything read from fd until its writers are gone.
std::string ReadToEnd(int fd) {
  std::string all;
  char buffer[4096];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) {
    all.append(buffer, static_cast<std::size_t>(n));
  }
  return all;
}

// A text and its ending go out as two parts, never joined into a copy: the target holds them one
// after the other, empty parts included.
TEST_F(FileSystemTest, PartsAreWrittenOneAfterTheOther) {
  const std::string large(2 << 20, 'x');
  const std::string_view parts[] = {"", "IN;\r\n", large, "", "PU;\r\n", "\r\n"};
  const std::string whole = std::string("IN;\r\n") + large + "PU;\r\n\r\n";

  Write(File("job.plt"), "old program");
  ASSERT_FALSE(ReplaceFileContents(File("job.plt"), parts));
  EXPECT_EQ(Read(File("job.plt")), whole);
  ASSERT_FALSE(ReplaceFileContents(File("new.plt"), parts));
  EXPECT_EQ(Read(File("new.plt")), whole);
  const std::string_view nothing[] = {"", ""};
  ASSERT_FALSE(ReplaceFileContents(File("empty.plt"), nothing));
  EXPECT_EQ(Read(File("empty.plt")), "");

  // A pipe whose reader is slow while signals keep arriving: a write that a signal interrupts
  // returns what it took so far, part way through a part, and the rest must follow from there.
  const std::string fifo = File("pipe");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  fcntl(reader, F_SETFL, 0);  // blocking from here on
  // A writer of the test's own, open until the run is over: without one, a read before the run
  // opens the pipe would see its end at once.
  const int holder = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
  ASSERT_GE(holder, 0);
  struct sigaction tick = {};
  tick.sa_handler = [](int) {};  // no SA_RESTART: the signal cuts the write short
  struct sigaction saved;
  ASSERT_EQ(sigaction(SIGALRM, &tick, &saved), 0);
  // A writer that goes wrong writes more than the whole: the reader then stops and leaves, and
  // the writer gets EPIPE instead of going on for ever.
  struct sigaction ignore = {};
  ignore.sa_handler = SIG_IGN;
  struct sigaction savedPipe;
  ASSERT_EQ(sigaction(SIGPIPE, &ignore, &savedPipe), 0);
  std::string received;
  std::thread drain([&] {
    sigset_t alarm;
    sigemptyset(&alarm);
    sigaddset(&alarm, SIGALRM);
    pthread_sigmask(SIG_BLOCK, &alarm, nullptr);  // the writer gets the signals
    char buffer[4096];
    for (ssize_t n;
         received.size() <= whole.size() && (n = read(reader, buffer, sizeof buffer)) > 0;) {
      received.append(buffer, static_cast<std::size_t>(n));
      std::this_thread::sleep_for(std::chrono::microseconds(20));
    }
    close(reader);
  });
  itimerval every = {{0, 300}, {0, 300}};
  setitimer(ITIMER_REAL, &every, nullptr);
  const auto result = ReplaceFileContents(fifo, parts);
  itimerval off = {};
  setitimer(ITIMER_REAL, &off, nullptr);
  sigaction(SIGALRM, &saved, nullptr);
  close(holder);
  drain.join();
  sigaction(SIGPIPE, &savedPipe, nullptr);
  EXPECT_FALSE(result) << result.reason.message();
  EXPECT_EQ(received.size(), whole.size());
  EXPECT_TRUE(received == whole);

  // Standard output, in a child whose standard output is a pipe.
  int channel[2];
  ASSERT_EQ(pipe(channel), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    close(channel[0]);
    dup2(channel[1], STDOUT_FILENO);
    close(channel[1]);
    _exit(platform::WriteStandardOutput(parts) ? 1 : 0);
  }
  close(channel[1]);
  EXPECT_EQ(ReadToEnd(channel[0]), whole);
  close(channel[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// Only a regular file is read; the path is opened without waiting, so that a FIFO without a
// writer, or a device, is named for what it is at once.
TEST_F(FileSystemTest, ReadRegularFileReadsOnlyRegularFiles) {
  using platform::TFileKind;
  Write(File("x"), "12345");
  ASSERT_EQ(mkfifo(File("pipe").c_str(), 0600), 0);
  const std::string socketPath = File("socket");
  const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  socketPath.copy(address.sun_path, sizeof address.sun_path - 1);
  ASSERT_EQ(bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  const std::error_code none;
  const struct {
    const char* name;
    std::string path;
    std::size_t limit;
    std::error_code reason;
    TFileKind kind;
    std::string content;
  } kCases[] = {
      {"a file of exactly the limit", File("x"), 5, none, TFileKind::Regular, "12345"},
      {"a file one byte above it", File("x"), 4, std::make_error_code(std::errc::file_too_large),
       TFileKind::Regular, ""},
      {"a missing file", File("missing"), 100,
       std::make_error_code(std::errc::no_such_file_or_directory), TFileKind::Regular, ""},
      {"a folder", folder_.string(), 100, std::make_error_code(std::errc::is_a_directory),
       TFileKind::Folder, ""},
      {"a FIFO without a writer", File("pipe"), 100, none, TFileKind::Fifo, ""},
      {"a device that never ends", "/dev/zero", 100, none, TFileKind::Device, ""},
      {"a socket", socketPath, 100, none, TFileKind::Other, ""},
  };
  for (const auto& c : kCases) {
    std::string out = "old";
    const platform::TReadResult result = platform::ReadRegularFile(c.path, out, c.limit);
    EXPECT_EQ(result.reason, c.reason) << c.name;
    EXPECT_EQ(result.kind, c.kind) << c.name;
    EXPECT_EQ(static_cast<bool>(result), c.content.empty()) << c.name;
    EXPECT_EQ(out, c.content) << c.name;
  }
  close(sock);
}

// A name of one of the process's descriptors is written to the descriptor as it stands: at its
// offset, appending where it appends, and to a file that no name leads to any more. Nothing is
// renamed over the file it is open on.
TEST_F(FileSystemTest, DescriptorNamesAreWrittenToTheirDescriptors) {
  const struct {
    const char* what;
    std::function<std::string(int fd)> name;
  } kCases[] = {
      {"/dev/fd/N", [](int fd) { return "/dev/fd/" + std::to_string(fd); }},
      {"/proc/self/fd/N", [](int fd) { return "/proc/self/fd/" + std::to_string(fd); }},
      {"a link to /dev/fd/N",
       [this](int fd) {
         fs::remove(File("link"));
         fs::create_symlink("/dev/fd/" + std::to_string(fd), File("link"));
         return File("link");
       }},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Write(File("log.txt"), "LOG\n");
    struct stat before;
    ASSERT_EQ(stat(File("log.txt").c_str(), &before), 0);
    const int appending = open(File("log.txt").c_str(), O_WRONLY | O_APPEND);
    ASSERT_GE(appending, 0);
    EXPECT_FALSE(ReplaceFileContents(c.name(appending), "program\n"));
    close(appending);
    EXPECT_EQ(Read(File("log.txt")), "LOG\nprogram\n");
    struct stat after;
    ASSERT_EQ(stat(File("log.txt").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the file was replaced";

    // A file removed while open: the descriptor takes the data, no file appears.
    const int gone = open(File("gone").c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(gone, 0);
    fs::remove(File("gone"));
    EXPECT_FALSE(ReplaceFileContents(c.name(gone), "kept"));
    char buffer[8] = {};
    EXPECT_EQ(pread(gone, buffer, sizeof buffer, 0), 4);
    EXPECT_STREQ(buffer, "kept");
    close(gone);
    EXPECT_TRUE(Leftovers({"log.txt", "link"}).empty());
  }
  // A descriptor that is not open has no name to write to.
  EXPECT_EQ(ReplaceFileContents("/dev/fd/999", "x").reason, std::errc::no_such_file_or_directory);
  // Standard output by its name, in a child whose standard output appends to a file.
  Write(File("out.txt"), "before\n");
  const pid_t pid = fork();
  if (pid == 0) {
    const int out = open(File("out.txt").c_str(), O_WRONLY | O_APPEND);
    dup2(out, STDOUT_FILENO);
    _exit(ReplaceFileContents("/dev/stdout", "after\n") ? 1 : 0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(Read(File("out.txt")), "before\nafter\n");
}

// The kernel's rule for FIFOs in sticky, world-writable folders (fs.protected_fifos), applied by
// the program itself: another user's FIFO or device there is neither opened nor written, with or
// without a reader; the caller's own and the folder owner's are written as usual.
TEST_F(FileSystemTest, FifosInSharedFoldersAreWrittenOnlyFromTheirOwners) {
  if (geteuid() != 0) {
    GTEST_SKIP() << "needs root to give a FIFO to another user";
  }
  fs::create_directory(File("shared"));
  fs::permissions(File("shared"), fs::perms(01777));
  fs::create_directory(File("theirs"));
  fs::permissions(File("theirs"), fs::perms(01777));
  ASSERT_EQ(chown(File("theirs").c_str(), kNobody, kNobody), 0);
  const struct {
    const char* what;
    std::string path;
    uid_t owner;
    bool device;
    bool refused;
  } kCases[] = {
      {"another user's FIFO", "shared/job.plt", kNobody, false, true},
      {"another user's device", "shared/dev", kNobody, true, true},
      {"the caller's own FIFO", "shared/mine.plt", geteuid(), false, false},
      {"the folder owner's FIFO", "theirs/job.plt", kNobody, false, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const std::string path = File(c.path);
    if (c.device) {
      ASSERT_EQ(mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);  // as /dev/null
    } else {
      ASSERT_EQ(mkfifo(path.c_str(), 0666), 0);
    }
    ASSERT_EQ(chown(path.c_str(), c.owner, c.owner), 0);
    const int reader = c.device ? -1 : open(path.c_str(), O_RDONLY | O_NONBLOCK);
    const auto result = ReplaceFileContents(path, "program");
    char buffer[16] = {};
    const ssize_t got = reader >= 0 ? read(reader, buffer, sizeof buffer) : 0;
    if (c.refused) {
      EXPECT_EQ(result.reason, std::errc::permission_denied);
      EXPECT_EQ(result.refusal, platform::TWriteRefusal::ForeignFifoInSharedFolder);
      EXPECT_EQ(result.link, path);
      EXPECT_LE(got, 0) << "the other user got " << buffer;
    } else {
      EXPECT_FALSE(result) << result.reason.message();
      EXPECT_EQ(std::string(buffer), "program");
    }
    if (reader >= 0) {
      close(reader);
    }
  }
}

// A replaced file keeps what the caller may keep of it: as root everything; as a member of the
// file's group the group (so the group can still read it), its ACL and other attributes, and the
// set-group-ID bit, but not the owner, and so not the set-user-ID bit; as a stranger neither.
TEST_F(FileSystemTest, ReplacedFileKeepsWhatTheCallerMayKeep) {
  if (geteuid() != 0) {
    GTEST_SKIP() << "needs root to give files away and act as other users";
  }
  // An ACL that lets user 2002 read the file: owner rw, user 2002 r, group rw, mask rw, other -.
  const struct {
    std::uint16_t tag, perm;
    std::uint32_t id;
  } kEntries[] = {{0x01, 6, ~0u}, {0x02, 4, 2002}, {0x04, 6, ~0u}, {0x10, 6, ~0u}, {0x20, 0, ~0u}};
  std::string acl("\x02\x00\x00\x00", 4);
  for (const auto& e : kEntries) {
    acl.append(reinterpret_cast<const char*>(&e.tag), 2);
    acl.append(reinterpret_cast<const char*>(&e.perm), 2);
    acl.append(reinterpret_cast<const char*>(&e.id), 4);
  }
  constexpr gid_t kGroup = 2002;
  const struct {
    const char* who;
    uid_t uid;
    std::vector<gid_t> groups;
    mode_t mode;
    uid_t owner;
    gid_t group;
    mode_t after;
  } kCases[] = {
      {"root", 0, {}, 06660, 2001, kGroup, 06660},
      {"a member of the group", 2003, {kGroup}, 02666, 2003, kGroup, 02666},
      {"a stranger", 2003, {}, 06666, 2003, 2003, 0666},
  };
  const std::string path = File("job.plt");
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.who);
    Write(path, "old");
    ASSERT_EQ(chown(path.c_str(), 2001, kGroup), 0);
    ASSERT_EQ(chmod(path.c_str(), c.mode), 0);
    if (setxattr(path.c_str(), "user.note", "kept", 4, 0) != 0 ||
        setxattr(path.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0) {
      GTEST_SKIP() << "the file system of " << folder_ << " has no extended attributes or ACLs";
    }
    ASSERT_EQ(chmod(path.c_str(), c.mode), 0);  // the ACL's mask took the group bits
    const auto aclOf = [&] {
      std::string value(acl.size() + 16, '\0');
      const ssize_t size =
          getxattr(path.c_str(), "system.posix_acl_access", value.data(), value.size());
      return value.substr(0, size < 0 ? 0 : static_cast<std::size_t>(size));
    };
    const std::string aclBefore = aclOf();
    ASSERT_EQ(aclBefore.size(), acl.size());
    const pid_t pid = fork();
    if (pid == 0) {
      if (c.uid != 0 && (setgroups(c.groups.size(), c.groups.data()) != 0 || setgid(c.uid) != 0 ||
                         setuid(c.uid) != 0)) {
        _exit(2);
      }
      _exit(ReplaceFileContents(path, "new") ? 1 : 0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(Read(path), "new");
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, c.owner);
    EXPECT_EQ(st.st_gid, c.group);
    EXPECT_EQ(st.st_mode & 07777, c.after);
    char note[8] = {};
    EXPECT_EQ(getxattr(path.c_str(), "user.note", note, sizeof note), 4);
    EXPECT_EQ(aclOf(), aclBefore);
    EXPECT_TRUE(Leftovers({"job.plt"}).empty());
  }
}

}  // namespace

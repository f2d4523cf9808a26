#include "platform/FileSystem.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <sys/vfs.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <deque>
#include <iterator>
#include <mutex>
#include <string_view>
#include <vector>

namespace platform {

namespace {

std::error_code LastError() {
  return {errno, std::generic_category()};
}

std::error_code Error(int code) {
  return {code, std::generic_category()};
}

// Closes a descriptor when it goes out of scope.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd = -1) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() { Close(); }
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  void Reset(int fd) {
    Close();
    fd_ = fd;
  }
  // Hands the descriptor over to the caller, who closes it.
  int Release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }
  int Close() {
    int result = 0;
    if (fd_ >= 0) {
      result = ::close(fd_);
      fd_ = -1;
    }
    return result;
  }

 private:
  int fd_;
};

// Writes the parts one after the other with as few calls as the kernel allows (writev), going on
// after a partial write where it stopped.
std::error_code WriteAll(int fd, std::span<const std::string_view> parts) {
  constexpr std::size_t kMostAtOnce = 64;  // well below IOV_MAX (1024 on Linux)
  std::size_t next = 0;                    // the first part not yet written whole
  std::size_t done = 0;                    // bytes of parts[next] already written
  while (next < parts.size()) {
    iovec pieces[kMostAtOnce];
    std::size_t count = 0;
    for (std::size_t i = next; i < parts.size() && count < kMostAtOnce; ++i) {
      const std::string_view part = i == next ? parts[i].substr(done) : parts[i];
      if (!part.empty()) {
        pieces[count++] = {const_cast<char*>(part.data()), part.size()};
      }
    }
    if (count == 0) {
      return {};
    }
    const ssize_t written = ::writev(fd, pieces, static_cast<int>(count));
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      return LastError();
    }
    // Step past what was written: whole parts first, then into the part where it stopped.
    std::size_t left = static_cast<std::size_t>(written);
    while (next < parts.size()) {
      const std::size_t rest = parts[next].size() - done;
      if (left < rest) {
        done += left;
        break;
      }
      left -= rest;
      ++next;
      done = 0;
    }
  }
  return {};
}

// A file-size limit must make write() fail with EFBIG instead of killing the process.
void IgnoreFileSizeSignal() {
  static std::once_flag once;
  std::call_once(once, [] { ::signal(SIGXFSZ, SIG_IGN); });
}

mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// The final step of a path: the folder (opened as a path, with every link on the way checked)
// and the name in it, or the object itself where only the kernel can follow the last link, or
// one of the process's own descriptors that the path names.
struct TResolved {
  FileDescriptor folder;
  std::string name;
  FileDescriptor opened;
  int descriptor = -1;
  std::string shown;  // the folder and name as walked, for messages
};

std::deque<std::string> SplitPath(std::string_view path) {
  std::deque<std::string> parts;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    if (!part.empty()) {
      parts.emplace_back(part);
    }
    if (slash == std::string_view::npos) {
      break;
    }
    path.remove_prefix(slash + 1);
  }
  return parts;
}

// The kernel's rules for links and FIFOs in shared folders (fs.protected_symlinks and
// fs.protected_fifos), applied whatever the settings: in a sticky, world-writable folder a link is
// followed, and a FIFO or device written to, only when it belongs to the caller or to the
// folder's owner. So nobody can plant a link there that makes the program replace a file of his
// choice with the caller's rights, nor a FIFO that hands him the program or holds the run up.
bool MayUse(int folder, const struct stat& object) {
  struct stat st;
  if (::fstat(folder, &st) != 0) {
    return false;
  }
  if ((st.st_mode & S_ISVTX) == 0 || (st.st_mode & S_IWOTH) == 0) {
    return true;
  }
  return object.st_uid == ::geteuid() || object.st_uid == st.st_uid;
}

bool IsFifoOrDevice(mode_t mode) {
  return S_ISFIFO(mode) || S_ISCHR(mode) || S_ISBLK(mode);
}

// path/name, as shown in messages.
std::string Join(const std::string& path, const std::string& name) {
  if (path.empty()) {
    return name;
  }
  return path.back() == '/' ? path + name : path + "/" + name;
}

bool InProcFileSystem(int folder) {
  struct statfs fs;
  return ::fstatfs(folder, &fs) == 0 && fs.f_type == PROC_SUPER_MAGIC;
}

// True when folder is the process's own descriptor folder (/proc/self/fd, or the calling
// thread's, which /proc/thread-self/fd names): its entries are the descriptors the process has
// open.
bool IsOwnDescriptorFolder(int folder) {
  struct stat st;
  if (::fstat(folder, &st) != 0) {
    return false;
  }
  for (const char* own : {"/proc/self/fd", "/proc/thread-self/fd"}) {
    struct stat ownSt;
    if (::stat(own, &ownSt) == 0 && ownSt.st_dev == st.st_dev && ownSt.st_ino == st.st_ino) {
      return true;
    }
  }
  return false;
}

// The descriptor number a name of the descriptor folder stands for, or -1.
int DescriptorNumber(std::string_view name) {
  if (name.empty() || name.size() > 9) {
    return -1;
  }
  int number = 0;
  for (const char c : name) {
    if (c < '0' || c > '9') {
      return -1;
    }
    number = number * 10 + (c - '0');
  }
  return number;
}

std::error_code ReadLink(int folder, const std::string& name, std::string& target) {
  std::vector<char> buffer(256);
  for (;;) {
    const ssize_t n = ::readlinkat(folder, name.c_str(), buffer.data(), buffer.size());
    if (n < 0) {
      return LastError();
    }
    if (static_cast<std::size_t>(n) < buffer.size()) {
      target.assign(buffer.data(), static_cast<std::size_t>(n));
      return {};
    }
    buffer.resize(buffer.size() * 2);
  }
}

// Walks path one name at a time, as the kernel would, so that every symbolic link on the way is
// seen and checked, and the folder found is the one that is then written: nothing on the way can
// be swapped for a link between the check and the write.
TWriteResult Resolve(const std::string& path, TResolved& out) {
  if (path.empty()) {
    return {Error(ENOENT)};
  }
  constexpr int kFolderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;
  const bool absolute = path.front() == '/';
  FileDescriptor folder(::open(absolute ? "/" : ".", kFolderFlags));
  if (!folder.valid()) {
    return {LastError()};
  }
  std::string shown = absolute ? "/" : "";  // the folder's path as walked, for messages
  std::deque<std::string> parts = SplitPath(path);
  bool mustBeFolder = path.back() == '/';
  int links = 0;
  while (!parts.empty()) {
    const std::string name = std::move(parts.front());
    parts.pop_front();
    const bool last = parts.empty();
    if (name == ".") {
      if (last) {
        return {Error(EISDIR)};
      }
      continue;
    }
    struct stat st;
    if (::fstatat(folder.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno == ENOENT && last && !mustBeFolder) {
        out.folder.Reset(folder.Release());
        out.name = name;
        out.shown = Join(shown, name);
        return {};
      }
      return {LastError()};
    }
    if (S_ISLNK(st.st_mode)) {
      if (++links > 40) {
        return {Error(ELOOP)};
      }
      if (!MayUse(folder.get(), st)) {
        return {Error(EACCES), TWriteRefusal::LinkInSharedFolder, Join(shown, name)};
      }
      // A name of one of the process's own descriptors (/dev/stdout leads here too) stands for
      // the descriptor as it is open, at its offset and with its flags: opening the name again
      // would start a new reading of whatever it is open on, and replacing would put a new file
      // in place of the one the caller's shell appends to.
      if (last && !mustBeFolder && InProcFileSystem(folder.get()) &&
          IsOwnDescriptorFolder(folder.get())) {
        if (const int number = DescriptorNumber(name); number >= 0) {
          // The walk's own descriptor of this folder is none of the caller's.
          if (number == folder.get() || ::fcntl(number, F_GETFD) < 0) {
            return {Error(EBADF)};
          }
          out.descriptor = number;
          return {};
        }
      }
      // The links of /proc (a descriptor's /proc/self/fd/N, a pipe's "pipe:[N]") lead to objects
      // that may have no path at all; only the kernel can follow them.
      struct stat object;
      if (InProcFileSystem(folder.get()) &&
          ::fstatat(folder.get(), name.c_str(), &object, 0) == 0 && !S_ISREG(object.st_mode)) {
        if (S_ISDIR(object.st_mode)) {
          folder.Reset(::openat(folder.get(), name.c_str(), kFolderFlags));
          if (!folder.valid()) {
            return {LastError()};
          }
          shown = Join(shown, name);
          continue;
        }
        if (!last || mustBeFolder) {
          return {Error(ENOTDIR)};
        }
        out.opened.Reset(
            ::openat(folder.get(), name.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        if (!out.opened.valid()) {
          return {LastError(),
                  errno == ENXIO ? TWriteRefusal::PipeWithoutReader : TWriteRefusal::None};
        }
        return {};
      }
      std::string target;
      if (auto ec = ReadLink(folder.get(), name, target)) {
        return {ec};
      }
      if (target.empty()) {
        return {Error(ENOENT)};
      }
      if (last && target.back() == '/') {
        mustBeFolder = true;
      }
      std::deque<std::string> more = SplitPath(target);
      parts.insert(parts.begin(), more.begin(), more.end());
      if (target.front() == '/') {
        folder.Reset(::open("/", kFolderFlags));
        if (!folder.valid()) {
          return {LastError()};
        }
        shown.assign(1, '/');  // as = "/", on which g++ 12 warns -Wrestrict wrongly
      }
      if (parts.empty()) {
        return {Error(EISDIR)};  // a link to "/"
      }
      continue;
    }
    if (S_ISDIR(st.st_mode)) {
      if (last) {
        return {Error(EISDIR)};
      }
      folder.Reset(::openat(folder.get(), name.c_str(), kFolderFlags | O_NOFOLLOW));
      if (!folder.valid()) {
        return {LastError()};
      }
      shown = Join(shown, name);
      continue;
    }
    if (!last || mustBeFolder) {
      return {Error(ENOTDIR)};
    }
    if (IsFifoOrDevice(st.st_mode) && !MayUse(folder.get(), st)) {
      return {Error(EACCES), TWriteRefusal::ForeignFifoInSharedFolder, Join(shown, name)};
    }
    out.folder.Reset(folder.Release());
    out.name = name;
    out.shown = Join(shown, name);
    return {};
  }
  return {Error(EISDIR)};  // the path names "/" itself
}

// A pipe, terminal or device takes the data as it comes; it was opened without waiting for a
// reader, and waits like any writer of a pipe from here on.
std::error_code WriteToStream(FileDescriptor& fd, std::span<const std::string_view> data) {
  const int flags = ::fcntl(fd.get(), F_GETFL);
  if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
    return LastError();
  }
  if (auto ec = WriteAll(fd.get(), data)) {
    return ec;
  }
  return fd.Close() == 0 ? std::error_code{} : LastError();
}

std::string TemporaryName() {
  static constexpr char kLetters[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  unsigned char random[8] = {};
  if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
    // Without the kernel's generator the name only has to differ from the names tried before.
    static unsigned counter = 0;
    const unsigned long seed = static_cast<unsigned long>(::getpid()) * 7919u + ++counter;
    for (std::size_t i = 0; i < sizeof random; ++i) {
      random[i] = static_cast<unsigned char>(seed >> (i * 5));
    }
  }
  std::string name = ".tectoplan-";
  for (const unsigned char r : random) {
    name += kLetters[r % (sizeof kLetters - 1)];
  }
  return name;
}

// Runs attempt with new hidden names until one is free: an attempt that fails with EEXIST met a
// name in use and is tried again with another. name holds the name that worked, else nothing.
template <typename TAttempt>
std::error_code WithFreshName(std::string& name, TAttempt attempt) {
  for (int tries = 0; tries < 100; ++tries) {
    name = TemporaryName();
    if (attempt(name)) {
      return {};
    }
    if (errno != EEXIST) {
      name.clear();
      return LastError();
    }
  }
  name.clear();
  return Error(EEXIST);
}

// Gives the unnamed temporary file fd a hidden name in folder. /proc/self/fd/N with
// AT_SYMLINK_FOLLOW works for every user; AT_EMPTY_PATH, where /proc is missing, only for
// privileged ones on older kernels.
std::error_code LinkTemporary(int fd, int folder, std::string& name) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  return WithFreshName(name, [&](const std::string& tried) {
    if (::linkat(AT_FDCWD, self.c_str(), folder, tried.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      return true;
    }
    return errno == ENOENT && ::linkat(fd, "", folder, tried.c_str(), AT_EMPTY_PATH) == 0;
  });
}

// A new file for the content: unnamed (O_TMPFILE) where the file system allows it, so that a
// killed process leaves nothing behind; otherwise a hidden name of its own. name stays empty for
// an unnamed file.
std::error_code CreateTemporary(int folder, FileDescriptor& fd, std::string& name) {
  name.clear();
  fd.Reset(::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
  if (fd.valid()) {
    return {};
  }
  // A file system or kernel without unnamed files says so in one of these ways; any other error
  // is the folder refusing a new file, which a named file would meet as well.
  if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
    return LastError();
  }
  return WithFreshName(name, [&](const std::string& tried) {
    fd.Reset(::openat(folder, tried.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                      0600));
    return fd.valid();
  });
}

// The named temporary file of the replacement in progress, for the signal handler below. A
// process replaces one file at a time; the slot is plain data, as a handler may only read such.
constexpr int kCleanedUpSignals[] = {SIGTERM, SIGINT, SIGHUP};
int gWatchedFolder = -1;
char gWatchedName[64];
volatile sig_atomic_t gWatching = 0;

extern "C" void RemoveTemporaryAndEnd(int signal) {
  if (gWatching != 0) {
    ::unlinkat(gWatchedFolder, gWatchedName, 0);
  }
  // The signal then ends the process as it would have without the handler: it is held back while
  // the handler runs and is delivered, with its default action, when the handler returns.
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  ::sigaction(signal, &fallback, nullptr);
  ::raise(signal);
}

// While a replacement's temporary file has a name, SIGTERM, SIGINT and SIGHUP remove it before
// they end the process, so that only kill -9 can leave it behind. Signals that the process
// ignores or handles itself are left alone.
class TTemporaryWatch {
 public:
  TTemporaryWatch() {
    for (std::size_t i = 0; i < std::size(kCleanedUpSignals); ++i) {
      struct sigaction handler {};
      handler.sa_handler = RemoveTemporaryAndEnd;
      sigemptyset(&handler.sa_mask);
      installed_[i] = ::sigaction(kCleanedUpSignals[i], nullptr, &old_[i]) == 0 &&
                      old_[i].sa_handler == SIG_DFL &&
                      ::sigaction(kCleanedUpSignals[i], &handler, nullptr) == 0;
    }
  }
  TTemporaryWatch(const TTemporaryWatch&) = delete;
  TTemporaryWatch& operator=(const TTemporaryWatch&) = delete;
  ~TTemporaryWatch() {
    Forget();
    for (std::size_t i = 0; i < std::size(kCleanedUpSignals); ++i) {
      if (installed_[i]) {
        ::sigaction(kCleanedUpSignals[i], &old_[i], nullptr);
      }
    }
  }

  // Runs name (which gives the temporary file its name, or leaves it unnamed) with the signals
  // held back, and watches the name it gave: no signal falls between the name and the watch.
  template <typename TNaming>
  std::error_code Name(int folder, std::string& name, TNaming naming) {
    sigset_t signals, old;
    sigemptyset(&signals);
    for (const int signal : kCleanedUpSignals) {
      sigaddset(&signals, signal);
    }
    ::pthread_sigmask(SIG_BLOCK, &signals, &old);
    const std::error_code ec = naming();
    if (!ec && !name.empty() && name.size() < sizeof gWatchedName && gWatching == 0) {
      std::memcpy(gWatchedName, name.c_str(), name.size() + 1);
      gWatchedFolder = folder;
      gWatching = 1;
      watching_ = true;
    }
    ::pthread_sigmask(SIG_SETMASK, &old, nullptr);
    return ec;
  }

  // The name is gone: renamed over the target, or removed.
  void Forget() {
    if (watching_) {
      gWatching = 0;
      watching_ = false;
    }
  }

 private:
  struct sigaction old_[std::size(kCleanedUpSignals)];
  bool installed_[std::size(kCleanedUpSignals)] = {};
  bool watching_ = false;
};

// Copies the extended attributes of the file from onto the file to, the POSIX ACL among them,
// as far as the caller may read and set them; a file without an ACL leaves the new one without
// the ACL its folder's default would give it. File capabilities are privileges, as the
// set-user-ID bit is: they are copied only where the owner was kept.
void CopyExtendedAttributes(int from, int to, bool ownerKept) {
  std::vector<char> names(1024);
  ssize_t length = 0;
  for (;;) {
    length = ::flistxattr(from, names.data(), names.size());
    if (length >= 0) {
      break;
    }
    const ssize_t needed = errno == ERANGE ? ::flistxattr(from, nullptr, 0) : -1;
    if (needed < 0) {
      return;  // no attributes to be had (ENOTSUP: the file system has none)
    }
    names.resize(static_cast<std::size_t>(needed) + 256);
  }
  constexpr std::string_view kAcl = "system.posix_acl_access";
  bool hasAcl = false;
  std::vector<char> value;
  for (std::size_t at = 0; at < static_cast<std::size_t>(length);) {
    const std::string name(names.data() + at);
    at += name.size() + 1;
    hasAcl = hasAcl || name == kAcl;
    if (name == "security.capability" && !ownerKept) {
      continue;
    }
    const ssize_t size = ::fgetxattr(from, name.c_str(), nullptr, 0);
    if (size < 0) {
      continue;
    }
    value.resize(static_cast<std::size_t>(size) + 1);
    const ssize_t got = ::fgetxattr(from, name.c_str(), value.data(), value.size());
    if (got >= 0) {
      ::fsetxattr(to, name.c_str(), value.data(), static_cast<std::size_t>(got), 0);
    }
  }
  if (!hasAcl) {
    ::fremovexattr(to, std::string(kAcl).c_str());
  }
}

// Gives the new file fresh what it can keep of the replaced one (old, with the status existing):
// the owner where the caller may give files away, else the group where the caller belongs to
// it, the extended attributes, and the mode, whose set-ID bits need the owner or group kept.
std::error_code KeepAttributes(int old, int fresh, const struct stat& existing) {
  if (::fchown(fresh, existing.st_uid, existing.st_gid) != 0) {
    [[maybe_unused]] const int ignored = ::fchown(fresh, static_cast<uid_t>(-1), existing.st_gid);
  }
  struct stat now;
  if (::fstat(fresh, &now) != 0) {
    return LastError();
  }
  const bool ownerKept = now.st_uid == existing.st_uid;
  const bool groupKept = now.st_gid == existing.st_gid;
  CopyExtendedAttributes(old, fresh, ownerKept);
  mode_t mode = existing.st_mode & 07777;
  if (!ownerKept) {
    mode &= ~static_cast<mode_t>(S_ISUID);
  }
  if (!groupKept) {
    mode &= ~static_cast<mode_t>(S_ISGID);
  }
  return ::fchmod(fresh, mode) == 0 ? std::error_code{} : LastError();
}

// Replaces the regular file name in folder: existing is its status and old a descriptor open on
// it, or null and -1 for a new file.
TWriteResult ReplaceRegularFile(int folder, const std::string& name, const struct stat* existing,
                                int old, std::span<const std::string_view> data) {
  const TWriteRefusal noNewFile =
      existing != nullptr ? TWriteRefusal::FolderTakesNoNewFile : TWriteRefusal::None;
  TTemporaryWatch watch;
  FileDescriptor fd;
  std::string temp;
  if (auto ec = watch.Name(folder, temp, [&] { return CreateTemporary(folder, fd, temp); })) {
    return {ec, noNewFile};
  }
  auto fail = [&](std::error_code ec, TWriteRefusal refusal = TWriteRefusal::None) {
    if (!temp.empty()) {
      ::unlinkat(folder, temp.c_str(), 0);
    }
    watch.Forget();
    return TWriteResult{ec, refusal};
  };
  if (auto ec = WriteAll(fd.get(), data)) {
    return fail(ec);
  }
  if (existing != nullptr) {
    if (auto ec = KeepAttributes(old, fd.get(), *existing)) {
      return fail(ec);
    }
  } else if (::fchmod(fd.get(), NewFileMode()) != 0) {
    return fail(LastError());
  }
  if (::fsync(fd.get()) != 0) {
    return fail(LastError());
  }
  if (temp.empty()) {
    if (auto ec = watch.Name(folder, temp, [&] { return LinkTemporary(fd.get(), folder, temp); })) {
      return fail(ec, noNewFile);
    }
  }
  if (fd.Close() != 0) {
    return fail(LastError());
  }
  // From the link above to this rename the content has a hidden name; only a kill -9 in between
  // leaves it behind.
  if (::renameat(folder, temp.c_str(), folder, name.c_str()) != 0) {
    return fail(LastError());
  }
  watch.Forget();
  // Make the rename itself durable.
  FileDescriptor dir(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.valid()) {
    ::fsync(dir.get());
  }
  return {};
}

TFileKind KindOf(mode_t mode) {
  if (S_ISREG(mode)) {
    return TFileKind::Regular;
  }
  if (S_ISDIR(mode)) {
    return TFileKind::Folder;
  }
  if (S_ISFIFO(mode)) {
    return TFileKind::Fifo;
  }
  if (S_ISCHR(mode) || S_ISBLK(mode)) {
    return TFileKind::Device;
  }
  return TFileKind::Other;
}

}  // namespace

TReadResult ReadRegularFile(const std::string& path, std::string& out, std::size_t limit) {
  out.clear();
  // Without O_NONBLOCK a FIFO without a writer would hold the open for ever; the descriptor is
  // then examined, not the name, which may have been swapped since.
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  struct stat st;
  if (!fd.valid()) {
    const std::error_code ec = LastError();
    // What cannot be opened at all (a socket, a device without its driver) is named for what it
    // is; looking at it now can hold nothing up.
    if (errno == ENXIO && ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
      return {{}, KindOf(st.st_mode)};
    }
    return {ec};
  }
  if (::fstat(fd.get(), &st) != 0) {
    return {LastError()};
  }
  const TFileKind kind = KindOf(st.st_mode);
  if (kind == TFileKind::Folder) {
    return {Error(EISDIR), kind};
  }
  if (kind != TFileKind::Regular) {
    return {{}, kind};
  }
  if (static_cast<std::uintmax_t>(st.st_size) > limit) {
    return {Error(EFBIG)};
  }
  out.reserve(static_cast<std::size_t>(st.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) {
        continue;
      }
      const std::error_code ec = LastError();
      out.clear();
      return {ec};
    }
    if (n == 0) {
      return {};
    }
    // A file that grows while it is read is held to the limit too.
    if (out.size() + static_cast<std::size_t>(n) > limit) {
      out.clear();
      return {Error(EFBIG)};
    }
    out.append(buffer, static_cast<std::size_t>(n));
  }
}

std::optional<TFileIdentity> FileIdentityOf(const std::string& path) {
  struct stat st;
  if (path.empty() || ::stat(path.c_str(), &st) != 0) {
    return std::nullopt;
  }
  return TFileIdentity{static_cast<std::uint64_t>(st.st_dev),
                       static_cast<std::uint64_t>(st.st_ino)};
}

TWriteResult ReplaceFileContents(const std::string& path, std::span<const std::string_view> data) {
  IgnoreFileSizeSignal();
  TResolved target;
  if (auto result = Resolve(path, target)) {
    return result;
  }
  if (target.descriptor >= 0) {
    return {WriteAll(target.descriptor, data)};
  }
  if (!target.opened.valid()) {
    // Opening the target for writing asks exactly what an ordinary write would ask of it: a
    // read-only or immutable file refuses, and then nothing is renamed over it either. Without
    // O_NONBLOCK a pipe without a reader would wait here for ever.
    target.opened.Reset(::openat(target.folder.get(), target.name.c_str(),
                                 O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
    if (!target.opened.valid()) {
      if (errno == ENXIO) {
        return {LastError(), TWriteRefusal::PipeWithoutReader};
      }
      if (errno != ENOENT) {
        return {LastError()};  // ELOOP: replaced by a link since it was looked at
      }
      return ReplaceRegularFile(target.folder.get(), target.name, nullptr, -1, data);
    }
  }
  struct stat st;
  if (::fstat(target.opened.get(), &st) != 0) {
    return {LastError()};
  }
  if (!S_ISREG(st.st_mode) || !target.folder.valid()) {
    // What was opened is checked again: the name may have been swapped since it was looked at.
    if (target.folder.valid() && IsFifoOrDevice(st.st_mode) && !MayUse(target.folder.get(), st)) {
      return {Error(EACCES), TWriteRefusal::ForeignFifoInSharedFolder, target.shown};
    }
    return {WriteToStream(target.opened, data)};
  }
  return ReplaceRegularFile(target.folder.get(), target.name, &st, target.opened.get(), data);
}

std::error_code WriteStandardOutput(std::span<const std::string_view> data) {
  IgnoreFileSizeSignal();
  return WriteAll(STDOUT_FILENO, data);
}

}  // namespace platform

// Whole-file reads and safe whole-file replacement, the only file access the core needs.
// Paths are UTF-8 texts in the platform's own form; errors come back as std::error_code values
// with the system's reason (on Windows the common file errors as their errno values).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "base/AppError.h"

namespace platform {

// Files larger than this are refused by ReadRegularFile (with EFBIG) unless the caller gives its
// own limit: nothing the program reads is anywhere near it, and reading further would only
// exhaust memory.
inline constexpr std::size_t kMaxReadFileSize = 256u << 20;

// What a path leads to, as far as the program's reads tell things apart.
enum class TFileKind : std::uint8_t { Regular, Folder, Fifo, Device, Other };

// The outcome of a read: an empty reason and a regular file on success.
struct TReadResult {
  std::error_code reason;               // the system's reason; EFBIG above the limit
  TFileKind kind = TFileKind::Regular;  // what was opened, when it was not a regular file
  explicit operator bool() const { return reason || kind != TFileKind::Regular; }
};

// Reads the whole regular file at path into out. The path is opened first, without waiting (a
// FIFO without a writer, a device that would block), and what was opened is examined through
// its descriptor: nothing swapped in between the look and the open can make the read wait. Only
// a regular file is read; a folder gives EISDIR, a FIFO, device or socket its kind and nothing
// read. A file of more than limit bytes gives EFBIG and nothing read.
TReadResult ReadRegularFile(const std::string& path, std::string& out,
                            std::size_t limit = kMaxReadFileSize);

// The error of a failed read of the file path, for the caller's identity: the system's reason,
// or for what is no file the error naming it (FileIsFifo, FileIsDevice, FileNotRegular) as the
// cause.
EAppError ReadError(TErrorId id, const std::string& path, const TReadResult& result);

// Which file a name leads to: two names with one identity are one file, whatever the spelling,
// the links or the letter case on the way.
struct TFileIdentity {
  std::uint64_t volume = 0;
  std::uint64_t index = 0;
  bool operator==(const TFileIdentity&) const = default;
};

// The identity of the file, folder or device path leads to (links followed; a descriptor's name
// such as /dev/stdout leads to what the descriptor is open on); nothing when nothing is there.
std::optional<TFileIdentity> FileIdentityOf(const std::string& path);

// Why a replacement was refused where the system's reason alone would not say what to change.
enum class TWriteRefusal : std::uint8_t {
  None,
  // The file exists, but its folder takes no new file (no write permission, an immutable folder,
  // no free inode): it cannot be replaced in one step, and it is never rewritten in place.
  FolderTakesNoNewFile,
  // The path leads through a symbolic link in a sticky, world-writable folder whose owner is
  // neither the caller nor the folder's owner (`link` names it).
  LinkInSharedFolder,
  // A pipe without a reader: writing would wait for one forever.
  PipeWithoutReader,
  // A FIFO or device in a sticky, world-writable folder whose owner is neither the caller nor
  // the folder's owner (`link` names it): another user could read what is written.
  ForeignFifoInSharedFolder,
};

// The outcome of a replacement: an empty reason on success.
struct TWriteResult {
  TWriteResult() = default;
  TWriteResult(std::error_code reason, TWriteRefusal refusal = TWriteRefusal::None,
               std::string link = {})
      : reason(reason), refusal(refusal), link(std::move(link)) {}

  std::error_code reason;
  TWriteRefusal refusal = TWriteRefusal::None;
  std::string link;  // the refused link or FIFO, for the refusals in shared folders
  explicit operator bool() const { return static_cast<bool>(reason); }
};

// Replaces the content of the file at path with data. A regular file, new or existing, is
// replaced atomically or not at all: data goes into an unnamed temporary file in the same folder
// (a hidden ".tectoplan-" file where the file system has no unnamed ones), is flushed to disk,
// given a name and renamed over the target, so readers see either the old or the new content and
// a failure leaves the old file byte for byte. While the temporary file has a name, SIGTERM,
// SIGINT and SIGHUP remove it before they end the process. The target must be writable exactly
// as an ordinary open for writing would require. An existing file keeps what the caller may keep
// of it: its mode, its group where the caller belongs to it, its owner where the caller may give
// files away (root), its ACL and other extended attributes; the set-user-ID bit and file
// capabilities only where the owner was kept, the set-group-ID bit only where the group was. A
// new file gets 0666 less the umask. A hard link is not followed: the name gets a new file.
// Symbolic links are followed (the link stays, its target is replaced), except that a link in a
// sticky, world-writable folder is followed only when it belongs to the caller or to the folder's
// owner, whatever the kernel's own setting; a FIFO or device there is refused by the same rule. A
// name of an open descriptor (/dev/stdout, /dev/stderr, /dev/fd/N, /proc/self/fd/N) is written to
// that descriptor as it stands, as standard output is, and nothing is renamed over what it is
// open on. Any other target that is not a regular file (a pipe, a character device such as a
// serial line) is written directly; a pipe without a reader is refused at once instead of waited
// for.
// The content is the parts one after the other: a large text and its ending need not be joined
// into one copy first.
TWriteResult ReplaceFileContents(const std::string& path, std::span<const std::string_view> parts);
inline TWriteResult ReplaceFileContents(const std::string& path, std::string_view data) {
  return ReplaceFileContents(path, std::span<const std::string_view>(&data, 1));
}

// The error of a failed replacement of the file path: the refusal's own identity, otherwise
// plain (which takes the file name and the system's reason).
EAppError WriteError(TErrorId plain, const std::string& path, const TWriteResult& result);

// Writes the parts, one after the other, to the process's standard output as raw bytes,
// whatever it is connected to.
std::error_code WriteStandardOutput(std::span<const std::string_view> parts);
inline std::error_code WriteStandardOutput(std::string_view data) {
  return WriteStandardOutput(std::span<const std::string_view>(&data, 1));
}

}  // namespace platform

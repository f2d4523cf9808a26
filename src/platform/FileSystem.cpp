/*
 * Turns the results of reads and replacements into application errors that carry the caller's
 * error identity and the path. Where the system's reason alone would not say what went wrong, a
 * more specific cause or error identity is used.
 */
#include "platform/FileSystem.h"

namespace platform {

EAppError ReadError(TErrorId id, const std::string& path, const TReadResult& result) {
  // For a FIFO, device or other kind the read returned an empty reason, so a nested error names
  // the kind. Regular and Folder fall through to the system's reason, such as EISDIR.
  switch (result.kind) {
    case TFileKind::Fifo:
      return EAppError(id, {path}, EAppError(TErrorId::FileIsFifo));
    case TFileKind::Device:
      return EAppError(id, {path}, EAppError(TErrorId::FileIsDevice));
    case TFileKind::Other:
      return EAppError(id, {path}, EAppError(TErrorId::FileNotRegular));
    case TFileKind::Regular:
    case TFileKind::Folder:
      break;
  }
  return EAppError(id, {path}, result.reason);
}

EAppError WriteError(TErrorId plain, const std::string& path, const TWriteResult& result) {
  // A refusal takes the place of plain with its own identity. The two shared-folder refusals also
  // pass result.link as a second argument.
  switch (result.refusal) {
    case TWriteRefusal::FolderTakesNoNewFile:
      return EAppError(TErrorId::WriteFolderTakesNoNewFile, {path}, result.reason);
    case TWriteRefusal::LinkInSharedFolder:
      return EAppError(TErrorId::WriteLinkInSharedFolder, {path, result.link}, result.reason);
    case TWriteRefusal::PipeWithoutReader:
      return EAppError(TErrorId::WritePipeWithoutReader, {path}, result.reason);
    case TWriteRefusal::ForeignFifoInSharedFolder:
      return EAppError(TErrorId::WriteFifoInSharedFolder, {path, result.link}, result.reason);
    case TWriteRefusal::None:
      break;
  }
  return EAppError(plain, {path}, result.reason);
}

}  // namespace platform

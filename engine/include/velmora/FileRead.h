#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace vm {

/// A whole file read, told apart from a file that is not there.
struct FileReadResult {
  /// Missing: nothing at the path; Unreadable: there but not read (see `error`); Read.
  enum class Status { Missing, Unreadable, Read };
  /// How the read went.
  Status status = Status::Missing;
  /// The bytes read (at most the limit plus one block: more means "too large").
  std::string bytes;
  /// Why an existing file could not be read, else empty.
  std::string error;
  /// tail(): the size of the whole file.
  std::uint64_t fileSize = 0;
};

/// Reading files the game keeps, beside FileWrite.
class FileRead {
 public:
  /// Reads `path` whole. Only a file that does not exist is Missing; any other failure to open
  /// or read it is Unreadable (with the reason). Stops once more than `limit` bytes are in, so
  /// a huge file cannot exhaust memory.
  static FileReadResult whole(const std::string& path, size_t limit);
  /// Reads the last `limit` bytes of the regular file `path` (all of it when smaller), by
  /// seeking: the cost does not grow with the file. Opening never blocks (a FIFO there is
  /// Unreadable, like anything that is not a regular file).
  static FileReadResult tail(const std::string& path, size_t limit);
};

}  // namespace vm

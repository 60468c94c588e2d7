#pragma once
// File helpers: bounded whole-file reads, crash-safe writes, and an output file that never writes
// through a link planted where the game keeps its own files.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// No file the game reads (saved game, preferences, settings, logs) comes near this; a larger one is
// refused rather than read until memory runs out.
inline constexpr size_t kMaxReadBytes = size_t{64} << 20;

struct FileText {
  enum class Status {
    Read,     // `text` holds the whole file
    Missing,  // nothing at that path
    Refused,  // something is there but it is no readable regular file; `why` says what
  };
  Status status = Status::Missing;
  std::string text;
  std::string why;  // "does not exist", "is a directory, not a file", "cannot be opened (Permission denied)", ...
  bool read() const { return status == Status::Read; }
};

// Reads a regular file of at most `maxBytes`. Never blocks: a named pipe, a device or a directory is
// refused without being read.
FileText ReadTextFile(const std::filesystem::path& path, size_t maxBytes = kMaxReadBytes);

// The text of a regular file, or nullopt when it is missing or refused (see ReadTextFile).
std::optional<std::string> ReadFile(const std::filesystem::path& path, size_t maxBytes = kMaxReadBytes);

// Writes `bytes` to a temporary file beside `path`, flushes it to disk and renames it over `path`, so
// a crash leaves either the old or the new file, never half of one. The temporary file is created
// afresh (a link planted under its name is removed, not followed). Returns false with a reason on
// failure (the old file is untouched).
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr,
                         bool sync = true);

// A file the game writes line by line (logs). Opening never follows a symbolic link and never blocks,
// and refuses anything but a regular file.
class OutputFile {
 public:
  enum class Mode { Truncate, Append };
  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile();

  // Returns false with a reason when the file cannot be opened for writing.
  bool Open(const std::filesystem::path& path, Mode mode, std::string* error = nullptr);
  bool isOpen() const { return fd_ >= 0; }
  // Writes all of `bytes`; false when the file could not take them.
  bool Write(std::string_view bytes);
  void Close();

 private:
  int fd_ = -1;
};

}  // namespace engine

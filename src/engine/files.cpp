/*
 * Reads and writes whole files through POSIX descriptors and reports failures as return values
 * with a short reason. Reading and opening for output both open the path first and then ask fstat
 * about the descriptor, so the object checked is the one used, even if the path changes meanwhile.
 * Atomic saves and OutputFile share one write loop, while saves alone go through a temporary name
 * and a rename.
 */
#include "engine/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

// What is at `mode` when it is not a regular file.
std::string NotAFile(mode_t mode) {
  if (S_ISDIR(mode)) return "is a directory, not a file";
  if (S_ISFIFO(mode)) return "is a named pipe, not a file";
  if (S_ISSOCK(mode)) return "is a socket, not a file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a file";
  return "is not a regular file";
}

// write may take fewer bytes than asked, so the loop goes on from where it stopped, and a signal
// only repeats the call. On false some bytes may already be written, and errno still holds the
// cause for the caller.
bool WriteAll(int fd, std::string_view bytes) {
  size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    written += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

FileText ReadTextFile(const std::filesystem::path& path, size_t maxBytes) {
  FileText result;
  const auto refuse = [&](std::string why) {
    result.status = FileText::Status::Refused;
    result.why = std::move(why);
    return result;
  };
  // Without O_NONBLOCK, opening a named pipe that has no writer would hang here, before fstat
  // could tell what it is.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    const int saved = errno;
    struct stat link {};
    // open follows links, so a dangling link gives ENOENT just as an absent file does. lstat looks
    // at the link itself and tells them apart; only true absence leaves the status Missing.
    if (saved == ENOENT && ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode))
      return refuse("is a symbolic link to nothing");
    if (saved == ENOENT) {
      result.why = "does not exist";
      return result;
    }
    return refuse(std::string("cannot be opened (") + std::strerror(saved) + ")");
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    const int saved = errno;
    ::close(fd);
    return refuse(std::string("cannot be examined (") + std::strerror(saved) + ")");
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    return refuse(NotAFile(info.st_mode));
  }
  const std::string tooLarge = "is larger than " + std::to_string(maxBytes) + " bytes";
  if (static_cast<uintmax_t>(info.st_size) > maxBytes) {
    ::close(fd);
    return refuse(tooLarge);
  }
  std::string text;
  // One byte beyond the size, so that the read which finds the end needs no larger buffer.
  text.resize(std::min(maxBytes + 1, static_cast<size_t>(info.st_size) + 1));
  size_t used = 0;
  // With maxBytes 100, a 10-byte file gets an 11-byte buffer: the first read brings 10, the second
  // asks for 1 and gets 0, the end. The buffer stops growing at maxBytes + 1, and filling that
  // last byte proves the file too large.
  for (;;) {
    if (used == text.size()) {
      if (text.size() > maxBytes) break;  // the file grew while being read
      text.resize(std::min(maxBytes + 1, text.size() + 4096));
    }
    const ssize_t n = ::read(fd, text.data() + used, text.size() - used);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int saved = errno;
      ::close(fd);
      return refuse(std::string("cannot be read (") + std::strerror(saved) + ")");
    }
    if (n == 0) break;
    used += static_cast<size_t>(n);
  }
  ::close(fd);
  if (used > maxBytes) return refuse(tooLarge);
  text.resize(used);
  result.status = FileText::Status::Read;
  result.text = std::move(text);
  return result;
}

std::optional<std::string> ReadFile(const std::filesystem::path& path, size_t maxBytes) {
  FileText file = ReadTextFile(path, maxBytes);
  if (!file.read()) return std::nullopt;
  return std::move(file.text);
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string* error, bool sync) {
  const auto fail = [&](const std::string& what) {
    if (error) *error = what + " " + path.string() + ": " + std::strerror(errno);
    return false;
  };
  // Kept in the same directory because rename cannot cross file systems.
  std::filesystem::path temp = path;
  temp += ".tmp";
  ::unlink(temp.c_str());  // a leftover of a killed save, or a link planted under that name
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return fail("cannot create a temporary file for");
  if (!WriteAll(fd, bytes)) {
    const int saved = errno;
    ::close(fd);
    ::unlink(temp.c_str());
    errno = saved;
    return fail("cannot write");
  }
  // Must come before the rename, or a power cut could leave the new name on data that never
  // reached the disk.
  if (sync && ::fsync(fd) != 0) {
    const int saved = errno;
    ::close(fd);
    ::unlink(temp.c_str());
    errno = saved;
    return fail("cannot flush");
  }
  if (::close(fd) != 0) {
    ::unlink(temp.c_str());
    return fail("cannot close");
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    const int saved = errno;
    ::unlink(temp.c_str());
    errno = saved;
    return fail("cannot replace");
  }
  return true;
}

OutputFile::~OutputFile() {
  Close();
}

bool OutputFile::Open(const std::filesystem::path& path, Mode mode, std::string* error) {
  // Any earlier file is let go first, so a failed Open leaves the object closed.
  Close();
  const int flags =
      O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (mode == Mode::Append ? O_APPEND : 0);
  const int fd = ::open(path.c_str(), flags, 0644);
  if (fd < 0) {
    if (error) *error = errno == ELOOP ? "is a symbolic link" : std::strerror(errno);
    return false;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    if (error) *error = NotAFile(info.st_mode);
    ::close(fd);
    return false;
  }
  // Truncated only once it is known to be the game's own regular file.
  if (mode == Mode::Truncate && ::ftruncate(fd, 0) != 0) {
    if (error) *error = std::strerror(errno);
    ::close(fd);
    return false;
  }
  fd_ = fd;
  return true;
}

// Without an open file the answer is false, even for empty bytes.
bool OutputFile::Write(std::string_view bytes) {
  return fd_ >= 0 && WriteAll(fd_, bytes);
}

// Resetting to -1 lets Close run again, as the destructor does, without closing a descriptor
// number since reused elsewhere.
void OutputFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

}  // namespace engine

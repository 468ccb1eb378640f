#include "cli/file_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace cli {

namespace {

// Writes all of contents to an open descriptor. Returns: false with errno set.
bool WriteAll(int fd, std::string_view contents) {
  std::size_t done = 0;
  while (done < contents.size()) {
    const ssize_t n = ::write(fd, contents.data() + done, contents.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// The permissions of a new file under the process's umask.
mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Writes in place, for a target that is no regular file.
bool WriteInPlace(const std::string& path, std::string_view contents, std::string& why) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) {
    why = std::strerror(errno);
    return false;
  }
  const bool ok = WriteAll(fd, contents);
  if (!ok) why = std::strerror(errno);
  if (::close(fd) != 0 && ok) {
    why = std::strerror(errno);
    return false;
  }
  return ok;
}

}  // namespace

// Temporary file beside the target, written, flushed, renamed over it.
bool WriteFileWhole(const std::string& path, std::string_view contents, std::string& why) {
  std::string target = path;
  struct stat st {};
  // A link: the file it points to.
  if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) != nullptr) target = resolved;
  }
  mode_t mode = NewFileMode();
  if (::stat(target.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) {
      why = std::strerror(EISDIR);
      return false;
    }
    if (!S_ISREG(st.st_mode)) return WriteInPlace(target, contents, why);
    mode = st.st_mode & 07777;
  }
  // The temporary file: a hidden name in the target's folder, so the rename stays on one
  // file system.
  const std::size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  std::string temporary = folder + "." + name + ".XXXXXX";
  std::vector<char> buffer(temporary.begin(), temporary.end());
  buffer.push_back('\0');
  const int fd = ::mkstemp(buffer.data());
  if (fd < 0) {
    why = std::strerror(errno);
    return false;
  }
  temporary = buffer.data();
  bool ok = WriteAll(fd, contents) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
  int fault = ok ? 0 : errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    fault = errno;
  }
  if (ok && ::rename(temporary.c_str(), target.c_str()) != 0) {
    ok = false;
    fault = errno;
  }
  if (!ok) {
    ::unlink(temporary.c_str());
    why = std::strerror(fault);
  }
  return ok;
}

bool SameFile(const std::string& a, const std::string& b) {
  struct stat x {}, y {};
  if (::stat(a.c_str(), &x) != 0 || ::stat(b.c_str(), &y) != 0) return false;
  return x.st_dev == y.st_dev && x.st_ino == y.st_ino;
}

bool SameFile(int descriptor, const std::string& path) {
  struct stat x {}, y {};
  if (::fstat(descriptor, &x) != 0 || ::stat(path.c_str(), &y) != 0) return false;
  return x.st_dev == y.st_dev && x.st_ino == y.st_ino;
}

}  // namespace cli

#include "profile/ini_file.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace serevane::profile {

namespace {

void setError(std::string* error, const std::string& path, const std::string& reason) {
    if (error)
        *error = "cannot write \"" + path + "\": " + reason;
}

std::string systemReason(int code) {
    return std::strerror(code);
}

class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

  private:
    int fd_;
};

bool writeAll(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

// A profile reached through a symbolic link is replaced at the link's target, so the link stays.
std::string resolvedTarget(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return path;
    char* real = ::realpath(path.c_str(), nullptr);
    if (!real)
        return path;
    std::string target(real);
    std::free(real);
    return target;
}

// The folder will not take a new file, or the old one cannot be replaced by one, for want of
// rights or because the file is a mount point of its own.
bool refusedByFolder(int code) {
    return code == EACCES || code == EPERM || code == EROFS || code == EBUSY || code == EXDEV;
}

bool sameOwnerAndMode(const struct stat& a, const struct stat& b) {
    return a.st_uid == b.st_uid && a.st_gid == b.st_gid &&
           (a.st_mode & 07777) == (b.st_mode & 07777);
}

// Overwrites the file itself, which keeps its owner, group, mode and links. The room is reserved
// first, so a full disk or quota fails before a byte of the file changes.
bool writeInPlace(const std::string& target, const std::string& path, const std::string& contents,
                  std::string* error) {
    Descriptor fd(::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat st {};
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0) {
        setError(error, path, systemReason(errno));
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        setError(error, path, "not a regular file");
        return false;
    }
#ifdef FALLOC_FL_KEEP_SIZE
    if (contents.size() > static_cast<unsigned long long>(st.st_size) &&
        ::fallocate(fd.get(), FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(contents.size())) != 0 &&
        errno != EOPNOTSUPP && errno != ENOSYS) {
        setError(error, path, systemReason(errno));
        return false;
    }
#endif
    if (!writeAll(fd.get(), contents) ||
        ::ftruncate(fd.get(), static_cast<off_t>(contents.size())) != 0 || ::fsync(fd.get()) != 0 ||
        ::close(fd.release()) != 0) {
        setError(error, path, systemReason(errno));
        return false;
    }
    return true;
}

} // namespace

ReadResult readProfileFile(const std::string& path, std::string& contents, std::string* error) {
    contents.clear();
    // Non-blocking, so that a named pipe in place of a profile cannot hang the read.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return ReadResult::Missing;
        if (error)
            *error = "cannot read \"" + path + "\": " + systemReason(errno);
        return ReadResult::Failed;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        if (error)
            *error = "cannot read \"" + path + "\": not a regular file";
        return ReadResult::Failed;
    }
    if (static_cast<unsigned long long>(st.st_size) > maxProfileFileSize) {
        if (error)
            *error = "cannot read \"" + path + "\": the file is too large for a profile";
        return ReadResult::Failed;
    }
    contents.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (error)
                *error = "cannot read \"" + path + "\": " + systemReason(errno);
            contents.clear();
            return ReadResult::Failed;
        }
        if (n == 0)
            break;
        contents.append(buffer, static_cast<std::size_t>(n));
        if (contents.size() > maxProfileFileSize) {
            if (error)
                *error = "cannot read \"" + path + "\": the file is too large for a profile";
            contents.clear();
            return ReadResult::Failed;
        }
    }
    return ReadResult::Read;
}

bool replaceProfileFile(const std::string& path, const std::string& contents, std::string* error) {
    if (path.empty()) {
        setError(error, path, "no file name given");
        return false;
    }
    const std::string target = resolvedTarget(path);

    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists) {
        if (!S_ISREG(old.st_mode)) {
            setError(error, path, "not a regular file");
            return false;
        }
        // Renaming over a read-only file would succeed; respect the protection instead.
        if (::access(target.c_str(), W_OK) != 0) {
            setError(error, path, systemReason(errno));
            return false;
        }
    }

    const std::string folder = folderOf(target);
    const std::string base = target.substr(target.rfind('/') + 1);
    std::string temp;
    int raw = -1;
    for (int attempt = 0; attempt < 100 && raw < 0; ++attempt) {
        temp = folder + "/." + base + ".tmp" + std::to_string(::getpid()) + "-" +
               std::to_string(attempt);
        raw = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (raw < 0 && errno != EEXIST) {
            const int code = errno;
            if (exists && refusedByFolder(code))
                return writeInPlace(target, path, contents, error);
            setError(error, path, systemReason(code));
            return false;
        }
    }
    if (raw < 0) {
        setError(error, path, "no free name for a temporary file");
        return false;
    }
    Descriptor fd(raw);

    if (exists) {
        // Owner first: changing it may clear set-id bits that the mode then puts back. Where the
        // new file cannot be made the old one's (a file of another user, saved through group
        // rights), the old file is written in place instead, so it stays whose it was.
        struct stat made {};
        if (::fchown(fd.get(), old.st_uid, old.st_gid) != 0 ||
            ::fchmod(fd.get(), old.st_mode & 07777) != 0 || ::fstat(fd.get(), &made) != 0 ||
            !sameOwnerAndMode(made, old)) {
            ::unlink(temp.c_str());
            return writeInPlace(target, path, contents, error);
        }
    }

    if (!writeAll(fd.get(), contents) || ::fsync(fd.get()) != 0) {
        const int code = errno;
        ::unlink(temp.c_str());
        setError(error, path, systemReason(code));
        return false;
    }
    if (::close(fd.release()) != 0) {
        const int code = errno;
        ::unlink(temp.c_str());
        setError(error, path, systemReason(code));
        return false;
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        const int code = errno;
        ::unlink(temp.c_str());
        if (exists && refusedByFolder(code))
            return writeInPlace(target, path, contents, error);
        setError(error, path, systemReason(code));
        return false;
    }
    Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0 && ::fsync(dir.get()) != 0) {
        // The file is in place; a folder that cannot be synced changes nothing for the caller.
    }
    return true;
}

} // namespace serevane::profile

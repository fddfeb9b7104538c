#include "profile/file_write.h"

#include "profile/descriptor.h"
#include "profile/regular_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace serevane::profile {

namespace {

constexpr const char* kRefusedLink =
    "it is a symbolic link that another user put in a folder everyone may write, so it is not "
    "followed";
constexpr const char* kRefusedFile =
    "it is another user's file in a folder everyone may write, and that user could read what is "
    "saved into it, so it is not written";
constexpr int kMaxLinks = 40; // as many as the kernel follows in one path

std::string reasonOf(int code) {
    return std::strerror(code);
}

// Where a path leads once its links are followed: the folder that holds the file and its name.
struct Place {
    Descriptor folder;
    std::string name;
    bool exists = false;
    struct stat file {};
};

std::deque<std::string> partsOf(const std::string& path) {
    std::deque<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        std::string part = path.substr(start, slash - start);
        if (!part.empty() && part != ".")
            parts.push_back(std::move(part));
        start = slash + 1;
    }
    return parts;
}

// The protected-links rule: in a sticky folder that others may write, another user may have
// planted the link, so only the operator's own links and the folder owner's are trusted. The
// kernel's protected-regular rule trusts the files there the same way.
bool trusted(const struct stat& folder, const struct stat& entry) {
    const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
    return !shared || entry.st_uid == ::geteuid() || entry.st_uid == folder.st_uid;
}

bool readLink(int folder, const std::string& name, std::string& target) {
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t n = ::readlinkat(folder, name.c_str(), buffer.data(), buffer.size());
        if (n < 0)
            return false;
        if (static_cast<std::size_t>(n) < buffer.size()) {
            target.assign(buffer.data(), static_cast<std::size_t>(n));
            return true;
        }
        buffer.resize(buffer.size() * 2);
    }
}

// Moves the walk into the folder `name` (a folder, never a link) of `at`.
bool enter(Descriptor& folder, int at, const char* name, std::string& reason) {
    Descriptor next(::openat(at, name, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!next.valid()) {
        reason = reasonOf(errno);
        return false;
    }
    folder = std::move(next);
    return true;
}

// Walks the path one name at a time, so that each link is judged against the folder it stands
// in, and ends in an open folder: what is then created or renamed there is where the walk led.
bool resolve(const std::string& path, Place& place, std::string& reason) {
    if (path.empty()) {
        reason = "no file name given";
        return false;
    }
    if (path.back() == '/') {
        reason = reasonOf(EISDIR);
        return false;
    }
    Descriptor folder;
    if (!enter(folder, AT_FDCWD, path.front() == '/' ? "/" : ".", reason))
        return false;
    std::deque<std::string> rest = partsOf(path);
    int links = 0;
    while (!rest.empty()) {
        const std::string part = std::move(rest.front());
        rest.pop_front();
        const bool last = rest.empty();
        if (part == "..") {
            if (!enter(folder, folder.get(), "..", reason))
                return false;
            continue;
        }
        struct stat st {};
        if (::fstatat(folder.get(), part.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT && last) {
                place = {std::move(folder), part, false, {}};
                return true;
            }
            reason = reasonOf(errno);
            return false;
        }
        if (S_ISLNK(st.st_mode)) {
            struct stat here {};
            if (::fstat(folder.get(), &here) != 0) {
                reason = reasonOf(errno);
                return false;
            }
            if (!trusted(here, st)) {
                reason = kRefusedLink;
                return false;
            }
            std::string target;
            if (++links > kMaxLinks || !readLink(folder.get(), part, target)) {
                reason = reasonOf(links > kMaxLinks ? ELOOP : errno);
                return false;
            }
            if (target.empty()) {
                reason = reasonOf(ENOENT);
                return false;
            }
            const std::deque<std::string> through = partsOf(target);
            rest.insert(rest.begin(), through.begin(), through.end());
            if (target.front() == '/' && !enter(folder, AT_FDCWD, "/", reason))
                return false;
            continue;
        }
        if (last) {
            place = {std::move(folder), part, true, st};
            return true;
        }
        if (!S_ISDIR(st.st_mode)) {
            reason = reasonOf(ENOTDIR);
            return false;
        }
        if (!enter(folder, folder.get(), part.c_str(), reason))
            return false;
    }
    // The path names a folder.
    reason = reasonOf(EISDIR);
    return false;
}

bool writeAll(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n =
            ::pwrite(fd, data.data() + done, data.size() - done, static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool attributeNames(int fd, std::vector<std::string>& names) {
    names.clear();
    std::vector<char> buffer;
    for (;;) {
        const ssize_t size = ::flistxattr(fd, nullptr, 0);
        if (size < 0)
            return errno == ENOTSUP; // a file system without them: nothing to copy
        buffer.resize(static_cast<std::size_t>(size));
        const ssize_t n = ::flistxattr(fd, buffer.data(), buffer.size());
        if (n < 0 && errno == ERANGE)
            continue; // grew meanwhile
        if (n < 0)
            return false;
        for (std::size_t at = 0; at < static_cast<std::size_t>(n);) {
            const std::string name(buffer.data() + at);
            at += name.size() + 1;
            names.push_back(name);
        }
        return true;
    }
}

bool attribute(int fd, const std::string& name, std::string& value) {
    for (;;) {
        const ssize_t size = ::fgetxattr(fd, name.c_str(), nullptr, 0);
        if (size < 0)
            return false;
        value.resize(static_cast<std::size_t>(size));
        const ssize_t n = ::fgetxattr(fd, name.c_str(), value.data(), value.size());
        if (n < 0 && errno == ERANGE)
            continue;
        if (n < 0)
            return false;
        value.resize(static_cast<std::size_t>(n));
        return true;
    }
}

// The new file gets exactly the old one's attributes, the access list (system.posix_acl_access)
// among them; one it inherited from the folder's default list but the old file lacked would
// widen who may read it.
bool copyAttributes(int from, int to) {
    std::vector<std::string> wanted, present;
    if (!attributeNames(from, wanted) || !attributeNames(to, present))
        return false;
    for (const std::string& name : present)
        if (std::find(wanted.begin(), wanted.end(), name) == wanted.end() &&
            ::fremovexattr(to, name.c_str()) != 0)
            return false;
    for (const std::string& name : wanted) {
        std::string value, already;
        if (!attribute(from, name, value))
            return false;
        if (attribute(to, name, already) && already == value)
            continue; // one the system set already, such as a security label
        if (::fsetxattr(to, name.c_str(), value.data(), value.size(), 0) != 0)
            return false;
    }
    return true;
}

bool sameOwnerAndMode(const struct stat& a, const struct stat& b) {
    return a.st_uid == b.st_uid && a.st_gid == b.st_gid &&
           (a.st_mode & 07777) == (b.st_mode & 07777);
}

// False where the new file cannot be made the old one's copy; the old file is then written in
// place, which keeps it as it is.
bool takeOver(int old, const struct stat& oldInfo, int made) {
    // Owner first: changing it may clear set-id bits that the mode then puts back.
    struct stat now {};
    return ::fchown(made, oldInfo.st_uid, oldInfo.st_gid) == 0 &&
           ::fchmod(made, oldInfo.st_mode & 07777) == 0 && copyAttributes(old, made) &&
           ::fstat(made, &now) == 0 && sameOwnerAndMode(now, oldInfo);
}

// The folder will not take a new file, or the old one cannot be replaced by one, for want of
// rights or because the file is a mount point of its own.
bool refusedByFolder(int code) {
    return code == EACCES || code == EPERM || code == EROFS || code == EBUSY || code == EXDEV;
}

// Overwrites the file itself, which keeps everything it has but its content.
bool writeInPlace(Descriptor fd, const std::string& contents, std::string& reason) {
    // A write past the file-size limit stops part way, and the reservation below does not see
    // the limit: fail before a byte changes.
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
        contents.size() > limit.rlim_cur) {
        reason = reasonOf(EFBIG);
        return false;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        reason = reasonOf(errno);
        return false;
    }
#ifdef FALLOC_FL_KEEP_SIZE
    // A full disk or quota fails here, with the old text still whole.
    if (contents.size() > static_cast<unsigned long long>(st.st_size) &&
        ::fallocate(fd.get(), FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(contents.size())) != 0 &&
        errno != EOPNOTSUPP && errno != ENOSYS) {
        reason = reasonOf(errno);
        return false;
    }
#endif
    if (!writeAll(fd.get(), contents) ||
        ::ftruncate(fd.get(), static_cast<off_t>(contents.size())) != 0 || ::fsync(fd.get()) != 0 ||
        ::close(fd.release()) != 0) {
        reason = reasonOf(errno);
        return false;
    }
    return true;
}

// A temporary file in the save's folder, removed unless it has been put in place.
class TemporaryFile {
  public:
    explicit TemporaryFile(int folder) : folder_(folder) {}
    ~TemporaryFile() {
        if (!name_.empty())
            ::unlinkat(folder_, name_.c_str(), 0);
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // False with errno set when no file could be made.
    bool create(const std::string& beside, mode_t mode) {
        for (int attempt = 0; attempt < 100; ++attempt) {
            // Short enough for any name the folder holds.
            std::string name(".");
            name.append(beside, 0, 200)
                .append(".tmp")
                .append(std::to_string(::getpid()))
                .append("-")
                .append(std::to_string(attempt));
            Descriptor fd(::openat(folder_, name.c_str(),
                                   O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
            if (fd.valid()) {
                name_ = name;
                fd_ = std::move(fd);
                return true;
            }
            if (errno != EEXIST)
                return false;
        }
        errno = EEXIST;
        return false;
    }
    Descriptor& fd() { return fd_; }
    const std::string& name() const { return name_; }
    void keep() { name_.clear(); }

  private:
    int folder_;
    std::string name_;
    Descriptor fd_;
};

enum class Outcome { Saved, Failed, InPlace };

Outcome replace(const Place& place, int old, const std::string& contents, std::string& reason) {
    const bool exists = old >= 0;
    TemporaryFile temp(place.folder.get());
    // Written privately first when it is to take the old file's rights.
    if (!temp.create(place.name, exists ? 0600 : 0666)) {
        const int code = errno;
        if (exists && refusedByFolder(code))
            return Outcome::InPlace;
        reason = reasonOf(code);
        return Outcome::Failed;
    }
    if (exists && !takeOver(old, place.file, temp.fd().get()))
        return Outcome::InPlace;
    if (!writeAll(temp.fd().get(), contents) || ::fsync(temp.fd().get()) != 0 ||
        ::close(temp.fd().release()) != 0) {
        reason = reasonOf(errno);
        return Outcome::Failed;
    }
    if (::renameat(place.folder.get(), temp.name().c_str(), place.folder.get(),
                   place.name.c_str()) != 0) {
        const int code = errno;
        if (exists && refusedByFolder(code))
            return Outcome::InPlace;
        reason = reasonOf(code);
        return Outcome::Failed;
    }
    temp.keep();
    // The file is in place; a folder that cannot be synced changes nothing for the caller.
    const Descriptor folder(::openat(place.folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.valid())
        (void)::fsync(folder.get());
    return Outcome::Saved;
}

bool save(const std::string& path, const std::string& contents, std::string& reason) {
    Place place;
    if (!resolve(path, place, reason))
        return false;
    Descriptor old;
    if (place.exists) {
        if (!S_ISREG(place.file.st_mode)) {
            reason = notRegularReason;
            return false;
        }
        // Opened for writing, so a file this user may not write is refused here.
        old = Descriptor(::openat(place.folder.get(), place.name.c_str(),
                                  O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        if (!old.valid()) {
            reason = reasonOf(errno);
            return false;
        }
        // What was opened is what is judged, should the name have changed since.
        if (::fstat(old.get(), &place.file) != 0 || !S_ISREG(place.file.st_mode)) {
            reason = notRegularReason;
            return false;
        }
        struct stat folder {};
        if (::fstat(place.folder.get(), &folder) != 0) {
            reason = reasonOf(errno);
            return false;
        }
        // Such a file could only be written in place, into the hands of the one who put it there.
        if (!trusted(folder, place.file)) {
            reason = kRefusedFile;
            return false;
        }
    }
    switch (replace(place, old.get(), contents, reason)) {
    case Outcome::Saved:
        return true;
    case Outcome::Failed:
        return false;
    case Outcome::InPlace:
        break;
    }
    return writeInPlace(std::move(old), contents, reason);
}

} // namespace

bool saveWholeFile(const std::string& path, const std::string& contents, std::string* reason) {
    std::string why;
    if (save(path, contents, why))
        return true;
    if (reason)
        *reason = why;
    return false;
}

} // namespace serevane::profile

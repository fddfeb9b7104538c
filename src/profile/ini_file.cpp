#include "profile/ini_file.h"

#include "profile/descriptor.h"
#include "profile/file_write.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace serevane::profile {

namespace {

std::string systemReason(int code) {
    return std::strerror(code);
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
    std::string reason;
    if (saveWholeFile(path, contents, &reason))
        return true;
    if (error)
        *error = "cannot write \"" + path + "\": " + reason;
    return false;
}

} // namespace serevane::profile

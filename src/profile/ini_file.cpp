#include "profile/ini_file.h"

#include "profile/file_write.h"
#include "profile/regular_file.h"

#include <cerrno>
#include <cstring>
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
    std::string reason;
    bool missing = false;
    struct stat st {};
    const Descriptor fd = openRegularFile(path, reason, &missing, &st);
    if (!fd.valid()) {
        if (missing)
            return ReadResult::Missing;
        if (error)
            *error = "cannot read \"" + path + "\": " + reason;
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

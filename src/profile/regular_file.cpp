#include "profile/regular_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>

namespace serevane::profile {

Descriptor openRegularFile(const std::string& path, std::string& reason, bool* missing,
                           struct stat* opened) {
    if (missing)
        *missing = false;
    const auto failed = [&](int code) {
        if (missing)
            *missing = code == ENOENT || code == ENOTDIR;
        reason = std::strerror(code);
        return Descriptor();
    };
    // Judged before it is opened: opening a device can act on it.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return failed(errno);
    if (!S_ISREG(info.st_mode)) {
        reason = notRegularReason;
        return Descriptor();
    }
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.valid())
        return failed(errno);
    // Judged again as opened, should the name have changed meanwhile.
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        reason = notRegularReason;
        return Descriptor();
    }
    if (opened)
        *opened = info;
    return fd;
}

} // namespace serevane::profile

#pragma once

// Reading a file that must be a regular one: a pipe, device or socket put in its place is
// refused before it is opened for reading, and the open never waits.

#include "profile/descriptor.h"

#include <string>

#include <sys/stat.h>

namespace serevane::profile {

// Why a pipe, device, socket or folder is not read or written.
inline constexpr const char* notRegularReason = "not a regular file";

// The regular file at `path`, opened to read. An invalid descriptor where there is none, it is
// something else or it cannot be opened: `reason` then gets why, and `missing` (when given)
// tells that nothing is there at all; `opened` (when given) gets what the open file is.
Descriptor openRegularFile(const std::string& path, std::string& reason, bool* missing = nullptr,
                           struct stat* opened = nullptr);

} // namespace serevane::profile

#pragma once

// File access for profile files: read a file whole, and replace one whole, by a new file where
// the folder allows it, so that a failed write leaves the old file as it was.

#include <cstddef>
#include <optional>
#include <string>

namespace serevane::profile {

// Profile files are small; anything larger is refused rather than read into memory.
inline constexpr std::size_t maxProfileFileSize = 32u * 1024u * 1024u;

enum class ReadResult { Read, Missing, Failed };

// Reads the whole file into `contents`. Missing: the file does not exist (contents empty);
// Failed: it exists but cannot be read, or is too large (`error` says why). Creates nothing.
ReadResult readProfileFile(const std::string& path, std::string& contents, std::string* error);

// Writes `contents` to a temporary file in the same folder and renames it over `path`, with the
// old file's owner, group and mode. Where that cannot be done (a folder the user may not write,
// a file the new one could not be made the same as) but the file itself may be written, it is
// overwritten in place. A file the user may not write is refused and stays untouched.
bool replaceProfileFile(const std::string& path, const std::string& contents, std::string* error);

} // namespace serevane::profile

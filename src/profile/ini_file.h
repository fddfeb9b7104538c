#pragma once

// File access for profile files: read a file whole, and replace one whole without ever leaving a
// half-written file behind.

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

// Writes `contents` to a temporary file in the same folder and renames it over `path`, keeping
// the old file's permissions where it can. On failure the old file is untouched.
bool replaceProfileFile(const std::string& path, const std::string& contents, std::string* error);

} // namespace serevane::profile

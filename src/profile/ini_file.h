#pragma once

// File access for profile files: read a file whole, and save one whole, so that a failed write
// leaves the old file as it was.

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

// Makes `contents` the whole file, as saveWholeFile does (file_write.h); `error` names the file
// and the reason.
bool replaceProfileFile(const std::string& path, const std::string& contents, std::string* error);

} // namespace serevane::profile

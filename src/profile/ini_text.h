#pragma once

// The initialization-file form, in memory: finding a key's value in a file's text and working out
// the smallest edit that stores a new one. No file access here, so the fuzzer can drive it.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace serevane::profile {

// The value text as it stands on the key's own line, blanks around it removed, quotes kept.
// Only the first section with the name is searched, and its first key with the name wins.
std::optional<std::string_view> findStoredValue(std::string_view text, std::string_view section,
                                                std::string_view key);

// The value of `key` as INIReadLines gives it: the stored text without its quotes, the multi-line
// form decoded, taken as code page 1252 where it is not UTF-8. `text` is a file's text in UTF-8
// form (see decodeFileBytes).
std::optional<std::string> readValue(std::string_view text, std::string_view section,
                                     std::string_view key);

// One replacement of bytes [offset, offset + length) by `replacement`; every other byte stays.
struct IniEdit {
    std::size_t offset = 0;
    std::size_t length = 0;
    std::string replacement;
};

// Why the names cannot be written without breaking the line structure, or nullopt when they can.
std::optional<std::string> checkNames(std::string_view section, std::string_view key);

// The edit that makes `key` in `section` hold the stored text `stored` (already encoded, one
// line). The names must pass checkNames.
IniEdit editForValue(std::string_view text, std::string_view section, std::string_view key,
                     std::string_view stored);

void applyEdit(std::string& text, const IniEdit& edit);

} // namespace serevane::profile

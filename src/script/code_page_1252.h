#pragma once

// Code page 1252, the Windows character set of Western systems: the server reads init.txt and
// motd.txt in it, and Windows wrote the profiles of older versions in it.

#include <optional>

namespace serevane::script {

// The character a byte stands for. The five bytes the code page leaves unassigned stand for the
// control characters of the same number, as Windows reads them.
char32_t cp1252Character(unsigned char byte);

// The byte that stands for a character, or nothing where the code page has none; the unassigned
// bytes are never written.
std::optional<char> cp1252Byte(char32_t c);

} // namespace serevane::script

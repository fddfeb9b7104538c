#pragma once

// How a value is turned into the text on its line and back. A plain value is written as is, or
// in double quotes where reading would otherwise change it (Windows removes an enclosing pair of
// double or single quotes). A value holding CR or LF is written
// in the one-line multi-line form: the mark, then the text with backslash escapes.

#include <cstddef>
#include <string>
#include <string_view>

namespace serevane::profile {

inline constexpr std::string_view linesMark = "\\lines:";

// The longest value, in characters (code points), that INIRead gives back.
inline constexpr std::size_t readLimit = 254;

bool isBlank(char c);
std::string_view trimBlanks(std::string_view s);

// Stored text for any value: plain form, or multi-line form when it holds CR or LF.
std::string encodeValue(std::string_view value);

// The value of a stored text read as a plain value: one enclosing pair of quotes (both double or
// both single) removed.
std::string decodePlain(std::string_view stored);

// The value of a stored text that may be in the multi-line form; plain stored texts as decodePlain.
std::string decodeLines(std::string_view stored);

// The first `limit` characters of a UTF-8 text, never cut inside a sequence; a byte that does not
// begin a well-formed sequence counts as one character.
std::string_view cutToCharacters(std::string_view s, std::size_t limit);

} // namespace serevane::profile

#pragma once

// The character sets of profile files. Windows wrote them in its ANSI code page (1252 on Western
// systems) and its editors save them as UTF-16 ("Unicode"); we write UTF-8. Reading works on
// UTF-8 text; these turn a file's bytes into that text and back.

#include <optional>
#include <string>
#include <string_view>

namespace serevane::profile {

enum class FileEncoding { Utf8, Utf16LE, Utf16BE };

// A file's text in UTF-8 form, ready to be searched and edited, and how to store it again.
struct FileText {
    FileEncoding encoding = FileEncoding::Utf8;
    std::string text;
    // False when the bytes were not well-formed UTF-16 (an odd byte, an unpaired surrogate):
    // the text then cannot be stored back without changing bytes that no write asked to change.
    bool exact = true;
};

// A file that starts with a UTF-16 byte-order mark (FF FE, FE FF) is converted to UTF-8 without
// its mark; any other file is taken byte for byte, a UTF-8 mark and all.
FileText decodeFileBytes(std::string bytes);

// The bytes of `file` in its own encoding, a UTF-16 file with its mark. Nullopt when the text
// cannot be stored in it (a UTF-16 file given text that is not valid UTF-8).
std::optional<std::string> encodeFileBytes(const FileText& file);

// Well-formed UTF-8: no overlong forms, no surrogates, nothing beyond U+10FFFF.
bool isValidUtf8(std::string_view s);

// A value as Windows text reads: UTF-8 where it is valid UTF-8, code page 1252 otherwise.
std::string valueAsUtf8(std::string_view value);

} // namespace serevane::profile

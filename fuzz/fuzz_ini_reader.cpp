// Arbitrary bytes as a profile file: read a few keys, apply one write in memory and check that
// it touched one line only, that the value reads back, that other keys read as before and that
// the file converts back to its own encoding.
// Input: one byte choosing the names, one byte giving the value length, the value, the file.

#include "profile/ini_encoding.h"
#include "profile/ini_text.h"
#include "profile/ini_value.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

using namespace serevane::profile;

namespace {

constexpr std::pair<std::string_view, std::string_view> names[] = {
    {"General", "Server Name"},
    {"general", "SERVER NAME"},
    {"Map Setup", "Maps"},
    {"TK Settings", "Grace"},
    {"A", "k"},
    {" A ", " k "},
    {"", "k"},
    {"A", "x"},
};
constexpr std::size_t nameCount = sizeof names / sizeof names[0];

void check(bool ok, int line) {
    if (!ok) {
        std::fprintf(stderr, "invariant on line %d broken\n", line);
        std::abort();
    }
}
#define require(ok) check(ok, __LINE__)

std::string lower(std::string_view s) {
    std::string out(trimBlanks(s));
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::size_t lineEnds(std::string_view s) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < s.size(); ++i)
        count += s[i] == '\n' || (s[i] == '\r' && (i + 1 == s.size() || s[i + 1] != '\n'));
    return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    const auto& [section, key] = names[data[0] % nameCount];
    const std::size_t valueSize = std::min<std::size_t>(data[1], size - 2);
    const std::string value(reinterpret_cast<const char*>(data + 2), valueSize);
    FileText file = decodeFileBytes(
        std::string(reinterpret_cast<const char*>(data + 2 + valueSize), size - 2 - valueSize));
    std::string& text = file.text;

    std::optional<std::string> before[nameCount];
    for (std::size_t i = 0; i < nameCount; ++i) {
        before[i] = readValue(text, names[i].first, names[i].second);
        if (before[i]) {
            require(isValidUtf8(*before[i]));
            const std::string_view cut = cutToCharacters(*before[i], readLimit);
            require(std::string_view(*before[i]).starts_with(cut));
        }
    }

    require(!checkNames(section, key));
    const std::string stored = encodeValue(value);
    require(stored.find_first_of("\r\n") == std::string::npos);
    require(decodeLines(stored) == value);

    const IniEdit edit = editForValue(text, section, key, stored);
    require(edit.offset <= text.size() && edit.length <= text.size() - edit.offset);
    // Only one line's text is replaced, or whole lines are inserted.
    require(std::string_view(text).substr(edit.offset, edit.length).find_first_of("\r\n") ==
            std::string_view::npos);
    const std::size_t newLines = lineEnds(edit.replacement);
    require(newLines <= 3);
    require(edit.length == 0 || newLines == 0);

    applyEdit(text, edit);
    const auto back = readValue(text, section, key);
    require(back == valueAsUtf8(value));
    if (value.find_first_of("\r\n") == std::string::npos)
        require(decodePlain(*findStoredValue(text, section, key)) == value);

    for (std::size_t i = 0; i < nameCount; ++i) {
        if (lower(names[i].first) == lower(section) && lower(names[i].second) == lower(key))
            continue;
        require(readValue(text, names[i].first, names[i].second) == before[i]);
    }

    const auto bytes = encodeFileBytes(file);
    require(bytes.has_value() || (file.encoding != FileEncoding::Utf8 && !isValidUtf8(text)));
    if (bytes && file.exact) {
        const FileText again = decodeFileBytes(*bytes);
        require(again.exact && again.encoding == file.encoding && again.text == text);
    }
    return 0;
}

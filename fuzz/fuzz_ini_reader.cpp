// Arbitrary bytes as a profile file: read a few keys, apply one write in memory and check that
// it touched one line only, that the value reads back and that other keys read as before.
// Input: one byte choosing the names, one byte giving the value length, the value, the text.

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

std::optional<std::string> plainRead(std::string_view text, std::string_view section,
                                     std::string_view key) {
    const auto stored = findStoredValue(text, section, key);
    if (!stored)
        return std::nullopt;
    return decodePlain(*stored);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    const auto& [section, key] = names[data[0] % nameCount];
    const std::size_t valueSize = std::min<std::size_t>(data[1], size - 2);
    const std::string value(reinterpret_cast<const char*>(data + 2), valueSize);
    std::string text(reinterpret_cast<const char*>(data + 2 + valueSize), size - 2 - valueSize);

    std::optional<std::string> before[nameCount];
    for (std::size_t i = 0; i < nameCount; ++i) {
        before[i] = plainRead(text, names[i].first, names[i].second);
        if (before[i]) {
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
    require(std::string_view(text).substr(edit.offset, edit.length).find('\n') ==
            std::string_view::npos);
    std::size_t newLines = 0;
    for (char c : edit.replacement)
        newLines += c == '\n';
    require(newLines <= 3);
    require(edit.length == 0 || newLines == 0);

    applyEdit(text, edit);
    const auto back = findStoredValue(text, section, key);
    require(back.has_value());
    require(decodeLines(*back) == value);
    if (value.find_first_of("\r\n") == std::string::npos)
        require(decodePlain(*back) == value);

    for (std::size_t i = 0; i < nameCount; ++i) {
        if (lower(names[i].first) == lower(section) && lower(names[i].second) == lower(key))
            continue;
        require(plainRead(text, names[i].first, names[i].second) == before[i]);
    }
    return 0;
}

#include "profile/ini_value.h"

namespace serevane::profile {

namespace {

bool enclosedInQuotes(std::string_view s) {
    return s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front();
}

bool needsQuotes(std::string_view value) {
    if (value.empty())
        return false;
    if (isBlank(value.front()) || isBlank(value.back()))
        return true;
    if (enclosedInQuotes(value))
        return true;
    // Unquoted, it would be taken for the multi-line form by INIReadLines.
    return value.starts_with(linesMark);
}

std::string escapeLines(std::string_view value) {
    std::string out(linesMark);
    out.reserve(linesMark.size() + value.size() + value.size() / 8 + 2);
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        const bool last = i + 1 == value.size();
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\n':
            out += "\\n";
            break;
        // A blank at the very end would be trimmed away by the reader.
        case ' ':
            out += last ? "\\s" : " ";
            break;
        case '\t':
            out += last ? "\\t" : "\t";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string unescapeLines(std::string_view body) {
    std::string out;
    out.reserve(body.size());
    for (std::size_t i = 0; i < body.size(); ++i) {
        const char c = body[i];
        if (c != '\\' || i + 1 == body.size()) {
            out += c;
            continue;
        }
        const char next = body[++i];
        switch (next) {
        case '\\':
            out += '\\';
            break;
        case 'r':
            out += '\r';
            break;
        case 'n':
            out += '\n';
            break;
        case 't':
            out += '\t';
            break;
        case 's':
            out += ' ';
            break;
        default:
            // Not one of ours (edited by hand): keep it as it stands.
            out += '\\';
            out += next;
        }
    }
    return out;
}

bool isContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

std::size_t sequenceLength(std::string_view s, std::size_t at) {
    const auto lead = static_cast<unsigned char>(s[at]);
    std::size_t length = 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4;
    if (at + length > s.size())
        return 1;
    for (std::size_t k = 1; k < length; ++k)
        if (!isContinuation(static_cast<unsigned char>(s[at + k])))
            return 1;
    return length;
}

} // namespace

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

std::string encodeValue(std::string_view value) {
    if (value.find_first_of("\r\n") != std::string_view::npos)
        return escapeLines(value);
    if (needsQuotes(value))
        return '"' + std::string(value) + '"';
    return std::string(value);
}

std::string decodePlain(std::string_view stored) {
    if (enclosedInQuotes(stored))
        return std::string(stored.substr(1, stored.size() - 2));
    return std::string(stored);
}

std::string decodeLines(std::string_view stored) {
    if (stored.starts_with(linesMark))
        return unescapeLines(stored.substr(linesMark.size()));
    return decodePlain(stored);
}

std::string_view cutToCharacters(std::string_view s, std::size_t limit) {
    std::size_t at = 0;
    for (std::size_t count = 0; count < limit && at < s.size(); ++count)
        at += sequenceLength(s, at);
    return s.substr(0, at);
}

} // namespace serevane::profile

#include "profile/ini_encoding.h"

#include "script/code_page_1252.h"

namespace serevane::profile {

namespace {

constexpr char32_t replacementCharacter = 0xFFFD;

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The code point of the well-formed UTF-8 sequence at `at`, advancing `at`; nullopt when the
// bytes there are not one.
std::optional<char32_t> nextUtf8(std::string_view s, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    std::size_t length = 0;
    char32_t c = 0;
    unsigned char low = 0x80, high = 0xBF; // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        c = lead & 0x0F;
        if (lead == 0xE0)
            low = 0xA0; // overlong below
        else if (lead == 0xED)
            high = 0x9F; // surrogates above
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        c = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F; // beyond U+10FFFF above
    } else {
        return std::nullopt;
    }
    if (s.size() - at < length)
        return std::nullopt;
    for (std::size_t k = 1; k < length; ++k) {
        const unsigned char b = byte(at + k);
        if (k == 1 ? (b < low || b > high) : (b & 0xC0) != 0x80)
            return std::nullopt;
        c = (c << 6) | (b & 0x3F);
    }
    at += length;
    return c;
}

void appendUtf16(std::string& out, char16_t unit, bool bigEndian) {
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    out += bigEndian ? high : low;
    out += bigEndian ? low : high;
}

FileText fromUtf16(std::string_view bytes, bool bigEndian) {
    FileText file;
    file.encoding = bigEndian ? FileEncoding::Utf16BE : FileEncoding::Utf16LE;
    file.text.reserve(bytes.size() / 2 * 3);
    const std::size_t units = bytes.size() / 2;
    const auto unitAt = [&](std::size_t i) {
        const auto first = static_cast<unsigned char>(bytes[2 * i]);
        const auto second = static_cast<unsigned char>(bytes[2 * i + 1]);
        return static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
    };
    for (std::size_t i = 0; i < units; ++i) {
        const char16_t unit = unitAt(i);
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units) {
            const char16_t trail = unitAt(i + 1);
            if (trail >= 0xDC00 && trail <= 0xDFFF) {
                appendUtf8(file.text, 0x10000 + ((char32_t(unit) - 0xD800) << 10) +
                                          (char32_t(trail) - 0xDC00));
                ++i;
                continue;
            }
        }
        if (unit >= 0xD800 && unit <= 0xDFFF) {
            appendUtf8(file.text, replacementCharacter);
            file.exact = false;
        } else {
            appendUtf8(file.text, unit);
        }
    }
    if (bytes.size() % 2 != 0) {
        appendUtf8(file.text, replacementCharacter);
        file.exact = false;
    }
    return file;
}

} // namespace

FileText decodeFileBytes(std::string bytes) {
    if (bytes.size() >= 2) {
        const auto first = static_cast<unsigned char>(bytes[0]);
        const auto second = static_cast<unsigned char>(bytes[1]);
        if (first == 0xFF && second == 0xFE)
            return fromUtf16(std::string_view(bytes).substr(2), false);
        if (first == 0xFE && second == 0xFF)
            return fromUtf16(std::string_view(bytes).substr(2), true);
    }
    FileText file;
    file.text = std::move(bytes);
    return file;
}

std::optional<std::string> encodeFileBytes(const FileText& file) {
    if (file.encoding == FileEncoding::Utf8)
        return file.text;
    const bool bigEndian = file.encoding == FileEncoding::Utf16BE;
    std::string out;
    out.reserve(2 + file.text.size() * 2);
    appendUtf16(out, 0xFEFF, bigEndian);
    for (std::size_t at = 0; at < file.text.size();) {
        const auto c = nextUtf8(file.text, at);
        if (!c)
            return std::nullopt;
        if (*c < 0x10000) {
            appendUtf16(out, static_cast<char16_t>(*c), bigEndian);
        } else {
            appendUtf16(out, static_cast<char16_t>(0xD800 + ((*c - 0x10000) >> 10)), bigEndian);
            appendUtf16(out, static_cast<char16_t>(0xDC00 + ((*c - 0x10000) & 0x3FF)), bigEndian);
        }
    }
    return out;
}

bool isValidUtf8(std::string_view s) {
    for (std::size_t at = 0; at < s.size();)
        if (!nextUtf8(s, at))
            return false;
    return true;
}

std::string valueAsUtf8(std::string_view value) {
    if (isValidUtf8(value))
        return std::string(value);
    std::string out;
    out.reserve(value.size() * 2);
    for (const char byte : value)
        appendUtf8(out, script::cp1252Character(static_cast<unsigned char>(byte)));
    return out;
}

} // namespace serevane::profile

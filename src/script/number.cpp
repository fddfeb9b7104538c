#include "script/number.h"

#include <charconv>
#include <limits>
#include <system_error>

namespace serevane::script {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The parts of a number that decide, when a double cannot hold it, whether
// it overflowed or underflowed.
struct Shape {
    bool negative = false;
    long long leadingDigits = 0; // integer digits after leading zeros
    long long fractionZeros = 0; // zeros between the point and the first nonzero digit
    bool anyNonzero = false;
    long long exponent = 0;
};

// Checks the whole text against [sign] digits [. digits] [e [sign] digits],
// with at least one digit in the mantissa and in a given exponent.
std::optional<Shape> parseShape(std::string_view s) {
    Shape shape;
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        shape.negative = s[i++] == '-';

    std::size_t mantissaDigits = 0;
    for (; i < s.size() && isDigit(s[i]); ++i, ++mantissaDigits) {
        if (s[i] != '0' || shape.anyNonzero) {
            shape.anyNonzero = true;
            ++shape.leadingDigits;
        }
    }
    if (i < s.size() && s[i] == '.') {
        for (++i; i < s.size() && isDigit(s[i]); ++i, ++mantissaDigits) {
            if (shape.anyNonzero)
                continue;
            if (s[i] == '0')
                ++shape.fractionZeros;
            else
                shape.anyNonzero = true;
        }
    }
    if (mantissaDigits == 0)
        return std::nullopt;

    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            negativeExponent = s[i++] == '-';
        const std::size_t start = i;
        for (; i < s.size() && isDigit(s[i]); ++i) {
            // Saturate: any exponent this large already decides the direction.
            if (shape.exponent < 1'000'000'000)
                shape.exponent = shape.exponent * 10 + (s[i] - '0');
        }
        if (i == start)
            return std::nullopt;
        if (negativeExponent)
            shape.exponent = -shape.exponent;
    }
    if (i != s.size())
        return std::nullopt;
    return shape;
}

} // namespace

std::optional<double> readNumber(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);

    const std::optional<Shape> shape = parseShape(text);
    if (!shape)
        return std::nullopt;

    // from_chars takes no plus sign; the shape check has already vetted the rest.
    if (text.front() == '+')
        text.remove_prefix(1);

    double value = 0;
    const auto [end, ec] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // Decimal magnitude of the first nonzero digit decides the direction.
        const long long magnitude = shape->leadingDigits > 0
                                        ? shape->exponent + shape->leadingDigits - 1
                                        : shape->exponent - shape->fractionZeros - 1;
        value = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
        return shape->negative ? -value : value;
    }
    if (ec != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace serevane::script

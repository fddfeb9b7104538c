#pragma once

#include <optional>
#include <string_view>

namespace serevane::script {

// Reads the whole text as one decimal number: optional blanks (space or tab
// only) around it, an optional sign, digits with an optional fraction, and an
// optional exponent ("2.5", "007", " 15 ", "-3", "1e1", ".5", "5.").
// Independent of the user's locale: the point is the only decimal separator.
// Anything else - empty, blanks only, "1 2", "1,5", hex, inf, nan, other
// white space such as line ends - cannot be read and gives nullopt.
// A number too large for a double reads as infinity, one too small as zero,
// so bounds checks still place it on the right side.
std::optional<double> readNumber(std::string_view text);

} // namespace serevane::script

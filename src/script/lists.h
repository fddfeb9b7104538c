#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace serevane::script {

// The unit letters that the script writes straight after a number.
inline constexpr std::array<std::string_view, 3> kCooldownUnits = {"s", "m", "h"};
inline constexpr std::array<std::string_view, 4> kPenaltyUnits = {"s", "m", "h", "d"};

struct BuiltInList {
    std::string_view box; // object name of the combo box the list fills
    std::vector<std::string> entries;
};

// The nine ready-made lists, in the order the windows fill their boxes.
const std::vector<BuiltInList>& builtInLists();

} // namespace serevane::script

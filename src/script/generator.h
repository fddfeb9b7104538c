#pragma once

#include "script/flavor.h"
#include "script/script.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace serevane::script {

// The texts and ticks that generation reads from a window's controls. Every
// member has an initializer so callers may name only the fields they set.
struct GenerationInput {
    std::string banCount{};
    std::array<std::string, 4> penaltyLength{}, penaltyUnit{};
    std::string serverName{};
    bool rconOn = false;
    std::string rconText{};
    std::string cycle{};
    bool passOn = false;
    std::string passText{};
    bool optFalse = false, optTrue = false, optTrueGame = false;
    std::string mapList{};
    std::string maxPlayers{};
    bool tkOn = false;
    std::string banPoints{}, cooldown{}, cooldownUnit{}, grace{};
    bool motdOn = false, logOn = false;
};

inline constexpr std::string_view kNoServerName = "Please enter a Server Name";
inline constexpr std::string_view kTimeoutTooHigh = "Mapcycle Timeout value is too high";
inline constexpr std::string_view kTimeoutTooLow = "Mapcycle Timeout value is too low";
inline constexpr std::string_view kTimeoutNotNumber =
    "Please enter a Mapcycle Timeout between 1 and 60";
inline constexpr std::string_view kNoMaxPlayers = "Please specify a maximum number of players";

// Builds the fragments in the windows' fixed order, checking as it goes.
// Returns nullopt when every check passed, or the message of the first check
// that failed; fragments built before that check keep their new values and
// later ones are left as they were.
std::optional<std::string> generate(const GenerationInput& in, Fragments& f, Flavor flavor);

} // namespace serevane::script

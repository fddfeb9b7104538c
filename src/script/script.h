#pragma once

#include "script/flavor.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace serevane::script {

inline constexpr std::string_view CRLF = "\r\n";

// "sv_tk_penalty " and the entries of rows 1 to the ban count, with no line
// end. The ban count must be exactly "1" to "4"; any other text builds no
// line, and the caller keeps the line it had.
std::optional<std::string> penaltyLine(const std::string& banCount,
                                       const std::array<std::string, 4>& lengths,
                                       const std::array<std::string, 4>& units);

// The sv_tk_ban, sv_tk_cooldown and sv_tk_grace lines, then the penalty line.
// The main window stores its penalty line without a line end, so the block
// adds one; the wizard's penalty line carries its own.
std::string teamKillBlock(const std::string& points, const std::string& cooldown,
                          const std::string& cooldownUnit, const std::string& grace,
                          const std::string& tkpenalty, Flavor flavor);

// One map-cycle entry: it begins with its line end and has none after it.
std::string mapCycleEntry(const std::string& mapFileName, const std::string& gameType);

// The list with one more entry for the map as shown in the map box.
std::string appendMapCycleEntry(const std::string& list, const std::string& shownMap,
                                const std::string& gameType);

// The script fragments a window keeps between generations; each holds its
// lines with their line ends, or is empty when its setting is off.
struct Fragments {
    std::string tkpenalty, rcon, maptime, pass, mpublic, Maps, maxp, tkban, usemotd, chatlog;
};

// The start-up script, ending with "sv_mapcycle_begin" and no line end.
std::string assemble(const std::string& serverName, const Fragments& f);

// The player-count line with its line end: "sv_maxplayers " and the count.
std::string maxPlayersLine(const std::string& count);

} // namespace serevane::script

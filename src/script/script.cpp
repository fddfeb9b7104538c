#include "script/script.h"

#include "script/map_names.h"

namespace serevane::script {

std::optional<std::string> penaltyLine(const std::string& banCount,
                                       const std::array<std::string, 4>& lengths,
                                       const std::array<std::string, 4>& units) {
    static constexpr std::array<std::string_view, 4> kCounts = {"1", "2", "3", "4"};
    std::size_t count = 0;
    for (std::size_t n = 0; n < kCounts.size(); ++n) {
        if (banCount == kCounts[n])
            count = n + 1;
    }
    if (count == 0)
        return std::nullopt;

    std::string line = "sv_tk_penalty ";
    for (std::size_t row = 0; row < count; ++row) {
        if (row > 0)
            line += ' ';
        line += lengths[row];
        line += units[row];
    }
    // The server expects a closing zero after fewer than four temporary bans.
    if (count < 4)
        line += " 0";
    return line;
}

std::string teamKillBlock(const std::string& points, const std::string& cooldown,
                          const std::string& cooldownUnit, const std::string& grace,
                          const std::string& tkpenalty, Flavor flavor) {
    std::string block;
    block.append("sv_tk_ban ").append(points).append(CRLF);
    block.append("sv_tk_cooldown ").append(cooldown).append(cooldownUnit).append(CRLF);
    block.append("sv_tk_grace ").append(grace).append("s").append(CRLF);
    block.append(tkpenalty);
    if (flavor == Flavor::MainWindow)
        block.append(CRLF);
    return block;
}

std::string mapCycleEntry(const std::string& mapFileName, const std::string& gameType) {
    std::string entry(CRLF);
    entry.append("sv_mapcycle_add ")
        .append(mapFileName)
        .append(" \"")
        .append(gameType)
        .append("\"");
    return entry;
}

std::string appendMapCycleEntry(const std::string& list, const std::string& shownMap,
                                const std::string& gameType) {
    return list + mapCycleEntry(substituteMapName(shownMap), gameType);
}

std::string assemble(const std::string& serverName, const Fragments& f) {
    std::string text = "sv_name \"";
    text.append(serverName).append("\"").append(CRLF);
    for (const std::string* part : {&f.chatlog, &f.mpublic, &f.maxp, &f.pass, &f.rcon, &f.maptime,
                                    &f.tkban, &f.usemotd, &f.Maps})
        text.append(*part);
    text.append(CRLF).append("sv_mapcycle_begin");
    return text;
}

std::string maxPlayersLine(const std::string& count) {
    std::string line = "sv_maxplayers ";
    line.append(count).append(CRLF);
    return line;
}

} // namespace serevane::script

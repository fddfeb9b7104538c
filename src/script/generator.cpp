#include "script/generator.h"

#include "script/number.h"

namespace serevane::script {

namespace {

std::string settingLine(std::string_view head, const std::string& value) {
    std::string line(head);
    line.append(value).append(CRLF);
    return line;
}

// Checks 2 and 3 on the map-cycle timeout; nullopt when it passes.
std::optional<std::string> checkTimeout(const std::string& cycle) {
    const std::optional<double> timeout = readNumber(cycle);
    if (!timeout)
        return std::string(kTimeoutNotNumber);
    if (*timeout > 60)
        return std::string(kTimeoutTooHigh);
    if (*timeout < 1)
        return std::string(kTimeoutTooLow);
    return std::nullopt;
}

} // namespace

std::optional<std::string> generate(const GenerationInput& in, Fragments& f, Flavor flavor) {
    if (auto line = penaltyLine(in.banCount, in.penaltyLength, in.penaltyUnit)) {
        if (flavor == Flavor::Wizard)
            line->append(CRLF);
        f.tkpenalty = std::move(*line);
    }

    if (in.serverName.empty())
        return std::string(kNoServerName);

    f.rcon = in.rconOn ? settingLine("sv_rcon_password ", in.rconText) : std::string();

    if (auto message = checkTimeout(in.cycle))
        return message;

    f.maptime = settingLine("sv_mapcycle_timeout ", in.cycle);
    f.pass = in.passOn ? settingLine("sv_password ", in.passText) : std::string();

    if (in.optFalse)
        f.mpublic = settingLine("sv_public False", {});
    else if (in.optTrue)
        f.mpublic = settingLine("sv_public True", {});
    else if (in.optTrueGame)
        f.mpublic = settingLine("sv_public 1", {});

    f.Maps = in.mapList;

    if (in.maxPlayers.empty())
        return std::string(kNoMaxPlayers);

    f.maxp = maxPlayersLine(in.maxPlayers);
    f.tkban = in.tkOn ? teamKillBlock(in.banPoints, in.cooldown, in.cooldownUnit, in.grace,
                                      f.tkpenalty, flavor)
                      : std::string();
    f.usemotd = in.motdOn ? settingLine("sv_motd motd.txt", {}) : std::string();
    f.chatlog = in.logOn ? settingLine("sv_logfile_enabled 1", {}) : std::string();
    return std::nullopt;
}

} // namespace serevane::script

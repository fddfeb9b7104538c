#include "script/lists.h"

namespace serevane::script {

namespace {

template <std::size_t N>
std::vector<std::string> copyUnits(const std::array<std::string_view, N>& units) {
    return {units.begin(), units.end()};
}

std::vector<BuiltInList> makeLists() {
    std::vector<std::string> playerCounts;
    for (int n = 2; n <= 16; ++n)
        playerCounts.push_back(std::to_string(n));

    return {
        {"cmboMap",
         {"bloodgulch",  "chiron TL34",  "boardingaction", "sidewinder",    "wizard",
          "deathisland", "battle creek", "derelict",       "chillout",      "cliffhanger",
          "timberland",  "damnation",    "dangercanyon",   "gephyrophobia", "hangemhigh",
          "icefields",   "infinity",     "longest",        "prisoner",      "ratrace"}},
        // "team_king " keeps its trailing blank and "slayer" is offered twice:
        // the server gets exactly what is picked.
        {"cmboMode",
         {"slayer",
          "team_slayer",
          "team_race",
          "team_oddball",
          "team_king ",
          "slayer",
          "race",
          "oddball",
          "king",
          "juggernaut",
          "ctf",
          "crazy_king",
          "assault",
          "classic_slayer",
          "classic_slayer_pro",
          "classic_elimination",
          "classic_phantoms",
          "classic_endurance",
          "classic_rockets",
          "classic_snipers",
          "classic_team_slayer",
          "classic_oddball",
          "classic_team_oddball",
          "classic_reverse_tag",
          "classic_accumulation",
          "classic_juggernaut",
          "classic_stalker",
          "classic_king",
          "classic_king_pro",
          "classic_crazy_king",
          "classic_team_king",
          "classic_ctf",
          "classic_ctf_pro",
          "classic_invasion",
          "classic_iron_ctf",
          "classic_race",
          "classic_rally",
          "classic_team_race",
          "classic_team_rally"}},
        {"cmboMaxp", std::move(playerCounts)},
        {"cmbotkban", {"1", "2", "3", "4"}},
        {"cmbocool", copyUnits(kCooldownUnits)},
        {"cmbopenalty1", copyUnits(kPenaltyUnits)},
        {"cmbopenalty2", copyUnits(kPenaltyUnits)},
        {"cmbopenalty3", copyUnits(kPenaltyUnits)},
        {"cmbopenalty4", copyUnits(kPenaltyUnits)},
    };
}

} // namespace

const std::vector<BuiltInList>& builtInLists() {
    static const std::vector<BuiltInList> lists = makeLists();
    return lists;
}

} // namespace serevane::script

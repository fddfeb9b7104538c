/*
 * Pins the contents of the nine built-in lists: which box each belongs to, in what order, and the
 * exact text of the entries. The first test checks box names and entry counts, so a list that
 * moved or changed length shows at once. The second compares the entries by position, which relies
 * on the box order the first test fixes. Both only read what builtInLists() returns.
 */
#include "script/lists.h"

#include <gtest/gtest.h>

#include <iterator>

using serevane::script::builtInLists;

TEST(BuiltInLists, NineListsInFillOrderWith97Entries) {
    const auto& lists = builtInLists();
    std::vector<std::string_view> boxes;
    std::vector<std::size_t> sizes;
    for (const auto& list : lists) {
        boxes.push_back(list.box);
        sizes.push_back(list.entries.size());
    }
    EXPECT_EQ(boxes, (std::vector<std::string_view>{"cmboMap", "cmboMode", "cmboMaxp", "cmbotkban",
                                                    "cmbocool", "cmbopenalty1", "cmbopenalty2",
                                                    "cmbopenalty3", "cmbopenalty4"}));
    // Each count belongs to the box at the same place above, 20 for cmboMap and 39 for cmboMode;
    // 20 + 39 + 15 + 4 + 3 + 4 * 4 gives the 97 of the test's name.
    EXPECT_EQ(sizes, (std::vector<std::size_t>{20, 39, 15, 4, 3, 4, 4, 4, 4}));
}

TEST(BuiltInLists, EntriesKeepTheirOrderBlanksAndRepeats) {
    using Entries = std::vector<std::string>;
    // "chiron TL34", "battle creek" and "derelict" are display names that substituteMapName
    // replaces. It matches case and blanks exactly, so respelling one in the list would stop the
    // replacement and put the shown name into the script.
    const Entries maps = {"bloodgulch",   "chiron TL34",   "boardingaction", "sidewinder",
                          "wizard",       "deathisland",   "battle creek",   "derelict",
                          "chillout",     "cliffhanger",   "timberland",     "damnation",
                          "dangercanyon", "gephyrophobia", "hangemhigh",     "icefields",
                          "infinity",     "longest",       "prisoner",       "ratrace"};
    // "team_king " keeps its trailing blank; "slayer" stands first and sixth.
    const Entries modes = {"slayer",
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
                           "classic_team_rally"};
    const Entries players = {"2",  "3",  "4",  "5",  "6",  "7",  "8", "9",
                             "10", "11", "12", "13", "14", "15", "16"};
    const Entries penaltyUnits = {"s", "m", "h", "d"};
    // Stands in box order, because the loop pairs by index. The list for cmbocool stops at "h",
    // while the four penalty lists also offer "d".
    const Entries expected[] = {
        maps,         modes,        players,      {"1", "2", "3", "4"}, {"s", "m", "h"},
        penaltyUnits, penaltyUnits, penaltyUnits, penaltyUnits};

    const auto& lists = builtInLists();
    // Has to end the test on a mismatch: the loop counts by lists.size(), so a tenth list would
    // read past the end of expected.
    ASSERT_EQ(lists.size(), std::size(expected));
    for (std::size_t i = 0; i < lists.size(); ++i)
        EXPECT_EQ(lists[i].entries, expected[i]) << lists[i].box;
}

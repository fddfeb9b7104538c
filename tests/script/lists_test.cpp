#include "script/lists.h"

#include <gtest/gtest.h>

#include <algorithm>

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
    EXPECT_EQ(sizes, (std::vector<std::size_t>{20, 39, 15, 4, 3, 4, 4, 4, 4}));
}

TEST(BuiltInLists, EntriesKeepTheirOrderBlanksAndRepeats) {
    const auto& lists = builtInLists();
    const auto& maps = lists[0].entries;
    EXPECT_EQ(maps.front(), "bloodgulch");
    EXPECT_EQ(maps[1], "chiron TL34");
    EXPECT_EQ(maps[6], "battle creek");
    EXPECT_EQ(maps[7], "derelict");
    EXPECT_EQ(maps.back(), "ratrace");

    const auto& modes = lists[1].entries;
    EXPECT_EQ(modes[4], "team_king ");
    EXPECT_EQ(modes[0], "slayer");
    EXPECT_EQ(modes[5], "slayer");
    EXPECT_EQ(std::count(modes.begin(), modes.end(), "slayer"), 2);
    EXPECT_EQ(modes[13], "classic_slayer");
    EXPECT_EQ(modes.back(), "classic_team_rally");

    EXPECT_EQ(lists[2].entries.front(), "2");
    EXPECT_EQ(lists[2].entries.back(), "16");
    EXPECT_EQ(lists[3].entries, (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(lists[4].entries, (std::vector<std::string>{"s", "m", "h"}));
    for (std::size_t row = 5; row < 9; ++row)
        EXPECT_EQ(lists[row].entries, (std::vector<std::string>{"s", "m", "h", "d"}));
}

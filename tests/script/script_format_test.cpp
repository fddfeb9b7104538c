/*
 * Fixes the exact text of the script's pieces, down to blanks and CR LF. Penalty rows become one
 * penalty line, that line goes into the team-kill block, map choices pile up as cycle entries in
 * one text, and assemble joins finished fragments behind the server name. Much depends on which
 * piece supplies a line end, since one added or dropped shows up as an empty line or as two
 * commands run together.
 */
#include "script/script.h"

#include <gtest/gtest.h>

using namespace serevane::script;

namespace {

const std::array<std::string, 4> kLengths = {"10", "1", "12", "2"};
const std::array<std::string, 4> kUnits = {"m", "h", "h", "d"};

} // namespace

TEST(PenaltyLine, OnlyTheExactCountsOneToFourBuildALine) {
    struct Case {
        std::string count;
        std::optional<std::string> line;
    };
    // The count is matched as text, not parsed, so "01" and " 1" give no line. One to three rows
    // are closed with a 0; four rows fill the line and get none.
    const Case cases[] = {
        {"1", "sv_tk_penalty 10m 0"},
        {"2", "sv_tk_penalty 10m 1h 0"},
        {"3", "sv_tk_penalty 10m 1h 12h 0"},
        {"4", "sv_tk_penalty 10m 1h 12h 2d"},
        {"5", std::nullopt},
        {"", std::nullopt},
        {"01", std::nullopt},
        {"02", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(penaltyLine(c.count, kLengths, kUnits), c.line) << "count '" << c.count << "'";
}

TEST(PenaltyLine, EmptyRowsDropOutButTheirBlanksStay) {
    // Each row is its length and unit behind one blank: " m", " 5" and " ". The closing " 0"
    // follows, which leaves two blanks before the 0.
    EXPECT_EQ(penaltyLine("3", {"", "5", ""}, {"m", "", ""}), "sv_tk_penalty m 5  0");
    EXPECT_EQ(penaltyLine("4", {}, {}), "sv_tk_penalty    ");
}

TEST(TeamKillBlock, MainWindowEndsThePenaltyLineItself) {
    EXPECT_EQ(teamKillBlock("5", "2", "m", "3", "sv_tk_penalty 10m 0", Flavor::MainWindow),
              "sv_tk_ban 5\r\nsv_tk_cooldown 2m\r\nsv_tk_grace 3s\r\nsv_tk_penalty 10m 0\r\n");
    // No penalty line yet: the block ends with an empty line.
    EXPECT_EQ(teamKillBlock("5", "2", "m", "3", "", Flavor::MainWindow),
              "sv_tk_ban 5\r\nsv_tk_cooldown 2m\r\nsv_tk_grace 3s\r\n\r\n");
}

TEST(TeamKillBlock, WizardPenaltyLineBringsItsOwnLineEnd) {
    // The CR LF is already in the argument, so the block adds none, and the result equals the main
    // window's byte for byte.
    EXPECT_EQ(teamKillBlock("5", "2", "m", "3", "sv_tk_penalty 10m 0\r\n", Flavor::Wizard),
              "sv_tk_ban 5\r\nsv_tk_cooldown 2m\r\nsv_tk_grace 3s\r\nsv_tk_penalty 10m 0\r\n");
    // No penalty line yet: the grace line is the last, with no empty line after it.
    EXPECT_EQ(teamKillBlock("5", "2", "", "3", "", Flavor::Wizard),
              "sv_tk_ban 5\r\nsv_tk_cooldown 2\r\nsv_tk_grace 3s\r\n");
}

TEST(MapCycleEntry, BeginsWithItsLineEndAndWritesValuesUnchanged) {
    EXPECT_EQ(mapCycleEntry("bloodgulch", "slayer"), "\r\nsv_mapcycle_add bloodgulch \"slayer\"");
    EXPECT_EQ(mapCycleEntry("", ""), "\r\nsv_mapcycle_add  \"\"");
    // The map name is not substituted at this level; "battle creek" turns into beavercreek in
    // appendMapCycleEntry.
    EXPECT_EQ(mapCycleEntry("battle creek", "team_king "),
              "\r\nsv_mapcycle_add battle creek \"team_king \"");
    EXPECT_EQ(mapCycleEntry("x", "say \"hi\""), "\r\nsv_mapcycle_add x \"say \"hi\"\"");
}

TEST(MapCycleEntry, AppendSubstitutesTheMapAndKeepsHandEdits) {
    std::string list = appendMapCycleEntry("", "bloodgulch", "slayer");
    list = appendMapCycleEntry(list, "bloodgulch", "slayer");
    EXPECT_EQ(list, "\r\nsv_mapcycle_add bloodgulch \"slayer\""
                    "\r\nsv_mapcycle_add bloodgulch \"slayer\"");

    EXPECT_EQ(appendMapCycleEntry("typed", "battle creek", "ctf"),
              "typed\r\nsv_mapcycle_add beavercreek \"ctf\"");
    // The CR LF typed at the end and the one that begins the entry make an empty line. The capital
    // B keeps the name from being replaced.
    EXPECT_EQ(appendMapCycleEntry("typed\r\n", "Battle creek", "ctf"),
              "typed\r\n\r\nsv_mapcycle_add Battle creek \"ctf\"");
}

TEST(Assemble, EmptyFragmentsLeaveNoGap) {
    Fragments f;
    f.maxp = "sv_maxplayers 16\r\n";
    f.maptime = "sv_mapcycle_timeout 15\r\n";
    // The timeout line ends with CR LF and the closing command begins with one, hence the empty
    // line between them. The text itself ends without a line end.
    EXPECT_EQ(assemble("  ", f), "sv_name \"  \"\r\nsv_maxplayers 16\r\nsv_mapcycle_timeout 15\r\n"
                                 "\r\nsv_mapcycle_begin");
}

TEST(Assemble, TakesTheServerNameAndListAsTheyStand) {
    Fragments f;
    f.Maps = "\r\nhand edit without quotes\r\n";
    f.tkpenalty = "never written on its own";
    EXPECT_EQ(assemble("My \"best\" server", f),
              "sv_name \"My \"best\" server\"\r\n\r\nhand edit without quotes\r\n"
              "\r\nsv_mapcycle_begin");
}

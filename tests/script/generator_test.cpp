/*
 * Checks how the settings from a window become script fragments, and where generation stops. The
 * fragments are built in a fixed order with checks in between; a failed check returns its message
 * and leaves later fragments as they were, while success returns nullopt. The caller owns the
 * fragments and may pass them in again, so some lines survive from an earlier run, and several
 * tests rely on that by calling twice with the same object. The flavor decides where the penalty
 * line gets its line break.
 */
#include "script/generator.h"

#include <gtest/gtest.h>

using namespace serevane::script;

namespace {

// Settings that pass every check, with every optional setting on.
GenerationInput passingInput() {
    // Designated initializers must follow the declaration order of the struct. The display options
    // left out here stay off, which the tests on those options depend on.
    return {.banCount = "1",
            .penaltyLength = {"5", "", "", ""},
            .penaltyUnit = {"m", "", "", ""},
            .serverName = "S",
            .rconOn = true,
            .rconText = "r",
            .cycle = "15",
            .passOn = true,
            .passText = "p",
            .optFalse = true,
            .mapList = "\r\nsv_mapcycle_add wizard \"ctf\"",
            .maxPlayers = "8",
            .tkOn = true,
            .banPoints = "5",
            .cooldown = "2",
            .cooldownUnit = "m",
            .grace = "3",
            .motdOn = true,
            .logOn = true};
}

// Fragments as an earlier generation might have left them, so a test can see
// which ones a stopped generation rewrote.
Fragments stale() {
    // The marker must be a text that generation does not produce, or a rewritten fragment would
    // pass for an untouched one. A new fragment has to be added both here and in the list below.
    Fragments f;
    for (std::string* s : {&f.tkpenalty, &f.rcon, &f.maptime, &f.pass, &f.mpublic, &f.Maps, &f.maxp,
                           &f.tkban, &f.usemotd, &f.chatlog})
        *s = "old";
    return f;
}

// A fragment rewritten as empty also counts. Names come out in the order of this list, not in the
// order of writing, and the expected lists have to use the same order.
std::vector<std::string> rewritten(const Fragments& f) {
    std::vector<std::string> names;
    const std::pair<const char*, const std::string*> all[] = {
        {"tkpenalty", &f.tkpenalty}, {"rcon", &f.rcon},       {"maptime", &f.maptime},
        {"pass", &f.pass},           {"mpublic", &f.mpublic}, {"Maps", &f.Maps},
        {"maxp", &f.maxp},           {"tkban", &f.tkban},     {"usemotd", &f.usemotd},
        {"chatlog", &f.chatlog}};
    for (const auto& [name, value] : all)
        if (*value != "old")
            names.push_back(name);
    return names;
}

} // namespace

TEST(Generate, StopsAtTheFirstFailedCheckKeepingWhatWasBuilt) {
    using Names = std::vector<std::string>;
    using Field = std::string GenerationInput::*;
    // Each case starts from passing input and changes only the named fields through member
    // pointers; no message means that generation runs to its end.
    struct Case {
        std::vector<std::pair<Field, std::string>> changes;
        std::optional<std::string_view> message;
        Names rewritten;
    };
    // The timeout is checked after the penalty and rcon lines are built, and the player count only
    // after the map list.
    const Names beforeTimeout = {"tkpenalty", "rcon"};
    const Names beforePlayers = {"tkpenalty", "rcon", "maptime", "pass", "mpublic", "Maps"};
    const Field name = &GenerationInput::serverName;
    const Field cycle = &GenerationInput::cycle;
    const Field players = &GenerationInput::maxPlayers;
    // With both name and player count empty, the name is reported because it is checked first.
    // "nan" needs its own refusal: it compares false against both limits, so a range check alone
    // could let it through.
    const Case cases[] = {
        {{{name, ""}}, kNoServerName, {"tkpenalty"}},
        {{{name, ""}, {players, ""}}, kNoServerName, {"tkpenalty"}},
        {{{cycle, "61"}}, kTimeoutTooHigh, beforeTimeout},
        {{{cycle, "0"}}, kTimeoutTooLow, beforeTimeout},
        {{{cycle, "0.5"}}, kTimeoutTooLow, beforeTimeout},
        {{{cycle, ""}}, kTimeoutNotNumber, beforeTimeout},
        {{{cycle, "abc"}}, kTimeoutNotNumber, beforeTimeout},
        {{{cycle, "nan"}}, kTimeoutNotNumber, beforeTimeout},
        {{{players, ""}}, kNoMaxPlayers, beforePlayers},
        {{},
         std::nullopt,
         {"tkpenalty", "rcon", "maptime", "pass", "mpublic", "Maps", "maxp", "tkban", "usemotd",
          "chatlog"}},
    };
    for (const Case& c : cases) {
        GenerationInput in = passingInput();
        std::string what;
        for (const auto& [field, value] : c.changes) {
            in.*field = value;
            what += "'" + value + "' ";
        }
        // Fresh markers for each case, so that rewrites from the case before do not show up in
        // this one.
        Fragments f = stale();
        const std::optional<std::string> message = generate(in, f, Flavor::MainWindow);
        EXPECT_EQ(message, c.message) << what;
        EXPECT_EQ(rewritten(f), c.rewritten) << what;
    }
}

TEST(Generate, TimeoutBoundsAreStrictAndTheLineKeepsTheTextAsTyped) {
    // Both limits are allowed, and so are fractions, a leading space and an exponent. The text is
    // parsed only for the check: "1e1" passes as 10 but is written as "1e1".
    for (const char* cycle : {"1", "60", "2.5", " 15", "1e1"}) {
        GenerationInput in = passingInput();
        in.cycle = cycle;
        Fragments f;
        EXPECT_EQ(generate(in, f, Flavor::Wizard), std::nullopt) << cycle;
        EXPECT_EQ(f.maptime, "sv_mapcycle_timeout " + std::string(cycle) + "\r\n");
    }
}

// Only an empty text fails these two checks. The single space is written as typed, after the one
// that follows the command, which gives two in a row.
TEST(Generate, BlankServerNameAndPlayerCountPassTheirChecks) {
    GenerationInput in = passingInput();
    in.serverName = std::string(" ");
    in.maxPlayers = std::string(" ");
    Fragments f;
    EXPECT_EQ(generate(in, f, Flavor::MainWindow), std::nullopt);
    EXPECT_EQ(f.maxp, "sv_maxplayers  \r\n");
}

TEST(Generate, OffSettingsEmptyTheirFragments) {
    GenerationInput in = passingInput();
    in.rconOn = in.passOn = in.tkOn = in.motdOn = in.logOn = false;
    // Starting from old text shows that a setting turned off clears its line and does not merely
    // skip it.
    Fragments f = stale();
    ASSERT_EQ(generate(in, f, Flavor::MainWindow), std::nullopt);
    EXPECT_EQ(f.rcon, "");
    EXPECT_EQ(f.pass, "");
    EXPECT_EQ(f.tkban, "");
    EXPECT_EQ(f.usemotd, "");
    EXPECT_EQ(f.chatlog, "");
    // The penalty line is built whether or not the autoban is on.
    EXPECT_EQ(f.tkpenalty, "sv_tk_penalty 5m 0");
}

TEST(Generate, DisplayOptionLineKeptWhenNoneIsSelected) {
    // The same fragments go through all four calls, so the order of the steps matters: the third
    // call can keep a line only because the second wrote one.
    Fragments f;
    GenerationInput in = passingInput();
    in.optFalse = false;
    ASSERT_EQ(generate(in, f, Flavor::MainWindow), std::nullopt);
    EXPECT_EQ(f.mpublic, "");

    in.optTrueGame = true;
    ASSERT_EQ(generate(in, f, Flavor::MainWindow), std::nullopt);
    EXPECT_EQ(f.mpublic, "sv_public 1\r\n");

    in.optTrueGame = false;
    ASSERT_EQ(generate(in, f, Flavor::MainWindow), std::nullopt);
    EXPECT_EQ(f.mpublic, "sv_public 1\r\n");

    in.optTrue = in.optTrueGame = true; // the first selected option wins
    ASSERT_EQ(generate(in, f, Flavor::MainWindow), std::nullopt);
    EXPECT_EQ(f.mpublic, "sv_public True\r\n");
}

TEST(Generate, UnmatchedBanCountKeepsTheEarlierPenaltyLine) {
    struct Case {
        Flavor flavor;
        std::string penalty, block;
    };
    // Ban points 5, cooldown 2 with unit m and grace 3 from the passing input; the s after the
    // grace is added by the generator.
    const std::string lines = "sv_tk_ban 5\r\nsv_tk_cooldown 2m\r\nsv_tk_grace 3s\r\n";
    const Case cases[] = {
        {Flavor::MainWindow, "sv_tk_penalty 5m 0", lines + "sv_tk_penalty 5m 0\r\n"},
        {Flavor::Wizard, "sv_tk_penalty 5m 0\r\n", lines + "sv_tk_penalty 5m 0\r\n"},
    };
    for (const Case& c : cases) {
        GenerationInput in = passingInput();
        Fragments f;
        ASSERT_EQ(generate(in, f, c.flavor), std::nullopt);
        // A count of 5 matches none of the four penalties, so the line from the first call stays.
        // The new length 99 would show up if it were rebuilt.
        in.banCount = "5";
        in.penaltyLength[0] = "99";
        ASSERT_EQ(generate(in, f, c.flavor), std::nullopt);
        EXPECT_EQ(f.tkpenalty, c.penalty);
        // The block is built anew around the kept line. The main window adds the line break here,
        // while the wizard's line already carries one, so both blocks end alike.
        EXPECT_EQ(f.tkban, c.block);
    }
}

TEST(Generate, NoPenaltyLineYetEndsTheBlockPerWindow) {
    GenerationInput in = passingInput();
    // Without a matching count and without an earlier run the penalty line is empty. The main
    // window still adds its line break, leaving a blank line, and the wizard adds nothing.
    in.banCount.clear();
    const std::string lines = "sv_tk_ban 5\r\nsv_tk_cooldown 2m\r\nsv_tk_grace 3s\r\n";

    Fragments main;
    ASSERT_EQ(generate(in, main, Flavor::MainWindow), std::nullopt);
    EXPECT_EQ(main.tkban, lines + "\r\n");

    Fragments wizard;
    ASSERT_EQ(generate(in, wizard, Flavor::Wizard), std::nullopt);
    EXPECT_EQ(wizard.tkban, lines);
}

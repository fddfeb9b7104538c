/*
 * Runs one full set of settings through generate and assemble and compares the result with the
 * bytes of the saved file. Map choices are appended to the list first, generate then fills the
 * fragments, and assemble joins them with the server name, which is passed separately.
 */
#include "script/generator.h"
#include "script/script.h"
#include "support/expected.h"

#include <gtest/gtest.h>

using namespace serevane::script;

namespace {

GenerationInput exampleSettings() {
    // With banCount "2" the rows 10m and 1h are used, giving "sv_tk_penalty 10m 1h 0"; the unit
    // "m" of the two empty rows does not show.
    GenerationInput in{.banCount = "2",
                       .penaltyLength = {"10", "1", "", ""},
                       .penaltyUnit = {"m", "h", "m", "m"},
                       .serverName = "HaloCE Server",
                       .cycle = "15",
                       .optTrue = true,
                       .maxPlayers = "16",
                       .tkOn = true,
                       .banPoints = "5",
                       .cooldown = "2",
                       .cooldownUnit = "m",
                       .grace = "3",
                       .motdOn = true,
                       .logOn = true};
    in.mapList = appendMapCycleEntry("", "bloodgulch", "slayer");
    in.mapList = appendMapCycleEntry(in.mapList, "battle creek", "ctf");
    return in;
}

} // namespace

TEST(WorkedExample, BothWindowsSaveTheSameFileByteForByte) {
    for (Flavor flavor : {Flavor::MainWindow, Flavor::Wizard}) {
        const GenerationInput in = exampleSettings();
        // Each flavor starts with empty fragments, so text left by the first run cannot hide a gap
        // in the second.
        Fragments f;
        ASSERT_EQ(generate(in, f, flavor), std::nullopt);
        // Saving adds the file's last line end.
        EXPECT_EQ(assemble(in.serverName, f) + "\r\n", kWorkedExampleFile);
    }
}

TEST(WorkedExample, PasswordLinesStandBetweenPlayersAndTimeout) {
    GenerationInput in = exampleSettings();
    in.passOn = true;
    in.passText = std::string("join me");
    in.rconOn = true;
    // An empty password does not drop its line: the keyword and its blank are still written,
    // followed by CR LF.
    in.rconText.clear();
    Fragments f;
    ASSERT_EQ(generate(in, f, Flavor::MainWindow), std::nullopt);
    const std::string text = assemble(in.serverName, f);
    EXPECT_NE(text.find("sv_maxplayers 16\r\nsv_password join me\r\nsv_rcon_password \r\n"
                        "sv_mapcycle_timeout 15\r\n"),
              std::string::npos);
}

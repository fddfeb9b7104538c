#include "script/generator.h"
#include "script/script.h"

#include <gtest/gtest.h>

using namespace serevane::script;

namespace {

GenerationInput exampleSettings() {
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

const char* const kExampleFile = "sv_name \"HaloCE Server\"\r\n"
                                 "sv_logfile_enabled 1\r\n"
                                 "sv_public True\r\n"
                                 "sv_maxplayers 16\r\n"
                                 "sv_mapcycle_timeout 15\r\n"
                                 "sv_tk_ban 5\r\n"
                                 "sv_tk_cooldown 2m\r\n"
                                 "sv_tk_grace 3s\r\n"
                                 "sv_tk_penalty 10m 1h 0\r\n"
                                 "sv_motd motd.txt\r\n"
                                 "\r\n"
                                 "sv_mapcycle_add bloodgulch \"slayer\"\r\n"
                                 "sv_mapcycle_add beavercreek \"ctf\"\r\n"
                                 "sv_mapcycle_begin\r\n";

} // namespace

TEST(WorkedExample, BothWindowsSaveTheSameFileByteForByte) {
    for (Flavor flavor : {Flavor::MainWindow, Flavor::Wizard}) {
        const GenerationInput in = exampleSettings();
        Fragments f;
        ASSERT_EQ(generate(in, f, flavor), std::nullopt);
        EXPECT_EQ(withFinalLineEnd(assemble(in.serverName, f)), kExampleFile);
    }
}

TEST(WorkedExample, PasswordLinesStandBetweenPlayersAndTimeout) {
    GenerationInput in = exampleSettings();
    in.passOn = true;
    in.passText = std::string("join me");
    in.rconOn = true;
    in.rconText.clear();
    Fragments f;
    ASSERT_EQ(generate(in, f, Flavor::MainWindow), std::nullopt);
    const std::string text = assemble(in.serverName, f);
    EXPECT_NE(text.find("sv_maxplayers 16\r\nsv_password join me\r\nsv_rcon_password \r\n"
                        "sv_mapcycle_timeout 15\r\n"),
              std::string::npos);
}

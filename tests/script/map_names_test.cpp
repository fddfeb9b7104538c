#include "script/map_names.h"
#include "support/base_name_cases.h"

#include <gtest/gtest.h>

using serevane::script::fileBaseName;
using serevane::script::substituteMapName;

TEST(MapNameSubstitution, OnlyExactDisplayNamesAreReplaced) {
    const std::pair<std::string, std::string> cases[] = {
        {"battle creek", "beavercreek"},
        {"chiron TL34", "putput"},
        {"derelict", "carousel"},
        {"Battle creek", "Battle creek"},
        {"derelict ", "derelict "},
        {"chiron tl34", "chiron tl34"},
        {"", ""},
        {"bloodgulch", "bloodgulch"},
    };
    for (const auto& [shown, written] : cases)
        EXPECT_EQ(substituteMapName(shown), written) << "'" << shown << "'";
}

TEST(FileBaseName, CutsDirectoryThenExtensionNeverAtTheLastCharacter) {
    for (const auto& [path, base] : kBaseNameCuts)
        EXPECT_EQ(fileBaseName(path), base) << path;
}

// A separator or dot that is only found as the last character is no cut point,
// and the name is kept whole.
TEST(FileBaseName, NoCutPointKeepsTheNameWhole) {
    for (const auto& [path, base] : kBaseNameKeptWhole)
        EXPECT_EQ(fileBaseName(path), base) << "'" << path << "'";
    EXPECT_EQ(fileBaseName(""), "");
}

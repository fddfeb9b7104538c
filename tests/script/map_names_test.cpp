#include "script/map_names.h"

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
    const std::pair<std::string, std::string> cases[] = {
        {"C:\\Games\\maps\\bloodgulch.map", "bloodgulch"},
        {"C:\\maps\\my.custom.map", "my.custom"},
        {"C:\\maps.old\\bloodgulch", "bloodgulch"},
        {"C:\\maps\\.map", ""},
        {"C:\\a\\b\\", "b\\"},
        {"C:\\x\\name.map.", "name"},
        {"/home/op/maps/bloodgulch.map", "bloodgulch"},
        {"/home/op/maps.old/ctf_custom", "ctf_custom"},
        {"/srv/game/a/b/", "b/"},
        {"C:/mixed\\dir/last.map", "last"},
        {"bloodgulch.map", "bloodgulch"},
        {"plain", "plain"},
    };
    for (const auto& [path, base] : cases)
        EXPECT_EQ(fileBaseName(path), base) << path;
}

// A separator or dot that is only found as the last character is no cut point,
// and the name is kept whole.
TEST(FileBaseName, NoCutPointKeepsTheNameWhole) {
    const std::pair<std::string, std::string> cases[] = {
        {"\\", "\\"}, {"/", "/"}, {"name\\", "name\\"}, {"name.", "name."}, {".", "."},
        {"x", "x"},   {"", ""},
    };
    for (const auto& [path, base] : cases)
        EXPECT_EQ(fileBaseName(path), base) << "'" << path << "'";
}

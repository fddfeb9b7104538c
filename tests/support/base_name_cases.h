#pragma once

// File names as a file dialog returns them, with the base name the program takes from each:
// the script tests check the cut itself, the window tests what the list buttons add. Plain C++
// so that both kinds of test program can include it.

struct BaseNameCase {
    const char* path;
    const char* base;
};

// The name is cut after the last separator (\ or /), then before the last dot; a separator or
// dot that stands last is no cut point.
inline constexpr BaseNameCase kBaseNameCuts[] = {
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

// Names whose only separator or dot stands last: they are kept whole.
inline constexpr BaseNameCase kBaseNameKeptWhole[] = {
    {"\\", "\\"}, {"/", "/"}, {"name\\", "name\\"}, {"name.", "name."}, {".", "."}, {"x", "x"},
};

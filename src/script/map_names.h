#pragma once

#include <string>

namespace serevane::script {

// Three built-in maps are offered under display names that differ from their
// file names; the map cycle needs the file name. Exact, case-sensitive match.
std::string substituteMapName(const std::string& shown);

// The name a chosen map or game-type file is listed under: the text after the
// last directory separator (backslash or slash), then the text before the
// last dot. The last character is never a cut point, so "C:\a\b\" gives "b\";
// a name whose only separator or only dot is its last character is kept whole.
std::string fileBaseName(const std::string& path);

} // namespace serevane::script

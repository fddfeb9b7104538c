#pragma once

// A profile text as it stands after one write of a value, edited in memory as a save edits it.

#include "profile/ini_text.h"
#include "profile/ini_value.h"

#include <string>

inline std::string written(std::string text, const std::string& section, const std::string& key,
                           const std::string& value) {
    using namespace serevane::profile;
    applyEdit(text, editForValue(text, section, key, encodeValue(value)));
    return text;
}

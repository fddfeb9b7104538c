#pragma once

// A password as the program stored it before keys had ids, with the key it was stored under: the
// bytes 0x30, 0x31, ... 0x4f.

#include "profile/password.h"

#include <string>

namespace legacy_password {

inline const std::string kPassword = "pässwörd from before";
inline const std::string kStored =
    "enc1:9hRYM-gVoWQZQNzV7vyDf8FLpWE7ncNs_1UidtAEl0I-FV5Ogk3t0ie2dRBUXztIVmb_xNGGrDGfpGC2ZJg";

inline serevane::profile::Key Key() {
    serevane::profile::Key key;
    for (std::size_t i = 0; i < key.size(); ++i)
        key[i] = static_cast<unsigned char>(0x30 + i);
    return key;
}

} // namespace legacy_password

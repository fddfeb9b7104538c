#pragma once

// The user's own secret keys, which protect the passwords of the settings profiles: 256 random
// bits made once per user and kept in the user's key ring. Where no key ring answers, a key is
// kept in a file of the user's own data folder that only the user may read. There is never a
// built-in key.
//
// A session without a key ring makes the key file, and a later session with one may hold another
// key in the key ring; profiles saved under either must keep loading. So Save uses the key ring's
// key wherever it answers (the key file's otherwise), and Load tries every key the user has here.

#include "profile/password.h"

#include <QString>

#include <optional>
#include <vector>

namespace serevane::platform {

using UserKey = profile::Key;

struct UserKeys {
    // The first protects what is saved now; a stored password opens under one of them.
    std::vector<UserKey> keys;
    // Why the key ring's key is not among them; empty when the key ring answered.
    QString keyRingMissing;
};

// The keys, the one for saving made and stored on first use, kept for the rest of the run. No
// keys, with the reason in `error`, when neither the key ring nor the key file can give one, or
// when the wait was broken off (the program is quitting). Waits for the key ring a bounded time;
// the operator's input is held back meanwhile, but other events, a window's close among them, run.
UserKeys ProfileKeys(QString* error = nullptr);

// The key that protects what is saved now: the first of ProfileKeys.
std::optional<UserKey> ProfileKey(QString* error = nullptr);

// Where the key is kept when no key ring answers.
QString ProfileKeyFilePath();

namespace test_support {
// Uses another key ring entry and wait (an empty service restores the program's own entry and
// wait) and forgets the key kept for this run.
void SetKeyRingEntry(const QString& service, const QString& key, int waitMilliseconds = 0);
// Forgets the key kept for this run, so that the next ProfileKey asks again.
void ForgetProfileKey();
// Removes the entry from the key ring (for tests cleaning up after themselves); true when the
// key ring answered.
bool DeleteKeyRingEntry();
} // namespace test_support

} // namespace serevane::platform

#pragma once

// The user's own secret key, which protects the passwords of the settings profiles: 256 random
// bits made once per user and kept in the user's key ring. Where no key ring answers, the key is
// kept in a file of the user's own data folder that only the user may read. There is never a
// built-in key.

#include "profile/password.h"

#include <QString>

#include <optional>

namespace serevane::platform {

using UserKey = profile::Key;

// The key, made and stored on first use and kept for the rest of the run. Nothing, with the
// reason in `error`, when neither the key ring nor the key file can give one. Waits for the key
// ring a bounded time; the operator's input is held back meanwhile.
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

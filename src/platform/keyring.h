#pragma once

// The user's own secret keys, which protect the passwords of the settings profiles: 256 random
// bits, each kept under an entry of the user's key ring named after the key's id, or where no key
// ring answers, in a file of the user's own data folder that only the user may read. There is
// never a built-in key.
//
// A key that ever protected a saved password is never replaced or deleted: a new key goes to a
// new entry, and the key file is made once. A stored password names its key, so Load asks for
// exactly that one. A key ring that does not give a key (locked, the operator dismissed its
// prompt, an entry that holds no key) is asked again by the next Save or Load.

#include "profile/password.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace serevane::platform {

using UserKey = profile::Key;

// The keys one Save or one Load needs. Each entry of the key ring is asked at most once, and a key
// ring that did not answer is not asked again. Each wait is bounded and shows a busy cursor; the
// operator's input is held back meanwhile, but other events, a window's close among them, run.
class ProfileKeys {
  public:
    // The key that protects what is saved now: a key of the key ring's that this user made, or a
    // new one in a new entry, or where the key ring gives none, the key file's. Nothing, with the
    // reason in Why(), when no key can be had or the wait was broken off.
    std::optional<UserKey> ForSaving();

    // The keys that may open the stored password: the one its id names, from the key file or its
    // own entry of the key ring; for a value stored before keys had ids, the key ring's first key
    // and the key file's. Empty when none can be had.
    std::vector<UserKey> ForOpening(const std::string& stored);

    // Why the key ring gave no key; empty when it answered, or was not needed.
    const QString& KeyRingMissing() const { return keyRingMissing_; }
    // Why no key could be had at all, or what failed besides the key ring.
    QString Why() const;
    // The wait was broken off because the program is quitting; nothing more is asked.
    bool BrokenOff() const { return brokenOff_; }

  private:
    std::optional<UserKey> fromRing(const QString& entry, const std::optional<std::string>& id);
    bool ringReachable();
    std::optional<UserKey> fileKey(bool make, const UserKey* preferred);

    std::set<QString> gaveNoKey_;
    bool ringDown_ = false;
    bool brokenOff_ = false;
    QString keyRingMissing_;
    QString fileWhy_;
};

// The key Save uses now (ProfileKeys().ForSaving()).
std::optional<UserKey> ProfileKey(QString* error = nullptr);

// Where the key is kept when no key ring answers.
QString ProfileKeyFilePath();

// Where the ids of the key ring's keys this user made are listed (they are no secret), so that
// Save finds its key without searching the key ring.
QString KeyRingIdsFilePath();

namespace test_support {
// Uses another key ring service and entry name (the entry of the keys stored before keys had ids;
// the entry of a key is this name, "-" and its id) and wait. An empty service restores the
// program's own; either way the keys kept for this run are forgotten.
void SetKeyRingEntry(const QString& service, const QString& entry, int waitMilliseconds = 0);
// The key ring entry of the key with this id.
QString KeyRingEntryFor(const std::string& id);
// Forgets the keys kept for this run, as a restart does.
void ForgetProfileKey();
// Removes the entry of the old keys and every entry of a key made here (for tests cleaning up
// after themselves); true when the key ring answered.
bool DeleteKeyRingEntry();

struct RingCall {
    enum Kind { Read, Write, Delete } kind = Read;
    QString entry;
    QByteArray text; // what a write stores
};
struct RingReply {
    enum Kind { Done, NotFound, NoAnswer } kind = NoAnswer;
    QByteArray text; // what a read gives
};
// Answers every read, write and delete of the key ring in its place, at once, inside the wait
// (busy cursor and all); an empty script brings the key ring back.
void ScriptKeyRing(std::function<RingReply(const RingCall&)> script);
} // namespace test_support

} // namespace serevane::platform

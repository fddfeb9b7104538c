#pragma once

// A key ring in memory in place of the real one, for the answers a headless key ring cannot give
// (a read that finds nothing, then a write that lands, as when the operator dismisses one unlock
// prompt and answers the next). It records every call, and whether the busy cursor showed then.

#include "platform/keyring.h"
#include "support/keyring_test_process.h"
#include "support/scoped_variable.h"

#include <QByteArray>
#include <QCursor>
#include <QGuiApplication>
#include <QString>
#include <QTemporaryDir>

#include <map>
#include <vector>

namespace keyring_test {

class ScriptedKeyRing {
  public:
    using RingCall = serevane::platform::test_support::RingCall;
    using RingReply = serevane::platform::test_support::RingReply;

    // How reads answer: with what the entry holds, "not found" whatever it holds, not at all, or
    // with a text that is no key.
    enum class Reads { Truly, NotFound, NoAnswer, NoKey };

    ScriptedKeyRing() {
        serevane::platform::test_support::ScriptKeyRing(
            [this](const RingCall& call) { return Answer(call); });
    }
    ~ScriptedKeyRing() { serevane::platform::test_support::ScriptKeyRing({}); }
    ScriptedKeyRing(const ScriptedKeyRing&) = delete;
    ScriptedKeyRing& operator=(const ScriptedKeyRing&) = delete;

    std::map<QString, QByteArray> entries;
    Reads reads = Reads::Truly;
    bool writesLand = true;
    std::vector<RingCall> calls;
    bool busyAtEveryCall = true;

    std::vector<QString> Written() const {
        std::vector<QString> names;
        for (const RingCall& call : calls)
            if (call.kind == RingCall::Write)
                names.push_back(call.entry);
        return names;
    }

  private:
    RingReply Answer(const RingCall& call) {
        calls.push_back(call);
        const QCursor* cursor = QGuiApplication::overrideCursor();
        if (!cursor || cursor->shape() != Qt::WaitCursor)
            busyAtEveryCall = false;
        switch (call.kind) {
        case RingCall::Read: {
            const auto found = entries.find(call.entry);
            switch (reads) {
            case Reads::Truly:
                if (found == entries.end())
                    return {RingReply::NotFound, {}};
                return {RingReply::Done, found->second};
            case Reads::NotFound:
                return {RingReply::NotFound, {}};
            case Reads::NoAnswer:
                return {RingReply::NoAnswer, {}};
            case Reads::NoKey:
                return {RingReply::Done, "no key at all"};
            }
            return {};
        }
        case RingCall::Write:
            if (!writesLand)
                return {RingReply::NoAnswer, {}};
            entries[call.entry] = call.text;
            return {RingReply::Done, {}};
        case RingCall::Delete:
            return {entries.erase(call.entry) ? RingReply::Done : RingReply::NotFound, {}};
        }
        return {};
    }
};

// A user of the test's own, its data folder in a temporary folder, with a session bus configured
// so that the key ring is asked: any bus will do, since the scripted key ring answers in its place.
struct ScriptedUser {
    QTemporaryDir folder;
    const ScopedVariable dataHome{"XDG_DATA_HOME", folder.path().toLocal8Bit()};
    const ScopedVariable address{"DBUS_SESSION_BUS_ADDRESS",
                                 DeadBusAddress(folder.path()).toLocal8Bit()};
};

} // namespace keyring_test

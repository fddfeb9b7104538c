#include "support/profile_fixture.h"

#include "profile/password.h"
#include "support/key_ring_access.h"
#include "support/keyring_test_process.h"
#include "support/legacy_password.h"
#include "support/scoped_variable.h"
#include "support/scripted_key_ring.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTimer>

#include <string>
#include <vector>

using namespace serevane;
using editor::form1;

namespace {

const char* const kProfileVariable = "SEREVANE_TEST_PROFILE";

class ProfilePasswordTest : public ProfileTest {
  protected:
    // The stored value of a key in the profile's bytes.
    static QByteArray Stored(const QByteArray& bytes, const QByteArray& key) {
        for (const QByteArray& line : bytes.split('\n'))
            if (line.startsWith(key + "="))
                return line.mid(key.size() + 1).trimmed();
        return {};
    }

    static QByteArray Mark() {
        return QByteArray(profile::protectedMark.data(),
                          static_cast<qsizetype>(profile::protectedMark.size()));
    }

    // Saves the two passwords, restarts, loads, and checks that both come back while the file
    // holds neither in the clear.
    void RoundTrip(const QString& path, const std::string& pass, const std::string& rcon) {
        form1& main = OpenMain();
        platform::SetText(main.ui()->txtPass, pass);
        platform::SetText(main.ui()->txtRcon, rcon);
        Save(main, path);
        EXPECT_TRUE(messages.Take().isEmpty());

        const QByteArray bytes = ReadBytes(path);
        EXPECT_FALSE(bytes.contains(QByteArray::fromStdString(pass)));
        EXPECT_FALSE(bytes.contains(QByteArray::fromStdString(rcon)));
        EXPECT_TRUE(Stored(bytes, "Password").startsWith(Mark()));
        EXPECT_TRUE(Stored(bytes, "Rcon").startsWith(Mark()));

        form1& again = Restart();
        Load(again, path);
        EXPECT_EQ(platform::Text(again.ui()->txtPass), pass);
        EXPECT_EQ(platform::Text(again.ui()->txtRcon), rcon);
        EXPECT_TRUE(messages.Take().isEmpty());
    }
};

} // namespace

TEST_F(ProfilePasswordTest, PasswordsAreStoredProtectedAndComeBackOnLoad) {
    RoundTrip(ProgramFile("passwords.ini"), "join pass wörd", "rcon secret");
    if (qEnvironmentVariableIsSet("SEREVANE_REQUIRE_KEYRING")) {
        // The key came from the key ring, not from a key file.
        EXPECT_FALSE(QFile::exists(platform::ProfileKeyFilePath()));
    }
}

TEST_F(ProfilePasswordTest, APasswordOfTheReadLimitFitsItAndLongerOnesComeBackToo) {
    const QString path = ProgramFile("long.ini");
    RoundTrip(path, std::string(profile::maxPasswordBytesForReadLimit, 'p'), std::string(300, 'r'));
    const QByteArray bytes = ReadBytes(path);
    EXPECT_LE(Stored(bytes, "Password").size(), 254);
    EXPECT_GT(Stored(bytes, "Rcon").size(), 254);
}

TEST_F(ProfilePasswordTest, WithNoKeyRingTheKeyFileProtectsThePasswords) {
    if (keyring_test::InChild()) {
        RoundTrip(qEnvironmentVariable(kProfileVariable), "join pass", "rcon secret");
        return;
    }
    QTemporaryDir user, bus;
    const QString profile = ProgramFile("fallback.ini");
    QProcessEnvironment env = keyring_test::WithoutKeyRing(user.path(), bus.path());
    env.insert(kProfileVariable, profile);
    const auto run = keyring_test::RunInChild(env);
    ASSERT_TRUE(run.finished);
    ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();

    const QString keyFile = user.filePath("serevane/profile-key");
    ASSERT_TRUE(QFile::exists(keyFile));
    EXPECT_EQ(QFile::permissions(keyFile), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ReadUser | QFileDevice::WriteUser);
    const QByteArray bytes = ReadBytes(profile);
    EXPECT_TRUE(Stored(bytes, "Password").startsWith(Mark()));
    EXPECT_FALSE(bytes.contains("join pass"));
    EXPECT_FALSE(run.output.contains("join pass"));
}

TEST_F(ProfilePasswordTest, WithNoKeyAtAllThePasswordsAreNotSavedAndTheOperatorIsTold) {
    if (keyring_test::InChild()) {
        form1& main = OpenMain();
        platform::SetText(main.ui()->txtPass, "join pass");
        const QString path = qEnvironmentVariable(kProfileVariable);
        Save(main, path);
        const QStringList shown = messages.Take();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown[0].contains(path)) << shown[0].toStdString();
        EXPECT_FALSE(shown[0].contains("join pass"));
        const QByteArray bytes = ReadBytes(path);
        EXPECT_TRUE(bytes.contains("\r\nPassword=\r\n")) << bytes.toStdString();
        EXPECT_TRUE(bytes.contains("\r\nServer Name=HaloCE Server\r\n"));
        EXPECT_TRUE(bytes.contains("\r\nMaps=\r\n"));
        return;
    }
    QTemporaryDir bus;
    // A data folder that cannot be made: its place is taken by a file.
    const QString blocked = ProgramFile("not a folder");
    WriteBytes(blocked, "x");
    QProcessEnvironment env = keyring_test::WithoutKeyRing(blocked, bus.path());
    env.insert(kProfileVariable, ProgramFile("nokey.ini"));
    const auto run = keyring_test::RunInChild(env);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
}

TEST_F(ProfilePasswordTest, APlainPasswordLoadsAsItself) {
    form1& main = OpenMain();
    const QString path = ProgramFile("plain.ini");
    WriteBytes(path, "[General]\r\nPassword=plain pass\r\nRcon=\r\n");
    platform::SetText(main.ui()->txtRcon, "was set");
    Load(main, path);
    EXPECT_EQ(platform::Text(main.ui()->txtPass), "plain pass");
    EXPECT_EQ(platform::Text(main.ui()->txtRcon), "");
}

TEST_F(ProfilePasswordTest, AProtectedValueThatDoesNotOpenLeavesTheBoxUnchangedAndTellsWhy) {
    const std::string foreign = profile::protectPassword("other user's", profile::makeKey());
    std::string damaged = profile::protectPassword("mine", *platform::ProfileKey());
    damaged[damaged.size() - 3] = damaged[damaged.size() - 3] == 'A' ? 'B' : 'A';
    const std::pair<const char*, std::string> cases[] = {
        {"saved under another key", foreign},
        {"damaged", damaged},
        {"not base64", "enc1:#%&"},
        {"too short", "enc1:AAAA"},
    };
    for (const auto& [what, stored] : cases) {
        SCOPED_TRACE(what);
        form1& main = Restart();
        platform::SetText(main.ui()->txtPass, "before");
        const QString path = ProgramFile("foreign.ini");
        WriteBytes(path, QByteArray("[General]\r\nPassword=") + stored.c_str() +
                             "\r\nServer Name=loaded on\r\n");
        Load(main, path);
        EXPECT_EQ(platform::Text(main.ui()->txtPass), "before");
        EXPECT_EQ(platform::Text(main.ui()->txtSname), "loaded on");
        const QStringList shown = messages.Take();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(
            shown[0].startsWith(path + " holds a password that cannot be opened (Password)"))
            << shown[0].toStdString();
        for (const char* secret : {"other user's", "mine", "before"})
            EXPECT_FALSE(shown[0].contains(secret)) << shown[0].toStdString();
        EXPECT_FALSE(shown[0].contains(QString::fromStdString(stored)));
    }
}

TEST_F(ProfilePasswordTest, AMissingPasswordKeyLeavesTheBoxEvenWhenItsTextIsLong) {
    form1& main = OpenMain();
    const std::string typed(300, 'k');
    platform::SetText(main.ui()->txtPass, typed);
    const QString path = ProgramFile("nopass.ini");
    WriteBytes(path, "[General]\r\nServer Name=x\r\n");
    Load(main, path);
    EXPECT_EQ(platform::Text(main.ui()->txtPass), typed);
}

namespace {

const char* const kFolderVariable = "SEREVANE_TEST_PROFILES";

QProcessEnvironment WithProfiles(QProcessEnvironment env, const QString& folder) {
    env.insert(kFolderVariable, folder);
    return env;
}

} // namespace

// A session without a key ring (a remote or text-only login) makes a key file; the key ring may
// already hold another key. Profiles saved in either kind of session keep their passwords.
TEST_F(ProfilePasswordTest, ProfilesSavedWithAndWithoutTheKeyRingKeepTheirPasswords) {
    if (keyring_test::InChild()) {
        const QDir profiles(qEnvironmentVariable(kFolderVariable));
        if (qEnvironmentVariableIsSet("SEREVANE_TEST_SAVE")) {
            form1& main = OpenMain();
            platform::SetText(main.ui()->txtPass, "remote pass");
            platform::SetText(main.ui()->txtRcon, "remote rcon");
            Save(main, profiles.filePath("remote.ini"));
            EXPECT_TRUE(messages.Take().isEmpty());
        }
        // Saved under the key ring's key, which cannot be had here: the operator is told.
        form1& main = Restart();
        platform::SetText(main.ui()->txtPass, "typed");
        const QString underRing = profiles.filePath("desk.ini");
        Load(main, underRing);
        EXPECT_EQ(platform::Text(main.ui()->txtPass), "typed");
        const QStringList shown = messages.Take();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown[0].startsWith(underRing + " holds passwords that cannot be opened "
                                                    "(Password, Rcon)"))
            << shown[0].toStdString();
        EXPECT_TRUE(shown[0].contains("key ring")) << shown[0].toStdString();
        EXPECT_FALSE(shown[0].contains("desk pass") || shown[0].contains("typed"));

        Load(main, profiles.filePath("remote.ini"));
        EXPECT_EQ(platform::Text(main.ui()->txtPass), "remote pass");
        EXPECT_EQ(platform::Text(main.ui()->txtRcon), "remote rcon");
        EXPECT_TRUE(messages.Take().isEmpty());
        return;
    }
    if (!qEnvironmentVariableIsSet("SEREVANE_REQUIRE_KEYRING") &&
        !platform::test_support::DeleteKeyRingEntry())
        GTEST_SKIP() << "no key ring answers here";

    form1& main = OpenMain();
    platform::SetText(main.ui()->txtPass, "desk pass");
    platform::SetText(main.ui()->txtRcon, "desk rcon");
    Save(main, ProgramFile("desk.ini"));
    ASSERT_TRUE(messages.Take().isEmpty());
    ASSERT_FALSE(QFile::exists(platform::ProfileKeyFilePath()));

    // Two sessions without a key ring, in the same data folder: the first makes the key file.
    QTemporaryDir bus;
    for (bool save : {true, false}) {
        QProcessEnvironment env =
            WithProfiles(keyring_test::WithoutKeyRing(data.path(), bus.path()), folder.path());
        if (save)
            env.insert("SEREVANE_TEST_SAVE", "1");
        const auto run = keyring_test::RunInChild(env);
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
        EXPECT_FALSE(run.output.contains("remote pass"));
    }
    const QByteArray keyFile = ReadBytes(platform::ProfileKeyFilePath());
    ASSERT_FALSE(keyFile.isEmpty());

    // Back in a session with the key ring: both profiles load, and Save stays under the key ring.
    for (const char* name : {"remote.ini", "desk.ini"}) {
        SCOPED_TRACE(name);
        form1& again = Restart();
        Load(again, ProgramFile(name));
        const std::string from = name == std::string("remote.ini") ? "remote" : "desk";
        EXPECT_EQ(platform::Text(again.ui()->txtPass), from + " pass");
        EXPECT_EQ(platform::Text(again.ui()->txtRcon), from + " rcon");
        EXPECT_TRUE(messages.Take().isEmpty());
    }
    const auto ringKey = platform::ProfileKey();
    ASSERT_TRUE(ringKey);
    RoundTrip(ProgramFile("desk again.ini"), "desk pass 2", "desk rcon 2");
    const QByteArray stored = Stored(ReadBytes(ProgramFile("desk again.ini")), "Password");
    EXPECT_EQ(profile::unprotectPassword(stored.toStdString(), *ringKey), "desk pass 2");
    EXPECT_EQ(ReadBytes(platform::ProfileKeyFilePath()), keyFile);
}

TEST_F(ProfilePasswordTest, WithoutPasswordsSaveAndLoadNeverWaitForTheKeyRingNorWarn) {
    if (keyring_test::InChild()) {
        // Were the key asked for, the key ring would be waited for 20 seconds, and then no key
        // file could be made either.
        platform::test_support::SetKeyRingEntry(QStringLiteral("serevane-test-silent"),
                                                QStringLiteral("profile-key"), 20000);
        const QString path = qEnvironmentVariable(kProfileVariable);
        QElapsedTimer clock;
        clock.start();
        form1& main = OpenMain();
        platform::SetText(main.ui()->txtSname, "no secrets");
        Save(main, path);
        EXPECT_LT(clock.elapsed(), 5000);
        EXPECT_TRUE(messages.Take().isEmpty());
        const QByteArray bytes = ReadBytes(path);
        EXPECT_TRUE(bytes.contains("\r\nPassword=\r\nRcon=\r\n")) << bytes.toStdString();

        WriteBytes(path, "[General]\r\nPassword=plain pass\r\nRcon=\r\nServer Name=loaded\r\n");
        clock.restart();
        Load(main, path);
        EXPECT_LT(clock.elapsed(), 5000);
        EXPECT_EQ(platform::Text(main.ui()->txtPass), "plain pass");
        EXPECT_EQ(platform::Text(main.ui()->txtSname), "loaded");
        EXPECT_TRUE(messages.Take().isEmpty());
        // The clean-up need not wait either.
        platform::test_support::SetKeyRingEntry(QStringLiteral("serevane-test-silent"),
                                                QStringLiteral("profile-key"), 1);
        return;
    }
    const QString blocked = ProgramFile("not a folder");
    WriteBytes(blocked, "x");
    QProcessEnvironment env;
    env.insert(kProfileVariable, ProgramFile("empty passwords.ini"));
    keyring_test::PassInChildWithSilentKeyRing(blocked, env, 60000);
}

// The key ring is waited for in a local event loop, where the window can be closed (or the program
// quit). The handler then stops: it touches no control, writes nothing and shows nothing.
TEST_F(ProfilePasswordTest, AWindowClosedWhileTheKeyRingIsWaitedForStopsSaveAndLoad) {
    if (keyring_test::InChild()) {
        const bool save = qEnvironmentVariable("SEREVANE_TEST_CASE").startsWith("save");
        const bool quit = qEnvironmentVariable("SEREVANE_TEST_CASE").endsWith("quit");
        platform::test_support::SetKeyRingEntry(QStringLiteral("serevane-test-silent"),
                                                QStringLiteral("profile-key"), 2000);
        const QString path = qEnvironmentVariable(kProfileVariable);
        form1& main = OpenMain();
        if (!save)
            WriteBytes(path, QByteArray("[General]\r\nServer Name=loaded\r\nPassword=") +
                                 profile::protectPassword("pass", profile::makeKey()).c_str() +
                                 "\r\nRcon=\r\n[Map Setup]\r\nMaps=loaded maps\r\n");
        const QByteArray before = ReadBytes(path);
        platform::SetText(main.ui()->txtPass, "join pass");
        QTimer::singleShot(200, [quit] {
            form1::instance().Window()->close();
            if (quit)
                QCoreApplication::exit(0);
        });
        if (save)
            Save(main, path);
        else
            Load(main, path);
        EXPECT_FALSE(form1::instance().IsLoaded());
        EXPECT_TRUE(messages.Take().isEmpty());
        EXPECT_EQ(ReadBytes(path), before);
        EXPECT_EQ(form1::instance().mapdebug, "");
        if (quit) {
            EXPECT_FALSE(QFile::exists(platform::ProfileKeyFilePath()));
        }
        platform::test_support::SetKeyRingEntry(QStringLiteral("serevane-test-silent"),
                                                QStringLiteral("profile-key"), 1);
        return;
    }
    for (const char* what : {"save", "load", "save and quit", "load and quit"}) {
        SCOPED_TRACE(what);
        QTemporaryDir user;
        QProcessEnvironment env;
        env.insert(kProfileVariable, ProgramFile("closed.ini"));
        env.insert("SEREVANE_TEST_CASE", what);
        QFile::remove(ProgramFile("closed.ini"));
        const QString output = keyring_test::PassInChildWithSilentKeyRing(user.path(), env);
        EXPECT_FALSE(output.contains("join pass"));
    }
}

namespace {

struct SavedPasswords {
    QString file;
    std::string pass;
    std::string rcon;
};

// A profile as the program stored its passwords before keys had ids, and the key ring entry of
// that time holding its key.
SavedPasswords WriteLegacyProfile(const QString& path) {
    WriteBytes(path, QByteArray("[General]\r\nPassword=") + legacy_password::kStored.c_str() +
                         "\r\nRcon=\r\n");
    return {path, legacy_password::kPassword, ""};
}

QByteArray LegacyRingText() {
    return QByteArray::fromStdString(profile::encodeKey(legacy_password::Key()));
}

} // namespace

// A locked key ring, or a dismissed unlock prompt, answers a read with "not found" or not at all,
// and a later prompt may let a write through. None of that may cost a key the key ring holds: no
// entry is written over, and every password saved under one opens again once the key ring
// answers, in the same run and the next.
TEST_F(ProfilePasswordTest, NoAnswerOfALockedKeyRingCostsAKeyItHolds) {
    using Reads = keyring_test::ScriptedKeyRing::Reads;
    const struct {
        const char* what;
        Reads reads;
    } cases[] = {
        {"found", Reads::Truly},
        {"not found, and then a write lands", Reads::NotFound},
        {"no answer", Reads::NoAnswer},
        {"a text that is no key", Reads::NoKey},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const keyring_test::ScriptedUser user;
        keyring_test::ScriptedKeyRing ring;
        ring.entries[keyring_test::TestLegacyEntry()] = LegacyRingText();
        std::vector<SavedPasswords> saved{
            WriteLegacyProfile(ProgramFile("old.ini")),
            {ProgramFile("before.ini"), "before pass", "before rcon"},
            {ProgramFile("during.ini"), "during pass", "during rcon"}};

        form1& first = Restart();
        platform::SetText(first.ui()->txtPass, saved[1].pass);
        platform::SetText(first.ui()->txtRcon, saved[1].rcon);
        Save(first, saved[1].file);
        EXPECT_TRUE(messages.Take().isEmpty());

        // The next run meets the key ring locked.
        const std::map<QString, QByteArray> held = ring.entries;
        const std::size_t callsBefore = ring.calls.size();
        form1& locked = Restart();
        ring.reads = c.reads;
        platform::SetText(locked.ui()->txtPass, saved[2].pass);
        platform::SetText(locked.ui()->txtRcon, saved[2].rcon);
        Save(locked, saved[2].file);
        Load(locked, saved[1].file);
        Load(locked, saved[0].file);
        messages.Take();
        for (const auto& [name, text] : held)
            EXPECT_EQ(ring.entries[name], text) << name.toStdString() << " was written over";
        for (std::size_t i = callsBefore; i < ring.calls.size(); ++i) {
            if (ring.calls[i].kind == keyring_test::ScriptedKeyRing::RingCall::Write) {
                EXPECT_FALSE(held.count(ring.calls[i].entry)) << ring.calls[i].entry.toStdString();
            }
        }
        EXPECT_FALSE(Stored(ReadBytes(saved[2].file), "Password").isEmpty());

        // The key ring answers again.
        ring.reads = Reads::Truly;
        for (bool restart : {false, true}) {
            SCOPED_TRACE(restart ? "in the next run" : "in the same run");
            form1& main = restart ? Restart() : form1::instance();
            for (const SavedPasswords& profile : saved) {
                SCOPED_TRACE(profile.file.toStdString());
                platform::SetText(main.ui()->txtPass, "typed");
                platform::SetText(main.ui()->txtRcon, "typed");
                Load(main, profile.file);
                EXPECT_EQ(platform::Text(main.ui()->txtPass), profile.pass);
                EXPECT_EQ(platform::Text(main.ui()->txtRcon), profile.rcon);
                EXPECT_TRUE(messages.Take().isEmpty());
            }
        }
        EXPECT_TRUE(ring.busyAtEveryCall);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
}

// The real key ring, locked over D-Bus as a screen lock locks it, in a session of the test's own.
TEST_F(ProfilePasswordTest, PasswordsSavedUnderTheKeyRingOpenAgainOnceItIsUnlocked) {
    if (keyring_test::InChild()) {
        ASSERT_TRUE(keyring_test::WaitForSecretService());
        ASSERT_TRUE(keyring_test::StoreEntry(keyring_test::TestService(),
                                             keyring_test::TestLegacyEntry(), LegacyRingText()));
        const std::vector<SavedPasswords> saved{
            WriteLegacyProfile(ProgramFile("old.ini")),
            {ProgramFile("before.ini"), "before pass", "before rcon"},
            {ProgramFile("during.ini"), "during pass", "during rcon"}};

        form1& first = OpenMain();
        platform::SetText(first.ui()->txtPass, saved[1].pass);
        platform::SetText(first.ui()->txtRcon, saved[1].rcon);
        Save(first, saved[1].file);
        EXPECT_TRUE(messages.Take().isEmpty());

        form1& locked = Restart();
        ASSERT_TRUE(keyring_test::LockKeyRing());
        platform::SetText(locked.ui()->txtPass, saved[2].pass);
        platform::SetText(locked.ui()->txtRcon, saved[2].rcon);
        Save(locked, saved[2].file);
        EXPECT_TRUE(messages.Take().isEmpty());
        for (int i : {1, 0}) {
            platform::SetText(locked.ui()->txtPass, "typed");
            Load(locked, saved[i].file);
            EXPECT_EQ(platform::Text(locked.ui()->txtPass), "typed");
            EXPECT_EQ(messages.Take().size(), 1u);
        }

        ASSERT_TRUE(keyring_test::UnlockKeyRing(qgetenv("SEREVANE_TEST_RING_PASSWORD")));
        for (bool restart : {false, true}) {
            SCOPED_TRACE(restart ? "in the next run" : "in the same run");
            form1& main = restart ? Restart() : form1::instance();
            for (const SavedPasswords& profile : saved) {
                SCOPED_TRACE(profile.file.toStdString());
                Load(main, profile.file);
                EXPECT_EQ(platform::Text(main.ui()->txtPass), profile.pass);
                EXPECT_EQ(platform::Text(main.ui()->txtRcon), profile.rcon);
                EXPECT_TRUE(messages.Take().isEmpty());
            }
        }
        EXPECT_EQ(
            keyring_test::ReadEntry(keyring_test::TestService(), keyring_test::TestLegacyEntry())
                .text,
            LegacyRingText());
        return;
    }
    if (!keyring_test::CanRunOwnKeyRing()) {
        if (qEnvironmentVariableIsSet("SEREVANE_REQUIRE_KEYRING"))
            FAIL() << "dbus-run-session and gnome-keyring-daemon are needed here";
        GTEST_SKIP() << "no dbus-run-session or gnome-keyring-daemon here";
    }
    QTemporaryDir session;
    const auto run = keyring_test::RunInChildWithOwnKeyRing(session.path());
    ASSERT_TRUE(run.finished) << run.output.toStdString();
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    for (const char* secret : {"before pass", "during pass"})
        EXPECT_FALSE(run.output.contains(secret));
}

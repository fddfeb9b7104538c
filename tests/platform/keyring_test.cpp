/*
 * Tests how the key that protects stored passwords is found, made and kept: in a key ring entry
 * named by the key's id, or in a file only the user may read where no key ring serves. Some tests
 * use a real key ring under entries of their own, others a scripted one, and the KeyFile tests
 * start themselves again in a child process with its own environment. A found key is remembered
 * within the process, so ForgetProfileKey stands for the start of a new run. ProfileKey gives one
 * key, while ProfileKeys serves a request to save or open and can say why the key ring was
 * missing.
 */
#include "platform/keyring.h"

#include "support/file_bytes.h"
#include "support/key_ring_access.h"
#include "support/keyring_test_process.h"
#include "support/legacy_password.h"
#include "support/scoped_variable.h"
#include "support/scripted_key_ring.h"

#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace serevane::platform;
namespace profile = serevane::profile;
using keyring_test::InChild;
using keyring_test::RunInChild;
using keyring_test::TestLegacyEntry;
using keyring_test::TestService;
using keyring_test::WithoutKeyRing;

namespace {

// On Unix, Qt reports the rights of the owner and those of the current user separately. For a file
// of one's own both pairs are set, so an exact comparison needs both.
constexpr QFileDevice::Permissions kOwnerReadWrite = QFileDevice::ReadOwner |
                                                     QFileDevice::WriteOwner |
                                                     QFileDevice::ReadUser | QFileDevice::WriteUser;

// Fills the key with consecutive bytes, so patternKey(7) starts 7, 8, 9. Different starting values
// give different keys, and the same one gives the same key again.
UserKey patternKey(unsigned char first) {
    UserKey key;
    for (std::size_t i = 0; i < key.size(); ++i)
        key[i] = static_cast<unsigned char>(first + i);
    return key;
}

// The form a key has in the key file, with a newline at the end. Key ring entries hold the same
// text without it, hence the trimmed() where one is stored.
QByteArray keyFileText(const UserKey& key) {
    return QByteArray::fromStdString(serevane::profile::encodeKey(key)) + '\n';
}

// The cursor the application shows over its windows in place of their own, if any.
std::optional<Qt::CursorShape> CursorShown() {
    if (const QCursor* cursor = QGuiApplication::overrideCursor())
        return cursor->shape();
    return std::nullopt;
}

// The data folder in a temporary folder and an entry of the key ring that belongs to this test
// alone, removed again at the end, so that neither the user's own key nor the next run is touched.
class KeyRingTest : public ::testing::Test {
  protected:
    // The data folder and the entry names must be in place before a test first asks for a key, or
    // it would look among the user's own.
    void SetUp() override {
        ASSERT_TRUE(data.isValid());
        qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
        test_support::SetKeyRingEntry(TestService(), TestLegacyEntry());
    }

    void TearDown() override {
        // The entry is deleted before the names are set back, since afterwards the call would no
        // longer aim at the test's entry. Where no key ring answered there is nothing to delete.
        if (ringAnswered)
            test_support::DeleteKeyRingEntry();
        test_support::SetKeyRingEntry({}, {});
    }

    // Whether a key ring answers here. Under ./dev test one must; run by hand, the test that
    // needs one is skipped where none answers.
    bool RequireKeyRing() {
        // Deleting serves as the probe: it tells whether a key ring answers and also clears an
        // entry that an interrupted run left behind.
        ringAnswered = test_support::DeleteKeyRingEntry();
        // The failure is recorded before the caller skips, and GoogleTest reports a test that has
        // both as failed.
        if (!ringAnswered && qEnvironmentVariableIsSet("SEREVANE_REQUIRE_KEYRING"))
            ADD_FAILURE() << "no key ring answers, although the test run provides one";
        return ringAnswered;
    }

    QTemporaryDir data;
    // Constructed before SetUp changes the variable and destroyed after TearDown, so it spans the
    // whole time the change is in force.
    const ScopedVariable keptDataHome{"XDG_DATA_HOME"};
    bool ringAnswered = false;
};

} // namespace

TEST_F(KeyRingTest, KeyIsMadeOnceAndKeptInTheKeyRingWithNoKeyFile) {
    if (!RequireKeyRing())
        GTEST_SKIP() << "no key ring answers here";
    QString why;
    const auto first = ProfileKey(&why);
    ASSERT_TRUE(first) << why.toStdString();
    // Without this the second call could answer from memory and would prove nothing about what was
    // stored.
    test_support::ForgetProfileKey();
    const auto again = ProfileKey(&why);
    ASSERT_TRUE(again) << why.toStdString();
    EXPECT_EQ(*again, *first);
    EXPECT_FALSE(QFile::exists(ProfileKeyFilePath()));
    EXPECT_TRUE(ProfileKeyFilePath().startsWith(data.path()));
    EXPECT_NE(*first, UserKey{});

    // Under an entry of its own, named by its id, which is listed for the next run.
    const std::string id = profile::keyId(*first);
    const keyring_test::EntryRead stored =
        keyring_test::ReadEntry(TestService(), test_support::KeyRingEntryFor(id));
    EXPECT_TRUE(stored.found);
    EXPECT_EQ(profile::decodeKey(stored.text.toStdString()), first);
    EXPECT_EQ(ReadBytes(KeyRingIdsFilePath()), QByteArray::fromStdString(id) + "\n");
    // A new key must not land in the entry that older runs used.
    EXPECT_FALSE(keyring_test::ReadEntry(TestService(), TestLegacyEntry()).found);
}

// A key file made in a session without the key ring, and the key an older run kept in the key
// ring's first entry, each keep opening what they protected; neither is replaced.
TEST_F(KeyRingTest, TheKeyFileAndEveryKeyOfTheKeyRingKeepOpeningWhatTheyProtected) {
    if (!RequireKeyRing())
        GTEST_SKIP() << "no key ring answers here";
    const UserKey fromFile = patternKey(7);
    WriteBytes(ProfileKeyFilePath(), keyFileText(fromFile));
    // Already as narrow as the program would make it, so the outcome here does not depend on
    // permissions being corrected.
    QFile::setPermissions(ProfileKeyFilePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const UserKey legacy = legacy_password::Key();
    ASSERT_TRUE(
        keyring_test::StoreEntry(TestService(), TestLegacyEntry(), keyFileText(legacy).trimmed()));

    QString why;
    // Neither the key in the file nor the one in the first entry is taken for saving while a key
    // ring answers: a third key is made in an entry of its own.
    const auto ringKey = ProfileKey(&why);
    ASSERT_TRUE(ringKey) << why.toStdString();
    EXPECT_NE(*ringKey, fromFile);
    EXPECT_NE(*ringKey, legacy);
    test_support::ForgetProfileKey();
    EXPECT_EQ(ProfileKey(), ringKey);

    const struct {
        const char* what;
        std::string stored;
        bool underFile;
    } cases[] = {
        {"under the key file's key", profile::protectPassword("secret", fromFile), true},
        {"under the key ring's key", profile::protectPassword("secret", *ringKey), false},
        {"as stored before keys had ids, under the first entry", legacy_password::kStored, false},
    };
    // The pass with the file has to come first, because the second one removes it.
    for (bool withFile : {true, false}) {
        SCOPED_TRACE(withFile ? "with the key file" : "without the key file");
        if (!withFile)
            QFile::remove(ProfileKeyFilePath());
        test_support::ForgetProfileKey();
        ProfileKeys request;
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            // The key went with the file, so nothing can open this password any more.
            if (c.underFile && !withFile)
                continue;
            bool opened = false;
            // ForOpening offers candidates, and it is enough that one of them opens the password.
            for (const UserKey& key : request.ForOpening(c.stored))
                opened = opened || profile::unprotectPassword(c.stored, key).has_value();
            EXPECT_TRUE(opened);
        }
        // Holds in both passes: a missing key file must not be reported as a missing key ring.
        EXPECT_TRUE(request.KeyRingMissing().isEmpty()) << request.KeyRingMissing().toStdString();
    }
    EXPECT_EQ(keyring_test::ReadEntry(TestService(), TestLegacyEntry()).text,
              keyFileText(legacy).trimmed());
}

TEST(KeyFile, WithNoKeyRingTheKeyIsMadeOnceInAFileOnlyTheUserMayRead) {
    // The test body runs in two processes. The parent skips this block and starts the test again
    // as a child with a prepared environment; the child does the checks and returns before the
    // parent's part.
    if (InChild()) {
        QElapsedTimer clock;
        clock.start();
        QString why;
        const auto key = ProfileKey(&why);
        // With no key ring to reach, the key has to come from the file without a long wait.
        EXPECT_LT(clock.elapsed(), 5000);
        ASSERT_TRUE(key) << why.toStdString();
        test_support::ForgetProfileKey();
        const auto again = ProfileKey(&why);
        ASSERT_TRUE(again) << why.toStdString();
        EXPECT_EQ(*again, *key);
        ProfileKeys request;
        EXPECT_EQ(request.ForSaving(), key);
        EXPECT_FALSE(request.KeyRingMissing().isEmpty());
        // The file's key is the only candidate, as there is no key ring to add others.
        EXPECT_EQ(request.ForOpening(profile::protectPassword("secret", *key)),
                  std::vector<UserKey>{*key});
        return;
    }
    QTemporaryDir user1, user2, bus;
    for (const QTemporaryDir* user : {&user1, &user2}) {
        const auto run = RunInChild(WithoutKeyRing(user->path(), bus.path()));
        // Checked before the exit code, which means something only for a child that ran to its
        // end. Failures inside the child reach the parent through that code and the printed
        // output.
        ASSERT_TRUE(run.finished);
        ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
    }
    const QString file1 = user1.filePath("serevane/profile-key");
    const QString file2 = user2.filePath("serevane/profile-key");
    ASSERT_TRUE(QFile::exists(file1));
    EXPECT_EQ(QFile::permissions(file1), kOwnerReadWrite);
    // A folder needs the right to execute as well, or its owner could not reach the files in it.
    EXPECT_EQ(QFile::permissions(user1.filePath("serevane")),
              kOwnerReadWrite | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    // Two users, two keys: nothing is built in.
    EXPECT_NE(ReadBytes(file1), ReadBytes(file2));
    // Hidden files are listed too, so a temporary file left over from writing the key would show.
    EXPECT_EQ(QDir(user1.filePath("serevane")).entryList(QDir::Files | QDir::Hidden),
              QStringList{"profile-key"});
}

TEST(KeyFile, AKeyFileOthersCanReadIsNarrowedAndADamagedOneIsNeitherUsedNorReplaced) {
    if (InChild()) {
        const QString path = ProfileKeyFilePath();
        const UserKey stored = patternKey(40);
        WriteBytes(path, keyFileText(stored));
        // Readable by group and others, which loading the key must correct while still using the
        // key.
        QFile::setPermissions(path,
                              kOwnerReadWrite | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        const auto key = ProfileKey();
        ASSERT_TRUE(key);
        EXPECT_EQ(*key, stored);
        EXPECT_EQ(QFile::permissions(path), kOwnerReadWrite);

        const QByteArray damaged = "not a key at all\n";
        WriteBytes(path, damaged);
        // The good key read above is still remembered and would hide the damaged file.
        test_support::ForgetProfileKey();
        QString why;
        EXPECT_FALSE(ProfileKey(&why));
        EXPECT_TRUE(why.contains(path)) << why.toStdString();
        EXPECT_EQ(ReadBytes(path), damaged);

        // A pipe in its place is refused at once, never read from, and stays.
        ASSERT_TRUE(QFile::remove(path));
        ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        test_support::ForgetProfileKey();
        // Opening a pipe for reading waits until something opens it for writing, and nothing here
        // does. The time limit tells a refusal from such a wait.
        QElapsedTimer clock;
        clock.start();
        EXPECT_FALSE(ProfileKey(&why));
        EXPECT_LT(clock.elapsed(), 5000);
        EXPECT_TRUE(why.contains("not a regular file")) << why.toStdString();
        struct stat info {};
        // lstat looks at the path itself and not at what a link there would point to, so it shows
        // that the pipe was left in place.
        ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &info), 0);
        EXPECT_TRUE(S_ISFIFO(info.st_mode));
        return;
    }
    QTemporaryDir user, bus;
    const auto run = RunInChild(WithoutKeyRing(user.path(), bus.path()));
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
}

TEST(KeyFile, AKeyRingThatNeverAnswersIsGivenUpAfterTheWait) {
    if (InChild()) {
        // The wait is cut to 1000 milliseconds: long enough for the timer at 200 to fall inside
        // it, and well under the limit of 4000 checked below.
        test_support::SetKeyRingEntry(QStringLiteral("serevane-test-silent"),
                                      QStringLiteral("profile-key"), 1000);
        std::optional<Qt::CursorShape> during;
        // Fires only if events are handled while ProfileKey waits. If they were not, "during"
        // would stay empty and the comparison with the wait cursor would fail.
        QTimer::singleShot(200, [&during] { during = CursorShown(); });
        QElapsedTimer clock;
        clock.start();
        QString why;
        const auto key = ProfileKey(&why);
        EXPECT_LT(clock.elapsed(), 4000);
        ASSERT_TRUE(key) << why.toStdString();
        EXPECT_TRUE(QFile::exists(ProfileKeyFilePath()));
        // The operator saw the wait, and sees it end.
        EXPECT_EQ(during, Qt::WaitCursor);
        EXPECT_EQ(CursorShown(), std::nullopt);
        return;
    }
    QTemporaryDir user;
    keyring_test::PassInChildWithSilentKeyRing(user.path());
    // The child wrote into this folder, so the parent can see that the key file outlasts the
    // process that made it.
    EXPECT_TRUE(QFile::exists(user.filePath("serevane/profile-key")));
}

TEST(KeyFile, AWaitBrokenOffByQuittingGivesNoKeyAndMakesNoKeyFile) {
    if (InChild()) {
        // A wait of 20 seconds against a limit of 5 below: only the exit at 200 milliseconds can
        // end the call in time.
        test_support::SetKeyRingEntry(QStringLiteral("serevane-test-silent"),
                                      QStringLiteral("profile-key"), 20000);
        // As when the last window closes while the key ring is waited for.
        std::optional<Qt::CursorShape> during;
        QTimer::singleShot(200, [&during] {
            during = CursorShown();
            QCoreApplication::exit(0);
        });
        QElapsedTimer clock;
        clock.start();
        QString why;
        EXPECT_FALSE(ProfileKey(&why));
        EXPECT_LT(clock.elapsed(), 5000);
        EXPECT_TRUE(why.contains("broken off")) << why.toStdString();
        // A wait that runs out falls back to the key file, but one broken off must leave nothing
        // behind.
        EXPECT_FALSE(QFile::exists(ProfileKeyFilePath()));
        EXPECT_EQ(during, Qt::WaitCursor);
        EXPECT_EQ(CursorShown(), std::nullopt);
        return;
    }
    QTemporaryDir user;
    keyring_test::PassInChildWithSilentKeyRing(user.path());
    EXPECT_FALSE(QFile::exists(user.filePath("serevane/profile-key")));
}

namespace {

QByteArray ringText(const UserKey& key) {
    return QByteArray::fromStdString(profile::encodeKey(key));
}

} // namespace

// Without a session bus the key ring libraries would start one that no key ring answers, and
// the whole wait would pass for nothing.
TEST_F(KeyRingTest, WithNoSessionBusTheKeyRingIsNotAskedAndTheKeyFileServes) {
    // Either sign of a session bus, the address or the socket, is enough for the key ring to be
    // asked. Only when both are absent does the key go straight to the file.
    const struct {
        const char* what;
        bool address;
        bool socket;
        bool asked;
    } cases[] = {
        {"no bus address and no bus socket", false, false, false},
        {"a bus address", true, false, true},
        {"a bus socket in the runtime folder", false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir user, runtime;
        const ScopedVariable dataHome("XDG_DATA_HOME", user.path().toLocal8Bit());
        const ScopedVariable runtimeDir("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
        const ScopedVariable address(
            "DBUS_SESSION_BUS_ADDRESS",
            c.address ? std::optional<QByteArray>(
                            keyring_test::DeadBusAddress(runtime.path()).toLocal8Bit())
                      : std::nullopt);
        // Exists only in the case that needs it. Declared after the runtime folder, it is
        // destroyed before that folder is removed, and it stays up through both requests below.
        std::optional<keyring_test::SilentBus> socket;
        if (c.socket) {
            socket.emplace(runtime.path(), QStringLiteral("bus"));
            ASSERT_TRUE(socket->listening());
        }
        keyring_test::ScriptedKeyRing ring;
        test_support::ForgetProfileKey();

        ProfileKeys saving;
        const auto key = saving.ForSaving();
        ASSERT_TRUE(key) << saving.Why().toStdString();
        EXPECT_EQ(!ring.calls.empty(), c.asked);
        // The scripted key ring takes the key whenever it is asked, so a key file appears exactly
        // when it was not.
        EXPECT_EQ(QFile::exists(ProfileKeyFilePath()), !c.asked);

        // Cleared so that the calls made for opening are judged apart from those made for saving.
        ring.calls.clear();
        ProfileKeys opening;
        // The password is protected under a key that is kept nowhere, so no candidate may be
        // offered, not even the key just saved.
        EXPECT_TRUE(opening.ForOpening(profile::protectPassword("x", profile::makeKey())).empty());
        EXPECT_EQ(!ring.calls.empty(), c.asked);
        EXPECT_EQ(opening.KeyRingMissing().contains("session bus"), !c.asked)
            << opening.KeyRingMissing().toStdString();
    }
}

// Save finds its key among the entries of the keys this user made, newest first, without
// searching the key ring; where none gives one, it makes a key in an entry of its own.
TEST_F(KeyRingTest, SaveTakesAKeyOfItsOwnEntriesOrMakesANewEntryNeverWritingAnOldOne) {
    const UserKey older = patternKey(1);
    const UserKey newer = patternKey(2);
    const QString olderEntry = test_support::KeyRingEntryFor(profile::keyId(older));
    const QString newerEntry = test_support::KeyRingEntryFor(profile::keyId(newer));
    // One id per line with the newest last, as new ids are appended. Taking the newest first
    // therefore means reading the list from its end.
    const QByteArray bothListed =
        QByteArray::fromStdString(profile::keyId(older) + "\n" + profile::keyId(newer) + "\n");
    // A listed entry counts only if its text decodes to a key whose id matches the entry's name.
    // With the older key stored under the newer one's name, a perfectly readable key is passed
    // over and a new one made. A key in the first entry does not count for saving either, as no id
    // lists it.
    const struct {
        const char* what;
        std::map<QString, QByteArray> entries;
        QByteArray listed;
        std::optional<UserKey> expected; // none: a new key
    } cases[] = {
        {"the newest reads",
         {{olderEntry, ringText(older)}, {newerEntry, ringText(newer)}},
         bothListed,
         newer},
        {"only an older one reads", {{olderEntry, ringText(older)}}, bothListed, older},
        {"an entry holds another key than its name says",
         {{newerEntry, ringText(older)}},
         bothListed,
         std::nullopt},
        {"an entry holds no key", {{newerEntry, "not a key"}}, bothListed, std::nullopt},
        {"none is listed", {{TestLegacyEntry(), ringText(older)}}, {}, std::nullopt},
        {"the listed ones are not there", {}, bothListed, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const keyring_test::ScriptedUser user;
        // Without listed ids the file is not written at all, so that case starts with no list
        // rather than an empty one.
        if (!c.listed.isEmpty())
            WriteBytes(KeyRingIdsFilePath(), c.listed);
        keyring_test::ScriptedKeyRing ring;
        ring.entries = c.entries;
        test_support::ForgetProfileKey();

        QString why;
        const auto key = ProfileKey(&why);
        ASSERT_TRUE(key) << why.toStdString();
        EXPECT_FALSE(QFile::exists(ProfileKeyFilePath()));
        EXPECT_TRUE(ring.busyAtEveryCall);
        // Whatever the entries held at the start, even text that is no key, must still be there
        // unchanged.
        for (const auto& [name, text] : c.entries)
            EXPECT_EQ(ring.entries[name], text) << name.toStdString();
        const std::vector<QString> written = ring.Written();
        if (c.expected) {
            EXPECT_EQ(key, c.expected);
            // Finding a usable key must not write to the key ring at all.
            EXPECT_TRUE(written.empty());
            continue;
        }
        EXPECT_NE(key, older);
        EXPECT_NE(key, newer);
        const std::string id = profile::keyId(*key);
        // Exactly one write, to the entry named by the new key's own id, so an existing entry is
        // never the target.
        ASSERT_EQ(written, std::vector<QString>{test_support::KeyRingEntryFor(id)});
        EXPECT_FALSE(c.entries.count(written.front()));
        // The new id goes after the ones already listed, including those whose entries could not
        // be used.
        EXPECT_EQ(ReadBytes(KeyRingIdsFilePath()), c.listed + QByteArray::fromStdString(id) + "\n");
        // The next run saves under it again.
        test_support::ForgetProfileKey();
        EXPECT_EQ(ProfileKey(), key);
        // Still the one write from before: the second run found the key through the list and
        // stored nothing.
        EXPECT_EQ(ring.Written().size(), 1u);
    }
}

// The list of ids is no secret and only a help to Save: a pipe put in its place is neither read
// nor written, and Save does not wait on it.
TEST_F(KeyRingTest, APipeInPlaceOfTheListOfIdsHoldsNoSaveUp) {
    const keyring_test::ScriptedUser user;
    const QByteArray list = QFile::encodeName(KeyRingIdsFilePath());
    ASSERT_TRUE(QDir().mkpath(QFileInfo(KeyRingIdsFilePath()).path()));
    // Opening a pipe to write waits for a reader just as opening one to read waits for a writer,
    // so either use of the list could hold the save up.
    ASSERT_EQ(::mkfifo(list.constData(), 0600), 0);
    keyring_test::ScriptedKeyRing ring;
    test_support::ForgetProfileKey();
    // Should the save wait to write into the pipe, a reader comes after a while to let it go on.
    std::thread reader([&list] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        // O_NONBLOCK lets this open return even when nobody is writing, so the helper thread
        // cannot hang in its turn. A save that was waiting is released and then fails the time
        // limit instead of blocking the test run.
        const int fd = ::open(list.constData(), O_RDONLY | O_NONBLOCK);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        if (fd >= 0)
            ::close(fd);
    });

    QElapsedTimer clock;
    clock.start();
    QString why;
    const auto key = ProfileKey(&why);
    // Read before the join, which itself lasts until the helper has slept its 1700 milliseconds.
    const qint64 took = clock.elapsed();
    // Must come before the ASSERT below: that returns from the test on failure, and destroying a
    // thread that was not joined ends the whole program.
    reader.join();
    ASSERT_TRUE(key) << why.toStdString();
    EXPECT_LT(took, 1000);
    // The key is stored in the key ring even though its id could not be listed.
    EXPECT_EQ(ring.Written(),
              std::vector<QString>{test_support::KeyRingEntryFor(profile::keyId(*key))});
    struct stat info {};
    ASSERT_EQ(::lstat(list.constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

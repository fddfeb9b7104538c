#include "platform/keyring.h"

#include "support/file_bytes.h"
#include "support/keyring_test_process.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

using namespace serevane::platform;
using keyring_test::InChild;
using keyring_test::RunInChild;
using keyring_test::WithoutKeyRing;

namespace {

constexpr QFileDevice::Permissions kOwnerReadWrite = QFileDevice::ReadOwner |
                                                     QFileDevice::WriteOwner |
                                                     QFileDevice::ReadUser | QFileDevice::WriteUser;

UserKey patternKey(unsigned char first) {
    UserKey key;
    for (std::size_t i = 0; i < key.size(); ++i)
        key[i] = static_cast<unsigned char>(first + i);
    return key;
}

QByteArray keyFileText(const UserKey& key) {
    return QByteArray::fromStdString(serevane::profile::encodeKey(key)) + '\n';
}

// The data folder in a temporary folder and an entry of the key ring that belongs to this test
// alone, removed again at the end, so that neither the user's own key nor the next run is touched.
class KeyRingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(data.isValid());
        oldDataHome = qgetenv("XDG_DATA_HOME");
        hadDataHome = qEnvironmentVariableIsSet("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        test_support::SetKeyRingEntry(
            QStringLiteral("serevane-test-%1").arg(QCoreApplication::applicationPid()),
            QString::fromLatin1(test->name()));
    }

    void TearDown() override {
        if (ringAnswered)
            test_support::DeleteKeyRingEntry();
        test_support::SetKeyRingEntry({}, {});
        if (hadDataHome)
            qputenv("XDG_DATA_HOME", oldDataHome);
        else
            qunsetenv("XDG_DATA_HOME");
    }

    // Whether a key ring answers here. Under ./dev test one must; run by hand, the test that
    // needs one is skipped where none answers.
    bool RequireKeyRing() {
        ringAnswered = test_support::DeleteKeyRingEntry();
        if (!ringAnswered && qEnvironmentVariableIsSet("SEREVANE_REQUIRE_KEYRING"))
            ADD_FAILURE() << "no key ring answers, although the test run provides one";
        return ringAnswered;
    }

    QTemporaryDir data;
    QByteArray oldDataHome;
    bool hadDataHome = false;
    bool ringAnswered = false;
};

} // namespace

TEST_F(KeyRingTest, KeyIsMadeOnceAndKeptInTheKeyRingWithNoKeyFile) {
    if (!RequireKeyRing())
        GTEST_SKIP() << "no key ring answers here";
    QString why;
    const auto first = ProfileKey(&why);
    ASSERT_TRUE(first) << why.toStdString();
    test_support::ForgetProfileKey();
    const auto again = ProfileKey(&why);
    ASSERT_TRUE(again) << why.toStdString();
    EXPECT_EQ(*again, *first);
    EXPECT_FALSE(QFile::exists(ProfileKeyFilePath()));
    EXPECT_TRUE(ProfileKeyFilePath().startsWith(data.path()));
    EXPECT_NE(*first, UserKey{});
}

TEST_F(KeyRingTest, KeyFileFromARunWithoutTheKeyRingIsTakenIntoTheKeyRing) {
    if (!RequireKeyRing())
        GTEST_SKIP() << "no key ring answers here";
    const UserKey fromFile = patternKey(7);
    WriteBytes(ProfileKeyFilePath(), keyFileText(fromFile));
    QFile::setPermissions(ProfileKeyFilePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    const auto key = ProfileKey();
    ASSERT_TRUE(key);
    EXPECT_EQ(*key, fromFile);
    test_support::ForgetProfileKey();
    EXPECT_EQ(ProfileKeys().keys, std::vector<UserKey>{fromFile});

    QFile::remove(ProfileKeyFilePath());
    test_support::ForgetProfileKey();
    const auto fromRing = ProfileKey();
    ASSERT_TRUE(fromRing);
    EXPECT_EQ(*fromRing, fromFile);
}

TEST_F(KeyRingTest, AKeyFileMadeWithoutTheKeyRingIsKeptAndTriedAfterTheKeyRingsOwnKey) {
    if (!RequireKeyRing())
        GTEST_SKIP() << "no key ring answers here";
    const auto ringKey = ProfileKey();
    ASSERT_TRUE(ringKey);
    // A later session without the key ring made its own key file.
    const UserKey fromFile = patternKey(90);
    WriteBytes(ProfileKeyFilePath(), keyFileText(fromFile));
    QFile::setPermissions(ProfileKeyFilePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    test_support::ForgetProfileKey();
    QString why;
    const UserKeys found = ProfileKeys(&why);
    EXPECT_EQ(found.keys, (std::vector<UserKey>{*ringKey, fromFile})) << why.toStdString();
    EXPECT_TRUE(found.keyRingMissing.isEmpty()) << found.keyRingMissing.toStdString();
    EXPECT_EQ(ProfileKey(), ringKey);
    EXPECT_EQ(ReadBytes(ProfileKeyFilePath()), keyFileText(fromFile));

    // The key ring still holds its own key.
    QFile::remove(ProfileKeyFilePath());
    test_support::ForgetProfileKey();
    EXPECT_EQ(ProfileKeys().keys, std::vector<UserKey>{*ringKey});
}

TEST(KeyFile, WithNoKeyRingTheKeyIsMadeOnceInAFileOnlyTheUserMayRead) {
    if (InChild()) {
        QElapsedTimer clock;
        clock.start();
        QString why;
        const auto key = ProfileKey(&why);
        EXPECT_LT(clock.elapsed(), 5000);
        ASSERT_TRUE(key) << why.toStdString();
        test_support::ForgetProfileKey();
        const auto again = ProfileKey(&why);
        ASSERT_TRUE(again) << why.toStdString();
        EXPECT_EQ(*again, *key);
        const UserKeys found = ProfileKeys();
        EXPECT_EQ(found.keys, std::vector<UserKey>{*key});
        EXPECT_FALSE(found.keyRingMissing.isEmpty());
        return;
    }
    QTemporaryDir user1, user2, bus;
    for (const QTemporaryDir* user : {&user1, &user2}) {
        const auto run = RunInChild(WithoutKeyRing(user->path(), bus.path()));
        ASSERT_TRUE(run.finished);
        ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
    }
    const QString file1 = user1.filePath("serevane/profile-key");
    const QString file2 = user2.filePath("serevane/profile-key");
    ASSERT_TRUE(QFile::exists(file1));
    EXPECT_EQ(QFile::permissions(file1), kOwnerReadWrite);
    EXPECT_EQ(QFile::permissions(user1.filePath("serevane")),
              kOwnerReadWrite | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    // Two users, two keys: nothing is built in.
    EXPECT_NE(ReadBytes(file1), ReadBytes(file2));
    EXPECT_EQ(QDir(user1.filePath("serevane")).entryList(QDir::Files | QDir::Hidden),
              QStringList{"profile-key"});
}

TEST(KeyFile, AKeyFileOthersCanReadIsNarrowedAndADamagedOneIsNeitherUsedNorReplaced) {
    if (InChild()) {
        const QString path = ProfileKeyFilePath();
        const UserKey stored = patternKey(40);
        WriteBytes(path, keyFileText(stored));
        QFile::setPermissions(path,
                              kOwnerReadWrite | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        const auto key = ProfileKey();
        ASSERT_TRUE(key);
        EXPECT_EQ(*key, stored);
        EXPECT_EQ(QFile::permissions(path), kOwnerReadWrite);

        const QByteArray damaged = "not a key at all\n";
        WriteBytes(path, damaged);
        test_support::ForgetProfileKey();
        QString why;
        EXPECT_FALSE(ProfileKey(&why));
        EXPECT_TRUE(why.contains(path)) << why.toStdString();
        EXPECT_EQ(ReadBytes(path), damaged);
        return;
    }
    QTemporaryDir user, bus;
    const auto run = RunInChild(WithoutKeyRing(user.path(), bus.path()));
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
}

TEST(KeyFile, AKeyRingThatNeverAnswersIsGivenUpAfterTheWait) {
    if (InChild()) {
        test_support::SetKeyRingEntry(QStringLiteral("serevane-test-silent"),
                                      QStringLiteral("profile-key"), 1000);
        QElapsedTimer clock;
        clock.start();
        QString why;
        const auto key = ProfileKey(&why);
        EXPECT_LT(clock.elapsed(), 4000);
        ASSERT_TRUE(key) << why.toStdString();
        EXPECT_TRUE(QFile::exists(ProfileKeyFilePath()));
        return;
    }
    QTemporaryDir user;
    keyring_test::PassInChildWithSilentKeyRing(user.path());
    EXPECT_TRUE(QFile::exists(user.filePath("serevane/profile-key")));
}

TEST(KeyFile, AWaitBrokenOffByQuittingGivesNoKeyAndMakesNoKeyFile) {
    if (InChild()) {
        test_support::SetKeyRingEntry(QStringLiteral("serevane-test-silent"),
                                      QStringLiteral("profile-key"), 20000);
        // As when the last window closes while the key ring is waited for.
        QTimer::singleShot(200, [] { QCoreApplication::exit(0); });
        QElapsedTimer clock;
        clock.start();
        QString why;
        EXPECT_TRUE(ProfileKeys(&why).keys.empty());
        EXPECT_LT(clock.elapsed(), 5000);
        EXPECT_TRUE(why.contains("broken off")) << why.toStdString();
        EXPECT_FALSE(QFile::exists(ProfileKeyFilePath()));
        return;
    }
    QTemporaryDir user;
    keyring_test::PassInChildWithSilentKeyRing(user.path());
    EXPECT_FALSE(QFile::exists(user.filePath("serevane/profile-key")));
}

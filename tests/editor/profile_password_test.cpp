#include "support/profile_fixture.h"

#include "profile/password.h"
#include "support/keyring_test_process.h"

#include <QFile>
#include <QFileInfo>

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
        EXPECT_TRUE(Stored(bytes, "Password").startsWith("enc1:"));
        EXPECT_TRUE(Stored(bytes, "Rcon").startsWith("enc1:"));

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

TEST_F(ProfilePasswordTest, AHundredCharacterPasswordFitsTheReadLimitAndLongerOnesComeBackToo) {
    const QString path = ProgramFile("long.ini");
    RoundTrip(path, std::string(146, 'p'), std::string(300, 'r'));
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
    EXPECT_TRUE(Stored(bytes, "Password").startsWith("enc1:"));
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

TEST_F(ProfilePasswordTest, AProtectedValueThatDoesNotOpenLeavesTheBoxUnchanged) {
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
        EXPECT_TRUE(messages.Take().isEmpty());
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

#pragma once

// Runs the current test once more in a new process of the test program, for the cases that need
// an environment fixed before the process first talks to the key ring (no D-Bus session, another
// data folder, a key ring of its own): the key ring libraries keep their connection for the whole
// process.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <utility>

namespace keyring_test {

inline const char* const kChildMark = "SEREVANE_TEST_CHILD";

// True in the process started by RunInChild.
inline bool InChild() {
    return qEnvironmentVariableIsSet(kChildMark);
}

struct ChildRun {
    bool finished = false;
    int exitCode = -1;
    QString output;
    qint64 milliseconds = 0;
};

// The key ring service of this run of the test program alone, so that no user's own entries are
// touched.
inline QString TestService() {
    return QStringLiteral("serevane-test-%1").arg(QCoreApplication::applicationPid());
}

// The entry of the current test for the keys stored before keys had ids; a key with an id has
// this name, "-" and its id.
inline QString TestLegacyEntry() {
    return QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
}

// A session bus address where nothing listens, so that no key ring answers.
inline QString DeadBusAddress(const QString& folder) {
    return QStringLiteral("unix:path=") + folder + QStringLiteral("/no-bus-here");
}

// The filter that runs the current test alone.
inline QString CurrentTestFilter() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return QStringLiteral("--gtest_filter=%1.%2")
        .arg(QString::fromLatin1(test->test_suite_name()), QString::fromLatin1(test->name()));
}

inline ChildRun RunChild(QProcessEnvironment env, const QString& program,
                         const QStringList& arguments, int timeoutMilliseconds) {
    env.insert(QString::fromLatin1(kChildMark), QStringLiteral("1"));
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    ChildRun run;
    QElapsedTimer clock;
    clock.start();
    child.start(program, arguments);
    run.finished = child.waitForFinished(timeoutMilliseconds);
    if (!run.finished)
        child.kill(), child.waitForFinished();
    run.milliseconds = clock.elapsed();
    run.exitCode = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
    run.output = QString::fromLocal8Bit(child.readAll());
    return run;
}

inline ChildRun RunInChild(QProcessEnvironment env, int timeoutMilliseconds = 60000) {
    return RunChild(std::move(env), QCoreApplication::applicationFilePath(), {CurrentTestFilter()},
                    timeoutMilliseconds);
}

// The password of the key ring that RunInChildWithOwnKeyRing starts.
inline const char* const kOwnKeyRingPassword = "serevane-child-ring";

// Whether a child can have a D-Bus session and a key ring of its own here.
inline bool CanRunOwnKeyRing() {
    return !QStandardPaths::findExecutable(QStringLiteral("dbus-run-session")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon")).isEmpty();
}

// Runs the current test again in a child with a D-Bus session and an unlocked key ring of its
// own, its data and runtime folders in `folder`, so that it may lock the key ring without
// troubling the tests that run beside it.
inline ChildRun RunInChildWithOwnKeyRing(const QString& folder,
                                         const QProcessEnvironment& extra = {},
                                         int timeoutMilliseconds = 60000) {
    const QDir root(folder);
    root.mkpath(QStringLiteral("data"));
    root.mkpath(QStringLiteral("run"));
    QFile::setPermissions(root.filePath(QStringLiteral("run")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(extra);
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    env.remove(QStringLiteral("DISPLAY"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), root.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), root.filePath(QStringLiteral("run")));
    env.insert(QStringLiteral("SEREVANE_TEST_RING_PASSWORD"),
               QString::fromLatin1(kOwnKeyRingPassword));
    return RunChild(env, QStringLiteral("dbus-run-session"),
                    {QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"),
                     QStringLiteral("printf %s \"$SEREVANE_TEST_RING_PASSWORD\" | "
                                    "gnome-keyring-daemon --unlock --components=secrets "
                                    ">/dev/null 2>&1; exec \"$0\" \"$@\""),
                     QCoreApplication::applicationFilePath(), CurrentTestFilter()},
                    timeoutMilliseconds);
}

// The environment of a child with no key ring and the given data folder.
inline QProcessEnvironment WithoutKeyRing(const QString& dataFolder, const QString& busFolder) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), DeadBusAddress(busFolder));
    env.remove(QStringLiteral("DISPLAY"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), dataFolder);
    return env;
}

// A session bus that takes the connection and never says a word, so that a key ring is waited
// for until the wait is given up.
class SilentBus {
  public:
    explicit SilentBus(const QString& folder, const QString& name = QStringLiteral("silent-bus"))
        : path_(folder + QLatin1Char('/') + name) {
        const QByteArray socketPath = QFile::encodeName(path_);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (static_cast<std::size_t>(socketPath.size()) >= sizeof(address.sun_path))
            return;
        std::memcpy(address.sun_path, socketPath.constData(),
                    static_cast<std::size_t>(socketPath.size()));
        socket_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (socket_ >= 0 &&
            (::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
             ::listen(socket_, 4) != 0)) {
            ::close(socket_);
            socket_ = -1;
        }
    }
    ~SilentBus() {
        if (socket_ >= 0)
            ::close(socket_);
    }
    SilentBus(const SilentBus&) = delete;
    SilentBus& operator=(const SilentBus&) = delete;

    bool listening() const { return socket_ >= 0; }

    // The environment of a child whose key ring never answers, with the given data folder.
    QProcessEnvironment Environment(const QString& dataFolder) const {
        QProcessEnvironment env = WithoutKeyRing(dataFolder, QFileInfo(path_).path());
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                   QStringLiteral("unix:path=") + path_);
        return env;
    }

  private:
    QString path_;
    int socket_ = -1;
};

// Runs the current test again in a child whose key ring never answers, with the given data
// folder and further variables, and expects it to pass; gives its output.
inline QString PassInChildWithSilentKeyRing(const QString& dataFolder,
                                            const QProcessEnvironment& extra = {},
                                            int timeoutMilliseconds = 30000) {
    QTemporaryDir bus;
    const SilentBus silent(bus.path());
    EXPECT_TRUE(silent.listening());
    QProcessEnvironment env = silent.Environment(dataFolder);
    env.insert(extra);
    const ChildRun run = RunInChild(env, timeoutMilliseconds);
    EXPECT_TRUE(run.finished) << run.output.toStdString();
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    return run.output;
}

} // namespace keyring_test

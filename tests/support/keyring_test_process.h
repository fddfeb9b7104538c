#pragma once

// Runs the current test once more in a new process of the test program, for the cases that need
// an environment fixed before the process first talks to the key ring (no D-Bus session, another
// data folder): the key ring libraries keep their connection for the whole process.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <gtest/gtest.h>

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

// A session bus address where nothing listens, so that no key ring answers.
inline QString DeadBusAddress(const QString& folder) {
    return QStringLiteral("unix:path=") + folder + QStringLiteral("/no-bus-here");
}

inline ChildRun RunInChild(QProcessEnvironment env, int timeoutMilliseconds = 60000) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    env.insert(QString::fromLatin1(kChildMark), QStringLiteral("1"));
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    ChildRun run;
    QElapsedTimer clock;
    clock.start();
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=%1.%2")
                     .arg(QString::fromLatin1(test->test_suite_name()),
                          QString::fromLatin1(test->name()))});
    run.finished = child.waitForFinished(timeoutMilliseconds);
    if (!run.finished)
        child.kill(), child.waitForFinished();
    run.milliseconds = clock.elapsed();
    run.exitCode = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
    run.output = QString::fromLocal8Bit(child.readAll());
    return run;
}

// The environment of a child with no key ring and the given data folder.
inline QProcessEnvironment WithoutKeyRing(const QString& dataFolder, const QString& busFolder) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), DeadBusAddress(busFolder));
    env.remove(QStringLiteral("DISPLAY"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), dataFolder);
    return env;
}

} // namespace keyring_test

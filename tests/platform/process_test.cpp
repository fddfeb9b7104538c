/*
 * Creates small program files in a temporary folder, hands them to StartProcess, and tells from
 * log files which one really ran. Each kind of start has a log of its own, so a missing log is as
 * much a result as a written one. The fixture prepares the folder and the current directory before
 * a test body sets PATH, and PATH must be set before StartProcess is called. Started programs run
 * on their own, so their logs are waited for, while a refusal must arrive at once as a
 * PlatformError.
 */
#include "platform/services.h"
#include "support/file_bytes.h"
#include "support/scoped_variable.h"
#include "support/start_recorder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <sys/stat.h>

using namespace serevane::platform;

namespace {

// Whether this machine hands Windows programs to an interpreter of its own (binfmt_misc).
bool systemRunsWindowsPrograms() {
    // Each registered handler is one text file here. 4d5a is the hex form of "MZ", the two bytes
    // that open a Windows program. Where the folder does not exist the loop has no entries and the
    // answer is false.
    QDirIterator entries(QStringLiteral("/proc/sys/fs/binfmt_misc"), QDir::Files);
    while (entries.hasNext()) {
        const QByteArray entry = ReadBytes(entries.next());
        if (entry.startsWith("enabled") && entry.contains("magic 4d5a"))
            return true;
    }
    return false;
}

// Every start runs in a current folder of the test's own, with a search path the test sets;
// both are given back afterwards.
class ProcessStartTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no program is started from
        // a wrong folder.
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir().mkpath(current()));
        ASSERT_TRUE(QDir::setCurrent(current()));
    }

    QString current() const { return dir.filePath(QStringLiteral("current")); }

    QTemporaryDir dir;
    // Read while the fixture is built, before a test changes PATH. The Found cases append it to
    // their own folder, so the test's wine is met first and the usual commands stay reachable.
    const QByteArray savedPath = qgetenv("PATH");
    const ScopedVariable keptPath{"PATH"};
};

TEST_F(ProcessStartTest, ANativeProgramStartsItselfAndAWindowsProgramThroughWine) {
    enum Content { WindowsProgram, Script, Text };
    enum Wine { Found, None, CannotStart, OnlyInTheCurrentFolder };
    enum Outcome { ThroughWine, Directly, Fails };
    struct Case {
        const char* what;
        const char* file; // under the case's folder
        Content content;
        bool executable;
        Wine wine;
        Outcome outcome;
        bool relative = false; // given relative to the current folder
    };
    // In the relative case StartProcess gets just "haloceded.exe", while Wine must be given the
    // full path under current(). The outcome column decides both whether a throw is expected and
    // which log must appear.
    const Case cases[] = {
        {"a Windows program", "haloceded.exe", WindowsProgram, false, Found, ThroughWine},
        {"a path with blanks is one argument", "Halo CE/halo ceded.exe", WindowsProgram, false,
         Found, ThroughWine},
        {"Wine even where the execute bit is set", "haloceded.exe", WindowsProgram, true, Found,
         ThroughWine},
        {"a relative path reaches Wine absolute", "haloceded.exe", WindowsProgram, false, Found,
         ThroughWine, true},
        {"a native program named .exe starts by itself", "haloceded.exe", Script, true, Found,
         Directly},
        {"no Wine", "haloceded.exe", WindowsProgram, false, None, Fails},
        {"no Wine, and never run as a shell script", "haloceded.exe", WindowsProgram, true, None,
         Fails},
        {"a wine that cannot start", "haloceded.exe", WindowsProgram, false, CannotStart, Fails},
        {"a wine in the current folder is not Wine", "haloceded.exe", WindowsProgram, false,
         OnlyInTheCurrentFolder, Fails},
        {"neither a Windows program nor executable", "haloceded.exe", Text, false, Found, Fails},
    };
    const bool binfmt = systemRunsWindowsPrograms();
    struct Started {
        const Case* c;
        QString folder, program, wineLog, directLog, shellLog;
    };
    // All programs are started first and the logs are read afterwards, so that one wait serves
    // every case that must leave no log. The pointers to the cases stay valid because the array
    // outlives this vector.
    std::vector<Started> started;
    int index = 0;
    for (const Case& c : cases) {
        if (binfmt && c.content == WindowsProgram && c.executable && c.wine == None)
            continue; // the system's own handler would start it
        const QString folder = dir.filePath(QStringLiteral("case%1").arg(index++));
        const QString inCase = c.relative ? current() : folder;
        Started s{&c,
                  folder,
                  QDir(inCase).filePath(QString::fromUtf8(c.file)),
                  folder + "/wine.log",
                  folder + "/direct.log",
                  folder + "/shell.log"};
        // Were a Windows program handed to a shell, its second line would run.
        const QByteArray asShell = "\nprintf 'ran\\n' >> '" + s.shellLog.toUtf8() + "'\n";
        // A shell would fail on the first line, "MZ" or "not a program", and go on to the second,
        // which writes the shell log. This matters because execvp passes a file that the kernel
        // cannot recognise to /bin/sh.
        switch (c.content) {
        case WindowsProgram:
            WriteBytes(s.program, "MZ\x90" + asShell);
            break;
        case Script:
            WriteBytes(s.program, RecorderScript(s.directLog));
            break;
        case Text:
            WriteBytes(s.program, "not a program" + asShell);
            break;
        }
        if (c.executable)
            MakeExecutable(s.program);

        const QString bin = folder + "/bin";
        QDir().mkpath(bin);
        QByteArray path;
        switch (c.wine) {
        case Found:
            WriteBytes(bin + "/wine", RecorderScript(s.wineLog));
            MakeExecutable(bin + "/wine");
            path = QFile::encodeName(bin) + ':' + savedPath;
            break;
        // The search path is one empty folder, so a Wine installed on the machine cannot be found.
        case None:
            path = QFile::encodeName(bin);
            break;
        // This wine is found and is executable, but the kernel cannot start it because its
        // interpreter does not exist. The failure therefore comes from the start and not from the
        // search.
        case CannotStart:
            WriteBytes(bin + "/wine", "#!/nonexistent/interpreter\n");
            MakeExecutable(bin + "/wine");
            path = QFile::encodeName(bin);
            break;
        // Both "." and the empty entry between the two colons stand for the current folder in a
        // search path. The wine that lies there must be passed over in either spelling.
        case OnlyInTheCurrentFolder:
            WriteBytes(current() + "/wine", RecorderScript(s.wineLog));
            MakeExecutable(current() + "/wine");
            path = ".::" + QFile::encodeName(bin);
            break;
        }
        qputenv("PATH", path);

        const QString given = c.relative ? QString::fromUtf8(c.file) : s.program;
        if (c.outcome == Fails) {
            EXPECT_THROW(StartProcess(given), PlatformError) << c.what;
        } else {
            EXPECT_NO_THROW(StartProcess(given)) << c.what;
        }
        // The current folder is shared by all cases, so this wine must not stay behind for the
        // next one.
        if (c.wine == OnlyInTheCurrentFolder)
            QFile::remove(current() + "/wine");
        started.push_back(s);
    }

    for (const Started& s : started) {
        // The path is expected as a single recorded argument, so "Halo CE/halo ceded.exe" would
        // fail here if it were split at a blank. A native program is expected to get no arguments.
        if (s.c->outcome == ThroughWine) {
            EXPECT_EQ(WaitForLog(s.wineLog), Recorded({s.program}, current())) << s.c->what;
        } else if (s.c->outcome == Directly) {
            EXPECT_EQ(WaitForLog(s.directLog), Recorded({}, current())) << s.c->what;
        }
    }
    // What should not run has had the time that the rest took, and a little more.
    QTest::qWait(300);
    // A case that fails must leave none of the three logs, and one that runs must leave only its
    // own.
    for (const Started& s : started) {
        if (s.c->outcome != ThroughWine) {
            EXPECT_FALSE(QFile::exists(s.wineLog)) << s.c->what;
        }
        if (s.c->outcome != Directly) {
            EXPECT_FALSE(QFile::exists(s.directLog)) << s.c->what;
        }
        EXPECT_FALSE(QFile::exists(s.shellLog)) << s.c->what;
    }
}

TEST_F(ProcessStartTest, WhatIsNoFileIsRefusedWithoutWaiting) {
    const QString pipe = dir.filePath("haloceded.exe");
    // Opening a pipe for reading blocks until somebody writes to it, so a start that opened this
    // file to look at its first bytes would hang the test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
    const QString bin = dir.filePath("bin");
    QDir().mkpath(bin);
    WriteBytes(bin + "/wine", RecorderScript(dir.filePath("wine.log")));
    MakeExecutable(bin + "/wine");
    qputenv("PATH", QFile::encodeName(bin));
    // A working wine is on the search path, so these refusals come from the paths themselves: a
    // pipe, a missing file, a folder and an empty name.
    for (const QString& path : {pipe, dir.filePath("gone.exe"), dir.path(), QString()})
        EXPECT_THROW(StartProcess(path), PlatformError) << path.toStdString();
    // A wine started by mistake would write its log a moment later, so its absence is checked only
    // after a pause.
    QTest::qWait(200);
    EXPECT_FALSE(QFile::exists(dir.filePath("wine.log")));
}

} // namespace

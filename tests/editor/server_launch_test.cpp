/*
 * Drives the preview window's btnLaunchDS and cmdSelect buttons with mouse clicks and checks how a
 * server path is asked for, stored in dspath.ini, shown in lblPath and started. Where a dialog
 * will open, the test gives its reply through dialogs.Answer or dialogs.Cancel before the click,
 * then reads the outcome from the ini file, DSPath, DSSelected, the label and dialogs.requests.
 * Servers are files that leave a line or a log when they run, so a start is seen by waiting for
 * that trace, not from the click itself. The preview is one shared form2 instance that keeps its
 * path across closing and opening.
 */
#include "support/window_test.h"

#include "platform/controls.h"
#include "profile/ini_module.h"
#include "support/scoped_variable.h"
#include "support/start_recorder.h"
#include "ui_form1.h"
#include "ui_form2.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

using namespace serevane;
using editor::form2;

namespace {

class LaunchTest : public MainWindowOpenTest {
  protected:
    // The program starts in a folder of no interest, as from a desktop menu; the dialogs move
    // the current folder, and the search path is set by the tests that start through Wine.
    void SetUp() override {
        MainWindowOpenTest::SetUp();
        ASSERT_TRUE(QDir().mkpath(ProgramFile("home")));
        // A failed ASSERT in SetUp makes gtest skip the test body, so no test runs with an
        // unexpected current folder.
        ASSERT_TRUE(QDir::setCurrent(ProgramFile("home")));
    }

    // Both buttons ask in the same open dialog; only the preset name differs.
    void ExpectServerDialog(const QString& presetName) {
        // Guards the requests[0] below, and also demands that one dialog in all has been asked so
        // far in the test. A failure here leaves this helper only; the calling test goes on.
        ASSERT_EQ(dialogs.requests.size(), 1u);
        const platform::FileDialogRequest& asked = dialogs.requests[0];
        EXPECT_EQ(asked.kind, platform::FileDialogRequest::Open);
        EXPECT_EQ(asked.title, "Locate Dedicated Server");
        EXPECT_EQ(asked.filter, "Exe Files (*.exe)|*.exe");
        EXPECT_EQ(asked.fileName, presetName);
    }

    // Goes through the main form's button, so the preview's own loading code runs. The check is an
    // EXPECT because ASSERT cannot be used in a function that returns a value.
    form2& OpenPreview() {
        QTest::mouseClick(form1().ui()->btnView, Qt::LeftButton);
        EXPECT_TRUE(form2::instance().IsLoaded());
        return form2::instance();
    }

    // deleteLater takes effect only when its event is handled, and no event loop runs between two
    // statements of a test. Sending the deferred deletes here, with nullptr for all receivers,
    // finishes off the old window before a later OpenPreview.
    void ClosePreview() {
        form2::instance().Window()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static editor::form1& form1() { return editor::form1::instance(); }

    QString DsPathFile() const { return ProgramFile("dspath.ini"); }

    std::string StoredPath() const {
        return profile::INIRead(DsPathFile().toStdString(), "Server", "Server Path", "<none>");
    }

    // A stand-in server: a script that adds one line to a marker file each
    // time it starts.
    QString WriteServer(const QString& path, const QString& marker, const char* line = "started") {
        QDir().mkpath(QFileInfo(path).absolutePath());
        // The >> appends, so two starts leave two lines that can be counted. The single quotes
        // keep a marker path with blanks in one piece for the shell.
        WriteBytes(path, QByteArray("#!/bin/sh\necho ") + line + " >> '" + marker.toUtf8() + "'\n");
        // The execute bits are added to the permissions the file already has. Without them the
        // system refuses to start the script.
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner |
                                        QFileDevice::ExeGroup | QFileDevice::ExeOther);
        return path;
    }

    // The marker's lines once `count` have arrived, or what stands there after
    // a generous wait: the started processes run on their own.
    static QList<QByteArray> WaitForLines(const QString& marker, int count) {
        // Polls about every 20 ms for at most 10 seconds and returns as soon as enough lines stand
        // there. An early return says nothing about lines that come later, so a test that must
        // rule those out waits again and reads a second time.
        QElapsedTimer timer;
        timer.start();
        QList<QByteArray> lines;
        while (timer.elapsed() < 10000) {
            lines = ReadBytes(marker).split('\n');
            // Splitting "started\n" gives "started" and an empty piece after the line end; the
            // empty piece must not be counted as a line.
            lines.removeAll(QByteArray());
            if (lines.size() >= count)
                break;
            QTest::qWait(20);
        }
        return lines;
    }

    void Click(QWidget* button) { QTest::mouseClick(button, Qt::LeftButton); }

    // gtest builds a new fixture for each test, so this member spans one whole test, including the
    // one that replaces PATH with qputenv.
    const ScopedVariable keptPath{"PATH"};
};

TEST_F(LaunchTest, FirstLaunchAsksStoresAndStartsThenStartsWithoutAsking) {
    const QString marker = ProgramFile("marker.txt");
    const QString server = WriteServer(ProgramFile("haloceded.exe"), marker);
    form2& preview = OpenPreview();

    // The reply has to be in place before the click, because the click itself opens the dialog and
    // goes on with the answer.
    dialogs.Answer(server);
    Click(preview.ui()->btnLaunchDS);
    EXPECT_EQ(WaitForLines(marker, 1).size(), 1);
    EXPECT_EQ(StoredPath(), server.toStdString());
    EXPECT_EQ(preview.DSPath, server.toStdString());
    // DSSelected is -1 once a path is known and 0 while there is none, as the test with cancelled
    // dialogs shows.
    EXPECT_EQ(preview.DSSelected, -1);
    EXPECT_EQ(preview.ui()->lblPath->text(), server);
    ExpectServerDialog("");

    Click(preview.ui()->btnLaunchDS);
    // The second click appends to the same marker, so two lines mean one start per click. The
    // request count below stays at 1, which shows that the stored path was used.
    EXPECT_EQ(WaitForLines(marker, 2), (QList<QByteArray>{"started", "started"}));
    EXPECT_EQ(dialogs.requests.size(), 1u);
    EXPECT_TRUE(messages.Take().isEmpty());

    // The raw bytes are checked as well as StoredPath, so the section and key are pinned as they
    // stand on disk, apart from how INIRead finds them.
    const QByteArray file = ReadBytes(DsPathFile());
    EXPECT_TRUE(file.startsWith("[Server]")) << file.toStdString();
    EXPECT_TRUE(file.contains("Server Path=" + server.toUtf8())) << file.toStdString();
}

TEST_F(LaunchTest, PathWithBlanksStartsExactlyThatFile) {
    const QString marker = ProgramFile("marker.txt");
    // What a split command line would start instead.
    WriteServer(ProgramFile("Halo"), marker, "wrong");
    // Cut at its first blank, this path would end in "/Halo", the name of the script written
    // above. Both scripts share the marker, so the word in it tells which one ran.
    WriteServer(ProgramFile("Halo Server/halo ceded.exe"), marker, "right");
    const QString server = ProgramFile("Halo Server/halo ceded.exe");
    form2& preview = OpenPreview();

    dialogs.Answer(server);
    Click(preview.ui()->btnLaunchDS);
    EXPECT_EQ(WaitForLines(marker, 1), QList<QByteArray>{"right"});
    // WaitForLines returns at the first line, so a "wrong" written a little later would be missed.
    // The pause and second read give such a line time to appear.
    QTest::qWait(200);
    EXPECT_EQ(WaitForLines(marker, 1), QList<QByteArray>{"right"});
    EXPECT_TRUE(messages.Take().isEmpty());
}

TEST_F(LaunchTest, LocateStoresThePathWithoutStartingAndLaunchThenStartsIt) {
    const QString marker = ProgramFile("marker.txt");
    const QString server = WriteServer(ProgramFile("ds/haloceded.exe"), marker);
    form2& preview = OpenPreview();

    dialogs.Answer(server);
    Click(preview.ui()->cmdSelect);
    // cmdSelect presets a file name, while btnLaunchDS starts with an empty one when nothing has
    // been saved.
    ExpectServerDialog("haloceded.exe");
    EXPECT_EQ(StoredPath(), server.toStdString());
    EXPECT_EQ(preview.DSSelected, -1);
    EXPECT_EQ(preview.ui()->lblPath->text(), server);
    // Nothing can be waited for when no start is expected, so a fixed pause gives a process
    // started by mistake time to write its marker.
    QTest::qWait(200);
    EXPECT_FALSE(QFile::exists(marker));

    Click(preview.ui()->btnLaunchDS);
    EXPECT_EQ(WaitForLines(marker, 1).size(), 1);
    EXPECT_EQ(dialogs.requests.size(), 1u);
}

// Both scripts write to one marker but with different words, so the single line at the end proves
// that the launch used the second path and not the first.
TEST_F(LaunchTest, LocateReplacesAKnownPath) {
    const QString marker = ProgramFile("marker.txt");
    const QString first = WriteServer(ProgramFile("one/haloceded.exe"), marker, "one");
    const QString second = WriteServer(ProgramFile("two/haloceded.exe"), marker, "two");
    form2& preview = OpenPreview();
    dialogs.Answer(first);
    Click(preview.ui()->cmdSelect);
    dialogs.Answer(second);
    Click(preview.ui()->cmdSelect);
    EXPECT_EQ(StoredPath(), second.toStdString());
    EXPECT_EQ(preview.ui()->lblPath->text(), second);
    Click(preview.ui()->btnLaunchDS);
    EXPECT_EQ(WaitForLines(marker, 1), QList<QByteArray>{"two"});
}

TEST_F(LaunchTest, CancelledDialogsChangeNothing) {
    form2& preview = OpenPreview();
    // Taken after the preview has opened, so the comparison at the end covers the two cancelled
    // dialogs alone.
    const QString current = QDir::currentPath();
    dialogs.Cancel();
    Click(preview.ui()->btnLaunchDS);
    dialogs.Cancel();
    Click(preview.ui()->cmdSelect);
    EXPECT_TRUE(messages.Take().isEmpty());
    // Cancelling must not even create the ini file; an empty entry would not do either.
    EXPECT_FALSE(QFile::exists(DsPathFile()));
    EXPECT_EQ(preview.DSPath, "");
    EXPECT_EQ(preview.DSSelected, 0);
    EXPECT_EQ(preview.ui()->lblPath->text(), "NONE");
    EXPECT_EQ(dialogs.requests.size(), 2u);
    EXPECT_EQ(QDir::currentPath(), current);
}

// The file exists but is neither a script with an interpreter line nor marked executable here, so
// the start fails. The message is the same as for a missing file, and the path is stored all the
// same.
TEST_F(LaunchTest, FileThatCannotStartGivesTheMessageAndStaysKnown) {
    const QString notProgram = ProgramFile("haloceded.exe");
    WriteBytes(notProgram, "not a program");
    form2& preview = OpenPreview();

    dialogs.Answer(notProgram);
    Click(preview.ui()->btnLaunchDS);
    EXPECT_EQ(messages.titles, QStringList{"serevane"});
    EXPECT_EQ(messages.Take(), QStringList{"Cannot find haloceded.exe"});
    EXPECT_EQ(StoredPath(), notProgram.toStdString());
    EXPECT_EQ(preview.DSSelected, -1);
    EXPECT_EQ(preview.ui()->lblPath->text(), notProgram);

    // The next click tries the same file again, without a dialog.
    Click(preview.ui()->btnLaunchDS);
    // One message again, not two: the Take above emptied the list.
    EXPECT_EQ(messages.Take(), QStringList{"Cannot find haloceded.exe"});
    EXPECT_EQ(dialogs.requests.size(), 1u);
}

TEST_F(LaunchTest, KnownPathWhoseFileHasGoneGivesTheMessage) {
    const QString marker = ProgramFile("marker.txt");
    const QString server = WriteServer(ProgramFile("haloceded.exe"), marker);
    form2& preview = OpenPreview();
    dialogs.Answer(server);
    Click(preview.ui()->cmdSelect);
    // The path is located while the file is still there and the file removed afterwards, so the
    // failure comes from the start and not from the choice. The label goes on showing the path.
    ASSERT_TRUE(QFile::remove(server));
    Click(preview.ui()->btnLaunchDS);
    EXPECT_EQ(messages.Take(), QStringList{"Cannot find haloceded.exe"});
    EXPECT_EQ(preview.ui()->lblPath->text(), server);
}

// The path has to come back character for character, backslashes included, although no such file
// has been made. Loading therefore must not depend on the file being there.
TEST_F(LaunchTest, StoredPathIsReadAtLoadAndKeptAfterTheFileIsRemoved) {
    const std::string stored = "C:\\Halo\\haloceded.exe";
    ASSERT_TRUE(profile::INIWrite(DsPathFile().toStdString(), "Server", "Server Path", stored));
    form2& preview = OpenPreview();
    EXPECT_EQ(preview.DSPath, stored);
    EXPECT_EQ(preview.DSSelected, -1);
    EXPECT_EQ(preview.ui()->lblPath->text().toStdString(), stored);

    ClosePreview();
    // With the ini file gone, the next load finds no path to read. It must leave the value in
    // DSPath alone instead of overwriting it with an empty one.
    ASSERT_TRUE(QFile::remove(DsPathFile()));
    EXPECT_EQ(preview.DSPath, stored);
    OpenPreview();
    EXPECT_EQ(preview.DSPath, stored);
    EXPECT_EQ(preview.DSSelected, -1);
    EXPECT_EQ(preview.ui()->lblPath->text().toStdString(), stored);
}

TEST_F(LaunchTest, LaunchDialogStartsWithTheNameOfTheLastSave) {
    form2& preview = OpenPreview();
    const QString saved = ProgramFile("init.txt");
    dialogs.Answer(saved);
    Click(preview.ui()->btnSave);
    dialogs.Cancel();
    Click(preview.ui()->btnLaunchDS);
    ASSERT_EQ(dialogs.requests.size(), 2u);
    // The whole saved path is preset, not just "init.txt". Request 0 was the save dialog and
    // request 1 is the launch dialog.
    EXPECT_EQ(dialogs.requests[1].fileName, saved);

    // A new opening of the preview forgets it.
    ClosePreview();
    OpenPreview();
    dialogs.Cancel();
    Click(preview.ui()->btnLaunchDS);
    EXPECT_EQ(dialogs.requests.back().fileName, "");
}

TEST_F(LaunchTest, TheServerStartsInTheFolderWhereInitTxtWasSavedAndTheServerLocated) {
    const QString serverFolder = ProgramFile("Halo CE server");
    const QString log = ProgramFile("server.log");
    const QString server = WriteRecorder(serverFolder + "/haloceded.exe", log);
    form2& preview = OpenPreview();

    dialogs.Answer(serverFolder + "/init.txt");
    Click(preview.ui()->btnSave);
    ASSERT_TRUE(QFile::exists(serverFolder + "/init.txt"));
    // The next dialogs open where init.txt went, so Enter does not put a second one elsewhere.
    dialogs.Cancel();
    // This save is cancelled on purpose: it is made only to record the folder in which the dialog
    // opens. The requests are then 0 for the save, 1 for the cancelled save and 2 for the locate
    // dialog.
    Click(preview.ui()->btnSave);
    dialogs.Answer(server);
    Click(preview.ui()->cmdSelect);
    ASSERT_EQ(dialogs.requests.size(), 3u);
    // Canonical paths resolve links and relative parts, so two spellings of one folder compare
    // equal. The folder must exist, as canonicalFilePath gives an empty string otherwise; the
    // check on init.txt above has settled that.
    const QString there = QFileInfo(serverFolder).canonicalFilePath();
    EXPECT_EQ(QFileInfo(dialogs.requests[1].folder).canonicalFilePath(), there);
    EXPECT_EQ(QFileInfo(dialogs.requests[2].folder).canonicalFilePath(), there);

    Click(preview.ui()->btnLaunchDS);
    EXPECT_EQ(WaitForLog(log), Recorded({}, serverFolder, true));
    EXPECT_TRUE(messages.Take().isEmpty());
}

TEST_F(LaunchTest, AWindowsServerStartsThroughWineInItsFolderWithItsPathAlone) {
    const QString bin = ProgramFile("bin");
    ASSERT_TRUE(QDir().mkpath(bin));
    // PATH now names one empty folder, so a wine installed on the test machine cannot be found.
    qputenv("PATH", QFile::encodeName(bin));
    const QString server = ProgramFile("Halo CE/haloceded.exe");
    // The length is given because the data holds zero bytes: read as a C string it would end after
    // three bytes.
    WriteBytes(server, QByteArray("MZ\x90\0\3\0", 6)); // as a Windows program begins
    form2& preview = OpenPreview();

    // No wine: the one message, and the path stays known.
    dialogs.Answer(server);
    Click(preview.ui()->btnLaunchDS);
    EXPECT_EQ(messages.Take(), QStringList{"Cannot find haloceded.exe"});
    EXPECT_EQ(StoredPath(), server.toStdString());
    EXPECT_EQ(preview.DSSelected, -1);

    const QString log = ProgramFile("wine.log");
    // Putting a recorder named wine into the folder on PATH is the only change between the two
    // clicks, so the program has to be looked for at each launch and a first failure must not be
    // remembered.
    WriteRecorder(bin + "/wine", log);
    Click(preview.ui()->btnLaunchDS);
    EXPECT_EQ(WaitForLog(log), Recorded({server}, ProgramFile("Halo CE"), false));
    EXPECT_TRUE(messages.Take().isEmpty());
    EXPECT_EQ(dialogs.requests.size(), 1u);
}

TEST_F(LaunchTest, AStoredPathLongerThan254CharactersStartsThatFileWhole) {
    // A folder whose path, with "/halo", is exactly the 254 characters a cut would keep.
    QString deep = folder.path();
    // Leaves room for at least one more folder name below; a longer temporary path could not be
    // brought to the exact length.
    ASSERT_LT(deep.size(), 240);
    while (deep.size() < 249) {
        // The 1 stands for the slash. From a length of 40, room is 208, so 100 letters are added
        // and the length is 141; then room is 107 and the length ends at 249. Splitting above 200
        // keeps each name below the usual 255 limit and never leaves a room of 0.
        const qsizetype room = 249 - deep.size() - 1;
        deep += '/' + QString(room > 200 ? 100 : room, QLatin1Char('d'));
    }
    const QString marker = ProgramFile("marker.txt");
    WriteServer(deep + "/halo", marker, "cut");
    const QString server = WriteServer(deep + "/haloceded.exe", marker, "whole");
    // 249 plus the 14 characters of "/haloceded.exe" make 263, while "/halo" makes 254. If this
    // fails, the "cut" script no longer sits where a cut path would point.
    ASSERT_EQ(server.size(), 263);
    // Written before OpenPreview, because the path is read when the preview loads.
    ASSERT_TRUE(profile::INIWrite(DsPathFile().toStdString(), "Server", "Server Path",
                                  server.toStdString()));

    form2& preview = OpenPreview();
    EXPECT_EQ(preview.DSPath, server.toStdString());
    EXPECT_EQ(preview.ui()->lblPath->text().toStdString(), server.toStdString());
    Click(preview.ui()->btnLaunchDS);
    EXPECT_EQ(WaitForLines(marker, 1), QList<QByteArray>{"whole"});
    QTest::qWait(200);
    EXPECT_EQ(WaitForLines(marker, 1), QList<QByteArray>{"whole"});
}

} // namespace

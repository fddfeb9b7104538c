/*
 * Checks how the text in the preview window's code box reaches disk: its line ends, its encoding,
 * and what happens when the file cannot be written. The fixture opens the preview through the main
 * window, and a test then fills the box, saves to a path given as the dialog's answer, and reads
 * back bytes and messages. The failure tests also look at the target and its folder, because a
 * failed save must leave the old script and no stray files. The last test calls the shared save
 * routine directly with its own dialog and text box.
 */
#include "support/window_test.h"

#include "platform/controls.h"
#include "rules/shared_rules.h"
#include "support/file_system.h"
#include "support/ordinary_user.h"
#include "ui_form1.h"
#include "ui_form2.h"

#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTest>

#include <sys/stat.h>

using namespace serevane;
using editor::form2;
using platform::SetText;

namespace {

class SaveInitTest : public MainWindowOpenTest {
  protected:
    // The base SetUp() has to run first, as ui() needs the main window it opens. The preview is a
    // single shared instance that the tests reach through form2::instance(). If it did not load,
    // the fatal failure keeps googletest from running the test body.
    void SetUp() override {
        MainWindowOpenTest::SetUp();
        QTest::mouseClick(ui()->btnView, Qt::LeftButton);
        ASSERT_TRUE(form2::instance().IsLoaded());
    }
    QPlainTextEdit* Code() { return form2::instance().ui()->txtCode; }
    void Save(const QString& path) {
        // The answer is queued before the click, because the dialog is opened and answered inside
        // the click handler.
        dialogs.Answer(path);
        QTest::mouseClick(form2::instance().ui()->btnSave, Qt::LeftButton);
    }
};

TEST_F(SaveInitTest, TypedEditsAreSavedWithCrLfLineEndsAndOneMoreAtTheEnd) {
    Code()->clear();
    QTest::keyClicks(Code(), "sv_name \"x\"");
    QTest::keyClick(Code(), Qt::Key_Return);
    QTest::keyClicks(Code(), "sv_mapcycle_begin");
    const QString path = ProgramFile("init.txt");
    Save(path);
    // The return key puts a bare line feed in the box, and the file gets CR LF for it. The second
    // line was typed without an end, so its CR LF is the extra one.
    EXPECT_EQ(ReadBytes(path), "sv_name \"x\"\r\nsv_mapcycle_begin\r\n");
    EXPECT_TRUE(messages.Take().isEmpty());
}

TEST_F(SaveInitTest, TextEndingWithALineEndGetsAnEmptyLastLine) {
    SetText(Code(), "a\r\nb\r\n");
    const QString path = ProgramFile("init.txt");
    Save(path);
    // The extra CR LF is added even when the text already ends with one: 6 bytes in the box become
    // 8 in the file.
    EXPECT_EQ(ReadBytes(path), "a\r\nb\r\n\r\n");
}

TEST_F(SaveInitTest, ExistingFileIsReplacedWholeWithoutAQuestion) {
    const QString path = ProgramFile("init.txt");
    WriteBytes(path, "a much longer text that was there before\r\n");
    SetText(Code(), "first");
    Save(path);
    // The second text is shorter than the first on purpose. Written over "first" without
    // truncating, its 5 bytes would leave the last 2 of the old 7 behind, and the file would end
    // in two CR LF pairs.
    SetText(Code(), "2nd");
    Save(path);
    EXPECT_EQ(ReadBytes(path), "2nd\r\n");
    EXPECT_TRUE(messages.Take().isEmpty());
}

TEST_F(SaveInitTest, CancelWritesNothing) {
    const QString path = ProgramFile("init.txt");
    WriteBytes(path, "kept");
    SetText(Code(), "new");
    dialogs.Cancel();
    QTest::mouseClick(form2::instance().ui()->btnSave, Qt::LeftButton);
    EXPECT_EQ(ReadBytes(path), "kept");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"init.txt"});
    EXPECT_TRUE(messages.Take().isEmpty());
}

TEST_F(SaveInitTest, FileThatCannotBeWrittenIsReportedByNameWithTheReason) {
    const QString paths[] = {ProgramFile("no such folder/init.txt"), ProgramFile("a folder")};
    QDir(folder.path()).mkdir("a folder");
    for (const QString& path : paths) {
        Save(path);
        const QStringList shown = messages.Take();
        ASSERT_EQ(shown.size(), 1) << path.toStdString();
        EXPECT_TRUE(shown[0].contains(path)) << shown[0].toStdString();
        EXPECT_GT(shown[0].size(), path.size() + 16)
            << "gives a reason: " << shown[0].toStdString();
    }
    // A save that clears the way by removing what bears the target's name would fail here.
    EXPECT_TRUE(QFileInfo(ProgramFile("a folder")).isDir());
}

// Keys as X11 delivers them beyond ASCII: each carries its text.
void TypeText(QWidget* box, const QString& text) {
    // Walks code points rather than UTF-16 units, so a character outside the basic plane would
    // arrive as one key press and not as two halves.
    for (const uint c : text.toUcs4()) {
        const char32_t code = c;
        // The key code can stay unknown because the text box inserts the text the event carries.
        // sendEvent() delivers before it returns, so an event on the stack is enough.
        QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier,
                      QString::fromUcs4(&code, 1));
        QCoreApplication::sendEvent(box, &key);
    }
}

TEST_F(SaveInitTest, TheFileHoldsTheTypedTextInCodePage1252) {
    Code()->clear();
    TypeText(Code(), QStringLiteral("sv_name \"Caf\u00e9\u00a0\u20ac\""));
    QTest::keyClick(Code(), Qt::Key_Return);
    TypeText(Code(), QStringLiteral("sv_password p\u00a0\u00e4ss"));
    const QString path = ProgramFile("init.txt");
    Save(path);
    // In code page 1252 é is E9, the no-break space A0 and the euro sign 80, which Latin-1 lacks.
    // The A0 bytes also show that the no-break space survives, where QTextDocument::toPlainText()
    // would turn it into a plain space.
    EXPECT_EQ(ReadBytes(path), "sv_name \"Caf\xe9\xa0\x80\"\r\nsv_password p\xa0\xe4ss\r\n");
    EXPECT_TRUE(messages.Take().isEmpty());
}

TEST_F(SaveInitTest, ATextWithACharacterCodePage1252LacksIsNotSavedAndTheMessageNamesIt) {
    const QString path = ProgramFile("init.txt");
    WriteBytes(path, "kept\r\n");
    // U+0142 has no place in code page 1252. One such character stops the whole save, and the
    // second line, which would convert, is not written either.
    SetText(Code(), "sv_name \"Pawe\u0142\"\r\nsv_mapcycle_begin");
    Save(path);
    const QStringList shown = messages.Take();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("Could not save %1: ").arg(path)))
        << shown[0].toStdString();
    EXPECT_TRUE(shown[0].contains(QStringLiteral("\"\u0142\" (U+0142)"))) << shown[0].toStdString();
    EXPECT_EQ(ReadBytes(path), "kept\r\n");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"init.txt"});
}

TEST_F(SaveInitTest, AnInitTxtTheOperatorMayWriteInAServerFolderTheyMayNotIsSaved) {
    RUN_AS_ORDINARY_USER();
    ASSERT_TRUE(QDir(folder.path()).mkdir("server"));
    const QString server = ProgramFile("server");
    const QString path = ProgramFile("server/init.txt");
    WriteBytes(path, "a longer script that stood there before\r\n");
    // Mode 0555 forbids creating, renaming or deleting entries in the folder, while init.txt
    // itself stays writable. A save that depends on a temporary file beside the target would fail
    // here, so this one has to write into the existing file.
    ASSERT_EQ(::chmod(QFile::encodeName(server).constData(), 0555), 0);
    SetText(Code(), "sv_name \"x\"\r\nsv_mapcycle_begin");
    Save(path);
    // The messages are kept in a local so that the folder gets its write permission back before
    // the checks. Without it the file inside could not be deleted later.
    const QStringList shown = messages.Take();
    ::chmod(QFile::encodeName(server).constData(), 0755);
    EXPECT_TRUE(shown.isEmpty()) << shown.join('\n').toStdString();
    EXPECT_EQ(ReadBytes(path), "sv_name \"x\"\r\nsv_mapcycle_begin\r\n");
    EXPECT_EQ(QDir(server).entryList(QDir::Files), QStringList{"init.txt"});
}

TEST_F(SaveInitTest, ASaveThatRunsOutOfRoomSaysSoOnceAndKeepsTheOldScript) {
    const QString path = ProgramFile("init.txt");
    WriteBytes(path, "sv_name \"old\"\r\nsv_mapcycle_begin\r\n");
    // 3000 characters and the closing CR LF make 3002 bytes, well past the limit of 1024 set
    // below, so the write fails with EFBIG.
    SetText(Code(), std::string(3000, 'x'));
    const std::string shown = file_system::WithFileSizeLimit(1024, [&] {
        Save(path);
        // Joining with a bar turns a second message into a mismatch in the single comparison
        // below.
        return messages.Take().join('|').toStdString();
    });
    EXPECT_EQ(shown, QStringLiteral("Could not save %1: %2")
                         .arg(path, QString::fromLocal8Bit(std::strerror(EFBIG)))
                         .toStdString());
    EXPECT_EQ(ReadBytes(path), "sv_name \"old\"\r\nsv_mapcycle_begin\r\n");
    // Hidden files are listed too, so a leftover temporary file with a leading dot would show up.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"init.txt"});
}

// The same dialog serves every window that saves a text box.
class SaveTextDialogTest : public WindowTest {};

TEST_F(SaveTextDialogTest, SetsUpTheDialogAndWritesTheBox) {
    platform::CommonDialog diag;
    // A name from an earlier use must give way to the one passed in, which the request is checked
    // for below.
    diag.FileName = QStringLiteral("left over");
    QPlainTextEdit box;
    SetText(&box, "Welcome\r\nto the server");
    const QString path = ProgramFile("motd.txt");
    dialogs.Answer(path);
    rules::SaveTextDialog(diag, QStringLiteral("motd.txt"), QStringLiteral("Save motd.txt"), &box);
    ASSERT_EQ(dialogs.requests.size(), 1u);
    EXPECT_EQ(dialogs.requests[0].kind, platform::FileDialogRequest::Save);
    EXPECT_EQ(dialogs.requests[0].fileName, "motd.txt");
    EXPECT_EQ(dialogs.requests[0].title, "Save motd.txt");
    EXPECT_EQ(dialogs.requests[0].filter, "Text Files (*.txt)|*.txt|All Files (*.*)|*.*");
    EXPECT_FALSE(diag.CancelError);
    EXPECT_EQ(ReadBytes(path), "Welcome\r\nto the server\r\n");

    dialogs.Cancel();
    rules::SaveTextDialog(diag, QStringLiteral("motd.txt"), QStringLiteral("Save motd.txt"), &box);
    // The first call left the dialog with a chosen path. After a cancel FileName is empty, and the
    // file keeps its bytes from the first call.
    EXPECT_TRUE(diag.FileName.isEmpty());
    EXPECT_EQ(ReadBytes(path), "Welcome\r\nto the server\r\n");
}

} // namespace

/*
 * Checks with real folders that a file dialog opens in the current folder, or in the one its
 * preset name holds, and that choosing a file makes that file's folder current. Two tests queue
 * scripted answers and then read the requests the dialogs recorded; two more drive a real
 * QFileDialog through an Operator, whose callbacks act while ShowOpen or ShowSave has the dialog
 * up. The last test turns to the paths the program keeps for itself, which must stay put while the
 * current folder moves.
 */
#include "platform/file_dialog.h"
#include "platform/keyring.h"
#include "platform/services.h"
#include "support/file_bytes.h"
#include "support/real_dialog.h"
#include "support/scoped_variable.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

using namespace serevane::platform;
using namespace real_dialog;

namespace {

const QString kMapFilter = QStringLiteral("Map Files (*.map)|*.map|All Files (*.*)|*.*");
const QString kTextFilter = QStringLiteral("Text Files (*.txt)|*.txt|All Files (*.*)|*.*");

// Resolves symbolic links and ".." so that two spellings of one folder compare equal, as when the
// temporary directory is itself reached through a link. The path must exist, because
// canonicalFilePath gives an empty string otherwise.
std::string canonical(const QString& path) {
    return QFileInfo(path).canonicalFilePath().toStdString();
}

// The dialogs move the current folder: each test starts in a folder "start" of its own (the
// test main gives the run's own folder back afterwards).
class DialogFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // "start/maps" lies inside the starting folder so that relative names can reach it, while
        // "server" is beside it and needs "..". The last name brings a space and a letter outside
        // ASCII into the paths.
        for (const char* folder : {"start", "start/maps", "server", "Caf\u00e9 maps"})
            ASSERT_TRUE(QDir(dir.path()).mkpath(QString::fromUtf8(folder)));
        ASSERT_TRUE(QDir::setCurrent(In("start")));
    }

    QString In(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
    static std::string Current() { return canonical(QDir::currentPath()); }

    QTemporaryDir dir;
};

TEST_F(DialogFolderTest, AFileChosenInAnyDialogMakesItsFolderCurrentAndNothingElseDoes) {
    struct Step {
        FileDialogRequest::Kind kind;
        std::optional<const char*> answer; // under the test's folder; nothing: cancel
        const char* current;               // the current folder afterwards
    };
    const Step steps[] = {
        {FileDialogRequest::Save, "server/init.txt", "server"},
        {FileDialogRequest::Open, std::nullopt, "server"},
        {FileDialogRequest::Open, "", "server"}, // a dialog that gives no name
        {FileDialogRequest::Open, "Caf\u00e9 maps/ctf.map", "Caf\u00e9 maps"},
        {FileDialogRequest::Save, std::nullopt, "Caf\u00e9 maps"},
        {FileDialogRequest::Open, "start/maps/ctf.map", "start/maps"},
    };
    // The answers are queued before the first dialog opens, so they must be given in the order of
    // the steps.
    test_support::ScriptedFileDialogs dialogs;
    for (const Step& step : steps) {
        // An empty optional is a cancel, while "" is a dialog that closes without naming a file.
        // The double dereference reads the first character of the answer, which is zero just for
        // "".
        if (!step.answer)
            dialogs.Cancel();
        else if (**step.answer)
            dialogs.Answer(In(*step.answer));
        else
            dialogs.Answer(QString());
    }
    // Carries the folder from one step to the next. The save in "server" must make the second
    // dialog open there, and since that one is cancelled the third must open in "server" too.
    std::string before = Current();
    for (const Step& step : steps) {
        CommonDialog diag;
        AskFile(diag, step.kind, "title", kMapFilter, QStringLiteral("init.txt"));
        EXPECT_EQ(canonical(dialogs.requests.back().folder), before)
            << "opens in the current folder, before " << step.current;
        EXPECT_EQ(Current(), canonical(In(step.current)));
        before = Current();
    }

    // A cancel that raises an error changes the folder no more than one that does not.
    CommonDialog diag;
    diag.CancelError = true;
    dialogs.Cancel();
    EXPECT_THROW(diag.ShowOpen(), DialogCancelled);
    EXPECT_EQ(Current(), before);
}

TEST_F(DialogFolderTest, ADialogOpensInTheFolderItsNameHoldsOrElseInTheCurrentOne) {
    struct Case {
        QString name;
        const char* folder; // under the test's folder
    };
    const Case cases[] = {
        {"", "start"},
        {"init.txt", "start"},
        {"*.jpg", "start"},
        {In("server/haloceded.exe"), "server"}, // the name a window's dialog kept
        {"maps/*.map", "start/maps"},
        {"../server/init.txt", "server"},
        {QString::fromUtf8("../Caf\u00e9 maps/"), "Caf\u00e9 maps"},
        {"missing/init.txt", "start"},
        {"C:\\Halo\\haloceded.exe", "start"}, // a path from Windows names no folder here
    };
    test_support::ScriptedFileDialogs dialogs;
    for (const Case& c : cases) {
        // Cancelling leaves the current folder at "start", so no case changes where the next one
        // begins.
        dialogs.Cancel();
        CommonDialog diag;
        diag.FileName = c.name;
        diag.ShowOpen();
        EXPECT_EQ(canonical(dialogs.requests.back().folder), canonical(In(c.folder)))
            << c.name.toStdString();
        // The comparison above would also accept a relative folder, since canonical() resolves it
        // against the current one.
        EXPECT_TRUE(QFileInfo(dialogs.requests.back().folder).isAbsolute());
    }
    EXPECT_EQ(Current(), canonical(In("start")));
}

TEST_F(DialogFolderTest, TheRealDialogOpensThereWithTheNameAndTheNextOneWhereTheLastClosed) {
    // Both files must exist before the dialogs open: the first has to show up in the list, the
    // second is picked with an open dialog.
    WriteBytes(In("start/notes.txt"), "x");
    WriteBytes(In("server/haloceded.exe"), "MZ");
    Operator op;

    CommonDialog save;
    save.FileName = "init.txt";
    save.DialogTitle = "Save init.txt";
    save.Filter = kTextFilter;
    // Registered before ShowSave, because that call returns only after the dialog has been closed,
    // here by entering a name.
    op.WillAct<QFileDialog>([&](QFileDialog* dialog) {
        EXPECT_EQ(canonical(dialog->directory().absolutePath()), canonical(In("start")));
        EXPECT_EQ(NameBox(dialog)->text(), "init.txt");
        EXPECT_EQ(Listed(dialog, {"maps", "notes.txt"}), (QStringList{"maps", "notes.txt"}));
        EnterName(dialog, "init.txt");
    });
    save.ShowSave();
    // FileName goes in as a bare name and comes back as a full path in the folder where the dialog
    // was.
    EXPECT_EQ(canonical(QFileInfo(save.FileName).path()), canonical(In("start")));

    // The name the dialog kept holds the folder it opens in.
    CommonDialog locate;
    locate.FileName = In("server/haloceded.exe");
    locate.Filter = "Exe Files (*.exe)|*.exe";
    op.WillAct<QFileDialog>([&](QFileDialog* dialog) {
        EXPECT_EQ(canonical(dialog->directory().absolutePath()), canonical(In("server")));
        EXPECT_EQ(NameBox(dialog)->text(), "haloceded.exe");
        EnterName(dialog, "haloceded.exe");
    });
    locate.ShowOpen();
    EXPECT_EQ(locate.FileName, In("server/haloceded.exe"));
    EXPECT_EQ(Current(), canonical(In("server")));

    op.WillAct<QFileDialog>([&](QFileDialog* dialog) {
        EXPECT_EQ(canonical(dialog->directory().absolutePath()), canonical(In("server")));
        EXPECT_EQ(NameBox(dialog)->text(), "init.txt");
        EnterName(dialog, "init.txt");
    });
    // After its first run this dialog holds the full path in "start" and would open there again.
    // Set back to a bare name, it has to follow the current folder, which the open dialog moved to
    // "server".
    save.FileName = "init.txt";
    save.ShowSave();
    EXPECT_EQ(save.FileName, In("server/init.txt"));
    EXPECT_TRUE(op.raised.isEmpty()) << op.raised.join(' ').toStdString();
}

TEST_F(DialogFolderTest, TypedWildcardsListTheMatchingFilesAndAFolderBeforeThemOpensThere) {
    // Each name tests one part of "a?.map": a1.map and ab.map match, a12.map has one character too
    // many, b1.map starts wrongly and a1.txt ends wrongly.
    for (const char* name :
         {"a1.map", "ab.map", "a12.map", "b1.map", "a1.txt", "maps/ctf.map", "maps/x.txt"})
        WriteBytes(In("start/") + name, "x");
    CommonDialog diag;
    diag.DialogTitle = "Load Map";
    diag.Filter = kMapFilter;
    Operator op;
    op.WillAct<QFileDialog>([&](QFileDialog* dialog) {
        // "?" alone stands for one character, as "*" stands for any number.
        EnterName(dialog, "a?.map");
        EXPECT_TRUE(dialog->isVisible());
        // The folder "maps" stays listed although it does not match, so the operator can still
        // move into it.
        EXPECT_EQ(Listed(dialog, {"a1.map", "ab.map", "maps"}),
                  (QStringList{"a1.map", "ab.map", "maps"}));
        EXPECT_EQ(NameBox(dialog)->text(), "a?.map");

        // The part before the last slash moves the dialog and only the pattern stays in the name
        // box. The typed pattern lists x.txt and leaves out ctf.map, although the dialog's first
        // filter is for maps.
        EnterName(dialog, "maps/*.txt");
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(canonical(dialog->directory().absolutePath()), canonical(In("start/maps")));
        EXPECT_EQ(Listed(dialog, {"x.txt"}), QStringList{"x.txt"});
        EXPECT_EQ(NameBox(dialog)->text(), "*.txt");

        // A name without wildcards closes the dialog, and the result is joined to the folder it
        // was moved to.
        EnterName(dialog, "x.txt");
    });
    diag.ShowOpen();
    EXPECT_EQ(diag.FileName, In("start/maps/x.txt"));
    EXPECT_TRUE(op.raised.isEmpty()) << op.raised.join(' ').toStdString();
}

TEST_F(DialogFolderTest, TheFilesTheProgramKeepsDoNotMoveWithTheCurrentFolder) {
    // HOME is set as well because the second case falls back to .local/share beneath it.
    const ScopedVariable home("HOME", QFile::encodeName(In("home")));
    struct Case {
        QByteArray dataHome;
        const char* keyFile; // under the test's folder
    };
    const Case cases[] = {
        {QFile::encodeName(In("data")), "data/serevane/profile-key"},
        {"relative/data", "home/.local/share/serevane/profile-key"}, // not valid: ignored
    };
    for (const Case& c : cases) {
        const ScopedVariable data("XDG_DATA_HOME", c.dataHome);
        const QString programFolder = AppPath();
        // A path built on the current folder would come out differently in one of these two.
        for (const char* current : {"start", "server"}) {
            ASSERT_TRUE(QDir::setCurrent(In(current)));
            EXPECT_EQ(ProfileKeyFilePath().toStdString(), In(c.keyFile).toStdString())
                << c.dataHome.toStdString();
            EXPECT_EQ(AppPath(), programFolder);
            EXPECT_TRUE(QFileInfo(AppPath()).isAbsolute());
        }
    }
}

} // namespace

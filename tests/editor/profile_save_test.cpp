/*
 * Drives the main window's settings menu with scripted dialog answers and checks the bytes on
 * disk, the path held in save and the messages shown. A test queues an answer or a cancel in
 * dialogs before it triggers the menu entry, because the dialog is answered while the trigger
 * runs. The request then stands in dialogs.requests, and messages.Take() hands over what was
 * reported since the last call. Written profiles are compared as raw bytes, so line ends and key
 * order count as much as the values.
 */
#include "support/profile_fixture.h"

#include <QFile>
#include <QPushButton>

#include <functional>

#include <unistd.h>

using namespace serevane;
using editor::form1;

namespace {
class ProfileSaveTest : public ProfileTest {};
} // namespace

TEST_F(ProfileSaveTest, SaveRightAfterStartWritesTheKeysInOrderWithTheStartValues) {
    form1& main = OpenMain();
    const QString path = ProgramFile("start.ini");
    Save(main, path);

    // Stops the test on a wrong count, since the lines below index element 0.
    ASSERT_EQ(dialogs.requests.size(), 1u);
    EXPECT_EQ(dialogs.requests[0].kind, platform::FileDialogRequest::Save);
    EXPECT_EQ(dialogs.requests[0].title, "Save Settings");
    EXPECT_EQ(dialogs.requests[0].filter, "Ini Files(*.ini)|*.ini|All Files (*.*)|*.*");
    EXPECT_EQ(dialogs.requests[0].fileName, "");
    EXPECT_EQ(main.save, path.toStdString());
    // One comparison of the whole file pins the order of sections and keys, the CR LF line ends
    // and the form of an empty value: the key stays, with nothing after the equals sign, as in
    // Password=. A key that is added to the profile or moved within it has to change here too.
    EXPECT_EQ(ReadBytes(path), QByteArray("[General]\r\n"
                                          "Server Name=HaloCE Server\r\n"
                                          "Max Players=15\r\n"
                                          "Mp Timeout=16\r\n"
                                          "Password=\r\n"
                                          "Rcon=\r\n"
                                          "Disp Serv Mast=False\r\n"
                                          "Disp Serv GS=False\r\n"
                                          "Disp Serv False=False\r\n"
                                          "Rcon Activated=0\r\n"
                                          "Pass Activated=0\r\n"
                                          "Log Activated=0\r\n"
                                          "MOTD Activated=0\r\n"
                                          "[TK Settings]\r\n"
                                          "Tk Activated=0\r\n"
                                          "Tk Before Ban=5\r\n"
                                          "Grace=3\r\n"
                                          "Penalty No=4\r\n"
                                          "Cooldown=\r\n"
                                          "Cooldown time=m\r\n"
                                          "Penalty one=\r\n"
                                          "Penalty one time=m\r\n"
                                          "Penalty two=\r\n"
                                          "Penalty two time=m\r\n"
                                          "Penalty three=\r\n"
                                          "Penalty three time=m\r\n"
                                          "Penalty four=\r\n"
                                          "Penalty four time=m\r\n"
                                          "[Map Setup]\r\n"
                                          "Maps=\r\n"));
    EXPECT_TRUE(messages.Take().isEmpty());
}

TEST_F(ProfileSaveTest, ACancelledSaveWritesNothingAndKeepsThePath) {
    form1& main = OpenMain();
    // An earlier path has to be in place first, or a cancel that cleared it would look the same as
    // one that kept it.
    main.save = "/earlier/choice.ini";
    dialogs.Cancel();
    main.ui()->mnuSettingsSave->trigger();
    EXPECT_EQ(main.save, "/earlier/choice.ini");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{});
}

TEST_F(ProfileSaveTest, SavingIntoAnExistingProfileReplacesItsValuesAndKeepsEverythingElse) {
    const QString path = ProgramFile("mine.ini");
    // The file mixes a value the save replaces with things it has to leave alone: a comment line,
    // the key Owner and the section Extra. It has no [Map Setup], which the save must add.
    WriteBytes(path, "; my notes\r\n"
                     "[General]\r\n"
                     "Server Name=Old name\r\n"
                     "Owner=me\r\n"
                     "[Extra]\r\n"
                     "Kept=yes\r\n");
    form1& main = OpenMain();
    platform::SetText(main.ui()->txtSname, "New name");
    Save(main, path);
    const QByteArray bytes = ReadBytes(path);
    // The prefix runs through Owner=me, so the new name has to take the old one's place in its
    // line. Keys that [General] lacks may follow Owner but not come before it.
    EXPECT_TRUE(bytes.startsWith("; my notes\r\n[General]\r\nServer Name=New name\r\nOwner=me\r\n"))
        << bytes.toStdString();
    EXPECT_TRUE(bytes.contains("[Extra]\r\nKept=yes\r\n")) << bytes.toStdString();
    // A save that appended the key instead of replacing it would give 2 here.
    EXPECT_EQ(bytes.count("Server Name="), 1);
    EXPECT_TRUE(bytes.contains("[Map Setup]\r\nMaps=\r\n"));
}

TEST_F(ProfileSaveTest, AProfileThatCannotBeWrittenIsReportedOnceWithTheFileAndTheReason) {
    form1& main = OpenMain();
    // The parent folder does not exist, so opening the file fails with ENOENT, whose system text
    // is looked for below.
    const QString missingFolder = ProgramFile("no such folder/settings.ini");
    Save(main, missingFolder);
    EXPECT_EQ(messages.titles, QStringList{"serevane"});
    const QStringList shown = messages.Take();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains(missingFolder)) << shown[0].toStdString();
    EXPECT_TRUE(shown[0].contains("No such file or directory")) << shown[0].toStdString();

    // A folder already bears the target's name, so it cannot be opened as a file. Here the message
    // must name the path, while the wording of the reason is left open.
    const QString aFolder = ProgramFile("a folder.ini");
    ASSERT_TRUE(QDir().mkdir(aFolder));
    Save(main, aFolder);
    const QStringList folderShown = messages.Take();
    ASSERT_EQ(folderShown.size(), 1);
    EXPECT_TRUE(folderShown[0].contains(aFolder)) << folderShown[0].toStdString();

    // Returning ends the test as passed for root, with the two cases above already checked.
    if (::geteuid() == 0)
        return; // the file rights do not hold back the superuser
    const QString readOnly = ProgramFile("read-only.ini");
    WriteBytes(readOnly, "[General]\r\nServer Name=kept\r\n");
    // Without write permission on the file the save must fail with one message, and the old bytes
    // must survive it.
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ReadUser);
    Save(main, readOnly);
    ASSERT_EQ(messages.Take().size(), 1);
    EXPECT_EQ(ReadBytes(readOnly), QByteArray("[General]\r\nServer Name=kept\r\n"));
}

TEST_F(ProfileSaveTest, AMapProposedAfterTheMapButtonIsNotTurnedIntoAProfile) {
    const QString map = ProgramFile("custom.map");
    // Makes 204800 bytes of 0x01 and overwrites the first eight, which leaves the size as it was.
    // The explicit length 8 is needed because the literal holds zero bytes, and the first of them
    // would otherwise end the string after one character.
    QByteArray bytes(200 * 1024, '\x01');
    bytes.replace(0, 8, QByteArray("\x06\0\0\0head", 8));
    WriteBytes(map, bytes);
    form1& main = OpenMain();
    dialogs.Answer(map);
    main.ui()->btnMap->click();
    // Enter on the name the dialog proposes.
    dialogs.Answer(map);
    main.ui()->mnuSettingsSave->trigger();
    EXPECT_EQ(dialogs.requests.back().fileName, map);

    const QStringList shown = messages.Take();
    ASSERT_EQ(shown.size(), 1) << shown.join('\n').toStdString();
    EXPECT_TRUE(shown[0].startsWith(
        QStringLiteral("Could not save the settings: cannot write \"%1\": ").arg(map)))
        << shown[0].toStdString();
    EXPECT_TRUE(shown[0].contains("not a text file")) << shown[0].toStdString();
    // The refusal must come before anything is written or truncated, so the map has to match to
    // the last byte.
    EXPECT_EQ(ReadBytes(map), bytes);
}

TEST_F(ProfileSaveTest, SaveAndLoadProposeTheFileNameTheMainWindowsDialogLastHeld) {
    const QString chosen = ProgramFile("chosen file.map");
    WriteBytes(chosen, "x");
    // Everything on the main window that leaves a chosen name in its one dialog.
    const std::pair<const char*, std::function<void(Ui::form1*)>> uses[] = {
        {"Load Background", [](Ui::form1* ui) { ui->mnuBgLoad->trigger(); }},
        {"the map file button", [](Ui::form1* ui) { ui->btnMap->click(); }},
        {"the game-type file button", [](Ui::form1* ui) { ui->btnGametype->click(); }},
        {"a settings Save", [](Ui::form1* ui) { ui->mnuSettingsSave->trigger(); }},
        {"a settings Load", [](Ui::form1* ui) { ui->mnuSettingsLoad->trigger(); }},
    };
    // Five uses times two menu entries make ten rounds. Restart() comes first in the round, so
    // that a name left in the dialog by an earlier use cannot satisfy the check.
    for (const auto& [use, run] : uses) {
        for (const bool save : {true, false}) {
            SCOPED_TRACE(std::string(save ? "Save" : "Load") + " after " + use);
            form1& main = Restart();
            dialogs.Answer(chosen);
            run(main.ui());
            // A cancelled dialog still records its request, so the proposed name can be read
            // without saving or loading a file.
            dialogs.Cancel();
            (save ? main.ui()->mnuSettingsSave : main.ui()->mnuSettingsLoad)->trigger();
            // The use above has already recorded a request of its own, so the one to check is the
            // last.
            EXPECT_EQ(dialogs.requests.back().fileName, chosen);
        }
    }
    EXPECT_TRUE(messages.Take().isEmpty());
}

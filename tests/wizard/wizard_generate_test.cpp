/*
 * Drives the wizard through its own controls and checks what its last step delivers: the generated
 * script, the fragment strings kept on the wizard, the messages shown and the bytes saved to disk.
 * A test sets values, walks to step 4 and calls Generate, which returns the text of the code box
 * and leaves the wizard on step 5 if the checks passed or on step 4 if one failed. Saving asks for
 * a path during the click on Command9, so the dialog's answer or cancel has to be queued before
 * it. Taking the messages empties their queue, so a later empty result covers just the time since
 * the last take.
 */
#include "support/expected.h"
#include "ui_Form3.h"
#include "ui_form1.h"

#include "support/wizard_test.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QRadioButton>

#include <sys/stat.h>
#include <unistd.h>

using namespace serevane;
using platform::Text;

namespace {

class WizardGenerateTest : public WizardTest {
  protected:
    // Opens the wizard and walks to step 4 with the design values.
    void OpenAtStepFour() {
        OpenWizard();
        GoToStepFour();
    }

    // Sets step 3's values while the wizard stands elsewhere, as if the
    // operator had gone back to them.
    void SetTeamKill(const QString& banCount, const std::array<QString, 4>& lengths,
                     const std::array<QString, 4>& units) {
        // An empty count leaves the drop-down without a pick, which is a case of its own: no
        // penalty line is built then.
        if (!banCount.isEmpty())
            Pick(ui()->cmbotkban, banCount);
        QLineEdit* boxes[] = {ui()->txtpenalty1, ui()->txtpenalty2, ui()->txtpenalty3,
                              ui()->txtpenalty4};
        QComboBox* unitBoxes[] = {ui()->cmbopenalty1, ui()->cmbopenalty2, ui()->cmbopenalty3,
                                  ui()->cmbopenalty4};
        for (int i = 0; i < 4; ++i) {
            // Lengths are typed even when empty, so the box surely holds the given text. An empty
            // unit is skipped instead and stays unpicked.
            Type(boxes[i], lengths[i]);
            if (!units[i].isEmpty())
                Pick(unitBoxes[i], units[i]);
        }
    }
};

TEST_F(WizardGenerateTest, WorkedExampleWalkedThroughTheFiveStepsSavesTheExpectedFile) {
    OpenWizard();
    // Step 1: design name, no passwords, 16 players.
    Pick(ui()->cmboMaxp, "16");
    ui()->command1->click();
    // Step 2: two maps, the second by its display name.
    ui()->cmdMapadd->click();
    Pick(ui()->cmboMap, "battle creek");
    Pick(ui()->cmboMode, "ctf");
    ui()->cmdMapadd->click();
    ui()->command2->click();
    // Step 3: the autoban is on already.
    Type(ui()->txtcool, "2");
    Pick(ui()->cmbocool, "m");
    Pick(ui()->cmbotkban, "2");
    Type(ui()->txtpenalty1, "10");
    Pick(ui()->cmbopenalty1, "m");
    Type(ui()->txtpenalty2, "1");
    Pick(ui()->cmbopenalty2, "h");
    ui()->Command4->click();
    // Step 4
    QTest::mouseClick(ui()->optTrue, Qt::LeftButton);
    QTest::mouseClick(ui()->chkmotd, Qt::LeftButton);
    QTest::mouseClick(ui()->chklog, Qt::LeftButton);
    ui()->Command6->click();
    ASSERT_TRUE(messages.Take().isEmpty());
    ASSERT_EQ(VisibleStep(), 5);
    // Step 5
    dialogs.Answer(ProgramFile("init.txt"));
    // The path was queued just above because the save asks for it while this click runs.
    ui()->Command9->click();

    // Compared byte for byte, so line ends and the break after the last line count as much as the
    // words.
    EXPECT_EQ(ReadBytes(ProgramFile("init.txt")), QByteArray(kWorkedExampleFile));
    EXPECT_EQ(VisibleStep(), 5);
}

// The range 1 to 60 applies to the numeric value, while the script receives the raw text. " 15"
// counts as 15 and is written with both spaces, "2.5" keeps its fraction, "0.5" is a number but
// below 1, and "abc" and the empty text are no numbers at all.
TEST_F(WizardGenerateTest, TimeoutIsCheckedAsANumberAndWrittenAsTyped) {
    struct Case {
        const char* typed;
        const char* message; // nullptr: generation passes
    };
    const Case cases[] = {
        {"60", nullptr},
        {"1", nullptr},
        {"2.5", nullptr},
        {" 15", nullptr},
        {"61", "Mapcycle Timeout value is too high"},
        {"0", "Mapcycle Timeout value is too low"},
        {"0.5", "Mapcycle Timeout value is too low"},
        {"abc", "Please enter a Mapcycle Timeout between 1 and 60"},
        {"", "Please enter a Mapcycle Timeout between 1 and 60"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("timeout \"") + c.typed + "\"");
        // Each case needs a fresh wizard. The failing cases expect the untouched code box and an
        // empty maptime, and a passing case before them would have filled both.
        ResetWindows();
        OpenAtStepFour();
        Type(ui()->txtCycle, c.typed);
        const std::string script = Generate();
        if (c.message) {
            EXPECT_EQ(messages.Take(), QStringList{c.message});
            EXPECT_EQ(VisibleStep(), 4);
            // "Text1" is the design text of the code box, so finding it means no script was
            // written.
            EXPECT_EQ(script, "Text1");
            EXPECT_EQ(wizard().maptime, "");
        } else {
            EXPECT_TRUE(messages.Take().isEmpty());
            EXPECT_EQ(VisibleStep(), 5);
            // The line breaks on both sides pin the whole line. For "2.5" the search is for
            // "\r\nsv_mapcycle_timeout 2.5\r\n", so a rounded or trimmed value would not match.
            const std::string line = std::string("\r\nsv_mapcycle_timeout ") + c.typed + "\r\n";
            EXPECT_NE(script.find(line), std::string::npos);
        }
    }
}

// Generation builds its fragments in order and stops at the first failed check without undoing
// anything. After a bad timeout tkpenalty and rcon are therefore new, while maptime, pass, mpublic
// and tkban still hold the values of the generation before.
TEST_F(WizardGenerateTest, TimeoutThatIsNoNumberStopsAfterPenaltyAndRconBeforeTheRest) {
    OpenAtStepFour();
    Generate();
    ASSERT_EQ(VisibleStep(), 5);
    // A copy, not a reference, so the second generation cannot change the values it is compared
    // with.
    const script::Fragments before = wizard();
    const std::string shownBefore = Text(ui()->txtCode);
    ui()->command8->click();

    // The tick comes before the typing because the box is disabled and shows "N/A" until then;
    // ticking enables and empties it.
    QTest::mouseClick(ui()->chkrcon, Qt::LeftButton);
    QTest::keyClicks(ui()->txtRcon, "boss");
    QTest::mouseClick(ui()->chkpass, Qt::LeftButton);
    Pick(ui()->cmbotkban, "1");
    Type(ui()->txtpenalty1, "5");
    Pick(ui()->cmbopenalty1, "m");
    Type(ui()->txtCycle, "ten");
    Type(ui()->txtSname, "Other");
    GoToStepFour();
    ui()->optTrueGame->click();
    const std::string script = Generate();

    EXPECT_EQ(messages.Take(), QStringList{"Please enter a Mapcycle Timeout between 1 and 60"});
    EXPECT_EQ(VisibleStep(), 4);
    EXPECT_EQ(wizard().tkpenalty, "sv_tk_penalty 5m 0\r\n");
    EXPECT_EQ(wizard().rcon, "sv_rcon_password boss\r\n");
    EXPECT_EQ(wizard().maptime, before.maptime);
    EXPECT_EQ(wizard().pass, before.pass);
    EXPECT_EQ(wizard().mpublic, before.mpublic);
    EXPECT_EQ(wizard().tkban, before.tkban);
    // The server name was changed to "Other" above, so an unchanged text shows that the code box
    // was not rewritten.
    EXPECT_EQ(script, shownBefore);
}

// Together with the timeout test this fixes the order of a generation: penalty line, name check,
// rcon line, timeout check, then the rest. The name is only tested for being empty; a single space
// passes and is written between the quotes.
TEST_F(WizardGenerateTest, EmptyServerNameStopsAndABlankNamePasses) {
    OpenWizard();
    Type(ui()->txtSname, "");
    // A count of 1 with an empty first row gives "sv_tk_penalty  0": length and unit add nothing
    // between the space after the keyword and the space before the closing 0.
    Pick(ui()->cmbotkban, "1");
    QTest::mouseClick(ui()->chkrcon, Qt::LeftButton);
    GoToStepFour();
    EXPECT_EQ(Generate(), "Text1");
    EXPECT_EQ(messages.Take(), QStringList{"Please enter a Server Name"});
    EXPECT_EQ(VisibleStep(), 4);
    // The penalty line comes before every check; nothing after the check is built.
    EXPECT_EQ(wizard().tkpenalty, "sv_tk_penalty  0\r\n");
    EXPECT_EQ(wizard().rcon, "");
    EXPECT_EQ(wizard().maptime, "");

    // The failed generation left the wizard on step 4, so three Back buttons lead through steps 3
    // and 2 to the name on step 1.
    ui()->command7->click();
    ui()->Command5->click();
    ui()->Command3->click();
    Type(ui()->txtSname, " ");
    GoToStepFour();
    // Searching backwards from position 0 can only match at the very start, so this is a "starts
    // with" test.
    EXPECT_EQ(Generate().rfind("sv_name \" \"\r\n", 0), 0u);
    EXPECT_EQ(VisibleStep(), 5);
}

// The count decides how many rows are written, not how many are filled. Count 1 ignores the filled
// second row and gives "5m 0"; count 4 writes four rows and no closing 0, with a row lacking its
// unit written as the bare "12". Without a count the filled rows give no line at all.
TEST_F(WizardGenerateTest, TeamKillBlockFollowsTheBanCountPickedInThisOpening) {
    struct Case {
        const char* name;
        QString banCount;
        std::array<QString, 4> lengths, units;
        QString coolUnit;
        const char* block; // from sv_tk_ban up to the line after the block
        const char* tkpenalty;
    };
    const Case cases[] = {
        {"no ban count picked: no empty line after the grace line",
         "",
         {"10", "1", "", ""},
         {"m", "h", "", ""},
         "",
         "sv_tk_ban 5\r\nsv_tk_cooldown 2\r\nsv_tk_grace 3s\r\nsv_motd motd.txt\r\n",
         ""},
        {"count 1",
         "1",
         {"5", "7", "", ""},
         {"m", "h", "", ""},
         "s",
         "sv_tk_ban 5\r\nsv_tk_cooldown 2s\r\nsv_tk_grace 3s\r\nsv_tk_penalty 5m 0\r\n"
         "sv_motd motd.txt\r\n",
         "sv_tk_penalty 5m 0\r\n"},
        {"count 4, a unit not picked",
         "4",
         {"10", "1", "12", "2"},
         {"m", "h", "", "d"},
         "h",
         "sv_tk_ban 5\r\nsv_tk_cooldown 2h\r\nsv_tk_grace 3s\r\nsv_tk_penalty 10m 1h 12 2d\r\n"
         "sv_motd motd.txt\r\n",
         "sv_tk_penalty 10m 1h 12 2d\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetWindows();
        OpenWizard();
        Type(ui()->txtcool, "2");
        if (!c.coolUnit.isEmpty())
            Pick(ui()->cmbocool, c.coolUnit);
        SetTeamKill(c.banCount, c.lengths, c.units);
        // Turns on the message line so that a known line follows the block. An extra empty line or
        // a stray penalty line would then break the comparison.
        QTest::mouseClick(ui()->chkmotd, Qt::LeftButton);
        GoToStepFour();
        const std::string script = Generate();
        ASSERT_EQ(VisibleStep(), 5);
        EXPECT_EQ(wizard().tkpenalty, c.tkpenalty);
        const size_t at = script.find("sv_tk_ban");
        // Has to stop the test here, since substr throws when its start lies beyond the end of the
        // text.
        ASSERT_NE(at, std::string::npos);
        EXPECT_EQ(script.substr(at, std::string(c.block).size()), c.block);
    }
}

TEST_F(WizardGenerateTest, UntickedAutobanWritesNoTeamKillLines) {
    OpenWizard();
    // Filled before the tick is removed, because unticking disables these controls.
    SetTeamKill("3", {"1", "2", "3", ""}, {"s", "m", "h", ""});
    QTest::mouseClick(ui()->chktkban, Qt::LeftButton);
    GoToStepFour();
    const std::string script = Generate();
    EXPECT_EQ(script.find("sv_tk_"), std::string::npos);
    // The penalty fragment is still built from the three rows; the tick only decides whether the
    // team kill lines enter the script. An empty tkpenalty is therefore no sign of a disabled
    // autoban.
    EXPECT_EQ(wizard().tkpenalty, "sv_tk_penalty 1s 2m 3h 0\r\n");
    EXPECT_EQ(wizard().tkban, "");
}

TEST_F(WizardGenerateTest, PasswordsAndDisplayOptionReachTheScriptOnlyWhenChosen) {
    OpenAtStepFour();
    std::string script = Generate();
    // The 16 players come from the walk to step 4, as that box has no design value. The cooldown
    // line ends in a space because neither length nor unit is set. A map entry brings its own
    // leading line break, so an empty list leaves just the empty line before sv_mapcycle_begin,
    // which has no break after it.
    EXPECT_EQ(script, "sv_name \"HaloCE Server\"\r\n"
                      "sv_maxplayers 16\r\n"
                      "sv_mapcycle_timeout 15\r\n"
                      "sv_tk_ban 5\r\n"
                      "sv_tk_cooldown \r\n"
                      "sv_tk_grace 3s\r\n"
                      "\r\n"
                      "sv_mapcycle_begin");

    ui()->command8->click();
    QTest::mouseClick(ui()->chkpass, Qt::LeftButton);
    QTest::mouseClick(ui()->chkrcon, Qt::LeftButton);
    QTest::keyClicks(ui()->txtRcon, "r \"x\"");
    GoToStepFour();
    QTest::mouseClick(ui()->optTrueGame, Qt::LeftButton);
    script = Generate();
    // The tick alone decides on a password line: the ticked but empty box still gives "sv_password
    // " with its trailing space. The rcon text is written as typed, quotes included.
    EXPECT_NE(script.find("sv_maxplayers 16\r\nsv_password \r\nsv_rcon_password r \"x\"\r\n"
                          "sv_mapcycle_timeout 15\r\n"),
              std::string::npos);
    EXPECT_NE(script.find("\r\nsv_public 1\r\n"), std::string::npos);
}

TEST_F(WizardGenerateTest, DisplayOptionsAreOneGroupAndTheSelectedOneIsWritten) {
    OpenAtStepFour();
    QRadioButton* const options[] = {ui()->optFalse, ui()->optTrue, ui()->optTrueGame};
    const char* const lines[] = {"sv_public False\r\n", "sv_public True\r\n", "sv_public 1\r\n"};
    // The order ends on an option that was selected earlier, so a return to it is tested as well
    // as the first choice.
    for (int picked : {0, 1, 2, 1}) {
        SCOPED_TRACE(options[picked]->objectName().toStdString());
        QTest::mouseClick(options[picked], Qt::LeftButton);
        // A second click on the selected one keeps it selected.
        QTest::mouseClick(options[picked], Qt::LeftButton);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(options[i]->isChecked(), i == picked);
        EXPECT_NE(Generate().find(std::string("\r\n") + lines[picked]), std::string::npos);
        EXPECT_EQ(wizard().mpublic, lines[picked]);
        // Generate moved on to step 5; the options for the next round are on step 4 again only
        // after this walk.
        ui()->command8->click();
        GoToStepFour();
    }
}

TEST_F(WizardGenerateTest, EditedScriptIsSavedAsItStandsAndANewGenerationDiscardsTheEdits) {
    OpenAtStepFour();
    const std::string generated = Generate();
    ASSERT_EQ(VisibleStep(), 5);

    // The cursor goes to the end first, so the typed line follows the script instead of landing
    // inside it.
    ui()->txtCode->moveCursor(QTextCursor::End);
    QTest::keyClick(ui()->txtCode, Qt::Key_Return);
    QTest::keyClicks(ui()->txtCode, "sv_motd  my  ");
    // QTest types ASCII only; a key that types a letter beyond it comes as its text.
    QKeyEvent accent(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("\u00e9"));
    // sendEvent delivers at once and does not take ownership, so an event on the stack is fine
    // here.
    QCoreApplication::sendEvent(ui()->txtCode, &accent);
    const QString first = ProgramFile("first.txt");
    dialogs.Answer(first);
    ui()->Command9->click();
    // The file holds the box's text plus one closing line break. Return became "\r\n", the double
    // spaces stayed, and the accented letter is the single byte E9.
    EXPECT_EQ(ReadBytes(first), QByteArray::fromStdString(generated + "\r\nsv_motd  my  \xe9\r\n"));

    // Every save presets init.txt again, whatever the last one used.
    const QString second = ProgramFile("init.txt");
    dialogs.Answer(second);
    ui()->Command9->click();
    ASSERT_EQ(dialogs.requests.size(), 2u);
    for (const platform::FileDialogRequest& request : dialogs.requests) {
        EXPECT_EQ(request.kind, platform::FileDialogRequest::Save);
        EXPECT_EQ(request.fileName, "init.txt");
        EXPECT_EQ(request.title, "Save init.txt");
        EXPECT_EQ(request.filter, "Text Files (*.txt)|*.txt|All Files (*.*)|*.*");
    }

    // "Start Again" keeps the edits until the next generation.
    ui()->command8->click();
    EXPECT_EQ(VisibleStep(), 1);
    EXPECT_NE(Text(ui()->txtCode), generated);
    GoToStepFour();
    EXPECT_EQ(Generate(), generated);
    dialogs.Answer(second);
    ui()->Command9->click();
    // The same path held the longer, edited script from the save before, so equality also shows
    // that no old tail is left in the file.
    EXPECT_EQ(ReadBytes(second), QByteArray::fromStdString(generated + "\r\n"));
    EXPECT_TRUE(messages.Take().isEmpty());
}

TEST_F(WizardGenerateTest, CancelledSaveWritesNothing) {
    OpenAtStepFour();
    Generate();
    dialogs.Cancel();
    ui()->Command9->click();
    // Listing the whole folder also catches a file written under some other name.
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(messages.Take().isEmpty());
    EXPECT_EQ(VisibleStep(), 5);
}

TEST_F(WizardGenerateTest, FileThatCannotBeWrittenIsReported) {
    OpenAtStepFour();
    Generate();
    // The folder "missing" does not exist, so the write has to fail; the save must report the path
    // and not create it.
    const QString path = ProgramFile("missing/init.txt");
    dialogs.Answer(path);
    ui()->Command9->click();
    const QStringList shown = messages.Take();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains(path));
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST_F(WizardGenerateTest, SavingOverAnotherUsersInitTxtKeepsItTheirsAndWritesCodePage1252) {
    // Handing a file to another user with chown needs the superuser, so the test is skipped for
    // anyone else.
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the superuser may save over another user's file here";
    OpenWizard();
    // With the design name selected, the first key event replaces it and the next two add to it.
    ui()->txtSname->selectAll();
    for (const QString& typed :
         {QStringLiteral("\u00c9lite"), QStringLiteral("\u00a0"), QStringLiteral("\u20ac")}) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, typed);
        QCoreApplication::sendEvent(ui()->txtSname, &key);
    }
    GoToStepFour();
    const std::string generated = Generate();
    // In memory the script is still Unicode, and the no-break space must not have turned into a
    // plain one. The conversion to single bytes happens on saving.
    ASSERT_EQ(generated.rfind("sv_name \"\u00c9lite\u00a0\u20ac\"\r\n", 0), 0u) << generated;

    const QString path = ProgramFile("init.txt");
    // The file has to exist beforehand, or there would be no owner, group or mode to keep.
    WriteBytes(path, "the server's own\r\n");
    const QByteArray name = QFile::encodeName(path);
    ASSERT_EQ(::chown(name.constData(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(name.constData(), 0640), 0);
    dialogs.Answer(path);
    ui()->Command9->click();
    EXPECT_TRUE(messages.Take().isEmpty());

    struct stat after {};
    ASSERT_EQ(::stat(name.constData(), &after), 0);
    EXPECT_EQ(after.st_uid, 65534u);
    EXPECT_EQ(after.st_gid, 65534u);
    // The mask drops the file type bits and keeps the permissions, so a save that put a new file
    // with default rights in place would show here.
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    const QByteArray bytes = ReadBytes(path);
    // The euro sign tells the encodings apart: code page 1252 has it as byte 80, Latin-1 has no
    // place for it. The other two characters are C9 and A0 in both.
    EXPECT_TRUE(bytes.startsWith("sv_name \"\xc9lite\xa0\x80\"\r\n")) << bytes.toStdString();
    EXPECT_TRUE(bytes.endsWith("\r\nsv_mapcycle_begin\r\n"));
}

TEST_F(WizardGenerateTest, StartAgainKeepsEveryValueAndTheNextGenerationUsesThem) {
    OpenWizard();
    Type(ui()->txtSname, "Kept");
    QTest::mouseClick(ui()->chkpass, Qt::LeftButton);
    QTest::keyClicks(ui()->txtPass, "pw");
    Pick(ui()->cmboMaxp, "4");
    ui()->command1->click();
    ui()->cmdMapadd->click();
    ui()->command2->click();
    Pick(ui()->cmbotkban, "1");
    ui()->Command4->click();
    QTest::mouseClick(ui()->optFalse, Qt::LeftButton);
    Type(ui()->txtCycle, "30");
    const std::string first = Generate();
    ASSERT_EQ(VisibleStep(), 5);

    ui()->command8->click();
    EXPECT_EQ(VisibleStep(), 1);
    EXPECT_EQ(ui()->txtSname->text(), "Kept");
    EXPECT_EQ(ui()->txtPass->text(), "pw");
    EXPECT_EQ(Text(ui()->cmboMaxp), "4");
    // The map list survives the return to step 1, so adding the same map again below gives two
    // equal lines in the second script; duplicates are not merged.
    EXPECT_EQ(wizard().mapdebug, "\r\nsv_mapcycle_add bloodgulch \"slayer\"");
    EXPECT_EQ(Text(ui()->cmbotkban), "1");
    EXPECT_TRUE(ui()->optFalse->isChecked());
    EXPECT_EQ(ui()->txtCycle->text(), "30");
    EXPECT_EQ(Text(ui()->txtCode), first);

    ui()->command1->click();
    ui()->cmdMapadd->click();
    ui()->command2->click();
    ui()->Command4->click();
    const std::string second = Generate();
    EXPECT_EQ(second, "sv_name \"Kept\"\r\n"
                      "sv_public False\r\n"
                      "sv_maxplayers 4\r\n"
                      "sv_password pw\r\n"
                      "sv_mapcycle_timeout 30\r\n"
                      "sv_tk_ban 5\r\n"
                      "sv_tk_cooldown \r\n"
                      "sv_tk_grace 3s\r\n"
                      "sv_tk_penalty  0\r\n"
                      "\r\n"
                      "sv_mapcycle_add bloodgulch \"slayer\"\r\n"
                      "sv_mapcycle_add bloodgulch \"slayer\"\r\n"
                      "sv_mapcycle_begin");
}

} // namespace

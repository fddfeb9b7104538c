/*
 * Follows the script from the main window's controls through the text fragments kept on form1 to
 * the preview window and the saved file. Pressing View runs the checks and rebuilds fragments in a
 * fixed order, then opens the preview if nothing failed. A failed check stops the run halfway, so
 * later fragments keep their old text, and some fragments keep it by design even in a run that
 * succeeds. The tests therefore look at the fragments on their own as well as at the assembled
 * text. An open preview is left as it is, and a closed one is built anew.
 */
#include "support/expected.h"
#include "support/window_test.h"

#include "platform/controls.h"
#include "ui_form1.h"
#include "ui_form2.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <set>

using namespace serevane;
using editor::form1;
using editor::form2;
using platform::SetText;
using platform::SetValue;
using platform::Text;

namespace {

using Fragment = std::string script::Fragments::*;
// Pairs a printable name with a pointer to member, so that a loop can mark and inspect the
// fragments on a window and name the one that differs. A fragment missing from this table would go
// unchecked in the test below.
const std::pair<const char*, Fragment> kFragments[] = {
    {"tkpenalty", &script::Fragments::tkpenalty}, {"rcon", &script::Fragments::rcon},
    {"maptime", &script::Fragments::maptime},     {"pass", &script::Fragments::pass},
    {"mpublic", &script::Fragments::mpublic},     {"Maps", &script::Fragments::Maps},
    {"maxp", &script::Fragments::maxp},           {"tkban", &script::Fragments::tkban},
    {"usemotd", &script::Fragments::usemotd},     {"chatlog", &script::Fragments::chatlog}};

class GenerationTest : public MainWindowOpenTest {
  protected:
    void View() { QTest::mouseClick(ui()->btnView, Qt::LeftButton); }
};

TEST_F(GenerationTest, FailedCheckShowsItsMessageAndKeepsTheLaterFragments) {
    struct Case {
        const char* what;
        std::function<void(Ui::form1*)> set;
        const char* message;
        // Names of the fragments the run is expected to write before it ends. The others must
        // still hold their marker.
        std::set<std::string> rewritten;
    };
    // Read together, the sets show the order of the run: tkpenalty, the name check, rcon, the
    // timeout check, then maptime, pass, mpublic and Maps, the player count check, and last maxp,
    // tkban, usemotd and chatlog. Moving a check in the generator changes which sets are right.
    const Case cases[] = {
        {"empty server name",
         [](Ui::form1* u) { SetText(u->txtSname, ""); },
         "Please enter a Server Name",
         {"tkpenalty"}},
        {"empty server name and player count",
         [](Ui::form1* u) {
             // Two faults at once: the name is checked first, so its message is the one shown and
             // the run ends before the player count is looked at.
             SetText(u->txtSname, "");
             SetText(u->cmboMaxp, "");
         },
         "Please enter a Server Name",
         {"tkpenalty"}},
        {"timeout 0",
         [](Ui::form1* u) { SetText(u->txtCycle, "0"); },
         "Mapcycle Timeout value is too low",
         {"tkpenalty", "rcon"}},
        {"timeout 0.5",
         [](Ui::form1* u) { SetText(u->txtCycle, "0.5"); },
         "Mapcycle Timeout value is too low",
         {"tkpenalty", "rcon"}},
        {"empty timeout",
         [](Ui::form1* u) { SetText(u->txtCycle, ""); },
         "Please enter a Mapcycle Timeout between 1 and 60",
         {"tkpenalty", "rcon"}},
        {"empty player count, no display option",
         [](Ui::form1* u) { SetText(u->cmboMaxp, ""); },
         "Please specify a maximum number of players",
         {"tkpenalty", "rcon", "maptime", "pass", "Maps"}},
        {"empty player count, display option selected",
         [](Ui::form1* u) {
             // The selected option adds mpublic to the set, which shows that the display line is
             // built before the player count is checked.
             SetText(u->cmboMaxp, "");
             u->optFalse->click();
         },
         "Please specify a maximum number of players",
         {"tkpenalty", "rcon", "maptime", "pass", "mpublic", "Maps"}},
        {"ban count 5 and no failure",
         [](Ui::form1* u) { SetText(u->cmbotkban, "5"); },
         nullptr,
         {"rcon", "maptime", "pass", "Maps", "maxp", "tkban", "usemotd", "chatlog"}},
    };
    for (const Case& c : cases) {
        ResetWindows();
        form1& window = OpenMain();
        // Marks the fragments with a text the generator does not produce. This has to happen
        // before View(), so that whatever still reads OLD afterwards was not touched.
        for (const auto& [name, member] : kFragments)
            window.*member = "OLD";
        c.set(window.ui());
        // Drops whatever opening the window or setting the controls may have reported, so that the
        // checks below see the messages of View() alone.
        messages.Take();
        View();
        // A null message marks the case that must pass and open the preview. In the other cases
        // the preview has to stay closed.
        if (c.message) {
            EXPECT_EQ(messages.titles, QStringList{"serevane"}) << c.what;
            EXPECT_EQ(messages.Take(), QStringList{c.message}) << c.what;
            EXPECT_FALSE(form2::instance().IsLoaded()) << c.what;
        } else {
            EXPECT_TRUE(messages.Take().isEmpty()) << c.what;
            EXPECT_TRUE(form2::instance().IsLoaded()) << c.what;
        }
        // The comparison works both ways: a listed fragment must have lost its marker, and an
        // unlisted one must still have it.
        for (const auto& [name, member] : kFragments)
            EXPECT_EQ(window.*member != "OLD", c.rewritten.count(name) == 1)
                << c.what << ": " << name << " = " << window.*member;
    }
}

TEST_F(GenerationTest, FragmentsHoldTheTextsAsTyped) {
    // A single space is not an empty name, so it passes the check and is written between the
    // quotes.
    SetText(ui()->txtSname, " ");
    SetValue(ui()->chkrcon, 1);
    SetText(ui()->txtRcon, "r c\"on");
    SetValue(ui()->chkpass, 1);
    SetText(ui()->txtPass, "");
    // The leading space is kept, which gives two spaces after sv_mapcycle_timeout below. The range
    // check still accepts the value.
    SetText(ui()->txtCycle, " 15"); // pasted
    ui()->optTrueGame->click();
    SetText(ui()->cmboMaxp, "12");
    View();
    EXPECT_TRUE(messages.Take().isEmpty());
    // The quote inside the password is copied without escaping.
    EXPECT_EQ(main().rcon, "sv_rcon_password r c\"on\r\n");
    EXPECT_EQ(main().pass, "sv_password \r\n");
    EXPECT_EQ(main().maptime, "sv_mapcycle_timeout  15\r\n");
    EXPECT_EQ(main().mpublic, "sv_public 1\r\n");
    EXPECT_EQ(main().maxp, "sv_maxplayers 12\r\n");
    EXPECT_EQ(main().tkban, "");
    EXPECT_EQ(main().usemotd, "");
    EXPECT_EQ(main().chatlog, "");
    EXPECT_EQ(main().Maps, "");
    // The assembled order is not the order of generation: sv_public and sv_maxplayers come before
    // the passwords. Fragments bring their own CR LF and empty ones leave no gap, while the last
    // line has no line end.
    EXPECT_EQ(Text(form2::instance().ui()->txtCode), "sv_name \" \"\r\n"
                                                     "sv_public 1\r\n"
                                                     "sv_maxplayers 12\r\n"
                                                     "sv_password \r\n"
                                                     "sv_rcon_password r c\"on\r\n"
                                                     "sv_mapcycle_timeout  15\r\n"
                                                     "\r\n"
                                                     "sv_mapcycle_begin");
}

TEST_F(GenerationTest, TimeoutBoundsAndFractionsPass) {
    for (const char* cycle : {"1", "40", "2.5"}) {
        SetText(ui()->txtCycle, cycle);
        View();
        EXPECT_TRUE(messages.Take().isEmpty()) << cycle;
        // The preview opened in the first round stays open, yet maptime follows the box in the
        // later rounds. The text goes in as typed, so 2.5 is not rounded.
        EXPECT_EQ(main().maptime, std::string("sv_mapcycle_timeout ") + cycle + "\r\n");
    }
}

TEST_F(GenerationTest, PenaltyLineIsBuiltWithoutTheAutobanAndKeptForAnUnlistedCount) {
    SetValue(ui()->chktkban, 1);
    const char* lengths[] = {"10", "1", "12", "2"};
    const char* units[] = {"m", "h", "h", "d"};
    for (int row = 0; row < 4; ++row) {
        const std::string n = std::to_string(row + 1);
        SetText(main().Control<QLineEdit>(("txtpenalty" + n).c_str()), lengths[row]);
        SetText(main().Control<QComboBox>(("cmbopenalty" + n).c_str()), units[row]);
    }
    // The rows were filled with the box ticked. Clearing it before View() shows that the penalty
    // line is built with the autoban off, while tkban stays empty.
    SetValue(ui()->chktkban, 0);
    Pick(ui()->cmbotkban, "3");
    View();
    // A count of 3 takes the first three rows and closes with 0, so the 2d of the fourth row is
    // left out.
    EXPECT_EQ(main().tkpenalty, "sv_tk_penalty 10m 1h 12h 0");
    EXPECT_EQ(main().tkban, "");

    // The count 5 has no penalty line of its own, so the line from the run before stays and is
    // copied into tkban. The 5 after sv_tk_ban has another source: the next test empties this box
    // and still gets it.
    SetText(ui()->cmbotkban, "5");
    SetValue(ui()->chktkban, 1);
    View();
    EXPECT_EQ(main().tkpenalty, "sv_tk_penalty 10m 1h 12h 0");
    EXPECT_EQ(main().tkban, "sv_tk_ban 5\r\nsv_tk_cooldown m\r\nsv_tk_grace 3s\r\n"
                            "sv_tk_penalty 10m 1h 12h 0\r\n");

    SetText(ui()->cmbotkban, "4");
    View();
    // A count of 4 uses the four rows, and the last one takes the place of the closing 0.
    EXPECT_EQ(main().tkpenalty, "sv_tk_penalty 10m 1h 12h 2d");
}

TEST_F(GenerationTest, AutobanWithNoPenaltyLineYetEndsWithAnEmptyLine) {
    SetValue(ui()->chktkban, 1);
    SetText(ui()->cmbotkban, "");
    View();
    EXPECT_EQ(main().tkpenalty, "");
    // tkban ends with the penalty line and a CR LF. With tkpenalty still empty just that CR LF
    // remains, hence the two in a row. The cooldown has no length either, which leaves its unit m
    // alone.
    EXPECT_EQ(main().tkban, "sv_tk_ban 5\r\nsv_tk_cooldown m\r\nsv_tk_grace 3s\r\n\r\n");
}

TEST_F(GenerationTest, DisplayLineStaysFromTheLastGenerationThatHadAnOption) {
    View();
    EXPECT_EQ(main().mpublic, "");
    EXPECT_EQ(Text(form2::instance().ui()->txtCode).find("sv_public"), std::string::npos);

    ui()->optFalse->click();
    View();
    EXPECT_EQ(main().mpublic, "sv_public False\r\n");
    // With no option selected the generator does not touch mpublic, so the line from the previous
    // run stays instead of being cleared.
    SetValue(ui()->optFalse, false);
    View();
    EXPECT_EQ(main().mpublic, "sv_public False\r\n");
}

class PreviewTest : public GenerationTest {};

TEST_F(PreviewTest, FirstViewShowsTheAssembledScriptAndNoKnownServer) {
    View();
    form2& preview = form2::instance();
    ASSERT_TRUE(preview.IsLoaded());
    EXPECT_TRUE(preview.Window()->isVisible());
    EXPECT_TRUE(preview.Window()->isEnabled());
    EXPECT_EQ(preview.Window()->windowTitle(), "Serevane-- Code Preview");
    // These are the start values: fragments that are still empty, such as the passwords, add no
    // line, and the blank line before sv_mapcycle_begin is there even without maps.
    EXPECT_EQ(Text(preview.ui()->txtCode), "sv_name \"HaloCE Server\"\r\n"
                                           "sv_maxplayers 16\r\n"
                                           "sv_mapcycle_timeout 15\r\n"
                                           "\r\n"
                                           "sv_mapcycle_begin");
    EXPECT_EQ(preview.ui()->lblPath->text(), "NONE");
    EXPECT_EQ(preview.DSSelected, 0);
    EXPECT_TRUE(main().Window()->isEnabled());
}

TEST_F(PreviewTest, OpenPreviewIsNotRebuiltAndAClosedOneIsRebuilt) {
    View();
    form2& preview = form2::instance();
    // The edit and the new server name pull in different directions: if View() refilled an open
    // preview, the operator's text would be lost to the new name.
    SetText(preview.ui()->txtCode, "edited by the operator");
    SetText(ui()->txtSname, "Second");
    View();
    EXPECT_EQ(Text(preview.ui()->txtCode), "edited by the operator");
    EXPECT_EQ(main().maxp, "sv_maxplayers 16\r\n");

    preview.Window()->close();
    // Deferred deletions normally wait until control is back in an event loop. Asking for that
    // event type by name delivers them at once, so what the close left pending is done before the
    // preview is checked and opened again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(preview.IsLoaded());
    View();
    ASSERT_TRUE(preview.IsLoaded());
    // rfind() with position 0 can match at the very start alone, so this is a test for a prefix.
    EXPECT_EQ(Text(preview.ui()->txtCode).rfind("sv_name \"Second\"\r\n", 0), 0u);
}

// A new operator's way through the window: the settings of the worked example,
// "View Code", "Save Init".
TEST_F(PreviewTest, WorkedExampleTypedThroughTheWindowIsSavedByteForByte) {
    // Uses mouse clicks, key presses and picks rather than setting values directly, so the
    // controls' own handlers take part in the result.
    Ui::form1* u = ui();
    QTest::mouseClick(u->chklog, Qt::LeftButton);
    QTest::mouseClick(u->optTrue, Qt::LeftButton);
    QTest::mouseClick(u->chktkban, Qt::LeftButton);
    QTest::keyClicks(u->txtcool, "2");
    Pick(u->cmbotkban, "2");
    QTest::keyClicks(u->txtpenalty1, "10");
    QTest::keyClicks(u->txtpenalty2, "1");
    Pick(u->cmbopenalty2, "h");
    QTest::mouseClick(u->chkmotd, Qt::LeftButton);
    // The first click adds a map with the selections as they stand. The picks after it set up the
    // second entry, so their order relative to the two clicks decides the map list.
    QTest::mouseClick(u->cmdMapadd, Qt::LeftButton);
    Pick(u->cmboMap, "battle creek");
    Pick(u->cmboMode, "ctf");
    QTest::mouseClick(u->cmdMapadd, Qt::LeftButton);
    View();
    EXPECT_TRUE(messages.Take().isEmpty());

    form2& preview = form2::instance();
    ASSERT_TRUE(preview.IsLoaded());
    const QString path = ProgramFile("init.txt");
    dialogs.Answer(path);
    QTest::mouseClick(preview.ui()->btnSave, Qt::LeftButton);

    // Compares the file with the shared expected text. Converting to std::string lets a failure
    // print both sides as text.
    EXPECT_EQ(ReadBytes(path).toStdString(), kWorkedExampleFile);
    // One request means that the save button was the one step on this way to open a file dialog.
    ASSERT_EQ(dialogs.requests.size(), 1u);
    EXPECT_EQ(dialogs.requests[0].kind, platform::FileDialogRequest::Save);
    EXPECT_EQ(dialogs.requests[0].title, "Save init.txt");
    EXPECT_EQ(dialogs.requests[0].fileName, "init.txt");
    EXPECT_EQ(dialogs.requests[0].filter, "Text Files (*.txt)|*.txt|All Files (*.*)|*.*");
    EXPECT_TRUE(messages.Take().isEmpty());
}

} // namespace

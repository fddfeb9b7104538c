/*
 * Checks the wizard's window itself: how it opens, what its controls show, how the buttons move
 * between the five steps, which controls a tick or a pick enables or hides, and what remains after
 * closing. Tables of control names drive many of the checks, each name being looked up on the
 * wizard at run time. Visibility is mostly asked relative to a step's frame, because a step's
 * controls can be examined while another step is on display. Some tests go on to generate a
 * script, to show that the state seen in the window is what reaches the output. Leaving step 1
 * requires a player count, so tests that use its Next button pick one first.
 */
#include "support/expected.h"
#include "ui_Form3.h"
#include "ui_form1.h"

#include "support/wizard_test.h"

#include "script/lists.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>

using namespace serevane;
using platform::Text;
using platform::Value;
using wizard::Form3;

namespace {

// The drop-downs that open without a pick and accept no typed text. The map and mode boxes are
// left out because they start with a value and take custom names.
const char* const kDropDowns[] = {"cmboMaxp",     "cmbotkban",    "cmbocool",    "cmbopenalty1",
                                  "cmbopenalty2", "cmbopenalty3", "cmbopenalty4"};

// Index 0 is the first ban's row, as a pair of length box and unit box. The row index is compared
// with the picked ban count, so the order matters.
const std::array<std::array<const char*, 2>, 4> kRows = {{{"txtpenalty1", "cmbopenalty1"},
                                                          {"txtpenalty2", "cmbopenalty2"},
                                                          {"txtpenalty3", "cmbopenalty3"},
                                                          {"txtpenalty4", "cmbopenalty4"}}};

class WizardStepsTest : public WizardTest {
  protected:
    static bool Shown(const char* name) {
        QWidget* control = wizard().Control<QWidget>(name);
        EXPECT_TRUE(control) << name;
        // EXPECT does not stop the function, so the pointer is tested again before use. Asking
        // relative to the window gives the control's own state, whether or not the window is on
        // the screen.
        return control && control->isVisibleTo(wizard().Window());
    }

    static void ExpectFragmentsEmpty() {
        const Form3& w = wizard();
        // The names are listed by hand: a fragment added to the wizard has to be added here too,
        // or the tests for opening and reopening will not notice a leftover value in it.
        for (const std::string* f :
             {&w.tkpenalty, &w.rcon, &w.maptime, &w.pass, &w.mpublic, &w.Maps, &w.maxp, &w.tkban,
              &w.usemotd, &w.chatlog, &w.mapdebug})
            EXPECT_EQ(*f, "");
    }
};

TEST_F(WizardStepsTest, OpensOnStepOneAsAFixedWindowNearTheTop) {
    Form3& w = OpenWizard();
    QWidget* window = w.Window();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "HaloCE Serevane Wizard");
    EXPECT_EQ(window->size(), QSize(634, 538));
    // Equal minimum and maximum sizes are what keeps the operator from resizing the window.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowCloseButtonHint);
    // Without a parent the wizard is a top-level window of its own, not a child of the main
    // window.
    EXPECT_EQ(window->parentWidget(), nullptr);
    // Measured from the available area, which leaves out space reserved by panels, so the window
    // opens 40 pixels below its top edge.
    EXPECT_EQ(window->pos().y(), QGuiApplication::primaryScreen()->availableGeometry().y() + 40);
    // A texture in the window brush means that the background is a picture and not a plain colour.
    EXPECT_FALSE(window->palette().brush(QPalette::Window).texture().isNull());

    EXPECT_EQ(VisibleStep(), 1);
    EXPECT_EQ(ui()->Label2->text(), "V2.10 BETA");
    EXPECT_TRUE(Shown("Label2"));
    EXPECT_EQ(ui()->txtSname->text(), "HaloCE Server");
    for (QLineEdit* box : {ui()->txtPass, ui()->txtRcon}) {
        EXPECT_FALSE(box->isEnabled());
        EXPECT_EQ(box->text(), "N/A");
        // The shown text equals the stored one, so "N/A" is readable here; masking applies only
        // once the box is ticked.
        EXPECT_EQ(box->displayText(), "N/A");
    }
    EXPECT_EQ(Value(ui()->chkpass), 0);
    EXPECT_EQ(Value(ui()->chkrcon), 0);
    ExpectFragmentsEmpty();
}

TEST_F(WizardStepsTest, VersionLabelStandsInFrontOfEveryStep) {
    OpenWizard();
    QWidget* window = wizard().Window();
    // The centre is in the coordinates of the label's parent and childAt expects those of the
    // window, so the two agree as long as the label sits directly on the window.
    const QPoint label = ui()->Label2->geometry().center();
    // Step 1 does not let go without a player count, and the loop would then stop at its second
    // round.
    Pick(ui()->cmboMaxp, "8");
    // Four buttons for five steps: the button at index step - 1 leaves that step, and step 5 has
    // none, hence the test for step < 5 below.
    QPushButton* const forward[] = {ui()->command1, ui()->command2, ui()->Command4, ui()->Command6};
    for (int step = 1; step <= 5; ++step) {
        ASSERT_EQ(VisibleStep(), step);
        // childAt returns the topmost child at the point. A step's frame stacked above the label
        // would be returned instead.
        EXPECT_EQ(window->childAt(label), ui()->Label2) << "step " << step;
        if (step < 5)
            forward[step - 1]->click();
    }
}

TEST_F(WizardStepsTest, EveryStepStartsFromItsDesignValues) {
    OpenWizard();

    for (const char* name : kDropDowns) {
        auto* combo = wizard().Control<QComboBox>(name);
        ASSERT_TRUE(combo) << name;
        EXPECT_FALSE(combo->isEditable()) << name;
        // Index -1 means that nothing is picked, which differs from a pick of the first entry;
        // step 1 and the penalty line depend on that difference.
        EXPECT_EQ(combo->currentIndex(), -1) << name;
        EXPECT_EQ(Text(combo), "") << name;
    }
    for (const script::BuiltInList& list : script::builtInLists()) {
        // The temporary string lives until the end of this full expression, so its characters are
        // valid during the lookup.
        auto* combo = wizard().Control<QComboBox>(std::string(list.box).c_str());
        // The sizes must match before the loop, which uses the drop-down's index to read the
        // built-in list.
        ASSERT_EQ(combo->count(), static_cast<int>(list.entries.size())) << list.box;
        for (int i = 0; i < combo->count(); ++i)
            EXPECT_EQ(combo->itemText(i).toStdString(), list.entries[i]) << list.box;
    }

    // Step 2
    EXPECT_EQ(Text(ui()->cmboMap), "bloodgulch");
    EXPECT_EQ(Text(ui()->cmboMode), "slayer");
    EXPECT_EQ(Text(ui()->txtMapdebug), "");

    // Step 3: the autoban on, its controls ready, every row shown
    EXPECT_EQ(Value(ui()->chktkban), 1);
    for (const char* name : kTeamKillControls)
        EXPECT_TRUE(wizard().Control<QWidget>(name)->isEnabled()) << name;
    // Step 1 is on display now, so visibility is asked relative to the step 3 frame; relative to
    // the window the answer would depend on the current step. The four rows are shown although no
    // ban count is picked yet.
    EXPECT_FALSE(ui()->txtpressnxt->isVisibleTo(ui()->frmThree));
    for (const auto& row : kRows)
        for (const char* name : row)
            EXPECT_TRUE(wizard().Control<QWidget>(name)->isVisibleTo(ui()->frmThree)) << name;
    EXPECT_EQ(ui()->txtbanpoint->text(), "5");
    EXPECT_EQ(ui()->txtgrace->text(), "3");
    for (QLineEdit* box : {ui()->txtcool, ui()->txtpenalty1, ui()->txtpenalty2, ui()->txtpenalty3,
                           ui()->txtpenalty4})
        EXPECT_EQ(box->text(), "") << box->objectName().toStdString();

    // Step 4
    for (QRadioButton* option : {ui()->optTrue, ui()->optTrueGame, ui()->optFalse})
        EXPECT_FALSE(option->isChecked());
    EXPECT_EQ(ui()->txtCycle->text(), "15");
    for (QCheckBox* box : {ui()->chkmotd, ui()->chklog}) {
        EXPECT_EQ(Value(box), 0);
        EXPECT_TRUE(box->isEnabled());
    }

    // Step 5
    EXPECT_EQ(Text(ui()->txtCode), "Text1");

    // The map-cycle list scrolls; the generated code has no scroll bar.
    EXPECT_EQ(ui()->txtMapdebug->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(ui()->txtCode->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(ui()->txtCode->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

TEST_F(WizardStepsTest, StepsCarryTheirCaptionsPromptsAndToolTips) {
    // One row for each control checked. The texts are compared character for character, so
    // spelling and trailing spaces count, as in Label13's prompt, and a change in the form needs
    // the same change here. An empty tool tip is a claim that there is none, not a skipped check.
    struct Design {
        const char* name;
        const char* shown; // caption, prompt or design text; nullptr: not checked here
        const char* toolTip;
    };
    const Design designs[] = {
        {"frmOne", "Step One - General Setup", ""},
        {"Label3", "Please enter the name of your server on the box below:", ""},
        {"txtSname", "HaloCE Server", "The name of your Halo server"},
        {"Label4", "Do you wish to password protect your server?", ""},
        {"Label24", "Tick for yes", ""},
        {"Label5_0",
         "If yes then please enter the password in the box. If no, leave this box empty.", ""},
        {"txtPass", nullptr, "The password required to gain access to the server"},
        {"Label7",
         "Do you wish to add an rcon password to the server so people with this password can "
         "change the settings ingame (ie. Change map)",
         ""},
        {"Label26", "Tick for yes", ""},
        {"Label5_1",
         "If yes then please enter the rcon password in the box. If no, leave this box empty.", ""},
        {"txtRcon", nullptr, "Remote password used to change map and other settings ingame"},
        {"lblMaxP", "Please specify the maximum number of players that can be playing at once.",
         ""},
        {"cmboMaxp", "", "Maximum players allowed in the server at once"},
        {"command1", "Next >>", ""},

        {"frmTwo", "Step Two - Map Setup", ""},
        {"Label6_0",
         "Please select the map name from the box. If it is a custom map, please enter the name "
         "manually.",
         ""},
        {"Label8",
         "Please select the game mode from the box. If it is a custom game mode, please enter the "
         "name manually.",
         ""},
        {"cmboMap", "bloodgulch", "Select your map, or enter your custom map name"},
        {"cmdMapadd", "Add Map and Settings", ""},
        {"cmboMode", "slayer", "Select your game mode or enter your custom game mode name"},
        {"Command3", "<< Back", ""},
        {"command2", "Next >>", ""},

        {"frmThree", "Step Three - Team killing", ""},
        {"Label9", "Do you wish to enabled the team kill autoban?", ""},
        {"chktkban", nullptr, "Activate the below settings related to Team killing"},
        {"Label30", "Activate Auto Tk Ban", ""},
        {"Label12", "s = seconds | m = minutes | h = hours | d = days", ""},
        {"txtpressnxt", "Please Press Next", ""},
        {"Label21", "How many team kill points must a person have before being autobanned?", ""},
        {"txtbanpoint", "5", "Number of 'team kill points' before ban"},
        {"Label11", "After the set amount of time, your number of TK points will be reduced", ""},
        {"txtcool", "", "After the set amount of time, your number of TK points will be reduced"},
        {"cmbocool", "", "s = seconds | m = minutes | h = hours"},
        {"Label20",
         "Protection time between team kills (Ie. If set to 10, if you team killed two or more "
         "people within those 10 seconds, you would only gain 1 team kill point)",
         ""},
        {"txtgrace", "3",
         "Protection time between team kills (Ie. If set to 10, if you killed two or more people "
         "within those 10 seconds, you would only gain 1 point)"},
        {"Label18", "seconds", ""},
        {"Label10",
         "Please specify the number of times temporary banned before indefinite ban. (Maximum is "
         "4)",
         ""},
        {"cmbotkban", "", "How many tempoary TK bans before permanent ban?"},
        {"Label13", "Please enter the times for temporary bans ", ""},
        {"Label16", "1)", ""},
        {"Label14", "2)", ""},
        {"Label17", "3)", ""},
        {"Label15", "4)", ""},
        {"txtpenalty1", "", "Used in conjunction with the drop down box 1 to set ban time"},
        {"txtpenalty2", "", "Used in conjunction with the drop down box 2 to set ban time"},
        {"txtpenalty3", "", "Used in conjunction with the drop down box 3 to set ban time"},
        {"txtpenalty4", "", "Used in conjunction with the drop down box 4 to set ban time"},
        {"cmbopenalty1", "", "s = seconds | m = minutes | h = hours | d = days"},
        {"cmbopenalty2", "", "s = seconds | m = minutes | h = hours | d = days"},
        {"cmbopenalty3", "", "s = seconds | m = minutes | h = hours | d = days"},
        {"cmbopenalty4", "", "s = seconds | m = minutes | h = hours | d = days"},
        {"Command5", "<< Back", ""},
        {"Command4", "Next >>", ""},

        {"frmFour", "Step Four - Misc Settings", ""},
        {"Label6_1", "Display Server Settings", ""},
        {"optTrue", "", "Display server in the ingame browser"},
        {"Label27", "True (Ingame List)", ""},
        {"optTrueGame", "", "Display server in the ingame browser and Gamespy Master list"},
        {"Label29", "True (Gamespy list)", ""},
        {"optFalse", "", "Do not display game in any list"},
        {"Label28", "False", ""},
        {"Label22", "How long do you want there to be between map changes?", ""},
        {"Label23", "(1-60)", ""},
        {"txtCycle", "15", "Time between map changes"},
        {"Label19", "seconds", ""},
        {"chkmotd", "", ""},
        {"Label31", "Tick to use message of the day", ""},
        {"chklog", "", ""},
        {"Label32", "Tick to enable logfile recording. (Recording of kills, deaths, bans, chat)",
         ""},
        {"command7", "<< Back", ""},
        {"Command6", "Next >>", ""},

        {"frmFive", "Step Five - Generated Code", ""},
        {"command8", "Start Again", ""},
        {"Command9", "Save", ""},
    };
    OpenWizard();
    for (const Design& d : designs) {
        SCOPED_TRACE(d.name);
        QWidget* control = wizard().Control<QWidget>(d.name);
        // Ends the test on an unknown name, because the next line uses the pointer.
        ASSERT_TRUE(control);
        EXPECT_EQ(control->toolTip().toStdString(), d.toolTip);
        // A null text is for controls whose text is not compared in this table, such as the
        // password boxes, whose "N/A" is checked by the opening test.
        if (!d.shown)
            continue;
        EXPECT_EQ(Caption(control).toStdString(), d.shown);
    }
}

TEST_F(WizardStepsTest, StepOneNextNeedsAPlayerCountAndWritesItsLine) {
    OpenWizard();
    ui()->command1->click();
    EXPECT_EQ(messages.Take(), QStringList{"Please specify a maximum number of players"});
    EXPECT_EQ(VisibleStep(), 1);
    // A refused Next leaves no trace: the step stays and the line is not written.
    EXPECT_EQ(wizard().maxp, "");

    Pick(ui()->cmboMaxp, "8");
    ui()->command1->click();
    EXPECT_TRUE(messages.Take().isEmpty());
    EXPECT_EQ(VisibleStep(), 2);
    EXPECT_EQ(wizard().maxp, "sv_maxplayers 8\r\n");

    // Back and Next again tests the count again and writes the line again.
    ui()->Command3->click();
    EXPECT_EQ(VisibleStep(), 1);
    // A different count makes the second write visible. The new line replaces the old one, so 8
    // followed by 12 leaves a single line with 12.
    Pick(ui()->cmboMaxp, "12");
    ui()->command1->click();
    EXPECT_EQ(VisibleStep(), 2);
    EXPECT_EQ(wizard().maxp, "sv_maxplayers 12\r\n");
}

TEST_F(WizardStepsTest, StepButtonsMoveBetweenStepsAndResetNothing) {
    OpenWizard();
    Pick(ui()->cmboMaxp, "10");
    Type(ui()->txtSname, "Mine");
    // "abc" points and a timeout of 99 are both accepted while moving between steps. The timeout
    // is judged at generation, and the move buttons neither check nor correct it.
    Type(ui()->txtbanpoint, "abc");
    Type(ui()->txtCycle, "99");

    struct Move {
        QPushButton* button;
        int from, to;
    };
    // Each row starts where the one before it ended. Each Back is followed by the Next that
    // repeats the step, so the list passes 1, 2, 1, 2, 3, 2, 3, 4, 3, 4.
    const Move moves[] = {{ui()->command1, 1, 2}, {ui()->Command3, 2, 1}, {ui()->command1, 1, 2},
                          {ui()->command2, 2, 3}, {ui()->Command5, 3, 2}, {ui()->command2, 2, 3},
                          {ui()->Command4, 3, 4}, {ui()->command7, 4, 3}, {ui()->Command4, 3, 4}};
    for (const Move& move : moves) {
        // Stops at the first row that starts on the wrong step; otherwise one failed move would
        // bring a failure for each row after it.
        ASSERT_EQ(VisibleStep(), move.from) << move.button->objectName().toStdString();
        move.button->click();
        EXPECT_EQ(VisibleStep(), move.to) << move.button->objectName().toStdString();
    }
    EXPECT_TRUE(messages.Take().isEmpty());
    EXPECT_EQ(ui()->txtSname->text(), "Mine");
    EXPECT_EQ(ui()->txtbanpoint->text(), "abc");
    EXPECT_EQ(ui()->txtCycle->text(), "99");
    EXPECT_EQ(Text(ui()->cmboMaxp), "10");
}

// The step buttons from the keyboard: Space or Enter on the button that holds
// the focus, sent through the window as the desktop delivers keys. The focus then
// rests on the first control of the step now shown, never on the hidden button.
TEST_F(WizardStepsTest, StepButtonsFromTheKeyboardLeaveTheFocusOnTheStepNowShown) {
    OpenWizard();
    QWidget* window = wizard().Window();
    window->activateWindow();
    // Qt reports a focus widget only while one of the application's windows is active, so without
    // this wait the focus checks could find nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // ASSERT returns only from the lambda, so after a failed focus the caller goes on with its own
    // checks and reports them as well.
    const auto press = [&](QPushButton* button, Qt::Key key) {
        button->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), button) << button->objectName().toStdString();
        // The event carries the text a real key would bring, a space or a carriage return, and not
        // just the key code.
        const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r");
        QTest::sendKeyEvent(QTest::Click, window->windowHandle(), key, text, Qt::NoModifier);
    };
    const auto focused = [] {
        // Qt gives null when nothing has the focus. A readable word in its place makes the
        // comparison fail with a clear message and not crash.
        QWidget* w = QApplication::focusWidget();
        return w ? w->objectName().toStdString() : std::string("nothing");
    };

    // Without a player count step 1 stays, and so does the focus.
    press(ui()->command1, Qt::Key_Space);
    EXPECT_EQ(messages.Take(), QStringList{"Please specify a maximum number of players"});
    EXPECT_EQ(VisibleStep(), 1);
    EXPECT_EQ(focused(), "command1");
    Pick(ui()->cmboMaxp, "10");

    struct Move {
        QPushButton* button;
        Qt::Key key;
        int to;
        const char* focus;
    };
    // Here too the rows form one continuous walk, ending with Start Again from step 5 to step 1.
    // Key_Return is the main key and Key_Enter the one on the keypad, and both have to press the
    // button. A step reached from either side gets the same focus: step 2 gives cmboMap coming
    // from step 1 or step 3.
    const Move moves[] = {
        {ui()->command1, Qt::Key_Space, 2, "cmboMap"},
        {ui()->Command3, Qt::Key_Return, 1, "txtSname"},
        {ui()->command1, Qt::Key_Return, 2, "cmboMap"},
        {ui()->command2, Qt::Key_Space, 3, "chktkban"},
        {ui()->Command5, Qt::Key_Enter, 2, "cmboMap"},
        {ui()->command2, Qt::Key_Return, 3, "chktkban"},
        {ui()->Command4, Qt::Key_Space, 4, "optTrue"},
        {ui()->command7, Qt::Key_Return, 3, "chktkban"},
        {ui()->Command4, Qt::Key_Return, 4, "optTrue"},
        {ui()->Command6, Qt::Key_Space, 5, "txtCode"},
        {ui()->command8, Qt::Key_Return, 1, "txtSname"},
    };
    for (const Move& move : moves) {
        const std::string name = move.button->objectName().toStdString();
        press(move.button, move.key);
        EXPECT_EQ(VisibleStep(), move.to) << name;
        EXPECT_EQ(focused(), move.focus) << name;
    }
    EXPECT_TRUE(messages.Take().isEmpty());
}

TEST_F(WizardStepsTest, BoxesFilterNoKeysAndTheirTextsReachTheScriptAsTyped) {
    struct Case {
        const char* box;
        const char* typed;
        const char* line;
    };
    // Each value would be changed by a digits-only filter or by converting it to a number and
    // back. "05.50" counts as 5.5 and passes the range check, yet is written as typed. The grace
    // line adds its fixed "s", giving "g.0s", and the penalty row without a unit gives "p0" and
    // then the closing 0.
    const Case cases[] = {
        {"txtbanpoint", "x0 1", "\r\nsv_tk_ban x0 1\r\n"},
        {"txtcool", "0y", "\r\nsv_tk_cooldown 0y\r\n"},
        {"txtgrace", "g.0", "\r\nsv_tk_grace g.0s\r\n"},
        {"txtpenalty1", "p0", "\r\nsv_tk_penalty p0 0\r\n"},
        {"txtCycle", "05.50", "\r\nsv_mapcycle_timeout 05.50\r\n"},
    };
    OpenWizard();
    // Without a ban count there is no penalty line, and the txtpenalty1 case would find nothing.
    Pick(ui()->cmbotkban, "1");
    for (const Case& c : cases) {
        Type(wizard().Control<QLineEdit>(c.box), c.typed);
        // Read back right after typing, so a dropped key shows here and not only in the script.
        EXPECT_EQ(wizard().Control<QLineEdit>(c.box)->text().toStdString(), c.typed) << c.box;
    }
    GoToStepFour();
    const std::string script = Generate();
    EXPECT_TRUE(messages.Take().isEmpty());
    for (const Case& c : cases)
        EXPECT_NE(script.find(c.line), std::string::npos) << c.box;
}

TEST_F(WizardStepsTest, PasswordBoxesTakeTypingOnlyWhileTicked) {
    OpenWizard();
    const std::pair<QCheckBox*, QLineEdit*> pairs[] = {{ui()->chkpass, ui()->txtPass},
                                                       {ui()->chkrcon, ui()->txtRcon}};
    for (auto [tick, box] : pairs) {
        SCOPED_TRACE(box->objectName().toStdString());
        QTest::mouseClick(tick, Qt::LeftButton);
        EXPECT_EQ(Value(tick), 1);
        EXPECT_TRUE(box->isEnabled());
        // Ticking removes the "N/A", so the typed password does not end up behind it.
        EXPECT_EQ(box->text(), "");

        QTest::keyClicks(box, "s3cret");
        EXPECT_EQ(box->text(), "s3cret");
        EXPECT_NE(box->displayText(), "s3cret");
        // Six typed characters show six mask characters: the display hides the text but not its
        // length.
        EXPECT_EQ(box->displayText().size(), 6);

        QTest::mouseClick(tick, Qt::LeftButton);
        EXPECT_FALSE(box->isEnabled());
        // Unticking overwrites the password with "N/A" and shows that unmasked. The typed text is
        // gone, which is why the box is empty after the next tick and does not hold "s3cret".
        EXPECT_EQ(box->text(), "N/A");
        EXPECT_EQ(box->displayText(), "N/A");

        QTest::mouseClick(tick, Qt::LeftButton);
        EXPECT_TRUE(box->isEnabled());
        EXPECT_EQ(box->text(), "");
    }
}

TEST_F(WizardStepsTest, AutobanTickSwitchesTheTeamKillControlsAndThePressNextLabel) {
    OpenWizard();
    // The values are set first, while the controls are enabled, so that the checks at the end can
    // show they outlast the tick being removed and set again.
    Pick(ui()->cmbotkban, "2");
    Type(ui()->txtcool, "7");
    Pick(ui()->cmbocool, "h");

    QTest::mouseClick(ui()->chktkban, Qt::LeftButton);
    EXPECT_EQ(Value(ui()->chktkban), 0);
    for (const char* name : kTeamKillControls)
        EXPECT_FALSE(wizard().Control<QWidget>(name)->isEnabled()) << name;
    // The label appears only while the autoban is off, when nothing on this step is left to fill
    // in.
    EXPECT_TRUE(ui()->txtpressnxt->isVisibleTo(ui()->frmThree));

    QTest::mouseClick(ui()->chktkban, Qt::LeftButton);
    for (const char* name : kTeamKillControls)
        EXPECT_TRUE(wizard().Control<QWidget>(name)->isEnabled()) << name;
    EXPECT_FALSE(ui()->txtpressnxt->isVisibleTo(ui()->frmThree));

    EXPECT_EQ(Text(ui()->cmbotkban), "2");
    EXPECT_EQ(ui()->txtcool->text(), "7");
    EXPECT_EQ(Text(ui()->cmbocool), "h");
    // Enabling and showing are separate: the tick enables the rows but must not bring back those
    // hidden by the ban count. With a count of 2, row 2 is shown and row 3 stays hidden.
    EXPECT_TRUE(ui()->txtpenalty2->isVisibleTo(ui()->frmThree));
    EXPECT_FALSE(ui()->txtpenalty3->isVisibleTo(ui()->frmThree));
}

TEST_F(WizardStepsTest, BanCountPickShowsRowsUpToTheCount) {
    OpenWizard();
    // Typed before any pick, while the fourth row is still shown. Counts 2, 1 and 3 hide that row
    // later, and the text has to be there at the end, since hiding a row does not clear it.
    Type(ui()->txtpenalty4, "9");
    // The counts go up and down, so rows have to appear as well as disappear. A count of 1 after 4
    // hides three rows at once, and 3 then brings two of them back.
    const std::pair<const char*, int> picks[] = {{"2", 2}, {"4", 4}, {"1", 1}, {"3", 3}};
    for (auto [count, shown] : picks) {
        SCOPED_TRACE(count);
        Pick(ui()->cmbotkban, count);
        // With a count of 3, rows 0, 1 and 2 are shown and row 3 is not; both boxes of a row
        // change together.
        for (int row = 0; row < 4; ++row)
            for (const char* name : kRows[row])
                EXPECT_EQ(wizard().Control<QWidget>(name)->isVisibleTo(ui()->frmThree), row < shown)
                    << name;
        // The numbers 1) to 4) stay in place whatever the count; only the boxes beside them come
        // and go.
        for (QLabel* label : {ui()->Label16, ui()->Label14, ui()->Label17, ui()->Label15})
            EXPECT_TRUE(label->isVisibleTo(ui()->frmThree));
    }
    EXPECT_EQ(ui()->txtpenalty4->text(), "9");
}

TEST_F(WizardStepsTest, MapAddAppendsToTheWizardsOwnListAndHandEditsCount) {
    editor::form1& main = OpenMain();
    OpenWizard();
    Pick(ui()->cmboMap, "battle creek");
    Pick(ui()->cmboMode, "ctf");
    ui()->cmdMapadd->click();
    // The listed display name "battle creek" is turned into the map's own name, beavercreek. The
    // entry starts with its line break, so the list begins with an empty line.
    const std::string first = "\r\nsv_mapcycle_add beavercreek \"ctf\"";
    EXPECT_EQ(Text(ui()->txtMapdebug), first);
    EXPECT_EQ(wizard().mapdebug, first);
    // The main window has a list box and a string of the same names, and both have to stay empty
    // here.
    EXPECT_EQ(Text(main.ui()->txtMapdebug), "");
    EXPECT_EQ(main.mapdebug, "");

    ui()->txtMapdebug->moveCursor(QTextCursor::End);
    QTest::keyClicks(ui()->txtMapdebug, " # mine");
    // Typing into the list reaches the string at once, without a button press, so an edit is there
    // when the next map is added after it.
    EXPECT_EQ(wizard().mapdebug, first + " # mine");

    // The capital letter makes this a different name from the listed one. The lookup respects
    // case, finds nothing and passes the text on as a custom map name.
    Type(ui()->cmboMap, "Battle creek");
    Type(ui()->cmboMode, "team_slayer");
    ui()->cmdMapadd->click();
    const std::string both = first + " # mine\r\nsv_mapcycle_add Battle creek \"team_slayer\"";
    EXPECT_EQ(Text(ui()->txtMapdebug), both);
    EXPECT_EQ(wizard().mapdebug, both);
}

TEST_F(WizardStepsTest, InitWizardOnAnOpenWizardBringsItForwardUnchanged) {
    OpenWizard();
    QWidget* window = wizard().Window();
    Pick(ui()->cmboMaxp, "6");
    ui()->command1->click();
    Type(ui()->cmboMap, "mymap");

    // The button in the main window is used because that is how an operator asks for the wizard a
    // second time.
    editor::form1::instance().ui()->btnWizard->click();
    // The same window pointer means the open window was reused and not built anew, so the step,
    // the typed map name and the written line are all still there.
    EXPECT_EQ(wizard().Window(), window);
    EXPECT_EQ(VisibleStep(), 2);
    EXPECT_EQ(Text(ui()->cmboMap), "mymap");
    EXPECT_EQ(wizard().maxp, "sv_maxplayers 6\r\n");
    // Still 20 entries; filling the lists again for an open wizard would have doubled them.
    EXPECT_EQ(ui()->cmboMap->count(), 20);
}

TEST_F(WizardStepsTest, ReopeningAfterCloseStartsFresh) {
    OpenWizard();
    Type(ui()->txtSname, "Old");
    QTest::mouseClick(ui()->chkpass, Qt::LeftButton);
    Pick(ui()->cmbotkban, "1");
    Type(ui()->txtpenalty1, "5");
    ui()->cmdMapadd->click();
    GoToStepFour();
    ui()->optTrue->click();
    Generate();
    ASSERT_EQ(VisibleStep(), 5);
    // These two make sure that there is something to lose. Otherwise the empty fragments after
    // reopening would prove nothing.
    ASSERT_NE(wizard().mpublic, "");
    ASSERT_NE(wizard().tkpenalty, "");

    wizard().Window()->close();
    // Closing unloads the wizard instead of hiding it, which is why the next opening starts from
    // the design values.
    EXPECT_FALSE(wizard().IsLoaded());
    OpenWizard();

    EXPECT_EQ(VisibleStep(), 1);
    ExpectFragmentsEmpty();
    EXPECT_EQ(ui()->txtSname->text(), "HaloCE Server");
    EXPECT_EQ(ui()->txtPass->text(), "N/A");
    EXPECT_EQ(Text(ui()->cmbotkban), "");
    EXPECT_EQ(Text(ui()->txtMapdebug), "");
    EXPECT_EQ(ui()->cmboMap->count(), 20);
    EXPECT_EQ(Text(ui()->txtCode), "Text1");

    // Adds a line that comes after the team kill block, so the last check can require it straight
    // after the grace line and leave no room for an old penalty line.
    ui()->chkmotd->click();
    GoToStepFour();
    const std::string script = Generate();
    EXPECT_EQ(script.find("sv_public"), std::string::npos);
    EXPECT_EQ(script.find("sv_tk_penalty"), std::string::npos);
    EXPECT_NE(script.find("sv_tk_grace 3s\r\nsv_motd motd.txt\r\n"), std::string::npos);
}

TEST_F(WizardStepsTest, MainWindowAndWizardNeverTouchEachOther) {
    editor::form1& main = OpenMain();
    Type(main.ui()->txtSname, "Main Server");
    // Marker texts no generation would produce: a wizard writing into the main window's fragments,
    // or clearing them, would change at least one.
    main.Maps = "main maps";
    main.tkpenalty = "main penalty";
    main.mpublic = "main public";
    main.mapdebug = "main list";

    OpenWizard();
    EXPECT_EQ(ui()->txtSname->text(), "HaloCE Server");
    // The reverse direction: the markers set on the main window must not appear in the wizard when
    // it opens.
    ExpectFragmentsEmpty();

    Type(ui()->txtSname, "Wizard Server");
    Pick(ui()->cmbotkban, "1");
    ui()->cmdMapadd->click();
    GoToStepFour();
    ui()->optFalse->click();
    EXPECT_NE(Generate().find("sv_name \"Wizard Server\""), std::string::npos);

    EXPECT_EQ(Text(main.ui()->txtSname), "Main Server");
    EXPECT_EQ(main.Maps, "main maps");
    EXPECT_EQ(main.tkpenalty, "main penalty");
    EXPECT_EQ(main.mpublic, "main public");
    EXPECT_EQ(main.mapdebug, "main list");
    // The walk to step 4 writes the wizard's own player line, so an empty string here shows that
    // it did not go to the main window.
    EXPECT_EQ(main.maxp, "");
    EXPECT_EQ(Text(main.ui()->txtMapdebug), "");
    // The option buttons carry the same names in both windows, but a click in one must not select
    // the other.
    EXPECT_FALSE(main.ui()->optFalse->isChecked());
    // Confirms that the click did take effect in the wizard, so the unchanged main window is not
    // just the result of nothing having happened.
    EXPECT_EQ(wizard().mpublic, "sv_public False\r\n");
}

} // namespace

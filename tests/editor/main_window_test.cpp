/*
 * Drives the main window, and the windows opened from it, through their real widgets and checks
 * what the operator sees: texts, lists, sizes, menus, titles and the effects of the edit mode. A
 * test opens form1 with OpenMain(), acts by menu trigger, click or key, then compares the widgets
 * with public strings of the form such as mode and mapdebug. Forms are reached through instance(),
 * so a test that needs a second load has to Unload() the first. Answers for file dialogs are
 * queued in dialogs before the action that asks for them, and message boxes are collected from
 * messages.
 */
#include "support/expected.h"
#include "support/window_test.h"

#include "platform/controls.h"
#include "script/lists.h"
#include "ui_form1.h"
#include "ui_frmAbout.h"
#include "ui_frmMOTD.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QWindow>

#include <functional>

using namespace serevane;
using editor::form1;

namespace {

// Adds nothing to WindowTest; it gives these tests a suite name of their own.
class MainWindowTest : public WindowTest {};

} // namespace

// Nothing is clicked or typed here, so each expected value has to come from the layout or from the
// load step.
TEST_F(MainWindowTest, LoadStepLeavesTheStartState) {
    form1& main = OpenMain();
    Ui::form1* ui = main.ui();

    EXPECT_EQ(main.Window()->windowTitle(), "Serevane - {HaloCE Init Mode}");
    EXPECT_EQ(ui->Label19->text(), "V2.10 BETA");
    EXPECT_EQ(main.version, "V2.10 BETA");
    EXPECT_TRUE(ui->mnuEditCE->isChecked());
    EXPECT_FALSE(ui->mnuEditPC->isChecked());
    // Disabled but not hidden: with Auto TK Ban off, the operator can still see what the tick
    // would offer. isVisibleTo() asks whether the control would show once its window does, so
    // hidden parents in between count too.
    for (const char* name : kTeamKillControls) {
        QWidget* control = main.Control<QWidget>(name);
        ASSERT_TRUE(control) << name;
        EXPECT_FALSE(control->isEnabled()) << name;
        EXPECT_TRUE(control->isVisibleTo(main.Window())) << name;
    }
    for (QCheckBox* box : {ui->chktkban, ui->chkpass, ui->chkrcon, ui->chklog, ui->chkmotd})
        EXPECT_EQ(platform::Value(box), 0) << box->objectName().toStdString();
    // None of the three is preselected, so code that reads the options has to cope with no choice
    // at all.
    for (QRadioButton* option : {ui->optTrue, ui->optTrueGame, ui->optFalse})
        EXPECT_FALSE(option->isChecked());
    EXPECT_EQ(ui->chkmotd->text(), "Add line to init.txt to use MOTD.txt\n"
                                   "(Requires init.txt to be re-generated to take effect)");

    // Object names paired with the text the layout gives them. The empty entries are checked as
    // well, because an absent default is part of the design.
    const std::pair<const char*, const char*> designTexts[] = {{"txtSname", "HaloCE Server"},
                                                               {"txtCycle", "15"},
                                                               {"txtbanpoint", "5"},
                                                               {"txtgrace", "3"},
                                                               {"txtcool", ""},
                                                               {"txtPass", ""},
                                                               {"txtRcon", ""},
                                                               {"txtpenalty1", ""}};
    for (auto [name, text] : designTexts)
        EXPECT_EQ(main.Control<QLineEdit>(name)->text(), text) << name;
    // Password echo masks only the display; text() still returns what was typed, so reading the
    // boxes needs no special step.
    EXPECT_EQ(ui->txtPass->echoMode(), QLineEdit::Password);
    EXPECT_EQ(ui->txtRcon->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(ui->txtPass->isEnabled());
    EXPECT_TRUE(ui->txtMapdebug->toPlainText().isEmpty());
    // The form's own strings start as empty as the box, so the first append finds nothing in front
    // of it.
    EXPECT_EQ(main.mapdebug, "");
    EXPECT_EQ(main.Maps, "");
    EXPECT_EQ(main.tkpenalty, "");
    EXPECT_EQ(ui->Label9->text(), "Enter a value between 1 and 40 in the mapcycle timeout area.");
}

// What the operator reads: every caption and tool tip of the layout, exactly.
TEST_F(MainWindowTest, CaptionsAndToolTipsReadAsDesigned) {
    form1& main = OpenMain();
    // The table mixes labels, buttons, menu items and submenus. "&About" is expected with its
    // mnemonic mark, so the comparison is on the raw caption and not on the text as drawn.
    const std::pair<const char*, const char*> captions[] = {
        {"Label1", "Serevane"},
        {"Label4", "Server Name:"},
        {"Label8", "Mapcycle Timeout:"},
        {"lblMaxP", "Max Players:"},
        {"Label27", "Note:"},
        {"Label5", "Password:"},
        {"Label7", "Rcon:"},
        {"Label26", "Enable Logfiles"},
        {"Label28", "Use MOTD"},
        {"Label6", "Display Server:"},
        {"Label23", "True (Ingame List)"},
        {"Label24", "True (Gamespy list)"},
        {"Label25", "False"},
        {"Label20", "Activate Auto Tk Ban"},
        {"Label21", "TK points before ban:"},
        {"Label11", "TK Cooldown:"},
        {"Label12", "TK Grace:"},
        {"Label18", "seconds"},
        {"Label10", "TK Penalty #:"},
        {"Label13", "TK Penalty:"},
        {"Label16", "1)"},
        {"Label14", "2)"},
        {"Label17", "3)"},
        {"Label15", "4)"},
        {"Label2", "Map Name:"},
        {"Label3", "Game Mode:"},
        {"btnMap", ".."},
        {"btnGametype", ""},
        {"cmdMapadd", "Add Map + Settings"},
        {"btnView", "View Code"},
        {"btnWizard", "Init Wizard"},
        {"btnMOTD", "Message of the day"},
        {"mnuEditCE", "HaloCE Init"},
        {"mnuEditPC", "HaloPC Init"},
        {"mnuBGRevert", "Revert Background"},
        {"mnuBgLoad", "Load Background"},
        {"mnuSettingsSave", "Save"},
        {"mnuSettingsLoad", "Load"},
        {"mnuAbout", "&About"},
        {"mnuEdit", "Edit Mode"},
        {"mnuBG", "Background"},
    };
    // Looks for a QObject, not a QWidget, since menu items are QActions and a widget search would
    // miss them. findChild() searches all levels below the window and returns null for an unknown
    // name, which the assertion catches before Caption() gets it.
    for (auto [name, caption] : captions) {
        QObject* control = main.Window()->findChild<QObject*>(QString::fromLatin1(name));
        ASSERT_TRUE(control) << name;
        EXPECT_EQ(Caption(control).toStdString(), caption) << name;
    }

    // Shared by the four penalty unit boxes, which go up to days; the tip of the cooldown unit box
    // stops at hours and is written out separately.
    const char* const penaltyUnits = "s = seconds | m = minutes | h = hours | d = days";
    const std::pair<const char*, const char*> toolTips[] = {
        {"txtSname", "The name of your Halo server"},
        {"txtCycle", "Time between map changes"},
        {"cmboMaxp", "Maximum players allowed in the server at once"},
        {"txtPass", "The password required to gain access to the server"},
        {"txtRcon", "Remote password used to change map and other settings ingame"},
        {"chklog", "HaloCE Only: Enable recording of in game chat to log files"},
        {"optTrue", "Display server in the ingame browser"},
        {"optTrueGame", "Display server in the ingame browser and Gamespy Master list"},
        {"optFalse", "Do not display game in any list"},
        {"chktkban", "Activate the below settings related to Team killing"},
        {"txtbanpoint", "Number of 'team kill points' before ban"},
        {"txtcool", "After the set amount of time, your number of TK points will be reduced"},
        {"cmbocool", "s = seconds | m = minutes | h = hours"},
        {"txtgrace", "Protection time between team kills (Ie. If set to 10, if you killed two or "
                     "more people within those 10 seconds, you would only gain 1 point)"},
        {"cmbotkban", "How many tempoary TK bans before permanent ban?"},
        {"txtpenalty1", "Used in conjunction with the drop down box 1 to set ban time"},
        {"txtpenalty2", "Used in conjunction with the drop down box 2 to set ban time"},
        {"txtpenalty3", "Used in conjunction with the drop down box 3 to set ban time"},
        {"txtpenalty4", "Used in conjunction with the drop down box 4 to set ban time"},
        {"cmbopenalty1", penaltyUnits},
        {"cmbopenalty2", penaltyUnits},
        {"cmbopenalty3", penaltyUnits},
        {"cmbopenalty4", penaltyUnits},
        {"cmboMap", "Select your map, or enter your custom map name"},
        {"cmboMode", "Select your game mode or enter your custom game mode name"},
    };
    // Every name in this table belongs to a widget, so the typed lookup is enough here, unlike for
    // the captions.
    for (auto [name, tip] : toolTips) {
        QWidget* control = main.Control<QWidget>(name);
        ASSERT_TRUE(control) << name;
        EXPECT_EQ(control->toolTip().toStdString(), tip) << name;
    }
}

TEST_F(MainWindowTest, ListsHoldTheBuiltInEntriesInOrderWithNoneSelected) {
    form1& main = OpenMain();
    // Texts shown while no entry is selected. In an editable combo box the edit text is
    // independent of the current index, so "bloodgulch" can stand in the box with the index at -1.
    const std::pair<const char*, const char*> shown[] = {
        {"cmboMap", "bloodgulch"}, {"cmboMode", "slayer"}, {"cmboMaxp", "16"},
        {"cmbotkban", "4"},        {"cmbocool", "m"},      {"cmbopenalty1", "m"},
        {"cmbopenalty2", "m"},     {"cmbopenalty3", "m"},  {"cmbopenalty4", "m"}};
    int total = 0;
    // The expected entries come from the script module's own table, so this checks that the boxes
    // follow the table in content and order.
    for (const script::BuiltInList& list : script::builtInLists()) {
        // The box name goes through a std::string to get the terminated text Control() takes; the
        // temporary lives until the call has returned.
        auto* combo = main.Control<QComboBox>(std::string(list.box).c_str());
        ASSERT_TRUE(combo) << list.box;
        // Has to stop the test on a mismatch: the loop below runs to the combo's count and would
        // index past list.entries if the combo held more.
        ASSERT_EQ(combo->count(), static_cast<int>(list.entries.size())) << list.box;
        for (int i = 0; i < combo->count(); ++i)
            EXPECT_EQ(combo->itemText(i).toStdString(), list.entries[i]) << list.box;
        // Filling a combo box or setting its index can select an entry, so -1 shows that the text
        // in the box came without a selection.
        EXPECT_EQ(combo->currentIndex(), -1) << list.box;
        EXPECT_TRUE(combo->isEditable()) << list.box;
        total += combo->count();
    }
    // Sum over all lists. It guards against a list dropped from the table itself, which would only
    // make the loop run fewer rounds and pass.
    EXPECT_EQ(total, 97);
    for (auto [name, text] : shown)
        EXPECT_EQ(main.Control<QComboBox>(name)->currentText(), text) << name;
}

// Entries must not pile up over loads. One fill gives 39 game modes, and a second fill on top of a
// kept first one would give 78.
TEST_F(MainWindowTest, ReloadingFillsEachListOnceAgain) {
    OpenMain();
    form1::instance().Unload();
    form1& main = OpenMain();
    EXPECT_EQ(main.ui()->cmboMode->count(), 39);
    EXPECT_EQ(main.ui()->cmboMaxp->currentText(), "16");
}

TEST_F(MainWindowTest, ClientAreaIsFixed) {
    form1& main = OpenMain();
    auto* window = qobject_cast<QMainWindow*>(main.Window());
    ASSERT_TRUE(window);
    EXPECT_EQ(main.ui()->frmeMain->size(), QSize(796, 605));
    // Equal minimum and maximum sizes are how Qt expresses a window that cannot be resized.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
}

// Each window's client area is the size its layout fixes.
TEST_F(MainWindowTest, EveryWindowHasTheFixedSizeOfItsLayout) {
    // Holds a reference to the form, not its window: Window() is asked for only after Show(), when
    // there is one to measure.
    struct Case {
        platform::Form& form;
        QSize client;
        bool minimizeBox;
    };
    const Case cases[] = {
        {form1::instance(), QSize(796, 605), true},
        {editor::form2::instance(), QSize(797, 597), true},
        {editor::frmMOTD::instance(), QSize(374, 157), false},
        {editor::frmAbout::instance(), QSize(473, 216), false},
        {wizard::Form3::instance(), QSize(634, 538), false},
    };
    OpenMain();
    for (const Case& c : cases) {
        c.form.Show();
        QWidget* window = c.form.Window();
        auto* mainWindow = qobject_cast<QMainWindow*>(window);
        // A QMainWindow's own size includes its menu bar, so its client area is the central
        // widget. The other windows have no such frame and are measured directly.
        QWidget* client = mainWindow ? mainWindow->centralWidget() : window;
        const std::string name = window->objectName().toStdString();
        EXPECT_EQ(client->size(), c.client) << name;
        EXPECT_EQ(window->minimumSize(), window->maximumSize()) << name;
        // The masked flag is a single bit with a value other than 1, so it is turned into a bool
        // before it is compared with one.
        EXPECT_EQ(bool(window->windowFlags() & Qt::WindowMinimizeButtonHint), c.minimizeBox)
            << name;
        EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint) << name;
    }
}

namespace {
// A menu as "name{item,-,item}": "-" for a separator, braces for a submenu.
std::string menuOutline(const QList<QAction*>& items) {
    // Built by recursion: a submenu contributes its name and, in braces, the outline of its own
    // actions. A menu m with items a, separator, b gives "m{a,-,b}".
    std::string outline;
    for (QAction* item : items) {
        // The comma goes in front of each item except the first, so no trailing comma has to be
        // removed.
        if (!outline.empty())
            outline += ",";
        // The order of the tests matters: a separator is settled first, then an action that
        // carries a menu is written under the menu's name, and only what is left counts as a plain
        // item.
        if (item->isSeparator())
            outline += "-";
        else if (auto* menu = item->menu<QMenu*>())
            outline += menu->objectName().toStdString() + "{" + menuOutline(menu->actions()) + "}";
        else
            outline += item->objectName().toStdString();
    }
    return outline;
}
} // namespace

// The whole menu bar is compared as one string, so a moved, missing or extra item or separator
// fails the test and the message shows both outlines.
TEST_F(MainWindowTest, MenusStandInTheirOrderWithTheirSubmenusAndSeparators) {
    form1& main = OpenMain();
    auto* window = qobject_cast<QMainWindow*>(main.Window());
    ASSERT_TRUE(window);
    EXPECT_EQ(menuOutline(window->menuBar()->actions()),
              "mnuSettings{mnuEdit{mnuEditCE,mnuEditPC},-,mnuBG{mnuBGRevert,mnuBgLoad},-,"
              "mnuSettingsSave,mnuSettingsLoad},mnuAbout");
    // The mnemonic mark is stripped, so its position in the title may change without failing this
    // check.
    EXPECT_EQ(main.ui()->mnuSettings->title().remove('&'), "Settings");
    // Only the two edit modes carry a tick; the items after them are plain commands, and a
    // checkable one would show a tick mark after use.
    for (QAction* item : {main.ui()->mnuEditCE, main.ui()->mnuEditPC})
        EXPECT_TRUE(item->isCheckable()) << item->objectName().toStdString();
    for (QAction* item : {main.ui()->mnuBGRevert, main.ui()->mnuBgLoad, main.ui()->mnuSettingsSave,
                          main.ui()->mnuSettingsLoad, main.ui()->mnuAbout})
        EXPECT_FALSE(item->isCheckable()) << item->objectName().toStdString();
}

// Space or Enter on the focused button, sent through the window as the desktop delivers keys.
TEST_F(MainWindowTest, ButtonsAnswerSpaceAndEnterFromTheKeyboard) {
    form1& main = OpenMain();
    QWidget* window = main.Window();
    // Activation is asynchronous on a desktop, and no widget has the application's focus until the
    // window is active, hence the wait before any key is sent.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    for (const auto& [key, text] :
         {std::pair{Qt::Key_Space, " "}, std::pair{Qt::Key_Return, "\r"}}) {
        // Without the unload, the wizard opened by Space would still be visible in the second
        // round and Enter would pass without doing anything.
        wizard::Form3::instance().Unload();
        // The wizard opened in the first round may have taken the activation, so the main window
        // has to get it back before its button can hold the focus.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        main.ui()->btnWizard->setFocus(Qt::TabFocusReason);
        // Makes sure the key will reach the button under test and not another control that
        // happened to keep the focus.
        ASSERT_EQ(QApplication::focusWidget(), main.ui()->btnWizard);
        // Click sends a press and a release; a Qt button reacts to Space only on the release.
        QTest::sendKeyEvent(QTest::Click, window->windowHandle(), key, QString(text),
                            Qt::NoModifier);
        // Window() may be null if the key opened nothing, so the pointer is tested before its
        // visibility.
        QWidget* wizard = wizard::Form3::instance().Window();
        EXPECT_TRUE(wizard && wizard->isVisible()) << text;
    }
}

// The operator's way to each of the four titles: the edit-mode items, and loading,
// failing to load and reverting a background picture.
TEST_F(MainWindowTest, TitleFollowsModeAndCustomBackground) {
    // A small but real image file; QImage::save() picks the format from the file extension.
    const QString picture = ProgramFile("picture.bmp");
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    ASSERT_TRUE(image.save(picture));
    // Exists and can be read but does not decode as an image, so loading fails on the content and
    // not on a missing file.
    const QString notAPicture = ProgramFile("notes.txt");
    WriteBytes(notAPicture, "not a picture\r\n");

    form1& main = OpenMain();
    Ui::form1* ui = main.ui();
    // Returns an action to run later instead of loading at once, so the answer is queued right
    // before its own trigger and cannot be used up by another step. The inner lambda copies path
    // because it outlives this call.
    auto load = [&](const QString& path) {
        return [&, path] {
            dialogs.Answer(path);
            ui->mnuBgLoad->trigger();
        };
    };
    const QString ce = QStringLiteral("Serevane - {HaloCE Init Mode}");
    const QString pc = QStringLiteral("Serevane - {HaloPC Init Mode}");
    const QString custom = QStringLiteral(" - Custom Background Loaded");
    auto item = [](QAction* action) { return [action] { action->trigger(); }; };
    // The steps build on each other and cannot be reordered freely. The title is the mode plus an
    // optional suffix: a mode switch keeps the suffix, while a failed load drops it just as a
    // revert does, so pc + custom followed by notes.txt gives plain pc. The picture is loaded once
    // more before the revert so that the revert has a suffix to remove.
    const struct {
        const char* what;
        std::function<void()> act;
        QString title;
    } steps[] = {
        {"HaloPC Init", item(ui->mnuEditPC), pc},
        {"Load Background", load(picture), pc + custom},
        {"HaloCE Init", item(ui->mnuEditCE), ce + custom},
        {"HaloPC Init again", item(ui->mnuEditPC), pc + custom},
        {"Load Background of no picture", load(notAPicture), pc},
        {"Load Background once more", load(picture), pc + custom},
        {"Revert Background", item(ui->mnuBGRevert), pc},
        {"HaloCE Init again", item(ui->mnuEditCE), ce},
        {"Load Background in HaloCE mode", load(picture), ce + custom},
        {"Load Background of no picture in HaloCE mode", load(notAPicture), ce},
    };
    EXPECT_EQ(main.Window()->windowTitle(), ce) << "at start";
    for (const auto& step : steps) {
        step.act();
        EXPECT_EQ(main.Window()->windowTitle(), step.title) << step.what;
    }
}

TEST_F(MainWindowTest, HaloPcModeDisablesAndClearsAndHaloCeEnablesWithoutTicking) {
    form1& main = OpenMain();
    Ui::form1* ui = main.ui();
    // Ticked first, since clearing could not be told from a box that was never ticked.
    platform::SetValue(ui->chkmotd, 1);
    platform::SetValue(ui->chklog, 1);
    // Set directly, without loading a picture: the mode switch has to take the suffix from this
    // string when it rebuilds the title.
    main.custom = " - Custom Background Loaded";

    ui->mnuEditPC->trigger();
    EXPECT_TRUE(ui->mnuEditPC->isChecked());
    EXPECT_FALSE(ui->mnuEditCE->isChecked());
    // The casts give the braced list one element type; check boxes and a button side by side would
    // not deduce one.
    for (QWidget* w : {static_cast<QWidget*>(ui->chkmotd), static_cast<QWidget*>(ui->chklog),
                       static_cast<QWidget*>(ui->btnMOTD)})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_EQ(platform::Value(ui->chkmotd), 0);
    EXPECT_EQ(platform::Value(ui->chklog), 0);
    EXPECT_EQ(main.Window()->windowTitle(),
              "Serevane - {HaloPC Init Mode} - Custom Background Loaded");

    // Triggering a checked QAction would normally toggle it off, so the form has to keep the tick
    // on the current mode.
    ui->mnuEditPC->trigger(); // choosing it again leaves the same state
    EXPECT_TRUE(ui->mnuEditPC->isChecked());
    // The string starts with the dash itself: "Serevane ", then mode, then custom make up the full
    // title.
    EXPECT_EQ(main.mode, "- {HaloPC Init Mode}");

    ui->mnuEditCE->trigger();
    EXPECT_TRUE(ui->mnuEditCE->isChecked());
    EXPECT_FALSE(ui->mnuEditPC->isChecked());
    EXPECT_TRUE(ui->chkmotd->isEnabled());
    EXPECT_TRUE(ui->chklog->isEnabled());
    EXPECT_TRUE(ui->btnMOTD->isEnabled());
    // Both boxes were ticked before the switch to HaloPC; the way back enables them but does not
    // bring the old ticks back.
    EXPECT_EQ(platform::Value(ui->chkmotd), 0);
    EXPECT_EQ(platform::Value(ui->chklog), 0);
    EXPECT_EQ(main.Window()->windowTitle(),
              "Serevane - {HaloCE Init Mode} - Custom Background Loaded");
}

TEST_F(MainWindowTest, HaloPcModeClosesAnOpenMessageEditorAndOpensNoneWhenClosed) {
    form1& main = OpenMain();
    // First with no editor open: closing it for the mode switch must not load one as a side
    // effect.
    main.ui()->mnuEditPC->trigger();
    EXPECT_FALSE(editor::frmMOTD::instance().IsLoaded());

    // The button is disabled in HaloPC mode and click() on a disabled button does nothing, so
    // HaloCE mode has to come first.
    main.ui()->mnuEditCE->trigger();
    main.ui()->btnMOTD->click();
    editor::frmMOTD& motd = editor::frmMOTD::instance();
    ASSERT_TRUE(motd.IsLoaded());
    // Gives the editor text that would be lost, the situation in which a question might be
    // expected.
    QTest::keyClicks(motd.Control<QPlainTextEdit>("txtMOTD"), "unsaved");
    main.ui()->mnuEditPC->trigger();
    EXPECT_FALSE(motd.IsLoaded());
    EXPECT_TRUE(messages.Take().isEmpty()) << "closed without a question";

    // Runs deletions postponed with deleteLater() now, since the test does not return to an event
    // loop between closing and reopening.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    main.ui()->mnuEditCE->trigger();
    main.ui()->btnMOTD->click();
    ASSERT_TRUE(motd.IsLoaded());
    EXPECT_TRUE(motd.Control<QPlainTextEdit>("txtMOTD")->toPlainText().isEmpty());
}

TEST_F(MainWindowTest, EditModeStartsAgainInHaloCeAtTheNextLoad) {
    // Leaves the form in HaloPC mode, so a mode carried over from one load to the next would show
    // below.
    OpenMain().ui()->mnuEditPC->trigger();
    form1::instance().Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    form1& main = OpenMain();
    EXPECT_EQ(main.mode, "- {HaloCE Init Mode}");
    EXPECT_EQ(main.Window()->windowTitle(), "Serevane - {HaloCE Init Mode}");
    EXPECT_TRUE(main.ui()->mnuEditCE->isChecked());
    EXPECT_FALSE(main.ui()->mnuEditPC->isChecked());
    EXPECT_TRUE(main.ui()->chkmotd->isEnabled());
    EXPECT_TRUE(main.ui()->chklog->isEnabled());
    EXPECT_TRUE(main.ui()->btnMOTD->isEnabled());
}

TEST_F(MainWindowTest, AboutWindowIsOneInstanceAndStartsFreshAtEachOpening) {
    form1& main = OpenMain();
    editor::frmAbout& about = editor::frmAbout::instance();
    main.ui()->mnuAbout->trigger();
    ASSERT_TRUE(about.IsLoaded());
    // Kept to tell a window that was brought back from a newly built one.
    QWidget* window = about.Window();
    EXPECT_EQ(window->windowTitle(), "Serevane - About");
    const QString design = about.ui()->Text1->toPlainText();
    // 31 line ends with the last at the very end of the text: 31 lines, each of them closed.
    EXPECT_EQ(design.count(QLatin1Char('\n')), 31);
    EXPECT_TRUE(design.endsWith(QLatin1Char('\n')));

    // A mark that survives only if the text box is left alone: the second trigger must neither
    // build a new window nor fill the text again.
    about.ui()->Text1->appendPlainText("edited");
    main.ui()->mnuAbout->trigger();
    EXPECT_EQ(about.Window(), window) << "no second window";
    EXPECT_TRUE(about.ui()->Text1->toPlainText().endsWith("edited"));

    // Closing unloads the form, so the next opening starts from the design text and the mark is
    // gone.
    about.ui()->cmdClose->click();
    EXPECT_FALSE(about.IsLoaded());
    main.ui()->mnuAbout->trigger();
    EXPECT_EQ(about.ui()->Text1->toPlainText(), design);
}

// Checks chosen passages only, so the rest of the text can change without touching this test.
TEST_F(MainWindowTest, AboutTextHoldsItsParts) {
    OpenMain().ui()->mnuAbout->trigger();
    const QString text = editor::frmAbout::instance().ui()->Text1->toPlainText();
    EXPECT_TRUE(text.contains("Current Issues/Bugs:"));
    EXPECT_TRUE(text.contains("I would like to thank:"));
    EXPECT_TRUE(text.contains("-Added HaloPC/HaloCE Editing Mode switch"));
    EXPECT_TRUE(text.contains("Settings->Background->Revert Background"));
}

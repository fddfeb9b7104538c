#include "support/expected.h"
#include "support/window_test.h"

#include "platform/controls.h"
#include "script/lists.h"
#include "ui_form1.h"
#include "ui_frmAbout.h"
#include "ui_frmMOTD.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>

using namespace serevane;
using editor::form1;

namespace {

class MainWindowTest : public WindowTest {};

} // namespace

TEST_F(MainWindowTest, LoadStepLeavesTheStartState) {
    form1& main = OpenMain();
    Ui::form1* ui = main.ui();

    EXPECT_EQ(main.Window()->windowTitle(), "Serevane - {HaloCE Init Mode}");
    EXPECT_EQ(ui->Label19->text(), "V2.10 BETA");
    EXPECT_EQ(main.version, "V2.10 BETA");
    EXPECT_TRUE(ui->mnuEditCE->isChecked());
    EXPECT_FALSE(ui->mnuEditPC->isChecked());
    for (const char* name : kTeamKillControls) {
        QWidget* control = main.Control<QWidget>(name);
        ASSERT_TRUE(control) << name;
        EXPECT_FALSE(control->isEnabled()) << name;
        EXPECT_TRUE(control->isVisibleTo(main.Window())) << name;
    }
    for (QCheckBox* box : {ui->chktkban, ui->chkpass, ui->chkrcon, ui->chklog, ui->chkmotd})
        EXPECT_EQ(platform::Value(box), 0) << box->objectName().toStdString();
    for (QRadioButton* option : {ui->optTrue, ui->optTrueGame, ui->optFalse})
        EXPECT_FALSE(option->isChecked());
    EXPECT_EQ(ui->chkmotd->text(), "Add line to init.txt to use MOTD.txt\n"
                                   "(Requires init.txt to be re-generated to take effect)");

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
    EXPECT_EQ(ui->txtPass->echoMode(), QLineEdit::Password);
    EXPECT_EQ(ui->txtRcon->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(ui->txtPass->isEnabled());
    EXPECT_TRUE(ui->txtMapdebug->toPlainText().isEmpty());
    EXPECT_EQ(main.mapdebug, "");
    EXPECT_EQ(main.Maps, "");
    EXPECT_EQ(main.tkpenalty, "");
    EXPECT_EQ(ui->Label9->text(), "Enter a value between 1 and 40 in the mapcycle timeout area.");
}

TEST_F(MainWindowTest, ListsHoldTheBuiltInEntriesInOrderWithNoneSelected) {
    form1& main = OpenMain();
    const std::pair<const char*, const char*> shown[] = {
        {"cmboMap", "bloodgulch"}, {"cmboMode", "slayer"}, {"cmboMaxp", "16"},
        {"cmbotkban", "4"},        {"cmbocool", "m"},      {"cmbopenalty1", "m"},
        {"cmbopenalty2", "m"},     {"cmbopenalty3", "m"},  {"cmbopenalty4", "m"}};
    int total = 0;
    for (const script::BuiltInList& list : script::builtInLists()) {
        auto* combo = main.Control<QComboBox>(std::string(list.box).c_str());
        ASSERT_TRUE(combo) << list.box;
        ASSERT_EQ(combo->count(), static_cast<int>(list.entries.size())) << list.box;
        for (int i = 0; i < combo->count(); ++i)
            EXPECT_EQ(combo->itemText(i).toStdString(), list.entries[i]) << list.box;
        EXPECT_EQ(combo->currentIndex(), -1) << list.box;
        EXPECT_TRUE(combo->isEditable()) << list.box;
        total += combo->count();
    }
    EXPECT_EQ(total, 97);
    for (auto [name, text] : shown)
        EXPECT_EQ(main.Control<QComboBox>(name)->currentText(), text) << name;
}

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
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
}

TEST_F(MainWindowTest, TitleFollowsModeAndCustomBackground) {
    form1& main = OpenMain();
    struct Case {
        const char* mode;
        const char* custom;
        const char* title;
    };
    const Case cases[] = {
        {"- {HaloCE Init Mode}", "", "Serevane - {HaloCE Init Mode}"},
        {"- {HaloPC Init Mode}", "", "Serevane - {HaloPC Init Mode}"},
        {"- {HaloCE Init Mode}", " - Custom Background Loaded",
         "Serevane - {HaloCE Init Mode} - Custom Background Loaded"},
        {"- {HaloPC Init Mode}", " - Custom Background Loaded",
         "Serevane - {HaloPC Init Mode} - Custom Background Loaded"},
    };
    for (const Case& c : cases) {
        main.mode = c.mode;
        main.custom = c.custom;
        main.RebuildTitle();
        EXPECT_EQ(main.Window()->windowTitle(), c.title);
    }
}

TEST_F(MainWindowTest, HaloPcModeDisablesAndClearsAndHaloCeEnablesWithoutTicking) {
    form1& main = OpenMain();
    Ui::form1* ui = main.ui();
    platform::SetValue(ui->chkmotd, 1);
    platform::SetValue(ui->chklog, 1);
    main.custom = " - Custom Background Loaded";

    ui->mnuEditPC->trigger();
    EXPECT_TRUE(ui->mnuEditPC->isChecked());
    EXPECT_FALSE(ui->mnuEditCE->isChecked());
    for (QWidget* w : {static_cast<QWidget*>(ui->chkmotd), static_cast<QWidget*>(ui->chklog),
                       static_cast<QWidget*>(ui->btnMOTD)})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_EQ(platform::Value(ui->chkmotd), 0);
    EXPECT_EQ(platform::Value(ui->chklog), 0);
    EXPECT_EQ(main.Window()->windowTitle(),
              "Serevane - {HaloPC Init Mode} - Custom Background Loaded");

    ui->mnuEditPC->trigger(); // choosing it again leaves the same state
    EXPECT_TRUE(ui->mnuEditPC->isChecked());
    EXPECT_EQ(main.mode, "- {HaloPC Init Mode}");

    ui->mnuEditCE->trigger();
    EXPECT_TRUE(ui->mnuEditCE->isChecked());
    EXPECT_FALSE(ui->mnuEditPC->isChecked());
    EXPECT_TRUE(ui->chkmotd->isEnabled());
    EXPECT_TRUE(ui->chklog->isEnabled());
    EXPECT_TRUE(ui->btnMOTD->isEnabled());
    EXPECT_EQ(platform::Value(ui->chkmotd), 0);
    EXPECT_EQ(platform::Value(ui->chklog), 0);
    EXPECT_EQ(main.Window()->windowTitle(),
              "Serevane - {HaloCE Init Mode} - Custom Background Loaded");
}

TEST_F(MainWindowTest, HaloPcModeClosesAnOpenMessageEditorAndOpensNoneWhenClosed) {
    form1& main = OpenMain();
    main.ui()->mnuEditPC->trigger();
    EXPECT_FALSE(editor::frmMOTD::instance().IsLoaded());

    main.ui()->mnuEditCE->trigger();
    main.ui()->btnMOTD->click();
    ASSERT_TRUE(editor::frmMOTD::instance().IsLoaded());
    main.ui()->mnuEditPC->trigger();
    EXPECT_FALSE(editor::frmMOTD::instance().IsLoaded());
}

TEST_F(MainWindowTest, AboutWindowIsOneInstanceAndStartsFreshAtEachOpening) {
    form1& main = OpenMain();
    editor::frmAbout& about = editor::frmAbout::instance();
    main.ui()->mnuAbout->trigger();
    ASSERT_TRUE(about.IsLoaded());
    QWidget* window = about.Window();
    EXPECT_EQ(window->windowTitle(), "Serevane - About");
    const QString design = about.ui()->Text1->toPlainText();
    EXPECT_EQ(design.count(QLatin1Char('\n')), 31);
    EXPECT_TRUE(design.endsWith(QLatin1Char('\n')));

    about.ui()->Text1->appendPlainText("edited");
    main.ui()->mnuAbout->trigger();
    EXPECT_EQ(about.Window(), window) << "no second window";
    EXPECT_TRUE(about.ui()->Text1->toPlainText().endsWith("edited"));

    about.ui()->cmdClose->click();
    EXPECT_FALSE(about.IsLoaded());
    main.ui()->mnuAbout->trigger();
    EXPECT_EQ(about.ui()->Text1->toPlainText(), design);
}

TEST_F(MainWindowTest, AboutTextHoldsItsParts) {
    OpenMain().ui()->mnuAbout->trigger();
    const QString text = editor::frmAbout::instance().ui()->Text1->toPlainText();
    EXPECT_TRUE(text.contains("Current Issues/Bugs:"));
    EXPECT_TRUE(text.contains("I would like to thank:"));
    EXPECT_TRUE(text.contains("-Added HaloPC/HaloCE Editing Mode switch"));
    EXPECT_TRUE(text.contains("Settings->Background->Revert Background"));
}

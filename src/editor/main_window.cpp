/*
 * Sets up the main window and switches it between CE and PC mode. The constructor shares the
 * settings paths with the profile module, Wire connects controls to their handlers, and Form_Load
 * gives fields and lists their starting state. The title is derived from mode and custom, so a
 * change to either shows only after RebuildTitle.
 */
#include "editor/main_window.h"

#include "editor/about_window.h"
#include "editor/motd_editor.h"
#include "platform/controls.h"
#include "profile/ini_module.h"
#include "rules/shared_rules.h"
#include "ui_form1.h"
#include "wizard/wizard_window.h"

#include <QMainWindow>

// Resources live in a static library; they must be registered by name from the
// global namespace.
static void registerResources() {
    Q_INIT_RESOURCE(resources);
}

namespace serevane::editor {

using namespace platform;

form1::form1() : FormOf(WithMinimizeBox) {
    registerResources();
    // The Save and Load handlers put the chosen path only in these strings and then use
    // profile::inifile, so the binding must exist before either runs.
    profile::bindProfilePaths(&loadini, &save);
}

void form1::Wire() {
    Ui::form1* u = ui_.get();

    OnClick(u->mnuEditCE, [this] { mnuEditCE_Click(); });
    OnClick(u->mnuEditPC, [this] { mnuEditPC_Click(); });
    OnClick(u->mnuBGRevert, [this] { mnuBGRevert_Click(); });
    OnClick(u->mnuBgLoad, [this] { mnuBgLoad_Click(); });
    OnClick(u->mnuSettingsSave, [this] { mnuSettingsSave_Click(); });
    OnClick(u->mnuSettingsLoad, [this] { mnuSettingsLoad_Click(); });
    OnClick(u->mnuAbout, [this] { mnuAbout_Click(); });

    OnClick(u->btnView, [this] { btnView_Click(); });
    OnClick(u->cmdMapadd, [this] { cmdMapadd_Click(); });
    OnClick(u->btnMap, [this] { btnMap_Click(); });
    OnClick(u->btnGametype, [this] { btnGametype_Click(); });
    OnClick(u->btnWizard, [this] { btnWizard_Click(); });
    OnClick(u->btnMOTD, [this] { btnMOTD_Click(); });

    wireDigitOnlyBoxes();

    OnChange(u->cmboMaxp, [this] { cmboMaxp_Change(); });
    OnChange(u->txtCycle, [this] { txtCycle_Change(); });
    OnChange(u->txtgrace, [this] { txtgrace_Change(); });
    OnChange(u->txtMapdebug, [this] { txtMapdebug_Change(); });

    OnClick(u->chktkban, [this] { chktkban_Click(); });
    OnClick(u->cmbotkban, [this] { cmbotkban_Click(); });

    MakeOptionGroup({u->optTrue, u->optTrueGame, u->optFalse});
}

void form1::Form_Load() {
    // Also resets mode to CE and clears custom, but rebuilds the title only when a stored picture
    // loads.
    RestoreBackground();
    version = "V2.10 BETA";
    SetCaption(ui_->Label19, version);
    mapdebug.clear();
    rules::SetTeamKillEnabled(Window(), false);
    rules::FillBuiltInLists(Window());
    ui_->chkmotd->setText(ToQt("Add line to init.txt to use MOTD.txt\n"
                               "(Requires init.txt to be re-generated to take effect)"));
}

void form1::RebuildTitle() {
    // The parts carry their own separators: CE mode with a picture gives "Serevane - {HaloCE Init
    // Mode} - Custom Background Loaded".
    Window()->setWindowTitle(ToQt("Serevane " + mode + custom));
}

void form1::mnuEditCE_Click() {
    // Keep the two check marks in step with mode: mnuBgLoad_Click sets mode from them when a
    // picture fails to load.
    ui_->mnuEditPC->setChecked(false);
    ui_->mnuEditCE->setChecked(true);
    ui_->chkmotd->setEnabled(true);
    ui_->chklog->setEnabled(true);
    ui_->btnMOTD->setEnabled(true);
    mode = kModeCE;
    RebuildTitle();
}

void form1::mnuEditPC_Click() {
    ui_->mnuEditPC->setChecked(true);
    ui_->mnuEditCE->setChecked(false);
    ui_->chkmotd->setEnabled(false);
    ui_->chklog->setEnabled(false);
    ui_->btnMOTD->setEnabled(false);
    // Saving settings reads the ticks even from disabled boxes, so they are cleared here;
    // returning to CE mode does not restore them.
    SetValue(ui_->chkmotd, 0);
    SetValue(ui_->chklog, 0);
    mode = kModePC;
    RebuildTitle();
    frmMOTD::instance().Unload();
}

void form1::mnuAbout_Click() {
    frmAbout::instance().Show();
}

void form1::btnWizard_Click() {
    wizard::Form3::instance().Show();
}

void form1::btnMOTD_Click() {
    frmMOTD::instance().Show();
}

} // namespace serevane::editor

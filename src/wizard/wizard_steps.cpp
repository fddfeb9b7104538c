#include "wizard/wizard_window.h"

#include "platform/controls.h"
#include "platform/message_box.h"
#include "rules/shared_rules.h"
#include "script/generator.h"
#include "script/script.h"
#include "ui_Form3.h"

namespace serevane::wizard {

using namespace platform;

void Form3::chkpass_Click() {
    setPasswordBox(ui_->txtPass, Value(ui_->chkpass) == 1);
}
void Form3::chkrcon_Click() {
    setPasswordBox(ui_->txtRcon, Value(ui_->chkrcon) == 1);
}

void Form3::command1_Click() {
    const std::string players = Text(ui_->cmboMaxp);
    if (players.empty()) {
        MsgBox(ToQt(std::string(script::kNoMaxPlayers)));
        return;
    }
    maxp = script::maxPlayersLine(players);
    ui_->frmOne->hide();
    ui_->frmTwo->show();
}

void Form3::cmdMapadd_Click() {
    rules::AppendMapCycle(Window(), mapdebug);
}
void Form3::txtMapdebug_Change() {
    mapdebug = Text(ui_->txtMapdebug);
}

void Form3::Command3_Click() {
    ui_->frmOne->show();
    ui_->frmTwo->hide();
}

void Form3::command2_Click() {
    ui_->frmTwo->hide();
    ui_->frmThree->show();
}

void Form3::chktkban_Click() {
    const bool on = Value(ui_->chktkban) == 1;
    rules::SetTeamKillEnabled(Window(), on);
    ui_->txtpressnxt->setVisible(!on);
}

void Form3::cmbotkban_Click() {
    rules::ShowPenaltyRows(Window(), Text(ui_->cmbotkban));
}

void Form3::Command5_Click() {
    ui_->frmThree->hide();
    ui_->frmTwo->show();
}

void Form3::Command4_Click() {
    ui_->frmThree->hide();
    ui_->frmFour->show();
}

void Form3::command7_Click() {
    ui_->frmThree->show();
    ui_->frmFour->hide();
}

void Form3::command8_Click() {
    ui_->frmFive->hide();
    ui_->frmOne->show();
}

} // namespace serevane::wizard

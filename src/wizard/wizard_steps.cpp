#include "wizard/wizard_window.h"

#include "editor/shared_rules.h"
#include "platform/controls.h"
#include "platform/message_box.h"
#include "script/generator.h"
#include "script/script.h"
#include "ui_Form3.h"

namespace serevane::wizard {

using namespace platform;

// Hiding a step leaves the focus on its button, where further keys go nowhere
// or run the hidden button again.
void Form3::focusStep(QWidget* step) {
    QWidget* window = Window();
    for (QWidget* w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain()) {
        if (step->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() &&
            w->isVisibleTo(window)) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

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
    focusStep(ui_->frmTwo);
}

void Form3::cmdMapadd_Click() {
    editor::AppendMapCycle(Window(), mapdebug);
}
void Form3::txtMapdebug_Change() {
    mapdebug = Text(ui_->txtMapdebug);
}

void Form3::Command3_Click() {
    ui_->frmOne->show();
    ui_->frmTwo->hide();
    focusStep(ui_->frmOne);
}

void Form3::command2_Click() {
    ui_->frmTwo->hide();
    ui_->frmThree->show();
    focusStep(ui_->frmThree);
}

void Form3::chktkban_Click() {
    const bool on = Value(ui_->chktkban) == 1;
    editor::SetTeamKillEnabled(Window(), on);
    ui_->txtpressnxt->setVisible(!on);
}

void Form3::cmbotkban_Click() {
    editor::ShowPenaltyRows(Window(), Text(ui_->cmbotkban));
}

void Form3::Command5_Click() {
    ui_->frmThree->hide();
    ui_->frmTwo->show();
    focusStep(ui_->frmTwo);
}

void Form3::Command4_Click() {
    ui_->frmThree->hide();
    ui_->frmFour->show();
    focusStep(ui_->frmFour);
}

void Form3::command7_Click() {
    ui_->frmThree->show();
    ui_->frmFour->hide();
    focusStep(ui_->frmThree);
}

void Form3::command8_Click() {
    ui_->frmFive->hide();
    ui_->frmOne->show();
    focusStep(ui_->frmOne);
}

} // namespace serevane::wizard

#include "wizard/wizard_window.h"

#include "platform/controls.h"
#include "platform/message_box.h"
#include "rules/shared_rules.h"
#include "script/generator.h"
#include "script/script.h"
#include "ui_Form3.h"

namespace serevane::wizard {

using namespace platform;

QWidget* Form3::showStep(int step) {
    QWidget* const steps[] = {ui_->frmOne, ui_->frmTwo, ui_->frmThree, ui_->frmFour, ui_->frmFive};
    for (int other = 1; other <= 5; ++other)
        if (other != step)
            steps[other - 1]->hide();
    steps[step - 1]->show();
    return steps[step - 1];
}

void Form3::goToStep(int step) {
    focusStep(showStep(step));
}

// Hiding a step leaves the focus on its button, where further keys go nowhere
// or run the hidden button again.
void Form3::focusStep(const QWidget* shown) {
    QWidget* window = Window();
    for (QWidget* w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain()) {
        if (shown->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() &&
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
    goToStep(2);
}

void Form3::cmdMapadd_Click() {
    rules::AppendMapCycle(Window(), mapdebug);
}
void Form3::txtMapdebug_Change() {
    mapdebug = Text(ui_->txtMapdebug);
}

void Form3::Command3_Click() {
    goToStep(1);
}

void Form3::command2_Click() {
    goToStep(3);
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
    goToStep(2);
}

void Form3::Command4_Click() {
    goToStep(4);
}

void Form3::command7_Click() {
    goToStep(3);
}

void Form3::command8_Click() {
    goToStep(1);
}

} // namespace serevane::wizard

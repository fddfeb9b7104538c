#include "wizard/wizard_window.h"

#include "platform/controls.h"
#include "platform/message_box.h"
#include "rules/shared_rules.h"
#include "script/generator.h"
#include "script/script.h"
#include "ui_Form3.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace serevane::wizard {

using namespace platform;

namespace {

// The step each step button shows (command1 and Command6 once their checks pass).
constexpr std::pair<const char*, int> kStepShownBy[] = {
    {"command1", 2}, {"Command3", 1}, {"command2", 3}, {"Command5", 2},
    {"Command4", 4}, {"command7", 3}, {"Command6", 5}, {"command8", 1},
};

} // namespace

QWidget* Form3::showStep(int step) {
    QWidget* const steps[] = {ui_->frmOne, ui_->frmTwo, ui_->frmThree, ui_->frmFour, ui_->frmFive};
    for (int other = 1; other <= 5; ++other)
        if (other != step)
            steps[other - 1]->hide();
    steps[step - 1]->show();
    return steps[step - 1];
}

void Form3::showStepOf(const QAbstractButton* button) {
    const auto* entry =
        std::find_if(std::begin(kStepShownBy), std::end(kStepShownBy),
                     [button](const auto& e) { return button->objectName() == e.first; });
    Q_ASSERT_X(entry != std::end(kStepShownBy), "showStepOf", "not a step button");
    if (entry == std::end(kStepShownBy))
        return;
    focusStep(showStep(entry->second));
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
    showStepOf(ui_->command1);
}

void Form3::cmdMapadd_Click() {
    rules::AppendMapCycle(Window(), mapdebug);
}
void Form3::txtMapdebug_Change() {
    mapdebug = Text(ui_->txtMapdebug);
}

void Form3::Command3_Click() {
    showStepOf(ui_->Command3);
}

void Form3::command2_Click() {
    showStepOf(ui_->command2);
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
    showStepOf(ui_->Command5);
}

void Form3::Command4_Click() {
    showStepOf(ui_->Command4);
}

void Form3::command7_Click() {
    showStepOf(ui_->command7);
}

void Form3::command8_Click() {
    showStepOf(ui_->command8);
}

} // namespace serevane::wizard

#include "editor/main_window.h"

#include "platform/controls.h"
#include "rules/shared_rules.h"
#include "ui_form1.h"

#include <QCheckBox>
#include <QComboBox>

namespace serevane::editor {

// The greyed state, which only code can set, counts as off.
void form1::chktkban_Click() {
    rules::SetTeamKillEnabled(Window(), platform::Value(ui_->chktkban) == 1);
}

void form1::cmbotkban_Click() {
    rules::ShowPenaltyRows(Window(), platform::Text(ui_->cmbotkban));
}

} // namespace serevane::editor

#include "wizard/wizard_window.h"

#include "platform/controls.h"
#include "platform/message_box.h"
#include "rules/shared_rules.h"
#include "script/generator.h"
#include "ui_Form3.h"

namespace serevane::wizard {

using namespace platform;

void Form3::Command6_Click() {
    const std::optional<std::string> failed =
        script::generate(rules::ReadGenerationInput(Window()), *this, script::Flavor::Wizard);
    if (failed) {
        MsgBox(ToQt(*failed));
        return;
    }
    // Replaces the whole text, edits of an earlier generation included.
    SetText(ui_->txtCode, script::assemble(Text(ui_->txtSname), *this));
    goToStep(5);
}

void Form3::Command9_Click() {
    rules::SaveTextDialog(diag, QStringLiteral("init.txt"), QStringLiteral("Save init.txt"),
                          ui_->txtCode);
}

} // namespace serevane::wizard

#include "editor/main_window.h"

#include "editor/code_preview.h"
#include "platform/controls.h"
#include "platform/message_box.h"
#include "rules/shared_rules.h"
#include "script/generator.h"
#include "ui_form1.h"

namespace serevane::editor {

void form1::btnView_Click() {
    const std::optional<std::string> failed =
        script::generate(rules::ReadGenerationInput(Window()), *this, script::Flavor::MainWindow);
    if (failed) {
        platform::MsgBox(platform::ToQt(*failed));
        return;
    }
    // Loading assembles the script only when the preview is not open already, so
    // the operator's edits in an open preview survive another click.
    form2& preview = form2::instance();
    preview.Load();
    preview.Window()->setEnabled(true);
    preview.Show();
}

} // namespace serevane::editor

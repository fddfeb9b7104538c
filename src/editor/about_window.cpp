/*
 * Connects the About window's Close button to a handler that unloads the window, its only action.
 */
#include "editor/about_window.h"

#include "platform/controls.h"
#include "ui_frmAbout.h"

namespace serevane::editor {

frmAbout::frmAbout() : FormOf(WithoutMinimizeBox) {}

void frmAbout::Wire() {
    platform::OnClick(ui_->cmdClose, [this] { cmdClose_Click(); });
}

void frmAbout::cmdClose_Click() {
    Unload();
}

} // namespace serevane::editor

#include "editor/motd_editor.h"

#include "platform/controls.h"
#include "ui_frmMOTD.h"

namespace serevane::editor {

frmMOTD& frmMOTD::instance() {
    static frmMOTD window;
    return window;
}

frmMOTD::frmMOTD() = default;
frmMOTD::~frmMOTD() = default;

QWidget* frmMOTD::Build() {
    auto* window = new QWidget;
    ui_ = std::make_unique<Ui::frmMOTD>();
    ui_->setupUi(window);
    platform::FixWindowSize(window, window, 374, 157, false);
    return window;
}

void frmMOTD::Form_Load() {}
void frmMOTD::Unloaded() { ui_.reset(); }
void frmMOTD::txtMOTD_Change() {}
void frmMOTD::chkmotd_Click() {}
void frmMOTD::cmdSave_Click() {}

} // namespace serevane::editor

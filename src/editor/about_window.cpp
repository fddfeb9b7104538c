#include "editor/about_window.h"

#include "platform/controls.h"
#include "ui_frmAbout.h"

namespace serevane::editor {

frmAbout& frmAbout::instance() {
    static frmAbout window;
    return window;
}

frmAbout::frmAbout() = default;
frmAbout::~frmAbout() = default;

QWidget* frmAbout::Build() {
    auto* window = new QWidget;
    ui_ = std::make_unique<Ui::frmAbout>();
    ui_->setupUi(window);
    platform::FixWindowSize(window, window, 473, 216, false);
    platform::OnClick(ui_->cmdClose, [this] { cmdClose_Click(); });
    return window;
}

void frmAbout::Unloaded() {
    ui_.reset();
}

void frmAbout::cmdClose_Click() {
    Unload();
}

} // namespace serevane::editor

/*
 * Connects the wizard form's controls to its step handlers and prepares the form when it loads.
 * Wire routes each signal to a member function that does the work. Form_Load places and paints the
 * window, then empties the variables before it sets any control, because setting a tick can run a
 * handler that uses them. Showing step 1 comes last.
 */
#include "wizard/wizard_window.h"

#include "editor/main_window.h"
#include "platform/controls.h"
#include "rules/shared_rules.h"
#include "ui_Form3.h"

#include <QGuiApplication>
#include <QPalette>
#include <QScreen>

#include <algorithm>

namespace serevane::wizard {

using namespace platform;

namespace {
constexpr int kTop = 40;
} // namespace

Form3::Form3() : FormOf(WithoutMinimizeBox) {}

// Always the same place, centred near the top, wherever the window system
// would have put it.
void Form3::placeOnScreen(QWidget* window) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen the window stays where it is.
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // On an area 1920 wide starting at 0, a window 600 wide gets x = 660. One wider than the area
    // gets the area's left edge, because the negative half-difference becomes 0.
    window->move(area.x() + std::max(0, (area.width() - window->width()) / 2), area.y() + kTop);
}

void Form3::Wire() {
    Ui::Form3* u = ui_.get();

    OnClick(u->chkpass, [this] { chkpass_Click(); });
    OnClick(u->chkrcon, [this] { chkrcon_Click(); });
    OnClick(u->command1, [this] { command1_Click(); });

    OnClick(u->cmdMapadd, [this] { cmdMapadd_Click(); });
    OnChange(u->txtMapdebug, [this] { txtMapdebug_Change(); });
    OnClick(u->Command3, [this] { Command3_Click(); });
    OnClick(u->command2, [this] { command2_Click(); });

    OnClick(u->chktkban, [this] { chktkban_Click(); });
    OnClick(u->cmbotkban, [this] { cmbotkban_Click(); });
    OnClick(u->Command5, [this] { Command5_Click(); });
    OnClick(u->Command4, [this] { Command4_Click(); });

    MakeOptionGroup({u->optTrue, u->optTrueGame, u->optFalse});
    OnClick(u->command7, [this] { command7_Click(); });
    OnClick(u->Command6, [this] { Command6_Click(); });

    OnClick(u->command8, [this] { command8_Click(); });
    OnClick(u->Command9, [this] { Command9_Click(); });
}

void Form3::Form_Load() {
    QWidget* window = Window();
    placeOnScreen(window);
    QPalette palette = window->palette();
    // A pixmap brush tiles, so a window larger than the picture repeats it.
    palette.setBrush(QPalette::Window, QBrush(ui_->img1->pixmap()));
    window->setPalette(palette);
    window->setAutoFillBackground(true);

    // Every opening starts with all the wizard's variables empty.
    ResetVariables();

    SetCaption(ui_->Label2, editor::form1::instance().version);
    rules::FillBuiltInLists(window);

    setPasswordBox(ui_->txtRcon, false);
    setPasswordBox(ui_->txtPass, false);

    // Its Click runs the autoban rule here, before the steps are set.
    SetValue(ui_->chktkban, 1);

    showStep(1);
}

// Switching either way replaces the text, so a typed password does not survive unticking and
// ticking again.
void Form3::setPasswordBox(QLineEdit* box, bool on) {
    box->setEnabled(on);
    box->setEchoMode(on ? QLineEdit::Password : QLineEdit::Normal);
    SetText(box, on ? std::string() : std::string("N/A"));
}

} // namespace serevane::wizard

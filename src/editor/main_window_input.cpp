#include "editor/main_window.h"

#include "platform/controls.h"
#include "platform/message_box.h"
#include "script/number.h"
#include "ui_form1.h"

#include <QComboBox>
#include <QLineEdit>

namespace serevane::editor {

using namespace platform;

namespace {

constexpr int kBackspace = 8;

// The boxes that take digits only, each with its KeyPress handler.
struct DigitOnlyBox {
    const char* name;
    int (form1::*keyPress)(int);
};
constexpr DigitOnlyBox kDigitOnlyBoxes[] = {
    {"cmboMaxp", &form1::cmboMaxp_KeyPress},       {"cmbotkban", &form1::cmbotkban_KeyPress},
    {"txtbanpoint", &form1::txtbanpoint_KeyPress}, {"txtcool", &form1::txtcool_KeyPress},
    {"txtCycle", &form1::txtCycle_KeyPress},       {"txtgrace", &form1::txtgrace_KeyPress},
    {"txtpenalty1", &form1::txtpenalty1_KeyPress}, {"txtpenalty2", &form1::txtpenalty2_KeyPress},
    {"txtpenalty3", &form1::txtpenalty3_KeyPress}, {"txtpenalty4", &form1::txtpenalty4_KeyPress},
};

// A text the guard leaves alone: a number within the bound, or an empty box,
// which the operator is still filling in.
bool withinBound(const std::string& text, double bound) {
    if (text.empty())
        return true;
    const std::optional<double> value = script::readNumber(text);
    return value && *value <= bound;
}

} // namespace

void form1::wireDigitOnlyBoxes() {
    for (const DigitOnlyBox& digitOnly : kDigitOnlyBoxes) {
        QWidget* control = ui_->frmeMain->findChild<QWidget*>(QString::fromLatin1(digitOnly.name));
        auto handler = [this, keyPress = digitOnly.keyPress](int k) {
            return (this->*keyPress)(k);
        };
        if (auto* combo = qobject_cast<QComboBox*>(control))
            OnKeyPress(combo, handler);
        else if (auto* box = qobject_cast<QLineEdit*>(control))
            OnKeyPress(box, handler);
        else
            Q_ASSERT_X(false, "wireDigitOnlyBoxes", digitOnly.name);
    }
}

int form1::DigitFilter(QLineEdit* box, int keyAscii) {
    if (keyAscii == '0') {
        // Setting the text raises Change, so a guard may already have corrected
        // it; the caret goes to the end of whatever stands there now.
        SetText(box, Text(box) + "0");
        SetCaretToEnd(box);
    }
    if ((keyAscii >= '1' && keyAscii <= '9') || keyAscii == kBackspace)
        return keyAscii;
    return 0;
}

int form1::cmboMaxp_KeyPress(int keyAscii) {
    return DigitFilter(ui_->cmboMaxp->lineEdit(), keyAscii);
}
int form1::cmbotkban_KeyPress(int keyAscii) {
    return DigitFilter(ui_->cmbotkban->lineEdit(), keyAscii);
}
int form1::txtbanpoint_KeyPress(int keyAscii) {
    return DigitFilter(ui_->txtbanpoint, keyAscii);
}
int form1::txtcool_KeyPress(int keyAscii) {
    return DigitFilter(ui_->txtcool, keyAscii);
}
int form1::txtCycle_KeyPress(int keyAscii) {
    return DigitFilter(ui_->txtCycle, keyAscii);
}
int form1::txtgrace_KeyPress(int keyAscii) {
    return DigitFilter(ui_->txtgrace, keyAscii);
}
int form1::txtpenalty1_KeyPress(int keyAscii) {
    return DigitFilter(ui_->txtpenalty1, keyAscii);
}
int form1::txtpenalty2_KeyPress(int keyAscii) {
    return DigitFilter(ui_->txtpenalty2, keyAscii);
}
int form1::txtpenalty3_KeyPress(int keyAscii) {
    return DigitFilter(ui_->txtpenalty3, keyAscii);
}
int form1::txtpenalty4_KeyPress(int keyAscii) {
    return DigitFilter(ui_->txtpenalty4, keyAscii);
}

// Each correction raises Change again; the nested run finds the corrected
// value within bounds and does nothing, so one change shows one message at most.
void form1::cmboMaxp_Change() {
    QComboBox* box = ui_->cmboMaxp;
    if (Text(box) == "0") {
        MsgBox(QStringLiteral("Error: Player value too small"));
        SetText(box, "2");
    }
    if (withinBound(Text(box), 16))
        return;
    MsgBox(QStringLiteral("Error: Player value too large"));
    SetText(box, "16");
}

void form1::txtCycle_Change() {
    QLineEdit* box = ui_->txtCycle;
    if (withinBound(Text(box), 40))
        return;
    MsgBox(QStringLiteral("Error: Mapcycle Timeout value too large"));
    SetText(box, "40");
}

void form1::txtgrace_Change() {}

} // namespace serevane::editor

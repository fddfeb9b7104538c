#include "editor/motd_editor.h"

#include "editor/main_window.h"
#include "platform/controls.h"
#include "rules/shared_rules.h"
#include "ui_form1.h"
#include "ui_frmMOTD.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace serevane::editor {

using namespace platform;

namespace {

constexpr int kLimit = 236;

bool isLineBreak(QChar c) {
    return c == QChar::ParagraphSeparator || c == QChar::LineSeparator || c == QLatin1Char('\n');
}

// Characters as motd.txt holds them: a line break is CR LF, two characters.
int characterCount(const QString& text) {
    int count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        count += isLineBreak(text[i]) ? 2 : 1;
    }
    return count;
}

// Keeps a multi-line box within the limit, however the text comes in (typing, pasting,
// dropping, code): what an edit adds beyond it is cut from the end of the added text before any
// Change handler sees the text, and the cut joins the edit's own undo step. Must be made before
// the box's Change handlers are wired, so that it runs first.
class LengthLimit : public QObject {
  public:
    LengthLimit(QPlainTextEdit* box, int limit) : QObject(box), box_(box), limit_(limit) {
        connect(box->document(), &QTextDocument::contentsChange, this,
                [this](int position, int, int added) {
                    changeStart_ = position;
                    changeEnd_ = position + added;
                });
        connect(box, &QPlainTextEdit::textChanged, this, [this] { enforce(); });
    }

  private:
    void enforce() {
        QTextDocument* doc = box_->document();
        int excess = characterCount(doc->toPlainText()) - limit_;
        if (excess <= 0)
            return;
        const int last = doc->characterCount() - 1; // the closing separator is no text
        int end = std::clamp(changeEnd_, 0, last);
        int start = std::clamp(changeStart_, 0, end);
        if (end == start) {
            start = 0;
            end = last;
        }
        int cut = end;
        while (excess > 0 && cut > start) {
            const QChar c = doc->characterAt(cut - 1);
            const bool pair = c.isLowSurrogate() && cut - 1 > start &&
                              doc->characterAt(cut - 2).isHighSurrogate();
            excess -= isLineBreak(c) ? 2 : 1;
            cut -= pair ? 2 : 1;
        }
        QTextCursor cursor(doc);
        cursor.setPosition(cut);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        const QSignalBlocker quiet(box_);
        cursor.joinPreviousEditBlock();
        cursor.removeSelectedText();
        cursor.endEditBlock();
    }

    QPlainTextEdit* box_;
    int limit_;
    int changeStart_ = 0;
    int changeEnd_ = 0;
};

std::string countCaption(int used) {
    return "You have used " + std::to_string(used) + " characters out of " +
           std::to_string(kLimit) + ".";
}

QCheckBox* mainMotdBox() {
    Ui::form1* main = form1::instance().ui();
    return main ? main->chkmotd : nullptr;
}

} // namespace

frmMOTD::frmMOTD() : FormOf(WithoutMinimizeBox) {}

void frmMOTD::Wire() {
    new LengthLimit(ui_->txtMOTD, kLimit);
    OnChange(ui_->txtMOTD, [this] { txtMOTD_Change(); });
    OnClick(ui_->chkmotd, [this] { chkmotd_Click(); });
    OnClick(ui_->cmdSave, [this] { cmdSave_Click(); });
}

void frmMOTD::Form_Load() {
    if (QCheckBox* main = mainMotdBox())
        SetValue(ui_->chkmotd, Value(main));
    SetCaption(ui_->lblCharCount, countCaption(0));
}

void frmMOTD::txtMOTD_Change() {
    SetCaption(ui_->lblCharCount,
               countCaption(characterCount(ui_->txtMOTD->document()->toPlainText())));
}

void frmMOTD::chkmotd_Click() {
    if (QCheckBox* main = mainMotdBox())
        SetValue(main, Value(ui_->chkmotd));
}

void frmMOTD::cmdSave_Click() {
    rules::SaveTextDialog(diag, QStringLiteral("motd.txt"), QStringLiteral("Save motd.txt"),
                          ui_->txtMOTD);
}

} // namespace serevane::editor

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
#include <utility>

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
// dropping, committing, code): what an edit adds beyond it is cut from the end of the added
// text before any Change handler sees the text, and the cut joins the edit's own undo step.
// Must be made before the box's Change handlers are wired, so that it runs first.
class LengthLimit : public QObject {
  public:
    LengthLimit(QPlainTextEdit* box, int limit)
        : QObject(box), box_(box), limit_(limit), before_(box->document()->toRawText()) {
        connect(box, &QPlainTextEdit::textChanged, this, [this] { enforce(); });
    }

  private:
    void enforce() {
        QTextDocument* doc = box_->document();
        const QString now = doc->toRawText(); // one character per document position
        const QString before = std::exchange(before_, now);
        int excess = characterCount(now) - limit_;
        if (excess <= 0)
            return;
        auto [start, end] = added(before, now);
        if (end <= start) {
            start = 0;
            end = now.size();
        }
        qsizetype cut = end;
        while (excess > 0 && cut > start) {
            const QChar c = now[cut - 1];
            const bool pair =
                c.isLowSurrogate() && cut - 1 > start && now[cut - 2].isHighSurrogate();
            excess -= isLineBreak(c) ? 2 : 1;
            cut -= pair ? 2 : 1;
        }
        QTextCursor cursor(doc);
        cursor.setPosition(static_cast<int>(cut));
        cursor.setPosition(static_cast<int>(end), QTextCursor::KeepAnchor);
        const QSignalBlocker quiet(box_);
        cursor.joinPreviousEditBlock();
        cursor.removeSelectedText();
        cursor.endEditBlock();
        before_ = doc->toRawText();
    }

    // The part of `now` that the edit put in place of a part of `before`, found by comparing
    // the two, since Qt reports a paste at the start of the text as a change of all of it.
    // Neither end falls between the two halves of a character outside the Basic Plane.
    static std::pair<qsizetype, qsizetype> added(const QString& before, const QString& now) {
        const qsizetype shorter = std::min(before.size(), now.size());
        qsizetype start = 0;
        while (start < shorter && before[start] == now[start])
            ++start;
        if (start > 0 && start < now.size() && now[start].isLowSurrogate())
            --start;
        qsizetype same = 0;
        while (same < shorter - start &&
               before[before.size() - 1 - same] == now[now.size() - 1 - same])
            ++same;
        if (same > 0 && now[now.size() - same].isLowSurrogate())
            --same;
        return {start, now.size() - same};
    }

    QPlainTextEdit* box_;
    int limit_;
    QString before_;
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

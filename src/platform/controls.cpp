#include "platform/controls.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTextDocument>

namespace serevane::platform {

std::string ToStd(const QString& text) {
    return text.toStdString();
}
QString ToQt(const std::string& text) {
    return QString::fromStdString(text);
}

namespace {

// The document's own text, so that a no-break space stays one (toPlainText makes it a
// blank); only the breaks between lines (Enter, Shift+Enter) become CR LF.
QString toCrLf(const QString& raw) {
    QString text;
    text.reserve(raw.size());
    for (const QChar c : raw) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            text += QStringLiteral("\r\n");
        else
            text += c;
    }
    return text;
}

QString fromCrLf(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace

std::string Text(const QLineEdit* box) {
    return ToStd(box->text());
}
std::string Text(const QComboBox* box) {
    return ToStd(box->currentText());
}
std::string Text(const QPlainTextEdit* box) {
    return ToStd(toCrLf(box->document()->toRawText()));
}
std::string ControlText(const QWidget* control) {
    if (auto* box = qobject_cast<const QLineEdit*>(control))
        return Text(box);
    if (auto* box = qobject_cast<const QComboBox*>(control))
        return Text(box);
    auto* box = qobject_cast<const QPlainTextEdit*>(control);
    Q_ASSERT_X(box, "ControlText", "not a text box, combo box or multi-line box");
    return box ? Text(box) : std::string();
}
std::string Caption(const QLabel* label) {
    return ToStd(label->text());
}

void SetText(QLineEdit* box, const std::string& text) {
    box->setText(ToQt(text));
}

void SetText(QComboBox* box, const std::string& text) {
    if (box->isEditable())
        box->setEditText(ToQt(text));
    else
        box->setCurrentIndex(box->findText(ToQt(text), Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void SetText(QPlainTextEdit* box, const std::string& text) {
    box->setPlainText(fromCrLf(ToQt(text)));
}

void SetCaption(QLabel* label, const std::string& text) {
    label->setText(ToQt(text));
}

void SetCaretToEnd(QLineEdit* box) {
    box->deselect();
    box->setCursorPosition(static_cast<int>(box->text().size()));
}

void SetCaretToEnd(QComboBox* box) {
    if (box->lineEdit())
        SetCaretToEnd(box->lineEdit());
}

int Value(const QCheckBox* box) {
    switch (box->checkState()) {
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    default:
        return 0;
    }
}

void SetValue(QCheckBox* box, int value) {
    if (value == 2)
        box->setTristate(true);
    box->setCheckState(value == 1   ? Qt::Checked
                       : value == 2 ? Qt::PartiallyChecked
                                    : Qt::Unchecked);
}

void AppendItems(QComboBox* box, const std::vector<std::string>& items) {
    const QSignalBlocker quiet(box);
    const QString shown = box->currentText();
    const int picked = box->currentIndex();
    for (const std::string& item : items)
        box->addItem(ToQt(item));
    // Qt picks the first item of an empty list by itself; the program never does.
    box->setCurrentIndex(picked);
    if (box->isEditable())
        box->setEditText(shown);
}

void AppendItem(QComboBox* box, const std::string& item) {
    AppendItems(box, {item});
}

void OnChange(QLineEdit* box, std::function<void()> handler) {
    QObject::connect(box, &QLineEdit::textChanged, box, [h = std::move(handler)] { h(); });
}

void OnChange(QComboBox* box, std::function<void()> handler) {
    if (box->isEditable())
        QObject::connect(box, &QComboBox::editTextChanged, box, [h = std::move(handler)] { h(); });
    else
        QObject::connect(box, &QComboBox::currentTextChanged, box,
                         [h = std::move(handler)] { h(); });
}

void OnChange(QPlainTextEdit* box, std::function<void()> handler) {
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [h = std::move(handler)] { h(); });
}

void OnClick(QCheckBox* box, std::function<void()> handler) {
    QObject::connect(box, &QCheckBox::stateChanged, box, [h = std::move(handler)] { h(); });
}

void OnClick(QComboBox* box, std::function<void()> handler) {
    QObject::connect(box, &QComboBox::activated, box, [h = std::move(handler)] { h(); });
}

void OnClick(QAbstractButton* button, std::function<void()> handler) {
    // Outside a dialog Qt leaves Enter on a push button alone; Windows clicks it.
    if (auto* push = qobject_cast<QPushButton*>(button))
        push->setAutoDefault(true);
    QObject::connect(button, &QAbstractButton::clicked, button, [h = std::move(handler)] { h(); });
}

void OnClick(QAction* item, std::function<void()> handler) {
    QObject::connect(item, &QAction::triggered, item, [h = std::move(handler)] { h(); });
}

namespace {

constexpr int kTypesNothing = -1; // the key keeps its usual effect
constexpr int kSwallowed = -2;    // the key neither types nor acts

constexpr int kBackspace = 8;
constexpr int kCtrlBackspace = 127; // what the Windows edit control types for it

// The character code a key press types. X11 gives a key pressed with Alt or Meta
// its character, and Ctrl with a digit or a sign that character too; Windows
// types nothing for the latter, so neither does the program. Ctrl+Alt is how
// Windows reports AltGr, which types the layout's character.
int typedCode(const QKeyEvent* event) {
    const int key = event->key();
    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool control = (mods & Qt::ControlModifier) && !(mods & Qt::AltModifier);
    switch (key) {
    case Qt::Key_Backspace:
        // X11 gives Ctrl+Backspace the text of Backspace.
        return control ? kCtrlBackspace : kBackspace;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return kTypesNothing; // moves the focus
    default:
        break;
    }
    if (control && key >= Qt::Key_A && key <= Qt::Key_Z)
        return key - Qt::Key_A + 1;
    const QString text = event->text();
    if (text.isEmpty())
        return kTypesNothing;
    const char32_t code = text.toUcs4().value(0);
    if (code == 127)
        return kTypesNothing; // Delete keeps its effect
    // X11 types NUL for Ctrl+Space and Ctrl+2.
    if (code == 0 || (control && code >= 32))
        return kSwallowed;
    return static_cast<int>(code);
}

class KeyPressFilter : public QObject {
  public:
    KeyPressFilter(QLineEdit* edit, QObject* owner, KeyPressHandler handler)
        : QObject(owner), edit_(edit), handler_(std::move(handler)) {}

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::InputMethod && !forwarding_) {
            commit(*static_cast<QInputMethodEvent*>(event));
            return true;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const int code = typedCode(key);
        if (code == kTypesNothing)
            return false;
        if (code == kSwallowed)
            return true;
        const int result = handler_(code);
        // Qt's box does nothing for Ctrl+H, which Windows types as Backspace.
        if (result == code && !(code == kBackspace && key->key() != Qt::Key_Backspace))
            return false;
        if (result != 0)
            type(result);
        return true;
    }

  private:
    // An input method hands over whole characters without key presses (a dead key or
    // a compose sequence, an IBus or Fcitx commit): each goes through the handler as
    // if typed. The text being composed is not shown, since the box takes only what
    // the handler lets through; a removal next to the caret that the input method
    // asks for is done.
    void commit(const QInputMethodEvent& event) {
        if (event.replacementLength() > 0) {
            QInputMethodEvent removal;
            removal.setCommitString(QString(), event.replacementStart(), event.replacementLength());
            forwarding_ = true;
            QCoreApplication::sendEvent(edit_, &removal);
            forwarding_ = false;
        }
        for (const char32_t c : event.commitString().toUcs4()) {
            const int result = handler_(static_cast<int>(c));
            if (result != 0)
                type(result);
        }
    }

    void type(int code) {
        if (code == kBackspace) {
            edit_->backspace();
            return;
        }
        const char32_t c = static_cast<char32_t>(code);
        edit_->insert(QString::fromUcs4(&c, 1));
    }

    QLineEdit* edit_;
    KeyPressHandler handler_;
    bool forwarding_ = false;
};

} // namespace

void OnKeyPress(QLineEdit* box, KeyPressHandler handler) {
    box->installEventFilter(new KeyPressFilter(box, box, std::move(handler)));
}

void OnKeyPress(QComboBox* box, KeyPressHandler handler) {
    Q_ASSERT(box->lineEdit());
    // Keys reach the edit field directly when it has the focus, and through the
    // combo box otherwise; one filter serves both.
    auto* filter = new KeyPressFilter(box->lineEdit(), box, std::move(handler));
    box->installEventFilter(filter);
    box->lineEdit()->installEventFilter(filter);
}

void MakeOptionGroup(std::initializer_list<QRadioButton*> options) {
    Q_ASSERT(options.size() > 0);
    auto* group = new QButtonGroup((*options.begin())->window());
    group->setExclusive(true);
    for (QRadioButton* option : options)
        group->addButton(option);
}

bool Value(const QRadioButton* option) {
    return option->isChecked();
}

void SetValue(QRadioButton* option, bool selected) {
    QButtonGroup* group = option->group();
    if (selected || !group || !option->isChecked()) {
        option->setChecked(selected);
        return;
    }
    // An exclusive group refuses to clear its selected button.
    group->setExclusive(false);
    option->setChecked(false);
    group->setExclusive(true);
}

} // namespace serevane::platform

#include "platform/form.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>

#include <limits>

namespace serevane::platform {

namespace {
// Combo boxes take exactly what is typed: no completion from the list, and Enter
// adds nothing to it. Text boxes take texts of any length, unless their layout
// sets a limit of its own.
void prepareControls(QWidget* window) {
    for (QComboBox* combo : window->findChildren<QComboBox*>()) {
        if (!combo->isEditable())
            continue;
        combo->setCompleter(nullptr);
        combo->setInsertPolicy(QComboBox::NoInsert);
    }
    constexpr int qtDefaultLimit = 32767;
    for (QLineEdit* box : window->findChildren<QLineEdit*>())
        if (box->maxLength() == qtDefaultLimit)
            box->setMaxLength(std::numeric_limits<int>::max());
}
} // namespace

// Sees the close event of a form's window so the form counts as unloaded at
// once, not when Qt gets round to deleting the widget.
class FormCloseWatcher : public QObject {
  public:
    FormCloseWatcher(Form& form, QWidget* window) : QObject(window), form_(form) {
        window->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Close && watched == parent()) {
            // Our windows always accept their close.
            event->accept();
            form_.closedByOperator();
        }
        return false;
    }

  private:
    Form& form_;
};

Form::~Form() {
    // Window classes live until the program ends; by then Qt may be gone.
    if (window_ && QCoreApplication::instance())
        delete window_.data();
}

void Form::Load() {
    if (window_)
        return;
    diag = CommonDialog{};
    QWidget* window = Build();
    Q_ASSERT(window);
    prepareControls(window);
    window->setAttribute(Qt::WA_DeleteOnClose);
    new FormCloseWatcher(*this, window);
    window_ = window;
    Form_Load();
}

void Form::Show() {
    Load();
    window_->show();
    window_->raise();
    window_->activateWindow();
}

void Form::Unload() {
    if (!window_)
        return;
    // close() deletes the widget later through WA_DeleteOnClose, which is safe
    // even when the call comes from a handler of one of its own controls.
    window_->close();
}

void Form::closedByOperator() {
    if (!window_)
        return;
    window_ = nullptr;
    diag = CommonDialog{};
    Unloaded();
}

void FixWindowSize(QWidget* window, bool minimizeBox) {
    auto* mainWindow = qobject_cast<QMainWindow*>(window);
    QWidget* clientArea = mainWindow ? mainWindow->centralWidget() : window;
    Q_ASSERT(clientArea);
    const QSize size = clientArea->minimumSize();
    Q_ASSERT_X(size == clientArea->maximumSize(), "FixWindowSize",
               "the layout gives the client area no fixed size");
    clientArea->setFixedSize(size);
    if (window->layout())
        window->layout()->setSizeConstraint(QLayout::SetFixedSize);
    else
        window->setFixedSize(size);
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (minimizeBox)
        flags |= Qt::WindowMinimizeButtonHint;
    window->setWindowFlags(flags);
    window->adjustSize();
}

} // namespace serevane::platform

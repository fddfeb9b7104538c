/*
 * Sends each MsgBox text to the current service: the installed one, or a real Qt box when none is
 * installed. A ScriptedMessages object installs itself for its lifetime and records instead. The
 * installed pointer is shared and not owned, so a service must outlive its installation.
 */
#include "platform/message_box.h"

#include <QApplication>
#include <QMessageBox>

namespace serevane::platform {
namespace {

class QtMessageBoxes : public MessageBoxService {
  public:
    void Show(const QString& title, const QString& text) override {
        // Without an active window the parent is null, and the box opens on its own.
        QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok,
                        QApplication::activeWindow());
        // Messages name files and settings as they are, never as markup.
        box.setTextFormat(Qt::PlainText);
        box.setWindowModality(Qt::ApplicationModal);
        box.exec();
    }
};

MessageBoxService* installed = nullptr;

} // namespace

MessageBoxService& MessageBoxService::Current() {
    static QtMessageBoxes real;
    return installed ? *installed : real;
}

void MessageBoxService::Install(MessageBoxService* service) {
    installed = service;
}

void MsgBox(const QString& text) {
    MessageBoxService::Current().Show(kAppTitle, text);
}

namespace test_support {

ScriptedMessages::ScriptedMessages() {
    MessageBoxService::Install(this);
}
ScriptedMessages::~ScriptedMessages() {
    MessageBoxService::Install(nullptr);
}

void ScriptedMessages::Show(const QString& title, const QString& text) {
    titles << title;
    shown << text;
    // Runs after recording, so a callback that calls Take() already gets this text.
    if (whileShown)
        whileShown(text);
}

QStringList ScriptedMessages::Take() {
    QStringList taken = shown;
    shown.clear();
    // Cleared together with the texts so that both lists keep matching indexes.
    titles.clear();
    return taken;
}

} // namespace test_support
} // namespace serevane::platform

#pragma once

// Drives a real modal Qt dialog from inside its own event loop, as the operator would.

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <type_traits>

namespace real_dialog {

template <class Dialog> Dialog* OpenDialog() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<Dialog*>(widget); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}

// Acts on the next dialog that opens. Message boxes that the dialog raises meanwhile are closed
// and their texts kept; a dialog the act leaves open is cancelled, so a test fails instead of
// waiting for ever.
class Operator {
  public:
    Operator() {
        QObject::connect(&watch_, &QTimer::timeout, [this] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) {
                    raised << box->text();
                    box->done(0);
                }
        });
    }

    template <class Dialog, class Act> void WillAct(Act act) {
        QTimer::singleShot(0, [this, act] {
            Dialog* dialog = nullptr;
            if (!QTest::qWaitFor([&] { return (dialog = OpenDialog<Dialog>()) != nullptr; },
                                 5000)) {
                ADD_FAILURE() << "no dialog opened";
                return;
            }
            if constexpr (!std::is_same_v<Dialog, QMessageBox>)
                watch_.start(20);
            act(dialog);
            watch_.stop();
            if (dialog->isVisible()) {
                ADD_FAILURE() << "the dialog is still open";
                dialog->reject();
            }
        });
    }

    QStringList raised;

  private:
    QTimer watch_;
};

// The names the dialog's list shows, once they are the expected ones or after a wait.
inline QStringList Listed(QFileDialog* dialog, const QStringList& expected) {
    auto* list = dialog->findChild<QListView*>(QStringLiteral("listView"));
    if (!list)
        return {QStringLiteral("no list")};
    QStringList names;
    (void)QTest::qWaitFor(
        [&] {
            names.clear();
            const QModelIndex root = list->rootIndex();
            for (int row = 0; row < list->model()->rowCount(root); ++row)
                names << list->model()->index(row, 0, root).data().toString();
            names.sort(Qt::CaseInsensitive);
            return names == expected;
        },
        3000);
    return names;
}

inline QLineEdit* NameBox(QFileDialog* dialog) {
    return dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}

// Types a name into the dialog's name box, replacing what stands there, and presses Enter.
inline void EnterName(QFileDialog* dialog, const QString& name) {
    QLineEdit* box = NameBox(dialog);
    ASSERT_TRUE(box);
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    box->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(box->hasFocus());
    box->selectAll();
    if (name.isEmpty())
        QTest::keyClick(box, Qt::Key_Backspace);
    for (const QChar c : name)
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    QTest::keyClick(box, Qt::Key_Return);
}

} // namespace real_dialog

#pragma once

// Fixture for the window tests: a temporary program folder, scripted message
// boxes and file dialogs, and every window unloaded with its public variables
// back to their start values, before and after each test.

#include "support/file_bytes.h"

#include "editor/about_window.h"
#include "editor/code_preview.h"
#include "editor/main_window.h"
#include "editor/motd_editor.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "platform/services.h"
#include "wizard/wizard_window.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        serevane::platform::test_support::SetAppPath(folder.path());
        ResetWindows();
    }

    void TearDown() override {
        ResetWindows();
        serevane::platform::test_support::SetAppPath({});
    }

    static void ResetWindows() {
        using namespace serevane;
        platform::Form* const windows[] = {
            &editor::frmMOTD::instance(), &editor::frmAbout::instance(), &editor::form2::instance(),
            &wizard::Form3::instance(),   &editor::form1::instance(),
        };
        for (platform::Form* window : windows)
            window->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (platform::Form* window : windows)
            window->ResetVariables();
    }

    // Loads and shows the main window, as the program does at start.
    serevane::editor::form1& OpenMain() {
        serevane::editor::form1::instance().Show();
        return serevane::editor::form1::instance();
    }

    QString ProgramFile(const char* name) const { return QDir(folder.path()).filePath(name); }

    // The operator's pick of a list item: the box shows it and raises Click.
    static void Pick(QComboBox* combo, const QString& item) {
        const int index = combo->findText(item, Qt::MatchExactly | Qt::MatchCaseSensitive);
        ASSERT_GE(index, 0) << combo->objectName().toStdString() << " has no "
                            << item.toStdString();
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }

    // The text a control shows as its caption, whatever its kind; a frame's is its title.
    static QString Caption(const QObject* control) {
        if (auto* label = qobject_cast<const QLabel*>(control))
            return label->text();
        if (auto* button = qobject_cast<const QAbstractButton*>(control))
            return button->text();
        if (auto* item = qobject_cast<const QAction*>(control))
            return item->text();
        if (auto* menu = qobject_cast<const QMenu*>(control))
            return menu->title();
        if (auto* box = qobject_cast<const QLineEdit*>(control))
            return box->text();
        if (auto* combo = qobject_cast<const QComboBox*>(control))
            return combo->currentText();
        if (auto* widget = qobject_cast<const QWidget*>(control))
            return widget->windowTitle();
        return {};
    }

    QTemporaryDir folder; // stands for the program's folder
    serevane::platform::test_support::ScriptedMessages messages;
    serevane::platform::test_support::ScriptedFileDialogs dialogs;
};

// For tests that start, as the program does, with the main window open.
class MainWindowOpenTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        OpenMain();
    }
    serevane::editor::form1& main() { return serevane::editor::form1::instance(); }
    Ui::form1* ui() { return main().ui(); }
};

#pragma once

// Fixture for the window tests: a temporary program folder, scripted message
// boxes and file dialogs, and every window unloaded with its public variables
// back to their start values, before and after each test.

#include "editor/about_window.h"
#include "editor/code_preview.h"
#include "editor/main_window.h"
#include "editor/motd_editor.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "platform/services.h"
#include "wizard/wizard_window.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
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

    static QByteArray ReadBytes(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static void WriteBytes(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(bytes);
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

#pragma once

// Fixture for the settings-profile tests: the main window with scripted dialogs, the user's data
// folder in a temporary folder, and a key ring entry that belongs to the test alone and is
// removed again, so that neither the user's own key nor the next run is touched.

#include "support/window_test.h"

#include "platform/controls.h"
#include "platform/keyring.h"
#include "support/keyring_test_process.h"
#include "support/scoped_variable.h"
#include "ui_form1.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <map>
#include <string>

class ProfileTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(data.isValid());
        // A test run again in a child process has its data folder given by the parent.
        if (!keyring_test::InChild())
            qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
        serevane::platform::test_support::SetKeyRingEntry(keyring_test::TestService(),
                                                          keyring_test::TestLegacyEntry());
    }

    void TearDown() override {
        serevane::platform::test_support::DeleteKeyRingEntry();
        serevane::platform::test_support::SetKeyRingEntry({}, {});
        WindowTest::TearDown();
    }

    void Save(serevane::editor::form1& main, const QString& path) {
        dialogs.Answer(path);
        main.ui()->mnuSettingsSave->trigger();
    }

    void Load(serevane::editor::form1& main, const QString& path) {
        dialogs.Answer(path);
        main.ui()->mnuSettingsLoad->trigger();
    }

    // Closes and opens the main window again, as a restart does: the keys are asked for anew.
    serevane::editor::form1& Restart() {
        serevane::editor::form1::instance().Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        serevane::platform::test_support::ForgetProfileKey();
        return OpenMain();
    }

    // Every control of the profile by name, with its value as Save stores it (the passwords as
    // typed).
    static std::map<std::string, std::string> Controls(serevane::editor::form1& main) {
        using namespace serevane::platform;
        std::map<std::string, std::string> values;
        QWidget* window = main.Window();
        for (auto* box : window->findChildren<QLineEdit*>())
            if (!box->parent()->inherits("QComboBox"))
                values[ToStd(box->objectName())] = Text(box);
        for (auto* box : window->findChildren<QComboBox*>())
            values[ToStd(box->objectName())] = Text(box);
        for (auto* box : window->findChildren<QRadioButton*>())
            values[ToStd(box->objectName())] = Value(box) ? "True" : "False";
        for (auto* box : window->findChildren<QCheckBox*>())
            values[ToStd(box->objectName())] = std::to_string(Value(box));
        values["txtMapdebug"] = Text(main.ui()->txtMapdebug);
        return values;
    }

    QTemporaryDir data; // stands for the user's data folder
    const ScopedVariable keptDataHome{"XDG_DATA_HOME"};
};

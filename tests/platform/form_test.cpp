/*
 * Follows a form through its life: loading builds the window and its controls, unloading destroys
 * them, and the form's own variables outlive both. Small forms defined here count their loads,
 * unloads and wirings, so that a repeated call shows up as a wrong number. The remaining tests
 * cover editable combo boxes, windows of fixed size, and FormOf, which gives a window one shared
 * instance with variables that reset together. Qt deletes the old controls only when a deferred
 * event is delivered, so the tests send that event themselves.
 */
#include "platform/form.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace serevane::platform;

namespace {

class SampleForm : public Form {
  public:
    // Belongs to the form and not to its window, so it must survive Unload.
    std::string publicVariable;
    int loads = 0;
    int unloads = 0;

  protected:
    // Makes a new window at each loading. The text "design" tells a rebuilt box from an old one,
    // whose text the test changes to "edited".
    QWidget* Build() override {
        auto* window = new QWidget;
        window->setObjectName("SampleForm");
        auto* box = new QLineEdit(window);
        box->setObjectName("txtSample");
        box->setText("design");
        return window;
    }
    void Form_Load() override { ++loads; }
    void Unloaded() override { ++unloads; }
};

} // namespace

TEST(FormLifecycle, LoadRunsOncePerLoadingAndUnloadKeepsThePublicVariables) {
    SampleForm form;
    EXPECT_FALSE(form.IsLoaded());
    form.Load();
    form.Load();
    EXPECT_EQ(form.loads, 1);
    ASSERT_TRUE(form.Control<QLineEdit>("txtSample"));
    form.Control<QLineEdit>("txtSample")->setText("edited");
    form.publicVariable = "kept";
    form.diag.FileName = "/tmp/last.txt";

    // Taken before Unload, while the form still has its window. A QPointer turns null by itself
    // when the widget is destroyed.
    QPointer<QWidget> old = form.Window();
    form.Unload();
    EXPECT_FALSE(form.IsLoaded());
    EXPECT_EQ(form.Control<QLineEdit>("txtSample"), nullptr);
    EXPECT_EQ(form.unloads, 1);
    // No event loop runs in the test, so a deferred deletion would stay pending without this call.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(old.isNull()) << "unload destroys the controls";

    // Showing an unloaded form loads it first, which is why the count goes to 2.
    form.Show();
    EXPECT_EQ(form.loads, 2);
    EXPECT_EQ(form.Control<QLineEdit>("txtSample")->text(), "design");
    EXPECT_EQ(form.publicVariable, "kept");
    EXPECT_EQ(form.diag.FileName, "") << "the dialog forgets its name with the window";
    form.Unload();
}

TEST(FormLifecycle, ClosingByTheOperatorUnloadsAndShowingAnOpenWindowLoadsNothing) {
    SampleForm form;
    form.Show();
    QWidget* window = form.Window();
    form.Show();
    EXPECT_EQ(form.loads, 1);
    EXPECT_EQ(form.Window(), window);
    EXPECT_TRUE(window->isVisible());

    // Closing the window directly must end in the same unloading as a call to Unload, and must
    // count once.
    window->close();
    EXPECT_FALSE(form.IsLoaded());
    EXPECT_EQ(form.unloads, 1);
    form.Unload();
    EXPECT_EQ(form.unloads, 1) << "unloading an unloaded window does nothing";
}

namespace {
class ComboForm : public Form {
  protected:
    QWidget* Build() override {
        auto* window = new QWidget;
        auto* combo = new QComboBox(window);
        combo->setObjectName("cmboMaxp");
        combo->setEditable(true);
        combo->addItems({"2", "10", "16"});
        // With no item selected the edit box starts empty, so what the test types is the whole
        // text.
        combo->setCurrentIndex(-1);
        return window;
    }
};
} // namespace

TEST(FormControls, EditableBoxesTakeExactlyWhatIsTypedAtAnyLength) {
    ComboForm form;
    form.Load();
    auto* combo = form.Control<QComboBox>("cmboMaxp");
    // "1" is a prefix of the item "10", which the completer an editable QComboBox has by default
    // could fill in.
    QTest::keyClicks(combo, "1");
    EXPECT_EQ(combo->currentText(), "1") << "no completion to 10";
    // By default Return would add the typed text to the list as a fourth item.
    QTest::keyClick(combo, Qt::Key_Return);
    EXPECT_EQ(combo->count(), 3);

    // Longer than the 32767 characters a QLineEdit takes by default.
    const QString longText(40000, QLatin1Char('x'));
    combo->setEditText(longText);
    EXPECT_EQ(combo->currentText().size(), longText.size()) << "no length limit";
    form.Unload();
}

TEST(FormSize, TheClientAreaKeepsTheFixedSizeItsLayoutGives) {
    // A plain window is its own client area.
    QWidget plain;
    plain.setFixedSize(321, 123);
    FixWindowSize(&plain, false);
    EXPECT_EQ(plain.size(), QSize(321, 123));
    EXPECT_EQ(plain.minimumSize(), plain.maximumSize());
    EXPECT_FALSE(plain.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(plain.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(plain.windowFlags() & Qt::WindowCloseButtonHint);

    // A main window's client area lies below its menu bar, which adds to the window.
    QMainWindow main;
    auto* client = new QWidget;
    client->setFixedSize(300, 200);
    main.setCentralWidget(client);
    main.menuBar()->addMenu(QStringLiteral("&File"));
    FixWindowSize(&main, true);
    EXPECT_EQ(client->size(), QSize(300, 200));
    EXPECT_EQ(main.width(), 300);
    // The height of a menu bar depends on the style and font, so only a lower bound can be
    // checked.
    EXPECT_GT(main.height(), 200);
    EXPECT_EQ(main.minimumSize(), main.maximumSize());
    EXPECT_TRUE(main.windowFlags() & Qt::WindowMinimizeButtonHint);
}

namespace {
// Stands for a class generated from a layout.
struct SampleUi {
    QLineEdit* txtSample = nullptr;
    void setupUi(QWidget* window) {
        window->setObjectName("SampleWindow");
        window->setFixedSize(200, 100);
        txtSample = new QLineEdit(window);
        txtSample->setObjectName("txtSample");
    }
};

struct SampleVariables {
    std::string path;
    // Starts at a value other than zero, so that a reset to the initializer can be told from mere
    // zeroing.
    int selected = -1;
};

class SampleWindow : public FormOf<SampleWindow, SampleUi, SampleVariables> {
  public:
    int wired = 0;

  protected:
    void Wire() override { ++wired; }

  private:
    // FormOf creates the single instance and so needs the private constructor; other code has to
    // go through instance().
    friend FormOf;
    SampleWindow() : FormOf(WithoutMinimizeBox) {}
};
// Another window's code, which reaches the window by its class name alone.
void loadAndFillFromOtherCode() {
    SampleWindow::instance().Load();
    // Control gives a null pointer while the window is not loaded.
    if (auto* box = SampleWindow::instance().Control<QLineEdit>("txtSample"))
        box->setText("typed");
    SampleWindow::instance().path = "/tmp/kept";
}
} // namespace

TEST(FormScaffold, OneInstanceControlsWhileLoadedAndVariablesResetInOneStep) {
    // This reference and the later calls to instance() must mean the same object, since the checks
    // read through one what was changed through the other.
    SampleWindow& window = SampleWindow::instance();
    EXPECT_EQ(window.ui(), nullptr) << "no controls before the first load";

    loadAndFillFromOtherCode();
    ASSERT_NE(window.ui(), nullptr);
    EXPECT_EQ(window.ui()->txtSample, window.Control<QLineEdit>("txtSample"));
    EXPECT_EQ(window.ui()->txtSample->text(), "typed");
    EXPECT_EQ(window.path, "/tmp/kept");
    EXPECT_EQ(window.Window()->size(), QSize(200, 100));
    SampleWindow::instance().Load();
    EXPECT_EQ(window.wired, 1) << "loading a loaded window builds nothing";
    EXPECT_EQ(window.ui()->txtSample->text(), "typed");
    window.selected = 3;

    window.Unload();
    EXPECT_EQ(window.ui(), nullptr);
    EXPECT_EQ(window.path, "/tmp/kept") << "the variables outlive the controls";
    EXPECT_EQ(window.selected, 3);

    window.ResetVariables();
    EXPECT_EQ(window.path, "");
    EXPECT_EQ(window.selected, -1) << "back to its start value, not to zero";
    // The instance outlives this test, so the deletion of its old window is completed here and not
    // left to a later test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Test entry point for the window tests: one QApplication for the whole run.
#include <QApplication>
#include <QDir>

#include <gtest/gtest.h>

// Read by the address sanitizer, where it is built in; the environment may still override it.
// Its leak checker does not follow __tls_get_addr: this GCC's sanitizer misreads the blocks of
// thread-local storage that glibc allocates for Qt's plugins and, depending on how the heap
// happens to lie, crashes at exit. Those blocks stay reachable through each thread's own
// storage, which it still scans.
extern "C" __attribute__((used, visibility("default"))) const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}

namespace {

// A file dialog that closes on a file moves the current folder there, often into a test's
// temporary folder: each test starts in the folder the run started in.
class KeepsTheCurrentFolder : public ::testing::EmptyTestEventListener {
  public:
    void OnTestEnd(const ::testing::TestInfo&) override { QDir::setCurrent(start_); }

  private:
    const QString start_ = QDir::currentPath();
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Windows close and open all through a run; the last one closing must not end it.
    QApplication::setQuitOnLastWindowClosed(false);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new KeepsTheCurrentFolder);
    return RUN_ALL_TESTS();
}

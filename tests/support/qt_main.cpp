// Test entry point for the window tests: one QApplication for the whole run.
#include <QApplication>

#include <gtest/gtest.h>

// The sanitizer runtime of GCC 12 guesses where a loaded library's thread-local block
// starts from an old glibc's layout, and a block that happens to land on a certain
// address makes the leak check scan a made-up range and crash. Left unwatched, those
// blocks are still scanned as the heap blocks they are. Read before main, however the
// test program is started; the other builds never call it.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Windows close and open all through a run; the last one closing must not end it.
    QApplication::setQuitOnLastWindowClosed(false);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

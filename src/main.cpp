/*
 * Starts Qt, shows the main form and returns the event loop's exit code.
 */
#include "editor/main_window.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("serevane"));
    QApplication::setDesktopFileName(QStringLiteral("serevane"));
    // Show builds the widgets, so the QApplication must exist first.
    serevane::editor::form1::instance().Show();
    return app.exec();
}

// The yardstick of bench_startup: an empty Qt main window, in a program that
// links Qt Widgets and nothing else, shown as the configurator's window is and
// measured the same way.
#include "FirstFrame.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    bench::ReportAfterFirstFrame();
    QMainWindow window;
    window.show();
    return QApplication::exec();
}

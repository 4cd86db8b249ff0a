// The yardstick of bench_startup: an empty Qt main window, in a program that
// links Qt Widgets and nothing else, shown as the configurator's window is and
// measured the same way.
#include "FirstPass.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.show();
    bench::ReportAtFirstPass();
    return QApplication::exec();
}

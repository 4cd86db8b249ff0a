// Renders the main window offscreen to a PNG, for the README.
#include "app/wMain.h"

#include <QApplication>
#include <QPixmap>
#include <QTabWidget>

#include <cstdio>

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fputs("usage: zrk71_screenshot OUT.png [page]\n", stderr);
        return 2;
    }
    zrk71::TfMain window;
    window.show();
    if (argc > 2) {
        window.pcMain()->setCurrentIndex(QString::fromLocal8Bit(argv[2]).toInt());
    }
    QApplication::processEvents();
    const QPixmap shot = window.grab();
    if (!shot.save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}

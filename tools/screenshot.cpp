// Renders the main window offscreen to a PNG, for the README.
#include "app/wMain.h"
#include "config/ConfigFile.h"

#include <QFile>

#include <QApplication>
#include <QPixmap>
#include <QTabWidget>

#include <cstdio>

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fputs("usage: zrk71_screenshot OUT.png [page [FILE.zrk]]\n", stderr);
        return 2;
    }
    zrk71::TfMain window;
    window.show();
    if (argc > 3) {
        // Show a configuration file as the window's Open would.
        if (!zrk71::ReadConfigFile(argv[3], window.savedImage()).ok()) {
            std::fprintf(stderr, "cannot open %s\n", argv[3]);
            return 1;
        }
        window.ShowConfiguration();
    }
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

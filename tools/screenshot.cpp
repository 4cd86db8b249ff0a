// Renders the main window offscreen to a PNG, for the README and for a look at
// the pages: zrk71_screenshot OUT.png [PAGE [FILE.zrk]], PAGE 0 "Konfiguracja",
// 1 "Zdarzenia", "outin" and "alarmy" those tabs of "Konfiguracja", "firmware"
// the firmware mode. ZRK71_LANG=en renders it in English.
#include "core/config/ConfigFile.h"
#include "core/io/SafeFile.h"
#include "ui/app/Startup.h"
#include "ui/app/wMain.h"
#include "ui/common/Prompter.h"

#include <QApplication>
#include <QBuffer>
#include <QPixmap>
#include <QTabWidget>

#include <cstdio>
#include <cstring>

namespace {

// Answers every question with Yes and cancels every file dialog.
class YesPrompter : public zrk71::Prompter {
  public:
    QMessageBox::StandardButton Show(const zrk71::MessageBoxSpec &request) override {
        return request.buttons.testFlag(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok;
    }
    QString OpenFile(const zrk71::FileDialogSpec &) override { return {}; }
    QString SaveFile(const zrk71::FileDialogSpec &) override { return {}; }
};

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fputs("usage: zrk71_screenshot OUT.png [0|1|outin|alarmy|firmware [FILE.zrk]]\n",
                   stderr);
        return 2;
    }
    // The window's language as it starts (ZRK71_LANG=en for English).
    zrk71::StartWindowLanguage();
    YesPrompter prompter;
    zrk71::TfMain window(&prompter);
    window.show();
    if (argc > 3) {
        // Show a configuration file as the window's Open would.
        if (!zrk71::ReadConfigFile(argv[3], window.savedImage()).ok()) {
            std::fprintf(stderr, "cannot open %s\n", argv[3]);
            return 1;
        }
        window.ShowConfiguration();
    }
    if (argc > 2 && std::strcmp(argv[2], "firmware") == 0) {
        window.bbOptionClick();
    } else if (argc > 2 && std::strcmp(argv[2], "outin") == 0) {
        window.pcParams()->setCurrentIndex(1);
    } else if (argc > 2 && std::strcmp(argv[2], "alarmy") == 0) {
        window.pcParams()->setCurrentIndex(2);
    } else if (argc > 2) {
        window.pcMain()->setCurrentIndex(QString::fromLocal8Bit(argv[2]).toInt());
    }
    QApplication::processEvents();
    const QPixmap shot = window.grab();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!shot.save(&buffer, "PNG")) {
        std::fputs("cannot make the PNG\n", stderr);
        return 1;
    }
    const zrk71::FileError e =
        zrk71::WriteFileSafely(argv[1], png.constData(), static_cast<std::size_t>(png.size()));
    if (!e.ok()) {
        std::fprintf(stderr, "cannot write %s: %s\n", argv[1],
                     e.type != zrk71::FileType::Regular ? "not a regular file"
                                                        : std::strerror(e.code));
        return 1;
    }
    return 0;
}

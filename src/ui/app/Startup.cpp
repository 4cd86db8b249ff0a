/*
 * Starts the configurator window. It refuses to run without a display, creates an Application
 * whose notify turns escaping exceptions into error boxes, and sets the display name, desktop
 * entry and icon. It then picks the language before the main window is built, gives the window its
 * ports and clock, shows it and opens a file given on the command line. StartWindowLanguage
 * installs either the program's English translation or Qt's Polish texts, never both.
 */
#include "ui/app/Startup.h"

#include "ui/app/wMain.h"
#include "ui/common/Logo.h"
#include "ui/common/Translate.h"

#include <QApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>

#include <cstdio>
#include <exception>

namespace zrk71 {

namespace {

// True when Qt would find no screen to open the window on.
bool NoDisplay() {
#if defined(Q_OS_LINUX)
    // On Linux, no forced platform plugin and neither an X11 nor a Wayland display means no
    // screen; other systems always try.
    return qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
           qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
#else
    return false;
#endif
}

// An exception that escapes an event handler ends in the standard error box
// instead of ending the program with the technician's edits.
class Application : public QApplication {
  public:
    using QApplication::QApplication;
    // A caught exception yields false, the event counts as unhandled, and the event loop runs on.
    bool notify(QObject *receiver, QEvent *event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception &error) {
            // what() is decoded with the local 8-bit encoding.
            QMessageBox::critical(activeWindow(), Tr("Błąd"), QString::fromLocal8Bit(error.what()));
        } catch (...) {
            QMessageBox::critical(activeWindow(), Tr("Błąd"), Tr("Nieoczekiwany błąd programu."));
        }
        return false;
    }
};

} // namespace

bool LoadQtTranslations() {
    // Parented to the application so it lives as long as the application; the application must
    // exist first.
    auto *translator = new QTranslator(QCoreApplication::instance());
    // Qt composes the file from prefix, separator and locale, trying qtbase_pl_PL and then
    // qtbase_pl in Qt's translations folder.
    if (!translator->load(QLocale(QLocale::Polish, QLocale::Poland), QStringLiteral("qtbase"),
                          QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

bool StartWindowLanguage() {
    // If the English translation fails to load, the code falls through to the Polish setup below.
    if (ChosenLanguage(StoredLanguage()) == Language::English) {
        if (InstallLanguage(Language::English)) {
            TranslateWindowsWhenShown();
            return true;
        }
        std::fputs("zrk71: the English translation cannot be loaded; the window speaks Polish\n",
                   stderr);
    }
    if (!LoadQtTranslations()) {
        std::fputs("zrk71: Qt's Polish translations are missing (qt6-translations-l10n); "
                   "standard buttons and file dialogs speak English\n",
                   stderr);
    }
    // False here even when Qt's Polish texts are missing: the result tells only whether the window
    // speaks English.
    return false;
}

int RunWindow(int argc, char **argv, const PortFactory &ports, Clock &clock, const char *openFile) {
    if (NoDisplay()) {
        std::fputs("zrk71: no display to open the window on (DISPLAY is not set); "
                   "start it under a virtual one with: xvfb-run -a ./run.sh\n",
                   stderr);
        return 1;
    }
    // Built before StartWindowLanguage, whose translators need the application instance.
    Application app(argc, argv);
    QGuiApplication::setApplicationDisplayName(QStringLiteral("ZRK-71"));
    // The installed desktop entry and icon: the shell groups the window under them.
    QGuiApplication::setDesktopFileName(QStringLiteral("zrk71"));
    QApplication::setWindowIcon(AppIcon());
    StartWindowLanguage();
    // Built after the language is chosen, so the window starts in that language.
    TfMain window;
    window.SetPortFactory(ports);
    window.SetClock(clock);
    window.show();
    if (openFile != nullptr) {
        // The command-line argument is decoded with Qt's file-name encoding.
        window.OpenConfigFile(QFile::decodeName(openFile));
    }
    return QApplication::exec();
}

} // namespace zrk71

// The lower part of the main window: the "Konfiguracja" and "Zdarzenia" tabs
// with every settings page, and the firmware page shown in their place in
// firmware mode.
#pragma once

#include <QString>

class QTabWidget;
class QWidget;

namespace zrk71 {

class DialogFolder;
class FirmwarePage;
class GeneralSettingsTab;
class PageList;
class Prompter;

struct MainPages {
    QTabWidget *pcMain = nullptr;
    QTabWidget *pcParams = nullptr;
    GeneralSettingsTab *general = nullptr; // also the port, the medium and the GSM delay
    FirmwarePage *firmware = nullptr;
};

// Builds the pages into window's layout and adds each settings page to pages;
// a tab brought to the front tells pages. F3 anywhere in the program opens the
// search over the phone book; title is the search dialog's owner caption.
// folders: where the firmware page's file dialog starts.
MainPages BuildMainPages(QWidget *window, PageList &pages, Prompter &prompter,
                         DialogFolder &folders, const QString &title);

} // namespace zrk71

// The main window's parts: the toolbar panel above, and below it the
// "Konfiguracja" and "Zdarzenia" tabs with every settings page, or the
// firmware page shown in their place in firmware mode.
#pragma once

#include "ui/app/Toolbar.h"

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
    Toolbar *toolbar = nullptr; // object name "Panel1"
    QTabWidget *pcMain = nullptr;
    QTabWidget *pcParams = nullptr;
    GeneralSettingsTab *general = nullptr; // also the port, the medium and the GSM delay
    FirmwarePage *firmware = nullptr;
};

// Builds the window's fixed frame, its toolbar and its pages, and adds each
// settings page to pages;
// a tab brought to the front tells pages. F3 anywhere in the program opens the
// search over the phone book; title is the search dialog's owner caption.
// folders: where the firmware page's file dialog starts.
MainPages BuildMainPages(QWidget *window, PageList &pages, Prompter &prompter,
                         DialogFolder &folders, const QString &title);

// The toolbar of the mode, and the settings pages or the firmware page.
void ShowMode(const MainPages &parts, WindowMode mode);
// The first tab of each row of tabs to the front.
void ShowFirstPages(const MainPages &parts);

} // namespace zrk71

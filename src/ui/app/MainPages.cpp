/*
 * Assembles the main window: a fixed-size frame with the toolbar on top and a panel holding both
 * the pcMain tabs and the firmware page, of which ShowMode makes one visible. The settings pages
 * are registered in PageList, some built at once and some on first opening. Tab changes in either
 * row go to PageList::TabOpened so that deferred pages get built. The returned MainPages keeps the
 * parts the window needs later.
 */
#include "ui/app/MainPages.h"

#include "ui/app/PageList.h"
#include "ui/editor/AlarmsPage.h"
#include "ui/editor/EventTab.h"
#include "ui/editor/GeneralSettingsTab.h"
#include "ui/editor/OutputsPage.h"
#include "ui/editor/PhoneBookPanel.h"
#include "ui/editor/Search.h"
#include "ui/link/FirmwarePage.h"

#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <utility>

namespace zrk71 {

MainPages BuildMainPages(QWidget *window, PageList &pages, Prompter &prompter,
                         DialogFolder &folders, const QString &title) {
    MainPages built;
    // Title, system menu, minimize and close only, with no maximize button. Together with
    // setFixedSize, this means the window cannot be resized.
    window->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint);
    window->setFixedSize(866, 714);
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    built.toolbar = new Toolbar(window);
    layout->addWidget(built.toolbar);
    auto *pagesPanel = new QWidget(window);
    pagesPanel->setObjectName(QStringLiteral("Panel2"));
    auto *pagesLayout = new QVBoxLayout(pagesPanel);
    pagesLayout->setContentsMargins(4, 0, 4, 4);
    layout->addWidget(pagesPanel);
    // pcMain and the firmware page share this panel; ShowMode shows one and hides the other.
    built.pcMain = new QTabWidget(pagesPanel);
    built.pcMain->setObjectName(QStringLiteral("pcMain"));
    pagesLayout->addWidget(built.pcMain);
    built.firmware = new FirmwarePage(prompter, folders, pagesPanel);
    pagesLayout->addWidget(built.firmware);

    auto *tsKonfiguracja = new QWidget(built.pcMain);
    tsKonfiguracja->setObjectName(QStringLiteral("tsKonfiguracja"));
    auto *konfLayout = new QVBoxLayout(tsKonfiguracja);
    konfLayout->setContentsMargins(4, 4, 4, 4);
    konfLayout->setSpacing(4);
    built.pcParams = new QTabWidget(tsKonfiguracja);
    built.pcParams->setObjectName(QStringLiteral("pcParams"));
    built.pcMain->addTab(tsKonfiguracja, QStringLiteral("Konfiguracja"));

    // The pages, in the order they show a configuration.
    const PageContext context = pages.Context(prompter);
    // The phone book sits above pcParams on the Konfiguracja tab rather than in a tab of its own.
    // Stretch 0 against 1 gives the remaining height to pcParams.
    auto *phoneBook = pages.Add(new PhoneBookPanel(context, tsKonfiguracja));
    konfLayout->addWidget(phoneBook, 0);
    konfLayout->addWidget(built.pcParams, 1);
    built.general = pages.Add(new GeneralSettingsTab(context), built.pcParams,
                              QStringLiteral("Ustawienia główne"));
    // OUT/IN is built at once: a new configuration resets the outputs in the
    // record. The alarms and the events wait until they are first needed.
    pages.Add(new OutputsPage(context), built.pcParams, QStringLiteral("OUT/IN"));
    // The builders copy context, since the local one ends with this function.
    pages.AddDeferred([context] { return new AlarmsPage(context); }, built.pcParams,
                      QStringLiteral("Alarmy"));
    // Zdarzenia is a tab of pcMain, beside Konfiguracja, and not a tab of pcParams.
    pages.AddDeferred([context] { return new EventTab(context); }, built.pcMain,
                      QStringLiteral("Zdarzenia"));

    new SearchHotkey(context.config, *phoneBook, prompter, title, window);
    // Firmware mode is reached only with the cable programmer.
    QObject::connect(built.general, &GeneralSettingsTab::mediumChanged, built.toolbar,
                     &Toolbar::ShowMedium);

    // The page tabs have no label of their own.
    for (auto [tabs, name] : {std::pair{built.pcMain, QStringLiteral("Karty okna")},
                              std::pair{built.pcParams, QStringLiteral("Karty ustawień")}}) {
        tabs->setAccessibleName(name);
        tabs->tabBar()->setAccessibleName(name);
    }
    for (QTabWidget *tabs : {built.pcMain, built.pcParams}) {
        // pages is captured by reference, so the PageList must outlive these tab widgets.
        QObject::connect(tabs, &QTabWidget::currentChanged, window,
                         [&pages, tabs](int index) { pages.TabOpened(tabs->widget(index)); });
    }
    return built;
}

void ShowMode(const MainPages &parts, WindowMode mode) {
    parts.toolbar->ShowMode(mode);
    // In Parameters mode only pcMain shows, and in Firmware mode only the firmware page shows.
    parts.pcMain->setVisible(mode == WindowMode::Parameters);
    parts.firmware->setVisible(mode == WindowMode::Firmware);
}

void ShowFirstPages(const MainPages &parts) {
    // Index 0 is Konfiguracja in pcMain and Ustawienia główne in pcParams. A change of index
    // reaches PageList through currentChanged.
    parts.pcMain->setCurrentIndex(0);
    parts.pcParams->setCurrentIndex(0);
}

} // namespace zrk71

#include "ui/app/Toolbar.h"

#include "ui/common/Translate.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QSvgRenderer>
#include <QToolButton>

namespace zrk71 {

namespace {

struct ButtonDef {
    const char *name;
    const char *caption;
    const char *hint;
    const char *themeIcon;
    QStyle::StandardPixmap fallback;
};

const ButtonDef kButtons[] = {
    {"bbNowy", "&Nowy", "Utworzenie nowej konfiguracji", "document-new", QStyle::SP_FileIcon},
    {"bbOtworz", "&Otwórz", "Odczyt konfiguracji z pliku", "document-open",
     QStyle::SP_DialogOpenButton},
    {"bbZapisz", "&Zapisz", "Zapis konfiguracji do pliku", "document-save",
     QStyle::SP_DialogSaveButton},
    {"bbExport", "&Eksportuj", "Eksport listy do pliku", "document-export",
     QStyle::SP_FileDialogDetailedView},
    {"bbImport", "I&mportuj", "Import listy telefonów i treści SMS z pliku", "document-import",
     QStyle::SP_FileDialogListView},
    {"bbPrzeslij", "&Prześlij", "Zapis konfiguracji do urządzenia", "go-up", QStyle::SP_ArrowUp},
    {"bbOdbierz", "O&dbierz", "Odczyt konfiguracji z urządzenia", "go-down", QStyle::SP_ArrowDown},
    {"bbOption", "&Firmware", "Przełączanie trybu Parametry / Firmware", "system-software-update",
     QStyle::SP_BrowserReload},
    {"bbOprogramie", "&Info", "Informacja o programie i podłączonym urządzeniu", "help-about",
     QStyle::SP_MessageBoxInformation},
    {"bbZamknij", "Zam&knij", "Zamknięcie programu", "application-exit",
     QStyle::SP_DialogCloseButton},
};

QPixmap RenderLogo(int height) {
    QSvgRenderer renderer(QStringLiteral(":/zrk71/logo.svg"));
    const QSize natural = renderer.defaultSize();
    const int width = natural.height() > 0 ? natural.width() * height / natural.height() : height;
    QPixmap pixmap(width, height);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    return pixmap;
}

} // namespace

Toolbar::Toolbar(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Panel1"));
    setFixedHeight(70);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(4, 3, 4, 3);
    row->setSpacing(2);
    for (const ButtonDef &def : kButtons) {
        auto *button = new QToolButton(this);
        const QString name = QString::fromLatin1(def.name);
        button->setObjectName(name);
        button->setText(QString::fromUtf8(def.caption));
        button->setToolTip(QString::fromUtf8(def.hint));
        button->setStatusTip(QString::fromUtf8(def.hint));
        // The style's icon only when the theme has none: it decodes every size
        // it offers at once.
        const QString themeIcon = QString::fromLatin1(def.themeIcon);
        button->setIcon(QIcon::hasThemeIcon(themeIcon) ? QIcon::fromTheme(themeIcon)
                                                       : style()->standardIcon(def.fallback));
        button->setIconSize(QSize(28, 28));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setAutoRaise(false);
        // Ten buttons and the logo fill the window's width.
        button->setFixedSize(68, 62);
        row->addWidget(button);
        buttons_.insert(name, button);
    }
    row->addStretch(1);
    auto *logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("Image1"));
    logo->setPixmap(RenderLogo(58));
    logo->setAccessibleName(QStringLiteral("Logo ZRK-71"));
    row->addWidget(logo);
}

void Toolbar::ShowMedium(Medium medium) {
    buttons_["bbOption"]->setEnabled(medium == Medium::Cable);
}

void Toolbar::ShowMode(WindowMode mode) {
    const bool parameters = mode == WindowMode::Parameters;
    QToolButton *option = buttons_["bbOption"];
    // "P&arametry": Alt+P stays with "&Prześlij".
    option->setText(Tr(parameters ? "&Firmware" : "P&arametry"));
    option->setIcon(style()->standardIcon(parameters ? QStyle::SP_BrowserReload
                                                     : QStyle::SP_FileDialogContentsView));
    for (const char *name :
         {"bbNowy", "bbZapisz", "bbOdbierz", "bbPrzeslij", "bbExport", "bbImport"}) {
        buttons_[QString::fromLatin1(name)]->setEnabled(parameters);
    }
    buttons_["bbPrzeslij"]->setToolTip(
        Tr(parameters ? "Zapis konfiguracji do urządzenia" : "Zapis firmware do urządzenia"));
}

} // namespace zrk71

/*
 * Builds the toolbar from the kButtons table, left to right, each button with its object name,
 * mnemonic caption, tooltip and status tip, and the theme's icon or a painted one. It ends with a
 * stretch and the logo on the right. Buttons are kept in buttons_ by object name; button(), Bind,
 * ShowMode and ShowMedium all find them there. ShowMode switches bbOption's caption and icon and
 * enables or disables six buttons. ShowMedium alone enables or disables bbOption. bbOtworz,
 * bbOprogramie and bbZamknij are enabled in every mode.
 */
#include "ui/app/Toolbar.h"

#include "ui/common/Logo.h"
#include "ui/common/ToolIcons.h"
#include "ui/common/Translate.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QToolButton>

namespace zrk71 {

namespace {

// One row of the table: the object name, a caption with & before its Alt key, the hint used as
// tooltip and status tip, the theme icon name, and the painted picture used when the theme lacks
// it.
struct ButtonDef {
    const char *name;
    const char *caption;
    const char *hint;
    const char *themeIcon;
    ToolPicture fallback;
};

// The order here is the order of the buttons on screen.
const ButtonDef kButtons[] = {
    {"bbNowy", "&Nowy", "Utworzenie nowej konfiguracji", "document-new", ToolPicture::NewFile},
    {"bbOtworz", "&Otwórz", "Odczyt konfiguracji z pliku", "document-open", ToolPicture::Open},
    {"bbZapisz", "&Zapisz", "Zapis konfiguracji do pliku", "document-save", ToolPicture::Save},
    {"bbExport", "&Eksportuj", "Eksport listy do pliku", "document-export", ToolPicture::Export},
    {"bbImport", "I&mportuj", "Import listy telefonów i treści SMS z pliku", "document-import",
     ToolPicture::Import},
    {"bbPrzeslij", "&Prześlij", "Zapis konfiguracji do urządzenia", "go-up", ToolPicture::Send},
    {"bbOdbierz", "O&dbierz", "Odczyt konfiguracji z urządzenia", "go-down", ToolPicture::Receive},
    {"bbOption", "&Firmware", "Przełączanie trybu Parametry / Firmware", "system-software-update",
     ToolPicture::Firmware},
    {"bbOprogramie", "&Info", "Informacja o programie i podłączonym urządzeniu", "help-about",
     ToolPicture::Info},
    {"bbZamknij", "Zam&knij", "Zamknięcie programu", "application-exit", ToolPicture::Close},
};

constexpr int kIconSide = 28;

// The desktop theme's icon where it has one, else our own picture.
QIcon Picture(const char *themeName, ToolPicture own) {
    const QString name = QString::fromLatin1(themeName);
    // The painted fallback is drawn at kIconSide, 28 pixels, the same size the buttons show.
    return QIcon::hasThemeIcon(name) ? QIcon::fromTheme(name) : PaintToolIcon(own, kIconSide);
}

} // namespace

Toolbar::Toolbar(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Panel1"));
    // 70 pixels fit a 62-pixel button plus the 3-pixel margins above and below.
    setFixedHeight(70);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(4, 3, 4, 3);
    row->setSpacing(2);
    for (const ButtonDef &def : kButtons) {
        auto *button = new QToolButton(this);
        // Names are plain ASCII, read as Latin-1; captions and hints carry Polish letters, so they
        // are read as UTF-8.
        const QString name = QString::fromLatin1(def.name);
        button->setObjectName(name);
        button->setText(QString::fromUtf8(def.caption));
        button->setToolTip(QString::fromUtf8(def.hint));
        button->setStatusTip(QString::fromUtf8(def.hint));
        button->setIcon(Picture(def.themeIcon, def.fallback));
        button->setIconSize(QSize(kIconSide, kIconSide));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setAutoRaise(false);
        // Ten buttons and the logo fill the window's width.
        button->setFixedSize(68, 62);
        row->addWidget(button);
        // Stored by object name; button() and the mode calls look buttons up by these names.
        buttons_.insert(name, button);
    }
    // The stretch pushes the logo to the right edge however wide the window is.
    row->addStretch(1);
    auto *logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("Image1"));
    logo->setPixmap(PaintLogo(58));
    logo->setAccessibleName(QStringLiteral("Logo ZRK-71"));
    row->addWidget(logo);
}

void Toolbar::ShowMedium(Medium medium) {
    // bbOption is enabled only for the cable medium; ShowMode never changes its enabled state.
    buttons_["bbOption"]->setEnabled(medium == Medium::Cable);
}

void Toolbar::ShowMode(WindowMode mode) {
    const bool parameters = mode == WindowMode::Parameters;
    QToolButton *option = buttons_["bbOption"];
    // "P&arametry": Alt+P stays with "&Prześlij".
    option->setText(Tr(parameters ? "&Firmware" : "P&arametry"));
    option->setIcon(parameters ? Picture("system-software-update", ToolPicture::Firmware)
                               : Picture("preferences-other", ToolPicture::Parameters));
    // These six are enabled only in Parameters mode.
    for (const char *name :
         {"bbNowy", "bbZapisz", "bbOdbierz", "bbPrzeslij", "bbExport", "bbImport"}) {
        buttons_[QString::fromLatin1(name)]->setEnabled(parameters);
    }
    // Only the tooltip changes; the status tip keeps the text of the table.
    buttons_["bbPrzeslij"]->setToolTip(
        Tr(parameters ? "Zapis konfiguracji do urządzenia" : "Zapis firmware do urządzenia"));
}

} // namespace zrk71

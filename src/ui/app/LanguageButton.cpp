/*
 * Builds the language drop-down: a tool button whose menu holds one checkable, mutually exclusive
 * item per language. Choosing an item stores the language for the next start and shows a notice in
 * both languages. Each time the menu opens, it ticks the stored language, or the language in use
 * when none is stored.
 */
#include "ui/app/LanguageButton.h"

#include "ui/common/Prompter.h"
#include "ui/common/Translate.h"

#include <QActionGroup>
#include <QList>
#include <QMenu>
#include <QToolButton>

#include <utility>

namespace zrk71 {

namespace {

void Choose(Language language, Prompter &prompter) {
    // The choice is only stored; nothing in the running window is retranslated.
    StoreLanguage(language);
    // In both languages: the one chosen is not spoken yet.
    MessageBoxSpec notice;
    notice.caption = QStringLiteral("Język / Language");
    notice.text = QStringLiteral("Język zostanie zmieniony przy następnym uruchomieniu programu.\n"
                                 "The language changes at the next start of the program.");
    notice.icon = QMessageBox::Information;
    prompter.Show(notice);
}

} // namespace

QToolButton *MakeLanguageButton(QWidget *parent, Prompter &prompter) {
    auto *button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("bbLanguage"));
    // In both languages: whoever cannot read the one spoken finds the other.
    button->setText(QStringLiteral("Język / Language"));
    button->setToolTip(
        QStringLiteral("Wybór języka programu (zmiana przy następnym uruchomieniu)"));
    button->setFocusPolicy(Qt::NoFocus);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setAutoRaise(true);
    auto *menu = new QMenu(button);
    menu->setObjectName(QStringLiteral("pmLanguage"));
    // The group makes the checkable items exclusive, so ticking one clears the other.
    auto *group = new QActionGroup(menu);
    const std::pair<const char *, Language> choices[] = {{"Polski", Language::Polish},
                                                         {"English", Language::English}};
    QList<QAction *> items; // in the order of choices
    for (const auto &[caption, language] : choices) {
        QAction *item = menu->addAction(QString::fromUtf8(caption));
        item->setObjectName(language == Language::English ? QStringLiteral("miEnglish")
                                                          : QStringLiteral("miPolski"));
        item->setCheckable(true);
        group->addAction(item);
        items << item;
        QObject::connect(item, &QAction::triggered, button,
                         [&prompter, language = language] { Choose(language, prompter); });
    }
    // Runs before every opening, so a choice made earlier in this run is ticked rather than the
    // language spoken now. Index 1 is English and 0 is Polish, following choices.
    QObject::connect(menu, &QMenu::aboutToShow, button, [items] {
        const Language spoken = EnglishChosen() ? Language::English : Language::Polish;
        const Language stored = StoredLanguage().value_or(spoken);
        items.at(stored == Language::English ? 1 : 0)->setChecked(true);
    });
    button->setMenu(menu);
    return button;
}

} // namespace zrk71

#include "ui/app/PageList.h"

#include "ui/common/InPlace.h"

#include <QLineEdit>
#include <QTabWidget>

namespace zrk71 {

PageList::PageList(TerminalConfig &config) : config_(config) {
    QObject::connect(&notifier_, &RecordNotifier::changed, &notifier_, [this](unsigned parts) {
        if ((parts & (kPartPhoneBook | kPartSmsTexts)) != 0) {
            FillPickLists();
        }
    });
}

void PageList::AddPage(SettingsPage *page, QTabWidget *tabs, const QString &caption) {
    pages_.push_back(page);
    if (tabs != nullptr) {
        tabs->addTab(page->PageWidget(), caption);
    }
}

void PageList::ShowRecord() {
    for (SettingsPage *page : pages_) {
        page->ShowRecord();
    }
}

void PageList::NewConfigurationShown() {
    for (SettingsPage *page : pages_) {
        page->NewConfigurationShown();
    }
}

void PageList::GatherRecord() {
    for (SettingsPage *page : pages_) {
        page->GatherRecord();
    }
}

void PageList::FillPickLists() {
    const PickLists lists = BuildPickLists(config_);
    for (SettingsPage *page : pages_) {
        page->FillPickLists(lists);
    }
}

void PageList::ClearSelection() {
    for (SettingsPage *page : pages_) {
        page->ClearSelection();
    }
}

bool PageList::CommitEditors() {
    for (SettingsPage *page : pages_) {
        if (!page->CommitEditor()) {
            return false;
        }
    }
    return true;
}

void PageList::TabOpened(QWidget *tab) {
    for (SettingsPage *page : pages_) {
        if (page->PageWidget() == tab) {
            FillPickLists();
            page->PageOpened();
        }
    }
}

bool PageList::FocusField(SettingsField field) {
    for (SettingsPage *page : pages_) {
        if (QWidget *control = page->FieldControl(field)) {
            BringToFront(control);
            control->setFocus(Qt::OtherFocusReason);
            // What is typed next replaces the refused value.
            if (auto *edit = qobject_cast<QLineEdit *>(control)) {
                edit->selectAll();
            }
            return true;
        }
    }
    return false;
}

} // namespace zrk71

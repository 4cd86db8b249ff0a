/*
 * Keeps the window's settings pages in order and passes every record operation to the pages
 * already built. A page is added either at once or as a deferred builder behind an empty host tab.
 * Build creates a deferred page when its tab opens or when all pages are needed. It then replays
 * what the page missed: the record, the pick lists, a new configuration being shown, a cleared
 * selection and the undo hook. Changes to the phone book or SMS texts refill the pick lists of the
 * built pages.
 */
#include "ui/app/PageList.h"

#include "core/app/SettingsCheck.h"
#include "core/text/MessageCatalogue.h"
#include "ui/app/RecordUndo.h"
#include "ui/common/Prompter.h"

#include "ui/common/InPlace.h"
#include "ui/common/Translate.h"

#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zrk71 {

PageList::PageList(TerminalConfig &config) : config_(config) {
    QObject::connect(&notifier_, &RecordNotifier::changed, &notifier_, [this](unsigned parts) {
        // Only phone book or SMS text changes refill the pick lists; changes to other parts leave
        // them alone.
        if ((parts & (kPartPhoneBook | kPartSmsTexts)) != 0) {
            FillPickLists();
        }
    });
}

void PageList::AddPage(SettingsPage *page, QTabWidget *tabs, const QString &caption) {
    // An immediate page has no host and no builder. With tabs null, it is tracked but shown in no
    // tab.
    entries_.push_back({page, nullptr, {}});
    if (tabs != nullptr) {
        tabs->addTab(page->PageWidget(), caption);
    }
}

void PageList::AddDeferred(std::function<SettingsPage *()> build, QTabWidget *tabs,
                           const QString &caption) {
    auto *host = new QWidget(tabs);
    auto *layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    // A deferred entry starts with no page; the empty host stands in its tab so that TabOpened can
    // find it.
    entries_.push_back({nullptr, host, std::move(build)});
    tabs->addTab(host, caption);
}

void PageList::Build(Entry &entry) const {
    SettingsPage *page = entry.build();
    entry.page = page;
    // Dropping the builder marks the entry as built, so it is never built twice.
    entry.build = nullptr;
    QWidget *widget = page->PageWidget();
    entry.host->layout()->addWidget(widget);
    // The window was translated when first shown, before this page existed.
    TranslateTree(widget);
    // A widget added to a shown parent stays hidden until told.
    if (entry.host->isVisible()) {
        widget->show();
    }
    page->ShowRecord();
    page->FillPickLists(BuildPickLists(config_));
    // newConfiguration_ and selectionCleared_ replay calls made before this page existed, so a
    // late page catches up with the others.
    if (newConfiguration_) {
        page->NewConfigurationShown();
    }
    if (selectionCleared_) {
        page->ClearSelection();
    }
    if (whenBuilt_) {
        whenBuilt_(widget);
    }
}

void PageList::BuildAll() const {
    for (Entry &entry : entries_) {
        if (entry.page == nullptr) {
            Build(entry);
        }
    }
}

std::vector<SettingsPage *> PageList::Built() const {
    std::vector<SettingsPage *> built;
    for (const Entry &entry : entries_) {
        if (entry.page != nullptr) {
            built.push_back(entry.page);
        }
    }
    return built;
}

void PageList::ShowRecord() {
    // Showing a record ends the new-configuration state, so pages built later are not told of it.
    newConfiguration_ = false;
    for (SettingsPage *page : Built()) {
        page->ShowRecord();
    }
}

void PageList::NewConfigurationShown() {
    newConfiguration_ = true;
    for (SettingsPage *page : Built()) {
        page->NewConfigurationShown();
    }
}

void PageList::GatherRecord() {
    // A page not built yet would gather back what it was shown: the record.
    for (SettingsPage *page : Built()) {
        page->GatherRecord();
    }
}

void PageList::FillPickLists() {
    const PickLists lists = BuildPickLists(config_);
    for (SettingsPage *page : Built()) {
        page->FillPickLists(lists);
    }
}

void PageList::ClearSelection() {
    selectionCleared_ = true;
    for (SettingsPage *page : Built()) {
        page->ClearSelection();
    }
}

bool PageList::CommitEditors() {
    // Stops at the first page whose editor refuses and leaves the remaining pages uncommitted.
    for (SettingsPage *page : Built()) {
        if (!page->CommitEditor()) {
            return false;
        }
    }
    return true;
}

void PageList::TabOpened(QWidget *tab) {
    for (Entry &entry : entries_) {
        // A deferred page is built the first time its host tab opens, and the same pass then
        // treats it as opened. A tab matches either a page's own widget or its host.
        if (entry.page == nullptr && entry.host == tab) {
            Build(entry);
        }
        if (entry.page != nullptr && (entry.page->PageWidget() == tab || entry.host == tab)) {
            FillPickLists();
            entry.page->PageOpened();
        }
    }
}

bool PageList::FocusField(SettingsField field) {
    // Every page is built first, since the field may sit on a page that was never opened.
    BuildAll();
    for (SettingsPage *page : Built()) {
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

bool PageList::CheckBeforeWriting(Prompter &prompter) {
    GatherRecord();
    const WriteCheck check = zrk71::CheckBeforeWriting(config_, RecordSource::Window);
    if (!check.settings.ok()) {
        ShowNumberedMessage(prompter, check.settings.message);
        // What is typed next goes into the field.
        FocusField(check.settings.field);
        return false;
    }
    // When askNoEvent is set, the user is asked, and only an answer of No stops the write.
    return !check.askNoEvent || ShowNumberedMessage(prompter, msg::kNoEventAssigned) != Answer::No;
}

void PageList::KeepStepsIn(RecordUndo &undo, QWidget *root) {
    undo.OfferIn(root);
    // Pages built later also offer undo within their own widgets.
    whenBuilt_ = [&undo](QWidget *page) { undo.OfferIn(page); };
    notifier_.KeepStepsWith(
        [&undo](const QString &caption, const QObject *field, const std::function<void()> &change) {
            undo.Keep(caption, field, [&change](TerminalConfig &) { change(); });
        });
}

} // namespace zrk71

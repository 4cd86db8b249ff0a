// The main window's settings pages, in the order in which they show a
// configuration, and the loops over them.
#pragma once

#include "ui/common/SettingsPage.h"

#include <QString>

#include <utility>
#include <vector>

class QTabWidget;

namespace zrk71 {

class PageList {
  public:
    // A change of the phone book or the SMS texts refills every pick list.
    explicit PageList(TerminalConfig &config);

    // What the pages are built with.
    PageContext Context(Prompter &prompter) { return {config_, prompter, notifier_}; }
    // The pages' changes of the record go through keeper as undoable steps.
    void KeepStepsWith(RecordNotifier::StepKeeper keeper) {
        notifier_.KeepStepsWith(std::move(keeper));
    }
    // Adds a page; with tabs, the page becomes a tab of tabs.
    template <class P> P *Add(P *page, QTabWidget *tabs = nullptr, const QString &caption = {}) {
        AddPage(page, tabs, caption);
        return page;
    }
    // The page of class P, or nullptr.
    template <class P> P *Find() const {
        for (SettingsPage *p : pages_) {
            if (auto *found = dynamic_cast<P *>(p)) {
                return found;
            }
        }
        return nullptr;
    }

    void ShowRecord();
    void NewConfigurationShown();
    void GatherRecord();
    void FillPickLists();
    void ClearSelection();
    // Commits every open in-place editor; false when one stays open.
    bool CommitEditors();
    // The tab that came to the front: when it is a page, the page gets fresh
    // pick lists and is told.
    void TabOpened(QWidget *tab);
    // Brings the page of the field's control to the front and focuses the
    // control with its text selected; false when no page edits the field.
    bool FocusField(SettingsField field);

  private:
    void AddPage(SettingsPage *page, QTabWidget *tabs, const QString &caption);

    TerminalConfig &config_;
    RecordNotifier notifier_;
    std::vector<SettingsPage *> pages_;
};

} // namespace zrk71

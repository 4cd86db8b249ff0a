// The main window's settings pages, in the order in which they show a
// configuration, and the loops over them. A page behind a tab that is not in
// front at the start may be built when first needed: when its tab comes to
// the front, when a field is sought or a page is asked for. Until then its tab
// holds an empty host and the loops leave it out; once built it shows the
// record and catches up with what the others were told.
#pragma once

#include "ui/common/SettingsPage.h"

#include <QString>

#include <functional>
#include <utility>
#include <vector>

class QTabWidget;
class QWidget;

namespace zrk71 {

class RecordUndo;

class PageList {
  public:
    // A change of the phone book or the SMS texts refills every pick list.
    explicit PageList(TerminalConfig &config);

    // What the pages are built with.
    PageContext Context(Prompter &prompter) { return {config_, prompter, notifier_}; }
    // The pages' changes become undo's steps, and every page under root, and
    // each page built later, offers undo's entries in its menus.
    void KeepStepsIn(RecordUndo &undo, QWidget *root);
    // Adds a page; with tabs, the page becomes a tab of tabs.
    template <class P> P *Add(P *page, QTabWidget *tabs = nullptr, const QString &caption = {}) {
        AddPage(page, tabs, caption);
        return page;
    }
    // Adds a tab of tabs whose page build makes when it is first needed. Only
    // for a page that writes nothing into the record when it is built, shown
    // or told of a new configuration, and whose GatherRecord gives back what
    // ShowRecord showed: left out until then, it changes nothing.
    void AddDeferred(std::function<SettingsPage *()> build, QTabWidget *tabs,
                     const QString &caption);
    // The page of class P (every page built), or nullptr.
    template <class P> P *Find() const {
        BuildAll();
        for (const Entry &entry : entries_) {
            if (auto *found = dynamic_cast<P *>(entry.page)) {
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
    // Before the record is saved or sent: gathers it, checks the general
    // settings (a refused field comes to the front with the focus) and asks
    // about events without entries; false when the command stops.
    bool CheckBeforeWriting(Prompter &prompter);

  private:
    struct Entry {
        SettingsPage *page = nullptr; // nullptr until built
        QWidget *host = nullptr;      // the tab of a deferred page
        std::function<SettingsPage *()> build;
    };

    void AddPage(SettingsPage *page, QTabWidget *tabs, const QString &caption);
    // Builds the entry's page into its host and brings it to what the built
    // pages show. Building changes nothing the window shows or keeps beyond
    // the page itself, hence const.
    void Build(Entry &entry) const;
    void BuildAll() const;
    // The pages built so far, in order.
    std::vector<SettingsPage *> Built() const;

    TerminalConfig &config_;
    RecordNotifier notifier_;
    mutable std::vector<Entry> entries_;
    // What the last of ShowRecord and NewConfigurationShown was, and whether
    // the selections were cleared: a page built later catches up with both.
    bool newConfiguration_ = false;
    bool selectionCleared_ = false;
    std::function<void(QWidget *)> whenBuilt_;
};

} // namespace zrk71

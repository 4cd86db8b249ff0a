// The window's texts in the chosen language. The widgets are built with their
// Polish texts; when English is chosen, each window and dialog is translated
// once as it is first shown, message boxes and file dialogs as they are asked
// for, and the few texts set while the program runs where they are set. In
// Polish none of this runs.
#pragma once

#include "platform/Language.h"
#include "ui/common/Prompter.h"

#include <QString>

#include <optional>

class QWidget;

namespace zrk71 {

// A text shown to the user, in the chosen language (the text itself in Polish).
inline QString Tr(const char *utf8) { return Translated(utf8); }
inline QString Tr(const QString &polish) { return Translated(polish); }

// Passes every text of root and its children through the translation: labels,
// buttons, group boxes, tabs, window titles, tool and status tips, accessible
// names, combo box items, actions and menus, list items and the grids'
// headers. Does nothing unless English is chosen.
void TranslateTree(QWidget *root);

// Marks a widget that shows the user's own data (a module's description,
// code and phone): TranslateTree leaves its texts as they are, all but its
// accessible name and description.
void KeepTexts(QWidget *widget);

// English: every window and dialog is translated by TranslateTree when it is
// shown the first time. Polish: does nothing.
void TranslateWindowsWhenShown();

// The language the window was set to start in ("Język / Language"), kept in
// the user's settings; nullopt when never chosen.
std::optional<Language> StoredLanguage();
void StoreLanguage(Language language);

// Message boxes and file dialogs with their captions, texts and filters in
// the chosen language, shown by `shown`.
class TranslatingPrompter : public Prompter {
  public:
    explicit TranslatingPrompter(Prompter &shown) : shown_(shown) {}
    QMessageBox::StandardButton Show(const MessageBoxSpec &request) override;
    QString OpenFile(const FileDialogSpec &request) override;
    QString SaveFile(const FileDialogSpec &request) override;

  private:
    Prompter &shown_;
};

} // namespace zrk71

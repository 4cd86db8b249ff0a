// The module panel of the GSM window: the module directory with its file
// (load, show, add, edit, delete, save), the list to choose a module from
// and the chosen module's description, code and phone. The note under it
// says what the load could not take and where the old file will be kept.
// The window asks it for the chosen module (the list's current item) and the
// selected ones (Ctrl/Shift-click, Ctrl+A), and hears when the choice changes.
#pragma once

#include "core/gsm/ModuleDirectory.h"

#include <QWidget>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QDialog;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace zrk71 {

class Prompter;

class ModulePicker : public QWidget {
    Q_OBJECT
  public:
    // file: the directory's file, read by Load and written by Save.
    ModulePicker(Prompter &prompter, std::filesystem::path file, QWidget *parent = nullptr);

    // Reads the file and lists its modules; the first one is chosen. An
    // unreadable file is reported once the window is on the screen.
    void Load();
    // Writes the list when it was changed; a failure is reported.
    void Save();

    // The chosen module as it is now (a copy), or none when the list is empty.
    std::optional<Module> Current() const { return current_; }
    // Every module of the list, in list order.
    const std::vector<Module> &Modules() const { return directory_.modules(); }
    // The selected modules in list order (copies).
    std::vector<Module> Selected() const;
    // Several modules may be selected at once (the default), or one only.
    void AllowSeveral(bool several);

    // Called with each edit dialog before it is shown modally (tests).
    std::function<void(QDialog *)> onEditShown;

    QListWidget *list() const { return list_; }
    QLabel *descriptionLabel() const { return descriptionLabel_; }
    QLabel *codeLabel() const { return codeLabel_; }
    QLabel *phoneLabel() const { return phoneLabel_; }
    QLabel *note() const { return note_; }
    QPushButton *addButton() const { return addButton_; }
    QPushButton *editButton() const { return editButton_; }
    QPushButton *deleteButton() const { return deleteButton_; }

  signals:
    // The chosen module is another one, was edited, or there is none now.
    void ChoiceChanged();

  private:
    void ShowModule(int index);
    // Makes index the only selected item and the current one, without the
    // list's signals.
    void SelectOnly(int index);
    void ShowLoadNote();
    bool EditModule(std::string &description, std::string &code, std::string &phone);
    void AddClick();
    void EditClick();
    void DeleteClick();

    Prompter &prompter_;
    ModuleDirectory directory_;
    std::filesystem::path plannedBackup_; // the backup name the note gave
    std::optional<Module> current_;

    QGroupBox *group_;
    QListWidget *list_;
    QLabel *descriptionLabel_;
    QLabel *codeLabel_;
    QLabel *phoneLabel_;
    QLabel *note_;
    QPushButton *addButton_;
    QPushButton *editButton_;
    QPushButton *deleteButton_;
};

} // namespace zrk71

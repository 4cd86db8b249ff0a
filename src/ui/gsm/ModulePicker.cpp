#include "ui/gsm/ModulePicker.h"

#include "core/text/Cp1250.h"
#include "ui/common/ControlNames.h"
#include "ui/common/FileReason.h"
#include "ui/common/NativePath.h"
#include "ui/common/Prompter.h"
#include "ui/common/Translate.h"
#include "ui/gsm/GsmControls.h"
#include "ui/gsm/wEditModule.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include <initializer_list>

#include <cerrno>

namespace zrk71 {

namespace {

QString FromBytes(const std::string &bytes) { return QString::fromStdString(Cp1250ToUtf8(bytes)); }

// A path of the directory as the user reads it.
QString Shown(const std::filesystem::path &path) {
    return QDir::toNativeSeparators(QFileInfo(ShownPath(path)).absoluteFilePath());
}

// Why the directory could not be read: a file too large to be a directory is
// named for that, else the file's reason.
QString LoadFailure(const FileError &error) {
    if (error.code == EFBIG && error.type == FileType::Regular) {
        return QStringLiteral("Plik jest za duży (katalog modułów może mieć najwyżej ") +
               QString::number(kMaxModulesFileBytes >> 20) + QStringLiteral(" MiB)");
    }
    return FileReasonText(error);
}

// Why the directory could not be saved; a failed backup names its file.
QString SaveFailure(const ModuleDirectory &directory) {
    const FileError &error = directory.error();
    const QString reason = FileReasonText(error);
    if (error.path == directory.path()) {
        return reason;
    }
    return ShownPath(error.path) + QStringLiteral(": ") + reason;
}

void ShowBox(Prompter &prompter, const QString &caption, const QString &text,
             QMessageBox::Icon icon) {
    MessageBoxSpec box;
    box.caption = caption;
    box.text = text;
    box.icon = icon;
    box.buttons = QMessageBox::Ok;
    prompter.Show(box);
}

} // namespace

ModulePicker::ModulePicker(Prompter &prompter, std::filesystem::path file, QWidget *parent)
    : QWidget(parent), prompter_(prompter), directory_(std::move(file)) {
    setObjectName(QStringLiteral("modulePicker"));
    group_ = new QGroupBox(QStringLiteral("Programowany moduł ZRK-71"), this);
    group_->setObjectName(QStringLiteral("GroupBox2"));
    // A list rather than a drop-down: several modules can be selected for
    // one send to each of them.
    list_ = new QListWidget(group_);
    list_->setObjectName(QStringLiteral("ComboBox1"));
    NameControl(list_, QStringLiteral("Programowany moduł"));
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setUniformItemSizes(true);
    const QFontMetrics metrics = list_->fontMetrics();
    list_->setMinimumWidth(metrics.horizontalAdvance(QLatin1Char('x')) * 24);
    list_->setFixedHeight(metrics.height() * 6 + 2 * list_->frameWidth() + 4);
    descriptionLabel_ = NamedLabel("Label5", QString(), group_);
    codeLabel_ = NamedLabel("Label6", QString(), group_);
    phoneLabel_ = NamedLabel("Label7", QString(), group_);
    addButton_ = Button("BitBtn3", QStringLiteral("Dodaj"), group_);
    editButton_ = Button("BitBtn4", QStringLiteral("Edytuj"), group_);
    deleteButton_ = Button("BitBtn5", QStringLiteral("Usuń"), group_);
    // The module's own description, code and phone stay as they are.
    for (QWidget *own :
         std::initializer_list<QWidget *>{list_, descriptionLabel_, codeLabel_, phoneLabel_}) {
        KeepTexts(own);
    }
    note_ = NamedLabel("stModulesNote", QString(), this);
    note_->setWordWrap(true);
    note_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    note_->setStyleSheet(QStringLiteral("color: #a00000;"));
    note_->hide();

    auto *grid = new QGridLayout(group_);
    grid->addWidget(list_, 0, 0, 1, 2);
    grid->addWidget(NamedLabel("Label2", QStringLiteral("Opis:"), group_), 1, 0);
    grid->addWidget(descriptionLabel_, 1, 1);
    grid->addWidget(NamedLabel("Label3", QStringLiteral("Kod:"), group_), 2, 0);
    grid->addWidget(codeLabel_, 2, 1);
    grid->addWidget(NamedLabel("Label4", QStringLiteral("Nr tel.:"), group_), 3, 0);
    grid->addWidget(phoneLabel_, 3, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(addButton_);
    buttons->addWidget(editButton_);
    buttons->addWidget(deleteButton_);
    grid->addLayout(buttons, 4, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(group_);
    layout->addWidget(note_);

    // The user's moves only: the list's own changes show their module themselves.
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) { ShowModule(row); });
    connect(addButton_, &QPushButton::clicked, this, [this] { AddClick(); });
    connect(editButton_, &QPushButton::clicked, this, [this] { EditClick(); });
    connect(deleteButton_, &QPushButton::clicked, this, [this] { DeleteClick(); });
}

void ModulePicker::Load() {
    directory_.Load();
    {
        const QSignalBlocker quiet(list_);
        list_->clear();
        for (const Module &m : directory_.modules()) {
            list_->addItem(FromBytes(m.Description()));
        }
    }
    ShowLoadNote();
    const int first = directory_.size() > 0 ? 0 : -1;
    SelectOnly(first);
    ShowModule(first);
}

std::vector<Module> ModulePicker::Selected() const {
    std::vector<Module> selected;
    for (int row = 0; row < list_->count(); ++row) {
        if (list_->item(row)->isSelected() && row < directory_.size()) {
            selected.push_back(directory_.at(row));
        }
    }
    return selected;
}

void ModulePicker::AllowSeveral(bool several) {
    list_->setSelectionMode(several ? QAbstractItemView::ExtendedSelection
                                    : QAbstractItemView::SingleSelection);
    if (!several) {
        SelectOnly(list_->currentRow());
    }
}

void ModulePicker::SelectOnly(int index) {
    const QSignalBlocker quiet(list_);
    list_->clearSelection();
    list_->setCurrentRow(index);
}

// What the load could not take: an unreadable file (left as it is), or lines
// that are no module (kept in a copy before the file is rewritten).
void ModulePicker::ShowLoadNote() {
    const QString file = Shown(directory_.path());
    QString note;
    plannedBackup_.clear();
    if (directory_.status() == DirectoryStatus::Unreadable) {
        note = QStringLiteral("Nie można odczytać pliku %1: %2.\nLista modułów jest pusta, a plik "
                              "nie zostanie zmieniony.")
                   .arg(file, LoadFailure(directory_.error()));
        // After the window is on the screen.
        QTimer::singleShot(0, this, [this, note] {
            ShowBox(prompter_, QStringLiteral("Błąd"), note, QMessageBox::Critical);
        });
    } else if (directory_.skipped() > 0) {
        plannedBackup_ = directory_.NextBackupPath();
        note = QStringLiteral("Pominięte wiersze pliku modules.txt, które nie opisują modułu: %1.\n"
                              "Jeśli lista zostanie zmieniona, dotychczasowa treść pliku zostanie "
                              "najpierw zachowana w pliku %2.")
                   .arg(QString::number(directory_.skipped()), Shown(plannedBackup_));
    }
    note_->setText(Tr(note));
    note_->setVisible(!note.isEmpty());
}

// Only a changed list is written; a plain close writes nothing.
void ModulePicker::Save() {
    const SaveStatus saved = directory_.Save();
    if (saved == SaveStatus::Failed) {
        const QString file = Shown(directory_.path());
        ShowBox(
            prompter_, QStringLiteral("Błąd"),
            QStringLiteral("Nie można zapisać pliku %1:\n%2").arg(file, SaveFailure(directory_)),
            QMessageBox::Critical);
    } else if (saved == SaveStatus::Written && !directory_.backupPath().empty() &&
               directory_.backupPath() != plannedBackup_) {
        // The name the note gave was taken meanwhile: say where the copy is.
        ShowBox(prompter_, QStringLiteral("Informacja"),
                QStringLiteral("Dotychczasowa treść pliku %1 została zachowana w pliku %2.")
                    .arg(Shown(directory_.path()), Shown(directory_.backupPath())),
                QMessageBox::Information);
    }
}

// The chosen module's texts are copies: what the window sends is what they
// are at that moment, whatever happens to the list afterwards.
void ModulePicker::ShowModule(int index) {
    if (index < 0 || index >= directory_.size()) {
        current_.reset();
    } else {
        current_ = directory_.at(index);
    }
    const Module shown = current_.value_or(Module());
    descriptionLabel_->setText(FromBytes(shown.Description()));
    codeLabel_->setText(QString::fromStdString(shown.AccessCode()));
    phoneLabel_->setText(QString::fromStdString(shown.Phone()));
    emit ChoiceChanged();
}

bool ModulePicker::EditModule(std::string &description, std::string &code, std::string &phone) {
    TfEdit dialog(prompter_, this);
    dialog.description = description;
    dialog.accessCode = code;
    dialog.phone = phone;
    if (onEditShown) {
        QMetaObject::invokeMethod(
            this, [this, &dialog] { onEditShown(&dialog); }, Qt::QueuedConnection);
    }
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    description = dialog.description;
    code = dialog.accessCode;
    phone = dialog.phone;
    return true;
}

void ModulePicker::AddClick() {
    std::string description, code, phone;
    if (!EditModule(description, code, phone)) {
        return;
    }
    const int index = directory_.Add(Module(description, code, phone));
    {
        const QSignalBlocker quiet(list_);
        list_->addItem(FromBytes(directory_.at(index).Description()));
    }
    SelectOnly(index);
    list_->setFocus();
    ShowModule(index);
}

// The current module is edited; the selection stays as it was.
void ModulePicker::EditClick() {
    const int index = list_->currentRow();
    if (index < 0) {
        return;
    }
    const Module &m = directory_.at(index);
    std::string description = m.Description();
    std::string code = m.AccessCode();
    std::string phone = m.Phone();
    if (!EditModule(description, code, phone)) {
        return;
    }
    directory_.Replace(index, Module(description, code, phone));
    list_->item(index)->setText(FromBytes(directory_.at(index).Description()));
    list_->setFocus();
    ShowModule(index);
}

// The current module is deleted, also when several are selected; the first
// one is then chosen alone.
void ModulePicker::DeleteClick() {
    const int index = list_->currentRow();
    if (index < 0) {
        return;
    }
    MessageBoxSpec question;
    question.caption = QStringLiteral("Uwaga");
    question.text = QStringLiteral("Chcesz trwale usunąć element z listy ?");
    question.icon = QMessageBox::Question;
    question.buttons = QMessageBox::Yes | QMessageBox::No;
    if (prompter_.Show(question) != QMessageBox::Yes) {
        return;
    }
    directory_.Remove(index);
    {
        const QSignalBlocker quiet(list_);
        delete list_->takeItem(index);
    }
    const int next = directory_.size() > 0 ? 0 : -1;
    SelectOnly(next);
    ShowModule(next);
    list_->setFocus();
}

} // namespace zrk71

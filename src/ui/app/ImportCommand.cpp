/*
 * Imports phone book entries and SMS texts from a sheet file in two steps. RunListImport asks for
 * the file and reads it with ReadListImport into a ListImport that already holds the changed copy
 * of the record. Every failing status is reported in one message box. On success, ImportPreview
 * shows each row with its slot and values, or its refusal reason. Only Zastosuj makes
 * RunListImport hand back a copy of the new record. The anonymous helpers format the cells, the
 * summary and the failure texts.
 */
#include "ui/app/ImportCommand.h"

#include "core/editor/PhoneBook.h"
#include "core/text/Cp1250.h"
#include "ui/common/DialogFolder.h"
#include "ui/common/FileReason.h"
#include "ui/common/NativePath.h"
#include "ui/common/Prompter.h"
#include "ui/common/Translate.h"

#include <cerrno>

#include <QDialogButtonBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace zrk71 {

namespace {

// Column indexes of the preview table. kColumns is their count and sizes both the table and the
// per-row cell array.
enum PreviewColumn { kLine, kList, kSlot, kNumber, kText, kVip, kRemark, kColumns };

// Sheet values are held in Windows-1250 and are converted to UTF-8 for display.
QString Shown(const std::string &cp1250) { return QString::fromStdString(Cp1250ToUtf8(cp1250)); }

// An empty number shows nothing, without the prefix; otherwise kPhonePrefix is put before the
// digits.
QString Phone(const std::string &number) {
    return number.empty() ? QString()
                          : QString::fromLatin1(kPhonePrefix.data(), kPhonePrefix.size()) +
                                QString::fromStdString(number);
}

// What happens to the slot: the reason of a refusal, what it replaces.
QString Remark(const ImportRow &row) {
    // The checks run in this order. A refusal wins over everything, an unchanged slot is reported
    // before a replacement, and a slot that replaces nothing gets an empty remark.
    if (row.refused()) {
        return Tr(QString::fromStdString(RefusalText(row)));
    }
    if (row.Unchanged()) {
        return Tr("bez zmian");
    }
    if (!row.Replaces()) {
        return {};
    }
    // Only phone book rows show the old number. The old text follows it after a space, or stands
    // alone when there was no number.
    QString before = row.list == ImportList::PhoneBook ? Phone(row.previousNumber) : QString();
    if (!row.previousText.empty()) {
        before += (before.isEmpty() ? QString() : QStringLiteral(" ")) + Shown(row.previousText);
    }
    return Tr("zastępuje: %1").arg(before);
}

QString Summary(const ListImport &preview) {
    // For example, 5 accepted and 2 refused rows read "Do wczytania: 5, odrzucone: 2.", followed
    // by the note that refused rows are skipped.
    QString text = QStringLiteral("Do wczytania: ") + QString::number(preview.Accepted()) +
                   QStringLiteral(", odrzucone: ") + QString::number(preview.Refused()) + '.';
    if (preview.Refused() > 0) {
        text += QStringLiteral(" Odrzucone wiersze nie zostaną wczytane.");
    }
    if (preview.otherLists) {
        text += QStringLiteral("\nListy telefonów alarmowych i przypisanych zdarzeń nie są "
                               "wczytywane.");
    }
    return text;
}

// Why the sheet could not be read; one refused for its size says the limit.
QString SheetReason(const FileError &error) {
    // Only a regular file refused with EFBIG gets the size text. The limit is shifted right by 20
    // to give MiB, so a limit of 4194304 bytes shows as 4.
    if (error.code == EFBIG && error.type == FileType::Regular) {
        return QStringLiteral("Plik jest za duży (lista może mieć najwyżej ") +
               QString::number(kMaxListFileBytes >> 20) + QStringLiteral(" MiB)");
    }
    return FileReasonText(error);
}

void ShowFileProblem(Prompter &prompter, const QString &text) {
    MessageBoxSpec box;
    box.caption = QStringLiteral("Uwaga");
    box.text = text;
    box.icon = QMessageBox::Warning;
    box.buttons = QMessageBox::Ok;
    box.defaultButton = QMessageBox::Ok;
    prompter.Show(box);
}

} // namespace

ImportPreview::ImportPreview(const ListImport &preview, const QString &file, QWidget *parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("fImport"));
    setWindowTitle(QStringLiteral("Import listy z pliku ") + QDir::toNativeSeparators(file));
    resize(780, 480);
    auto *layout = new QVBoxLayout(this);

    summary = new QLabel(Summary(preview), this);
    summary->setObjectName(QStringLiteral("lImportSummary"));
    layout->addWidget(summary);

    // One table row for each sheet row, refused ones included.
    rows = new QTableWidget(static_cast<int>(preview.rows.size()), kColumns, this);
    rows->setObjectName(QStringLiteral("sgImport"));
    rows->setAccessibleName(QStringLiteral("Wiersze pliku"));
    rows->setHorizontalHeaderLabels({QStringLiteral("Wiersz"), QStringLiteral("Lista"),
                                     QStringLiteral("Lp."), QStringLiteral("Telefon"),
                                     QStringLiteral("Użytkownik / treść SMS"),
                                     QStringLiteral("VIP"), QStringLiteral("Uwagi")});
    rows->verticalHeader()->hide();
    rows->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rows->setSelectionBehavior(QAbstractItemView::SelectRows);
    rows->setTabKeyNavigation(false);
    rows->horizontalHeader()->setStretchLastSection(true);
    int r = 0;
    for (const ImportRow &row : preview.rows) {
        const bool phone = row.list == ImportList::PhoneBook;
        const bool accepted = !row.refused();
        // A refused row keeps only its line, list and remark. The slot is shown counting from 1
        // (slot 0 shows "1"), and the number and VIP cells are filled only on phone book rows.
        const QString cells[kColumns] = {
            QString::number(row.line),
            phone ? Tr("Telefony") : QStringLiteral("SMS"),
            accepted ? QString::number(row.slot + 1) : QString(),
            accepted && phone ? Phone(row.number) : QString(),
            accepted ? Shown(row.text) : QString(),
            accepted && phone ? Tr(row.vip ? "TAK" : "NIE") : QString(),
            Remark(row),
        };
        for (int c = 0; c < kColumns; ++c) {
            auto *item = new QTableWidgetItem(cells[c]);
            // Every cell of a refused row is painted red.
            if (!accepted) {
                item->setForeground(Qt::red);
            }
            rows->setItem(r, c, item);
        }
        ++r;
    }
    rows->resizeColumnsToContents();
    layout->addWidget(rows, 1);

    auto *buttons = new QDialogButtonBox(this);
    apply = buttons->addButton(QStringLiteral("&Zastosuj"), QDialogButtonBox::AcceptRole);
    apply->setObjectName(QStringLiteral("bbZastosuj"));
    // With no accepted row, Zastosuj is disabled and Anuluj becomes the default button, so Enter
    // cancels.
    apply->setEnabled(preview.Accepted() > 0);
    cancel = buttons->addButton(QStringLiteral("&Anuluj"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("bbAnuluj"));
    (apply->isEnabled() ? apply : cancel)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

std::unique_ptr<TerminalConfig> RunListImport(const TerminalConfig &config, Prompter &prompter,
                                              DialogFolder &folders, const QString &configFile,
                                              QWidget *parent,
                                              const std::function<void(QDialog *)> &onShown) {
    FileDialogSpec request;
    request.caption = QStringLiteral("Import listy z pliku");
    request.folder = folders.StartFor(configFile);
    request.filter = QStringLiteral("Pliki z danymi *.csv (*.csv);;Pliki tekstowe *.txt (*.txt);;"
                                    "Wszystkie pliki (*)");
    request.defaultSuffix = QStringLiteral("csv");
    const QString chosen = prompter.OpenFile(request);
    folders.Chosen(chosen);
    if (chosen.isEmpty()) {
        return nullptr;
    }
    const auto preview = std::make_unique<ListImport>();
    *preview = ReadListImport(config, NativePath(chosen));
    const QString shownPath = QDir::toNativeSeparators(chosen);
    // Every status but Ok shows one message and returns nullptr, so the preview opens only for a
    // usable sheet.
    switch (preview->status) {
    case ImportStatus::Ok:
        break;
    case ImportStatus::Unreadable:
        ShowErrorBox(prompter, QStringLiteral("Nie można odczytać pliku %1:\n%2")
                                   .arg(shownPath, SheetReason(preview->error)));
        return nullptr;
    case ImportStatus::NotText:
        ShowFileProblem(prompter,
                        QStringLiteral("Plik %1 nie jest arkuszem tekstowym. Zapisz go jako CSV "
                                       "w kodowaniu UTF-8 lub Windows-1250.")
                            .arg(shownPath));
        return nullptr;
    case ImportStatus::MixedEncoding:
        ShowFileProblem(prompter,
                        QStringLiteral("Plik %1 ma polskie litery zapisane w UTF-8 obok znaków w "
                                       "innym kodowaniu. Zapisz go jako CSV w kodowaniu UTF-8 "
                                       "lub Windows-1250.")
                            .arg(shownPath));
        return nullptr;
    case ImportStatus::Empty:
        ShowFileProblem(
            prompter,
            QStringLiteral("W pliku %1 nie ma numerów telefonów ani treści SMS.").arg(shownPath));
        return nullptr;
    case ImportStatus::TooManyRows:
        ShowFileProblem(prompter, QStringLiteral("Plik %1 ma więcej niż %2 wierszy z danymi, a "
                                                 "lista mieści 128 numerów i 16 treści SMS.")
                                      .arg(shownPath, QString::number(kMaxListRows)));
        return nullptr;
    }

    ImportPreview dialog(*preview, chosen, parent);
    if (onShown) {
        // A zero-delay timer fires once exec() has started its event loop, so onShown sees the
        // dialog already shown. The captured references stay valid because exec() blocks until the
        // dialog closes.
        QTimer::singleShot(0, &dialog, [&dialog, &onShown] { onShown(&dialog); });
    }
    // Anuluj, closing the window or Escape all end in a rejection, and the read is discarded.
    if (dialog.exec() != QDialog::Accepted) {
        return nullptr;
    }
    // The caller receives a new record copied from the preview; replacing its own config is left
    // to the caller.
    return std::make_unique<TerminalConfig>(preview->config);
}

} // namespace zrk71

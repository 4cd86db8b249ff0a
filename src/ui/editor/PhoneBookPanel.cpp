#include "ui/editor/PhoneBookPanel.h"

#include "core/editor/PhoneBook.h"
#include "core/text/Cp1250.h"
#include "ui/common/InPlace.h"
#include "ui/common/Prompter.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace zrk71 {

namespace {

constexpr int kRowHeight = 21;
constexpr int kColPhone = 1;
constexpr int kColUser = 2;
constexpr int kColVip = 3;
constexpr int kColSms = 1;

QLineEdit *MakeEditor(const QString &name, QTableWidget *grid) {
    auto *editor = new QLineEdit(grid->viewport());
    editor->setObjectName(name);
    editor->setVisible(false);
    editor->setFrame(false);
    QPalette pal = editor->palette();
    pal.setColor(QPalette::Base, pal.color(QPalette::ToolTipBase));
    editor->setPalette(pal);
    return editor;
}

QString FromRecord(const char *text) { return QString::fromStdString(Cp1250ToUtf8(text)); }

// Editor text as the record's bytes; nullopt when Windows-1250 cannot hold it.
std::optional<std::string> ToRecord(const QString &text) {
    return Utf8ToCp1250(text.toUtf8().toStdString());
}

bool IsEnter(const QKeyEvent *key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// Locks a grid's painting for the duration of a fill.
class UpdateLock {
  public:
    explicit UpdateLock(QWidget *w) : w_(w), was_(w->updatesEnabled()) {
        w_->setUpdatesEnabled(false);
    }
    ~UpdateLock() { w_->setUpdatesEnabled(was_); }
    UpdateLock(const UpdateLock &) = delete;
    UpdateLock &operator=(const UpdateLock &) = delete;

  private:
    QWidget *w_;
    bool was_;
};

} // namespace

PhoneBookPanel::PhoneBookPanel(const PageContext &context, QWidget *parent)
    : QWidget(parent), config_(context.config), prompter_(context.prompter),
      notifier_(context.notifier) {
    auto *phones = new QGroupBox(QStringLiteral("Numery telefonów"), this);
    // The number column shows "+48" and nine digits in full whatever the font.
    const int numberWidth =
        std::max(100, fontMetrics().horizontalAdvance(QStringLiteral("+48000000000")) + 12);
    sgTelefony_ = MakeWidgetGrid({QStringLiteral("sgTelefony"),
                                  kPhoneSlots,
                                  {QStringLiteral("Lp."), QStringLiteral("Telefon"),
                                   QStringLiteral("Użytkownik"), QStringLiteral("VIP")},
                                  {28, numberWidth, 163},
                                  kRowHeight},
                                 phones);
    sgTelefony_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tall enough for the header and all 16 SMS rows.
    const int gridHeight = (kSmsTexts + 1) * kRowHeight + 2 * sgTelefony_->frameWidth();
    sgTelefony_->setFixedHeight(gridHeight);
    auto *phonesLayout = new QVBoxLayout(phones);
    phonesLayout->setContentsMargins(4, 2, 4, 4);
    phonesLayout->addWidget(sgTelefony_);

    auto *sms = new QGroupBox(QStringLiteral("Treści SMS"), this);
    sgSMS_ = MakeWidgetGrid({QStringLiteral("sgSMS"),
                             kSmsTexts,
                             {QStringLiteral("Lp."), QStringLiteral("Treść SMS")},
                             {21},
                             kRowHeight},
                            sms);
    sgSMS_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sgSMS_->setFixedHeight(gridHeight);
    auto *smsLayout = new QVBoxLayout(sms);
    smsLayout->setContentsMargins(4, 2, 4, 4);
    smsLayout->addWidget(sgSMS_);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(phones, 400);
    layout->addWidget(sms, 435);

    // The number editor: "+48" shown but not part of the value, nine digit
    // positions, blanks for unfilled ones.
    mePhone_ = MakeEditor(QStringLiteral("mePhone"), sgTelefony_);
    mePhone_->setInputMask(QStringLiteral("+48000000000; "));
    eUser_ = MakeEditor(QStringLiteral("eUser"), sgTelefony_);
    eUser_->setMaxLength(kUserLen);
    eUser_->setValidator(new Cp1250Validator(kUserLen, false, eUser_));
    eSMS_ = MakeEditor(QStringLiteral("eSMS"), sgSMS_);
    eSMS_->setMaxLength(kSmsLen);
    eSMS_->setValidator(new Cp1250Validator(kSmsLen, true, eSMS_));

    for (QObject *o : {static_cast<QObject *>(sgTelefony_), static_cast<QObject *>(sgSMS_),
                       static_cast<QObject *>(mePhone_), static_cast<QObject *>(eUser_),
                       static_cast<QObject *>(eSMS_)}) {
        o->installEventFilter(this);
    }

    connect(sgTelefony_, &QTableWidget::cellDoubleClicked, this, [this](int, int column) {
        if (column == kColPhone) {
            EditPhone();
        } else if (column == kColUser) {
            EditUser();
        } else if (column == kColVip) {
            ToggleVip();
        }
    });
    connect(sgSMS_, &QTableWidget::cellDoubleClicked, this, [this](int, int) { EditSMS(); });
}

void PhoneBookPanel::PrintPhoneRow(int slot) {
    sgTelefony_->item(slot, kColPhone)
        ->setText(QStringLiteral("+48") + QString::fromLatin1(config_.PhoneNumber(slot)));
    sgTelefony_->item(slot, kColUser)->setText(FromRecord(config_.UserName(slot)));
    PrintVipCell(slot);
}

void PhoneBookPanel::PrintPhoneBook() {
    UpdateLock lock(sgTelefony_);
    for (int i = 0; i < kPhoneSlots; ++i) {
        PrintPhoneRow(i);
    }
}

void PhoneBookPanel::PrintSMSTexts() {
    UpdateLock lock(sgSMS_);
    for (int t = 0; t < kSmsTexts; ++t) {
        sgSMS_->item(t, kColSms)->setText(FromRecord(config_.SmsText(t)));
    }
}

void PhoneBookPanel::PrintVipCell(int slot) {
    QString text;
    if (!config_.IsPhoneFree(slot)) {
        text = config_.Vip(slot) != 0 ? QStringLiteral("TAK") : QStringLiteral("NIE");
    }
    sgTelefony_->item(slot, kColVip)->setText(text);
}

void PhoneBookPanel::PrintPhonesAndSMS() {
    PrintPhoneBook();
    PrintSMSTexts();
    for (int i = 0; i < kPhoneSlots; ++i) {
        PrintVipCell(i);
    }
}

void PhoneBookPanel::UnselectGrids() {
    UnselectGrid(sgTelefony_);
    UnselectGrid(sgSMS_);
}

bool PhoneBookPanel::CommitEditor() {
    for (QLineEdit *editor : {mePhone_, eUser_, eSMS_}) {
        if (editor->isVisible() && !ending_) {
            LeaveEditor(editor, editor == eSMS_ ? sgSMS_ : sgTelefony_);
        }
        if (editor->isVisible()) {
            return false;
        }
    }
    return true;
}

bool PhoneBookPanel::GoToCell(const PageCell &cell) {
    QTableWidgetItem *item = sgTelefony_->item(cell.row, cell.column);
    if (item == nullptr) {
        return false;
    }
    SelectCell(sgTelefony_, cell.column, cell.row);
    sgTelefony_->scrollToItem(item, cell.row < kSmsTexts ? QAbstractItemView::EnsureVisible
                                                         : QAbstractItemView::PositionAtTop);
    return true;
}

void PhoneBookPanel::OpenEditor(QLineEdit *editor, QTableWidget *grid, int row, int column,
                                const QString &text) {
    PlaceOverCell(grid, editor, row, column, 1, 2);
    editor->setText(text);
    editor->show();
    editor->raise();
    editor->setFocus(Qt::OtherFocusReason);
    editor->selectAll();
    SelectCell(grid, column, row);
}

void PhoneBookPanel::CloseEditor(QLineEdit *editor) {
    editor->clear();
    editor->hide();
}

void PhoneBookPanel::EditPhone() {
    const int row = sgTelefony_->currentRow();
    if (row < 0) {
        return;
    }
    editRow_ = row;
    OpenEditor(mePhone_, sgTelefony_, row, kColPhone,
               QStringLiteral("+48") + QString::fromLatin1(config_.PhoneNumber(row)));
}

void PhoneBookPanel::EditUser() {
    const int row = sgTelefony_->currentRow();
    if (row < 0) {
        return;
    }
    editRow_ = row;
    if (config_.IsPhoneFree(row)) {
        ShowNumberedMessage(prompter_, msg::kUserNeedsNumber);
        return;
    }
    OpenEditor(eUser_, sgTelefony_, row, kColUser, FromRecord(config_.UserName(row)));
}

void PhoneBookPanel::EditSMS() {
    const int row = sgSMS_->currentRow();
    if (row < 0) {
        return;
    }
    editRow_ = row;
    editCol_ = sgSMS_->currentColumn();
    if (editCol_ != kColSms) {
        return;
    }
    OpenEditor(eSMS_, sgSMS_, row, kColSms, FromRecord(config_.SmsText(row)));
}

void PhoneBookPanel::ToggleVip() {
    const int row = sgTelefony_->currentRow();
    if (row >= 0 && zrk71::ToggleVip(config_, row)) {
        PrintVipCell(row);
        notifier_.Announce(kPartPhoneBook);
    }
}

void PhoneBookPanel::EndEditPhone() {
    ++endings_;
    const int slot = editRow_;
    if (!editCancelled_) {
        const std::string value =
            PhoneEditorValue(mePhone_->displayText().mid(3).toLatin1().toStdString());
        bool store = true;
        switch (CheckPhoneCommit(config_, slot, value)) {
        case PhoneCommit::ConfirmEmptying:
            if (ShowNumberedMessage(prompter_, msg::kDeletePhoneNumbers) != Answer::Yes) {
                store = false;
            } else {
                // The slot, its event entries and the alarm numbers naming it.
                EmptyPhoneSlot(config_, slot);
                PrintPhoneRow(slot);
                notifier_.Announce(kPartPhoneBook | kPartEvents | kPartAlarms);
            }
            break;
        case PhoneCommit::Invalid:
            // Shown once for this attempt; the editor stays open with its text
            // selected for correction.
            ShowNumberedMessage(prompter_, msg::kInvalidNumber);
            mePhone_->setFocus(Qt::OtherFocusReason);
            mePhone_->selectAll();
            SelectCell(sgTelefony_, kColPhone, slot);
            return;
        case PhoneCommit::ConfirmDuplicate:
            store = ShowNumberedMessage(prompter_, msg::kNumberExists) == Answer::Yes;
            break;
        case PhoneCommit::Store:
            break;
        }
        if (store) {
            StorePhone(config_, slot, value);
            sgTelefony_->item(slot, kColPhone)
                ->setText(QStringLiteral("+48") + QString::fromLatin1(config_.PhoneNumber(slot)));
            PrintVipCell(slot);
        }
    }
    editCancelled_ = false;
    CloseEditor(mePhone_);
    sgTelefony_->setFocus(Qt::OtherFocusReason);
}

void PhoneBookPanel::EndEditUser() {
    ++endings_;
    const int slot = editRow_;
    if (!editCancelled_) {
        const std::optional<std::string> name = ToRecord(eUser_->text());
        if (name && (!IsDuplicate(config_, *name, slot, DuplicateKind::UserName) ||
                     ShowNumberedMessage(prompter_, msg::kNumberExists) == Answer::Yes)) {
            StoreUserName(config_, slot, *name);
            sgTelefony_->item(slot, kColUser)->setText(FromRecord(config_.UserName(slot)));
        }
    }
    editCancelled_ = false;
    CloseEditor(eUser_);
}

void PhoneBookPanel::EndEditSMS() {
    ++endings_;
    const int index = editRow_;
    if (!editCancelled_) {
        const std::optional<std::string> text = ToRecord(eSMS_->text());
        if (text) {
            if (CheckSmsCommit(config_, index, *text) == SmsCommit::ConfirmEmptying) {
                if (ShowNumberedMessage(prompter_, msg::kDeleteSmsTexts) == Answer::Yes) {
                    DeleteSmsTexts(config_, index, index);
                    sgSMS_->item(index, kColSms)->setText(QString());
                    notifier_.Announce(kPartSmsTexts | kPartEvents);
                }
            } else {
                StoreSmsText(config_, index, *text);
                sgSMS_->item(index, kColSms)->setText(FromRecord(config_.SmsText(index)));
                notifier_.Announce(kPartSmsTexts);
            }
        }
    }
    editCancelled_ = false;
    CloseEditor(eSMS_);
    sgSMS_->setFocus(Qt::OtherFocusReason);
}

void PhoneBookPanel::EndEditorOf(QLineEdit *editor) {
    ending_ = true;
    if (editor == mePhone_) {
        EndEditPhone();
        ending_ = false;
        notifier_.Announce(kPartPhoneBook);
    } else if (editor == eUser_) {
        EndEditUser();
        ending_ = false;
        notifier_.Announce(kPartPhoneBook);
    } else {
        EndEditSMS();
        ending_ = false;
    }
}

void PhoneBookPanel::LeaveEditor(QLineEdit *editor, QTableWidget *grid) {
    const int before = endings_;
    grid->setFocus(Qt::OtherFocusReason);
    if (endings_ == before && editor->isVisible() && !ending_) {
        EndEditorOf(editor);
    }
}

void PhoneBookPanel::GuardClipboard() {
    QClipboard *clipboard = QGuiApplication::clipboard();
    const QString text = clipboard->text();
    for (const QChar c : text) {
        if (c.unicode() >= 128) {
            clipboard->clear();
            return;
        }
    }
}

void PhoneBookPanel::DeletePhoneRows() {
    const int first = SelectedRows(sgTelefony_).first;
    const int last = SelectedRows(sgTelefony_).second;
    if (ShowNumberedMessage(prompter_, msg::kDeletePhoneNumbers) == Answer::Yes && first >= 0) {
        DeletePhones(config_, first, last);
        PrintPhoneBook();
        notifier_.Announce(kPartPhoneBook | kPartEvents | kPartAlarms);
    }
}

void PhoneBookPanel::DeleteSmsRows() {
    const auto [first, last] = SelectedRows(sgSMS_);
    if (first >= 0 && ShowNumberedMessage(prompter_, msg::kDeleteSmsTexts) == Answer::Yes) {
        DeleteSmsTexts(config_, first, last);
        PrintSMSTexts();
        notifier_.Announce(kPartSmsTexts | kPartEvents);
    }
}

bool PhoneBookPanel::eventFilter(QObject *watched, QEvent *event) {
    auto *editor = qobject_cast<QLineEdit *>(watched);
    if (editor != nullptr) {
        QTableWidget *grid = editor == eSMS_ ? sgSMS_ : sgTelefony_;
        switch (event->type()) {
        case QEvent::KeyPress: {
            auto *key = static_cast<QKeyEvent *>(event);
            editCancelled_ = false;
            if (IsEnter(key)) {
                LeaveEditor(editor, grid);
                return true;
            }
            if (key->key() == Qt::Key_Escape) {
                editCancelled_ = true;
                LeaveEditor(editor, grid);
                return true;
            }
            if (editor == eSMS_ && key->modifiers().testFlag(Qt::ControlModifier)) {
                GuardClipboard();
            }
            break;
        }
        case QEvent::ContextMenu:
            if (editor == eSMS_) {
                GuardClipboard();
            }
            break;
        case QEvent::FocusOut:
            // Leaving for another window commits too; only a popup menu (the
            // editor's own context menu) keeps it open.
            if (!ending_ && editor->isVisible() &&
                static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason) {
                // The editor finishes its own leaving first (it drops its
                // selection), so that a refused number can select it again.
                static_cast<QObject *>(editor)->event(event);
                EndEditorOf(editor);
                return true;
            }
            break;
        default:
            break;
        }
        return QWidget::eventFilter(watched, event);
    }

    auto *grid = qobject_cast<QTableWidget *>(watched);
    if (grid != nullptr) {
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (IsEnter(key)) {
                if (grid == sgSMS_) {
                    EditSMS();
                } else if (grid->currentColumn() == kColPhone) {
                    EditPhone();
                } else if (grid->currentColumn() == kColUser) {
                    EditUser();
                }
                return true;
            }
            if (key->key() == Qt::Key_Delete) {
                if (grid == sgSMS_) {
                    DeleteSmsRows();
                } else {
                    DeletePhoneRows();
                }
                return true;
            }
        } else if (event->type() == QEvent::FocusOut && !IsTransientFocusLoss(event)) {
            UnselectGrid(grid);
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace zrk71

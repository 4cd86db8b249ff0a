/*
 * Builds two grids side by side, the phone slots and the SMS texts, each backed by a
 * RecordTableModel that reads cell text from the TerminalConfig and has a writer that stores typed
 * values. Hidden line editors sit in each grid's viewport, and GridEditors asks which one covers a
 * cell; Enter and double-click open it. Each writer runs a Store method inside notifier_.Change.
 * The Store method checks the value against the phone-book rules, may ask the user through the
 * prompter, writes the record and announces which parts changed. Delete removes the selected rows
 * after a confirmation.
 */
#include "ui/editor/PhoneBookPanel.h"

#include "core/editor/PhoneBook.h"
#include "core/text/Cp1250.h"
#include "ui/common/ControlNames.h"
#include "ui/common/GridKit.h"
#include "ui/common/InPlace.h"
#include "ui/common/Prompter.h"
#include "ui/common/Translate.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace zrk71 {

namespace {

// Row height in pixels, shared by both grids; the fixed grid height is derived from it.
constexpr int kRowHeight = 21;
// Column numbers of the phone grid, column 0 being "Lp."; kColSms is the text column of the SMS
// grid.
constexpr int kColPhone = 1;
constexpr int kColUser = 2;
constexpr int kColVip = 3;
constexpr int kColSms = 1;

// The overlay editors start hidden and frameless, with the tooltip background colour as their
// base, so an open editor stands out from the cells beneath it.
QLineEdit *MakeEditor(const QString &name, QWidget *grid) {
    auto *editor = new QLineEdit(grid);
    editor->setObjectName(name);
    editor->setVisible(false);
    editor->setFrame(false);
    QPalette pal = editor->palette();
    pal.setColor(QPalette::Base, pal.color(QPalette::ToolTipBase));
    editor->setPalette(pal);
    return editor;
}

// Editor text as the record's bytes; nullopt when Windows-1250 cannot hold it.
std::optional<std::string> ToRecord(const QString &text) {
    return Utf8ToCp1250(text.toUtf8().toStdString());
}

} // namespace

PhoneBookPanel::PhoneBookPanel(const PageContext &context, QWidget *parent)
    : QWidget(parent), config_(context.config), prompter_(context.prompter),
      notifier_(context.notifier) {
    auto *phones = new QGroupBox(QStringLiteral("Numery telefonów"), this);
    phoneRows_ = new RecordTableModel(
        kPhoneSlots,
        {QStringLiteral("Lp."), QStringLiteral("Telefon"), QStringLiteral("Użytkownik"),
         QStringLiteral("VIP")},
        [this](int slot, int column) { return PhoneText(slot, column); }, this);
    // VIP is never typed: it changes only through ToggleVip, on a double-click or Space in that
    // column.
    phoneRows_->SetReadOnlyColumns({kColVip});
    phoneRows_->SetWriter([this](int slot, int column, const QVariant &typed) {
        // The lambda passed to Change fills accepted; only StorePhone can turn it false, which
        // keeps the number editor open.
        bool accepted = true;
        if (column == kColPhone) {
            notifier_.Change(QStringLiteral("Edycja numeru telefonu"),
                             [&] { accepted = StorePhone(slot, typed.toString()); });
        } else {
            notifier_.Change(QStringLiteral("Edycja nazwy użytkownika"),
                             [&] { accepted = StoreUser(slot, typed.toString()); });
        }
        return accepted;
    });
    // The number column shows "+48" and nine digits in full whatever the font.
    const int numberWidth =
        std::max(100, fontMetrics().horizontalAdvance(QStringLiteral("+48000000000")) + 12);
    // Column widths are 28, numberWidth and 163; numberWidth is at least 100, else the advance of
    // "+48000000000" plus 12 pixels, so an advance of 97 gives 109.
    sgTelefony_ = MakeGrid({QStringLiteral("sgTelefony"), {28, numberWidth, 163}, kRowHeight},
                           phoneRows_, phones);
    // The bar stays visible whether or not the rows overflow, so the width left for the columns
    // does not shift.
    sgTelefony_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    NameControl(sgTelefony_, QStringLiteral("Numery telefonów"));
    // Tall enough for the header and all 16 SMS rows.
    const int gridHeight = (kSmsTexts + 1) * kRowHeight + 2 * sgTelefony_->frameWidth();
    // Example: kSmsTexts of 16 and a frame width of 1 give 17 * 21 + 2 = 359 pixels; the SMS grid
    // gets the same height, so both group boxes line up.
    sgTelefony_->setFixedHeight(gridHeight);
    auto *phonesLayout = new QVBoxLayout(phones);
    phonesLayout->setContentsMargins(4, 2, 4, 4);
    phonesLayout->setSpacing(2);
    phonesLayout->addWidget(sgTelefony_);
    // The hint sits under the phone grid and later watches the user-name validator.
    phoneHint_ = new EditorHint(QStringLiteral("lPhoneHint"), phones);
    phonesLayout->addWidget(phoneHint_);

    auto *sms = new QGroupBox(QStringLiteral("Treści SMS"), this);
    smsRows_ = new RecordTableModel(
        kSmsTexts, {QStringLiteral("Lp."), QStringLiteral("Treść SMS")},
        [this](int index, int) { return RecordText(config_.SmsText(index)); }, this);
    smsRows_->SetWriter([this](int index, int, const QVariant &typed) {
        bool accepted = true;
        notifier_.Change(QStringLiteral("Edycja treści SMS"),
                         [&] { accepted = StoreSms(index, typed.toString()); });
        return accepted;
    });
    sgSMS_ = MakeGrid({QStringLiteral("sgSMS"), {21}, kRowHeight}, smsRows_, sms);
    // The SMS grid is tall enough for all its rows, so it needs no scroll bar.
    sgSMS_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    NameControl(sgSMS_, QStringLiteral("Treści SMS"));
    sgSMS_->setFixedHeight(gridHeight);
    auto *smsLayout = new QVBoxLayout(sms);
    smsLayout->setContentsMargins(4, 2, 4, 4);
    smsLayout->setSpacing(2);
    smsLayout->addWidget(sgSMS_);
    smsHint_ = new EditorHint(QStringLiteral("lSmsHint"), sms);
    smsLayout->addWidget(smsHint_);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Stretch factors 400 and 435 split extra width between the two boxes in that ratio.
    layout->addWidget(phones, 400);
    layout->addWidget(sms, 435);

    // The number editor: "+48" shown but not part of the value, nine digit
    // positions, blanks for unfilled ones.
    mePhone_ = MakeEditor(QStringLiteral("mePhone"), sgTelefony_->viewport());
    // The "+48" part is literal, each 0 takes one optional digit, and "; " shows unfilled
    // positions as spaces; StorePhone drops the first three characters to remove the prefix.
    mePhone_->setInputMask(QStringLiteral("+48000000000; "));
    eUser_ = MakeEditor(QStringLiteral("eUser"), sgTelefony_->viewport());
    eUser_->setMaxLength(kUserLen);
    // Each text editor gets a Cp1250Validator built with its length limit and field kind, and the
    // hint under its grid watches that validator.
    auto *userRule = new Cp1250Validator(kUserLen, false, TextField::UserName, eUser_);
    eUser_->setValidator(userRule);
    phoneHint_->Watch(eUser_, userRule);
    eSMS_ = MakeEditor(QStringLiteral("eSMS"), sgSMS_->viewport());
    eSMS_->setMaxLength(kSmsLen);
    NameControl(mePhone_, QStringLiteral("Telefon"));
    NameControl(eUser_, QStringLiteral("Użytkownik"));
    NameControl(eSMS_, QStringLiteral("Treść SMS"));
    auto *smsRule = new Cp1250Validator(kSmsLen, true, TextField::SmsText, eSMS_);
    eSMS_->setValidator(smsRule);
    smsHint_->Watch(eSMS_, smsRule);

    // GridEditors asks these lambdas which editor covers a cell; they return nullptr for cells
    // that take no typed value.
    phoneEditors_ = new GridEditors(sgTelefony_, [this](const QModelIndex &cell) {
        return ChoosePhoneEditor(cell.row(), cell.column());
    });
    smsEditors_ = new GridEditors(sgSMS_, [this](const QModelIndex &cell) {
        return cell.column() == kColSms ? static_cast<QWidget *>(eSMS_) : nullptr;
    });

    // A double-click on the VIP column flips the mark instead of opening an editor; Space does the
    // same but only in that column, while Enter opens the editor of the current cell.
    connect(sgTelefony_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &cell) {
        if (cell.column() == kColVip) {
            ToggleVip();
        } else {
            phoneEditors_->EditCurrent();
        }
    });
    connect(sgTelefony_, &GridView::spacePressed, this, [this] {
        if (sgTelefony_->currentIndex().column() == kColVip) {
            ToggleVip();
        }
    });
    connect(sgTelefony_, &GridView::enterPressed, phoneEditors_, &GridEditors::EditCurrent);
    // Delete removes the selected rows of the grid that has the key.
    connect(sgTelefony_, &GridView::deletePressed, this, &PhoneBookPanel::DeletePhoneRows);
    connect(sgSMS_, &QAbstractItemView::doubleClicked, smsEditors_, &GridEditors::EditCurrent);
    connect(sgSMS_, &GridView::enterPressed, smsEditors_, &GridEditors::EditCurrent);
    connect(sgSMS_, &GridView::deletePressed, this, &PhoneBookPanel::DeleteSmsRows);
}

// Cell text is read from the record on each Reprint: the number with "+48" in front, the user name
// through RecordText, and VIP as TAK or NIE; a free slot shows an empty VIP cell.
QString PhoneBookPanel::PhoneText(int slot, int column) const {
    switch (column) {
    case kColPhone:
        return QStringLiteral("+48") + QString::fromLatin1(config_.PhoneNumber(slot));
    case kColUser:
        return RecordText(config_.UserName(slot));
    case kColVip:
        if (config_.IsPhoneFree(slot)) {
            return {};
        }
        return Tr(config_.Vip(slot) != 0 ? "TAK" : "NIE");
    default:
        return {};
    }
}

void PhoneBookPanel::PrintPhoneBook() { phoneRows_->Reprint(); }

void PhoneBookPanel::PrintSMSTexts() { smsRows_->Reprint(); }

void PhoneBookPanel::PrintPhonesAndSMS() {
    PrintPhoneBook();
    PrintSMSTexts();
}

void PhoneBookPanel::UnselectGrids() {
    UnselectGrid(sgTelefony_);
    UnselectGrid(sgSMS_);
}

// The && stops at the first editor whose commit fails, so the SMS editor is not committed while
// the phone editor refuses.
bool PhoneBookPanel::CommitEditor() {
    return phoneEditors_->CommitOpen() && smsEditors_->CommitOpen();
}

// Rows of the phone grid are slots. A row at or past kSmsTexts is scrolled to the top, an earlier
// one only into view; an index outside the model returns false and moves nothing.
bool PhoneBookPanel::GoToCell(const PageCell &cell) {
    const QModelIndex index = phoneRows_->index(cell.row, cell.column);
    if (!index.isValid()) {
        return false;
    }
    SelectCell(sgTelefony_, cell.column, cell.row);
    sgTelefony_->scrollTo(index, cell.row < kSmsTexts ? QAbstractItemView::EnsureVisible
                                                      : QAbstractItemView::PositionAtTop);
    return true;
}

// Only a slot holding a number may get a user name: for a free slot the message is shown and no
// editor is chosen.
QWidget *PhoneBookPanel::ChoosePhoneEditor(int slot, int column) {
    if (column == kColPhone) {
        return mePhone_;
    }
    if (column != kColUser) {
        return nullptr;
    }
    if (config_.IsPhoneFree(slot)) {
        ShowNumberedMessage(prompter_, msg::kUserNeedsNumber);
        return nullptr;
    }
    return eUser_;
}

void PhoneBookPanel::ToggleVip() {
    // row() is -1 when there is no current cell; the slot >= 0 test then leaves the record alone.
    const int slot = sgTelefony_->currentIndex().row();
    notifier_.Change(QStringLiteral("Zmiana VIP"), [&] {
        // The zrk71:: prefix names the free function that this member's name hides.
        if (slot >= 0 && zrk71::ToggleVip(config_, slot)) {
            phoneRows_->Reprint(slot, slot);
            notifier_.Announce(kPartPhoneBook);
        }
    });
}

bool PhoneBookPanel::StorePhone(int slot, const QString &shown) {
    // mid(3) drops the "+48" prefix before PhoneEditorValue turns the editor text into the stored
    // value.
    const std::string value = PhoneEditorValue(shown.mid(3).toLatin1().toStdString());
    bool store = true;
    // Example: a number already in another slot gives ConfirmDuplicate and is stored only on Yes;
    // an emptied field gives ConfirmEmptying, which never stores the value but may empty the whole
    // slot. In every case but Invalid the editor closes.
    switch (CheckPhoneCommit(config_, slot, value)) {
    case PhoneCommit::ConfirmEmptying:
        store = false;
        if (ShowNumberedMessage(prompter_, msg::kDeletePhoneNumbers) == Answer::Yes) {
            // The slot, its event entries and the alarm numbers naming it.
            EmptyPhoneSlot(config_, slot);
            notifier_.Announce(kPartPhoneBook | kPartEvents | kPartAlarms);
        }
        break;
    case PhoneCommit::Invalid:
        // Shown once for this attempt; the editor stays open for correction.
        ShowNumberedMessage(prompter_, msg::kInvalidNumber);
        notifier_.Announce(kPartPhoneBook);
        return false;
    case PhoneCommit::ConfirmDuplicate:
        store = ShowNumberedMessage(prompter_, msg::kNumberExists) == Answer::Yes;
        break;
    case PhoneCommit::Store:
        break;
    }
    if (store) {
        zrk71::StorePhone(config_, slot, value);
    }
    // Announced even when nothing was stored, so the grid reprints the record's value over what
    // was typed.
    notifier_.Announce(kPartPhoneBook);
    return true;
}

bool PhoneBookPanel::StoreUser(int slot, const QString &typed) {
    const std::optional<std::string> name = ToRecord(typed);
    // Text that Windows-1250 cannot hold stores nothing; a name used by another slot is stored
    // only on Yes to the same question as a duplicate number. The editor closes in each case.
    if (name && (!IsDuplicate(config_, *name, slot, DuplicateKind::UserName) ||
                 ShowNumberedMessage(prompter_, msg::kNumberExists) == Answer::Yes)) {
        StoreUserName(config_, slot, *name);
    }
    notifier_.Announce(kPartPhoneBook);
    return true;
}

bool PhoneBookPanel::StoreSms(int index, const QString &typed) {
    const std::optional<std::string> text = ToRecord(typed);
    // Unconvertible text is dropped and the editor closes.
    if (!text) {
        return true;
    }
    // Emptying a text is a delete: the single index goes through DeleteSmsTexts and events are
    // announced too; declining keeps the old text.
    if (CheckSmsCommit(config_, index, *text) == SmsCommit::ConfirmEmptying) {
        if (ShowNumberedMessage(prompter_, msg::kDeleteSmsTexts) == Answer::Yes) {
            DeleteSmsTexts(config_, index, index);
            notifier_.Announce(kPartSmsTexts | kPartEvents);
        }
    } else {
        StoreSmsText(config_, index, *text);
        notifier_.Announce(kPartSmsTexts);
    }
    return true;
}

void PhoneBookPanel::DeletePhoneRows() {
    // first and last bound the selected rows; the record is touched only after a Yes and with a
    // non-negative first.
    const auto [first, last] = SelectedRows(sgTelefony_);
    notifier_.Change(QStringLiteral("Usunięcie numerów telefonów"), [&] {
        if (ShowNumberedMessage(prompter_, msg::kDeletePhoneNumbers) == Answer::Yes && first >= 0) {
            DeletePhones(config_, first, last);
            PrintPhoneBook();
            notifier_.Announce(kPartPhoneBook | kPartEvents | kPartAlarms);
        }
    });
}

void PhoneBookPanel::DeleteSmsRows() {
    const auto [first, last] = SelectedRows(sgSMS_);
    notifier_.Change(QStringLiteral("Usunięcie treści SMS"), [&] {
        // Here the selection is tested before the question, so with no rows selected nothing is
        // asked.
        if (first >= 0 && ShowNumberedMessage(prompter_, msg::kDeleteSmsTexts) == Answer::Yes) {
            DeleteSmsTexts(config_, first, last);
            PrintSMSTexts();
            notifier_.Announce(kPartSmsTexts | kPartEvents);
        }
    });
}

} // namespace zrk71

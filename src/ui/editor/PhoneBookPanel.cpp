#include "editor/PhoneBookPanel.h"

#include "text/Cp1250.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zrk71 {

namespace {

constexpr int kRowHeight = 21;

QTableWidget *MakeGrid(int columns, int rows, const QStringList &headers, const QList<int> &widths,
                       const QString &name, QWidget *parent) {
    auto *grid = new QTableWidget(rows, columns, parent);
    grid->setObjectName(name);
    grid->setHorizontalHeaderLabels(headers);
    grid->verticalHeader()->setVisible(false);
    grid->verticalHeader()->setDefaultSectionSize(kRowHeight);
    grid->verticalHeader()->setMinimumSectionSize(kRowHeight);
    grid->horizontalHeader()->setFixedHeight(kRowHeight);
    grid->horizontalHeader()->setSectionsMovable(false);
    grid->horizontalHeader()->setHighlightSections(false);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    grid->setDragDropMode(QAbstractItemView::NoDragDrop);
    grid->setWordWrap(false);
    for (int c = 0; c < columns; ++c) {
        grid->setColumnWidth(c, widths.value(c));
    }
    grid->horizontalHeader()->setStretchLastSection(true);
    for (int r = 0; r < rows; ++r) {
        auto *number = new QTableWidgetItem(QString::number(r + 1));
        number->setFlags(Qt::ItemIsEnabled);
        number->setBackground(grid->palette().button());
        grid->setItem(r, 0, number);
        for (int c = 1; c < columns; ++c) {
            grid->setItem(r, c, new QTableWidgetItem());
        }
    }
    return grid;
}

QString FromRecord(const char *text) { return QString::fromStdString(Cp1250ToUtf8(text)); }

} // namespace

PhoneBookPanel::PhoneBookPanel(TerminalConfig &config, Prompter &prompter, QWidget *parent)
    : QWidget(parent), config_(config), prompter_(prompter) {
    auto *phones = new QGroupBox(QStringLiteral("Numery telefonów"), this);
    sgTelefony_ = MakeGrid(4, kPhoneSlots,
                           {QStringLiteral("Lp."), QStringLiteral("Telefon"),
                            QStringLiteral("Użytkownik"), QStringLiteral("VIP")},
                           {28, 100, 163, 30}, QStringLiteral("sgTelefony"), phones);
    sgTelefony_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sgTelefony_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tall enough for the header and all 16 SMS rows.
    const int gridHeight = (kSmsTexts + 1) * kRowHeight + 2 * sgTelefony_->frameWidth();
    sgTelefony_->setFixedHeight(gridHeight);
    auto *phonesLayout = new QVBoxLayout(phones);
    phonesLayout->setContentsMargins(4, 2, 4, 4);
    phonesLayout->addWidget(sgTelefony_);

    auto *sms = new QGroupBox(QStringLiteral("Treści SMS"), this);
    sgSMS_ = MakeGrid(2, kSmsTexts, {QStringLiteral("Lp."), QStringLiteral("Treść SMS")}, {21, 413},
                      QStringLiteral("sgSMS"), sms);
    sgSMS_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sgSMS_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sgSMS_->setFixedHeight(gridHeight);
    auto *smsLayout = new QVBoxLayout(sms);
    smsLayout->setContentsMargins(4, 2, 4, 4);
    smsLayout->addWidget(sgSMS_);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(phones, 365);
    layout->addWidget(sms, 470);
}

void PhoneBookPanel::PrintPhoneBook() {
    for (int i = 0; i < kPhoneSlots; ++i) {
        sgTelefony_->item(i, 1)->setText(QStringLiteral("+48") +
                                         QString::fromLatin1(config_.PhoneNumber(i)));
        sgTelefony_->item(i, 2)->setText(FromRecord(config_.UserName(i)));
        PrintVipCell(i);
    }
}

void PhoneBookPanel::PrintSMSTexts() {
    for (int t = 0; t < kSmsTexts; ++t) {
        sgSMS_->item(t, 1)->setText(FromRecord(config_.SmsText(t)));
    }
}

void PhoneBookPanel::PrintVipCell(int slot) {
    QString text;
    if (!config_.IsPhoneFree(slot)) {
        text = config_.Vip(slot) != 0 ? QStringLiteral("TAK") : QStringLiteral("NIE");
    }
    sgTelefony_->item(slot, 3)->setText(text);
}

void PhoneBookPanel::PrintPhonesAndSMS() {
    PrintPhoneBook();
    PrintSMSTexts();
    for (int i = 0; i < kPhoneSlots; ++i) {
        PrintVipCell(i);
    }
}

void PhoneBookPanel::UnselectGrids() {
    sgTelefony_->clearSelection();
    sgSMS_->clearSelection();
}

} // namespace zrk71

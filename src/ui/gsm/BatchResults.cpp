/*
 * Shows the results of one send as a read-only table with one row per BatchResult, and keeps the
 * BatchResult values themselves in results_ beside the rows. Clear empties both and disables the
 * copy button. Add appends to both, builds the row's cells from BatchCells and enables the button.
 * Copying, by the button or by Ctrl+C caught in eventFilter, formats results_ with
 * FormatBatchTable rather than reading the table's items, so the clipboard does not carry the
 * translated texts shown in the result column.
 */
#include "ui/gsm/BatchResults.h"

#include "ui/common/Translate.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zrk71 {

namespace {

// Column positions in the table. Add reads cells[c] and tests c against kResult and kDuration, so
// this order must match the order of the cells that BatchCells returns.
enum Column { kModule, kPhone, kResult, kDuration };

} // namespace

BatchResults::BatchResults(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("batchResults"));
    auto *caption = new QLabel(QStringLiteral("Wyniki zapisu:"), this);
    caption->setObjectName(QStringLiteral("lBatchResults"));

    // Starts with no rows. Add reads cells 0 to kBatchColumnCount-1, so BatchCells must return at
    // least that many.
    table_ = new QTableWidget(0, kBatchColumnCount, this);
    table_->setObjectName(QStringLiteral("sgBatchResults"));
    table_->setAccessibleName(QStringLiteral("Wyniki zapisu"));
    caption->setBuddy(table_);
    QStringList headers;
    for (int c = 0; c < kBatchColumnCount; ++c) {
        headers << QString::fromUtf8(BatchColumnCaption(c));
    }
    table_->setHorizontalHeaderLabels(headers);
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Tab leaves the table instead of moving from cell to cell, so the keyboard can reach the copy
    // button.
    table_->setTabKeyNavigation(false);
    table_->setWordWrap(false);
    QHeaderView *header = table_->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Every column fits its content except the result column, which takes the remaining width.
    header->setSectionResizeMode(kResult, QHeaderView::Stretch);
    const QFontMetrics metrics = table_->fontMetrics();
    // Sized from the font. The table is at least 90 'x' widths wide. Its height covers the header,
    // eight text lines, the frame on both sides and 8 pixels more. For example, a header of 24, a
    // line height of 16 and a frame of 1 give 24+128+2+8 = 162. Rows beyond eight scroll.
    table_->setMinimumWidth(metrics.horizontalAdvance(QLatin1Char('x')) * 90);
    table_->setFixedHeight(header->sizeHint().height() + metrics.height() * 8 +
                           2 * table_->frameWidth() + 8);
    // Lets eventFilter see the table's key events before the table handles them.
    table_->installEventFilter(this);

    copyButton_ = new QPushButton(QStringLiteral("Kopiuj"), this);
    copyButton_->setObjectName(QStringLiteral("bbKopiuj"));
    copyButton_->setAccessibleName(QStringLiteral("Kopiuj"));
    copyButton_->setAutoDefault(false);
    // There is nothing to copy until the first Add.
    copyButton_->setEnabled(false);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(copyButton_);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(caption);
    layout->addWidget(table_);
    layout->addLayout(buttons);

    connect(copyButton_, &QPushButton::clicked, this, [this] { Copy(); });
}

// The stored results go with the rows, so Copy never carries results from an earlier send.
void BatchResults::Clear() {
    results_.clear();
    table_->setRowCount(0);
    copyButton_->setEnabled(false);
}

void BatchResults::Add(const BatchResult &result) {
    results_.push_back(result);
    const std::vector<std::string> cells = BatchCells(result);
    // Each new row goes at the end, so rows follow the order of the Add calls.
    const int row = table_->rowCount();
    table_->insertRow(row);
    for (int c = 0; c < kBatchColumnCount; ++c) {
        const QString cell = QString::fromStdString(cells[static_cast<std::size_t>(c)]);
        // The module's own description and phone stay as they are; the
        // result is the program's text.
        auto *item = new QTableWidgetItem(c == kResult ? Tr(cell) : cell);
        if (c == kResult) {
            // The whole message, also when the column is too narrow for it.
            item->setToolTip(Tr(QString::fromStdString(result.text)));
            if (result.outcome == BatchOutcome::Failed) {
                item->setForeground(Qt::red);
            }
        }
        if (c == kDuration) {
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        table_->setItem(row, c, item);
    }
    // Keeps the newest row in view as results arrive.
    table_->scrollToItem(table_->item(row, kModule));
    copyButton_->setEnabled(true);
}

void BatchResults::Copy() const {
    QApplication::clipboard()->setText(QString::fromStdString(FormatBatchTable(results_)));
}

// Ctrl+C on the table copies all of it, not only the current cell.
bool BatchResults::eventFilter(QObject *watched, QEvent *event) {
    // ShortcutOverride is accepted too, so no window shortcut bound to Ctrl+C takes the key first.
    // Only the KeyPress copies, so one press copies once.
    if (watched == table_ &&
        (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) &&
        static_cast<QKeyEvent *>(event)->matches(QKeySequence::Copy)) {
        if (event->type() == QEvent::KeyPress) {
            Copy();
        }
        event->accept(); // the key is the table's, not a shortcut's
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace zrk71

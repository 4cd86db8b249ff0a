#include "ui/common/InPlace.h"

#include "core/editor/PhoneBook.h"

#include <QAbstractItemView>
#include <QFocusEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

#include <algorithm>

namespace zrk71 {

QValidator::State Cp1250Validator::validate(QString &input, int &pos) const {
    Q_UNUSED(pos);
    const QByteArray utf8 = input.toUtf8();
    return IsEditorTextAcceptable(std::string_view(utf8.constData(), utf8.size()),
                                  static_cast<std::size_t>(maxBytes_), sevenBitOnly_)
               ? Acceptable
               : Invalid;
}

PickList::PickList(QWidget *parent) : QComboBox(parent) {
    setVisible(false);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Base, pal.color(QPalette::ToolTipBase));
    pal.setColor(QPalette::Button, pal.color(QPalette::ToolTipBase));
    setPalette(pal);
    setMaxVisibleItems(16);
    // Only a pick is a choice: the current item also changes when the list is
    // refilled (a list that gets items takes the first as its current one).
    connect(this, &QComboBox::activated, this, [this](int item) { picked_ = item; });
}

void PickList::Open() {
    setCurrentIndex(-1);
    picked_ = -1;
    show();
    raise();
    setFocus();
    open_ = true;
    showPopup();
}

void PickList::hidePopup() {
    QComboBox::hidePopup();
    if (!open_) {
        return;
    }
    open_ = false;
    // The list reports the pick only after it has closed its popup: report
    // the close-up once the current event is done.
    QTimer::singleShot(0, this, [this] {
        hide();
        const int item = picked_;
        picked_ = -1;
        emit closedUp(item);
    });
}

QTableWidget *MakeGrid(const GridSpec &shape, QWidget *parent) {
    const int columns = static_cast<int>(shape.headers.size());
    auto *grid = new QTableWidget(shape.rows, columns, parent);
    grid->setObjectName(shape.name);
    grid->setHorizontalHeaderLabels(shape.headers);
    grid->verticalHeader()->setVisible(false);
    grid->verticalHeader()->setDefaultSectionSize(shape.rowHeight);
    grid->verticalHeader()->setMinimumSectionSize(shape.rowHeight);
    QHeaderView *header = grid->horizontalHeader();
    header->setFixedHeight(shape.rowHeight);
    header->setSectionsMovable(false);
    header->setHighlightSections(false);
    header->setMinimumSectionSize(8);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    grid->setDragDropMode(QAbstractItemView::NoDragDrop);
    grid->setWordWrap(false);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int c = 0; c + 1 < columns; ++c) {
        grid->setColumnWidth(c, shape.widths.value(c));
    }
    // The number column shows the highest row number whole, whatever the font.
    const int numberWidth = grid->fontMetrics().horizontalAdvance(QString::number(shape.rows)) + 12;
    if (columns > 1 && grid->columnWidth(0) < numberWidth) {
        grid->setColumnWidth(0, numberWidth);
    }
    // A stretched last section never shrinks below the width it had: start it
    // small so that it takes exactly what the other columns leave.
    grid->setColumnWidth(columns - 1, header->minimumSectionSize());
    header->setStretchLastSection(true);
    for (int r = 0; r < shape.rows; ++r) {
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

void PlaceOverCell(QTableWidget *grid, QWidget *overlay, int row, int column, int offset,
                   int extraHeight) {
    grid->scrollToItem(grid->item(row, column));
    const QRect cell = grid->visualRect(grid->model()->index(row, column));
    if (overlay->parentWidget() != grid->viewport()) {
        overlay->setParent(grid->viewport());
    }
    overlay->setGeometry(cell.left() + offset - 1, cell.top() + offset - 1,
                         grid->columnWidth(column) + 2, grid->rowHeight(row) + extraHeight);
}

void SelectCell(QTableWidget *grid, int column, int row) {
    const QModelIndex index = grid->model()->index(row, column);
    grid->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
}

void UnselectGrid(QTableWidget *grid) { grid->selectionModel()->clear(); }

std::pair<int, int> SelectedRows(const QTableWidget *grid) {
    const QList<QTableWidgetSelectionRange> ranges = grid->selectedRanges();
    if (ranges.isEmpty()) {
        return {-1, -1};
    }
    int top = ranges.first().topRow();
    int bottom = ranges.first().bottomRow();
    for (const QTableWidgetSelectionRange &r : ranges) {
        top = std::min(top, r.topRow());
        bottom = std::max(bottom, r.bottomRow());
    }
    return {top, bottom};
}

bool IsTransientFocusLoss(const QEvent *event) {
    const auto reason = static_cast<const QFocusEvent *>(event)->reason();
    return reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason;
}

void BringToFront(QWidget *widget) {
    // A tab page sits in the tab widget's stack: walk up from the widget and
    // make each page on the way the current one.
    for (QWidget *w = widget; w != nullptr; w = w->parentWidget()) {
        auto *stack = qobject_cast<QStackedWidget *>(w->parentWidget());
        auto *tabs = stack != nullptr ? qobject_cast<QTabWidget *>(stack->parentWidget()) : nullptr;
        if (tabs != nullptr && tabs->indexOf(w) >= 0) {
            tabs->setCurrentWidget(w);
        }
    }
}

GridRowDrag::GridRowDrag(QTableWidget *grid, std::function<void(int, int)> moved)
    : QObject(grid), grid_(grid), viewport_(grid->viewport()), moved_(std::move(moved)) {
    viewport_->installEventFilter(this);
}

bool GridRowDrag::eventFilter(QObject *watched, QEvent *event) {
    // Compared with the viewport kept at the start: while the grid is being
    // destroyed its viewport still gets events but the grid is no grid any more.
    if (watched != viewport_) {
        return false;
    }
    switch (event->type()) {
    case QEvent::Wheel:
        // Without a current cell the wheel does nothing.
        return grid_->currentRow() < 0 || grid_->currentColumn() < 0;
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const QPoint pos = mouse->position().toPoint();
        dragRow_ = (mouse->button() == Qt::LeftButton && grid_->columnAt(pos.x()) == 0)
                       ? grid_->rowAt(pos.y())
                       : -1;
        if (dragRow_ >= 0) {
            viewport_->setCursor(Qt::SizeVerCursor);
        }
        return false;
    }
    case QEvent::MouseButtonRelease: {
        if (dragRow_ < 0) {
            return false;
        }
        auto *mouse = static_cast<QMouseEvent *>(event);
        const int from = dragRow_;
        const int to = grid_->rowAt(mouse->position().toPoint().y());
        dragRow_ = -1;
        viewport_->unsetCursor();
        if (to >= 0 && to != from) {
            moved_(from, to);
        }
        return false;
    }
    default:
        return false;
    }
}

} // namespace zrk71

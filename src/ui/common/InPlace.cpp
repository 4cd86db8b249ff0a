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

QTableWidget *MakeWidgetGrid(const WidgetGridSpec &shape, QWidget *parent) {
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

} // namespace zrk71

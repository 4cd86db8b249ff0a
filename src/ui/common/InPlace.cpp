#include "ui/common/InPlace.h"

#include "core/editor/PhoneBook.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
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
}

void PickList::Open() {
    setCurrentIndex(-1);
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
    // The list sets the chosen item only after it has closed its popup: report
    // the close-up once the current event is done.
    QTimer::singleShot(0, this, [this] {
        hide();
        emit closedUp(currentIndex());
    });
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

} // namespace zrk71

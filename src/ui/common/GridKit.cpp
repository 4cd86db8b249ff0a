#include "ui/common/GridKit.h"

#include "core/text/Cp1250.h"
#include "ui/common/InPlace.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QTimer>

#include <algorithm>

namespace zrk71 {

namespace {

constexpr int kBytesRole = Qt::UserRole; // pick-list item: the record's bytes

bool IsEnter(const QKeyEvent *key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

} // namespace

QString RecordText(std::string_view bytes) { return QString::fromStdString(Cp1250ToUtf8(bytes)); }

// ---- PickList ----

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

void PickList::Fill(const std::vector<std::string> &items) {
    clear();
    for (const std::string &bytes : items) {
        addItem(RecordText(bytes), QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    }
}

// ---- RecordTableModel ----

RecordTableModel::RecordTableModel(int rows, QStringList headers, Reader read, QObject *parent)
    : QAbstractTableModel(parent), rows_(rows), headers_(std::move(headers)),
      read_(std::move(read)) {}

void RecordTableModel::Reprint(int first, int last) {
    first = std::max(first, 0);
    last = std::min(last, rows_ - 1);
    if (first <= last && headers_.size() > 1) {
        emit dataChanged(index(first, 1), index(last, static_cast<int>(headers_.size()) - 1));
    }
}

int RecordTableModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : rows_;
}

int RecordTableModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : static_cast<int>(headers_.size());
}

QVariant RecordTableModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    const bool number = index.column() == 0;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return number ? QString::number(index.row() + 1) : read_(index.row(), index.column());
    case Qt::ToolTipRole:
        return number && !numberTip_.isEmpty() ? QVariant(numberTip_) : QVariant();
    case Qt::BackgroundRole:
        return number ? QVariant(QGuiApplication::palette().button()) : QVariant();
    default:
        return {};
    }
}

QVariant RecordTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < headers_.size()) {
        return headers_.at(section);
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool RecordTableModel::setHeaderData(int section, Qt::Orientation orientation,
                                     const QVariant &value, int role) {
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::EditRole) ||
        section < 0 || section >= headers_.size()) {
        return false;
    }
    headers_[section] = value.toString();
    emit headerDataChanged(orientation, section, section);
    return true;
}

Qt::ItemFlags RecordTableModel::flags(const QModelIndex &index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    if (index.column() == 0) {
        return Qt::ItemIsEnabled;
    }
    if (readOnly_.contains(index.column())) {
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    }
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

bool RecordTableModel::setData(const QModelIndex &index, const QVariant &value, int role) {
    if (!index.isValid() || role != Qt::EditRole || !write_) {
        return false;
    }
    const bool accepted = write_(index.row(), index.column(), value);
    Reprint(index.row(), index.row());
    return accepted;
}

// ---- GridView ----

bool GridView::OpenEditor(const QModelIndex &index) {
    return edit(index, QAbstractItemView::AllEditTriggers, nullptr);
}

void GridView::keyPressEvent(QKeyEvent *event) {
    if (OpenMenuByKey(this, event)) {
        return;
    }
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier &&
        isSignalConnected(QMetaMethod::fromSignal(&GridView::spacePressed))) {
        emit spacePressed();
        return;
    }
    if (IsEnter(event)) {
        emit enterPressed();
        return;
    }
    if (event->key() == Qt::Key_Delete) {
        emit deletePressed();
        return;
    }
    QTableView::keyPressEvent(event);
}

void GridView::focusOutEvent(QFocusEvent *event) {
    if (state() != EditingState && !IsTransientFocusLoss(event)) {
        UnselectGrid(this);
    }
    QTableView::focusOutEvent(event);
}

void GridView::currentChanged(const QModelIndex &current, const QModelIndex &previous) {
    if (state() == EditingState) {
        // The editor stays over its cell; the delegate ends it.
        QTableView::currentChanged(current, QModelIndex());
        viewport()->update();
        return;
    }
    QTableView::currentChanged(current, previous);
}

// ---- GridEditors ----

GridEditors::GridEditors(GridView *view, Chooser choose)
    : QStyledItemDelegate(view), view_(view), choose_(std::move(choose)) {
    view_->setItemDelegate(this);
}

void GridEditors::EditCurrent() {
    const QModelIndex index = view_->currentIndex();
    if (!index.isValid() || open_ != nullptr) {
        return;
    }
    QWidget *editor = choose_(index);
    if (editor == nullptr) {
        return;
    }
    auto *list = qobject_cast<PickList *>(editor);
    if (list != nullptr && !lists_.contains(list)) {
        lists_.append(list);
        connect(list, &PickList::closedUp, this,
                [this, list](int item) { PickListClosed(list, item); });
    }
    view_->scrollTo(index);
    pending_ = editor;
    const bool opened = view_->OpenEditor(index);
    pending_ = nullptr;
    if (!opened) {
        return;
    }
    SelectCell(view_, index.column(), index.row());
    if (list != nullptr) {
        list->Open();
    }
}

bool GridEditors::CommitOpen() {
    if (open_ == nullptr || qobject_cast<PickList *>(open_) != nullptr) {
        return true;
    }
    if (finishing_) {
        return false;
    }
    Finish(open_, true);
    return open_ == nullptr;
}

QWidget *GridEditors::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                   const QModelIndex &index) const {
    QWidget *editor = pending_;
    if (editor == nullptr) {
        return nullptr;
    }
    if (editor->parentWidget() != parent) {
        editor->setParent(parent);
    }
    open_ = editor;
    openCell_ = index;
    refused_ = false;
    return editor;
}

void GridEditors::destroyEditor(QWidget *editor, const QModelIndex &) const {
    // The editors belong to the page: hidden and emptied, kept for the next edit.
    editor->hide();
    if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        line->clear();
    }
    if (open_ == editor) {
        open_ = nullptr;
        openCell_ = QModelIndex();
    }
}

void GridEditors::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &,
                                       const QModelIndex &index) const {
    // A pick list sits one pixel further in than a line editor.
    const int offset = qobject_cast<PickList *>(editor) != nullptr ? 2 : 1;
    const QRect cell = view_->visualRect(index);
    editor->setGeometry(cell.left() + offset - 1, cell.top() + offset - 1,
                        view_->columnWidth(index.column()) + 2, view_->rowHeight(index.row()) + 2);
}

void GridEditors::setEditorData(QWidget *editor, const QModelIndex &index) const {
    // Only when the editor opens: a cell reprinted while it is open keeps
    // what is being typed.
    auto *line = qobject_cast<QLineEdit *>(editor);
    if (line == nullptr || line->isVisible()) {
        return;
    }
    LoadEditorText(line, index.data(Qt::EditRole).toString());
    line->selectAll();
}

void GridEditors::setModelData(QWidget *editor, QAbstractItemModel *model,
                               const QModelIndex &index) const {
    QVariant value;
    if (auto *list = qobject_cast<PickList *>(editor)) {
        if (picked_ < 0) {
            return;
        }
        value = list->itemData(picked_, kBytesRole);
        if (!value.isValid()) {
            value = picked_;
        }
    } else if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        value = line->displayText();
    } else {
        return;
    }
    refused_ = !model->setData(index, value, Qt::EditRole);
}

bool GridEditors::eventFilter(QObject *watched, QEvent *event) {
    auto *line = qobject_cast<QLineEdit *>(watched);
    if (line == nullptr || line != open_) {
        // A pick list ends with its close-up.
        return false;
    }
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            event->accept();
            return true;
        }
        return false;
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (IsEnter(key)) {
            Finish(line, true);
            return true;
        }
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            // Stores as leaving the cell does, then moves on as Tab from the
            // grid does; a refused value keeps the editor open instead.
            Finish(line, true);
            if (open_ == nullptr) {
                QKeyEvent onward(QEvent::KeyPress, key->key(), key->modifiers());
                QCoreApplication::sendEvent(view_, &onward);
            }
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            Finish(line, false);
            return true;
        }
        return false;
    }
    case QEvent::FocusOut:
        // Leaving for another widget or window commits; only a popup menu
        // (the editor's own context menu) keeps it open.
        if (finishing_ || !line->isVisible() ||
            static_cast<QFocusEvent *>(event)->reason() == Qt::PopupFocusReason) {
            return false;
        }
        // The editor finishes its own leaving first (it drops its selection),
        // so that a refused value can select it again.
        static_cast<QObject *>(line)->event(event);
        Finish(line, true);
        return true;
    default:
        return false;
    }
}

void GridEditors::Finish(QWidget *editor, bool commit) {
    if (finishing_ || editor != open_) {
        return;
    }
    const QPointer<QWidget> guard(editor);
    const QModelIndex cell = openCell_;
    bool close = true;
    if (commit) {
        finishing_ = true;
        refused_ = false;
        emit commitData(editor);
        finishing_ = false;
        close = !refused_;
    }
    if (guard == nullptr || open_ != editor) {
        return;
    }
    if (close) {
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
        return;
    }
    // Refused: the editor stays open over its cell, its text selected.
    editor->setFocus(Qt::OtherFocusReason);
    if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        line->selectAll();
    }
    SelectCell(view_, cell.column(), cell.row());
}

void GridEditors::PickListClosed(PickList *list, int item) {
    if (list != open_) {
        return;
    }
    picked_ = item;
    Finish(list, item >= 0);
    picked_ = -1;
}

// ---- grid shape and selection ----

GridView *MakeGrid(const GridSpec &shape, RecordTableModel *model, QWidget *parent) {
    auto *grid = new GridView(parent);
    grid->setObjectName(shape.name);
    // The row header is hidden and its rows sized before the model arrives:
    // a visible one measures the numbers of its first hundred rows first.
    grid->verticalHeader()->setVisible(false);
    grid->verticalHeader()->setDefaultSectionSize(shape.rowHeight);
    grid->verticalHeader()->setMinimumSectionSize(shape.rowHeight);
    grid->setModel(model);
    const int rows = model->rowCount();
    const int columns = model->columnCount();
    QHeaderView *header = grid->horizontalHeader();
    header->setFixedHeight(shape.rowHeight);
    header->setSectionsMovable(false);
    header->setHighlightSections(false);
    header->setMinimumSectionSize(8);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the grid; the arrows move inside it.
    grid->setTabKeyNavigation(false);
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    grid->setDragDropMode(QAbstractItemView::NoDragDrop);
    grid->setWordWrap(false);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int c = 0; c + 1 < columns; ++c) {
        grid->setColumnWidth(c, shape.widths.value(c));
    }
    // The number column shows the highest row number whole, whatever the font.
    const int numberWidth = grid->fontMetrics().horizontalAdvance(QString::number(rows)) + 12;
    if (columns > 1 && grid->columnWidth(0) < numberWidth) {
        grid->setColumnWidth(0, numberWidth);
    }
    // A stretched last section never shrinks below the width it had: start it
    // small so that it takes exactly what the other columns leave.
    grid->setColumnWidth(columns - 1, header->minimumSectionSize());
    header->setStretchLastSection(true);
    return grid;
}

void SelectCell(QAbstractItemView *grid, int column, int row) {
    const QModelIndex index = grid->model()->index(row, column);
    grid->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
}

void UnselectGrid(QAbstractItemView *grid) { grid->selectionModel()->clear(); }

std::pair<int, int> SelectedRows(const QAbstractItemView *grid) {
    const QItemSelection selection = grid->selectionModel()->selection();
    if (selection.isEmpty()) {
        return {-1, -1};
    }
    int top = selection.first().top();
    int bottom = selection.first().bottom();
    for (const QItemSelectionRange &r : selection) {
        top = std::min(top, r.top());
        bottom = std::max(bottom, r.bottom());
    }
    return {top, bottom};
}

bool OpenMenuByKey(QAbstractItemView *view, const QKeyEvent *key) {
    const bool menuKey = key->key() == Qt::Key_Menu && key->modifiers() == Qt::NoModifier;
    const bool shiftF10 = key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier;
    if (!menuKey && !shiftF10) {
        return false;
    }
    // As the system's own keyboard request: at the current cell, or at the
    // view's corner without one. A further request the system makes for the
    // same key reaches the menu then open, not the view.
    const QModelIndex current = view->currentIndex();
    const QPoint at = current.isValid() ? view->visualRect(current).center() : QPoint(0, 0);
    QContextMenuEvent request(QContextMenuEvent::Keyboard, at, view->viewport()->mapToGlobal(at),
                              key->modifiers());
    QCoreApplication::sendEvent(view, &request);
    return true;
}

// ---- GridRowDrag ----

GridRowDrag::GridRowDrag(QTableView *grid, std::function<void(int, int)> moved)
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
        return !grid_->currentIndex().isValid();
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

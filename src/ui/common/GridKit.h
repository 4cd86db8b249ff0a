// The editing grids of the pages: a table model that reads its cells from the
// record and hands edits to the page's rules, the grid view with its keys, one
// delegate that lays the page's editors (line editors and pick lists) over a
// cell, and the selection helpers.
#pragma once

#include <QAbstractTableModel>
#include <QComboBox>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QTableView>

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QKeyEvent;

namespace zrk71 {

// A text of the record (Windows-1250 bytes) as the grids and lists show it.
QString RecordText(std::string_view bytes);

// A drop-down list laid over a grid cell. Its close-up reports the item the
// user picked in the open list, or -1 when the list closed without a pick
// (Escape, a click elsewhere, another window or dialog taking the keyboard),
// whatever the list's current item has become in the meantime.
class PickList : public QComboBox {
    Q_OBJECT
  public:
    explicit PickList(QWidget *parent = nullptr);
    // Clears the selection, drops the list down, shows and focuses it.
    void Open();
    void hidePopup() override;
    // Replaces the items by the record's texts; each item keeps its bytes.
    void Fill(const std::vector<std::string> &items);

  signals:
    void closedUp(int item);

  private:
    bool open_ = false;
    int picked_ = -1; // the item picked while the list was open
};

// A grid's cells read from the record: column 0 holds the row numbers, the
// other columns what `read` gives; an edit goes through `write`, which answers
// false when it refuses the value (the editor then stays open).
class RecordTableModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    using Reader = std::function<QString(int row, int column)>;
    using Writer = std::function<bool(int row, int column, const QVariant &value)>;

    RecordTableModel(int rows, QStringList headers, Reader read, QObject *parent = nullptr);
    void SetWriter(Writer write) { write_ = std::move(write); }
    // The tool tip of the number cells.
    void SetNumberTip(const QString &tip) { numberTip_ = tip; }
    const QString &NumberTip() const { return numberTip_; }
    // Columns whose cells take no editor.
    void SetReadOnlyColumns(QList<int> columns) { readOnly_ = std::move(columns); }

    // The record changed: rows first..last show it again.
    void Reprint(int first, int last);
    void Reprint() { Reprint(0, rows_ - 1); }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // A column's caption in another language.
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant &value,
                       int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

  private:
    int rows_;
    QStringList headers_;
    Reader read_;
    Writer write_;
    QString numberTip_;
    QList<int> readOnly_;
};

// The view of a grid: Enter, Delete and (when asked for) Space are reported,
// not handled; Tab leaves the grid, the arrows move inside it; Shift+F10 and
// the Menu key ask for the context menu at the current cell. Leaving the
// grid for good (not for a popup menu, a message box or the grid's own editor)
// drops the selection. An open editor is ended by its delegate only, never by
// the current cell moving away.
class GridView : public QTableView {
    Q_OBJECT
  public:
    explicit GridView(QWidget *parent = nullptr) : QTableView(parent) {}
    // Opens the delegate's editor on the cell; false when none opens.
    bool OpenEditor(const QModelIndex &index);

  signals:
    void enterPressed();
    void deletePressed();
    // Only while connected: otherwise Space works as in any table.
    void spacePressed();

  protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
};

// Lays the page's editors over a cell. The page chooses the editor of a cell
// (and may refuse with a message before anything opens); the editors are the
// page's own widgets, shown for an edit and hidden after it, never deleted.
//   line editor: opens with the cell's text selected; Enter, Tab and leaving
//     it for another widget or window commit, Escape discards; a refused
//     value keeps it open with its text selected.
//   pick list:   drops down over the cell; a pick commits the picked item's
//     data (its record bytes, or its number when it has none), closing
//     without a pick stores nothing.
class GridEditors : public QStyledItemDelegate {
    Q_OBJECT
  public:
    // Returns the editor for the cell or nullptr (after telling the user why).
    using Chooser = std::function<QWidget *(const QModelIndex &index)>;

    GridEditors(GridView *view, Chooser choose);

    // Chooses and opens the editor of the view's current cell.
    void EditCurrent();
    // A toolbar action is about to run: an open line editor commits. False
    // when an editor stays open (its value was refused, or it is busy
    // committing and asking the user).
    bool CommitOpen();

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void destroyEditor(QWidget *editor, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void Finish(QWidget *editor, bool commit);
    void PickListClosed(PickList *list, int item);

    GridView *view_;
    Chooser choose_;
    mutable QPointer<QWidget> pending_; // chosen, about to be opened
    mutable QPointer<QWidget> open_;
    mutable QModelIndex openCell_;
    mutable bool refused_ = false;
    mutable int picked_ = -1;
    bool finishing_ = false;  // a commit runs (it may ask the user)
    QList<PickList *> lists_; // pick lists whose close-up is watched
};

// A string grid as the pages use it: a fixed first column with the row
// numbers, rows of one height, no typing into cells (editors are laid over
// them), a contiguous range of cells as the selection. The last column takes
// the width that is left, so that the number column never scrolls out of sight.
struct GridSpec {
    QString name;
    QList<int> widths; // one per column but the last
    int rowHeight = 20;
};
GridView *MakeGrid(const GridSpec &shape, RecordTableModel *model, QWidget *parent);

// Makes the grid's selection the single cell (row, column), which also
// becomes the current cell.
void SelectCell(QAbstractItemView *grid, int column, int row);
// Leaves the grid with no selection and no current cell.
void UnselectGrid(QAbstractItemView *grid);
// The rows of the grid's selection, or (-1, -1) when nothing is selected.
std::pair<int, int> SelectedRows(const QAbstractItemView *grid);

// Shift+F10 or the Menu key: the view gets a keyboard context-menu request at
// its current cell, as the system sends for the Menu key. True when the key
// was one of them.
bool OpenMenuByKey(QAbstractItemView *view, const QKeyEvent *key);

// Watches a grid's viewport: the wheel does nothing without a current cell,
// and a row dragged by its number cell (column 0) with the left button is
// reported as moved(from, to) when it is dropped on another row.
class GridRowDrag : public QObject {
  public:
    GridRowDrag(QTableView *grid, std::function<void(int, int)> moved);

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    QTableView *grid_;
    QWidget *viewport_;
    std::function<void(int, int)> moved_;
    int dragRow_ = -1; // row whose number cell is being dragged
};

} // namespace zrk71

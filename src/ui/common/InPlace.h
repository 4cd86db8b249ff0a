// Small pieces shared by the editing pages: the grid set-up, the validator of
// text editors that store Windows-1250 bytes, the drop-down pick list that
// reports its close-up, placing an overlay control over a grid cell, the grid
// selection helpers and the rule of which focus losses are no real leaving.
#pragma once

#include <QComboBox>
#include <QList>
#include <QStringList>
#include <QValidator>

#include <functional>

class QEvent;
class QTableWidget;
class QWidget;

namespace zrk71 {

// Accepts only text whose every character Windows-1250 can hold (and, with
// sevenBitOnly, whose codes are below 128) and that fits maxBytes bytes; a
// typed or pasted character that breaks this is refused.
class Cp1250Validator : public QValidator {
    Q_OBJECT
  public:
    Cp1250Validator(int maxBytes, bool sevenBitOnly, QObject *parent = nullptr)
        : QValidator(parent), maxBytes_(maxBytes), sevenBitOnly_(sevenBitOnly) {}
    State validate(QString &input, int &pos) const override;

  private:
    int maxBytes_;
    bool sevenBitOnly_;
};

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

  signals:
    void closedUp(int item);

  private:
    bool open_ = false;
    int picked_ = -1; // the item picked while the list was open
};

// A string grid as the pages use it: a fixed first column with the row
// numbers, rows of one height, no typing into cells (editors are laid over
// them), a contiguous range of cells as the selection. The last column takes
// the width that is left, so that the number column never scrolls out of sight.
struct GridSpec {
    QString name;
    int rows = 0;
    QStringList headers; // one per column
    QList<int> widths;   // one per column but the last
    int rowHeight = 20;
};
QTableWidget *MakeGrid(const GridSpec &shape, QWidget *parent);

// Places an overlay control over a cell of the grid (in the grid's viewport):
// at the cell's left and top edge + offset, as wide as the column + 2 and as
// high as the row + extraHeight.
void PlaceOverCell(QTableWidget *grid, QWidget *overlay, int row, int column, int offset,
                   int extraHeight);
// Makes the grid's selection the single cell (row, column), which also
// becomes the current cell.
void SelectCell(QTableWidget *grid, int column, int row);
// Leaves the grid with no selection and no current cell.
void UnselectGrid(QTableWidget *grid);
// The rows of the grid's selection, or (-1, -1) when nothing is selected.
std::pair<int, int> SelectedRows(const QTableWidget *grid);

// A focus loss that is no real leaving: a popup menu or another window (a
// message box) taking the focus for a while.
bool IsTransientFocusLoss(const QEvent *event);

// Brings every tab page that holds the widget to the front.
void BringToFront(QWidget *widget);

// Watches a grid's viewport: the wheel does nothing without a current cell,
// and a row dragged by its number cell (column 0) with the left button is
// reported as moved(from, to) when it is dropped on another row.
class GridRowDrag : public QObject {
  public:
    GridRowDrag(QTableWidget *grid, std::function<void(int, int)> moved);

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    QTableWidget *grid_;
    QWidget *viewport_;
    std::function<void(int, int)> moved_;
    int dragRow_ = -1; // row whose number cell is being dragged
};

} // namespace zrk71

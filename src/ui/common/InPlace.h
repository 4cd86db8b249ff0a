// Small pieces shared by the editing pages: the grid set-up, the validator of
// text editors that store Windows-1250 bytes, the drop-down pick list that
// reports its close-up, placing an overlay control over a grid cell, the grid
// selection helpers and the rule of which focus losses are no real leaving.
#pragma once

#include <QList>
#include <QStringList>
#include <QValidator>

#include "ui/common/GridKit.h"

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

// A string grid as the pages use it: a fixed first column with the row
// numbers, rows of one height, no typing into cells (editors are laid over
// them), a contiguous range of cells as the selection. The last column takes
// the width that is left, so that the number column never scrolls out of sight.
struct WidgetGridSpec {
    QString name;
    int rows = 0;
    QStringList headers; // one per column
    QList<int> widths;   // one per column but the last
    int rowHeight = 20;
};
QTableWidget *MakeWidgetGrid(const WidgetGridSpec &shape, QWidget *parent);

// Places an overlay control over a cell of the grid (in the grid's viewport):
// at the cell's left and top edge + offset, as wide as the column + 2 and as
// high as the row + extraHeight.
void PlaceOverCell(QTableWidget *grid, QWidget *overlay, int row, int column, int offset,
                   int extraHeight);
// A focus loss that is no real leaving: a popup menu or another window (a
// message box) taking the focus for a while.
bool IsTransientFocusLoss(const QEvent *event);

// Brings every tab page that holds the widget to the front.
void BringToFront(QWidget *widget);

} // namespace zrk71

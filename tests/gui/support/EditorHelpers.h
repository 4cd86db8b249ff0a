// Mouse and keyboard helpers for the editing grids in GUI tests.
#pragma once

#include "ui/common/GridKit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QList>
#include <QListWidget>
#include <QPair>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

namespace zrk71::test {

inline QPoint CellCentre(QTableView *grid, int row, int column) {
    const QModelIndex cell = grid->model()->index(row, column);
    grid->scrollTo(cell);
    return grid->visualRect(cell).center();
}

// The text a grid shows in a cell.
inline QString CellText(const QTableView *grid, int row, int column) {
    return grid->model()->index(row, column).data().toString();
}

inline void ClickCell(QTableView *grid, int row, int column) {
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CellCentre(grid, row, column));
}

inline void DoubleClickCell(QTableView *grid, int row, int column) {
    const QPoint at = CellCentre(grid, row, column);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
}

// Clicks a check box or radio button on its indicator (the middle of a wide
// button lies beyond its caption, where a click does nothing).
inline void ClickIndicator(QAbstractButton *button) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QStyle::SubElement indicator = qobject_cast<QRadioButton *>(button) != nullptr
                                             ? QStyle::SE_RadioButtonIndicator
                                             : QStyle::SE_CheckBoxIndicator;
    QTest::mouseClick(button, Qt::LeftButton, {},
                      button->style()->subElementRect(indicator, &option, button).center());
}

// A click on the tab of page `index`, as the user brings a page to the front.
inline void ClickTab(QTabWidget *tabs, int index) {
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(index).center());
}

// Clicks the tabs that lead to widget, outermost first, as the user brings
// the page that holds it to the front.
inline void ClickTabsTo(QWidget *widget) {
    QList<QPair<QTabWidget *, int>> path;
    for (QWidget *p = widget->parentWidget(); p != nullptr; p = p->parentWidget()) {
        if (auto *tabs = qobject_cast<QTabWidget *>(p)) {
            for (int i = 0; i < tabs->count(); ++i) {
                if (tabs->widget(i) == widget || tabs->widget(i)->isAncestorOf(widget)) {
                    path.prepend({tabs, i});
                }
            }
        }
    }
    for (const auto &[tabs, index] : path) {
        ClickTab(tabs, index);
    }
}

// Empties a field with the keyboard and types the text, as a user does.
inline void Retype(QLineEdit *field, const QString &text) {
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

// A click on a list item, as the user picks an event.
inline void ClickItem(QListWidget *list, int row) {
    list->scrollToItem(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
}

// A click in the middle of a button (a toolbar button takes no focus).
inline void ClickButton(QWidget *button) {
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

// Types text as key presses that carry it, one character (code point) each,
// as a keyboard with that layout would; QTest::keyClicks passes Latin-1 only.
inline void TypeText(QWidget *widget, const QString &text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        QString ch(text.at(i));
        if (text.at(i).isHighSurrogate() && i + 1 < text.size()) {
            ch += text.at(++i);
        }
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, ch);
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, ch);
        QApplication::sendEvent(widget, &release);
    }
}

// Chooses the item with the given text in an open drop-down list, as the
// keyboard does (the list ignores a mouse release that comes too soon after it
// opened).
inline bool ChooseInPopup(QComboBox *list, const QString &text) {
    const int index = list->findText(text);
    if (index < 0 || !list->view()->isVisible()) {
        return false;
    }
    QAbstractItemView *view = list->view();
    view->setCurrentIndex(view->model()->index(index, 0));
    QTest::keyClick(view, Qt::Key_Return);
    return true;
}

} // namespace zrk71::test

/*
 * Builds the search dialog and the program-wide F3 hook. The dialog's button runs FindClick, which
 * converts the typed text to Windows-1250 and advances its PhoneSearch over the record by number
 * or by user name. On a match it brings the phone-book page forward and selects the slot's number
 * cell. SearchHotkey filters every key press of the application; F3 queues OpenSearch, which
 * creates the dialog and deletes it on close, clearing the QPointer so a later F3 can open a new
 * one.
 */
#include "ui/editor/Search.h"

#include "core/text/Cp1250.h"
#include "ui/common/ControlNames.h"
#include "ui/common/InPlace.h"
#include "ui/common/Prompter.h"
#include "ui/common/SettingsPage.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zrk71 {

TSearch::TSearch(const TerminalConfig &config, SettingsPage &phoneBook, Prompter &prompter,
                 const QString &caption, QWidget *parent)
    : QDialog(parent), config_(config), phoneBook_(phoneBook), prompter_(prompter),
      caption_(caption) {
    setObjectName(QStringLiteral("Search"));
    setWindowTitle(QStringLiteral("Znajdź"));
    searchKind_ = new QComboBox(this);
    searchKind_->setObjectName(QStringLiteral("ComboBox1"));
    searchKind_->addItems({QStringLiteral("Numer telefonu"), QStringLiteral("Nazwa kontaktu")});
    searchKind_->setCurrentIndex(0);
    NameControl(searchKind_, QStringLiteral("Rodzaj wpisu"));
    phraseLabel_ = new QLabel(QStringLiteral("Szukany wpis:"), this);
    phraseLabel_->setObjectName(QStringLiteral("Label1"));
    fraza_ = new QLineEdit(this);
    fraza_->setObjectName(QStringLiteral("Fraza"));
    phraseLabel_->setBuddy(fraza_);
    findButton_ = new QPushButton(QStringLiteral("Znajdź"), this);
    findButton_->setObjectName(QStringLiteral("Button1"));
    findButton_->setDefault(true);

    // The combo box spans the top row, the label the second, and the editor and button share the
    // third; SetFixedSize keeps the dialog at the layout's size hint.
    auto *grid = new QGridLayout(this);
    grid->addWidget(searchKind_, 0, 0, 1, 2);
    grid->addWidget(phraseLabel_, 1, 0, 1, 2);
    grid->addWidget(fraza_, 2, 0);
    grid->addWidget(findButton_, 2, 1);
    setLayout(grid);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    fraza_->setMinimumWidth(180);
    fraza_->setFocus();

    connect(findButton_, &QPushButton::clicked, this, &TSearch::FindClick);
}

void TSearch::Tell(const QString &text) {
    MessageBoxSpec request;
    request.caption = caption_;
    request.text = text;
    request.icon = QMessageBox::NoIcon;
    request.buttons = QMessageBox::Ok;
    request.defaultButton = QMessageBox::Ok;
    prompter_.Show(request);
}

void TSearch::FindClick() {
    if (fraza_->text().isEmpty()) {
        Tell(QStringLiteral("Wprowadź szukany wpis"));
        return;
    }
    // A text that Windows-1250 cannot hold equals no stored value.
    const std::optional<std::string> text = Utf8ToCp1250(fraza_->text().toUtf8().toStdString());
    // Combo index 1 is "Nazwa kontaktu"; any other index searches numbers.
    const auto kind = searchKind_->currentIndex() == 1 ? SearchKind::UserName : SearchKind::Number;
    SearchResult result;
    if (text) {
        result = search_.Step(config_, kind, *text);
    } else {
        // Restart makes the next encodable search begin again from slot 0, while result stays
        // default-constructed.
        search_.Restart();
    }
    if (result.match < 0) {
        Tell(QStringLiteral("Nie znaleziono wpisu"));
        return;
    }
    // The dialog keeps the rest of the window from the user: the slot found
    // comes into sight whatever page was in front.
    BringToFront(phoneBook_.PageWidget());
    // Column 1 is the number column of the phone grid.
    phoneBook_.GoToCell(PageCell{result.match, 1});
}

SearchHotkey::SearchHotkey(const TerminalConfig &config, SettingsPage &phoneBook,
                           Prompter &prompter, const QString &caption, QWidget *mainWindow)
    : QObject(mainWindow), config_(config), phoneBook_(phoneBook), prompter_(prompter),
      caption_(caption), mainWindow_(mainWindow) {
    // An application-wide filter sees key presses for every window, the dialog included.
    QCoreApplication::instance()->installEventFilter(this);
}

void SearchHotkey::OpenSearch() {
    // Cleared first, so a later F3 is not blocked even when a dialog already exists.
    pending_ = false;
    if (dialog_ != nullptr) {
        return;
    }
    dialog_ = new TSearch(config_, phoneBook_, prompter_, caption_, mainWindow_);
    // With WA_DeleteOnClose the dialog is deleted when closed and the QPointer dialog_ turns null,
    // letting the next F3 create a fresh one.
    dialog_->setAttribute(Qt::WA_DeleteOnClose);
    // Modal for the whole program, but not blocking: a transfer that pumps
    // events in the meantime goes on.
    dialog_->setWindowModality(Qt::ApplicationModal);
    dialog_->show();
    dialog_->raise();
    dialog_->activateWindow();
    emit searchOpened(dialog_);
}

bool SearchHotkey::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        const auto *key = static_cast<const QKeyEvent *>(event);
        // A key press travels up the parents of the focus widget when they do
        // not take it; it is one press however often it is seen here.
        if (key->key() == Qt::Key_F3 && !key->isAutoRepeat() && !pending_ && dialog_ == nullptr) {
            pending_ = true;
            // Queued, so the dialog opens after this key event is done; pending_ keeps the same
            // press, seen again at each parent, from queueing twice.
            QMetaObject::invokeMethod(this, &SearchHotkey::OpenSearch, Qt::QueuedConnection);
        }
    }
    // The base filter returns false, so F3 still reaches its widget.
    return QObject::eventFilter(watched, event);
}

} // namespace zrk71

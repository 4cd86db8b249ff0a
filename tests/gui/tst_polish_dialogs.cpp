// Qt's own message boxes and file dialogs, as the program shows them, speak
// Polish: their standard buttons and labels come from Qt's translations.
#include "support/EditorHelpers.h"
#include "ui/app/Startup.h"
#include "ui/app/wMain.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

using namespace zrk71;
using namespace zrk71::test;

namespace {

// Runs seen() on the first visible dialog of type D once the event loop shows it.
template <class D> void WhenShown(std::function<void(D *)> seen) {
    QTimer::singleShot(10, [seen] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *d = qobject_cast<D *>(w); d != nullptr && d->isVisible()) {
                seen(d);
                return;
            }
        }
        WhenShown<D>(seen);
    });
}

QStringList ButtonTexts(QWidget *dialog) {
    QStringList texts;
    for (QAbstractButton *b : dialog->findChildren<QAbstractButton *>()) {
        if (b->isVisible() && !b->text().isEmpty()) {
            texts << b->text();
        }
    }
    return texts;
}

} // namespace

class PolishDialogs : public QObject {
    Q_OBJECT

  private slots:
    void standardButtonsAndFileDialogsSpeakPolish() {
        QVERIFY(LoadQtTranslations());
        TfMain window; // Qt's own message boxes and file dialogs
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.config().SetSmsText(3, "Test");

        // Otwórz asks -12 in a real box, then opens the real file dialog.
        QStringList boxButtons;
        QStringList dialogButtons;
        QStringList dialogLabels;
        WhenShown<QMessageBox>([&](QMessageBox *box) {
            boxButtons = ButtonTexts(box);
            WhenShown<QFileDialog>([&](QFileDialog *dialog) {
                dialogButtons = ButtonTexts(dialog);
                for (QLabel *label : dialog->findChildren<QLabel *>()) {
                    dialogLabels << label->text();
                }
                dialog->reject();
            });
            ClickButton(box->button(QMessageBox::No));
        });
        ClickButton(window.button("bbOtworz"));
        boxButtons.sort();
        QCOMPARE(boxButtons, (QStringList{"&Nie", "&Tak"}));
        QVERIFY2(dialogButtons.contains(QStringLiteral("Anuluj")),
                 qPrintable(dialogButtons.join('|')));
        QVERIFY2(dialogLabels.contains(QStringLiteral("Szukaj w:")),
                 qPrintable(dialogLabels.join('|')));
    }
};

QTEST_MAIN(PolishDialogs)
#include "tst_polish_dialogs.moc"

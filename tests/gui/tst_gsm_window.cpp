// The GSM window and the module edit dialog, driven by clicks and keys: the
// edit dialog's checks and focus, Add/Edit/Delete in the module panel and the
// Connect button that needs a module, the directory file kept safe, whole
// runs against the in-process device model on virtual time, and a send to
// several selected modules with its results table.
#include "EditorHelpers.h"
#include "ScriptedPrompter.h"
#include "support/FileBytes.h"

#include "core/config/ParameterImage.h"
#include "core/link/Clock.h"
#include "platform/AppData.h"
#include "sim/DeviceModel.h"
#include "sim/SimSerialPort.h"
#include "ui/common/ReadBackBox.h"
#include "ui/gsm/BatchResults.h"
#include "ui/gsm/ModulePicker.h"
#include "ui/gsm/wEditModule.h"
#include "ui/gsm/wGSM.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

using namespace zrk71;
using zrk71::test::ReadAll;
using zrk71::test::WriteAll;

namespace {

// The texts the application shows, compared whole by the tests below, so a change to the
// application's wording must be made here too. In order they say: the access code may hold only
// digits, the module's phone number is not valid, the question before a permanent deletion,
// success, failure, and the question asked before breaking off a run.
const QString kCodeError = QStringLiteral("Kod dostępu może zawierać tylko cyfry !!!");
const QString kPhoneError = QStringLiteral("Nr telefonu modułu nie jest prawidłowy !!!");
const QString kDeleteQuestion = QStringLiteral("Chcesz trwale usunąć element z listy ?");
const QString kSucceeded = QStringLiteral("Operacja zakończona powodzeniem !!!");
const QString kFailed = QStringLiteral("Operacja zakończona niepowodzeniem !!!");
const QString kCancelText = QStringLiteral("Czy na pewno chcesz przerwać ?");

// Records what the window looked like whenever a box was shown.
class WatchingPrompter : public ScriptedPrompter {
  public:
    // Called with each box's request before the scripted answer is taken, so a test can read the
    // window's state while the box is up, such as which buttons are enabled at the final message.
    std::function<void(const MessageBoxSpec &)> onShow;
    QMessageBox::StandardButton Show(const MessageBoxSpec &request) override {
        if (onShow) {
            onShow(request);
        }
        return ScriptedPrompter::Show(request);
    }
};

// Builds a device image that differs from any other seed's at each byte. Byte i is i * 11 + seed
// cut to eight bits: with seed 3, byte 24 is 267 - 256 = 11, and with seeds 1 and 2 the same byte
// is 9 and 10. The four bytes at img::kIoCode are then overwritten with "7305", the access code
// several tests give their modules, so only those bytes are equal across seeds.
ParameterImage Pattern(std::uint8_t seed) {
    ParameterImage image{};
    for (std::size_t i = 0; i < image.size(); ++i) {
        image[i] = static_cast<std::uint8_t>(i * 11 + seed);
    }
    std::memcpy(image.data() + img::kIoCode, "7305", 4);
    return image;
}

// Writes the bytes as given, with no conversion, so tests control line endings, encodings and
// byte-order marks exactly. A failing QVERIFY here returns from this helper only, and the calling
// test goes on.
void Write(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

void Click(QPushButton *button) { QTest::mouseClick(button, Qt::LeftButton); }

// A click on a row of the module list, with Ctrl or Shift held as given.
void ClickRow(QListWidget *list, int row, Qt::KeyboardModifiers keys = {}) {
    // Item views take their mouse events on the viewport, so the click goes there, at the centre
    // of the row's rectangle; the row must be visible for that point to hit it.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, keys,
                      list->visualItemRect(list->item(row)).center());
}

// Collects the texts of the selected rows in list order, not in the order they were clicked.
QStringList SelectedRows(const QListWidget *list) {
    QStringList out;
    for (int r = 0; r < list->count(); ++r) {
        if (list->item(r)->isSelected()) {
            out << list->item(r)->text();
        }
    }
    return out;
}

// Reads every column of one row, so each cell of that row must hold an item, even one with empty
// text.
QStringList TableRow(const QTableWidget *table, int row) {
    QStringList cells;
    for (int c = 0; c < table->columnCount(); ++c) {
        cells << table->item(row, c)->text();
    }
    return cells;
}

// The box after a send to three modules.
QString SummaryOfThree(const QString &headline, int succeeded, int failed, int notDone) {
    // For example, SummaryOfThree(kFailed, 2, 1, 0) gives the failure text, a blank line, then
    // "Moduły: 3", "zakończone powodzeniem: 2", "zakończone niepowodzeniem: 1" and "nie wykonano:
    // 0", each on its own line; the module count is fixed at 3.
    return headline +
           QStringLiteral("\n\nModuły: 3\nzakończone powodzeniem: %1\nzakończone "
                          "niepowodzeniem: %2\nnie wykonano: %3")
               .arg(QString::number(succeeded), QString::number(failed), QString::number(notDone));
}

// Fills the edit dialog as a user would and presses OK or Anuluj.
void FillAndPress(QDialog *dialog, const QString &description, const QString &code,
                  const QString &phone, bool ok) {
    // The picker hands over a plain QDialog; the cast gives null for any other dialog, and QVERIFY
    // then stops this helper.
    auto *edit = qobject_cast<TfEdit *>(dialog);
    QVERIFY(edit != nullptr);
    // Everything is selected first, so typing replaces what the dialog already shows, as when an
    // existing module is edited.
    edit->descriptionEdit()->selectAll();
    test::TypeText(edit->descriptionEdit(), description);
    edit->codeEdit()->selectAll();
    QTest::keyClicks(edit->codeEdit(), code);
    edit->phoneEdit()->selectAll();
    // The phone field is masked and shows "+48" followed by blanks when empty, so its digits are
    // removed with Delete and the cursor is put at the start before typing.
    QTest::keyClick(edit->phoneEdit(), Qt::Key_Delete);
    QTest::keyClick(edit->phoneEdit(), Qt::Key_Home);
    QTest::keyClicks(edit->phoneEdit(), phone);
    // ok presses OK; otherwise Anuluj (cancel) is pressed.
    Click(ok ? edit->okButton() : edit->cancelButton());
}

} // namespace

// Before each test, init gives it a new device model, virtual clock, port log and temporary
// folder. The prompter, the transfer boxes and the steps are built once and shared by every test.
class TestGsmWindow : public QObject {
    Q_OBJECT

    WatchingPrompter prompter;
    std::unique_ptr<sim::DeviceModel> model;
    std::unique_ptr<VirtualClock> clock;
    // Records the ports created, opened and destroyed and each write; cleanup checks the counts,
    // and Writes() reads the writes.
    sim::PortLog log;
    // Holds modules.txt. A new folder is made for each test, so files from one test never reach
    // the next.
    std::unique_ptr<QTemporaryDir> folder;
    // The runs' history goes where every test keeps its transfers.
    TransferBoxes boxes{prompter};
    // Members are built in declaration order, so prompter exists before boxes takes it, and boxes
    // exists before steps takes it.
    TransferSteps steps{HistoryFolder(), boxes};
    // Declared last, so when the fixture is destroyed the window goes before the members its
    // constructor was handed.
    std::unique_ptr<TfGSM> window;

    QString ModulesPath() const { return folder->filePath(QStringLiteral("modules.txt")); }
    // Each window opened here talks through the simulated port factory on the virtual clock, so a
    // run's waits, like the 500 ms dial set in init, take no real time. mode and authDelay are set
    // after construction and before show, and the wait for exposure lets later clicks land.
    void Open(GsmMode mode = GsmMode::Read) {
        window = std::make_unique<TfGSM>(prompter, steps, sim::SimPortFactory(*model, *clock, &log),
                                         *clock, ModulesPath());
        window->mode = mode;
        window->authDelay = 10;
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    // The three labels are joined with '|', so a window with no chosen module gives "||".
    QString Labels() const {
        return window->picker()->descriptionLabel()->text() + "|" +
               window->picker()->codeLabel()->text() + "|" + window->picker()->phoneLabel()->text();
    }
    // Gives one entry per write call, its bytes taken as Latin-1, so a test can match a whole
    // command such as "ATD+48600100200\r" exactly as it was written.
    QStringList Writes() const {
        QStringList out;
        for (const auto &w : log.writes) {
            out << QString::fromLatin1(w.bytes.data(), static_cast<int>(w.bytes.size()));
        }
        return out;
    }

  private slots:
    // The prompter outlives each test, so its record, its answers and its hook are emptied here.
    // The 500 ms dial is set on the modem before any window exists; tests that need a long dial
    // raise it to 20000.
    void init() {
        prompter.shown.clear();
        prompter.answers.clear();
        prompter.onShow = nullptr;
        model = std::make_unique<sim::DeviceModel>();
        model->modem().faults().dialMs = 500;
        clock = std::make_unique<VirtualClock>();
        log = sim::PortLog();
        folder = std::make_unique<QTemporaryDir>();
    }
    // The window goes first, so its ports are closed and freed before the checks. Every test must
    // end with no port open and as many ports destroyed as were created.
    void cleanup() {
        if (window) {
            window->hide();
            window.reset();
        }
        QCOMPARE(log.openNow, 0);
        QCOMPARE(log.created, log.destroyed);
    }

    // Each row gives the code and phone typed, the error text expected (empty for a valid entry),
    // and the objectName of the field that should hold focus after the error. The row "Q38M" is
    // rejected while the lower-case "q38m" passes, and with both fields wrong only the code's
    // error is shown.
    void editDialogChecksTheCodeFirstThenThePhone_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("letter in the code") << "12a4"
                                            << "600100200" << kCodeError << "Edit1";
        QTest::newRow("upper-case service code") << "Q38M"
                                                 << "600100200" << kCodeError << "Edit1";
        QTest::newRow("both wrong: the code is reported") << "123"
                                                          << "6001" << kCodeError << "Edit1";
        QTest::newRow("eight-digit phone") << "1234"
                                           << "60010020" << kPhoneError << "MaskEdit2";
        QTest::newRow("service code, nine zeros") << "q38m"
                                                  << "000000000"
                                                  << ""
                                                  << "";
    }
    void editDialogChecksTheCodeFirstThenThePhone() {
        QFETCH(QString, code);
        QFETCH(QString, phone);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        // Built on the stack with the shared prompter, so its error boxes land in prompter.shown.
        TfEdit dialog(prompter);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        // The description field takes focus on opening, and the empty phone mask shows "+48" and
        // nine underscores.
        QCOMPARE(QApplication::focusWidget(), dialog.descriptionEdit());
        QCOMPARE(dialog.phoneEdit()->displayText(), QStringLiteral("+48_________"));
        FillAndPress(&dialog, QStringLiteral("Dom Jana"), code, phone, true);
        // A valid entry closes the dialog as Accepted with no box, and the three fields hold
        // exactly what was typed, the phone without "+48".
        if (message.isEmpty()) {
            QVERIFY(prompter.shown.isEmpty());
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            QCOMPARE(dialog.description, std::string("Dom Jana"));
            QCOMPARE(QString::fromStdString(dialog.accessCode), code);
            QCOMPARE(QString::fromStdString(dialog.phone), phone);
            return;
        }
        // Exactly one box, captioned "Błąd" (error), with the critical icon. The dialog stays open
        // with focus on the field at fault, and description stays empty because nothing is stored
        // until the entry passes.
        QCOMPARE(prompter.Texts(), QStringList{message});
        QCOMPARE(prompter.shown[0].request.caption, QStringLiteral("Błąd"));
        QCOMPARE(prompter.shown[0].request.icon, QMessageBox::Critical);
        QVERIFY(dialog.isVisible());
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        QVERIFY(dialog.description.empty());
    }

    void editDialogKeepsWhatTheFileCanHold() {
        TfEdit dialog(prompter);
        // The stored strings are bytes in the file's encoding: "\xB3" is shown as "ł", the same
        // byte the Windows-1250 row further down uses.
        dialog.description = "Kot\xB3ownia";
        dialog.accessCode = "1234";
        dialog.phone = "600100200";
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QCOMPARE(dialog.descriptionEdit()->text(), QStringLiteral("Kotłownia"));
        QCOMPARE(dialog.phoneEdit()->text(), QStringLiteral("+48600100200"));
        dialog.descriptionEdit()->selectAll();
        // Two limits show here: "Ж" is dropped, and the rest is cut to 20 characters. "ółta brama
        // przy lesi" is 4 letters, a space, 5, a space, 4, a space and 4, which makes 20.
        test::TypeText(dialog.descriptionEdit(), QStringLiteral("Жółta brama przy lesie nr 5"));
        QCOMPARE(dialog.descriptionEdit()->text(), QStringLiteral("ółta brama przy lesi"));
        Click(dialog.cancelButton()); // Anuluj leaves the texts as they were
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(dialog.description, std::string("Kot\xB3ownia"));
        // Shown again and accepted without typing, the dialog still yields the stored bytes, so
        // the text typed before Anuluj is not kept.
        dialog.show();
        Click(dialog.okButton());
        QCOMPARE(dialog.description, std::string("Kot\xB3ownia"));
    }

    // The working folder, whose path Qt decodes with U+FFFD for bytes the
    // locale cannot read, holds modules.txt all the same.
    void modulesAreReadFromAFolderNamedNotInUtf8() {
        // The folder name is built as bytes ending in 0xff, which is not valid UTF-8. It is made
        // with POSIX mkdir and fopen so that no QString conversion touches it; only the window
        // gets a QString, from QFile::decodeName.
        const QByteArray named = QFile::encodeName(folder->path()) + "/obiekty\xff";
        QCOMPARE(::mkdir(named.constData(), 0700), 0);
        const QByteArray modules = named + "/modules.txt";
        std::FILE *f = std::fopen(modules.constData(), "wb");
        QVERIFY(f != nullptr);
        std::fputs("Dom,1234,600100200\r\n", f);
        QCOMPARE(std::fclose(f), 0);
        // Built directly rather than through Open, because the path is not ModulesPath().
        window = std::make_unique<TfGSM>(prompter, steps, sim::SimPortFactory(*model, *clock, &log),
                                         *clock, QFile::decodeName(modules));
        window->mode = GsmMode::Read;
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QCOMPARE(window->picker()->list()->count(), 1);
        // The line loads with no error box and no note.
        QCOMPARE(prompter.shown.size(), 0);
        window->hide();
        window.reset();
        // The file and folder are removed by the byte names they were made with.
        QCOMPARE(::unlink(modules.constData()), 0);
        QCOMPARE(::rmdir(named.constData()), 0);
    }

    void modulePanelAddsEditsAndDeletes() {
        // The second description is quoted because it holds a space; the unquoted form is skipped
        // in a later test. Both lines load, and the first row becomes current.
        Write(ModulesPath(), "A,1234,600100200\r\n\"Dom Jana\",q38m,600100201\r\n");
        Open();
        // The Read-mode title, "reading data over the GSM network".
        QCOMPARE(window->windowTitle(), QStringLiteral("Odczyt danych przez sieć GSM"));
        QCOMPARE(window->picker()->list()->count(), 2);
        QCOMPARE(window->picker()->list()->currentRow(), 0);
        QCOMPARE(Labels(), QStringLiteral("A|1234|600100200"));
        QVERIFY(window->connectButton()->isEnabled());

        // Moving the current row with the arrow key updates all three labels.
        QTest::keyClick(window->picker()->list(), Qt::Key_Down);
        QCOMPARE(Labels(), QStringLiteral("Dom Jana|q38m|600100201"));

        // The picker calls this hook with its edit dialog once the dialog is up, so the dialog is
        // filled and closed from inside the Add click.
        window->picker()->onEditShown = [](QDialog *d) {
            FillAndPress(d, QStringLiteral("Nowa stacja"), QStringLiteral("4321"),
                         QStringLiteral("600100300"), true);
        };
        // A new module goes to the end of the list and becomes current, and focus returns to the
        // list.
        Click(window->picker()->addButton());
        QCOMPARE(window->picker()->list()->count(), 3);
        QCOMPARE(window->picker()->list()->currentRow(), 2);
        QCOMPARE(window->picker()->list()->item(2)->text(), QStringLiteral("Nowa stacja"));
        QCOMPARE(Labels(), QStringLiteral("Nowa stacja|4321|600100300"));
        QCOMPARE(window->focusWidget(), window->picker()->list());

        QString shownDescription;
        // Edit opens the dialog with the current module's values; shownDescription checks that.
        window->picker()->onEditShown = [&](QDialog *d) {
            shownDescription = qobject_cast<TfEdit *>(d)->descriptionEdit()->text();
            FillAndPress(d, QStringLiteral("Stacja Ł"), QStringLiteral("4321"),
                         QStringLiteral("600100300"), true);
        };
        Click(window->picker()->editButton());
        QCOMPARE(shownDescription, QStringLiteral("Nowa stacja"));
        QCOMPARE(window->picker()->list()->count(), 3);
        QCOMPARE(window->picker()->list()->item(2)->text(), QStringLiteral("Stacja Ł"));
        QCOMPARE(Labels(), QStringLiteral("Stacja Ł|4321|600100300"));

        // The first deletion is refused with No and changes nothing. The second, answered Yes,
        // removes the current third row, and the first row becomes current.
        prompter.answers = {QMessageBox::No};
        Click(window->picker()->deleteButton());
        QCOMPARE(window->picker()->list()->count(), 3);
        prompter.answers = {QMessageBox::Yes};
        Click(window->picker()->deleteButton());
        QCOMPARE(prompter.Texts(), (QStringList{kDeleteQuestion, kDeleteQuestion}));
        QCOMPARE(prompter.shown[1].request.caption, QStringLiteral("Uwaga"));
        QCOMPARE(prompter.shown[1].request.icon, QMessageBox::Question);
        QCOMPARE(window->picker()->list()->count(), 2);
        QCOMPARE(window->picker()->list()->currentRow(), 0);
        QCOMPARE(Labels(), QStringLiteral("A|1234|600100200"));

        // After the third module was added, edited and removed, the list is back to the two loaded
        // ones, and the file holds those bytes, quotes included.
        Click(window->closeButton());
        QVERIFY(!window->isVisible());
        QCOMPARE(ReadAll(ModulesPath()),
                 QByteArray("A,1234,600100200\r\n\"Dom Jana\",q38m,600100201\r\n"));
    }

    void connectNeedsAModule() {
        Open();
        QCOMPARE(window->picker()->list()->count(), 0);
        QVERIFY(!window->connectButton()->isEnabled());
        window->picker()->onEditShown = [](QDialog *d) {
            FillAndPress(d, QStringLiteral("x"), QStringLiteral("1234"),
                         QStringLiteral("600100200"), false);
        };
        Click(window->picker()->addButton()); // Add cancelled
        QVERIFY(!window->connectButton()->isEnabled());
        window->picker()->onEditShown = [](QDialog *d) {
            // An empty description is accepted and shown as an empty row.
            FillAndPress(d, QString(), QStringLiteral("1234"), QStringLiteral("600100200"), true);
        };
        Click(window->picker()->addButton());
        QVERIFY(window->connectButton()->isEnabled());
        QCOMPARE(window->picker()->list()->item(0)->text(), QString());
        prompter.answers = {QMessageBox::Yes};
        Click(window->picker()->deleteButton());
        QVERIFY(!window->connectButton()->isEnabled());
        // Deleting the only module leaves no current row and empty labels.
        QCOMPARE(window->picker()->list()->currentRow(), -1);
        QCOMPARE(Labels(), QStringLiteral("||"));
        Click(window->picker()->editButton()); // Edit and Delete without a module do nothing
        Click(window->picker()->deleteButton());
        // The one box is the earlier deletion question; Edit and Delete with nothing chosen asked
        // nothing.
        QCOMPARE(prompter.shown.size(), 1);
        Click(window->closeButton());
        // The list is the one loaded, an empty one: no file is made for it.
        QVERIFY(!QFile::exists(ModulesPath()));
    }

    void skippedLinesAreShownAndKeptInACopy() {
        // LF line endings are read. As the rewritten file at the end shows, the first line, whose
        // unquoted description holds a space, is the one skipped, which leaves one module.
        const QByteArray original = "Dom Jana,1234,600100201\nA,1234,600100200\n";
        Write(ModulesPath(), original);
        // A .bak that already exists is left alone.
        Write(ModulesPath() + QStringLiteral(".bak"), "the user's own copy");
        Open();
        QCOMPARE(window->picker()->list()->count(), 1);
        // The note gives the number of skipped lines and the name of the copy the original file
        // will be kept in.
        QVERIFY(window->picker()->note()->isVisible());
        QVERIFY2(window->picker()->note()->text().contains(QStringLiteral("modułu: 1.")),
                 qPrintable(window->picker()->note()->text()));
        // The user's copy keeps its name: the next free one is given.
        const QString backup = QDir::toNativeSeparators(ModulesPath() + QStringLiteral(".bak.1"));
        QVERIFY2(window->picker()->note()->text().contains(backup),
                 qPrintable(window->picker()->note()->text()));
        window->picker()->onEditShown = [](QDialog *d) {
            FillAndPress(d, QStringLiteral("B"), QStringLiteral("4321"),
                         QStringLiteral("600100300"), true);
        };
        // The addition marks the list as changed, so the close keeps the original in .bak.1 and
        // then rewrites the file.
        Click(window->picker()->addButton());
        Click(window->closeButton());
        QVERIFY(prompter.shown.isEmpty()); // the note named the copy already
        QCOMPARE(ReadAll(ModulesPath() + QStringLiteral(".bak")),
                 QByteArray("the user's own copy"));
        QCOMPARE(ReadAll(ModulesPath() + QStringLiteral(".bak.1")), original);
        // The rewrite uses CRLF endings and holds only the modules in the list.
        QCOMPARE(ReadAll(ModulesPath()), QByteArray("A,1234,600100200\r\nB,4321,600100300\r\n"));
    }

    void aCopyNameTakenMeanwhileIsNamedAtTheClose() {
        // The same skipped line, here with CRLF endings. The note at open plans the copy as .bak,
        // which is free at that moment.
        const QByteArray original = "Dom Jana,1234,600100201\r\nA,1234,600100200\r\n";
        Write(ModulesPath(), original);
        Open();
        const QString planned = ModulesPath() + QStringLiteral(".bak");
        QVERIFY(window->picker()->note()->text().contains(QDir::toNativeSeparators(planned)));
        // Once .bak is taken after the note was shown, the close must use another name. Because
        // the note named a different one, a box at the close gives the name actually used.
        Write(planned, "another program's copy"); // while the window is open
        prompter.answers = {QMessageBox::Yes};
        // Deleting the only module loaded changes the list, so the close writes the file, this
        // time with nothing in it.
        Click(window->picker()->deleteButton()); // Usuń
        Click(window->closeButton());
        QCOMPARE(prompter.Texts(),
                 (QStringList{kDeleteQuestion,
                              QStringLiteral("Dotychczasowa treść pliku %1 została zachowana w "
                                             "pliku %1.bak.1.")
                                  .arg(QDir::toNativeSeparators(ModulesPath()))}));
        // The other program's file keeps its content, the original goes to .bak.1, and modules.txt
        // ends up empty.
        QCOMPARE(ReadAll(planned), QByteArray("another program's copy"));
        QCOMPARE(ReadAll(ModulesPath() + QStringLiteral(".bak.1")), original);
        QCOMPARE(ReadAll(ModulesPath()), QByteArray());
    }

    // Two ways a file can be present and still not be read: a folder at its path, or a file over
    // the 1 MiB limit named in the reason.
    void unreadableFileIsReportedAndLeftAlone_data() {
        QTest::addColumn<bool>("isFolder");
        QTest::addColumn<QString>("reason");
        QTest::newRow("folder") << true << QStringLiteral("To nie jest plik, tylko folder");
        QTest::newRow("2 GiB") << false
                               << QStringLiteral("Plik jest za duży (katalog modułów może mieć "
                                                 "najwyżej 1 MiB)");
    }
    void unreadableFileIsReportedAndLeftAlone() {
        QFETCH(bool, isFolder);
        QFETCH(QString, reason);
        // 2 << 30 is 2147483648 bytes, 2048 times the limit.
        const qint64 size = qint64{2} << 30;
        if (isFolder) {
            QVERIFY(QDir().mkpath(ModulesPath())); // exists, but cannot be read as a file
        } else {
            QFile big(ModulesPath()); // sparse: nothing of it is ever read
            QVERIFY(big.open(QIODevice::WriteOnly));
            // resize lengthens the file without writing data into it.
            QVERIFY(big.resize(size));
        }
        Open();
        // The count is polled because the box may come from a later turn of the event loop rather
        // than during show.
        QTRY_COMPARE(prompter.shown.size(), 1);
        QCOMPARE(prompter.shown[0].request.caption, QStringLiteral("Błąd"));
        // The box says the file cannot be read, gives the path and the reason, then says the list
        // is empty and the file will not be changed.
        QCOMPARE(prompter.shown[0].request.text,
                 QStringLiteral("Nie można odczytać pliku ") +
                     QDir::toNativeSeparators(ModulesPath()) + QStringLiteral(": ") + reason +
                     QStringLiteral(".\nLista modułów jest pusta, a plik nie zostanie zmieniony."));
        QCOMPARE(window->picker()->list()->count(), 0);
        window->picker()->onEditShown = [](QDialog *d) {
            FillAndPress(d, QStringLiteral("B"), QStringLiteral("4321"),
                         QStringLiteral("600100300"), true);
        };
        // An addition after the failed load still brings no box at the close, and the folder or
        // the big file stays as it was.
        Click(window->picker()->addButton());
        Click(window->closeButton());
        QCOMPARE(prompter.shown.size(), 1);
        if (isFolder) {
            QVERIFY(QFileInfo(ModulesPath()).isDir());
        } else {
            QCOMPARE(QFileInfo(ModulesPath()).size(), size);
        }
    }

    void lettersOfTheFileAreShownWhateverItsEncoding_data() {
        QTest::addColumn<QByteArray>("bytes");
        // The same name in three encodings: a Windows-1250 byte with CRLF, UTF-8 with LF, and
        // UTF-8 after a byte-order mark with CRLF.
        QTest::newRow("Windows-1250") << QByteArray("Kot\xB3ownia,7305,600100200\r\n");
        QTest::newRow("UTF-8") << QByteArray("Kot\xC5\x82ownia,7305,600100200\n");
        QTest::newRow("UTF-8, byte-order mark")
            << QByteArray("\xEF\xBB\xBFKot\xC5\x82ownia,7305,600100200\r\n");
    }
    void lettersOfTheFileAreShownWhateverItsEncoding() {
        QFETCH(QByteArray, bytes);
        Write(ModulesPath(), bytes);
        Open();
        // Each one decodes to the same text with nothing skipped, so the note stays hidden.
        QCOMPARE(window->picker()->list()->currentItem()->text(), QStringLiteral("Kotłownia"));
        QCOMPARE(Labels(), QStringLiteral("Kotłownia|7305|600100200"));
        QVERIFY(!window->picker()->note()->isVisible());
        Click(window->closeButton());
        QCOMPARE(ReadAll(ModulesPath()), bytes); // no change, no rewrite
    }

    void failedWriteAtCloseShowsTheReason_data() {
        QTest::addColumn<bool>("edit");
        QTest::newRow("plain close") << false;
        QTest::newRow("after an addition") << true;
    }
    void failedWriteAtCloseShowsTheReason() {
        QFETCH(bool, edit);
        // A new temporary folder replaces the one from init. The window is built without Open, so
        // mode and authDelay keep their defaults.
        folder = std::make_unique<QTemporaryDir>();
        const QString gone = folder->filePath(QStringLiteral("gone"));
        QVERIFY(QDir().mkpath(gone));
        window = std::make_unique<TfGSM>(prompter, steps, sim::SimPortFactory(*model, *clock, &log),
                                         *clock, gone + QStringLiteral("/modules.txt"));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // The folder is removed while the window is open, so a write at the close has no directory
        // to go into.
        QVERIFY(QDir(gone).removeRecursively());
        if (edit) {
            window->picker()->onEditShown = [](QDialog *d) {
                FillAndPress(d, QStringLiteral("B"), QStringLiteral("4321"),
                             QStringLiteral("600100300"), true);
            };
            Click(window->picker()->addButton());
        }
        Click(window->closeButton());
        QVERIFY(!window->isVisible());
        if (!edit) {
            QVERIFY(prompter.shown.isEmpty()); // nothing to write, nothing to fail
            return;
        }
        QCOMPARE(prompter.shown.size(), 1);
        // The system's message for the missing directory follows the path, on a line of its own.
        QCOMPARE(prompter.shown[0].request.text,
                 QStringLiteral("Nie można zapisać pliku %1:\nNo such file or directory")
                     .arg(QDir::toNativeSeparators(gone + QStringLiteral("/modules.txt"))));
    }

    void runEndsInTheSuccessMessageAndASecondFailureClearsIt() {
        // The module's code is the "7305" that Pattern writes into the device image.
        Write(ModulesPath(), "Kot\xB3ownia,7305,600100200\r\n");
        model->params() = Pattern(3);
        Open(GsmMode::Read);
        bool closeDisabledAtTheMessage = false;
        bool connectDisabledAtTheMessage = false;
        // Reads the buttons' state at the moment the result box is shown.
        prompter.onShow = [&](const MessageBoxSpec &) {
            closeDisabledAtTheMessage = !window->closeButton()->isEnabled();
            connectDisabledAtTheMessage = !window->connectButton()->isEnabled();
        };
        // The click returns only once the run is over and its box has been answered.
        Click(window->connectButton());
        QCOMPARE(prompter.Texts(), QStringList{kSucceeded});
        QCOMPARE(prompter.shown[0].request.caption, QStringLiteral("Informacja"));
        QCOMPARE(prompter.shown[0].request.icon, QMessageBox::Information);
        // While the result box is up, both buttons are disabled; after it, both are enabled again.
        QVERIFY(closeDisabledAtTheMessage);
        QVERIFY(connectDisabledAtTheMessage);
        QVERIFY(window->succeeded);
        // A read copies the device's image into window->image.
        QVERIFY(window->image == Pattern(3));
        // Every step is ticked, and a finished step's Window colour in the disabled group is green
        // (0, 128, 0).
        for (const GsmStep s : {GsmStep::Programmer, GsmStep::Pin, GsmStep::Network, GsmStep::Call,
                                GsmStep::Authorisation, GsmStep::Exchange}) {
            QVERIFY(window->stepBox(s)->isChecked());
            QCOMPARE(window->stepBox(s)->palette().color(QPalette::Disabled, QPalette::Window),
                     QColor(0, 128, 0));
        }
        // The percentage shown during the exchange is gone at the end, and the button reads
        // "&Połącz" (with its mnemonic) again instead of "Przerwij".
        QCOMPARE(window->stepBox(GsmStep::Exchange)->text(), QStringLiteral("Wymiana danych"));
        QCOMPARE(window->connectButton()->text(), QStringLiteral("&Połącz"));
        QVERIFY(window->connectButton()->isEnabled());
        QVERIFY(window->closeButton()->isEnabled());

        // A packet fault set on the modem makes the second run fail.
        model->modem().faults().corruptPacket = 4;
        // Clear empties the record, so the second run's boxes are compared on their own.
        prompter.Clear();
        Click(window->connectButton());
        QCOMPARE(prompter.Texts(), QStringList{kFailed});
        QCOMPARE(prompter.shown[0].request.caption, QStringLiteral("Błąd"));
        QVERIFY(!window->succeeded);
        // The failed step is unticked and painted red, and succeeded is reset.
        QVERIFY(!window->stepBox(GsmStep::Exchange)->isChecked());
        QCOMPARE(window->stepBox(GsmStep::Exchange)->palette().color(QPalette::Window),
                 QColor(255, 0, 0));
    }

    // Przerwij during a write, answered Tak: the failure says how much of the
    // new configuration the terminal now holds.
    void przerwijDuringAWriteSaysWhatTheTerminalHolds() {
        Write(ModulesPath(), "A,7305,600100200\r\n");
        // The device starts with Pattern(1) and the window writes Pattern(2). These differ at
        // every byte except the code, so the image after the break shows which packets arrived.
        model->params() = Pattern(1);
        Open(GsmMode::Write);
        window->image = Pattern(2);
        prompter.answers = {QMessageBox::Yes};
        // A zero-interval timer fires on each turn of the event loop the run keeps going while the
        // Connect click is in progress, which lets the test act in the middle of the run.
        QTimer presser;
        bool pressed = false;
        connect(&presser, &QTimer::timeout, this, [&] {
            // Ten packets acknowledged: 10 * 100 / 32 = 31 %.
            if (!pressed && window->stepBox(GsmStep::Exchange)->text() ==
                                QStringLiteral("Wymiana danych 31%")) {
                pressed = true;
                // A second click on the same button, which now reads "Przerwij", asks the cancel
                // question, and the queued Yes answers it.
                Click(window->connectButton());
            }
        });
        presser.start(0);
        Click(window->connectButton());
        presser.stop();
        QVERIFY(pressed);
        // First the cancel question, then a failure box adding that only part of the data was
        // written: the device acknowledged 10 of 32 packets.
        QCOMPARE(prompter.Texts(),
                 (QStringList{kCancelText,
                              kFailed + QStringLiteral("\nTylko część danych została zapisana: "
                                                       "urządzenie potwierdziło 10 z 32 "
                                                       "pakietów.")}));
        QCOMPARE(prompter.shown[1].request.caption, QStringLiteral("Błąd"));
        QCOMPARE(prompter.shown[1].request.icon, QMessageBox::Critical);
        QVERIFY(!window->succeeded);
        // What the message says is what the terminal holds.
        const ParameterImage &held = model->params();
        // Taking a packet as 256 bytes, bytes 0 to 2559 hold the new image and bytes from 2816 on
        // hold the old one. The eleventh packet, bytes 2560 to 2815, is not checked.
        QVERIFY(std::equal(held.begin(), held.begin() + 10 * 256, Pattern(2).begin()));
        QVERIFY(std::equal(held.begin() + 11 * 256, held.end(), Pattern(1).begin() + 11 * 256));
    }

    void przerwijWhileDiallingHangsUp() {
        Write(ModulesPath(), "A,7305,600100200\r\n");
        // A 20000 ms dial keeps the call step up long enough for the timer to press.
        model->modem().faults().dialMs = 20000;
        Open(GsmMode::Write);
        prompter.answers = {QMessageBox::Yes};
        QTimer presser;
        bool pressed = false;
        connect(&presser, &QTimer::timeout, this, [&] {
            const QString call = window->stepBox(GsmStep::Call)->text();
            // The call step's text begins with "Połączenie z modułem ZRK " once dialling has
            // started.
            if (!pressed && call.startsWith(QStringLiteral("Połączenie z modułem ZRK "))) {
                pressed = true;
                QCOMPARE(window->connectButton()->text(), QStringLiteral("Przerwij"));
                Click(window->connectButton());
            }
        });
        presser.start(0);
        Click(window->connectButton());
        presser.stop();
        QVERIFY(pressed);
        // Only the cancel question appears, captioned "Operacja w toku"; a break during dialling
        // brings no failure box.
        QCOMPARE(prompter.Texts(), QStringList{kCancelText});
        QCOMPARE(prompter.shown[0].request.caption, QStringLiteral("Operacja w toku"));
        // The last two writes are the dial to "+48" and the number, then ATH, so the break hangs
        // up the call being dialled and the modem is left out of any call.
        QCOMPARE(Writes().mid(Writes().size() - 2),
                 (QStringList{QStringLiteral("ATD+48600100200\r"), QStringLiteral("ATH\r")}));
        QVERIFY(!window->succeeded);
        QVERIFY(!model->modem().InCall());
    }

    // What the window asks of the module panel: the chosen module, a copy as
    // it is now, and a signal at every change of it.
    void pickerTellsTheChosenModuleAndEachChange() {
        Write(ModulesPath(), "A,1234,600100200\r\nB,4321,600100201\r\n");
        Open();
        ModulePicker *picker = window->picker();
        // Current() returns a copy of the chosen module, or nothing. chosen() turns it into
        // "description|code|phone", or "none" when nothing is chosen.
        const auto chosen = [picker] {
            const std::optional<Module> m = picker->Current();
            return m ? QString::fromStdString(m->Description() + "|" + m->AccessCode() + "|" +
                                              m->Phone())
                     : QStringLiteral("none");
        };
        QCOMPARE(chosen(), QStringLiteral("A|1234|600100200"));
        QCOMPARE(picker->Modules().size(), std::size_t{2});
        // The spy counts ChoiceChanged from this point on, so each of the four changes below adds
        // one.
        QSignalSpy changes(picker, &ModulePicker::ChoiceChanged);
        const std::optional<Module> before = picker->Current();

        QTest::keyClick(picker->list(), Qt::Key_Down);
        QCOMPARE(chosen(), QStringLiteral("B|4321|600100201"));
        QCOMPARE(changes.size(), 1);
        // before still says "A" after the choice moved on, so Current() returned a copy.
        QCOMPARE(before->Description(), std::string("A")); // a copy, not the list's entry

        picker->onEditShown = [](QDialog *d) {
            FillAndPress(d, QStringLiteral("C"), QStringLiteral("7305"),
                         QStringLiteral("600100300"), true);
        };
        // Editing the chosen module counts as a change, and the new values are read back.
        Click(picker->editButton());
        QCOMPARE(chosen(), QStringLiteral("C|7305|600100300"));
        QCOMPARE(changes.size(), 2);

        // Two Yes answers, one for each deletion: C goes and A becomes chosen, then A goes and
        // nothing is chosen.
        prompter.answers = {QMessageBox::Yes, QMessageBox::Yes};
        Click(picker->deleteButton());
        QCOMPARE(chosen(), QStringLiteral("A|1234|600100200"));
        QCOMPARE(changes.size(), 3);
        Click(picker->deleteButton());
        QCOMPARE(chosen(), QStringLiteral("none"));
        QCOMPARE(changes.size(), 4);
        QVERIFY(picker->Modules().empty());
        Click(window->closeButton());
    }

    // The module panel stays usable during a run; its list decides Connect
    // only once the run has ended.
    void listEmptiedDuringARunDisablesConnectAtTheEnd() {
        Write(ModulesPath(), "A,7305,600100200\r\n");
        Open(GsmMode::Read);
        // The one Yes answers the deletion question asked during the run.
        prompter.answers = {QMessageBox::Yes};
        QTimer deleter;
        bool deleted = false;
        QString connectDuringTheRun;
        // The deletion waits until the call step has started, so it happens in the middle of the
        // run.
        connect(&deleter, &QTimer::timeout, this, [&] {
            if (!deleted && window->stepBox(GsmStep::Call)
                                ->text()
                                .startsWith(QStringLiteral("Połączenie z modułem ZRK "))) {
                deleted = true;
                Click(window->picker()->deleteButton());
                // Recorded right after the deletion. "Przerwij+" means the button still reads
                // Przerwij and stays enabled: during a run it aborts, whatever the list holds.
                connectDuringTheRun = window->connectButton()->text() +
                                      (window->connectButton()->isEnabled() ? "+" : "-");
            }
        });
        deleter.start(0);
        Click(window->connectButton());
        deleter.stop();
        QVERIFY(deleted);
        QCOMPARE(window->picker()->list()->count(), 0);
        QCOMPARE(connectDuringTheRun, QStringLiteral("Przerwij+"));
        // Once the run has ended, the empty list disables Connect, and Close is enabled.
        QCOMPARE(window->connectButton()->text(), QStringLiteral("&Połącz"));
        QVERIFY(!window->connectButton()->isEnabled());
        QVERIFY(window->closeButton()->isEnabled());
    }

    void currentModuleIsReadWhenItIsSent() {
        // A's code 1111 and B's code 7305 differ, so the writes show whose code was sent.
        Write(ModulesPath(), "A,1111,600100200\r\nB,7305,600100201\r\n");
        Open(GsmMode::Read);
        QTimer picker;
        bool picked = false;
        connect(&picker, &QTimer::timeout, this, [&] {
            // During the pause before the authorisation, after the dial.
            if (!picked && window->stepBox(GsmStep::Authorisation)->text() != "Autoryzacja") {
                picked = true;
                // B becomes current after A's number has been dialled.
                QTest::keyClick(window->picker()->list(), Qt::Key_Down);
            }
        });
        picker.start(0);
        Click(window->connectButton());
        picker.stop();
        QVERIFY(picked);
        // The dial went to A's number, but "IO=7305", B's code, was sent. So the code is taken
        // from the current module when it is sent, not when the run started.
        QVERIFY(Writes().contains(QStringLiteral("ATD+48600100200\r")));
        QVERIFY(Writes().contains(QStringLiteral("IO=7305")));
        QVERIFY(window->succeeded);
    }

    // Three modules of four chosen with Ctrl-click and one Połącz: a call to
    // each in list order with its own phone and code, the line above the
    // steps naming the module called, the table filling as the calls end and
    // kept after them, one summary box, and the table copied as text.
    void sendToSeveralModulesCallsEachAndKeepsTheResults() {
        // Dom, with code 4444, is row 1 and stays unselected. Magazyn's code in the file is 9999,
        // while the modem expects 2222 for its number.
        Write(ModulesPath(), "Sklep,1111,600000001\r\nDom,4444,600000004\r\n"
                             "Magazyn,9999,600000002\r\nBiuro,3333,600000003\r\n");
        // Maps each number to the code the simulated modem accepts for it.
        model->modem().faults().codeForNumber = {{"600000001", "1111"},
                                                 {"600000002", "2222"},
                                                 {"600000003", "3333"},
                                                 {"600000004", "4444"}};
        Open(GsmMode::Write);
        window->image = Pattern(5);
        QTableWidget *table = window->batchResults()->table();
        QVERIFY(!window->batchResults()->isVisible());
        QListWidget *list = window->picker()->list();
        // Sklep, in row 0, is current and selected at open; the Ctrl-clicks add rows 2 and 3
        // without dropping it.
        ClickRow(list, 2, Qt::ControlModifier);
        ClickRow(list, 3, Qt::ControlModifier);
        QCOMPARE(SelectedRows(list), (QStringList{"Sklep", "Magazyn", "Biuro"}));
        QCOMPARE(Labels(), QStringLiteral("Biuro|3333|600000003")); // the last one clicked

        QStringList lines;
        QList<int> rowsAtStart;
        QTimer watcher;
        // Records each new text of the line above the steps, together with the table's row count
        // at that moment.
        connect(&watcher, &QTimer::timeout, this, [&] {
            const QString line = window->moduleLine()->text();
            // Only changes are recorded, so there is one entry per module called.
            if (window->moduleLine()->isVisible() && !line.isEmpty() &&
                (lines.isEmpty() || lines.last() != line)) {
                lines << line;
                rowsAtStart << table->rowCount();
            }
        });
        watcher.start(0);
        Click(window->connectButton());
        watcher.stop();

        QCOMPARE(lines, (QStringList{QStringLiteral("Moduł 1 z 3: Sklep, 600000001"),
                                     QStringLiteral("Moduł 2 z 3: Magazyn, 600000002"),
                                     QStringLiteral("Moduł 3 z 3: Biuro, 600000003")}));
        // The row counts at each start are 0, 1 and 2: a row is added as each call ends, before
        // the next call begins.
        QCOMPARE(rowsAtStart, (QList<int>{0, 1, 2}));
        // The calls go in list order, with Dom skipped.
        QCOMPARE(model->modem().log().dialled,
                 (std::vector<std::string>{"+48600000001", "+48600000002", "+48600000003"}));
        QVERIFY(!window->moduleLine()->isVisible());
        QVERIFY(window->batchResults()->isVisible());
        QCOMPARE(table->rowCount(), 3);
        // Magazyn fails with "wrong access code to the device" because its code in the file, 9999,
        // is not the 2222 the modem takes for that number.
        const QStringList results = {
            kSucceeded, QStringLiteral("Błędny kod dostępu do urządzenia !!!"), kSucceeded};
        const QStringList modules = {"Sklep", "Magazyn", "Biuro"};
        const QStringList phones = {"600000001", "600000002", "600000003"};
        // The time column must be a whole number with no leading zero, a comma and one decimal,
        // such as "12,5"; a time under one second, such as "0,5", does not match.
        const QRegularExpression seconds(QStringLiteral("^[1-9][0-9]*,[0-9]$"));
        for (int r = 0; r < 3; ++r) {
            const QStringList row = TableRow(table, r);
            QCOMPARE(row.mid(0, 3), (QStringList{modules[r], phones[r], results[r]}));
            QVERIFY2(seconds.match(row[3]).hasMatch(), qPrintable(row[3]));
        }
        // A single box: two succeeded, one failed and none left undone. Because one call failed,
        // the headline is the failure text.
        QCOMPARE(prompter.Texts(), QStringList{SummaryOfThree(kFailed, 2, 1, 0)});
        QCOMPARE(prompter.shown[0].request.caption, QStringLiteral("Błąd"));
        QCOMPARE(prompter.shown[0].request.icon, QMessageBox::Critical);
        QVERIFY(!window->succeeded);
        QCOMPARE(window->connectButton()->text(), QStringLiteral("&Połącz"));
        QVERIFY(window->connectButton()->isEnabled());
        QVERIFY(window->closeButton()->isEnabled());

        // The expected clipboard text: a tab-separated header, then each row's cells joined by
        // tabs, with every line ending in '\n'.
        QString shown = QStringLiteral("Moduł\tNr tel.\tWynik\tCzas [s]\n");
        for (int r = 0; r < 3; ++r) {
            shown += TableRow(table, r).join(QLatin1Char('\t')) + QLatin1Char('\n');
        }
        QApplication::clipboard()->clear();
        Click(window->batchResults()->copyButton());
        QCOMPARE(QApplication::clipboard()->text(), shown);
        QApplication::clipboard()->clear();
        // A click on one cell followed by Ctrl+C copies the same whole table.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                          table->visualItemRect(table->item(1, 1)).center());
        QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), shown); // all of it, not the cell
    }

    // Przerwij during the second call, answered Tak: its number is hung up,
    // the third is never dialled, both read "nie wykonano".
    void przerwijDuringTheSecondCallLeavesTheRestNotDone() {
        Write(ModulesPath(),
              "Sklep,1111,600000001\r\nMagazyn,2222,600000002\r\nBiuro,3333,600000003\r\n");
        model->modem().faults().codeForNumber = {
            {"600000001", "1111"}, {"600000002", "2222"}, {"600000003", "3333"}};
        // The long dial keeps module 2's call step up long enough for the press.
        model->modem().faults().dialMs = 20000;
        Open(GsmMode::Write);
        QListWidget *list = window->picker()->list();
        list->setFocus();
        // In a Write window, Ctrl+A on the focused list selects all three modules.
        QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(SelectedRows(list).size(), 3);
        prompter.answers = {QMessageBox::Yes};
        QTimer presser;
        bool pressed = false;
        connect(&presser, &QTimer::timeout, this, [&] {
            // Waits for both the second module's line and its call step, so the press falls during
            // the second dial.
            if (!pressed &&
                window->moduleLine()->text().startsWith(QStringLiteral("Moduł 2 z 3")) &&
                window->stepBox(GsmStep::Call)
                    ->text()
                    .startsWith(QStringLiteral("Połączenie z modułem ZRK "))) {
                pressed = true;
                Click(window->connectButton());
            }
        });
        presser.start(0);
        Click(window->connectButton());
        presser.stop();
        QVERIFY(pressed);
        // Only two numbers were dialled, and the second call was hung up.
        QCOMPARE(model->modem().log().dialled,
                 (std::vector<std::string>{"+48600000001", "+48600000002"}));
        QVERIFY(!model->modem().InCall());
        QTableWidget *table = window->batchResults()->table();
        QCOMPARE(table->rowCount(), 3);
        // Sklep succeeded, and Magazyn's row reads "nie wykonano" (not done). Biuro's row also
        // exists, with an empty time cell.
        QCOMPARE(TableRow(table, 0).mid(0, 3), (QStringList{"Sklep", "600000001", kSucceeded}));
        QCOMPARE(TableRow(table, 1).mid(0, 3),
                 (QStringList{"Magazyn", "600000002", QStringLiteral("nie wykonano")}));
        QCOMPARE(TableRow(table, 2),
                 (QStringList{"Biuro", "600000003", QStringLiteral("nie wykonano"), QString()}));
        // After the cancel question comes a single summary headed "Operacja została przerwana."
        // (the operation was interrupted), counting 1 succeeded, 0 failed and 2 not done, under
        // the caption "Uwaga".
        QCOMPARE(
            prompter.Texts(),
            (QStringList{kCancelText,
                         SummaryOfThree(QStringLiteral("Operacja została przerwana."), 1, 0, 2)}));
        QCOMPARE(prompter.shown[1].request.caption, QStringLiteral("Uwaga"));
        QVERIFY(!window->succeeded);
    }

    // With several selected, Edytuj and Usuń act on the current module only;
    // an edit keeps the selection, a deletion leaves the first module chosen.
    void editAndDeleteActOnTheCurrentModule() {
        Write(ModulesPath(), "A,1111,600000001\r\nB,2222,600000002\r\nC,3333,600000003\r\n");
        Open(GsmMode::Write);
        QListWidget *list = window->picker()->list();
        // A plain click makes B current and the only one selected; the Shift-click on C extends
        // the selection to B and C and makes C current.
        ClickRow(list, 1);
        ClickRow(list, 2, Qt::ShiftModifier);
        QCOMPARE(SelectedRows(list), (QStringList{"B", "C"}));
        window->picker()->onEditShown = [](QDialog *d) {
            FillAndPress(d, QStringLiteral("Cz"), QStringLiteral("3334"),
                         QStringLiteral("600000003"), true);
        };
        // The edit renames only the current module, C, and both B and Cz stay selected.
        Click(window->picker()->editButton());
        QCOMPARE(SelectedRows(list), (QStringList{"B", "Cz"}));
        QCOMPARE(Labels(), QStringLiteral("Cz|3334|600000003"));
        prompter.answers = {QMessageBox::Yes};
        // The deletion removes Cz, the current module, not B. The selection then shrinks to the
        // first row, which becomes chosen.
        Click(window->picker()->deleteButton());
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->item(1)->text(), QStringLiteral("B"));
        QCOMPARE(SelectedRows(list), QStringList{"A"});
        QCOMPARE(Labels(), QStringLiteral("A|1111|600000001"));
        Click(window->closeButton());
        // The close writes the two modules that are left.
        QCOMPARE(ReadAll(ModulesPath()), QByteArray("A,1111,600000001\r\nB,2222,600000002\r\n"));
    }

    // A receive window takes one module at a time: Ctrl+A and Ctrl-click
    // leave one chosen, and the run reads from it alone.
    void aReceiveTakesOneModule() {
        // B's code 7305 is the code Pattern puts in the device image.
        Write(ModulesPath(), "A,1111,600000001\r\nB,7305,600000002\r\n");
        model->params() = Pattern(4);
        Open(GsmMode::Read);
        QListWidget *list = window->picker()->list();
        list->setFocus();
        // After Ctrl+A and a Ctrl-click on B, only B is selected in a Read window.
        QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
        ClickRow(list, 1, Qt::ControlModifier);
        QCOMPARE(SelectedRows(list), QStringList{"B"});
        Click(window->connectButton());
        // Only B's number is dialled, the read brings back Pattern(4), and the batch table stays
        // hidden for a single module.
        QCOMPARE(model->modem().log().dialled, std::vector<std::string>{"+48600000002"});
        QCOMPARE(prompter.Texts(), QStringList{kSucceeded});
        QVERIFY(window->image == Pattern(4));
        QVERIFY(!window->batchResults()->isVisible());
    }
};

// QTEST_MAIN creates the QApplication these widget tests need and runs each private slot as a
// test, with init before it and cleanup after it.
QTEST_MAIN(TestGsmWindow)
#include "tst_gsm_window.moc"

// English on request: with English chosen, the main window, its pages, the
// GSM window and every dialog show no Polish text, message boxes speak
// English, files come out byte for byte as in Polish; the command line's
// catalogue texts follow ZRK71_LANG and nothing else; the window's choice is
// stored for the next start; Polish stays the default.
#include "ScriptedPrompter.h"
#include "support/EditorHelpers.h"
#include "support/FileBytes.h"

#include "core/link/Clock.h"
#include "platform/Language.h"
#include "sim/DeviceModel.h"
#include "sim/SimSerialPort.h"
#include "ui/app/wMain.h"
#include "ui/common/GridKit.h"
#include "ui/common/Translate.h"
#include "ui/editor/GeneralSettingsTab.h"
#include "ui/editor/PhoneBookPanel.h"
#include "ui/gsm/ModulePicker.h"
#include "ui/gsm/wEditModule.h"
#include "ui/gsm/wGSM.h"
#include "ui/link/wProgress.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QXmlStreamReader>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

using namespace zrk71;
using namespace zrk71::test;

// Registered so that Language and optional<Language> can serve as QTest data columns.
Q_DECLARE_METATYPE(zrk71::Language)
Q_DECLARE_METATYPE(std::optional<zrk71::Language>)

namespace {

// The nine Polish letters in lower and upper case; a text holding one of them counts as Polish
// unless it is a kept text.
const QRegularExpression kPolishLetters(QStringLiteral("[ąćęłńóśźżĄĆĘŁŃÓŚŹŻ]"));

// The translation file as the program carries it: Polish source -> English.
QHash<QString, QString> TranslationTable() {
    QHash<QString, QString> table;
    // The .ts file is read from the program's resources; if it cannot be opened the table is
    // empty, and only Polish letters are then checked.
    QFile file(QStringLiteral(":/zrk71/i18n/zrk71_en.ts"));
    if (!file.open(QIODevice::ReadOnly)) {
        return table;
    }
    QXmlStreamReader xml(&file);
    QString source;
    // Only start elements matter: each source text is remembered until the translation element
    // that follows it, and is stored with it. This depends on source coming before translation in
    // each message.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        if (xml.name() == u"source") {
            source = xml.readElementText();
        } else if (xml.name() == u"translation") {
            table.insert(source, xml.readElementText());
        }
    }
    return table;
}

struct Seen {
    QString where;
    QString text;
};

// Every text a person reads in root and its children, including pages not in
// front, menus not open and the grids' headers and cells.
QList<Seen> TextsOf(QWidget *root) {
    QList<Seen> seen;
    // Takes root itself plus all its descendants; findChildren ignores visibility, so hidden tabs
    // and closed menus are read too.
    QList<QWidget *> widgets{root};
    widgets += root->findChildren<QWidget *>();
    for (QWidget *w : widgets) {
        // Unnamed widgets are reported by class name, so a fault still says where it is.
        const QString where = w->objectName().isEmpty()
                                  ? QString::fromLatin1(w->metaObject()->className())
                                  : w->objectName();
        // Empty texts are skipped, so widgets without a tip or accessible name add nothing.
        const auto add = [&](const QString &what, const QString &text) {
            if (!text.isEmpty()) {
                seen.append({where + QLatin1Char(' ') + what, text});
            }
        };
        // Only windows report a title, since only a window's title is shown to the user.
        if (w->isWindow()) {
            add(QStringLiteral("title"), w->windowTitle());
        }
        add(QStringLiteral("tip"), w->toolTip());
        add(QStringLiteral("status tip"), w->statusTip());
        add(QStringLiteral("accessible name"), w->accessibleName());
        // The chain stops at the first matching type, so each widget is read as a label, button,
        // group box, tab widget, menu, combo box or view, in that order of tests.
        if (auto *label = qobject_cast<QLabel *>(w)) {
            add(QStringLiteral("text"), label->text());
        } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            add(QStringLiteral("text"), button->text());
        } else if (auto *group = qobject_cast<QGroupBox *>(w)) {
            add(QStringLiteral("title"), group->title());
        } else if (auto *tabs = qobject_cast<QTabWidget *>(w)) {
            for (int i = 0; i < tabs->count(); ++i) {
                add(QStringLiteral("tab"), tabs->tabText(i));
            }
        } else if (auto *menu = qobject_cast<QMenu *>(w)) {
            add(QStringLiteral("title"), menu->title());
        } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
            for (int i = 0; i < combo->count(); ++i) {
                add(QStringLiteral("item"), combo->itemText(i));
            }
        } else if (auto *view = qobject_cast<QAbstractItemView *>(w); view && view->model()) {
            const QAbstractItemModel *model = view->model();
            for (int c = 0; c < model->columnCount(); ++c) {
                add(QStringLiteral("header"), model->headerData(c, Qt::Horizontal).toString());
                for (int r = 0; r < model->rowCount(); ++r) {
                    const QModelIndex cell = model->index(r, c);
                    add(QStringLiteral("cell"), cell.data().toString());
                    add(QStringLiteral("cell tip"), cell.data(Qt::ToolTipRole).toString());
                }
            }
        }
        // Actions carry the texts of menu and toolbar entries, read even when no menu is open.
        for (QAction *action : w->actions()) {
            add(QStringLiteral("action"), action->text());
            add(QStringLiteral("action tip"), action->toolTip());
        }
    }
    return seen;
}

// What is still Polish: a text that the translation translates to something
// else, or one with Polish letters besides the texts kept as they are (an
// address, the bilingual language entry).
QStringList StillPolish(const QList<Seen> &seen) {
    // Built once, on the first call, and shared by every later call.
    static const QHash<QString, QString> table = TranslationTable();
    QStringList kept;
    // kept collects entries whose translation equals the source and which hold Polish letters.
    // These are the texts the catalogue leaves unchanged, such as the bilingual language entry.
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        if (it.key() == it.value() && it.key().contains(kPolishLetters)) {
            kept << it.key();
        }
    }
    QStringList faults;
    for (const Seen &s : seen) {
        // Each kept text is cut out first, so its own letters are ignored while any other Polish
        // letter in the same text still counts.
        QString rest = s.text;
        for (const QString &k : kept) {
            rest.remove(k);
        }
        // A text fails in one of two ways. It may be a catalogue source with a different English
        // text, which means it was shown untranslated: "Zapis konfiguracji do pliku" has no Polish
        // letter yet fails this way. Or what is left after cutting may still hold a Polish letter.
        if ((table.contains(s.text) && table.value(s.text) != s.text) ||
            rest.contains(kPolishLetters)) {
            faults << s.where + QStringLiteral(": ") + s.text;
        }
    }
    return faults;
}

// Overload for a widget tree: collects its texts, then checks them.
QStringList StillPolish(QWidget *root) { return StillPolish(TextsOf(root)); }

// Runs seen() with the first visible top-level widget of type W once the
// event loop shows it.
template <class W> void WhenShown(std::function<void(W *)> seen) {
    // Polls every 5 ms, re-arming itself until a visible top-level W exists, then calls seen once.
    // It is queued before the click that opens a modal window, whose own event loop then runs the
    // timer.
    QTimer::singleShot(5, [seen] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *found = qobject_cast<W *>(w); found != nullptr && found->isVisible()) {
                seen(found);
                return;
            }
        }
        WhenShown<W>(seen);
    });
}

// Only visible buttons with text, sorted, so the comparison does not depend on the order of the
// layout.
QStringList ButtonTexts(QWidget *dialog) {
    QStringList texts;
    for (QAbstractButton *b : dialog->findChildren<QAbstractButton *>()) {
        if (b->isVisible() && !b->text().isEmpty()) {
            texts << b->text();
        }
    }
    texts.sort();
    return texts;
}

} // namespace

class TestEnglish : public QObject {
    Q_OBJECT

    QTemporaryDir config_; // the user's settings, this test's own

    // Installs the catalogue for the language and has windows shown from now on translated as
    // well.
    static void Speak(Language language) {
        QVERIFY(InstallLanguage(language));
        TranslateWindowsWhenShown();
    }

    // A phone number, a user, the VIP mark, an SMS text, the SMS centre, the
    // codes and the SIM type, entered as the user does.
    static void EditThroughInput(TfMain &window) {
        auto *book = window.page<PhoneBookPanel>();
        DoubleClickCell(book->sgTelefony(), 0, 1);
        TypeText(book->mePhone(), QStringLiteral("600100200"));
        QTest::keyClick(book->mePhone(), Qt::Key_Return);
        DoubleClickCell(book->sgTelefony(), 0, 2);
        TypeText(book->eUser(), QStringLiteral("Jan"));
        QTest::keyClick(book->eUser(), Qt::Key_Return);
        // Column 3 toggles VIP for phone 1, so its cell later reads YES or TAK depending on the
        // language.
        DoubleClickCell(book->sgTelefony(), 0, 3);
        DoubleClickCell(book->sgSMS(), 2, 1);
        TypeText(book->eSMS(), QStringLiteral("Pozar w remizie"));
        QTest::keyClick(book->eSMS(), Qt::Key_Return);
        auto *general = window.page<GeneralSettingsTab>();
        // Brings the tab holding the SIM box to the front before its controls are clicked.
        ClickTabsTo(general->cbSIM());
        ClickButton(general->cbCSMS());
        QTRY_VERIFY(general->cbCSMS()->view()->isVisible());
        // The SMS centre is picked from the combo's list, not typed.
        QVERIFY(ChooseInPopup(general->cbCSMS(), QStringLiteral("PLAY\\VIRGIN M.")));
        QTRY_VERIFY(!general->cbCSMS()->view()->isVisible());
        for (const auto &[field, code] :
             {std::pair{general->meCodePIN(), "1234"}, std::pair{general->meCodeIO(), "4321"}}) {
            // The click gives the field focus, so that Ctrl+A and the typing reach it.
            ClickButton(field);
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            TypeText(field, QString::fromLatin1(code));
        }
        // One step down moves the SIM type from index 0 to the next entry; this is the step the
        // undo menu later names "SIM card type".
        general->cbSIM()->setFocus();
        QTest::keyClick(general->cbSIM(), Qt::Key_Down);
    }

  private slots:
    void initTestCase() {
        QVERIFY(config_.isValid());
        // Stored settings go to this test's own folder, and ZRK71_LANG is unset, so only the
        // stored choice decides the language.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config_.path()));
        qunsetenv("ZRK71_LANG");
    }
    // Back to Polish after every test, so a failing test cannot leave English installed for the
    // next one.
    void cleanup() { Speak(Language::Polish); }

    // Each row pairs a Polish text with what Translated() must give in English: whole texts,
    // patterns with parts to fill, nested parts, line-by-line texts, progress marks and user data
    // left alone.
    void translatedTexts_data() {
        QTest::addColumn<QString>("polish");
        QTest::addColumn<QString>("english");
        QTest::newRow("exact") << "Zapis konfiguracji do pliku"
                               << "Save the configuration to a file";
        QTest::newRow("pattern, its part translated")
            << "Nie można odczytać pliku /tmp/zdarzenia ł.zrk:\nTo nie jest plik, tylko folder"
            << "Cannot read the file /tmp/zdarzenia ł.zrk:\nThis is a folder, not a file";
        // The "%2" belongs to the user's path and comes out unchanged rather than being filled.
        QTest::newRow("a placeholder in the user's data stays")
            << "Nie można zapisać pliku /tmp/%2.zrk:\nBrak danych"
            << "Cannot write the file /tmp/%2.zrk:\nNo data";
        QTest::newRow("the most specific pattern") << "koniec treści SMS 3, centrum SMS i wyjścia"
                                                   << "end of SMS text 3, SMS centre and outputs";
        QTest::newRow("parts within parts")
            << "Odczyt kontrolny: konfiguracja w terminalu różni się od wysłanej. Pierwszy różny "
               "blok: 176 (zdarzenie 13. Syrena pożarowa, wpisy 1-32)."
            << "Read-back check: the configuration in the terminal differs from the one sent. "
               "First differing block: 176 (event 13. Fire siren, entries 1-32).";
        QTest::newRow("line by line")
            << "Operacja zakończona niepowodzeniem !!!\nTylko część danych została zapisana: "
               "urządzenie potwierdziło 5 z 32 pakietów."
            << "The operation failed !!!\nOnly part of the data was written: the device "
               "acknowledged 5 of 32 packets.";
        // Line ends and leading tabs and spaces survive the translation unchanged.
        QTest::newRow("CR LF and tabs kept")
            << "Wyjście nie będzie reagowało na zdarzenia:\r\n3,13\r\n\t  Czy chcesz je wyłączyć ?"
            << "The output will not respond to the events:\r\n3,13\r\n\t  Do you want to turn it "
               "off?";
        QTest::newRow("a step's progress") << "Wymiana danych 45%"
                                           << "Data exchange 45%";
        QTest::newRow("a spinner") << "Sprawdzanie PIN \\"
                                   << "Checking the PIN \\";
        // A text the catalogue does not know stays as it is, Polish letters included.
        QTest::newRow("the user's text") << "Kotłownia"
                                         << "Kotłownia";
    }
    void translatedTexts() {
        QFETCH(QString, polish);
        QFETCH(QString, english);
        // In Polish, Translated() returns its input; only after switching is the English column
        // compared.
        QCOMPARE(Translated(polish), polish); // Polish: the text itself
        Speak(Language::English);
        QCOMPARE(Translated(polish), english);
    }

    void languageChoice_data() {
        QTest::addColumn<QByteArray>("environment");
        QTest::addColumn<std::optional<Language>>("stored");
        QTest::addColumn<Language>("expected");
        using L = Language;
        // An empty environment means ZRK71_LANG is unset, and an empty stored value means no saved
        // choice.
        QTest::newRow("nothing chosen") << QByteArray() << std::optional<L>() << L::Polish;
        QTest::newRow("stored English")
            << QByteArray() << std::optional<L>(L::English) << L::English;
        // The environment wins over a stored choice; "en_GB" and "EN" count as English, and any
        // other value as Polish.
        QTest::newRow("environment over the setting")
            << QByteArray("pl") << std::optional<L>(L::English) << L::Polish;
        QTest::newRow("en_GB") << QByteArray("en_GB") << std::optional<L>(L::Polish) << L::English;
        QTest::newRow("EN") << QByteArray("EN") << std::optional<L>() << L::English;
        QTest::newRow("another language") << QByteArray("de") << std::optional<L>() << L::Polish;
    }
    void languageChoice() {
        QFETCH(QByteArray, environment);
        QFETCH(std::optional<Language>, stored);
        QFETCH(Language, expected);
        if (environment.isEmpty()) {
            qunsetenv("ZRK71_LANG");
        } else {
            qputenv("ZRK71_LANG", environment);
        }
        const Language chosen = ChosenLanguage(stored);
        // Unset before the check, because a failing QVERIFY returns at once and would leave it set
        // for later tests.
        qunsetenv("ZRK71_LANG");
        QVERIFY(chosen == expected);
    }

    // "Język / Language" stores the choice for the next start and says so in
    // both languages; the window goes on in the language it started in.
    void languageEntryStoresTheNextStart() {
        // Starts with no stored choice, as the settings folder is this test's own.
        QVERIFY(!StoredLanguage().has_value());
        ScriptedPrompter prompter;
        TfMain window(&prompter);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *entry = window.findChild<QToolButton *>(QStringLiteral("bbLanguage"));
        QVERIFY(entry != nullptr);
        // English, Polish, English: each choice opens the menu afresh, and the last one must be
        // what is stored.
        for (const char *item : {"miEnglish", "miPolski", "miEnglish"}) {
            // Queued before the click opens the menu. If the entry is missing, the menu is closed,
            // so the check on the stored value fails instead of the run waiting on an open menu.
            WhenShown<QMenu>([item](QMenu *menu) {
                auto *action = menu->findChild<QAction *>(QString::fromLatin1(item));
                if (action == nullptr) {
                    menu->close();
                    return;
                }
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
            });
            ClickButton(entry);
        }
        QVERIFY(StoredLanguage() == Language::English);
        QVERIFY(ChosenLanguage(StoredLanguage()) == Language::English);
        // One box per choice; the last one names the next start in both languages.
        QCOMPARE(prompter.shown.size(), 3);
        QCOMPARE(prompter.shown.last().request.caption, QStringLiteral("Język / Language"));
        QVERIFY(prompter.shown.last().request.text.contains(
            QStringLiteral("The language changes at the next start")));
        // The running window keeps its Polish texts.
        QCOMPARE(window.button(QStringLiteral("bbNowy"))->text(), QStringLiteral("&Nowy"));
        // Resets the stored choice for the tests that follow.
        StoreLanguage(Language::Polish);
    }

    void everyWindowInEnglish() {
        Speak(Language::English);
        QTemporaryDir folder;
        // A one-entry module list for the GSM window's picker.
        QFile modules(folder.filePath(QStringLiteral("modules.txt")));
        QVERIFY(modules.open(QIODevice::WriteOnly));
        modules.write("\"Boiler house\",7305,600100200\r\n");
        modules.close();
        sim::DeviceModel model;
        // dialMs delays the simulated modem's dialling, and with VirtualClock that delay passes on
        // virtual time.
        model.modem().faults().dialMs = 500;
        VirtualClock clock;
        ScriptedPrompter prompter;
        // Any question box is answered Yes, so the run goes on without stopping.
        prompter.fallbackAnswer = QMessageBox::Yes;
        TfMain window(&prompter);
        window.SetPortFactory(sim::SimPortFactory(model, clock));
        window.SetClock(clock);
        window.SetModulesFolder(folder.path());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        EditThroughInput(window); // a number in the phone book shows its VIP mark

        // The line under the SMS grid: a refused character and the room left.
        {
            auto *book = window.page<PhoneBookPanel>();
            DoubleClickCell(book->sgSMS(), 4, 1);
            // "ż" is refused in an SMS text, so the hint line shows both the refusal and the count
            // of characters left.
            TypeText(book->eSMS(), QStringLiteral("Alarm ż"));
            auto *hint = window.findChild<QLabel *>(QStringLiteral("lSmsHint"));
            QVERIFY(hint != nullptr);
            QVERIFY2(
                QRegularExpression(QStringLiteral("^The character „ż” is not allowed in an SMS "
                                                  "text\\. Characters left: \\d+$"))
                    .match(hint->text())
                    .hasMatch(),
                qPrintable(hint->text()));
            // Escape cancels the edit, so the refused text is not kept.
            QTest::keyClick(book->eSMS(), Qt::Key_Escape);
        }

        // The pages, each brought to the front as the user does.
        for (QTabWidget *tabs : {window.pcParams(), window.pcMain()}) {
            for (int i = 0; i < tabs->count(); ++i) {
                ClickTab(tabs, i);
            }
        }
        // faults gathers every finding of the run and is checked once at the end, so a single run
        // lists every place still in Polish.
        QStringList faults = StillPolish(&window);
        // Some of what the walk read, so that it cannot pass by reading nothing.
        QCOMPARE(window.button(QStringLiteral("bbNowy"))->text(), QStringLiteral("&New"));
        QCOMPARE(window.pcParams()->tabText(0), QStringLiteral("Main settings"));
        auto *book = window.page<PhoneBookPanel>();
        QCOMPARE(book->sgTelefony()->model()->headerData(2, Qt::Horizontal).toString(),
                 QStringLiteral("User"));
        QCOMPARE(CellText(book->sgTelefony(), 0, 3), QStringLiteral("YES"));
        QCOMPARE(window.page<GeneralSettingsTab>()->cbSIM()->itemText(0),
                 QStringLiteral("CONTRACT"));

        // Firmware mode and back.
        ClickButton(window.button(QStringLiteral("bbOption")));
        QCOMPARE(window.button(QStringLiteral("bbOption"))->text(), QStringLiteral("&Parameters"));
        faults += StillPolish(&window);
        ClickButton(window.button(QStringLiteral("bbOption")));

        // The grids' menus with the undo entries, named after the step they
        // take back, opened by a right click on a cell; `click` is the entry
        // clicked, or none to close the menu; entries, what the menu offered.
        const auto menuOf = [&](GridView *grid, const QString &click, QStringList &entries) {
            entries.clear();
            bool open = false;
            WhenShown<QMenu>([&](QMenu *menu) {
                faults += StillPolish(menu);
                QAction *clicked = nullptr;
                for (QAction *action : menu->actions()) {
                    entries << action->text();
                    if (!click.isEmpty() && action->text() == click) {
                        clicked = action;
                    }
                }
                open = true;
                if (clicked != nullptr) {
                    QTest::mouseClick(menu, Qt::LeftButton, {},
                                      menu->actionGeometry(clicked).center());
                } else {
                    menu->close();
                }
            });
            ClickTabsTo(grid);
            QTest::mouseClick(window.windowHandle(), Qt::RightButton, {},
                              grid->viewport()->mapTo(&window, CellCentre(grid, 1, 1)));
            QTRY_VERIFY(open);
        };
        // Names the step made by EditThroughInput's key press on the SIM box.
        const QString undoSim = QStringLiteral("Undo: SIM card type");
        QStringList entries;
        // The first call clicks nothing and only reads the offered entries.
        menuOf(book->sgSMS(), QString(), entries);
        QVERIFY2(entries.contains(undoSim) && entries.contains(QStringLiteral("Redo")),
                 qPrintable(entries.join(QLatin1Char('|'))));
        // Undone through the menu: the entries, kept by the window for every
        // menu, name the step to redo in English.
        menuOf(book->sgSMS(), undoSim, entries);
        // The undo returns the SIM box to its first entry.
        QCOMPARE(window.page<GeneralSettingsTab>()->cbSIM()->currentIndex(), 0);
        auto *redo = window.findChild<QAction *>(QStringLiteral("actPonow"));
        QVERIFY(redo != nullptr);
        QCOMPARE(redo->text(), QStringLiteral("Redo: SIM card type"));
        faults += StillPolish(&window);

        // The import's preview through Import and the file dialog: a row that
        // replaces a number, a new one and two refused with their reasons.
        const QString sheet = folder.filePath(QStringLiteral("lista.csv"));
        QFile sheetFile(sheet);
        QVERIFY(sheetFile.open(QIODevice::WriteOnly));
        // Four rows: the first replaces Jan's number 600100200, the second fills a free slot, and
        // the third and fourth are refused, one for its length and one for its VIP value "X".
        sheetFile.write("Lp.;Numer;Nazwa;VIP\r\n1;600100300;Anna;TAK\r\n2;600100400;Ewa;0\r\n"
                        "3;12345;Olek;NIE\r\n4;600100500;Ola;X\r\n");
        sheetFile.close();
        QStringList previewCells;
        // Receives the preview dialog, reads the last column of each row and then the summary, and
        // rejects the dialog so nothing is imported.
        window.onImportPreviewShown = [&](QDialog *preview) {
            faults += StillPolish(preview);
            auto *rows = preview->findChild<QAbstractItemView *>(QStringLiteral("sgImport"));
            for (int r = 0; rows != nullptr && r < rows->model()->rowCount(); ++r) {
                previewCells
                    << rows->model()->index(r, rows->model()->columnCount() - 1).data().toString();
            }
            previewCells << preview->findChild<QLabel *>(QStringLiteral("lImportSummary"))->text();
            preview->reject();
        };
        prompter.paths << sheet;
        ClickButton(window.button(QStringLiteral("bbImport")));
        // Cleared so that no later import calls a hook that captures this scope's locals.
        window.onImportPreviewShown = nullptr;
        QCOMPARE(window.button(QStringLiteral("bbImport"))->text(), QStringLiteral("I&mport"));
        QCOMPARE(previewCells,
                 (QStringList{QStringLiteral("replaces: +48600100200 Jan"), QString(),
                              QStringLiteral("number „12345” does not have 9 digits"),
                              QStringLiteral("VIP „X”: TAK, NIE, 1, 0 or an empty cell allowed"),
                              QStringLiteral("To import: 2, refused: 2. The refused rows will not "
                                             "be imported.")}));
        // File dialogs go through the prompter, so their captions and filters are checked from its
        // record.
        for (const FileDialogSpec &dialog : prompter.dialogs) {
            faults += StillPolish({{QStringLiteral("file dialog caption"), dialog.caption},
                                   {QStringLiteral("file dialog filter"), dialog.filter}});
        }

        // The information window, the print preview and the search.
        bool infoSeen = false;
        // The information dialog is checked while it is open, then rejected.
        window.onInfoShown = [&](QDialog *info) {
            faults += StillPolish(info);
            infoSeen = true;
            info->reject();
        };
        ClickButton(window.button(QStringLiteral("bbOprogramie")));
        QVERIFY(infoSeen);
        bool previewSeen = false;
        window.onReportPreviewShown = [&](QPrintPreviewDialog *preview) {
            faults += StillPolish(preview);
            previewSeen = true;
            preview->reject();
        };
        // The window must be active for Ctrl+P to reach its shortcut.
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(&window, Qt::Key_P, Qt::ControlModifier);
        QVERIFY(previewSeen);
        // F3 opens the search dialog, which is found by object name and waited for until it is
        // visible.
        QTest::keyClick(window.pcMain(), Qt::Key_F3);
        QDialog *search = nullptr;
        QTRY_VERIFY((search = window.findChild<QDialog *>(QStringLiteral("Search"))) &&
                    search->isVisible());
        QCOMPARE(search->windowTitle(), QStringLiteral("Find"));
        faults += StillPolish(search);
        search->close();

        // The progress window of a cable transfer.
        {
            // Built directly, as a cable transfer would show it, and checked while open.
            TfProgress progress(prompter, &window);
            progress.ShowProgress();
            faults += StillPolish(&progress);
            progress.CloseProgress();
        }

        // The GSM window with the module dialog, before and after a run.
        auto *general = window.page<GeneralSettingsTab>();
        // With the GSM medium selected, bbPrzeslij below opens the GSM window.
        ClickTabsTo(general->gsmMedium());
        QTest::mouseClick(general->gsmMedium(), Qt::LeftButton);
        bool gsmSeen = false;
        // The nested WhenShown is queued before the add button opens the module dialog. The
        // connect run ends on virtual time, and gsmSeen is set only if the button reads "&Connect"
        // again afterwards.
        WhenShown<TfGSM>([&](TfGSM *gsm) {
            faults += StillPolish(gsm);
            WhenShown<TfEdit>([&](TfEdit *edit) {
                faults += StillPolish(edit);
                edit->reject();
            });
            ClickButton(gsm->picker()->addButton());
            ClickButton(gsm->connectButton()); // a run on virtual time
            faults += StillPolish(gsm);
            gsmSeen = gsm->connectButton()->text() == QStringLiteral("&Connect");
            ClickButton(gsm->closeButton());
            if (gsm->isVisible()) {
                gsm->reject();
            }
        });
        ClickButton(window.button(QStringLiteral("bbPrzeslij")));
        QVERIFY(gsmSeen);

        // Every box shown on the way, through the window's prompter.
        for (const ScriptedPrompter::Shown &box : prompter.shown) {
            faults += StillPolish({{QStringLiteral("box caption"), box.request.caption},
                                   {QStringLiteral("box text"), box.request.text}});
        }
        // The success box must be among them, so this loop cannot pass on an empty record.
        QVERIFY2(prompter.Texts().contains(QStringLiteral("The operation succeeded !!!")),
                 qPrintable(prompter.Texts().join(QLatin1Char('|'))));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // A real box: the catalogue's question and Qt's own buttons in English.
    void messageBoxInEnglish() {
        Speak(Language::English);
        // Without a prompter the window shows real message boxes, so Qt's own button texts are
        // checked too.
        TfMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The unsaved text makes New ask whether to save it; the callback answers No.
        window.config().SetSmsText(3, "Test");
        QString caption;
        QString text;
        QStringList buttons;
        WhenShown<QMessageBox>([&](QMessageBox *box) {
            caption = box->windowTitle();
            text = box->text();
            buttons = ButtonTexts(box);
            ClickButton(box->button(QMessageBox::No));
        });
        ClickButton(window.button(QStringLiteral("bbNowy")));
        QCOMPARE(caption, QStringLiteral("Warning"));
        QCOMPARE(text, QStringLiteral("Do you want to save the changes to the data?"));
        QCOMPARE(buttons, (QStringList{"&No", "&Yes"}));

        // A box put together from a path: the path as it is, the rest English.
        QTemporaryDir dir;
        // The folder name holds a Polish letter and "%2", so the box must copy the path as it is,
        // neither translated nor filled in.
        const QString folder = dir.filePath(QStringLiteral("Zdarzenia ł %2"));
        QVERIFY(QDir().mkdir(folder));
        ScriptedPrompter prompter;
        TfMain scripted(&prompter);
        scripted.show();
        prompter.paths << folder;
        // Opening a folder instead of a file fails with an error box in English around the
        // unchanged path.
        ClickButton(scripted.button(QStringLiteral("bbOtworz")));
        QCOMPARE(prompter.dialogs.size(), 1);
        QCOMPARE(prompter.dialogs.first().filter, QStringLiteral("Data files *.zrk (*.zrk)"));
        QCOMPARE(prompter.Texts(), QStringList{QStringLiteral("Cannot read the file ") + folder +
                                               QStringLiteral(":\nThis is a folder, not a file")});
        QCOMPARE(prompter.shown.first().request.caption, QStringLiteral("Error"));
    }

    // The same input in either language writes the same configuration and CSV.
    void filesAreTheSameInBothLanguages() {
        QTemporaryDir dir;
        QMap<Language, QByteArray> configs;
        QMap<Language, QByteArray> lists;
        // English first, then Polish, each with a fresh window and the same input.
        for (const Language language : {Language::English, Language::Polish}) {
            Speak(language);
            ScriptedPrompter prompter;
            prompter.fallbackAnswer = QMessageBox::Yes;
            TfMain window(&prompter);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            EditThroughInput(window);
            QCOMPARE(CellText(window.page<PhoneBookPanel>()->sgTelefony(), 0, 3),
                     language == Language::English ? QStringLiteral("YES") : QStringLiteral("TAK"));
            const QString name =
                language == Language::English ? QStringLiteral("en") : QStringLiteral("pl");
            // The prompter answers the save dialog and then the export dialog, in that order.
            prompter.paths << dir.filePath(name + QStringLiteral(".zrk"))
                           << dir.filePath(name + QStringLiteral(".csv"));
            ClickButton(window.button(QStringLiteral("bbZapisz")));
            ClickButton(window.button(QStringLiteral("bbExport")));
            configs.insert(language, ReadAll(dir.filePath(name + QStringLiteral(".zrk"))));
            lists.insert(language, ReadAll(dir.filePath(name + QStringLiteral(".csv"))));
        }
        // The saved file holds 8192 bytes, and the two languages' files must be equal, so
        // interface texts never reach a saved file.
        QCOMPARE(configs.value(Language::English).size(), 8192);
        QVERIFY(lists.value(Language::English).contains("Pozar w remizie"));
        QVERIFY(configs.value(Language::English) == configs.value(Language::Polish));
        QVERIFY(lists.value(Language::English) == lists.value(Language::Polish));
    }

    // The command line's catalogue: Polish whatever the system's locale or
    // the window's stored choice, English only with ZRK71_LANG=en.
    void commandLineCatalogue_data() {
        QTest::addColumn<QByteArray>("zrk71Lang");
        QTest::addColumn<QByteArray>("text");
        // Even with an English locale and no ZRK71_LANG, the message stays Polish.
        QTest::newRow("English system") << QByteArray()
                                        << QByteArray("Plik nie jest przeznaczony "
                                                      "dla ZRK-71/01 !!!");
        QTest::newRow("ZRK71_LANG=pl")
            << QByteArray("pl") << QByteArray("Plik nie jest przeznaczony dla ZRK-71/01 !!!");
        QTest::newRow("ZRK71_LANG=en")
            << QByteArray("en") << QByteArray("The file is not meant for the ZRK-71/01 !!!");
    }
    void commandLineCatalogue() {
        QFETCH(QByteArray, zrk71Lang);
        QFETCH(QByteArray, text);
        const QString exe = qEnvironmentVariable("ZRK71_EXE");
        if (exe.isEmpty()) {
            QSKIP("ZRK71_EXE names no executable");
        }
        // Stores English, so the Polish rows show the command line ignores the window's choice.
        StoreLanguage(Language::English); // the window's choice, not the command line's
        QTemporaryDir dir;
        const QString shortFile = dir.filePath(QStringLiteral("short.zrk"));
        QFile file(shortFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Only the 10-byte device name, a file that dump refuses with status 1 and a catalogue
        // message.
        file.write("ZRK-71/01 ");
        file.close();
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // LANG and LC_ALL claim an English system, which the catalogue must ignore.
        env.insert(QStringLiteral("LANG"), QStringLiteral("en_US.UTF-8"));
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("en_US.UTF-8"));
        env.remove(QStringLiteral("ZRK71_LANG"));
        if (!zrk71Lang.isEmpty()) {
            env.insert(QStringLiteral("ZRK71_LANG"), QString::fromLatin1(zrk71Lang));
        }
        process.setProcessEnvironment(env);
        process.start(exe, {QStringLiteral("dump"), shortFile});
        QVERIFY(process.waitForFinished(30000));
        // Reset before the comparisons, since a failing QCOMPARE returns at once.
        StoreLanguage(Language::Polish);
        QCOMPARE(process.exitCode(), 1);
        // The whole of standard error: the program name, the path as encoded bytes and the
        // catalogue text.
        QCOMPARE(process.readAllStandardError(),
                 QByteArray("zrk71: ") + QFile::encodeName(shortFile) + ": " + text + '\n');
    }
};

QTEST_MAIN(TestEnglish)
#include "tst_english.moc"

// The page "Alarmy" on its own: temperature bytes and texts, the limits of
// the threshold and hysteresis fields when editing ends, the enabling rules,
// and the alarm grid with its pick lists, deletion and dragging.
#include "ScriptedPrompter.h"
#include "core/config/ParameterImage.h"
#include "core/editor/Alarms.h"
#include "support/EditorHelpers.h"
#include "ui/common/GridKit.h"
#include "ui/editor/AlarmsPage.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace zrk71;
using namespace zrk71::test;

namespace {

// Fills phone slots 0 to 9 with the numbers 600100200 to 600100209. Slots 3 and 7 get the same
// user name, so a pick by name has to choose between two slots. Slot 5 gets a name with a
// non-ASCII first byte, which checks how names are converted for display.
TerminalConfig WithPhoneBook() {
    TerminalConfig cfg = DefaultConfig();
    for (int slot = 0; slot < 10; ++slot) {
        cfg.SetPhoneNumber(slot, ("60010020" + std::to_string(slot)).c_str());
    }
    cfg.SetUserName(3, "Ola");
    cfg.SetUserName(7, "Ola");
    cfg.SetUserName(5, "\xA3ucja"); // "Łucja"
    return cfg;
}

} // namespace

// Each test function gets a new host holding the page and a second line edit. The page edits cfg_
// through its PageContext, so every test reads its results back from cfg_.
class AlarmsPageTest : public QObject {
    Q_OBJECT

    TerminalConfig cfg_;
    ScriptedPrompter prompter_;
    // Every part number the notifier announces is appended to announced_ by the connection made in
    // init.
    std::unique_ptr<RecordNotifier> notifier_;
    std::unique_ptr<QWidget> host_;
    AlarmsPage *page_ = nullptr;
    // A second focus target: clicking it ends editing in a page field through focus-out rather
    // than Return.
    QLineEdit *other_ = nullptr;
    QList<unsigned> announced_;

    QTableView *grid() const { return page_->sgAlarmNr(); }
    QString Cell(int row, int col) const { return CellText(grid(), row, col); }
    // cfg_ is set before ShowRecord so the page shows this config, and the pick lists are built
    // from the same config. The prompter and announced_ are then cleared, so a check sees only
    // what comes after filling.
    void Show(const TerminalConfig &cfg) {
        cfg_ = cfg;
        page_->ShowRecord();
        page_->FillPickLists(BuildPickLists(cfg_));
        prompter_.Clear();
        announced_.clear();
    }

  private slots:
    void init() {
        // Assigning a fresh prompter drops any answers, paths and records left over from the
        // previous test function.
        prompter_ = ScriptedPrompter();
        notifier_ = std::make_unique<RecordNotifier>();
        host_ = std::make_unique<QWidget>();
        host_->resize(900, 420);
        auto *layout = new QVBoxLayout(host_.get());
        // The page and other_ are children of the host, so resetting host_ in cleanup deletes
        // both.
        page_ = new AlarmsPage(PageContext{cfg_, prompter_, *notifier_}, host_.get());
        other_ = new QLineEdit(host_.get());
        layout->addWidget(page_);
        layout->addWidget(other_);
        connect(notifier_.get(), &RecordNotifier::changed, this,
                [this](unsigned parts) { announced_ << parts; });
        host_->show();
        // Key clicks and focus changes only reach the widgets reliably once the window is active.
        QVERIFY(QTest::qWaitForWindowActive(host_.get()));
        Show(DefaultConfig());
    }
    void cleanup() { host_.reset(); }

    // Each row pairs a raw byte with the text it shows as a signed 8-bit value: 0xF6 is 246 - 256
    // = -10, and 0xC9 is 201 - 256 = -55.
    void temperatureBytes_data() {
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("-10") << 0xF6 << "-10";
        QTest::newRow("0") << 0x00 << "0";
        QTest::newRow("125") << 0x7D << "125";
        QTest::newRow("-55") << 0xC9 << "-55";
    }
    void temperatureBytes() {
        QFETCH(int, stored);
        QFETCH(QString, shown);
        TerminalConfig cfg = DefaultConfig();
        // The enable flag and both limit flags are set, because enablingRules shows the threshold
        // fields disabled without them.
        cfg.alarmFlags = kTempEn | kTempMin | kTempMax;
        cfg.tempMin = static_cast<std::int8_t>(stored);
        Show(cfg);
        QCOMPARE(page_->eTempMin()->text(), shown);
        // Typed into the other threshold, the same text is stored as the same byte.
        Retype(page_->eTempMax(), shown);
        QTest::keyClick(page_->eTempMax(), Qt::Key_Return);
        // Gathering writes both fields back. The minimum field was only shown, so its byte must
        // come back unchanged, and the maximum must store the typed text as the same byte.
        page_->GatherRecord();
        // Casting to uint8 compares raw bytes: -10 becomes 246, which equals the stored 0xF6.
        QCOMPARE(int(std::uint8_t(cfg_.tempMax)), stored);
        QCOMPARE(int(std::uint8_t(cfg_.tempMin)), stored);
    }

    // whileTyping shows what the input filter drops, and afterwards shows the clamping or default
    // applied when editing ends. For example, "130" stays while typing and then becomes 125,
    // "1a2-" filters to "12", an emptied minimum becomes -55, and a minus sign in a hysteresis
    // field is refused.
    void limitsApplyWhenEditingEnds_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("whileTyping");
        QTest::addColumn<QString>("afterwards");
        QTest::newRow("130") << "eTempMax"
                             << "130"
                             << "130"
                             << "125";
        QTest::newRow("emptied") << "eTempMin"
                                 << ""
                                 << ""
                                 << "-55";
        QTest::newRow("a lone minus") << "eTempMin"
                                      << "-"
                                      << "-"
                                      << "-55";
        QTest::newRow("-10 typed") << "eTempMin"
                                   << "-10"
                                   << "-10"
                                   << "-10";
        QTest::newRow("-60") << "eTempMax"
                             << "-60"
                             << "-60"
                             << "-55";
        QTest::newRow("letters and a late minus") << "eTempMax"
                                                  << "1a2-"
                                                  << "12"
                                                  << "12";
        QTest::newRow("hysteresis emptied") << "eHisterMin"
                                            << ""
                                            << ""
                                            << "1";
        QTest::newRow("hysteresis 20") << "eHisterMax"
                                       << "20"
                                       << "20"
                                       << "15";
        QTest::newRow("hysteresis minus") << "eHisterMax"
                                          << "-3"
                                          << "3"
                                          << "3";
    }
    void limitsApplyWhenEditingEnds() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, whileTyping);
        QFETCH(QString, afterwards);
        TerminalConfig cfg = DefaultConfig();
        cfg.alarmFlags = kTempEn | kTempMin | kTempMax;
        auto *edit = page_->findChild<QLineEdit *>(field);
        QVERIFY(edit != nullptr);
        // Each row is checked with three ways of ending an edit: Return, focus moving to other_,
        // and GatherRecord. All three must give the same final text.
        for (const char *how : {"Enter", "focus", "gather"}) {
            // The config is refilled before each pass, so a field starts from the config and not
            // from the text the previous pass left.
            Show(cfg);
            Retype(edit, typed);
            QCOMPARE(edit->text(), whileTyping);
            if (qstrcmp(how, "Enter") == 0) {
                QTest::keyClick(edit, Qt::Key_Return);
            } else if (qstrcmp(how, "focus") == 0) {
                QTest::mouseClick(other_, Qt::LeftButton);
                // If focus did not actually move, the focus-out path would not run and the pass
                // would prove nothing.
                QVERIFY(other_->hasFocus());
            } else {
                page_->GatherRecord();
            }
            QCOMPARE(edit->text(), afterwards);
        }
    }

    // DefaultConfig leaves every alarm check box unchecked, which the first loop relies on.
    void enablingRules() {
        auto enabled = [this](const char *name) {
            return page_->findChild<QWidget *>(QString::fromLatin1(name))->isEnabled();
        };
        // Nothing checked: everything that depends on the measurement is off.
        for (const char *name :
             {"cbTempMin", "cbTempMax", "eTempMin", "cbTempMinEnd", "eHisterMin", "Label18",
              "eTempMax", "eHisterMax", "Label19", "cbLowVoltage", "cbLowVoltageEnd"}) {
            QVERIFY2(!enabled(name), name);
        }
        ClickIndicator(page_->cbTempEn());
        QVERIFY(enabled("cbTempMin") && enabled("cbTempMax"));
        QVERIFY(!enabled("eTempMin"));
        // Checking a box writes its flag into cfg_ at once, without GatherRecord, and announces
        // the alarms part.
        QCOMPARE(int(cfg_.alarmFlags), int(kTempEn));
        QVERIFY(announced_.contains(unsigned(kPartAlarms)));
        ClickIndicator(page_->cbTempMin());
        // The MIN hysteresis is enabled with its end box, checked or not.
        QVERIFY(!page_->cbTempMinEnd()->isChecked());
        for (const char *name :
             {"eTempMin", "Label14", "cbTempMinEnd", "eHisterMin", "Label15", "Label18"}) {
            QVERIFY2(enabled(name), name);
        }
        // The maximum hysteresis stays off because cbTempMax is still unchecked.
        QVERIFY(!enabled("eHisterMax"));
        ClickIndicator(page_->cbVoltEn());
        QVERIFY(enabled("cbLowVoltage") && enabled("cbLowVoltageEnd"));
        // Unchecking the temperature box disables all of its dependents.
        ClickIndicator(page_->cbTempEn());
        QVERIFY(!enabled("cbTempMin") && !enabled("eHisterMin"));
        // Disabled boxes keep their marks and are gathered.
        QVERIFY(page_->cbTempMin()->isChecked());
        page_->GatherRecord();
        // kTempEn is now cleared, kTempMin survives in its disabled box, and kVoltEn comes from
        // the voltage box.
        QCOMPARE(int(cfg_.alarmFlags), int(kTempMin | kVoltEn));
    }

    // The phone column opens its list on a double click, and the user column opens on Return after
    // a click.
    void choosingAnAlarmNumberByPhoneAndByUser() {
        Show(WithPhoneBook());
        DoubleClickCell(grid(), 2, 1);
        QVERIFY(page_->cbAlPhones()->isVisible());
        QVERIFY(ChooseInPopup(page_->cbAlPhones(), QStringLiteral("+48600100205")));
        // QTRY waits because the choice reaches cfg_ only after the popup closes. The stored value
        // is the index of the chosen phone slot, here 5 for "+48600100205".
        QTRY_COMPARE(int(cfg_.alarmNumbers[2]), 5);
        QCOMPARE(Cell(2, 1), QStringLiteral("+48600100205"));
        QCOMPARE(Cell(2, 2), QStringLiteral("Łucja"));

        ClickCell(grid(), 9, 2);
        QTest::keyClick(grid(), Qt::Key_Return);
        QVERIFY(page_->cbAlUsers()->isVisible());
        QVERIFY(ChooseInPopup(page_->cbAlUsers(), QStringLiteral("Ola")));
        QTRY_COMPARE(int(cfg_.alarmNumbers[9]), 3); // the lower of the two slots
        QCOMPARE(Cell(9, 1), QStringLiteral("+48600100203"));
        QCOMPARE(Cell(9, 2), QStringLiteral("Ola"));
        // No box is shown because the phone book has both numbers and names.
        QVERIFY(prompter_.shown.isEmpty());
        // An empty slot shows "+48" and no user.
        QCOMPARE(Cell(10, 1), QStringLiteral("+48"));
        QCOMPARE(Cell(10, 2), QString());
    }

    // With numbers but no names, the phone list opens and the user column is refused. With the
    // defaults, which have no numbers, the user column is refused with a different text.
    void refusals() {
        TerminalConfig numbersOnly = DefaultConfig();
        numbersOnly.SetPhoneNumber(0, "600100200");
        Show(numbersOnly);
        DoubleClickCell(grid(), 0, 1);
        QVERIFY(page_->cbAlPhones()->isVisible());
        // Escape in the popup's view closes it without choosing anything.
        QTest::keyClick(page_->cbAlPhones()->view(), Qt::Key_Escape);
        QTRY_VERIFY(!page_->cbAlPhones()->isVisible());
        DoubleClickCell(grid(), 0, 2);
        QCOMPARE(prompter_.Texts(),
                 QStringList{QStringLiteral("Proszę zdefiniować nazwy użytkowników wraz z ich "
                                            "numerami telefonów w konfiguracji.")});
        // The slot stays 0xFF, the same value that deletion leaves in an emptied slot.
        QCOMPARE(int(cfg_.alarmNumbers[0]), 0xFF);
        Show(DefaultConfig());
        DoubleClickCell(grid(), 4, 2);
        QCOMPARE(prompter_.Texts(), QStringList{QStringLiteral(
                                        "Proszę zdefiniować numery telefonów w konfiguracji.")});
    }

    // Slot s points at phone slot s % 10, so every row shows a number.
    void deletingRows3To5() {
        TerminalConfig cfg = WithPhoneBook();
        for (int s = 0; s < kAlarmNumbers; ++s) {
            cfg.alarmNumbers[s] = static_cast<std::uint8_t>(s % 10);
        }
        // The first pass answers No and must change nothing; the second answers Yes.
        for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
            Show(cfg);
            ClickCell(grid(), 2, 1);
            // A shift-click extends the selection from row 2 to row 4, which are rows 3 to 5 when
            // counted from one.
            QTest::mouseClick(grid()->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                              CellCentre(grid(), 4, 2));
            // The answer must be queued before Delete, because the prompter answers the box at the
            // moment it is shown.
            prompter_.answers << answer;
            // The whole selection asks a single question, so Texts holds exactly one entry.
            QTest::keyClick(grid(), Qt::Key_Delete);
            QCOMPARE(
                prompter_.Texts(),
                QStringList{QStringLiteral("Kasowanie numeru alarmowego.\n Chcesz kontynuować ?")});
            const bool yes = answer == QMessageBox::Yes;
            for (int s = 0; s < kAlarmNumbers; ++s) {
                // For example, with Yes, s = 3 becomes 0xFF and shows "+48", while s = 7 keeps 7
                // and shows "+48600100207".
                const bool emptied = yes && s >= 2 && s <= 4;
                QCOMPARE(int(cfg_.alarmNumbers[s]), emptied ? 0xFF : s % 10);
                QCOMPARE(Cell(s, 1), emptied ? QStringLiteral("+48")
                                             : QStringLiteral("+4860010020%1").arg(s % 10));
            }
        }
    }

    // Slots 0 to 5 hold 0 to 5, so the order after the drag can be read off directly.
    void draggingARowMovesTheAlarmNumber() {
        TerminalConfig cfg = WithPhoneBook();
        for (int s = 0; s < 6; ++s) {
            cfg.alarmNumbers[s] = static_cast<std::uint8_t>(s);
        }
        Show(cfg);
        QTest::mousePress(grid()->viewport(), Qt::LeftButton, {}, CellCentre(grid(), 4, 0));
        QTest::mouseMove(grid()->viewport(), CellCentre(grid(), 2, 0));
        // The number follows the release row, not the row of the last move. Releasing on row 1
        // moves 4 there and shifts 1, 2 and 3 down by one, which gives 0, 4, 1, 2, 3, 5.
        QTest::mouseRelease(grid()->viewport(), Qt::LeftButton, {}, CellCentre(grid(), 1, 0));
        QCOMPARE(QList<int>(cfg_.alarmNumbers, cfg_.alarmNumbers + 6),
                 (QList<int>{0, 4, 1, 2, 3, 5}));
        QCOMPARE(Cell(1, 1), QStringLiteral("+48600100204"));
        QCOMPARE(Cell(4, 1), QStringLiteral("+48600100203"));
        // Column 0 keeps showing the position counted from one, so row 1 still shows "2" after the
        // move.
        QCOMPARE(Cell(1, 0), QStringLiteral("2"));
        // A drag that starts in a data cell selects; it moves nothing.
        QTest::mousePress(grid()->viewport(), Qt::LeftButton, {}, CellCentre(grid(), 4, 1));
        QTest::mouseRelease(grid()->viewport(), Qt::LeftButton, {}, CellCentre(grid(), 1, 1));
        QCOMPARE(int(cfg_.alarmNumbers[1]), 4);
    }

    void aFillAsksNothingAndGathersTheSame() {
        TerminalConfig cfg = WithPhoneBook();
        // The bytes below are outside what the fields accept. Filling must show them as they are
        // (-128 is displayed as "-128"), not clamp them.
        cfg.tempMin = static_cast<std::int8_t>(0x80); // outside the field's range
        cfg.tempMax = 0x7E;
        cfg.hysteresis = 0x0F;
        cfg.alarmFlags = 0xA5;
        cfg.alarmNumbers[3] = 0x90;
        Show(cfg);
        QCOMPARE(page_->eTempMin()->text(), QStringLiteral("-128"));
        QCOMPARE(page_->eHisterMax()->text(), QStringLiteral("0"));
        // The packed images are compared before and after gathering, so every byte must survive a
        // show followed by a gather with no edits.
        ParameterImage before{};
        PackImage(cfg_, before);
        page_->GatherRecord();
        ParameterImage after{};
        PackImage(cfg_, after);
        QVERIFY(before == after);
        QVERIFY(prompter_.shown.isEmpty());
    }
};

// QTEST_MAIN creates the QApplication that the widgets need.
QTEST_MAIN(AlarmsPageTest)
#include "tst_alarms_page.moc"

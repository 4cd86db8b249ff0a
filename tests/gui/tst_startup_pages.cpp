// The pages behind tabs not in front at the start (Alarmy, Zdarzenia) are built
// when their tab is first opened: the window starts without them, and once
// built they show the configuration as it is then, as if they had been there
// all along.
#include "ScriptedPrompter.h"
#include "core/config/ConfigFile.h"
#include "support/EditorHelpers.h"
#include "ui/app/wMain.h"
#include "ui/editor/AlarmsPage.h"
#include "ui/editor/EventTab.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace zrk71;
using namespace zrk71::test;

namespace {

const QString kSaveChanges = QStringLiteral("Chcesz zapisać zmiany w danych ?");

// A configuration with a phone, an event entry and alarm values at the ends
// of what their fields hold.
QString WriteConfig(const QTemporaryDir &dir) {
    TerminalConfig c = DefaultConfig();
    c.SetPin("4321");
    c.SetSmsCentre("601000310");
    c.SetPhoneNumber(0, "600100200");
    c.events[0].entries[0] = {0, 0x1F};
    c.tempMin = -128;
    c.tempMax = 127;
    c.hysteresis = 0xFF;
    c.alarmFlags = 0xFF;
    ParameterImage image{};
    PackImage(c, image);
    const QString path = dir.filePath(QStringLiteral("start.zrk"));
    WriteConfigFile(QFile::encodeName(path).toStdString(), image);
    return path;
}

} // namespace

class TestStartupPages : public QObject {
    Q_OBJECT

  private:
    ScriptedPrompter prompter;
    std::unique_ptr<TfMain> window;
    QTemporaryDir dir;

    // The page in front of tabs after a click on its tab, or nullptr.
    template <class P> P *OpenTab(QTabWidget *tabs, int index) {
        ClickTab(tabs, index);
        auto *page = window->findChild<P *>();
        return page != nullptr && tabs->currentWidget()->isAncestorOf(page) ? page : nullptr;
    }

  private slots:
    void init() {
        prompter = ScriptedPrompter();
        window = std::make_unique<TfMain>(&prompter);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    void cleanup() {
        window->hide();
        window.reset();
    }

    void hiddenPagesAreBuiltWhenTheirTabOpens() {
        QCOMPARE(window->findChild<AlarmsPage *>(), nullptr);
        QCOMPARE(window->findChild<EventTab *>(), nullptr);
        QCOMPARE(window->pcParams()->tabText(2), QStringLiteral("Alarmy"));
        QCOMPARE(window->pcMain()->tabText(1), QStringLiteral("Zdarzenia"));

        auto *alarms = OpenTab<AlarmsPage>(window->pcParams(), 2);
        QVERIFY(alarms != nullptr);
        QVERIFY(alarms->isVisible());
        QVERIFY(alarms->eTempMin()->isVisible());
        QCOMPARE(window->findChild<EventTab *>(), nullptr);

        auto *events = OpenTab<EventTab>(window->pcMain(), 1);
        QVERIFY(events != nullptr);
        QVERIFY(events->sgZdarzenia()->isVisible());
        // Opened, the page shows event 0 selected, as it always did.
        QCOMPARE(events->lvZdarzenia()->currentRow(), 0);

        // Back and forth builds nothing twice.
        ClickTab(window->pcParams(), 0);
        QCOMPARE(OpenTab<AlarmsPage>(window->pcParams(), 2), alarms);
        QCOMPARE(window->findChildren<AlarmsPage *>().size(), 1);
    }

    // Opened after a file, the pages show the file and pick from its phones.
    void pageBuiltLaterShowsTheConfigurationOfThatMoment() {
        QVERIFY(window->OpenConfigFile(WriteConfig(dir)));
        auto *alarms = OpenTab<AlarmsPage>(window->pcParams(), 2);
        QVERIFY(alarms != nullptr);
        QCOMPARE(alarms->eTempMin()->text(), QStringLiteral("-128"));
        QCOMPARE(alarms->eTempMax()->text(), QStringLiteral("127"));
        QCOMPARE(alarms->eHisterMax()->text(), QStringLiteral("15"));
        for (int bit = 0; bit < 8; ++bit) {
            QVERIFY(alarms->check(bit)->isChecked());
        }

        auto *events = OpenTab<EventTab>(window->pcMain(), 1);
        QVERIFY(events != nullptr);
        QCOMPARE(CellText(events->sgZdarzenia(), 0, 1), QStringLiteral("+48600100200"));
        QVERIFY(events->cbPhones()->findText(QStringLiteral("600100200"), Qt::MatchContains) >= 0);
    }

    // Whether or not the alarms were ever opened, closing after opening a
    // file finds nothing changed.
    void closingAsksNothingWhetherOrNotThePagesWereOpened_data() {
        QTest::addColumn<bool>("openAlarms");
        QTest::newRow("alarms never opened") << false;
        QTest::newRow("alarms opened") << true;
    }
    void closingAsksNothingWhetherOrNotThePagesWereOpened() {
        QFETCH(bool, openAlarms);
        QVERIFY(window->OpenConfigFile(WriteConfig(dir)));
        if (openAlarms) {
            QVERIFY(OpenTab<AlarmsPage>(window->pcParams(), 2) != nullptr);
        }
        ClickButton(window->button(QStringLiteral("bbZamknij")));
        QVERIFY(!prompter.Texts().contains(kSaveChanges));
        QVERIFY(!window->isVisible());
    }
};

QTEST_MAIN(TestStartupPages)
#include "tst_startup_pages.moc"

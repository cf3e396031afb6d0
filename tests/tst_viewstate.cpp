// The view switches as one object: each change is told once, with the whole
// snapshot; a switch set to what it is already tells nothing.
#include "viewstate.h"

#include <QSignalSpy>
#include <QtTest>

#include <functional>

Q_DECLARE_METATYPE(ViewOptions)

namespace {

using Change = std::function<void(ViewState &)>;

} // namespace

Q_DECLARE_METATYPE(Change)

class tst_ViewState : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void startsAsTheProgramDoes();
    void eachSwitchIsToldOnce_data();
    void eachSwitchIsToldOnce();
    void sameValueTellsNothing_data();
    void sameValueTellsNothing();
    void severalSwitchesAtOnceAreOneChange();
};

void tst_ViewState::initTestCase()
{
    qRegisterMetaType<ViewOptions>();
}

void tst_ViewState::startsAsTheProgramDoes()
{
    const ViewState state;
    const ViewOptions options = state.options();
    QVERIFY(options.blackBackground);
    QCOMPARE(options.deltaMode, 1);
    QCOMPARE(options.cellValueView, 0);
    QCOMPARE(options.selectCellsMode, 0);
    QVERIFY(options.showTemperature);
    QVERIFY(options.showResistance);
    QVERIFY(!options.balancerView);
    QVERIFY(!options.statisticsView);
}

void tst_ViewState::eachSwitchIsToldOnce_data()
{
    QTest::addColumn<Change>("change");

    auto row = [](const char *name, const Change &change) { QTest::newRow(name) << change; };
    row("background", [](ViewState &s) { s.setBlackBackground(false); });
    row("delta mode", [](ViewState &s) { s.setDeltaMode(2); });
    row("cell value view", [](ViewState &s) { s.setCellValueView(2); });
    row("selection mode", [](ViewState &s) { s.setSelectCellsMode(1); });
    row("temperature", [](ViewState &s) { s.setShowTemperature(false); });
    row("resistance", [](ViewState &s) { s.setShowResistance(false); });
    row("balancer", [](ViewState &s) { s.setBalancerView(true); });
    row("statistics", [](ViewState &s) { s.setStatisticsView(true); });
}

void tst_ViewState::eachSwitchIsToldOnce()
{
    QFETCH(Change, change);

    ViewState state;
    const ViewOptions before = state.options();
    QSignalSpy changed(&state, &ViewState::changed);
    change(state);

    QCOMPARE(changed.count(), 1);
    const ViewOptions told = changed.first().first().value<ViewOptions>();
    QVERIFY(told == state.options());
    QVERIFY(told != before);
    // The other switches kept their values: only one field differs.
    int differing = 0;
    differing += told.blackBackground != before.blackBackground;
    differing += told.deltaMode != before.deltaMode;
    differing += told.cellValueView != before.cellValueView;
    differing += told.selectCellsMode != before.selectCellsMode;
    differing += told.showTemperature != before.showTemperature;
    differing += told.showResistance != before.showResistance;
    differing += told.balancerView != before.balancerView;
    differing += told.statisticsView != before.statisticsView;
    QCOMPARE(differing, 1);
}

void tst_ViewState::sameValueTellsNothing_data()
{
    QTest::addColumn<Change>("change");
    QTest::newRow("background") << Change([](ViewState &s) { s.setBlackBackground(true); });
    QTest::newRow("delta mode") << Change([](ViewState &s) { s.setDeltaMode(1); });
    QTest::newRow("temperature") << Change([](ViewState &s) { s.setShowTemperature(true); });
    QTest::newRow("all at once") << Change([](ViewState &s) { s.setOptions(ViewOptions()); });
}

void tst_ViewState::sameValueTellsNothing()
{
    QFETCH(Change, change);

    ViewState state;
    QSignalSpy changed(&state, &ViewState::changed);
    change(state);
    QCOMPARE(changed.count(), 0);
}

void tst_ViewState::severalSwitchesAtOnceAreOneChange()
{
    ViewState state;
    QSignalSpy changed(&state, &ViewState::changed);
    ViewOptions options;
    options.blackBackground = false;
    options.balancerView = true;
    options.statisticsView = true;
    state.setOptions(options);

    QCOMPARE(changed.count(), 1);
    QVERIFY(state.options() == options);
    QVERIFY(state.options().onWhite() == options);
}

QTEST_GUILESS_MAIN(tst_ViewState)
#include "tst_viewstate.moc"

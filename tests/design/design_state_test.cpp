// SPDX-License-Identifier: GPL-3.0-or-later
// The design as the program holds it: how a typed text becomes the design's
// value, and what a change of unit keeps.
#include "design/design_state.h"

#include "geometry/units.h"

#include <QtTest>

using namespace flarenwood;

Q_DECLARE_METATYPE(flarenwood::FieldId)
Q_DECLARE_METATYPE(std::optional<double>)

class DesignStateTest : public QObject {
    Q_OBJECT

private slots:
    void textBecomesValue_data();
    void textBecomesValue();
    void driverIsAllOrNothing();
    void openedDesignShowsItsValues();
    void unitSwitchKeepsTheBoardExact();
    void unitSwitchRaisesAShortLength();
    void panelBoxesCarryExactValues();
};

void DesignStateTest::textBecomesValue_data()
{
    QTest::addColumn<FieldId>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<double>>("value");

    using F = FieldId;
    // The main window's horn boxes read as a run reads them: a comma ends
    // the number, a negative count wraps.
    QTest::newRow("frequency stops at a comma") << F::Frequency << "12,5" << std::optional(12.0);
    QTest::newRow("frequency prefix") << F::Frequency << "40 Hz" << std::optional(40.0);
    QTest::newRow("sides wrap") << F::Sides << "-3" << std::optional(4294967293.0);
    QTest::newRow("sides 0 is 1") << F::Sides << "0" << std::optional(1.0);
    // Every other box: a comma is a decimal point, the whole text is the
    // number, and what cannot be used leaves the field at its default.
    QTest::newRow("thickness comma") << F::Thickness << "1,8" << std::optional(1.8);
    QTest::newRow("thickness not a number") << F::Thickness << "1.8 mm" << std::optional(0.0);
    QTest::newRow("thickness negative") << F::Thickness << "-1" << std::optional(0.0);
    QTest::newRow("throat empty") << F::ThroatRadius << "" << std::optional<double>();
    QTest::newRow("throat zero") << F::ThroatRadius << "0" << std::optional<double>();
    QTest::newRow("throat blanks") << F::ThroatRadius << " 2,5 " << std::optional(2.5);
    QTest::newRow("angle above 90") << F::MouthAngle << "95" << std::optional(90.0);
    QTest::newRow("angle") << F::MouthAngle << "60,5" << std::optional(60.5);
    QTest::newRow("margin empty") << F::PlateMargin << "" << std::optional(3.0);
    QTest::newRow("voltage comma") << F::Voltage << "5,2" << std::optional(5.2);
    QTest::newRow("voltage 0") << F::Voltage << "0" << std::optional(2.83);
    QTest::newRow("rear chamber") << F::RearChamber << "40" << std::optional(40.0);
    QTest::newRow("skin 0 is kept") << F::KerfSkin << "0" << std::optional(0.0);
}

void DesignStateTest::textBecomesValue()
{
    QFETCH(FieldId, field);
    QFETCH(QString, text);
    QFETCH(std::optional<double>, value);
    const DesignState s = WithText(StateOf(DefaultDesign()), field, text.toStdString());
    QCOMPARE(FieldNumber(s.design, field), value);
    // The box keeps what was typed, whatever the design made of it.
    QCOMPARE(QString::fromStdString(s.text(field)), text);
    QVERIFY(!s.isFromValue(field));
}

void DesignStateTest::driverIsAllOrNothing()
{
    const std::pair<FieldId, const char*> figures[] = {
        {FieldId::DriverRe, "6"},   {FieldId::DriverLe, "0,05"}, {FieldId::DriverBl, "15"},
        {FieldId::DriverMmd, "3"},  {FieldId::DriverCms, "0.03"}, {FieldId::DriverRms, "1.5"},
        {FieldId::DriverSd, "40"}};
    DesignState s = StateOf(DefaultDesign());
    for (const auto& [field, text] : figures) {
        QVERIFY2(!s.design.driver, "a driver before all seven figures are in");
        s = WithText(s, field, text);
    }
    QVERIFY(s.design.driver);
    QCOMPARE(s.design.driver->le, 0.05);
    QCOMPARE(s.design.driver->sd, 40.0);
    // One figure spoilt: no driver, and the other six boxes keep their texts.
    s = WithText(s, FieldId::DriverBl, "x");
    QVERIFY(!s.design.driver);
    QCOMPARE(s.text(FieldId::DriverSd), std::string("40"));
    s = WithText(s, FieldId::DriverBl, "15");
    QVERIFY(s.design.driver);
}

void DesignStateTest::openedDesignShowsItsValues()
{
    Design d = DefaultDesign(UnitSystem::Inches);
    d.frequencyHz = 40.5;
    d.thickness = 0.47;
    d.voltage = 2.83;                   // the default: an empty box
    d.plateMargin = 1.2;                // the inch default: an empty box
    d.mouthAngleDeg = 60;
    const DesignState s = StateOf(d);
    QCOMPARE(s.text(FieldId::Frequency), std::string("40.5"));
    QCOMPARE(s.text(FieldId::Thickness), std::string("0.47"));
    QCOMPARE(s.text(FieldId::Voltage), std::string());
    QCOMPARE(s.text(FieldId::PlateMargin), std::string());
    QCOMPARE(s.text(FieldId::MouthAngle), std::string("60"));
    QCOMPARE(s.text(FieldId::ThroatRadius), std::string());
    QCOMPARE(s.text(FieldId::Units), std::string("in"));
    // Read back, every box gives the design it came from.
    DesignState typed = StateOf(DefaultDesign(UnitSystem::Inches));
    for (const FieldInfo& f : DesignFields())
        if (!f.isName && f.id != FieldId::ZoneHigh && f.id != FieldId::ZoneMedium)
            typed = WithText(typed, f.id, s.text(f.id));
    QVERIFY(typed.design == d);
}

void DesignStateTest::unitSwitchKeepsTheBoardExact()
{
    DesignState s = WithText(StateOf(DefaultDesign()), FieldId::Thickness, "1.8");
    s = WithText(s, FieldId::ThroatRadius, "2,5");
    s = WithText(s, FieldId::MinBendRadius, "40");
    const DesignState in = WithUnits(s, UnitSystem::Inches);
    // 1.8 cm is 0.70866... in: the box shows it rounded, the design keeps it whole.
    QCOMPARE(in.text(FieldId::Thickness), std::string("0.71"));
    QCOMPARE(in.design.thickness, 1.8 / 2.54);
    QCOMPARE(in.text(FieldId::ThroatRadius), std::string("0.98"));
    QCOMPARE(*in.design.throatRadius, 2.5 / 2.54);
    // A bending box keeps its text, now in inches.
    QCOMPARE(in.text(FieldId::MinBendRadius), std::string("40"));
    // Back in cm, the board is 1.8 cm again, not 0.71 in made into cm.
    const DesignState back = WithUnits(in, UnitSystem::Metric);
    QCOMPARE(back.text(FieldId::Thickness), std::string("1.8"));
    QCOMPARE(CmFromTyped(back.design.thickness, UnitSystem::Metric), CmFromTyped(1.8 / 2.54, UnitSystem::Inches));
    // Typed over, the box is its text again.
    QCOMPARE(WithText(in, FieldId::Thickness, "0.71").design.thickness, 0.71);
}

void DesignStateTest::unitSwitchRaisesAShortLength()
{
    // 1 typed as cm is below the 2 cm floor: raised, in cm; 3 in cm stays 3
    // when read as inches (3 in is above the floor).
    DesignState s = WithText(StateOf(DefaultDesign(UnitSystem::Inches)), FieldId::Length, "0.5");
    s = WithUnits(s, UnitSystem::Metric);
    QCOMPARE(s.text(FieldId::Length), FormatLengthFloor(UnitSystem::Metric));
    QCOMPARE(s.design.length, 2.0);
}

void DesignStateTest::panelBoxesCarryExactValues()
{
    DesignState s = WithText(StateOf(DefaultDesign()), FieldId::Thickness, "1.8");
    s = WithText(s, FieldId::Frequency, "0");
    PanelBoxes boxes = PanelBoxesOf(WithUnits(s, UnitSystem::Inches));
    QVERIFY(!boxes.frequencyGiven);
    QCOMPARE(boxes.thickness.text, std::string("0.71"));
    QVERIFY(boxes.thickness.exactCm);
    QCOMPARE(*boxes.thickness.exactCm, CmFromTyped(1.8 / 2.54, UnitSystem::Inches));
    // A typed box has no exact value beside its text.
    boxes = PanelBoxesOf(s);
    QVERIFY(!boxes.thickness.exactCm);
}

QTEST_GUILESS_MAIN(DesignStateTest)
#include "design_state_test.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
#include "design/design.h"

#include <QtTest>

#include <string>

using namespace flarenwood;

namespace {

Design withProfile(ProfileKind kind)
{
    Design d;
    d.frequencyHz = 70.0;
    d.length = 150.0;
    d.throatRadius = 2.5;
    d.profile.kind = kind;
    return d;
}

std::string read(const std::string& text)
{
    const DesignReading r = ReadDesignText(text);
    return r.design ? std::string() : r.problem.message();
}

// A format 1 file as the program has always written it, with a profile
// line added: what a format 2 file of the exponential is.
std::string exponentialText()
{
    return "{\n  \"format\": 2,\n  \"units\": \"cm\",\n  \"frequency\": 70,\n  \"length\": 150,\n  \"sides\": 12,\n"
           "  \"zones\": {\"high\": 0.1, \"medium\": 0.25},\n  \"thickness\": 0,\n  \"throatRadius\": 2.5,\n"
           "  \"paper\": \"a4\",\n  \"minBendRadius\": null,\n  \"kerfWidth\": null,\n  \"kerfSkin\": null,\n"
           "  \"mouthAngle\": 90,\n  \"plateMargin\": 3,\n  \"mouth\": \"baffle\",\n  \"driver\": null,\n"
           "  \"rearChamber\": 0,\n  \"throatChamber\": 0,\n  \"voltage\": 2.83,\n  \"sourceResistance\": 0,\n"
           "  \"profile\": {\"name\": \"exponential\"}\n}\n";
}

} // namespace

Q_DECLARE_METATYPE(Design)

class DesignProfileTest : public QObject {
    Q_OBJECT
private slots:
    void roundTrips_data();
    void roundTrips();
    void exponentialText();
    void refused_data();
    void refused();
};

void DesignProfileTest::roundTrips_data()
{
    QTest::addColumn<Design>("design");
    QTest::addColumn<QString>("profileLine");
    QTest::newRow("tractrix") << withProfile(ProfileKind::Tractrix) << QString();
    QTest::newRow("exponential") << withProfile(ProfileKind::Exponential) << R"({"name": "exponential"})";
    Design hypex = withProfile(ProfileKind::Hypex);
    hypex.profile.hypexT = 0.1 + 0.2;
    QTest::newRow("hypex") << hypex << R"({"name": "hypex", "T": 0.30000000000000004})";
    Design cone = withProfile(ProfileKind::Conical);
    QTest::newRow("conical at the tractrix's mouth") << cone << R"({"name": "conical", "mouthRadius": null})";
    cone.profile.mouthRadius = 2.5;
    QTest::newRow("conical, a cylinder") << cone << R"({"name": "conical", "mouthRadius": 2.5})";
    Design wg = withProfile(ProfileKind::Waveguide);
    wg.profile.coverageDeg = 89.999;
    QTest::newRow("waveguide") << wg << R"({"name": "waveguide", "coverageAngle": 89.999})";
    Design file = withProfile(ProfileKind::File);
    file.units = UnitSystem::Inches;
    file.profile.points = {{0, 6.7}, {1.5, 5.25}, {3, 4}, {4.5, 1e-3}};
    QTest::newRow("file") << file << R"({"name": "file", "points": [[0, 6.7], [1.5, 5.25], [3, 4], [4.5, 0.001]]})";
}

void DesignProfileTest::roundTrips()
{
    QFETCH(Design, design);
    QFETCH(QString, profileLine);
    const std::string text = DesignText(design);
    const DesignReading back = ReadDesignText(text);
    QVERIFY2(back.design, back.problem.message().c_str());
    QVERIFY(*back.design == design);
    QCOMPARE(DesignText(*back.design), text);
    // The tractrix stays format 1 with no profile: a file from before opens
    // and, unchanged, saves to the same bytes.
    const bool tractrix = profileLine.isEmpty();
    QCOMPARE(text.find(tractrix ? "\"format\": 1," : "\"format\": 2,") != std::string::npos, true);
    QCOMPARE(text.find("\"profile\"") != std::string::npos, !tractrix);
    if (!tractrix)
        QVERIFY(text.find("  \"profile\": " + profileLine.toStdString() + "\n}\n") != std::string::npos);
}

void DesignProfileTest::exponentialText()
{
    QCOMPARE(DesignText(withProfile(ProfileKind::Exponential)), ::exponentialText());
}

void DesignProfileTest::refused_data()
{
    QTest::addColumn<QString>("profileLine");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown name") << R"({"name": "spherical"})"
                                  << R"(profile.name: expected "tractrix", "exponential", "hypex", "conical", "waveguide" or "file", got "spherical")";
    QTest::newRow("no name") << R"({"T": 1})" << "profile.name: missing";
    QTest::newRow("input of another") << R"({"name": "hypex", "coverageAngle": 40})" << "profile.coverageAngle: not a field of a design";
    QTest::newRow("negative T") << R"({"name": "hypex", "T": -1})" << "profile.T: expected a number of 0 or more, got -1";
    QTest::newRow("waveguide at 90") << R"({"name": "waveguide", "coverageAngle": 90})"
                                     << "profile.coverageAngle: expected degrees above 0 and below 90, got 90";
    QTest::newRow("cone mouth 0") << R"({"name": "conical", "mouthRadius": 0})" << "profile.mouthRadius: expected a number above 0 or null, got 0";
    QTest::newRow("3 points") << R"({"name": "file", "points": [[0, 3], [1, 2], [2, 1]]})"
                              << "profile.points: expected 4 to 100000 points, got 3";
    QTest::newRow("x back") << R"({"name": "file", "points": [[0, 3], [1, 2], [1, 1], [2, 0.5]]})"
                            << "profile.points: point 3: x must rise from point to point";
    QTest::newRow("not a pair") << R"({"name": "file", "points": [[0, 3, 1]]})" << "profile.points[0]: expected [x, r]";
    QTest::newRow("a text") << R"("exponential")" << "profile: expected an object, got a text";
}

void DesignProfileTest::refused()
{
    QFETCH(QString, profileLine);
    QFETCH(QString, message);
    std::string text = ::exponentialText();
    text.replace(text.find("{\"name\": \"exponential\"}"), 23, profileLine.toStdString());
    QCOMPARE(QString::fromStdString(read(text)), message);
    // A format 1 file has no profile to give.
    std::string old = ::exponentialText();
    old.replace(old.find("\"format\": 2"), 11, "\"format\": 1");
    QCOMPARE(QString::fromStdString(read(old)), QStringLiteral("profile: not a field of a design"));
}

QTEST_GUILESS_MAIN(DesignProfileTest)
#include "design_profile_test.moc"

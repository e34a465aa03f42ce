// SPDX-License-Identifier: GPL-3.0-or-later
// The bash completion of flarenwood-cli, as bash runs it: the words it
// offers for a command line typed so far.
#include "cli/option_table.h"
#include "cli/options.h"

#include <QProcess>
#include <QtTest>

#include <variant>

namespace {

// What the completion offers when words are typed after "flarenwood-cli",
// the last being the word under the cursor; sorted.
QStringList offered(const QStringList& words)
{
    QProcess bash;
    const QString script = QStringLiteral(
        "source \"$1\"; shift; COMP_WORDS=(flarenwood-cli \"$@\"); COMP_CWORD=$#; _flarenwood_cli; "
        "(( ${#COMPREPLY[@]} )) && printf '%s\\n' \"${COMPREPLY[@]}\"; exit 0");
    bash.start(QStringLiteral("bash"),
               QStringList{QStringLiteral("--norc"), QStringLiteral("-c"), script, QStringLiteral("bash"),
                           QStringLiteral(FLARENWOOD_COMPLETION)}
                   + words);
    if (!bash.waitForFinished(60000) || bash.exitCode() != 0)
        return {QStringLiteral("bash failed: ") + QString::fromUtf8(bash.readAllStandardError())};
    QStringList lines = QString::fromUtf8(bash.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    lines.sort();
    return lines;
}

} // namespace

class CompletionTest : public QObject {
    Q_OBJECT

private slots:
    void offersEveryOption_data();
    void offersEveryOption();
    void offersTheValues_data();
    void offersTheValues();
    void theToolTakesEveryValueOffered();
};

void CompletionTest::offersEveryOption_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::newRow("first word") << QStringList{};
    QTest::newRow("after a flag") << QStringList{QStringLiteral("--panel")};
    QTest::newRow("after an option's value") << QStringList{QStringLiteral("--sides"), QStringLiteral("8")};
}

void CompletionTest::offersEveryOption()
{
    QFETCH(QStringList, before);
    QStringList expected;
    for (const auto& row : flarenwood::cli::OptionTable())
        expected << QString::fromUtf8(flarenwood::cli::OptionName(row));
    expected.sort();
    QCOMPARE(offered(before + QStringList{QString()}), expected);
    QCOMPARE(offered(before + QStringList{QStringLiteral("--")}), expected);
}

void CompletionTest::offersTheValues_data()
{
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QStringList>("expected");
    const auto words = [](const char* text) { return QString::fromLatin1(text).split(u' ', Qt::KeepEmptyParts); };
    QTest::newRow("--format") << words("--format ") << words("csv frd json tsv zma");
    QTest::newRow("--format j") << words("--format j") << words("json");
    QTest::newRow("--format=") << words("--format =") << words("csv frd json tsv zma");
    QTest::newRow("--format=c") << words("--format = c") << words("csv");
    QTest::newRow("--paper a") << words("--paper a") << words("a0 a1 a2 a3 a4");
    QTest::newRow("--paper l") << words("--paper l") << words("letter");
    QTest::newRow("--part") << words("--part ") << words("mouth-flange panel throat-plate");
    QTest::newRow("--mouth") << words("--mouth ") << words("baffle free");
    QTest::newRow("a number") << words("--frequency ") << QStringList{};
    QTest::newRow("option prefix") << words("--thr") << words("--threads --throat-chamber --throat-radius");
    QTest::newRow("no such word") << words("--format x") << QStringList{};
}

void CompletionTest::offersTheValues()
{
    QFETCH(QStringList, typed);
    QFETCH(QStringList, expected);
    QCOMPARE(offered(typed), expected);
}

// A word the completion offers is one the tool takes.
void CompletionTest::theToolTakesEveryValueOffered()
{
    for (const auto& row : flarenwood::cli::OptionTable()) {
        for (const std::string_view choice : row.choices) {
            // What an option needs beside it: a template, the acoustics
            // (where --format also takes frd and zma) or a sheet layout.
            // The word is taken where one of these runs takes it, or
            // asks only for a companion ("--profile file needs
            // --profile-file"), which shows the word itself understood.
            std::string refusal;
            bool taken = false;
            for (const auto& context : {std::vector<std::string>{"--template", "t.pdf"}, {"--acoustics"},
                                         {"--sheet-layout", "sheets"}}) {
                std::vector<std::string> args = context;
                args.emplace_back(flarenwood::cli::OptionName(row));
                args.emplace_back(choice);
                const auto parsed = flarenwood::cli::ParseOptions(args);
                const auto* refused = std::get_if<flarenwood::cli::UsageError>(&parsed);
                if (refused)
                    refusal = refused->message;
                taken = taken || std::holds_alternative<flarenwood::cli::Options>(parsed)
                        || (refused && refused->message.find(" needs --") != std::string::npos);
            }
            QVERIFY2(taken, refusal.c_str());
        }
    }
}

QTEST_GUILESS_MAIN(CompletionTest)
#include "completion_test.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// The design file's type as the desktop's shared MIME database knows it:
// by the name's ending, and by the content for a design under another name.
// Qt reads the same database as file managers, from XDG_DATA_DIRS.
#include "design/design.h"

#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

class MimeTypeTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void designsAreKnown_data();
    void designsAreKnown();

private:
    QTemporaryDir m_dir;
};

void MimeTypeTest::initTestCase()
{
    // The type is read from a data folder of the test's own, in front of
    // the system's, before the database is first asked.
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("mime/packages")));
    QVERIFY(QFile::copy(QStringLiteral(FLARENWOOD_MIME_TYPES), m_dir.filePath(QStringLiteral("mime/packages/flarenwood.xml"))));
    const QByteArray system = qgetenv("XDG_DATA_DIRS");
    qputenv("XDG_DATA_DIRS", QFile::encodeName(m_dir.path()) + ':' + (system.isEmpty() ? "/usr/share" : system));
}

void MimeTypeTest::designsAreKnown_data()
{
    const QByteArray saved = QByteArray::fromStdString(flarenwood::DesignText(flarenwood::Design()));
    QTest::addColumn<QString>("name");          // empty: the content alone
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("design");
    QTest::newRow("saved, by its name") << "horn.flarenwood" << saved << true;
    QTest::newRow("saved, no ending") << "horn" << saved << true;
    QTest::newRow("saved, content alone") << QString() << saved << true;
    QTest::newRow("written by hand") << QString() << QByteArray("{\"format\":1,\"frequency\":40}") << true;
    QTest::newRow("a broken design, by its name") << "broken.flarenwood" << QByteArray("{\"format\": 1,") << true;
    QTest::newRow("other JSON") << QString() << QByteArray("{\"frequency\": 40, \"rows\": []}") << false;
    QTest::newRow("\"format\" deep in other JSON")
        << QString() << QByteArray("{\"rows\": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21], "
                                   "\"format\": 1}")
        << false;
    QTest::newRow("text") << QString() << QByteArray("format: 1\n") << false;
}

void MimeTypeTest::designsAreKnown()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(bool, design);
    QMimeDatabase db;
    QMimeType type;
    if (name.isEmpty())
        type = db.mimeTypeForData(content);
    else {
        QFile file(m_dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        type = db.mimeTypeForFile(file.fileName());
    }
    QCOMPARE(type.name() == QLatin1String("application/x-flarenwood"), design);
    if (design)
        QVERIFY(type.inherits(QStringLiteral("application/json")));
}

QTEST_GUILESS_MAIN(MimeTypeTest)
#include "mime_type_test.moc"

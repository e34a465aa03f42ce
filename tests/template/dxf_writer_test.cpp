// SPDX-License-Identifier: GPL-3.0-or-later
#include "template/dxf_memory_writer.h"

#include <dl_attributes.h>
#include <dl_dxf.h>
#include <dl_entities.h>

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <cfloat>
#include <functional>
#include <memory>

using namespace flarenwood::templ;

namespace {

// The same lines written by dxflib's own file writer and by ours in memory.
void compareWriters(const std::function<void(DL_Dxf&, DL_WriterA&)>& write)
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("reference.dxf")));
    {
        DL_Dxf dxf;
        std::unique_ptr<DL_WriterA> file(dxf.out(path.constData(), DL_Codes::AC1009));
        QVERIFY(file);
        write(dxf, *file);
        file->close();
    }
    QFile reference(QString::fromLocal8Bit(path));
    QVERIFY(reference.open(QIODevice::ReadOnly));
    const QByteArray expected = reference.readAll();

    DL_Dxf dxf;
    std::unique_ptr<DL_WriterA> none(dxf.out("", DL_Codes::AC1009));
    QVERIFY(!none);
    MemoryDxfWriter memory;
    write(dxf, memory);
    QVERIFY(!expected.isEmpty());
    QCOMPARE(memory.bytes(), expected);
}

} // namespace

class DxfWriterTest : public QObject {
    Q_OBJECT

private slots:
    void valuesAsDxflibWritesThem();
    void entitiesAsDxflibWritesThem();
};

void DxfWriterTest::valuesAsDxflibWritesThem()
{
    // Under the comma locale the tests run in as well.
    std::vector<double> reals = {0.0, -0.0, 1.0, -1.5, 0.1, 1e-7, 1.0 / 3.0, 99.99999999999999, 123456789.123456789,
                                 1e20, 1e100, -2.5e-300, DBL_TRUE_MIN, 0.30000000000000004};
    QRandomGenerator random(16);
    for (int i = 0; i < 20000; ++i)
        reals.push_back((random.generateDouble() - 0.5) * std::pow(10.0, random.bounded(-6, 7)));
    compareWriters([&](DL_Dxf&, DL_WriterA& w) {
        for (double v : reals)
            w.dxfReal(10, v);
        for (int gc : {0, 5, 9, 10, 70, 99, 100, 1000})
            w.dxfInt(gc, gc - 50);
        for (int v : {0, 255, 0xABCDEF, -1})
            w.dxfHex(5, v);
        w.dxfString(1, "end 30.76 cm, bevel 29.7%%d");
        w.dxfString(1, std::string());
        w.dxfBool(290, true);
    });
}

void DxfWriterTest::entitiesAsDxflibWritesThem()
{
    compareWriters([](DL_Dxf& dxf, DL_WriterA& w) {
        dxf.writeHeader(w);
        w.sectionEnd();
        w.sectionTables();
        dxf.writeVPort(w);
        w.tableLayers(1);
        dxf.writeLayer(w, DL_LayerData("CUT", 0), DL_Attributes("", 1, 0, "CONTINUOUS", 1.0));
        w.tableEnd();
        w.sectionEnd();
        w.sectionEntities();
        const DL_Attributes cut("CUT", 256, 0, "BYLAYER", 1.0);
        dxf.writePolyline(w, DL_PolylineData(3, 0, 0, 1), cut);
        for (double x : {0.0, 1234.5678901234, -0.000123})
            dxf.writeVertex(w, DL_VertexData(x, -x / 3.0));
        dxf.writePolylineEnd(w);
        dxf.writeLine(w, DL_LineData(0.0, 0.0, 0.0, 100.0, -0.0, 0.0), cut);
        dxf.writeText(w, DL_TextData(5.5, -7.25, 0.0, 5.5, -7.25, 0.0, 3.0, 1.0, 0, 1, 0, "x 10 cm", "STANDARD", 0.5),
                      cut);
        w.sectionEnd();
        w.dxfEOF();
    });
}

QTEST_GUILESS_MAIN(DxfWriterTest)
#include "dxf_writer_test.moc"

#include "devices/base/heardkinds.h"

#include <QtTest>

Q_DECLARE_METATYPE(AnswerKind)

class TestHeardKinds : public QObject
{
    Q_OBJECT
private slots:
    void aNumberIsTheKindItShowedLast_data()
    {
        QTest::addColumn<QList<AnswerKind>>("heard"); // in turn, all at number 5
        QTest::addColumn<AnswerKind>("kept");
        QTest::addColumn<AnswerKind>("last");
        using K = AnswerKind;
        QTest::newRow("nothing shown") << QList<K>{K::Unknown} << K::Unknown << K::Unknown;
        QTest::newRow("another kind") << QList<K>{K::FuelSensor} << K::FuelSensor << K::FuelSensor;
        QTest::newRow("the last other kind") << QList<K>{K::FuelSensor, K::Plm300} << K::Plm300 << K::Plm300;
        QTest::newRow("an answer of no form proves nothing")
            << QList<K>{K::AngleSensor, K::Unknown} << K::AngleSensor << K::AngleSensor;
        QTest::newRow("own withdrawn by another kind")
            << QList<K>{K::Own, K::FuelSensor} << K::FuelSensor << K::FuelSensor;
        QTest::newRow("own again") << QList<K>{K::Own, K::AngleSensor, K::Unknown, K::Own} << K::Own << K::Own;
        QTest::newRow("own after another") << QList<K>{K::FuelSensor, K::Own} << K::Own << K::Own;
    }
    void aNumberIsTheKindItShowedLast()
    {
        QFETCH(QList<AnswerKind>, heard);
        QFETCH(AnswerKind, kept);
        QFETCH(AnswerKind, last);
        HeardKinds kinds;
        for (AnswerKind kind : heard)
            kinds.note(5, kind);
        QCOMPARE(kinds.of(5), kept);
        QCOMPARE(kinds.last(), last);
        QCOMPARE(kinds.isOwn(5), kept == AnswerKind::Own);
        QCOMPARE(kinds.isOther(5), kept != AnswerKind::Own && kept != AnswerKind::Unknown);
        QCOMPARE(kinds.of(6), AnswerKind::Unknown);
        // A new list forgets its numbers, not the last kind heard; a new
        // session forgets both.
        kinds.forgetNumbers();
        QCOMPARE(kinds.of(5), AnswerKind::Unknown);
        QCOMPARE(kinds.last(), last);
        kinds.clear();
        QCOMPARE(kinds.last(), AnswerKind::Unknown);
    }
};

QTEST_GUILESS_MAIN(TestHeardKinds)
#include "tst_heardkinds.moc"

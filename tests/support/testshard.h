#ifndef TESTSHARD_H
#define TESTSHARD_H

#include <QByteArray>
#include <QList>
#include <QMetaMethod>
#include <QObject>
#include <QTest>
#include <QtGlobal>

#include <algorithm>

// A long test runs under ctest in shards side by side ("TEST_SHARD=i/n"):
// shard i takes every n-th row of the long table, and the test's other
// functions are dealt out over the shards in their order, so that no shard
// carries them all. Without a shard the test runs whole.
class TestShard
{
public:
    TestShard()
    {
        const QList<QByteArray> shard = qgetenv("TEST_SHARD").split('/');
        if (shard.size() != 2)
            return;
        shards = std::max(1, shard.at(1).toInt());
        own = shard.at(0).toInt();
    }

    // Asked once for each row of the table, in order.
    bool takesNextRow() { return index++ % shards == own; }
    // Whether this shard runs the test function that runs now (one outside
    // the long table), by its place among `test`'s test functions.
    bool takesCurrentFunction(const QObject *test) const
    {
        const QByteArray current = QTest::currentTestFunction();
        const QMetaObject *meta = test->metaObject();
        int place = 0;
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            const QMetaMethod m = meta->method(i);
            const QByteArray name = m.name();
            if (m.methodType() != QMetaMethod::Slot || m.parameterCount() != 0 || name.endsWith("_data") ||
                name == "init" || name == "cleanup" || name == "initTestCase" || name == "cleanupTestCase")
                continue;
            if (name == current)
                return place % shards == own;
            ++place;
        }
        return own == 0;
    }

private:
    int shards = 1;
    int own = 0;
    int index = 0;
};

#endif // TESTSHARD_H

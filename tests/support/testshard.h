#ifndef TESTSHARD_H
#define TESTSHARD_H

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QtGlobal>

#include <algorithm>

// A long test runs under ctest in shards side by side ("TEST_SHARD=i/n"):
// shard i takes every n-th row of the long table, and the test's other
// functions are spread over the shards by their names, so that no shard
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
    // Whether this shard runs the test function `name` (one outside the
    // long table).
    bool takesFunction(const char *name) const { return int(qHash(QByteArray(name)) % uint(shards)) == own; }

private:
    int shards = 1;
    int own = 0;
    int index = 0;
};

#endif // TESTSHARD_H

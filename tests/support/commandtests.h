#pragma once

// What the command-group tests share: the group's filled installation, a written-blocks row
// compared byte by byte, hand-built replies decoded, and a page written then read back into
// another installation. Each group's test keeps only its fixture data and its edge cases.

#include "support/commandbench.h"

#include <QList>
#include <QTest>

#include <functional>
#include <memory>
#include <span>

namespace kestrova::test {

using CommandBlocks = QMap<QPair<int, int>, QByteArray>;

// Runs `body`, whose QCOMPARE/QVERIFY return early; false when a check in it failed.
template <typename Body> bool passes(Body&& body)
{
    body();
    return !QTest::currentTestFailed();
}

// Field `name` of row `recNo`, as text.
inline QString field(ClientDataSet& dataSet, int recNo, const char* name)
{
    return InstallationBench::get(dataSet, recNo, name).toString();
}

// What a written-blocks row checks besides the result and the bytes.
enum WrittenCheck {
    NoRefusal = 1,     // the panel took the block at the size it expects
    RequestHeader = 2, // the request names the part (write bit set) and the command
    SentBytes = 4,     // the bytes compared are those the request carried, not those kept
};

// One row of addWrittenBlockRows: part `part` of `command` written from `inst`.
inline void checkWrittenBlock(InstallationBench& inst, int checks = NoRefusal)
{
    QFETCH(int, command);
    QFETCH(int, part);
    QFETCH(QByteArray, expected);
    CommandBench cb(inst);
    QCOMPARE(cb.bench.codec.LogIn(command, quint8(part), true), LOGINADMIN);
    if (checks & RequestHeader) {
        const QByteArray request = cb.bench.panel.requests().last();
        QCOMPARE(quint8(request.at(3)), quint8(0x80 | part));
        QCOMPARE(quint8(request.at(4)), quint8(command));
    }
    if (checks & NoRefusal)
        QVERIFY(cb.bench.panel.refusedWrites().isEmpty());
    if (checks & SentBytes) {
        const QByteArray request = cb.bench.panel.requests().last();
        QCOMPARE(request.mid(5, quint8(request.at(2))).toHex(' '), expected.toHex(' '));
    } else {
        QCOMPARE(cb.stored(command, part).toHex(' '), expected.toHex(' '));
    }
}

// The panel holds `blocks`; every part of each of `commands` is read. False on a failed read.
inline bool readBlocks(CommandBench& cb, const CommandBlocks& blocks, std::span<const int> commands)
{
    return passes([&] {
        cb.putBlocks(blocks);
        for (int command : commands)
            QCOMPARE(cb.run(command, false), LOGINADMIN);
    });
}

inline bool readBlocks(CommandBench& cb, const CommandBlocks& blocks,
                       std::initializer_list<int> commands)
{
    return readBlocks(cb, blocks, std::span<const int>(commands.begin(), commands.size()));
}

// After a write from `inst`: `lists` read into a newly added installation give back what
// `carried` saw. `prepare` runs on the new installation before the read.
inline bool
readsBackIntoANewInstallation(CommandBench& cb, InstallationBench& inst, const QList<int>& lists,
                              const std::function<QStringList(InstallationBench&)>& carried,
                              const std::function<void(InstallationBench&)>& prepare = {})
{
    return passes([&] {
        const QStringList written = carried(inst);
        QVERIFY(inst.addInstallation());
        if (prepare)
            prepare(inst);
        QVERIFY(carried(inst) != written);
        for (int list : lists)
            QCOMPARE(cb.runList(list, false), QStringList{QStringLiteral("Operación exitosa")});
        QCOMPARE(carried(inst), written);
    });
}

inline bool
readsBackIntoANewInstallation(CommandBench& cb, InstallationBench& inst, int list,
                              const std::function<QStringList(InstallationBench&)>& carried,
                              const std::function<void(InstallationBench&)>& prepare = {})
{
    return readsBackIntoANewInstallation(cb, inst, QList<int>{list}, carried, prepare);
}

// The group's installation of `model` filled by `fill`, built once for the whole test.
class CommandTests {
protected:
    void buildFixture(int model, const std::function<void(InstallationBench&)>& fill)
    {
        m_fixture = std::make_unique<InstallationBench>(model);
        QVERIFY(m_fixture->ok);
        fill(*m_fixture);
    }
    void checkWrittenBlock(int checks = NoRefusal) { test::checkWrittenBlock(*m_fixture, checks); }

    std::unique_ptr<InstallationBench> m_fixture;
};

} // namespace kestrova::test

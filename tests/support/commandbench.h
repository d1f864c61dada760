#pragma once

// The link layer on an installation's data, with an in-process panel of the same model: the
// bench of the command-group tests.

#include "codec/commandinfo.h"
#include "support/installationbench.h"
#include "support/linkbench.h"
#include "support/recorders.h"

#include <QMap>
#include <QPair>
#include <QStringList>
#include <QTest>

namespace kestrova::test {

struct CommandBench {
    explicit CommandBench(InstallationBench& inst)
    {
        bench.codec.setData(&inst.data);
        bench.sequencer.setData(&inst.data);
        QByteArray status(448, '\0');
        status[60] = char(inst.model);
        bench.panel.setStatusRecord(status);
    }
    TError read(int command) { return bench.codec.LogIn(command, 0, false); }
    TError write(int command) { return bench.codec.LogIn(command, 0, true); }
    // Every part of `command` in one direction; the first result that is not 0.
    TError run(int command, bool write)
    {
        for (int part = 0; part < commandParts(command); ++part) {
            const TError r = bench.codec.LogIn(command, quint8(part), write);
            if (r != LOGINADMIN)
                return r;
        }
        return LOGINADMIN;
    }
    // Runs list `tabCmd` to its end; the boxes it showed.
    QStringList runList(int tabCmd, bool write)
    {
        MessageRecorder boxes;
        if (!bench.sequencer.RecicleCommand(tabCmd, write))
            return QStringList{QStringLiteral("not started")} + boxes.texts();
        bench.run();
        return boxes.texts();
    }
    // Blocks by (command, part), as the panel holds them.
    void putBlocks(const QMap<QPair<int, int>, QByteArray>& blocks)
    {
        for (auto it = blocks.cbegin(); it != blocks.cend(); ++it)
            bench.panel.setStoredBlock(it.key().first, it.key().second, it.value());
    }
    QByteArray stored(int command, int part) { return bench.panel.storedBlock(command, part); }

    LinkBench bench;
};

// The rows of a written-blocks table: one per (command, part), named after the command.
inline void addWrittenBlockRows(const QMap<QPair<int, int>, QByteArray>& blocks)
{
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("part");
    QTest::addColumn<QByteArray>("expected");
    for (auto it = blocks.cbegin(); it != blocks.cend(); ++it) {
        const QByteArray name = QByteArray(commandInfo(it.key().first)->name) + " part " +
                                QByteArray::number(it.key().second);
        QTest::newRow(name.constData()) << it.key().first << it.key().second << it.value();
    }
}

// The body of a written-blocks test over addWrittenBlockRows: part `part` of `command` written
// from `fixture` is taken by the panel and leaves `expected` in it.
inline void verifyWrittenBlock(InstallationBench& fixture)
{
    QFETCH(int, command);
    QFETCH(int, part);
    QFETCH(QByteArray, expected);
    CommandBench cb(fixture);
    QCOMPARE(cb.bench.codec.LogIn(command, quint8(part), true), LOGINADMIN);
    QVERIFY(cb.bench.panel.refusedWrites().isEmpty());
    QCOMPARE(cb.stored(command, part).toHex(' '), expected.toHex(' '));
}

} // namespace kestrova::test

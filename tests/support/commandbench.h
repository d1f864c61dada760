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

// Puts `bench` on the installation's data, its panel reporting the installation's model.
inline void attachInstallation(LinkBench& bench, InstallationBench& inst)
{
    bench.codec.setData(&inst.data);
    bench.sequencer.setData(&inst.data);
    QByteArray status(448, '\0');
    status[60] = char(inst.model);
    bench.panel.setStatusRecord(status);
}

struct CommandBench {
    explicit CommandBench(InstallationBench& inst) { attachInstallation(bench, inst); }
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
    // Puts `bytes` at `offset` of what the panel holds for `command`, its parts counted as
    // 64-byte blocks laid end to end: a hand-built reply from the blocks already there.
    void patchStored(int command, int offset, const QByteArray& bytes)
    {
        QByteArray block = stored(command, offset / 64);
        block.replace(offset % 64, bytes.size(), bytes);
        bench.panel.setStoredBlock(command, offset / 64, block);
    }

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

} // namespace kestrova::test

#pragma once

// A data module on a fresh file with one new installation: the zones, adaptation rows, word
// dictionary, phones, input expansions, keypads and users the zones page shows.

#include "base/messagebox.h"
#include "data/clientdataset.h"
#include "data/datamodule.h"

#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace kestrova::test {

struct ZonesFixture {
    QTemporaryDir dir;
    std::unique_ptr<DataModule> dm;
    int model = 1;
    MessageHandler previous;

    // A new installation of `modelIndex` (1..7), made as the installation list makes one.
    explicit ZonesFixture(int modelIndex = 1) : model(modelIndex)
    {
        previous = setMessageHandler([](const MessageRequest&) { return MsgResult::Ok; });
        dm = std::make_unique<DataModule>();
        QVERIFY(dm->database().create(dir.filePath(QStringLiteral("zones.cds"))));
        dm->master()->Open();
        addInstallation();
    }
    ~ZonesFixture()
    {
        dm.reset();
        setMessageHandler(previous);
    }
    ZonesFixture(const ZonesFixture&) = delete;
    ZonesFixture& operator=(const ZonesFixture&) = delete;

    int boardZones() const { return dm->Limits.BoardZones; }

    void addInstallation() { QVERIFY(dm->AddDataSet(model)); }

    ClientDataSet& zones() const { return *dm->CDSet_Ingressi; }

    // Writes fields of zone `zone` (1-based) as the program does, then returns to zone 1.
    void setZone(int zone, const QString& field, const QVariant& value)
    {
        ClientDataSet& z = zones();
        z.SetRecNo(zone);
        z.Edit();
        z.FieldByName(field).SetValue(value);
        z.Post();
        z.First();
    }

    QVariant zoneValue(int zone, const QString& field) const
    {
        const ClientDataSet& z = zones();
        return z.valueAt(zone - 1, z.def().fieldIndex(field));
    }

    void enableExpansion(int row, bool on)
    {
        using namespace Qt::Literals::StringLiterals;
        ClientDataSet* e = dm->CDSet_ExpIngressi;
        e->SetRecNo(row);
        e->Edit();
        e->FieldByName(u"_Enable"_s).SetAsBoolean(on);
        e->Post();
    }
};

} // namespace kestrova::test

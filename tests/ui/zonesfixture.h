#pragma once

// A data module on a fresh file with one installation holding what the zones page shows: 64
// zones, the adaptation rows, the word dictionary, phones, input expansions, keypads and users,
// with the values a new installation gets.

#include "data/clientdataset.h"
#include "data/tdm.h"
#include "lang/vocabulary.h"

#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

namespace kestrova::test {

struct ZonesFixture {
    QTemporaryDir dir;
    std::unique_ptr<TDM> dm;
    int model = 1;

    // `model` decides the board zones, adaptation rows and input expansions created.
    explicit ZonesFixture(int modelIndex = 1) : model(modelIndex)
    {
        dm = std::make_unique<TDM>();
        QVERIFY(dm->database().create(dir.filePath(QStringLiteral("zones.cds"))));
        dm->master()->Open();
        addInstallation(1);
    }

    int boardZones() const { return model == 1 || model == 4 ? 4 : 8; }
    int expInRows() const
    {
        return model == 1 || model == 4 ? 1 : model == 2 || model == 5 ? 2 : 7;
    }

    static void fill(ClientDataSet* ds, int rows, const std::function<void(ClientDataSet&, int)>& f)
    {
        for (int n = 1; n <= rows; ++n) {
            ds->Append();
            f(*ds, n);
            ds->Post();
        }
        ds->First();
    }

    void addInstallation(int id)
    {
        using namespace Qt::Literals::StringLiterals;
        ClientDataSet* m = dm->master();
        m->Append();
        m->FieldByName(u"_ID"_s).SetAsInteger(id);
        m->FieldByName(u"_NomeCliente"_s).SetAsString(u"Cliente %1"_s.arg(id));
        m->Post();
        fill(dm->CDSet_Ingressi, 64, [](ClientDataSet& z, int n) {
            z.FieldByName(u"_ID"_s).SetAsInteger(n);
            z.FieldByName(u"_Nome"_s).SetAsString(u"ZONA %1"_s.arg(n));
            for (int k = 1; k <= 4; ++k) {
                z.FieldByName(u"_Msg%1"_s.arg(k)).SetAsString(u"-"_s);
                z.FieldByName(u"_IMsg%1"_s.arg(k)).SetAsInteger(0);
            }
            z.FieldByName(u"_TipoNc"_s).SetAsString(ContactTypeNames().at(0));
            z.FieldByName(u"_FuncIngresso"_s).SetAsString(ZoneFunctionNames().at(0));
            z.FieldByName(u"_TipoIngresso"_s).SetAsString(ZoneTypeNames().at(0));
            for (int k = 1; k <= 8; ++k) {
                z.FieldByName(u"_TipoChiamataTel%1"_s.arg(k)).SetAsString(CallTypeNames().at(0));
                z.FieldByName(u"_Pz%1"_s.arg(k)).SetAsBoolean(false);
            }
            z.FieldByName(u"_TimeInIngresso"_s).SetAsInteger(30);
            z.FieldByName(u"_AttSirIngresso"_s).SetAsString(SirenNames().at(2));
            z.FieldByName(u"_ImpulsiIngresso"_s).SetAsInteger(1);
            z.FieldByName(u"_CicliEsclusione"_s).SetAsInteger(3);
            for (const char16_t* f :
                 {u"_Test", u"_BuzzTast", u"_AutoEx", u"_BloccoEx", u"_Reinclusion", u"_EnablePzX"})
                z.FieldByName(QString::fromUtf16(f)).SetAsBoolean(false);
            z.FieldByName(u"_LinkUser"_s).SetAsString(u"USUARIO N°1"_s);
            z.FieldByName(u"_LinkUserID"_s).SetAsInteger(1);
        });
        fill(dm->CDSet_Adattamento, boardZones(), [](ClientDataSet& a, int n) {
            a.FieldByName(u"_ID"_s).SetAsInteger(n);
            a.FieldByName(u"_Nome"_s).SetAsString(u"ZONA %1"_s.arg(n));
            a.FieldByName(u"_Adattamento"_s).SetAsInteger(0);
        });
        fill(dm->CDSet_Messaggi, 187, [](ClientDataSet& w, int n) {
            w.FieldByName(u"_ID"_s).SetAsInteger(n - 1);
            w.FieldByName(u"_Messaggio"_s).SetAsString(VocabularyWords().value(n - 1));
        });
        fill(dm->CDSet_Phone, 8, [](ClientDataSet& p, int n) {
            p.FieldByName(u"_ID"_s).SetAsInteger(n);
            p.FieldByName(u"_Nome"_s).SetAsString(u"TELEFONOS %1"_s.arg(n));
        });
        fill(dm->CDSet_ExpIngressi, expInRows(), [](ClientDataSet& e, int n) {
            e.FieldByName(u"_ID"_s).SetAsInteger(n);
            e.FieldByName(u"_Nome"_s).SetAsString(u"Expansion %1"_s.arg(n));
            e.FieldByName(u"_Enable"_s).SetAsBoolean(false);
        });
        fill(dm->CDSet_Tastiere, model == 3 || model >= 6 ? 8 : 4, [](ClientDataSet& k, int n) {
            k.FieldByName(u"_ID"_s).SetAsInteger(n);
            k.FieldByName(u"_Nome"_s).SetAsString(u"Teclado %1"_s.arg(n));
            k.FieldByName(u"_M1"_s).SetAsString(ZoneTypeNames().at(0));
            k.FieldByName(u"_M2"_s).SetAsString(ZoneTypeNames().at(0));
        });
        fill(dm->CDSet_Utenti, model == 3 || model >= 6 ? 64 : 32, [](ClientDataSet& u, int n) {
            u.FieldByName(u"_ID"_s).SetAsInteger(n);
            u.FieldByName(u"_Nome"_s).SetAsString(u"USUARIO N°%1"_s.arg(n));
        });
    }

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

#include "support/installationbench.h"

#include "data/database.h"
#include "data/models.h"

using namespace Qt::StringLiterals;

namespace kestrova::test {

namespace {

QString valueText(const ClientDataSet& ds, int index, const FieldDef& field, int fieldIndex)
{
    const QVariant value = ds.valueAt(index, fieldIndex);
    if (field.kind == FieldKind::Boolean)
        return value.toBool() ? u"true"_s : u"false"_s;
    if (field.kind == FieldKind::Integer)
        return QString::number(value.toInt());
    return value.toString();
}

void walk(DataModule& dm, const QString& parent, const QString& path, QMap<QString, QString>& out)
{
    for (const DataSetDef& def : dm.database().schema()) {
        if (def.parent != parent || def.name == u"CDSet_Log")
            continue;
        ClientDataSet& ds = *dm.dataSet(def.name);
        out[path + def.name + u"#rows"_s] = QString::number(ds.RecordCount());
        for (int recNo = 1; recNo <= ds.RecordCount(); ++recNo) {
            ds.SetRecNo(recNo);
            const QString row = path + def.name + u'[' + QString::number(recNo) + u']';
            for (size_t f = 0; f < def.fields.size(); ++f) {
                if (def.fields[f].kind != FieldKind::DataSet)
                    out[row + u'.' + def.fields[f].name] =
                        valueText(ds, recNo - 1, def.fields[f], int(f));
            }
            walk(dm, def.name, row + u'/', out);
        }
        if (ds.RecordCount() > 0)
            ds.SetRecNo(1);
    }
}

} // namespace

QMap<QString, QString> everyField(DataModule& dm)
{
    QMap<QString, QString> out;
    ClientDataSet& master = *dm.master();
    const DataSetDef& def = master.def();
    for (size_t f = 0; f < def.fields.size(); ++f) {
        if (def.fields[f].kind != FieldKind::DataSet)
            out[def.name + u'.' + def.fields[f].name] =
                valueText(master, master.RecNo() - 1, def.fields[f], int(f));
    }
    walk(dm, def.name, QString(), out);
    return out;
}

InstallationBench::InstallationBench(int model)
    : data(
          dm, [this] { return dm.GetSystemType(); },
          [](int index) { return ModelNames().value(index); }),
      model(model)
{
    m_previous = setMessageHandler([this](const MessageRequest& request) {
        messages.append(request);
        return MsgResult::Ok;
    });
    ok = dir.isValid() && dm.database().create(dir.filePath(QStringLiteral("bench.cds")));
    if (ok) {
        dm.DatabaseFileName = dir.filePath(QStringLiteral("bench.cds"));
        dm.CDSet_Kestrova->Open();
        ok = addInstallation();
    }
}

InstallationBench::~InstallationBench()
{
    // Handlers form a stack: benches and recorders must end in the reverse order of their making,
    // or a handler of a destroyed object would be put back.
    setMessageHandler(m_previous);
}

bool InstallationBench::addInstallation()
{
    return dm.AddDataSet(model);
}

void InstallationBench::select(int recNo)
{
    dm.CDSet_Kestrova->SetRecNo(recNo);
}

void InstallationBench::set(ClientDataSet& dataSet, int recNo,
                            std::initializer_list<std::pair<const char*, QVariant>> values)
{
    dataSet.SetRecNo(recNo);
    dataSet.Edit();
    for (const auto& [field, value] : values)
        dataSet.FieldByName(QString::fromLatin1(field)).SetValue(value);
    dataSet.Post();
}

QVariant InstallationBench::get(ClientDataSet& dataSet, int recNo, const char* field)
{
    dataSet.SetRecNo(recNo);
    return dataSet.FieldByName(QString::fromLatin1(field)).Value();
}

QStringList InstallationBench::snapshot(ClientDataSet& dataSet)
{
    QStringList rows;
    const DataSetDef& def = dataSet.def();
    for (int index = 0; index < dataSet.RecordCount(); ++index) {
        QStringList fields;
        for (size_t f = 0; f < def.fields.size(); ++f) {
            if (def.fields[f].kind == FieldKind::DataSet)
                continue;
            // A field with no value reads as 0, false or the empty text.
            const QVariant value = dataSet.valueAt(index, int(f));
            // An integer without a value would give an empty text here; going through toInt makes
            // it "0", the same as a stored 0.
            QString text = value.toString();
            if (def.fields[f].kind == FieldKind::Boolean)
                text = value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
            else if (def.fields[f].kind == FieldKind::Integer)
                text = QString::number(value.toInt());
            fields.append(def.fields[f].name + u'=' + text);
        }
        rows.append(fields.join(u'|'));
    }
    return rows;
}

QStringList InstallationBench::listSnapshot(ClientDataSet& parents, ClientDataSet& lists)
{
    QStringList rows;
    const int recNo = parents.RecNo();
    for (int parent = 1; parent <= parents.RecordCount(); ++parent) {
        // Moving the parent is what switches the nested rows, hence the saved record number put
        // back at the end. Parents count from 1, rows from 0; a parent 3 without rows gives "3:".
        parents.SetRecNo(parent);
        QStringList ids;
        for (int index = 0; index < lists.RecordCount(); ++index)
            ids.append(
                lists.valueAt(index, lists.def().fieldIndex(QStringLiteral("_ID"))).toString());
        rows.append(parents.FieldByName(QStringLiteral("_ID")).AsString() + u':' + ids.join(u','));
    }
    parents.SetRecNo(recNo);
    return rows;
}

} // namespace kestrova::test

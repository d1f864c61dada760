#pragma once

#include <QObject>
#include <QString>

namespace kestrova {

class ClientDataSet;

// Tells bound views when the data, the current record or the state of a dataset changes.
// Silent while the dataset's controls are disabled.
class DataSource : public QObject {
    Q_OBJECT
public:
    DataSource(const QString& name, ClientDataSet* dataSet, QObject* parent = nullptr);
    ClientDataSet* DataSet() const { return dataSet_; }
    QString name() const { return name_; }

signals:
    void dataChanged();
    void recordChanged();
    void stateChanged();
    void fieldChanged(int fieldIndex);

private:
    QString name_;
    ClientDataSet* dataSet_;
};

} // namespace kestrova

/*
 * Passes the dataset's change signals on unchanged as its own, so views can connect to the source
 * alone; with a null dataset nothing is connected and it stays silent.
 */
#include "data/datasource.h"

#include "data/clientdataset.h"

namespace kestrova {

DataSource::DataSource(const QString& name, ClientDataSet* dataSet, QObject* parent)
    : QObject(parent), name_(name), dataSet_(dataSet)
{
    if (!dataSet_)
        return;
    connect(dataSet_, &ClientDataSet::dataChanged, this, &DataSource::dataChanged);
    connect(dataSet_, &ClientDataSet::recordChanged, this, &DataSource::recordChanged);
    connect(dataSet_, &ClientDataSet::stateChanged, this, &DataSource::stateChanged);
    connect(dataSet_, &ClientDataSet::fieldChanged, this, &DataSource::fieldChanged);
}

} // namespace kestrova

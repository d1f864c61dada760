#include "data/datamodule.h"
#include "data/models.h"

namespace kestrova {

using namespace Qt::StringLiterals;

int DataModule::GetSystemType() const
{
    ClientDataSet* master = CDSet_Kestrova;
    if (master == nullptr || !master->Active())
        return 0;
    if (master->IsEmpty() && master->state() != ClientDataSet::State::Insert)
        return 0;
    return modelIndexOf(master->FieldByName(u"_TipoCentrale"_s).AsString());
}

void DataModule::SelectSystem(int modelIndex)
{
    if (modelIndex < 1 || modelIndex > 7)
        return;
    const int radio868 = Limits.Radio868Rows;
    Limits = ModelLimits::forModel(modelIndex);
    // TA1 keeps the 868 MHz slot count it had (it is the same for every model).
    if (modelIndex == 1)
        Limits.Radio868Rows = radio868;
}

bool DataModule::canUserInsert(const ClientDataSet& dataSet) const
{
    return kestrova::canUserInsert(Limits, dataSet);
}

} // namespace kestrova

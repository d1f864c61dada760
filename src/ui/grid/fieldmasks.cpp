#include "ui/grid/fieldmasks.h"

#include "data/schema.h"
#include "lang/localetexts.h"

#include <array>

namespace kestrova {

namespace {

struct DroppedMask {
    QStringView dataSet;
    QStringView field;
};

constexpr std::array droppedMasks{
    DroppedMask{u"CDSet_Kestrova", u"_Net_UserName"},
    DroppedMask{u"CDSet_Kestrova", u"_Net_PSW"},
    DroppedMask{u"CDSet_Kestrova", u"_NomeSistema"},
    DroppedMask{u"CDSet_Messaggi", u"_Messaggio"},
    // Its mask asks for 16 letters or digits, which no device name has; the wireless page
    // checks the name itself.
    DroppedMask{u"CDSet_DeviceRadio800", u"_Nome"},
};

} // namespace

bool editMaskDropped(const QString& dataSet, const QString& field)
{
    for (const DroppedMask& d : droppedMasks) {
        if (d.dataSet == dataSet && d.field == field)
            return true;
    }
    return false;
}

EditMask editorMask(const DataSetDef& dataSet, const QString& field)
{
    const FieldDef* f = dataSet.field(field);
    if (!f || f->editMask.isEmpty() || editMaskDropped(dataSet.name, field))
        return {};
    return EditMask(f->editMask, SystemTimeSeparator(), SystemDateSeparator());
}

} // namespace kestrova

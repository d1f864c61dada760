#include "ui/pages/pageregistry.h"

#include "data/tdm.h"
#include "ui/pages/wireless/wirelesspage.h"
#include "ui/pages/zones/zonespage.h"

#include <stdexcept>

namespace kestrova {

namespace {

template <class Page> ConfigPage* make(TDM& dm, PageHost& host)
{
    return new Page(dm, host);
}

} // namespace

const QList<PageEntry>& pageRegistry()
{
    using P = MainPage;
    static const QList<PageEntry> rows{
        {P::Users, 0, 0, {}},
        {P::Zones, 1, 1,
         [](TDM& dm, PageHost& host) -> ConfigPage* {
             if (!dm.DataSource_Ingressi || !dm.DataSource_Adattamento)
                 return nullptr;
             return make<ZonesPage>(dm, host);
         }},
        {P::Outputs, 2, 2, {}},
        {P::Peripherals, 3, 3, {}},
        {P::Phones, 4, 4, {}},
        {P::OtherParameters, 5, 5, {}},
        {P::Partitions, 6, 6, {}},
        {P::Groups, 7, 7, {}},
        {P::Wireless, 8, 8,
         [](TDM& dm, PageHost& host) -> ConfigPage* {
             if (!dm.DataSource_DeviceRadio || !dm.DataSource_DeviceRadio800)
                 return nullptr;
             return make<WirelessPage>(dm, host);
         }},
        {P::SystemEvents, 9, 9, {}},
        {P::ContactId, 10, 10, {}},
        {P::Timers, 11, 11, {}},
        {P::ArmingLock, 12, 12, {}},
        {P::Test, -1, -1, {}},
        {P::Pstn, 14, 14, {}},
        {P::EventLog, -1, -1, {}},
        {P::Network, 16, 16, {}},
        {P::Text, 17, 17, {}},
        {P::Priority, 18, 18, {}},
    };
    return rows;
}

const PageEntry& pageEntry(MainPage page)
{
    const QList<PageEntry>& rows = pageRegistry();
    const int index = pageIndex(page);
    if (index < 0 || index >= rows.size() || rows.at(index).page != page)
        throw std::out_of_range("page registry out of order");
    return rows.at(index);
}

} // namespace kestrova

#include "ui/pages/pageregistry.h"

#include "data/datamodule.h"
#include "ui/pages/armlock/armlockpage.h"
#include "ui/pages/contactid/contactidpage.h"
#include "ui/pages/eventlog/eventlogpage.h"
#include "ui/pages/groups/groupspage.h"
#include "ui/pages/network/networkpage.h"
#include "ui/pages/otherparams/otherparamspage.h"
#include "ui/pages/outputs/outputspage.h"
#include "ui/pages/partitions/partitionspage.h"
#include "ui/pages/peripherals/peripheralspage.h"
#include "ui/pages/phones/phonespage.h"
#include "ui/pages/priority/prioritypage.h"
#include "ui/pages/pstn/pstnpage.h"
#include "ui/pages/systemevents/systemeventspage.h"
#include "ui/pages/test/testpage.h"
#include "ui/pages/text/textpage.h"
#include "ui/pages/timers/timerspage.h"
#include "ui/pages/users/userspage.h"
#include "ui/pages/wireless/wirelesspage.h"
#include "ui/pages/zones/zonespage.h"

#include <stdexcept>

namespace kestrova {

namespace {

template <class Page> ConfigPage* make(DataModule& dm, PageHost& host)
{
    return new Page(dm, host);
}

// The parameter pages edit the installation record and its general parameters.
template <class Page> ConfigPage* makeParameters(DataModule& dm, PageHost& host)
{
    if (!dm.DataSource_Kestrova || !dm.DataSource_ParVari)
        return nullptr;
    return make<Page>(dm, host);
}

} // namespace

const QList<PageEntry>& pageRegistry()
{
    using P = MainPage;
    static const QList<PageEntry> rows{
        {P::Users, 0, 0, make<UsersPage>},
        {P::Zones, 1, 1,
         [](DataModule& dm, PageHost& host) -> ConfigPage* {
             if (!dm.DataSource_Ingressi || !dm.DataSource_Adattamento)
                 return nullptr;
             return make<ZonesPage>(dm, host);
         }},
        {P::Outputs, 2, 2, make<OutputsPage>},
        {P::Peripherals, 3, 3,
         [](DataModule& dm, PageHost& host) -> ConfigPage* {
             for (DataSource* s :
                  {dm.DataSource_ExpIngressi, dm.DataSource_ExpUscite, dm.DataSource_ExpRadio,
                   dm.DataSource_ExpGSM, dm.DataSource_ExpIP, dm.DataSource_Tastiere,
                   dm.DataSource_Prese, dm.DataSource_Leds}) {
                 if (!s)
                     return nullptr;
             }
             return make<PeripheralsPage>(dm, host);
         }},
        {P::Phones, 4, 4,
         [](DataModule& dm, PageHost& host) -> ConfigPage* {
             if (!dm.DataSource_Phone)
                 return nullptr;
             return make<PhonesPage>(dm, host);
         }},
        {P::OtherParameters, 5, 5, makeParameters<OtherParametersPage>},
        {P::Partitions, 6, 6, make<PartitionsPage>},
        {P::Groups, 7, 7, make<GroupsPage>},
        {P::Wireless, 8, 8,
         [](DataModule& dm, PageHost& host) -> ConfigPage* {
             if (!dm.DataSource_DeviceRadio || !dm.DataSource_DeviceRadio800)
                 return nullptr;
             return make<WirelessPage>(dm, host);
         }},
        {P::SystemEvents, 9, 9,
         [](DataModule& dm, PageHost& host) -> ConfigPage* {
             if (!dm.DataSource_Eventi_Sistema)
                 return nullptr;
             return make<SystemEventsPage>(dm, host);
         }},
        {P::ContactId, 10, 10,
         [](DataModule& dm, PageHost& host) -> ConfigPage* {
             if (!dm.DataSource_ContactID || !dm.DataSource_ContactID_Eventi ||
                 !dm.DataSource_Utenti || !dm.DataSource_Ingressi || !dm.DataSource_FPT)
                 return nullptr;
             return make<ContactIdPage>(dm, host);
         }},
        {P::Timers, 11, 11,
         [](DataModule& dm, PageHost& host) -> ConfigPage* {
             if (!dm.DataSource_Time_Day || !dm.DataSource_Time_Timers ||
                 !dm.DataSource_Time_Esclusione_Data || !dm.DataSource_Time_Utenti ||
                 !dm.DataSource_Time_Parziali || !dm.DataSource_Time_Uscite)
                 return nullptr;
             return make<TimersPage>(dm, host);
         }},
        {P::ArmingLock, 12, 12, makeParameters<ArmingLockPage>},
        {P::Test, -1, -1, make<TestPage>, PageKind::LiveView},
        {P::Pstn, 14, 14, makeParameters<PstnPage>, PageKind::Section, true},
        {P::EventLog, -1, -1,
         [](DataModule& dm, PageHost& host) -> ConfigPage* {
             return dm.CDSet_Log ? make<EventLogPage>(dm, host) : nullptr;
         },
         PageKind::NoExchange},
        {P::Network, 16, 16, makeParameters<NetworkPage>},
        {P::Text, 17, 17,
         [](DataModule& dm, PageHost& host) -> ConfigPage* {
             return dm.DataSource_Messaggi ? make<TextPage>(dm, host) : nullptr;
         }},
        {P::Priority, 18, 18, makeParameters<PriorityPage>},
    };
    return rows;
}

const PageEntry& pageEntry(MainPage page)
{
    const QList<PageEntry>& rows = pageRegistry();
    const int index = pageIndex(page);
    // Catches a table that no longer matches the page order. If EventLog's row were removed, index
    // 16 would hold Text, and asking for Network would throw instead of opening the wrong page.
    // The range test comes first because at() needs a valid index.
    if (index < 0 || index >= rows.size() || rows.at(index).page != page)
        throw std::out_of_range("page registry out of order");
    return rows.at(index);
}

} // namespace kestrova

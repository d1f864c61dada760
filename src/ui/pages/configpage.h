#pragma once

// What every page of the main window offers the window, and what it may ask of it. The window
// creates its pages from the page registry and never looks inside one.

#include <QWidget>

namespace kestrova {

class LinkState;
class DataModule;
struct PanelStatusRecord;

// The pages of the main page control; the value is the page's tab index.
enum class MainPage : int {
    Users = 0,
    Zones = 1,
    Outputs = 2,
    Peripherals = 3,
    Phones = 4,
    OtherParameters = 5,
    Partitions = 6,
    Groups = 7,
    Wireless = 8,
    SystemEvents = 9,
    ContactId = 10,
    Timers = 11,
    ArmingLock = 12,
    Test = 13,
    Pstn = 14,
    EventLog = 15,
    Network = 16,
    Text = 17,
    Priority = 18,
};

constexpr int mainPageCount = 19;

constexpr int pageIndex(MainPage page)
{
    return static_cast<int>(page);
}

// What a page may ask of the window that hosts it.
class PageHost {
public:
    virtual ~PageHost() = default;
    // The link flags (ExchangeBusy, SessionOpen, MessagesSynced).
    virtual LinkState& link() const = 0;
    // Brings `page` to the front of the main page control.
    virtual void showPage(MainPage page) = 0;
    // The panel model of the current installation (ModelIndex 0..7).
    virtual int modelIndex() const = 0;
};

class ConfigPage : public QWidget {
    Q_OBJECT
public:
    ConfigPage(DataModule& dm, PageHost& host, QWidget* parent = nullptr);
    ~ConfigPage() override;

    DataModule& dm() const { return dm_; }
    PageHost& host() const { return host_; }

    // An installation was opened (the per-model layout has been applied).
    virtual void modelChanged(int modelIndex);
    // The page became the visible one.
    virtual void pageShown();
    // Before an exchange: open editors and text typed into bound edits are dropped without
    // being committed, so nothing stale overwrites what the panel sends.
    virtual void closeEditors();
    // Once a second while the page is the visible one.
    virtual void tick();
    // A refresh of the live view.
    virtual void liveStatus(const PanelStatusRecord& status);
    // A command list ended (`ok`: it reached its end).
    virtual void exchangeFinished(int list, bool ok);

    // The add and remove actions of the association grids.
    virtual bool canAddAssociation() const;
    virtual bool canRemoveAssociation() const;
    virtual void addAssociation();
    virtual void removeAssociation();

signals:
    // The answers of canAddAssociation/canRemoveAssociation may have changed.
    void associationStateChanged();

private:
    DataModule& dm_;
    PageHost& host_;
};

// Drops every open grid editor and pending bound-edit text under `root` without committing.
void closeEditorsUnder(QWidget* root);

} // namespace kestrova

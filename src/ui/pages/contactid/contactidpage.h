#pragma once

// The Contact ID page: the receivers' phone book with each main receiver's report format
// (CDSet_ContactID), the event code and receivers of every system and zone event
// (CDSet_ContactID_Eventi), and the 4+2 report codes of users, zones and system reports, on
// the sub-pages of PageControl_FPT, with the network and system parameter panels.

#include "ui/pages/configpage.h"

#include <QStringList>

class QGroupBox;
class QTabWidget;
class QValidator;

namespace kestrova {

class GridView;

class ContactIdPage : public ConfigPage {
    Q_OBJECT
public:
    ContactIdPage(DataModule& dm, PageHost& host, QWidget* parent = nullptr);

    void modelChanged(int modelIndex) override;

    // Event rows a panel does not report (by record number): the siren, GSM-absent, event-log
    // reset and general reset events, and the telephone line on the VM-G.
    static bool eventAvailable(int modelIndex, int recNo);
    // Only the main receivers (rows 1, 3, 5, 7) choose a report format.
    static bool choosesFormat(int recNo) { return recNo % 2 == 1; }
    // "00" .. "FF".
    static const QStringList& hexCodes();
    // "100" .. "999".
    static const QStringList& eventCodes();

    QTabWidget* PageControl_FPT = nullptr;
    QWidget* TabSheet33 = nullptr;         // receivers
    QWidget* TabSheet34 = nullptr;         // events
    QWidget* TabSheet35 = nullptr;         // 4+2 codes
    QWidget* TabSheetCidNetwork = nullptr; // "PARAMETROS DE RED", a parameter panel
    QWidget* TabSheetCidSystem = nullptr;  // "PARAMETROS DEL SISTEMA", a parameter panel
    GridView* DBGrid30 = nullptr;
    GridView* DBGrid31 = nullptr;
    GridView* DBGrid39 = nullptr;
    GridView* DBGrid2 = nullptr;
    GridView* DBGrid40 = nullptr;
    QGroupBox* GroupBox22 = nullptr;
    QGroupBox* GroupBox16 = nullptr;
    QGroupBox* GroupBox25 = nullptr;

    QList<GridView*> grids() const;
};

// What an event code may hold as typed: one to three digits.
QValidator* eventCodeValidator(QObject* parent);
// What an account code may hold as typed: up to four of 0-9, A-F and "+" (upper case).
QValidator* accountCodeValidator(QObject* parent);

} // namespace kestrova

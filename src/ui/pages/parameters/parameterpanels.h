#pragma once

// The parameter panels: single-record settings of the current installation (its master row
// or its one row of general parameters) edited with plain bound controls. Every control is a
// row of one table: panel, group path, component name, label, field, kind, items and the
// field that enables it. One builder turns a panel's rows into group boxes and binders, so
// the pages and the sub-pages of other pages that show such controls only ask for a panel by
// name:
//
//   QWidget* panel = buildParameterPanel(dm, PhoneCallPanel, sheet);

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace kestrova {

class DataModule;

// Panel names.
inline const QString TamperPanel = QStringLiteral("TAMPER");
inline const QString SirenPanel = QStringLiteral("SIRENA");
inline const QString En50131Panel = QStringLiteral("EN50131");
inline const QString DialerPanel = QStringLiteral("DIALER");
inline const QString WirelessPanel = QStringLiteral("INALÁBRICO");
inline const QString ClockPanel = QStringLiteral("FECHA/HORA");
inline const QString ArmingLockPanel = QStringLiteral("BLOQUEO DEL ARMADO");
inline const QString PstnPanel = QStringLiteral("PSTN");
inline const QString NetworkPanel = QStringLiteral("CONFIGURACION DE RED");
inline const QString PriorityPanel = QStringLiteral("VECTORES DE PRIORIDAD");
inline const QString PhoneCallPanel = QStringLiteral("PARAMETROS DE LLAMADA");        // phone book
inline const QString ContactIdNetworkPanel = QStringLiteral("PARAMETROS DE RED");     // Contact ID
inline const QString ContactIdSystemPanel = QStringLiteral("PARAMETROS DEL SISTEMA"); // Contact ID
inline const QString TimerWarningPanel = QStringLiteral("ALERTA TIEMPO");             // timers

enum class ParamKind {
    OnOff,    // Boolean; the caption is the value, "ON" bold or "OFF" plain
    Check,    // Boolean with a fixed caption
    Combo,    // fixed items; a String field stores the item, an Integer field its number
    Radio,    // Integer: the chosen item's position
    Edit,     // text; the field's edit mask applies
    Password, // text shown as '*'
    Address,  // IPv4 address: four numbers 0..255, stored as "a.b.c.d"
    Clock,    // "Hora actual", the current time and the two pickers; bound to nothing
};

enum class ParamSource { Master, ParVari };

struct ParamControl {
    QString panel;
    QStringList group; // captions from the panel's outer group in; empty: on the panel itself
    QString name;      // component name
    QString label;     // a check box's or radio group's caption, else the label before it
    QString labelName; // component name of that label, where it has one
    ParamSource source = ParamSource::ParVari;
    QString field;
    ParamKind kind = ParamKind::OnOff;
    QStringList items; // combos and radio groups; empty: the component's listed items
    QString enabledBy; // a Boolean field of the same record that enables the control
    bool enabledWhenOn = true;
    int maxLength = 0; // text edits: fewer characters than the field holds
    int columns = 1;   // radio groups: items side by side
    bool hidden = false;
};

struct ParamGroup {
    QString panel;
    QStringList path;
    QString name; // component name; empty: named after its path
    bool hidden = false;
    int columns = 1; // the groups inside are laid out in this many columns
};

const QList<ParamControl>& parameterControls();
// The groups with a name, a hidden state or columns of their own; every other group of the
// controls is a plain captioned group with its inner groups in one column.
const QList<ParamGroup>& parameterGroups();
QStringList parameterPanelNames();

// The controls of `panelName`, bound to the current installation, in a widget of their own
// (a child of `parent`); null for an unknown panel.
QWidget* buildParameterPanel(DataModule& dm, const QString& panelName, QWidget* parent = nullptr);

// The clock of the date/time panel, once a second: the time label shows `now`; while
// "Hora actual" is checked the pickers follow it.
void tickParameterClock(QWidget* root, const QDateTime& now);

} // namespace kestrova

#pragma once

// Field binders: one plain widget bound to one field of a data source's current record. A
// binder refreshes its widget whenever the record, its data or its state changes, with the
// widget's signals blocked; it writes (edit, set, post) only on the installer's own signals:
// an edit left after typing, an item picked, a box clicked, a radio button clicked. Enabling
// that depends on field values is a predicate, evaluated on every refresh.
//
//   bindCheck(ui.DBCheckBox9, *dm.DataSource_Kestrova, u"_IDC_RitardoRipristino"_s)
//       ->enabledWhen([&] { return dm.GetSystemType() != 0; });

#include "ui/grid/maskadapter.h"
#include "ui/grid/typedentry.h"

#include <QGroupBox>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;

namespace kestrova {

class ClientDataSet;
class DataSource;

// The widget property through which the per-model layout enables or disables a bound control;
// a binder never enables a control that the layout disabled.
inline constexpr char layoutEnabledProperty[] = "layoutEnabled";

class FieldBinder : public QObject {
    Q_OBJECT
public:
    FieldBinder(DataSource& source, const QString& field, QWidget* widget);

    ClientDataSet& dataSet() const;
    QString field() const { return field_; }
    QWidget* widget() const { return widget_; }

    FieldBinder* enabledWhen(std::function<bool()> predicate);
    // Also refresh when another source changes (the fields an enabling predicate reads).
    FieldBinder* refreshOn(DataSource& other);

    void refresh();
    // Forgets what the installer typed but did not write yet (before an exchange).
    virtual void discardPending() { refresh(); }
    // Writes what the installer typed but did not write yet (before the record is posted by
    // something that does not take the focus from the widget).
    virtual void commitPending() {}

protected:
    virtual void show() = 0; // the field's value into the widget (signals are blocked)
    bool hasRecord() const;
    QVariant value() const;
    QString text() const;
    // Edit, set, post on the current record; false when there is none or the write failed.
    bool write(const QVariant& value);

private:
    DataSource* source_;
    QString field_;
    QPointer<QWidget> widget_;
    std::function<bool()> enabled_;
};

// A line edit on a text or integer field; the field's edit mask (editorMask) applies unless
// another is given.
// The edit may hide what it holds (PasswordEchoOnEdit): the text written is what it showed while
// it was typed.
class EditBinder : public FieldBinder {
    Q_OBJECT
public:
    EditBinder(QLineEdit* edit, DataSource& source, const QString& field,
               std::optional<QString> maskOverride = std::nullopt);
    void discardPending() override;
    void commitPending() override { commit(); }

    // Names the field in the messages about what the edit refuses; `takes` says what it takes
    // (empty: the mask, the length and whether only Latin-1 is taken tell it).
    EditBinder* sayingRefusals(const QString& caption, const QString& takes = {});
    // A whole entry checked when the edit is left (refused: said, and the field keeps its
    // value); `shown` gives the edit's text for a stored one.
    EditBinder* checkingEntries(EntryCheck check,
                                std::function<QString(const QString&)> shown = {});

protected:
    void show() override;

private:
    void commit();
    bool pending() const; // typed and not written yet
    QString shownText() const;
    QLineEdit* edit_;
    EditMask mask_;
    QString typed_;       // the edit's shown text after the installer's last change
    bool edited_ = false; // a validator that changes the text clears isModified()
    QString caption_;
    EntryCheck entry_;
    std::function<QString(const QString&)> shown_;
};

// A combo of fixed items. A String field stores the item text; an Integer field the item's
// number, or its position where the items are not numbers (or when asked to).
class ComboBinder : public FieldBinder {
    Q_OBJECT
public:
    enum class Stores { Default, Text, Number, Position };
    ComboBinder(QComboBox* combo, DataSource& source, const QString& field,
                const QStringList& items, Stores stores = Stores::Default);

protected:
    void show() override;

private:
    void commit(int index);
    QComboBox* combo_;
    QStringList items_;
    Stores stores_;
};

// A check box on a Boolean field.
class CheckBinder : public FieldBinder {
    Q_OBJECT
public:
    CheckBinder(QCheckBox* box, DataSource& source, const QString& field);

protected:
    void show() override;
    QCheckBox* box_;
};

// The ON/OFF box: a check box whose caption is the value, "ON" in bold or "OFF" in plain.
class OnOffBinder : public CheckBinder {
    Q_OBJECT
public:
    OnOffBinder(QCheckBox* box, DataSource& source, const QString& field);

protected:
    void show() override;
};

// A group of radio buttons; the Integer field stores the chosen item's position.
class RadioGroupBox : public QGroupBox {
    Q_OBJECT
public:
    RadioGroupBox(const QString& name, const QString& caption, const QStringList& items,
                  int columns = 1, QWidget* parent = nullptr);
    QButtonGroup* buttons() const { return buttons_; }
    int itemIndex() const; // -1: none
    void setItemIndex(int index);

private:
    QButtonGroup* buttons_;
};

class RadioGroupBinder : public FieldBinder {
    Q_OBJECT
public:
    RadioGroupBinder(RadioGroupBox* group, DataSource& source, const QString& field);

protected:
    void show() override;

private:
    RadioGroupBox* group_;
};

// Shorthands; each binder is a child of its widget and shows the current value at once.
EditBinder* bindEdit(QLineEdit* edit, DataSource& source, const QString& field);
ComboBinder* bindCombo(QComboBox* combo, DataSource& source, const QString& field,
                       const QStringList& items,
                       ComboBinder::Stores stores = ComboBinder::Stores::Default);
CheckBinder* bindCheck(QCheckBox* box, DataSource& source, const QString& field);
OnOffBinder* bindOnOff(QCheckBox* box, DataSource& source, const QString& field);
RadioGroupBinder* bindRadioGroup(RadioGroupBox* group, DataSource& source, const QString& field);

} // namespace kestrova

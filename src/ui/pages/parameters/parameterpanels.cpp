#include "ui/pages/parameters/parameterpanels.h"

#include "data/clientdataset.h"
#include "data/datamodule.h"
#include "data/datasource.h"
#include "lang/controlitems.h"
#include "ui/grid/binders.h"
#include "ui/grid/latin1validator.h"
#include "ui/grid/typedentry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace kestrova {

namespace {

// Null is the normal answer for a group without special settings; nodeFor() then falls back to a
// visible box, one column and a name made from the path. The pointer refers into the shared table.
const ParamGroup* groupRow(const QString& panel, const QStringList& path)
{
    for (const ParamGroup& g : parameterGroups()) {
        if (g.panel == panel && g.path == path)
            return &g;
    }
    return nullptr;
}

// A group box (or the panel itself) filling its content in table order: runs of controls in
// a label | control grid, runs of inner groups in a grid of the group's columns.
class Node {
public:
    // `root`: the panel itself, where controls keep their own width.
    Node(QWidget* box, int columns, bool root = false)
        : box_(box), columns_(std::max(1, columns)), root_(root)
    {
        layout_ = new QVBoxLayout(box);
        layout_->setContentsMargins(6, 6, 6, 6);
        layout_->setSpacing(4);
    }
    QWidget* box() const { return box_; }

    // Controls fill the current grid until addGroup() clears controls_; the next control then
    // opens a fresh grid below the groups, which keeps the two kinds in table order.
    void addControl(QLabel* label, QWidget* control)
    {
        if (!controls_) {
            controls_ = new QGridLayout;
            controls_->setHorizontalSpacing(8);
            // On the panel itself the spare width goes to the empty column 2, so controls stay
            // narrow; in a group it goes to the control's column.
            controls_->setColumnStretch(root_ ? 2 : 1, 1);
            layout_->addLayout(controls_);
            groups_ = nullptr;
            flowed_ = 0;
        }
        // With two columns, the third unlabelled control has flowed_ 2 and lands at row 1, column
        // 0.
        if (!label && columns_ > 1 && !root_) {
            // Side by side, as the group lays out its inner groups.
            controls_->addWidget(control, flowed_ / columns_, flowed_ % columns_, Qt::AlignTop);
            controls_->setColumnStretch(flowed_ % columns_, 1);
            ++flowed_;
            return;
        }
        const int row = controls_->rowCount();
        if (label) {
            controls_->addWidget(label, row, 0);
            controls_->addWidget(control, row, 1);
        } else {
            controls_->addWidget(control, row, 0, 1, 2);
        }
    }
    // A group that is never shown shares the next group's cell, so it leaves no gap.
    void addGroup(QWidget* group, bool neverShown)
    {
        if (!groups_) {
            groups_ = new QGridLayout;
            groups_->setSpacing(6);
            layout_->addLayout(groups_);
            controls_ = nullptr;
            placed_ = 0;
        }
        groups_->addWidget(group, placed_ / columns_, placed_ % columns_, Qt::AlignTop);
        if (!neverShown)
            ++placed_;
    }
    // Takes up the leftover height so the content stays at the top; anything added afterwards
    // would end up below the stretch.
    void finish() { layout_->addStretch(1); }

private:
    QWidget* box_;
    int columns_;
    bool root_;
    QVBoxLayout* layout_;
    QGridLayout* controls_ = nullptr;
    QGridLayout* groups_ = nullptr;
    int placed_ = 0;
    int flowed_ = 0;
};

class PanelBuilder {
public:
    PanelBuilder(DataModule& dm, const QString& panel, QWidget* root) : dm_(dm), panel_(panel)
    {
        nodes_.push_back({QStringList(), std::make_unique<Node>(root, 3, true)});
    }

    void add(const ParamControl& c)
    {
        Node& node = nodeFor(c.group);
        QWidget* parent = node.box();
        QLabel* label = nullptr;
        // These kinds show the caption themselves. OnOff is left out because its own text is the
        // ON/OFF value, so its caption needs a separate label.
        const bool captioned =
            c.kind == ParamKind::Check || c.kind == ParamKind::Radio || c.kind == ParamKind::Clock;
        if (!c.label.isEmpty() && !captioned) {
            label = new QLabel(c.label, parent);
            if (!c.labelName.isEmpty())
                label->setObjectName(c.labelName);
        }
        QWidget* control = build(c, parent);
        if (!control)
            return;
        node.addControl(label, control);
        // A hidden control is still built and bound; its label has to be hidden with it.
        if (c.hidden) {
            control->hide();
            if (label)
                label->hide();
        }
    }

    void finish()
    {
        for (auto& [path, node] : nodes_)
            node->finish();
    }

private:
    DataSource& sourceOf(const ParamControl& c) const
    {
        // Both dereferences rely on buildParameterPanel() having checked the pointers.
        return c.source == ParamSource::Master ? *dm_.DataSource_Kestrova : *dm_.DataSource_ParVari;
    }

    Node& nodeFor(const QStringList& path)
    {
        for (auto& [p, node] : nodes_) {
            if (p == path)
                return *node;
        }
        // Outer groups are made first: for the path A, B this call creates A inside the root, then
        // B goes into A. The reference stays valid across push_back() because the vector holds the
        // Nodes through unique_ptr.
        Node& parent = nodeFor(path.mid(0, path.size() - 1));
        const ParamGroup* row = groupRow(panel_, path);
        auto* box = new QGroupBox(path.last(), parent.box());
        QString name = row && !row->name.isEmpty() ? row->name : path.join(u'.');
        box->setObjectName(name);
        const bool hidden = row && row->hidden;
        parent.addGroup(box, hidden);
        if (hidden)
            box->hide();
        nodes_.push_back({path, std::make_unique<Node>(box, row ? row->columns : 1)});
        return *nodes_.back().second;
    }

    // The enabling field's value on the control's record.
    static std::function<bool()> enabling(DataSource& source, const ParamControl& c)
    {
        const QString field = c.enabledBy;
        const bool whenOn = c.enabledWhenOn;
        // The source is captured by reference and must outlive the binder that keeps this
        // function. With no open data set, no record or no such field the control is disabled,
        // even when enabledWhenOn is false. Otherwise the field has to equal enabledWhenOn: with
        // false, a field value of false enables the control and true disables it.
        return [&source, field, whenOn] {
            ClientDataSet* ds = source.DataSet();
            if (!ds || !ds->Active() || ds->RecordCount() == 0)
                return false;
            const Field f = ds->FindField(field);
            return f.isValid() && f.AsBoolean() == whenOn;
        };
    }

    QWidget* build(const ParamControl& c, QWidget* parent)
    {
        DataSource& source = sourceOf(c);
        FieldBinder* binder = nullptr;
        QWidget* control = nullptr;
        switch (c.kind) {
        case ParamKind::OnOff:
        case ParamKind::Check: {
            auto* box = new QCheckBox(c.kind == ParamKind::OnOff ? u"OFF"_s : c.label, parent);
            box->setObjectName(c.name);
            control = box;
            binder = c.kind == ParamKind::OnOff
                         ? static_cast<FieldBinder*>(bindOnOff(box, source, c.field))
                         : bindCheck(box, source, c.field);
            break;
        }
        case ParamKind::Combo: {
            auto* combo = new QComboBox(parent);
            combo->setObjectName(c.name);
            combo->setMaxVisibleItems(16);
            combo->setMinimumWidth(70);
            control = combo;
            binder =
                bindCombo(combo, source, c.field, c.items.isEmpty() ? comboItems(c.name) : c.items);
            break;
        }
        case ParamKind::Radio: {
            QStringList items = c.items;
            if (items.isEmpty()) {
                if (const auto listed = radioGroupItems(c.name))
                    items = listed->items;
            }
            auto* group = new RadioGroupBox(c.name, c.label, items, c.columns, parent);
            control = group;
            binder = bindRadioGroup(group, source, c.field);
            break;
        }
        case ParamKind::Edit:
        case ParamKind::Password:
        case ParamKind::Address: {
            auto* edit = new QLineEdit(parent);
            edit->setObjectName(c.name);
            if (c.kind == ParamKind::Password)
                edit->setEchoMode(QLineEdit::Password);
            const bool address = c.kind == ParamKind::Address;
            // An address is typed plain: the field's blank-padded mask would store its blanks.
            auto* bound = new EditBinder(
                edit, source, c.field, address ? std::optional<QString>(QString()) : std::nullopt);
            if (address) {
                edit->setMaxLength(15);
                edit->setValidator(ipv4Validator(edit));
                bound->checkingEntries(ipv4Entry(), [](const QString& stored) {
                    return plainIPv4(stored).value_or(stored);
                });
                bound->sayingRefusals(caption(c), ipv4Takes);
            } else if (edit->inputMask().isEmpty()) {
                // Free text travels as 8-bit characters.
                if (c.maxLength > 0 && (edit->maxLength() <= 0 || c.maxLength < edit->maxLength()))
                    edit->setMaxLength(c.maxLength);
                edit->setValidator(new Latin1Validator(edit->maxLength(), edit));
                bound->sayingRefusals(caption(c));
            } else {
                // A mask's digits and letters are Latin-1 ones too.
                edit->setValidator(new Latin1Validator(0, edit));
                bound->sayingRefusals(caption(c));
            }
            control = edit;
            binder = bound;
            break;
        }
        case ParamKind::Clock: return buildClock(c, parent);
        }
        if (binder && !c.enabledBy.isEmpty())
            binder->enabledWhen(enabling(source, c));
        return control;
    }

    // How a message names the control's field: its label, else its group.
    static QString caption(const ParamControl& c)
    {
        QString label = c.label.trimmed();
        while (label.endsWith(u':'))
            label.chop(1);
        return label.isEmpty() && !c.group.isEmpty() ? c.group.last() : label;
    }

    static QWidget* buildClock(const ParamControl& c, QWidget* parent)
    {
        auto* clock = new QWidget(parent);
        auto* grid = new QGridLayout(clock);
        grid->setContentsMargins(0, 0, 0, 0);
        auto* current = new QCheckBox(c.label, clock);
        // tickParameterClock() looks for this box as CheckBox1, so the row's name must be that for
        // the pickers to follow the time.
        current->setObjectName(c.name);
        current->setChecked(true);
        auto* time = new QLabel(clock);
        time->setObjectName(u"Label2"_s);
        QFont bold = time->font();
        bold.setBold(true);
        time->setFont(bold);
        const QDateTime now = QDateTime::currentDateTime();
        auto* date = new QDateEdit(now.date(), clock);
        date->setObjectName(u"Data"_s);
        date->setDisplayFormat(QLocale::system().dateFormat(QLocale::LongFormat));
        date->setCalendarPopup(true);
        auto* ora = new QTimeEdit(now.time(), clock);
        ora->setObjectName(u"ora"_s);
        ora->setDisplayFormat(u"HH:mm:ss"_s);
        grid->addWidget(current, 0, 0);
        grid->addWidget(time, 0, 1);
        grid->addWidget(date, 1, 0, 1, 2);
        grid->addWidget(ora, 2, 0, 1, 2);
        return clock;
    }

    DataModule& dm_;
    QString panel_;
    std::vector<std::pair<QStringList, std::unique_ptr<Node>>> nodes_;
};

} // namespace

QWidget* buildParameterPanel(DataModule& dm, const QString& panelName, QWidget* parent)
{
    if (!dm.DataSource_Kestrova || !dm.DataSource_ParVari)
        return nullptr;
    QList<const ParamControl*> rows;
    for (const ParamControl& c : parameterControls()) {
        if (c.panel == panelName)
            rows.append(&c);
    }
    if (rows.isEmpty())
        return nullptr;
    auto* panel = new QWidget(parent);
    panel->setObjectName(panelName);
    PanelBuilder builder(dm, panelName, panel);
    for (const ParamControl* c : rows)
        builder.add(*c);
    builder.finish();
    return panel;
}

void tickParameterClock(QWidget* root, const QDateTime& now)
{
    if (!root)
        return;
    // Once the box is unticked the pickers keep the values they have, while the label below goes
    // on running.
    auto* current = root->findChild<QCheckBox*>(u"CheckBox1"_s);
    if (current && current->isChecked()) {
        if (auto* date = root->findChild<QDateEdit*>(u"Data"_s))
            date->setDate(now.date());
        if (auto* time = root->findChild<QTimeEdit*>(u"ora"_s))
            time->setTime(now.time());
    }
    if (auto* label = root->findChild<QLabel*>(u"Label2"_s)) {
        QString format = QLocale::system().timeFormat(QLocale::LongFormat);
        // Drops the time zone mark and the gap it leaves: "h:mm:ss AP t" ends up as "h:mm:ss AP"
        // once trimmed, and "H:mm:ss t AP" as "H:mm:ss AP".
        format.remove(u't').replace(u"  "_s, u" "_s);
        label->setText(QLocale::system().toString(now.time(), format.trimmed()));
    }
}

} // namespace kestrova

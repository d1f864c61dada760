#include "ui/grid/binders.h"

#include "data/clientdataset.h"
#include "data/datasource.h"
#include "data/fieldvalue.h"
#include "lang/localetexts.h"
#include "lang/vocabulary.h"
#include "ui/grid/editors.h"
#include "ui/grid/fieldmasks.h"
#include "ui/grid/latin1validator.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <exception>

namespace kestrova {

// The widget becomes the binder's parent and deletes it. The source is kept as a plain pointer and
// must outlive the binder's use of it.
FieldBinder::FieldBinder(DataSource& source, const QString& field, QWidget* widget)
    : QObject(widget), source_(&source), field_(field), widget_(widget)
{
    connect(source_, &DataSource::dataChanged, this, &FieldBinder::refresh);
    connect(source_, &DataSource::recordChanged, this, &FieldBinder::refresh);
    connect(source_, &DataSource::stateChanged, this, &FieldBinder::refresh);
    connect(source_, &DataSource::fieldChanged, this, &FieldBinder::refresh);
}

ClientDataSet& FieldBinder::dataSet() const
{
    return *source_->DataSet();
}

FieldBinder* FieldBinder::enabledWhen(std::function<bool()> predicate)
{
    enabled_ = std::move(predicate);
    // Applies the predicate at once. It comes last in refresh()'s test, so it is asked only while
    // the layout allows the control and a record exists.
    refresh();
    return this;
}

FieldBinder* FieldBinder::refreshOn(DataSource& other)
{
    connect(&other, &DataSource::dataChanged, this, &FieldBinder::refresh);
    connect(&other, &DataSource::recordChanged, this, &FieldBinder::refresh);
    connect(&other, &DataSource::fieldChanged, this, &FieldBinder::refresh);
    return this;
}

bool FieldBinder::hasRecord() const
{
    ClientDataSet& ds = dataSet();
    // An insert into an empty data set may still have a count of 0, yet there is a record to fill.
    return ds.Active() && (ds.RecordCount() > 0 || ds.state() == ClientDataSet::State::Insert);
}

QVariant FieldBinder::value() const
{
    if (!hasRecord())
        return {};
    const Field f = dataSet().FindField(field_);
    return f.isValid() ? f.Value() : QVariant();
}

QString FieldBinder::text() const
{
    return storedToString(value());
}

void FieldBinder::refresh()
{
    if (!widget_)
        return;
    {
        // The blocker covers show() alone, so listeners do not take a programmatic change for a
        // user's; its scope ends before the widget is enabled or disabled.
        const QSignalBlocker block(widget_);
        show();
    }
    // A control that the panel model's layout disables stays disabled whatever its record.
    const QVariant layout = widget_->property(layoutEnabledProperty);
    const bool byLayout = !layout.isValid() || layout.toBool();
    widget_->setEnabled(byLayout && hasRecord() && (!enabled_ || enabled_()));
}

bool FieldBinder::write(const QVariant& v)
{
    ClientDataSet& ds = dataSet();
    if (!hasRecord())
        return false;
    try {
        ds.Edit();
        ds.FieldByName(field_).SetValue(v);
        ds.Post();
    } catch (const std::exception& e) {
        // A failure after Edit() would leave the record half edited, so it is cancelled unless the
        // data set is already in Browse. The exception stops here because write() runs from Qt
        // slots, through which exceptions must not pass; the refresh then restores the field's
        // value in the widget.
        if (ds.state() != ClientDataSet::State::Browse)
            ds.Cancel();
        qWarning("%s: %s", qPrintable(field_), e.what());
        refresh();
        return false;
    }
    refresh();
    return true;
}

// ---------------------------------------------------------------------------------------------

EditBinder::EditBinder(QLineEdit* edit, DataSource& source, const QString& field,
                       std::optional<QString> maskOverride)
    : FieldBinder(source, field, edit), edit_(edit)
{
    const FieldDef* f = dataSet().def().field(field);
    mask_ = maskOverride ? EditMask(*maskOverride, SystemTimeSeparator(), SystemDateSeparator())
                         : editorMask(dataSet().def(), field);
    if (!mask_.isEmpty())
        edit_->setInputMask(mask_.qtInputMask());
    else if (f && f->kind == FieldKind::String && f->size > 0)
        edit_->setMaxLength(f->size);
    connect(edit_, &QLineEdit::textEdited, this, [this] {
        typed_ = edit_->displayText();
        edited_ = true;
    });
    connect(edit_, &QLineEdit::editingFinished, this, &EditBinder::commit);
    refresh();
}

QString EditBinder::shownText() const
{
    if (edit_->echoMode() == QLineEdit::Normal)
        return edit_->displayText();
    // An edit that always shows '*' holds the typed text itself when it has no mask.
    if (edit_->echoMode() == QLineEdit::Password && mask_.isEmpty())
        return edit_->text();
    // A hidden edit shows its echo characters again once it loses the focus.
    return typed_;
}

void EditBinder::show()
{
    // Never overwrite what the installer is typing.
    if (edit_->hasFocus() && pending())
        return;
    // Without a record the edit shows nothing, not the blanks of its mask.
    const QString mask = hasRecord() ? mask_.qtInputMask() : QString();
    if (edit_->inputMask() != mask)
        edit_->setInputMask(mask);
    const QString stored = shown_ ? shown_(text()) : text();
    edit_->setText(hasRecord() ? mask_.displayText(stored) : QString());
    edit_->setModified(false);
    edited_ = false;
}

bool EditBinder::pending() const
{
    return edit_->isModified() || edited_;
}

void EditBinder::discardPending()
{
    edit_->setModified(false);
    edited_ = false;
    refresh();
}

EditBinder* EditBinder::sayingRefusals(const QString& caption, const QString& takes)
{
    caption_ = caption;
    const bool latin1 =
        edit_->validator() && qobject_cast<const Latin1Validator*>(edit_->validator());
    sayRefusedKeys(edit_, caption,
                   takes.isEmpty() ? typingRule(mask_, edit_->maxLength(), latin1) : takes);
    return this;
}

EditBinder* EditBinder::checkingEntries(EntryCheck check,
                                        std::function<QString(const QString&)> shown)
{
    entry_ = std::move(check);
    shown_ = std::move(shown);
    refresh();
    return this;
}

void EditBinder::commit()
{
    // The focus went to a message about a refused key: the entry goes on.
    if (refusalShowing() || !pending())
        return;
    edit_->setModified(false);
    edited_ = false;
    const QString shown = shownText();
    if (entry_) {
        const std::optional<QString> accepted =
            entry_.accept(mask_.isEmpty() ? shown : mask_.storedText(shown));
        if (!accepted) {
            sayRefusedEntry(caption_.isEmpty() ? field() : caption_, shown, entry_.refusal);
            refresh();
            return;
        }
        // Rewritten in its plain form even when the value is the same: the edit shows it so.
        write(*accepted);
        return;
    }
    if (!mask_.isEmpty() && !mask_.isComplete(shown)) {
        refresh(); // a required position left blank: the field keeps its value
        return;
    }
    const QString stored = mask_.isEmpty() ? shown : mask_.storedText(shown);
    const FieldDef* f = dataSet().def().field(field());
    if (f && f->kind == FieldKind::Integer) {
        bool ok = false;
        const int n = stored.trimmed().toInt(&ok);
        if (!ok) {
            refresh();
            return;
        }
        write(n);
        return;
    }
    write(stored);
}

// ---------------------------------------------------------------------------------------------

ComboBinder::ComboBinder(QComboBox* combo, DataSource& source, const QString& field,
                         const QStringList& items, Stores stores)
    : FieldBinder(source, field, combo), combo_(combo), items_(items), stores_(stores)
{
    // Default is settled once, from the field and the items. On an Integer field, the items 5, 10,
    // 20 store the number itself, while Low, High store 0 or 1; a single item that is no number,
    // or an empty list, turns the whole combo to positions. Other or unknown fields store text.
    if (stores_ == Stores::Default) {
        const FieldDef* f = dataSet().def().field(field);
        bool numbers = !items_.isEmpty();
        for (const QString& item : items_) {
            bool ok = false;
            item.trimmed().toInt(&ok);
            numbers = numbers && ok;
        }
        if (f && f->kind == FieldKind::Integer)
            stores_ = numbers ? Stores::Number : Stores::Position;
        else
            stores_ = Stores::Text;
    }
    {
        const QSignalBlocker block(combo_);
        combo_->clear();
        combo_->addItems(items_);
    }
    fitComboDropDown(combo_);
    keepChoicesInTheList(combo_);
    // activated is emitted for a user's pick, not for setCurrentIndex(), so show() cannot cause a
    // write.
    connect(combo_, &QComboBox::activated, this, &ComboBinder::commit);
    refresh();
}

void ComboBinder::show()
{
    int index = -1;
    const QVariant v = value();
    switch (stores_) {
    case Stores::Number:
        if (v.isValid()) {
            for (int i = 0; i < items_.size(); ++i) {
                if (items_.at(i).trimmed().toInt() == v.toInt()) {
                    index = i;
                    break;
                }
            }
        }
        break;
    case Stores::Position:
        if (v.isValid() && v.toInt() >= 0 && v.toInt() < items_.size())
            index = v.toInt();
        break;
    default: {
        const FieldDef* f = dataSet().def().field(field());
        index = int(indexOfCut(items_, text(), f ? f->size : 0));
        break;
    }
    }
    // Index -1 also empties an editable combo's text, so the stored text is put back after this
    // call.
    combo_->setCurrentIndex(index);
    if (index < 0 && combo_->isEditable())
        combo_->setEditText(text());
    // A stored value that is no item is shown as it is; nothing is written until a choice.
    combo_->setPlaceholderText(index < 0 && !combo_->isEditable() ? text() : QString());
}

void ComboBinder::commit(int index)
{
    if (index < 0 || index >= items_.size())
        return;
    switch (stores_) {
    case Stores::Number: write(items_.at(index).trimmed().toInt()); break;
    case Stores::Position: write(index); break;
    default: write(items_.at(index)); break;
    }
}

// ---------------------------------------------------------------------------------------------

CheckBinder::CheckBinder(QCheckBox* box, DataSource& source, const QString& field)
    : FieldBinder(source, field, box), box_(box)
{
    // clicked is not emitted by setChecked(), so showing a value never writes it back.
    connect(box_, &QCheckBox::clicked, this, [this](bool checked) { write(checked); });
    refresh();
}

void CheckBinder::show()
{
    box_->setChecked(value().toBool());
}

OnOffBinder::OnOffBinder(QCheckBox* box, DataSource& source, const QString& field)
    : CheckBinder(box, source, field)
{
    // The base constructor's refresh ran CheckBinder::show(), as virtual calls there do not reach
    // this class yet; this one sets the caption and the font.
    refresh();
}

void OnOffBinder::show()
{
    CheckBinder::show();
    const bool on = box_->isChecked();
    box_->setText(on ? QStringLiteral("ON") : QStringLiteral("OFF"));
    QFont f = box_->font();
    f.setBold(on);
    box_->setFont(f);
}

// ---------------------------------------------------------------------------------------------

RadioGroupBox::RadioGroupBox(const QString& name, const QString& caption, const QStringList& items,
                             int columns, QWidget* parent)
    : QGroupBox(caption, parent), buttons_(new QButtonGroup(this))
{
    setObjectName(name);
    auto* layout = new QGridLayout(this);
    const int cols = std::max(1, columns);
    // Rounds up: 5 items in 2 columns give (5 + 1) / 2 = 3 rows, so item 4 goes to row 4 % 3 = 1,
    // column 4 / 3 = 1.
    const int rows = int((items.size() + cols - 1) / cols);
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items.at(i), this);
        buttons_->addButton(b, i);
        // Items fill the columns top to bottom.
        layout->addWidget(b, i % std::max(1, rows), i / std::max(1, rows));
    }
}

int RadioGroupBox::itemIndex() const
{
    return buttons_->checkedId();
}

void RadioGroupBox::setItemIndex(int index)
{
    if (QAbstractButton* b = buttons_->button(index)) {
        b->setChecked(true);
        return;
    }
    // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted while all
    // are cleared. This happens for -1 and for any index without a button.
    buttons_->setExclusive(false);
    for (QAbstractButton* b : buttons_->buttons())
        b->setChecked(false);
    buttons_->setExclusive(true);
}

RadioGroupBinder::RadioGroupBinder(RadioGroupBox* group, DataSource& source, const QString& field)
    : FieldBinder(source, field, group), group_(group)
{
    connect(group_->buttons(), &QButtonGroup::idClicked, this, [this](int id) { write(id); });
    refresh();
}

void RadioGroupBinder::show()
{
    // refresh() blocks the group box, but the button group is a separate object with its own
    // signals.
    const QSignalBlocker block(group_->buttons());
    const QVariant v = value();
    group_->setItemIndex(v.isValid() ? v.toInt() : -1);
}

// ---------------------------------------------------------------------------------------------

EditBinder* bindEdit(QLineEdit* edit, DataSource& source, const QString& field)
{
    // The result can be used to chain calls such as enabledWhen(); the widget owns the binder, so
    // the pointer dies with the widget.
    return new EditBinder(edit, source, field);
}
ComboBinder* bindCombo(QComboBox* combo, DataSource& source, const QString& field,
                       const QStringList& items, ComboBinder::Stores stores)
{
    return new ComboBinder(combo, source, field, items, stores);
}
CheckBinder* bindCheck(QCheckBox* box, DataSource& source, const QString& field)
{
    return new CheckBinder(box, source, field);
}
OnOffBinder* bindOnOff(QCheckBox* box, DataSource& source, const QString& field)
{
    return new OnOffBinder(box, source, field);
}
RadioGroupBinder* bindRadioGroup(RadioGroupBox* group, DataSource& source, const QString& field)
{
    return new RadioGroupBinder(group, source, field);
}

} // namespace kestrova

#include "codec/cmd_network.h"
#include "data/clientdataset.h"
#include "data/schema.h"
#include "lang/controlitems.h"
#include "support/recorders.h"
#include "ui/grid/binders.h"
#include "ui/modellayout.h"
#include "ui/pages/parameters/parameterpanels.h"
#include "zonesfixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimeEdit>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace kestrova;
using namespace kestrova::test;

// Lets a ParamControl be a column of test data, which QtTest handles by meta-type. The macro
// specialises a Qt template, so it stands at global scope, outside the namespaces.
Q_DECLARE_METATYPE(kestrova::ParamControl)

namespace {

// Two installations of the same model; the first is current.
struct Panels {
    ZonesFixture f;
    explicit Panels(int model = 6) : f(model)
    {
        // The second installation gives the tests a record to move to. First() comes after it, so
        // that record 1 is current whatever record the addition left current.
        f.addInstallation();
        f.dm->master()->First();
    }
    ClientDataSet& dataSetOf(ParamSource s) const
    {
        // Every source other than Master ends at CDSet_ParVari, so a new ParamSource value would
        // need a branch here.
        return s == ParamSource::Master ? *f.dm->CDSet_Kestrova : *f.dm->CDSet_ParVari;
    }
    // Writes to the record that is current in the dataset, so a test moves the master first to
    // choose the installation. Callers compare the widgets straight after this returns, which
    // means that Post has to reach them without a turn of the event loop.
    void write(ParamSource s, const QString& field, const QVariant& v) const
    {
        ClientDataSet& ds = dataSetOf(s);
        ds.Edit();
        ds.FieldByName(field).SetValue(v);
        ds.Post();
    }
    QVariant read(ParamSource s, const QString& field) const
    {
        // Reads the current record too, and leaves the conversion to the caller.
        return dataSetOf(s).FieldByName(field).Value();
    }
    // The caller owns the panel. An unknown name gives null, hence the check before the panel is
    // sized and shown.
    std::unique_ptr<QWidget> build(const QString& panel) const
    {
        std::unique_ptr<QWidget> w(buildParameterPanel(*f.dm, panel));
        if (w) {
            w->resize(900, 700);
            w->show();
        }
        return w;
    }
};

// Captions of the group boxes from the panel down to `w`.
QStringList groupPath(const QWidget* w, const QWidget* panel)
{
    QStringList path;
    // The walk starts at the parent, so a control that is itself a group box, such as a radio
    // group, does not put its own title in the path.
    for (const QWidget* p = w->parentWidget(); p && p != panel; p = p->parentWidget()) {
        // The walk goes from the inside out, and prepending turns it round: for a control in box B
        // inside box A, B is met first and the result is {A, B}.
        if (auto* box = qobject_cast<const QGroupBox*>(p))
            path.prepend(box->title());
    }
    return path;
}

// Typing, one key per character, whatever the character (QTest knows only ASCII keys).
void typeText(QWidget* w, const QString& text)
{
    for (const QChar c : text) {
        // The character travels as the text of the event, and that text is what a line edit
        // inserts; the key code can stay unknown.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        // sendEvent delivers at once and does not take ownership, so an event on the stack is fine
        // and the text is complete when the loop ends.
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

// Asks each level for its own hidden flag, from the widget up to but not including the panel. A
// widget inside a hidden group box therefore counts as not shown, although nobody hid the widget
// itself.
bool shownIn(const QWidget* w, const QWidget* panel)
{
    for (const QWidget* p = w; p && p != panel; p = p->parentWidget()) {
        if (p->isHidden())
            return false;
    }
    return true;
}

} // namespace

class TestParameterPanels : public QObject {
    Q_OBJECT

private slots:
    void cleanupTestCase() { shared_.reset(); }
    // Every control of the tables: its kind of widget, its place, its caption or label, and
    // the field it shows and writes (a control on the wrong record or field fails here).
    void everyControl_data();
    void everyControl();
    // Controls that a Boolean of the same record switches: right on first display, after
    // another installation becomes current and after the switch itself is clicked.
    void dependentEnabling_data();
    void dependentEnabling();
    void onOffCaptionFollowsTheRecord();
    void comboShowsAStoredValueOutsideItsItems();
    void layoutDisabledControlStaysDisabled();
    // The hosted panels carry the names the per-model layout looks for.
    void hostedPanelsFollowTheLayout_data();
    void hostedPanelsFollowTheLayout();
    void textsRefuseWhatCannotTravel_data();
    void textsRefuseWhatCannotTravel();
    // Each address edit of the network page takes four numbers 0..255 and stores them plain.
    void addressesTypedAsAddresses_data();
    void addressesTypedAsAddresses();
    void blankPaddedAddressStillReadsAndSends();
    void clockFollowsNowOnlyWhileCurrentIsChecked();
    void unknownPanelBuildsNothing();

private:
    // Created by the first row that needs it. What one row writes is still there for the next, so
    // each row writes its own value before it compares.
    std::unique_ptr<Panels> shared_; // one data module for the rows of everyControl
};

void TestParameterPanels::everyControl_data()
{
    QTest::addColumn<ParamControl>("control");
    // The rows come from the table itself, so a control added there is tested without a change
    // here. The tag joins panel and name, as the name alone need not be unique across panels.
    for (const ParamControl& c : parameterControls())
        QTest::newRow(qPrintable(c.panel + u'/' + c.name)) << c;
}

void TestParameterPanels::everyControl()
{
    QFETCH(ParamControl, control);
    if (!shared_)
        shared_ = std::make_unique<Panels>();
    Panels& p = *shared_;
    const auto panel = p.build(control.panel);
    QVERIFY(panel);
    auto* w = panel->findChild<QWidget*>(control.name);
    QVERIFY2(w, qPrintable(control.name));
    QCOMPARE(groupPath(w, panel.get()), control.group);
    bool hiddenGroup = false;
    for (const ParamGroup& g : parameterGroups())
        hiddenGroup = hiddenGroup || (g.panel == control.panel && g.hidden &&
                                      control.group.mid(0, g.path.size()) == g.path);
    QCOMPARE(shownIn(w, panel.get()), !control.hidden && !hiddenGroup);
    if (!control.labelName.isEmpty()) {
        auto* label = panel->findChild<QLabel*>(control.labelName);
        QVERIFY(label);
        QCOMPARE(label->text(), control.label);
        QCOMPARE(label->parentWidget(), w->parentWidget());
    }
    if (control.kind == ParamKind::Clock) {
        QVERIFY(qobject_cast<QCheckBox*>(w));
        QVERIFY(panel->findChild<QDateEdit*>(u"Data"_s));
        QVERIFY(panel->findChild<QTimeEdit*>(u"ora"_s));
        return;
    }
    auto* binder = w->findChild<FieldBinder*>();
    QVERIFY(binder);
    QCOMPARE(binder->field(), control.field);

    const ParamSource s = control.source;
    switch (control.kind) {
    case ParamKind::OnOff:
    case ParamKind::Check: {
        auto* box = qobject_cast<QCheckBox*>(w);
        QVERIFY(box);
        p.write(s, control.field, false);
        QCOMPARE(box->isChecked(), false);
        if (control.kind == ParamKind::Check)
            QCOMPARE(box->text(), control.label);
        p.write(s, control.field, true);
        QCOMPARE(box->isChecked(), true);
        if (control.kind == ParamKind::OnOff)
            QCOMPARE(box->text(), u"ON"_s);
        break;
    }
    case ParamKind::Combo: {
        auto* combo = qobject_cast<QComboBox*>(w);
        QVERIFY(combo);
        const QStringList items =
            control.items.isEmpty() ? comboItems(control.name) : control.items;
        QVERIFY(items.size() >= 2);
        QCOMPARE(combo->count(), items.size());
        const FieldDef* def = p.dataSetOf(s).def().field(control.field);
        QVERIFY(def);
        const bool number = def->kind == FieldKind::Integer;
        p.write(s, control.field, number ? QVariant(items.at(1).toInt()) : QVariant(items.at(1)));
        QCOMPARE(combo->currentIndex(), 1);
        // A pick writes the item.
        combo->setCurrentIndex(0);
        emit combo->activated(0);
        QCOMPARE(p.read(s, control.field).toString(), items.at(0));
        break;
    }
    case ParamKind::Radio: {
        auto* group = qobject_cast<RadioGroupBox*>(w);
        QVERIFY(group);
        QCOMPARE(group->title(), control.label);
        QVERIFY(group->buttons()->buttons().size() >= 2);
        p.write(s, control.field, 1);
        QCOMPARE(group->itemIndex(), 1);
        group->buttons()->button(0)->click();
        QCOMPARE(p.read(s, control.field).toInt(), 0);
        break;
    }
    case ParamKind::Edit:
    case ParamKind::Password:
    case ParamKind::Address: {
        auto* edit = qobject_cast<QLineEdit*>(w);
        QVERIFY(edit);
        QCOMPARE(edit->echoMode() == QLineEdit::Password, control.kind == ParamKind::Password);
        if (!edit->inputMask().isEmpty())
            break; // the mask adapter has tests of its own
        const bool address = control.kind == ParamKind::Address;
        const QString first = address ? u"10.0.0.1"_s : u"abc"_s;
        const QString typed = address ? u"10.1.2.3"_s : u"xy"_s;
        p.write(s, control.field, first);
        QCOMPARE(edit->text(), first);
        if (w->isEnabled()) {
            edit->setFocus();
            edit->selectAll();
            QTest::keyClicks(edit, typed);
            QTest::keyClick(edit, Qt::Key_Return);
            QCOMPARE(p.read(s, control.field).toString(), typed);
        }
        break;
    }
    case ParamKind::Clock: break;
    }
}

void TestParameterPanels::dependentEnabling_data()
{
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("switchBox");
    QTest::addColumn<QString>("switchField");
    QTest::addColumn<bool>("enabledWhenOn");

    const QString net = NetworkPanel;
    for (const QString& edit :
         {u"DBEdit3"_s, u"DBEdit4"_s, u"DBEdit5"_s, u"DBEdit6"_s, u"DBEdit7"_s})
        QTest::newRow(qPrintable(u"DHCP on disables address "_s + edit))
            << net << edit << u"DBCheckBox13"_s << u"_Net_DHCP"_s << false;
    for (const QString& edit : {u"DBEdit12"_s, u"DBEdit15"_s, u"DBEdit16"_s})
        QTest::newRow(qPrintable(u"GPRS off disables "_s + edit))
            << net << edit << u"DBCheckBox20"_s << u"_Net_GPRS_Enable"_s << true;
    for (const QString& control :
         {u"DBEdit1"_s, u"DBEdit2"_s, u"DBEdit33"_s, u"DBEdit8"_s, u"DBEdit9"_s, u"DBEdit10"_s,
          u"DBEdit11"_s, u"DBCheckBox14"_s, u"DBCheckBox15"_s, u"DBCheckBox18"_s})
        QTest::newRow(qPrintable(u"cloud off disables "_s + control))
            << net << control << u"DBCheckBox50"_s << u"_Net_Cloud_Enable"_s << true;
    // The last column has no effect in this row, because the test expects this box to be enabled
    // in both states.
    QTest::newRow("the DHCP box itself is never switched")
        << net << u"DBCheckBox13"_s << u"DBCheckBox50"_s << u"_Net_Cloud_Enable"_s << false;
}

void TestParameterPanels::dependentEnabling()
{
    QFETCH(QString, panel);
    QFETCH(QString, control);
    QFETCH(QString, switchBox);
    QFETCH(QString, switchField);
    QFETCH(bool, enabledWhenOn);
    const bool independent = control == u"DBCheckBox13"_s;
    // For an address edit enabledWhenOn is false: with the switch on, true == false gives
    // disabled, and with it off, false == false gives enabled.
    const auto expected = [&](bool on) { return independent || on == enabledWhenOn; };

    Panels p;
    ClientDataSet& master = *p.f.dm->CDSet_Kestrova;
    // Record 2 is written first and record 1 last, so the panel is built while record 1 is current
    // and its switch is on. The two records differ, so the later move has to change the state.
    master.SetRecNo(2);
    p.write(ParamSource::Master, switchField, false);
    master.SetRecNo(1);
    p.write(ParamSource::Master, switchField, true);

    const auto built = p.build(panel);
    auto* w = built->findChild<QWidget*>(control);
    auto* box = built->findChild<QCheckBox*>(switchBox);
    QVERIFY(w && box);
    QCOMPARE(w->isEnabled(), expected(true));

    // Nothing is written here: the move alone must bring both the box and the control that depends
    // on it up to date.
    master.SetRecNo(2);
    QCOMPARE(box->isChecked(), false);
    QCOMPARE(w->isEnabled(), expected(false));

    // The click has to store the value and switch the control in one go, without a move to another
    // record. The second click leads back to the state before.
    box->click();
    QCOMPARE(p.read(ParamSource::Master, switchField).toBool(), true);
    QCOMPARE(w->isEnabled(), expected(true));
    box->click();
    QCOMPARE(w->isEnabled(), expected(false));
}

void TestParameterPanels::onOffCaptionFollowsTheRecord()
{
    Panels p;
    ClientDataSet& pars = *p.f.dm->CDSet_ParVari;
    // The CDSet_ParVari row follows the master, so moving the master decides which installation
    // the next write reaches.
    p.f.dm->master()->SetRecNo(2);
    p.write(ParamSource::ParVari, u"_BLKGSM"_s, false);
    p.f.dm->master()->SetRecNo(1);
    p.write(ParamSource::ParVari, u"_BLKGSM"_s, true);
    QVERIFY(pars.Active());

    const auto panel = p.build(ArmingLockPanel);
    auto* box = panel->findChild<QCheckBox*>(u"DBCheckBox47"_s);
    QVERIFY(box);
    // Caption and bold font both come from the value, so they are checked together after the
    // build, after a move and after a click.
    QCOMPARE(box->text(), u"ON"_s);
    QVERIFY(box->font().bold());

    p.f.dm->master()->SetRecNo(2);
    QCOMPARE(box->text(), u"OFF"_s);
    QVERIFY(!box->font().bold());

    box->click();
    QCOMPARE(p.read(ParamSource::ParVari, u"_BLKGSM"_s).toBool(), true);
    QCOMPARE(box->text(), u"ON"_s);
    QVERIFY(box->font().bold());
}

void TestParameterPanels::comboShowsAStoredValueOutsideItsItems()
{
    Panels p;
    p.write(ParamSource::Master, u"_PSTN_AmpDTMF"_s, 50);
    const auto panel = p.build(PstnPanel);
    auto* combo = panel->findChild<QComboBox*>(u"DBComboBox26"_s);
    QVERIFY(combo);
    // 50 is not among the items, so no item is current. Qt draws the placeholder of a combo whose
    // index is -1, and that is how the stored value stays readable.
    QCOMPARE(combo->currentIndex(), -1);
    QCOMPARE(combo->placeholderText(), u"50"_s);
    // Showing the record again writes nothing.
    p.f.dm->master()->SetRecNo(2);
    // If showing the record wrote back what the combo has selected, the 50 would be lost after
    // this round trip.
    p.f.dm->master()->SetRecNo(1);
    QCOMPARE(p.read(ParamSource::Master, u"_PSTN_AmpDTMF"_s).toInt(), 50);

    combo->setCurrentIndex(1);
    emit combo->activated(1);
    QCOMPARE(p.read(ParamSource::Master, u"_PSTN_AmpDTMF"_s).toInt(), 1);
    // The placeholder goes once an item is current, so the old value cannot reappear.
    QCOMPARE(combo->placeholderText(), QString());
}

void TestParameterPanels::layoutDisabledControlStaysDisabled()
{
    Panels p;
    const auto panel = p.build(DialerPanel);
    auto* box = panel->findChild<QCheckBox*>(u"DBCheckBox36"_s);
    // The fixture already has model 6, yet the box is enabled as built: the restriction arrives
    // only with applyModelLayout.
    QVERIFY(box && box->isEnabled());
    applyModelLayout(panel.get(), 6);
    QVERIFY(!box->isEnabled());
    // Both a move and a write refresh the box. Neither may enable it again, as the layout's
    // decision outranks the record.
    p.f.dm->master()->SetRecNo(2);
    p.write(ParamSource::ParVari, u"_AccettaChiamate"_s, true);
    QVERIFY(!box->isEnabled());
    // The layout of a model that has the option enables it again.
    applyModelLayout(panel.get(), 0);
    p.f.dm->master()->SetRecNo(1);
    QVERIFY(box->isEnabled());
}

void TestParameterPanels::hostedPanelsFollowTheLayout_data()
{
    // Shown and enabled are separate: one target is hidden but still enabled, another is visible
    // but disabled.
    QTest::addColumn<QString>("panel");
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("enabled");

    const QString sys = ContactIdSystemPanel;
    QTest::newRow("TA1 has no account for partition 5")
        << sys << 1 << u"DBEdit29"_s << false << true;
    QTest::newRow("TA1 has no label for partition 8") << sys << 1 << u"Label39"_s << false << true;
    QTest::newRow("VM-3 has an account for partition 8")
        << sys << 6 << u"DBEdit32"_s << true << true;
    QTest::newRow("no model: no restore delay") << sys << 0 << u"DBCheckBox9"_s << true << false;
    QTest::newRow("TA2: restore delay") << sys << 2 << u"DBCheckBox9"_s << true << true;
    QTest::newRow("VM-1 has no GSM DTMF amplitude")
        << sys << 4 << u"GroupBox104"_s << false << true;
    QTest::newRow("TA2 has no call reset code")
        << PhoneCallPanel << 2 << u"GroupBox67"_s << false << true;
    QTest::newRow("VM-1 has a call reset code")
        << PhoneCallPanel << 4 << u"GroupBox67"_s << true << true;
}

void TestParameterPanels::hostedPanelsFollowTheLayout()
{
    QFETCH(QString, panel);
    QFETCH(int, model);
    QFETCH(QString, target);
    QFETCH(bool, shown);
    QFETCH(bool, enabled);
    // The data module keeps the default model. The number given to applyModelLayout alone decides
    // the layout here.
    Panels p;
    const auto built = p.build(panel);
    applyModelLayout(built.get(), model);
    auto* w = built->findChild<QWidget*>(target);
    QVERIFY2(w, qPrintable(target));
    // Looks at the target's own hidden flag, so the layout has to act on the named widget itself,
    // not on one around it.
    QCOMPARE(!w->isHidden(), shown);
    QCOMPARE(w->isEnabled(), enabled);
    // Another installation shown keeps the layout.
    p.f.dm->master()->SetRecNo(2);
    QCOMPARE(!w->isHidden(), shown);
    QCOMPARE(w->isEnabled(), enabled);
}

void TestParameterPanels::textsRefuseWhatCannotTravel_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("said"); // the one box's start; empty: no box

    QTest::newRow("Latin-1 accents are kept")
        << u"DBEdit33"_s << u"_NomeSistema"_s << u"Señal ñ"_s << u"Señal ñ"_s << QString();
    QTest::newRow("characters beyond Latin-1 are refused")
        << u"DBEdit33"_s << u"_NomeSistema"_s << u"a€b€"_s << u"ab"_s
        << u"NOMBRE DEL SISTEMA: admite solo letras, cifras y signos de Latin-1, hasta 16"_s;
    QTest::newRow("a name stops at 16 characters")
        << u"DBEdit33"_s << u"_NomeSistema"_s << u"ABCDEFGHIJKLMNOPQRS"_s << u"ABCDEFGHIJKLMNOP"_s
        << u"NOMBRE DEL SISTEMA: admite solo"_s;
    QTest::newRow("the relay name stops at 64 characters")
        << u"DBEdit8"_s << u"_Net_CloudName"_s << QString(70, u'x') << QString(64, u'x')
        << u"DOMINIO: admite solo letras, cifras y signos de Latin-1, hasta 64"_s;
    QTest::newRow("a password keeps what was typed, not its stars")
        << u"DBEdit2"_s << u"_Net_PSW"_s << u"s3cr€t"_s << u"s3crt"_s << u"CONTRASEÑA: admite"_s;
    QTest::newRow("an APN beyond Latin-1")
        << u"DBEdit12"_s << u"_Net_GPRS_APN"_s << u"web.Ωnet"_s << u"web.net"_s << u"APN: admite"_s;
}

void TestParameterPanels::textsRefuseWhatCannotTravel()
{
    QFETCH(QString, control);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(QString, said);
    Panels p;
    p.write(ParamSource::Master, u"_Net_Cloud_Enable"_s, true);
    p.write(ParamSource::Master, u"_Net_GPRS_Enable"_s, true);
    const auto panel = p.build(NetworkPanel);
    QVERIFY(QTest::qWaitForWindowExposed(panel.get()));
    auto* edit = panel->findChild<QLineEdit*>(control);
    QVERIFY(edit && edit->isEnabled());
    MessageRecorder boxes;
    edit->setFocus();
    edit->selectAll();
    typeText(edit, typed);
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(p.read(ParamSource::Master, field).toString(), stored);
    // Said once, however many keys were refused.
    QCOMPARE(boxes.texts().size(), said.isEmpty() ? 0 : 1);
    if (!said.isEmpty())
        QVERIFY2(boxes.texts().first().startsWith(said), qPrintable(boxes.texts().first()));
}

void TestParameterPanels::addressesTypedAsAddresses_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("said"); // pieces of what the boxes say; empty: no box

    const QString ip = u"DBEdit3"_s;
    const QString ipField = u"_Net_LocalIPAddress"_s;
    QTest::newRow("a whole address")
        << ip << ipField << u"192.168.1.10"_s << u"192.168.1.10"_s << QStringList();
    QTest::newRow("leading zeros are dropped")
        << ip << ipField << u"192.168.001.010"_s << u"192.168.1.10"_s << QStringList();
    QTest::newRow("octet 256 keeps the old address")
        << u"DBEdit5"_s << u"_Net_LocalGwAddress"_s << u"10.0.0.256"_s << u"1.2.3.4"_s
        << QStringList{u"Gateway: \"10.0.0.256\" no es una dirección IPv4"_s};
    QTest::newRow("a letter is refused as typed, octet 300 when left")
        << ip << ipField << u"19a.168.1.300"_s << u"1.2.3.4"_s
        << QStringList{u"Direccion IP: admite solo cifras y puntos"_s,
                       u"Direccion IP: \"19.168.1.300\" no es una dirección IPv4"_s};
    QTest::newRow("three parts keep the old address")
        << u"DBEdit6"_s << u"_Net_DNS1"_s << u"10.0.1"_s << u"1.2.3.4"_s
        << QStringList{u"DNS1: \"10.0.1\""_s};
    QTest::newRow("blanks are refused as typed")
        << u"DBEdit7"_s << u"_Net_DNS2"_s << u"10. 0.0.1"_s << u"10.0.0.1"_s
        << QStringList{u"DNS2: admite solo cifras y puntos"_s};
    QTest::newRow("an empty entry keeps the old address")
        << u"DBEdit4"_s << u"_Net_LocalSubAddress"_s << QString() << u"1.2.3.4"_s
        << QStringList{u"Mascara de Red: \"\""_s};
}

void TestParameterPanels::addressesTypedAsAddresses()
{
    QFETCH(QString, control);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(QStringList, said);
    Panels p;
    p.write(ParamSource::Master, u"_Net_DHCP"_s, false);
    p.write(ParamSource::Master, field, u"1.2.3.4"_s);
    const auto panel = p.build(NetworkPanel);
    QVERIFY(QTest::qWaitForWindowExposed(panel.get()));
    auto* edit = panel->findChild<QLineEdit*>(control);
    QVERIFY(edit && edit->isEnabled());
    MessageRecorder boxes;
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    typeText(edit, typed);
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(p.read(ParamSource::Master, field).toString(), stored);
    QCOMPARE(edit->text(), stored);
    const QStringList texts = boxes.texts();
    QCOMPARE(texts.size(), said.size());
    for (int i = 0; i < said.size(); ++i)
        QVERIFY2(texts.at(i).contains(said.at(i)), qPrintable(texts.at(i)));
}

void TestParameterPanels::blankPaddedAddressStillReadsAndSends()
{
    Panels p;
    p.write(ParamSource::Master, u"_Net_DHCP"_s, false);
    const QString padded = u"192.168.  1. 10"_s;
    p.write(ParamSource::Master, u"_Net_LocalIPAddress"_s, padded);
    const auto panel = p.build(NetworkPanel);
    auto* edit = panel->findChild<QLineEdit*>(u"DBEdit3"_s);
    QVERIFY(edit);
    QCOMPARE(edit->text(), u"192.168.1.10"_s);
    // Entered and left without a key: the stored text is not touched and sends as before.
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(p.read(ParamSource::Master, u"_Net_LocalIPAddress"_s).toString(), padded);
    QCOMPARE(codec::StringToIP4Addr(padded), std::optional<quint32>(0xC0A8010Au));
}

void TestParameterPanels::clockFollowsNowOnlyWhileCurrentIsChecked()
{
    Panels p;
    const auto panel = p.build(ClockPanel);
    auto* current = panel->findChild<QCheckBox*>(u"CheckBox1"_s);
    auto* date = panel->findChild<QDateEdit*>(u"Data"_s);
    auto* time = panel->findChild<QTimeEdit*>(u"ora"_s);
    auto* label = panel->findChild<QLabel*>(u"Label2"_s);
    QVERIFY(current && date && time && label);
    QVERIFY(current->isChecked());

    const QDateTime first(QDate(2030, 3, 4), QTime(5, 6, 7));
    // The time is passed in, so the test depends neither on the real clock nor on waiting.
    tickParameterClock(panel.get(), first);
    QCOMPARE(date->date(), first.date());
    QCOMPARE(time->time(), first.time());
    const QString firstLabel = label->text();
    // 06 is the minute and occurs in no other part of this moment, so the check does not tie the
    // label to one format.
    QVERIFY(firstLabel.contains(u"06"_s));

    current->setChecked(false);
    // Differs from the first moment in every part, so an editor that followed even partly would be
    // noticed.
    const QDateTime later(QDate(2031, 8, 9), QTime(10, 11, 12));
    tickParameterClock(panel.get(), later);
    QCOMPARE(date->date(), first.date());
    QCOMPARE(time->time(), first.time());
    // The label goes on with the time although the editors now stand still.
    QVERIFY(label->text() != firstLabel);
}

void TestParameterPanels::unknownPanelBuildsNothing()
{
    Panels p;
    QVERIFY(!buildParameterPanel(*p.f.dm, u"NO SUCH PANEL"_s));
    // The opposite case: each name that the program lists has to build a panel.
    for (const QString& name : parameterPanelNames()) {
        std::unique_ptr<QWidget> panel(buildParameterPanel(*p.f.dm, name));
        QVERIFY2(panel, qPrintable(name));
    }
}

QTEST_MAIN(TestParameterPanels)
#include "tst_parameterpanels.moc"

/*
 * Checks the lookups that supply display texts by name: page, component and sub-page captions,
 * grid column titles, dataset field captions, action texts, the main menu, combo box items and
 * radio group choices. Many tests come in pairs, where a _data slot lists rows of inputs and
 * expected results and its partner runs once per row; the others walk whole tables for properties
 * such as unique keys. The test class holds no state, so the tests don't depend on their order.
 * Texts are compared character by character, which pins spelling, case and blanks. An unknown name
 * is covered too: string lookups give a null string, list lookups an empty list, and optional
 * results no value.
 */
#include "lang/captions.h"
#include "lang/controlitems.h"
#include "lang/version.h"

#include <QSet>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace kestrova;

// Qt Test finds the private slots through the meta-object and runs them as tests. A slot ending in
// _data is not a test itself: it runs before the slot with the same name minus the suffix, so both
// names must be changed together.
class TestCaptions : public QObject {
    Q_OBJECT

private slots:
    void mainPagesInIndexOrder();
    void captionLookup_data();
    void captionLookup();
    void componentsAreListedOnce();
    void subPages_data();
    void subPages();
    void columnTitles_data();
    void columnTitles();
    void eventLogDateTitleFollowsTheSeparator_data();
    void eventLogDateTitleFollowsTheSeparator();
    void noGridListsAFieldTwice();
    void fieldCaptions_data();
    void fieldCaptions();
    void actions_data();
    void actions();
    void menuAndToolBar();
    void windowCaption();
    void comboLookup_data();
    void comboLookup();
    void radioGroupLookup_data();
    void radioGroupLookup();
    void radioGroupsStartInsideTheirItems();
};

void TestCaptions::mainPagesInIndexOrder()
{
    const QList<MainPageCaption>& pages = kestrova::mainPages();
    // A failed QCOMPARE leaves the function, so the fixed positions below, up to 18, are read only
    // when all 19 entries are present.
    QCOMPARE(pages.size(), 19);
    // The stored index must equal the position in the list, so page 13 is the entry at position
    // 13. Inserting a page in the middle means renumbering those after it.
    for (int i = 0; i < pages.size(); ++i)
        QCOMPARE(pages.at(i).index, i);
    QCOMPARE(pages.at(0).sheet, u"TabSheet4"_s);
    QCOMPARE(pages.at(0).caption, u"USUARIOS"_s);
    QCOMPARE(pages.at(13).sheet, u"TabSheet8"_s);
    QCOMPARE(pages.at(13).caption, u"TEST"_s);
    QCOMPARE(pages.at(15).sheet, u"TabSheet31"_s);
    QCOMPARE(pages.at(15).caption, u"EVENTOS"_s);
    QCOMPARE(pages.at(18).caption, u"VECTORES DE PRIORIDAD"_s);
}

void TestCaptions::captionLookup_data()
{
    // Columns must be added before the first row. Their names and types have to match the QFETCH
    // lines of the partner slot, and each row must stream its values in this order; a mismatch
    // shows up at run time, not when compiling.
    QTest::addColumn<QString>("component");
    QTest::addColumn<QString>("caption");

    QTest::newRow("main page by sheet") << u"TabSheet10"_s << u"INALAMBRICO"_s;
    QTest::newRow("text page") << u"TabSheet28"_s << u"EDICION DE TEXTO"_s;
    QTest::newRow("phone sub-page") << u"TabSheet30"_s << u"PARAMETROS DE LLAMADA"_s;
    QTest::newRow("868 sub-page") << u"TabSheet48"_s << u"DISPOSITIVOS"_s;
    QTest::newRow("group box with accents") << u"GroupBox58"_s << u"EXPANSIÓN INALÁMBRICA"_s;
    QTest::newRow("radio group caption") << u"DBRadioGroup1"_s << u"LONGITUD DE CODIGO"_s;
    // Captions may repeat while component names may not: DBCheckBox104 and DBCheckBox111 both
    // expect the same text, so a caption can't serve as a key back to its component.
    QTest::newRow("shared caption, first of three") << u"DBCheckBox104"_s << u"MODO TEST"_s;
    QTest::newRow("shared caption, last of three") << u"DBCheckBox111"_s << u"MODO TEST"_s;
    QTest::newRow("lower-case caption") << u"DBCheckBox112"_s << u"doble pulso"_s;
    QTest::newRow("shared group caption") << u"GroupBox48"_s << u"PARTICIONES"_s;
    QTest::newRow("designed caption kept") << u"GroupBox59"_s << u"OUTPUT"_s;
    QTest::newRow("designed Contact ID caption") << u"GroupBox74"_s << u"PARAMETRI DI CHIAMATA"_s;
    QTest::newRow("label") << u"Label30"_s << u"TIEMPO DE SESION(Sec.):"_s;
    QTest::newRow("label pair") << u"Label27"_s << u"PUERTO:"_s;
    QTest::newRow("last partition label") << u"Label39"_s << u"ID PARTICION 8"_s;
    QTest::newRow("maker in caption") << u"GroupBox127"_s << u"Sorvani LIFE TEST MONITOR"_s;
    QTest::newRow("menu item") << u"GetTabs"_s << u"&Obtener Tabs"_s;
    // A null string means there is no entry for this control, which differs from an entry with an
    // empty caption. The partner slot checks that difference separately.
    QTest::newRow("unlisted control keeps its own") << u"GroupBox37"_s << QString();
    // Names are matched with case, so an all lower-case spelling finds nothing.
    QTest::newRow("name differs in case only") << u"groupbox14"_s << QString();
}

void TestCaptions::captionLookup()
{
    QFETCH(QString, component);
    QFETCH(QString, caption);
    // The namespace is needed here: QFETCH has just declared a local variable called caption,
    // which hides the function of that name.
    const QString found = kestrova::caption(component);
    QCOMPARE(found, caption);
    // QString treats null and empty as equal, so the comparison above would accept an empty string
    // in place of a null one. Comparing isNull() as well keeps "no entry" apart from "empty text".
    QCOMPARE(found.isNull(), caption.isNull());
}

void TestCaptions::componentsAreListedOnce()
{
    // A lookup by component name can give back one caption, so a repeated name would leave one of
    // its two entries without effect. The set collects the names already met, and the failure
    // message prints the repeated one.
    QSet<QString> seen;
    for (const ComponentCaption& entry : kestrova::componentCaptions()) {
        QVERIFY2(!seen.contains(entry.component), qPrintable(entry.component));
        seen.insert(entry.component);
    }
}

void TestCaptions::subPages_data()
{
    QTest::addColumn<QString>("pageControl");
    QTest::addColumn<QStringList>("captions");

    // List comparison is by position, so these rows fix the order of the tabs as well as their
    // texts. Swapping two captions fails even though the same set of strings is present.
    QTest::newRow("zones") << u"PageControl_Ingressi"_s
                           << QStringList{u"Mensajes"_s, u"Funcion/Tipo"_s, u"Telefonos"_s,
                                          u"Zonas ON/OFF"_s, u"adaptación de impedancia"_s};
    QTest::newRow("outputs") << u"PageControl_Uscite"_s
                             << QStringList{u"Mensajes"_s, u"Funcion/Forma de trabajo"_s,
                                            u"Enlace Telefonos"_s, u"Asociacion"_s};
    QTest::newRow("other parameters") << u"PageControl_parametri_vari"_s
                                      << QStringList{u"TAMPER"_s, u"SIRENA"_s,     u"EN50131"_s,
                                                     u"DIALER"_s, u"INALÁBRICO"_s, u"FECHA/HORA"_s};
    QTest::newRow("Contact ID") << u"PageControl_FPT"_s
                                << QStringList{u"PARÁMETROS LINEA TELEFONICA"_s, u"EVENTOS CID"_s,
                                               u"CODIGO 4+2"_s, u"PARAMETROS DE RED"_s,
                                               u"PARAMETROS DEL SISTEMA"_s};
    QTest::newRow("wireless") << u"PageControl1"_s << QStringList{u"433Mhz"_s, u"868Mhz"_s};
    // A name that is only the beginning of real ones, such as PageControl1, must not match them.
    // The result for an unknown control is an empty list.
    QTest::newRow("unknown control") << u"PageControl"_s << QStringList{};
}

void TestCaptions::subPages()
{
    QFETCH(QString, pageControl);
    QFETCH(QStringList, captions);
    QCOMPARE(subPageCaptions(pageControl), captions);
}

void TestCaptions::columnTitles_data()
{
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("title");

    // Partition titles join word and number with a full stop, giving "Partición.1", while the
    // group titles below use a blank, giving "Grupo 1". Groups count from 1 again instead of
    // continuing after partition 8.
    QTest::newRow("users first numbered partition")
        << u"DBGrid6"_s << u"_Pz1"_s << u"Partición.1"_s;
    QTest::newRow("users last partition, no blank")
        << u"DBGrid6"_s << u"_Pz8"_s << u"Partición.8"_s;
    QTest::newRow("users group restarts at 1") << u"DBGrid6"_s << u"_Grp1"_s << u"Grupo 1"_s;
    QTest::newRow("users last group") << u"DBGrid6"_s << u"_Grp4"_s << u"Grupo 4"_s;
    // Null is expected for a field that has no title in a known grid, here the number column, and
    // for _Grp5, one past the last group.
    QTest::newRow("users number column keeps its own") << u"DBGrid6"_s << u"_ID"_s << QString();
    QTest::newRow("users past the last group") << u"DBGrid6"_s << u"_Grp5"_s << QString();
    QTest::newRow("zone typo EXSCLUSION")
        << u"DBGrid15"_s << u"_CicliEsclusione"_s << u"EXSCLUSION CYCLE"_s;
    QTest::newRow("zone messages") << u"DBGrid10"_s << u"_Msg4"_s << u"MENSAJE 4"_s;
    QTest::newRow("output messages") << u"DBGrid16"_s << u"_Nome"_s << u"SALIDAS"_s;
    QTest::newRow("zone phones last") << u"DBGrid11"_s << u"_TipoChiamataTel8"_s << u"TELEFONO 8"_s;
    QTest::newRow("zone partitions") << u"DBGrid26"_s << u"_Pz8"_s << u"PARTICION 8"_s;
    QTest::newRow("zone user link") << u"DBGrid26"_s << u"_LinkUser"_s << u"ENLACE USUARIO"_s;
    QTest::newRow("typo HALIBITAR") << u"DBGrid42"_s << u"_Enable"_s << u"HALIBITAR"_s;
    QTest::newRow("reader LEDs first column") << u"DBGrid28"_s << u"_Nome"_s << u"TEC RFID"_s;
    QTest::newRow("reader LED 4") << u"DBGrid28"_s << u"_Led4"_s << u"LED 4"_s;
    QTest::newRow("phone book full stop")
        << u"DBGrid3"_s << u"_TelProg"_s << u"PROGRAMACIÓN TELEFONO."_s;
    // Different fields of one grid may carry the same title, so the title can't identify a column;
    // the field name does.
    QTest::newRow("433 links repeat") << u"DBGrid46"_s << u"_Input5"_s << u"ENLACE ZONAS"_s;
    QTest::newRow("868 devices links") << u"DBGrid48"_s << u"_Input3"_s << u"ENLACE ZONAS"_s;
    QTest::newRow("868 sirens code") << u"DBGrid47"_s << u"_ID_Radio"_s << u"CODIGO"_s;
    // The blank at the end belongs to the expected title. Trimming it, here or in the table,
    // breaks the match.
    QTest::newRow("CID code trailing blank")
        << u"DBGrid31"_s << u"_CodiceIDC"_s << u"CODIGO CID "_s;
    QTest::newRow("CID phones after the code") << u"DBGrid31"_s << u"_Tel8"_s << u"TELEFONO 8"_s;
    QTest::newRow("system events") << u"DBGrid32"_s << u"_Tel1"_s << u"TELEFONO 1"_s;
    QTest::newRow("timer outputs") << u"DBGrid38"_s << u"_Nome"_s << u"SALIDAS"_s;
    QTest::newRow("exclusion dates") << u"DBGrid35"_s << u"_Data2"_s << u"FECHA FIN(DD/MM)"_s;
    // This title is a single blank, not an empty string, which matters to noGridListsAFieldTwice:
    // it rejects empty titles, and " " passes.
    QTest::newRow("event log colour column one blank")
        << u"DBgrid1"_s << u"_ColorEvent"_s << u" "_s;
    QTest::newRow("event log typo OBJECTO") << u"DBgrid1"_s << u"_Arg1"_s << u"OBJECTO"_s;
    // The event log grid is spelled DBgrid1, unlike the other grids with their capital G. The
    // lookup respects case, so the capitalised spelling must find nothing.
    QTest::newRow("event log grid name is lower-case g") << u"DBGrid1"_s << u"_Arg1"_s << QString();
    QTest::newRow("unknown grid") << u"DBGrid99"_s << u"_Nome"_s << QString();
}

void TestCaptions::columnTitles()
{
    QFETCH(QString, grid);
    QFETCH(QString, field);
    QFETCH(QString, title);
    // Passing a fixed separator keeps the rows independent of the date settings of the machine
    // that runs the test.
    const QString found = gridFieldTitle(grid, field, u"/"_s);
    QCOMPARE(found, title);
    QCOMPARE(found.isNull(), title.isNull());
}

void TestCaptions::eventLogDateTitleFollowsTheSeparator_data()
{
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("title");

    QTest::newRow("slash") << u"/"_s << u"FECHA/HORA"_s;
    QTest::newRow("dash") << u"-"_s << u"FECHA-HORA"_s;
    QTest::newRow("dot") << u"."_s << u"FECHA.HORA"_s;
}

void TestCaptions::eventLogDateTitleFollowsTheSeparator()
{
    QFETCH(QString, separator);
    QFETCH(QString, title);
    // The separator goes between the two words of the title: "-" gives "FECHA-HORA". The
    // single-title lookup here and the full list below must agree on it.
    QCOMPARE(gridFieldTitle(u"DBgrid1", u"_DataOra1", separator), title);
    const QList<FieldTitle> titles = gridFieldTitles(u"DBgrid1", separator);
    // Checking the size first keeps at(5) within range. The date column is expected sixth of
    // seven, so reordering the event log columns fails here.
    QCOMPARE(titles.size(), 7);
    QCOMPARE(titles.at(5).field, u"_DataOra1"_s);
    QCOMPARE(titles.at(5).title, title);
    // With the separator left out, the system's own date separator applies. The expected text is
    // therefore built at run time instead of being written out.
    QCOMPARE(gridFieldTitle(u"DBgrid1", u"_DataOra1"),
             u"FECHA"_s + SystemDateSeparator() + u"HORA"_s);
}

void TestCaptions::noGridListsAFieldTwice()
{
    const QStringList grids = captionedGrids();
    // Both spellings, capital and lower-case g, must be in the list exactly as written, since the
    // grid lookups respect case.
    QVERIFY(grids.contains(u"DBGrid6"_s));
    QVERIFY(grids.contains(u"DBgrid1"_s));
    for (const QString& grid : grids) {
        // A listed grid must also name its dataset. The CDSet_ prefix is the form of key that
        // fieldCaption takes, so a grid without it would be cut off from that lookup.
        QVERIFY2(gridDataSet(grid).startsWith(u"CDSet_"_s), qPrintable(grid));
        // The set starts afresh for each grid: a field such as _Nome may occur in several grids,
        // but only once within one. Titles are not checked for repeats, because the zone link
        // columns share theirs.
        QSet<QString> fields;
        for (const FieldTitle& t : gridFieldTitles(grid)) {
            QVERIFY2(!fields.contains(t.field), qPrintable(grid + u' ' + t.field));
            fields.insert(t.field);
            QVERIFY2(!t.title.isEmpty(), qPrintable(grid));
        }
    }
    // Exact counts catch a column dropped from or added to these grids, which the loop above would
    // not notice. Change them together with the tables.
    QCOMPARE(gridFieldTitles(u"DBGrid6").size(), 15);
    QCOMPARE(gridFieldTitles(u"DBGrid46").size(), 12);
    QCOMPARE(gridFieldTitles(u"DBGrid48").size(), 10);
}

void TestCaptions::fieldCaptions_data()
{
    QTest::addColumn<QString>("dataSet");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("caption");

    // The fields refused values name, as their grids title them.
    QTest::newRow("user type") << u"CDSet_Utenti"_s << u"_TipolUtenti"_s << u"PRIVILEGIOS"_s;
    QTest::newRow("user arm code on the 4+2 grid")
        << u"CDSet_Utenti"_s << u"_FPT_Ins"_s << u"ARMADO"_s;
    QTest::newRow("zone bypass code") << u"CDSet_Ingressi"_s << u"_FPT_CodEscZona"_s << u"BYPASS"_s;
    QTest::newRow("report code") << u"CDSet_FPT"_s << u"_Code"_s << u"CODIGO"_s;
    QTest::newRow("event code keeps its trailing blank")
        << u"CDSet_ContactID_Eventi"_s << u"_CodiceIDC"_s << u"CODIGO CID "_s;
    QTest::newRow("zone typo EXSCLUSION")
        << u"CDSet_Ingressi"_s << u"_CicliEsclusione"_s << u"EXSCLUSION CYCLE"_s;
    QTest::newRow("zone siren") << u"CDSet_Ingressi"_s << u"_AttSirIngresso"_s
                                << u"HABILITAR SIRENA"_s;
    QTest::newRow("adaptation") << u"CDSet_Adattamento"_s << u"_Adattamento"_s << u"Adaptación"_s;
    QTest::newRow("output pulse delay")
        << u"CDSet_Uscite"_s << u"_PulseDelay"_s << u"RETARDO DEL PULSO"_s;
    QTest::newRow("output polarity") << u"CDSet_Uscite"_s << u"_Polarita"_s << u"POLARIDAD"_s;
    QTest::newRow("partition exit time")
        << u"CDSet_Parziali"_s << u"_TempoUscita"_s << u"TIEMPO DE SALIDA (Sec.)"_s;
    QTest::newRow("timer hour") << u"CDSet_Time_Timers"_s << u"_Ora"_s << u"HORA"_s;
    QTest::newRow("holiday start")
        << u"CDSet_Time_Esclusione_Data"_s << u"_Data1"_s << u"FECHA INICIO(DD/MM)"_s;
    // The two radio datasets differ in how many zone links have a caption: here _Input5 still has
    // one, while in CDSet_DeviceRadio800 _Input3 has one and _Input4 gives null.
    QTest::newRow("433 last zone link")
        << u"CDSet_DeviceRadio"_s << u"_Input5"_s << u"ENLACE ZONAS"_s;
    QTest::newRow("868 last zone link shown")
        << u"CDSet_DeviceRadio800"_s << u"_Input3"_s << u"ENLACE ZONAS"_s;
    QTest::newRow("868 zone link no grid shows")
        << u"CDSet_DeviceRadio800"_s << u"_Input4"_s << QString();
    QTest::newRow("868 radio code") << u"CDSet_DeviceRadio800"_s << u"_ID_Radio"_s << u"CODIGO"_s;
    QTest::newRow("first grid of the dataset") << u"CDSet_Ingressi"_s << u"_Nome"_s << u"ZONAS"_s;
    // The first key is a dataset name. DBGrid6 is a valid key for the grid lookups, yet here it
    // must find nothing.
    QTest::newRow("a grid name is no dataset") << u"DBGrid6"_s << u"_TipolUtenti"_s << QString();
}

void TestCaptions::fieldCaptions()
{
    QFETCH(QString, dataSet);
    QFETCH(QString, field);
    QFETCH(QString, caption);
    const QString found = fieldCaption(dataSet, field);
    QCOMPARE(found, caption);
    QCOMPARE(found.isNull(), caption.isNull());
}

void TestCaptions::actions_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("hint");

    QTest::newRow("read all") << u"Action5"_s << u"&Obtener todo"_s << u"OBTENER TODO"_s;
    QTest::newRow("write all") << u"Action6"_s << u"&Enviar todo"_s << u"ENVIAR TODO"_s;
    QTest::newRow("read page hint differs")
        << u"Action18"_s << u"&Obtener Tabs"_s << u"Actualizar"_s;
    QTest::newRow("write page") << u"Action8"_s << u"&Enviar Tabs"_s << u"Aplicar"_s;
    // A missing hint is written as a null string, but the partner slot compares with QCOMPARE
    // alone, so a null and an empty text both satisfy these rows.
    QTest::newRow("event download typo") << u"Action13"_s << u"Acualizar Eventos"_s << QString();
    QTest::newRow("live view image only") << u"Action4"_s << QString() << u"CONECTANDO"_s;
    QTest::newRow("exit") << u"Action7"_s << u"Exit"_s << u"SALIR"_s;
    QTest::newRow("save image only") << u"Action20"_s << QString() << u"Guardar"_s;
    // An action can be listed with neither caption nor hint. It still has to return a value,
    // unlike Action19 in menuAndToolBar, which must return none.
    QTest::newRow("add links empty") << u"Action2"_s << QString() << QString();
    QTest::newRow("csv typo") << u"Action22"_s << u"Guardar eventos en ur arhivo csv"_s
                              << QString();
}

void TestCaptions::actions()
{
    QFETCH(QString, action);
    QFETCH(QString, caption);
    QFETCH(QString, hint);
    const std::optional<ActionText> text = actionText(action);
    // This has to come before the two comparisons: on failure the macro leaves the function, so an
    // empty optional is never dereferenced.
    QVERIFY(text.has_value());
    QCOMPARE(text->caption, caption);
    QCOMPARE(text->hint, hint);
}

void TestCaptions::menuAndToolBar()
{
    QVERIFY(!actionText(u"Action19").has_value());
    QCOMPARE(actionText(u"Action16")->checkedCaption, u"Deactivar/Seleccion"_s);
    // The expected hint is one blank, not an empty string.
    QCOMPARE(toolBarHint(), u" "_s);

    const QList<MainMenuEntry>& menu = kestrova::mainMenu();
    QCOMPARE(menu.size(), 4);
    QCOMPARE(menu.at(0).caption, u"&File"_s);
    QCOMPARE(menu.at(0).items.size(), 3);
    QCOMPARE(menu.at(0).items.at(0).component, u"Anagrafica1"_s);
    QCOMPARE(menu.at(0).items.at(2).action, u"Action7"_s);
    QCOMPARE(menu.at(1).caption, u"Com"_s);
    QCOMPARE(menu.at(1).items.at(0).caption, u"Setup"_s);
    QCOMPARE(menu.at(2).caption, u"Configuracion"_s);
    QCOMPARE(menu.at(3).caption, u"Debug"_s);
    // A top-level menu without items is valid, so code that walks the menu can't assume a first
    // item.
    QVERIFY(menu.at(3).items.isEmpty());
    // a menu item shows the caption of its action
    for (const MainMenuEntry& entry : menu) {
        for (const MenuItemText& item : entry.items) {
            // An item may name an action, a component, both or neither. Each name that is present
            // ties the item's caption to the text stored under that name, so renaming an action's
            // caption means changing the menu entry too.
            if (!item.action.isEmpty())
                QCOMPARE(item.caption, actionText(item.action)->caption);
            if (!item.component.isEmpty())
                QCOMPARE(item.caption, caption(item.component));
        }
    }
}

void TestCaptions::windowCaption()
{
    // The prefix has a blank after the dash and none before it. The version part comes from
    // ProgramVersionText(), so a new version needs no change here.
    QCOMPARE(mainWindowCaption(), u"Kestrova- "_s + ProgramVersionText());
}

void TestCaptions::comboLookup_data()
{
    QTest::addColumn<QString>("combo");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");

    QTest::newRow("user types") << u"DBComboBox14"_s << 8 << u"No Configurado"_s
                                << u"Código Festivo"_s;
    // The empty first entry counts towards the 124, so the visible texts start at position 1.
    // Dropping it would shift the position of every text after it.
    QTest::newRow("event texts start empty")
        << u"ComboBox1"_s << 124 << QString() << u"Local Radio Saturation:"_s;
    // This combo and the next have the same number of items but spell the first one differently,
    // so they can't share one list.
    QTest::newRow("timer partitions without H")
        << u"DBComboBox60"_s << 3 << u"DESABILITADO"_s << u"NO ASIGNADO"_s;
    QTest::newRow("timer users with H")
        << u"DBComboBox13"_s << 3 << u"DESHABILITADO"_s << u"NO ASIGNADO"_s;
    QTest::newRow("pause ring") << u"DBComboBox25"_s << 100 << u"0"_s << u"9,9 Sec."_s;
    // The count includes both ends: 999 - 100 + 1 = 900. The same sum gives 241 items for 0 to 240
    // and 41 for 20 to 60.
    QTest::newRow("Contact ID event codes") << u"DBComboBox45"_s << 900 << u"100"_s << u"999"_s;
    QTest::newRow("4+2 codes") << u"DBComboBox10"_s << 256 << u"00"_s << u"FF"_s;
    // Runs from high to low: 200 down to -200 spans 400, and 41 items make 40 equal steps of 10.
    // Sorting the list upwards would swap the two ends and fail.
    QTest::newRow("adaptation descends") << u"DBComboBox29"_s << 41 << u"200"_s << u"-200"_s;
    QTest::newRow("siren pause 0..240") << u"DBComboBox15"_s << 241 << u"0"_s << u"240"_s;
    QTest::newRow("session time-out from 20") << u"DBComboBox33"_s << 41 << u"20"_s << u"60"_s;
    QTest::newRow("DTMF amplitude 0..63") << u"DBComboBox46"_s << 64 << u"0"_s << u"63"_s;
    QTest::newRow("sensitivity 0..15") << u"DBComboBox47"_s << 16 << u"0"_s << u"15"_s;
    QTest::newRow("sensitivity 0..7") << u"DBComboBox44"_s << 8 << u"0"_s << u"7"_s;
    QTest::newRow("DTMF 0..1") << u"DBComboBox26"_s << 2 << u"0"_s << u"1"_s;
    QTest::newRow("in-place message combo is not fixed")
        << u"DBComboBox1"_s << 0 << QString() << QString();
}

void TestCaptions::comboLookup()
{
    QFETCH(QString, combo);
    QFETCH(int, count);
    QFETCH(QString, first);
    QFETCH(QString, last);
    const QStringList items = kestrova::comboItems(combo);
    QCOMPARE(items.size(), count);
    // first() and last() require a list that isn't empty, so the row with a count of 0 skips them.
    // Only the ends and the count are compared; items in between are not.
    if (count > 0) {
        QCOMPARE(items.first(), first);
        QCOMPARE(items.last(), last);
    }
    // listedCombos() and comboItems() must agree: a combo is listed exactly when it has items.
    // DBComboBox1, with a count of 0, must be absent.
    QCOMPARE(listedCombos().contains(combo), count > 0);
}

void TestCaptions::radioGroupLookup_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<int>("initial");

    // Two priority rows share this list and differ only in the initial index: 1 picks "PSTN" and 0
    // picks "NINGUNO". Reordering the channels would change what those indexes select.
    const QStringList channels{u"NINGUNO"_s, u"PSTN"_s, u"GSM"_s, u"2G/3G"_s, u"LAN"_s};
    QTest::newRow("first priority starts on PSTN")
        << u"DBRadioGroup3"_s << u"_Net_Priority1"_s << channels << 1;
    QTest::newRow("other priorities start on none")
        << u"DBRadioGroup7"_s << u"_Net_Priority4"_s << channels << 0;
    // The output key has a fourth choice, "--", which the program key in the next row lacks, so
    // the two groups need separate lists.
    QTest::newRow("remote output key has four items")
        << u"DBRadioGroup15"_s << u"_RemCrt_ONOFF_OUT4"_s
        << QStringList{u"OFF"_s, u"ON"_s, u"ON/OFF"_s, u"--"_s} << 1;
    QTest::newRow("remote program key has three items")
        << u"DBRadioGroup14"_s << u"_RemCrt_ONOFF_PRG4"_s
        << QStringList{u"OFF"_s, u"ON"_s, u"ON/OFF"_s} << 1;
    QTest::newRow("sensitivity starts on MEDIA")
        << u"DBRadioGroup17"_s << u"_RemCrt_Sensibility"_s
        << QStringList{u"ALTA"_s, u"MEDIA"_s, u"BAJA"_s} << 1;
    QTest::newRow("learning typo CUALQUIEN")
        << u"DBRadioGroup4"_s << u"_TipoApprendimento"_s
        << QStringList{u"CUALQUIEN SEÑAL"_s, u"SOLO TECLA LEARN"_s} << 0;
    // An initial index of -1 points at no item, unlike 0, which selects the first.
    QTest::newRow("code length designed") << u"DBRadioGroup1"_s << u"_Lunghezza_codici"_s
                                          << QStringList{u"xxxxxx"_s, u"xxxx"_s} << -1;
    QTest::newRow("receiver coding designed")
        << u"DBRadioGroup18"_s << u"_Net_ADEMCO_Codifica"_s
        << QStringList{u"IT GPRS RX"_s, u"DC 09 CID"_s, u"DC 09 SIA"_s} << -1;
}

void TestCaptions::radioGroupLookup()
{
    QFETCH(QString, group);
    QFETCH(QString, field);
    QFETCH(QStringList, items);
    QFETCH(int, initial);
    const std::optional<RadioGroupItems> found = radioGroupItems(group);
    QVERIFY(found.has_value());
    QCOMPARE(found->field, field);
    QCOMPARE(found->items, items);
    QCOMPARE(found->initialIndex, initial);
}

void TestCaptions::radioGroupsStartInsideTheirItems()
{
    QVERIFY(!radioGroupItems(u"DBRadioGroup99").has_value());
    QCOMPARE(radioGroups().size(), 20);
    QSet<QString> seen;
    for (const RadioGroupItems& g : radioGroups()) {
        QVERIFY2(!seen.contains(g.group), qPrintable(g.group));
        seen.insert(g.group);
        // The lower bound is -1 rather than 0 to allow groups with no initial item. With three
        // items the accepted range is -1 to 2; an index of 3 would point past the end.
        QVERIFY2(g.initialIndex >= -1 && g.initialIndex < g.items.size(), qPrintable(g.group));
    }
}

// Runs the tests under QCoreApplication, without a display, so tests added here can't create
// widgets. The .moc include must stay after the class, because Q_OBJECT is used in a .cpp file and
// the generated code needs the full class definition.
QTEST_GUILESS_MAIN(TestCaptions)
#include "tst_captions.moc"

#include "ui/status/livestatusframe.h"

#include "ui/status/drawprogresscell.h"
#include "ui/status/ledindicator.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kestrova {

namespace {

using namespace Qt::StringLiterals;

constexpr int RowHeight = 16;
const QColor GridBrush{255, 255, 255};
const QColor FixedBrush{240, 240, 240};
const QColor RadioLit{253, 223, 15};
const QColor PictureBlue{0, 120, 215};

enum class Cell { Name, Flag, Input, Battery, Signal };

struct UnitColumn {
    Cell cell;
    const char16_t* header; // text header (battery and signal headers show pictures)
    int element;            // of the unit's nine LEDs
};

const QList<UnitColumn> RemoteColumns{
    {Cell::Name, u"MANDOS", 0}, {Cell::Battery, u"", 0}, {Cell::Signal, u"", 0}};
const QList<UnitColumn> SirenColumns{{Cell::Name, u"SIRENA", 0},
                                     {Cell::Flag, u"T", 0},
                                     {Cell::Flag, u"S", 1},
                                     {Cell::Battery, u"", 0},
                                     {Cell::Signal, u"", 0}};
const QList<UnitColumn> DeviceColumns{
    {Cell::Name, u"DISPOSITIVOS", 0}, {Cell::Flag, u"T", 0},   {Cell::Flag, u"S", 1},
    {Cell::Input, u"C1", 2},          {Cell::Input, u"C2", 3}, {Cell::Input, u"C3", 4},
    {Cell::Battery, u"", 0},          {Cell::Signal, u"", 0}};

const QList<int> Block433Widths{29, 20, 20, 16, 16, 16, 16, 16, 55, 54};
const char16_t* const Header433[10] = {u"",   u" T", u" S", u"C1",  u"C2",
                                       u"C3", u"C4", u"C5", u"BAT", u"SIG"};

// A 22 x 22 picture holding an LED image in its middle, on the grid's colour.
QImage picture(TLEDStyle style, const QColor& colour)
{
    const LedImages images = buildLedImages(style, false, colour, colour, GridBrush);
    QImage out(22, 22, QImage::Format_RGB32);
    out.fill(GridBrush);
    QPainter p(&out);
    p.drawImage((22 - images.lit.width()) / 2, (22 - images.lit.height()) / 2, images.lit);
    return out;
}

QImage batteryPicture()
{
    QImage out(64, 32, QImage::Format_RGB32);
    out.fill(FixedBrush);
    QPainter p(&out);
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(14, 9, 32, 14);
    p.fillRect(46, 13, 4, 6, Qt::black);
    p.fillRect(17, 12, 20, 8, QColor(0, 170, 0));
    return out;
}

QImage signalPicture()
{
    QImage out(64, 32, QImage::Format_RGB32);
    out.fill(FixedBrush);
    QPainter p(&out);
    for (int i = 0; i < 5; ++i) {
        const int h = 6 + 5 * i;
        p.fillRect(16 + 7 * i, 30 - h, 5, h, i < 4 ? QColor(0, 90, 180) : QColor(150, 150, 150));
    }
    return out;
}

QList<int> repeated(const QList<int>& block, int times)
{
    QList<int> out;
    for (int i = 0; i < times; ++i)
        out += block;
    return out;
}

LiveStatusFrame::UnitLeds unitLeds(const RadioUnitState& unit)
{
    LiveStatusFrame::UnitLeds leds;
    leds.fill(LiveStatusFrame::ledOff);
    const auto on = [](bool v) { return v ? LiveStatusFrame::ledOn : LiveStatusFrame::ledOff; };
    leds.at(0) = on(unit.tamper);
    leds.at(1) = on(unit.supervisionLost);
    for (size_t i = 0; i < 5; ++i)
        leds.at(2 + i) = on(unit.inputs.at(i));
    return leds;
}

QScrollArea* scrolled(QWidget* content)
{
    auto* area = new QScrollArea;
    area->setWidget(content);
    area->setWidgetResizable(false);
    return area;
}

} // namespace

// ---- StatusGrid ----

StatusGrid::StatusGrid(const QString& name, QList<int> columnWidths, int rows, int rowHeight,
                       int fixedRows, CellPainter painter, QWidget* parent)
    : QWidget(parent), m_widths(std::move(columnWidths)), m_rows(rows), m_rowHeight(rowHeight),
      m_fixedRows(fixedRows), m_painter(std::move(painter))
{
    setObjectName(name);
    int left = 0;
    for (int w : m_widths) {
        m_left.append(left);
        left += w;
    }
    setFixedSize(sizeHint());
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QRect StatusGrid::cellRect(int col, int row) const
{
    return {m_left.value(col), row * m_rowHeight, m_widths.value(col), m_rowHeight};
}

QSize StatusGrid::sizeHint() const
{
    const int width = m_left.isEmpty() ? 0 : m_left.last() + m_widths.last();
    return {width, m_rows * m_rowHeight};
}

void StatusGrid::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    const QRect dirty = event->rect();
    for (int row = 0; row < m_rows; ++row) {
        if (row * m_rowHeight > dirty.bottom() || (row + 1) * m_rowHeight <= dirty.top())
            continue;
        for (int col = 0; col < m_widths.size(); ++col) {
            const QRect cell = cellRect(col, row);
            if (!cell.intersects(dirty))
                continue;
            // Every cell is one picture of the cell's size: no clipping needed.
            m_painter(p, cell, col, row);
        }
    }
}

// ---- GaugeImage ----

GaugeImage::GaugeImage(const QString& name, const QString& text, QWidget* parent)
    : QWidget(parent), m_text(text)
{
    setObjectName(name);
    setFixedSize(150, 20);
}

void GaugeImage::setPercent(int percent)
{
    if (m_percent == percent)
        return;
    m_percent = percent;
    update();
}

void GaugeImage::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    // Levels beyond the scale fill the whole track and stop at its edge.
    p.setClipRect(rect().adjusted(1, 1, -1, -1));
    DrawProgressCell(&p, rect(), font(), m_text, static_cast<float>(m_percent));
}

// ---- the frame ----

QString shownPanelText(const QString& text)
{
    QString shown = text;
    shown.remove(QChar(u'\0'));
    while (!shown.isEmpty() && (shown.back().isSpace() || shown.back() == QChar(0xFF)))
        shown.chop(1);
    return shown;
}

QString shownCredit(const QString& creditText)
{
    QString credit = creditText;
    if (credit.endsWith(u" \u0402"_s))
        credit.chop(2);
    return shownPanelText(credit.left(6)) + u" €"_s;
}

LiveStatusFrame::LiveStatusFrame(QWidget* parent) : QWidget(parent)
{
    setObjectName(u"Pannello1121"_s);
    m_zoneLed = buildLedImages(TLEDStyle::LEDSmall, true, LedRed, LedHighlight, LedButtonFace);
    m_outputLed =
        buildLedImages(TLEDStyle::LEDHorizontal, true, LedYellow, LedHighlight, LedButtonFace);
    m_radioFlagLed =
        buildLedImages(TLEDStyle::LEDHorizontal, true, RadioLit, LedHighlight, LedButtonFace);
    m_radioInputLed =
        buildLedImages(TLEDStyle::LEDSmall, true, RadioLit, LedHighlight, LedButtonFace);
    m_pictures = {picture(TLEDStyle::LEDLarge, PictureBlue), picture(TLEDStyle::LEDLarge, LedRed),
                  picture(TLEDStyle::LEDHorizontal, PictureBlue),
                  picture(TLEDStyle::LEDHorizontal, LedRed)};
    m_headers = {batteryPicture(), signalPicture()};
    LABELBAT.fill(u"..."_s);
    LABELSIG.fill(u"..."_s);
    for (auto* leds : {&LED_TELEC})
        for (UnitLeds& unit : *leds)
            unit.fill(ledOff);
    for (UnitLeds& unit : LED_SIRENA)
        unit.fill(ledOff);
    for (UnitLeds& unit : LED_DEVICE)
        unit.fill(ledOff);
    for (size_t i = 0; i < TEXT_TELEC.size(); ++i)
        TEXT_TELEC.at(i) = u"--"_s + QString::number(i + 1);
    for (size_t i = 0; i < TEXT_SIRENA.size(); ++i)
        TEXT_SIRENA.at(i) = u"--"_s + QString::number(i + 1);
    for (size_t i = 0; i < TEXT_DEVICE.size(); ++i)
        TEXT_DEVICE.at(i) = u"--"_s + QString::number(i + 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* split = new QSplitter(Qt::Vertical, this);
    split->setObjectName(u"Splitter1"_s);
    layout->addWidget(split);
    auto* upper = new QSplitter(Qt::Horizontal);
    split->addWidget(upper);
    buildUpper(upper);
    wirelessTabs = new QTabWidget;
    wirelessTabs->setObjectName(u"PageControl1"_s);
    split->addWidget(wirelessTabs);
    build433();
    build868();
    wirelessTabs->setCurrentIndex(0);
}

LiveStatusFrame::~LiveStatusFrame() = default;

void LiveStatusFrame::buildUpper(QSplitter* splitter)
{
    zonesGrid = new StatusGrid(
        u"DrawGrid2"_s, {66, 17, 68, 16, 64, 16, 64, 16}, 16, RowHeight, 0,
        [this](QPainter& p, const QRect& r, int c, int row) { paintZone(p, r, c, row); });
    splitter->addWidget(scrolled(zonesGrid));
    outputsGrid = new StatusGrid(
        u"DrawGrid3"_s, {71, 24}, 17, RowHeight, 0,
        [this](QPainter& p, const QRect& r, int c, int row) { paintOutput(p, r, c, row); });
    splitter->addWidget(scrolled(outputsGrid));

    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    auto* gsm = new QGroupBox;
    gsm->setObjectName(u"GroupBox_GSM"_s);
    auto* gsmGrid = new QGridLayout(gsm);
    gsmGrid->addWidget(new QLabel(u"PROVEDOR:"_s), 0, 0);
    gsmGrid->addWidget(new QLabel(u"CREDITO:"_s), 1, 0);
    gsmGrid->addWidget(new QLabel(u"SEÑAL GSM:"_s), 2, 0);
    operatorLabel = new QLabel(u"-----------------"_s);
    operatorLabel->setObjectName(u"Label_NomeOperatore"_s);
    creditLabel = new QLabel(u"-----------------"_s);
    creditLabel->setObjectName(u"Label_Credito"_s);
    gsmGrid->addWidget(operatorLabel, 0, 1);
    gsmGrid->addWidget(creditLabel, 1, 1);
    auto* signalPanel = new QWidget;
    signalPanel->setObjectName(u"Panel_GSM_SIGNAL"_s);
    auto* signalLayout = new QHBoxLayout(signalPanel);
    signalLayout->setContentsMargins(0, 0, 0, 0);
    gsmSignalGauge = new GaugeImage(u"Image_GSM_SIGNAL"_s, u"%"_s);
    signalLayout->addWidget(gsmSignalGauge);
    gsmGrid->addWidget(signalPanel, 2, 1);
    column->addWidget(gsm);

    auto* battery = new QGroupBox(u"  BATERIA  "_s);
    battery->setObjectName(u"GroupBox_Battery"_s);
    auto* batteryLayout = new QHBoxLayout(battery);
    auto* batteryPanel = new QWidget;
    batteryPanel->setObjectName(u"Panel_Battery"_s);
    auto* batteryPanelLayout = new QHBoxLayout(batteryPanel);
    batteryPanelLayout->setContentsMargins(0, 0, 0, 0);
    batteryGauge = new GaugeImage(u"Image_BATTERY"_s, QString());
    batteryPanelLayout->addWidget(batteryGauge);
    batteryLayout->addWidget(batteryPanel);
    column->addWidget(battery);

    auto* state = new QGroupBox;
    state->setObjectName(u"GroupBox_Stato"_s);
    auto* stateGrid = new QGridLayout(state);
    const QString captions[4] = {u"TAMPER SISTEMA"_s, u"TAMPER LINEA"_s, u"TAMPER PERIFERICO"_s,
                                 u"ALIMENTACIÓN VAC"_s};
    for (int i = 0; i < 4; ++i) {
        stateGrid->addWidget(new QLabel(captions[i]), i, 0);
        auto* led = new LedIndicator;
        led->setObjectName(u"LEDStato"_s + QString::number(i));
        led->ChangeBlink(false);
        led->setTag(i);
        led->setTrueColor(LedRed);
        led->setFalseColor(LedLime);
        LEDStato.at(static_cast<size_t>(i)) = led;
        stateGrid->addWidget(led, i, 1);
    }
    column->addWidget(state);
    column->addStretch();
    splitter->addWidget(box);
}

void LiveStatusFrame::build433()
{
    radio433Grid = new StatusGrid(
        u"DrawGrid1"_s, repeated(Block433Widths, 4), 17, RowHeight, 1,
        [this](QPainter& p, const QRect& r, int c, int row) { paint433(p, r, c, row); });
    auto* tab = scrolled(radio433Grid);
    tab->setObjectName(u"TabSheet433"_s);
    wirelessTabs->addTab(tab, u"433Mhz"_s);
}

void LiveStatusFrame::build868()
{
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(4);
    row->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const auto grid = [this](const QString& name, const QList<int>& widths, int rows,
                             const QList<UnitColumn>& columns, QString* names, int* battery,
                             int* signal, UnitLeds* leds) {
        return new StatusGrid(
            name, widths, rows, RowHeight, 1,
            [=, this](QPainter& p, const QRect& r, int c, int line) {
                const UnitColumn& column = columns.at(c);
                if (line == 0) {
                    paintUnitCell(p, r, QString::fromUtf16(column.header), {}, nullptr, 0, 0,
                                  static_cast<int>(column.cell) | 0x100);
                    return;
                }
                const int i = line - 1;
                const int percent = column.cell == Cell::Battery ? battery[i] : signal[i];
                paintUnitCell(p, r, {}, names[i], leds ? &leds[i] : nullptr, column.element,
                              percent, static_cast<int>(column.cell));
            });
    };
    radio868RemoteGrid = grid(u"DrawGrid6"_s, {114, 122, 118}, 41, RemoteColumns, TEXT_TELEC.data(),
                              BARGRAF_BAT_TELEC.data(), BARGRAF_SIG_TELEC.data(), nullptr);
    radio868SirenGrid =
        grid(u"DrawGrid5"_s, {85, 22, 22, 109, 104}, 9, SirenColumns, TEXT_SIRENA.data(),
             BARGRAF_BAT_SIRENA.data(), BARGRAF_SIG_SIRENA.data(), LED_SIRENA.data());
    radio868DeviceGrid = grid(u"DrawGrid4"_s, {95, 22, 22, 17, 18, 18, 105, 109}, 65, DeviceColumns,
                              TEXT_DEVICE.data(), BARGRAF_BAT_DEVICE.data(),
                              BARGRAF_SIG_DEVICE.data(), LED_DEVICE.data());
    for (StatusGrid* g : {radio868RemoteGrid, radio868SirenGrid, radio868DeviceGrid})
        row->addWidget(g, 0, Qt::AlignTop);
    auto* tab = scrolled(content);
    content->adjustSize();
    tab->setObjectName(u"TabSheet868"_s);
    wirelessTabs->addTab(tab, u"868Mhz"_s);
}

void LiveStatusFrame::paintText(QPainter& p, const QRect& r, const QString& text, bool fixed)
{
    drawText(p, r, text, fixed, Qt::AlignLeft | Qt::AlignTop, r.adjusted(2, 2, 0, 0));
}

void LiveStatusFrame::drawText(QPainter& p, const QRect& r, const QString& text, bool fixed,
                               Qt::Alignment align, const QRect& area)
{
    const QString key = text + u'|' + QString::number(fixed) + u'|' + QString::number(int(align)) +
                        u'|' + QString::number(r.width()) + u'x' + QString::number(r.height()) +
                        u'|' + QString::number(area.left() - r.left()) + u',' +
                        QString::number(area.top() - r.top()) + u',' +
                        QString::number(area.width());
    auto it = m_texts.constFind(key);
    if (it == m_texts.constEnd()) {
        if (m_texts.size() > 4096)
            m_texts.clear();
        QImage cell(r.size(), QImage::Format_RGB32);
        cell.fill(fixed ? FixedBrush : GridBrush);
        QPainter painter(&cell);
        painter.setFont(font());
        painter.setPen(Qt::black);
        painter.drawText(area.translated(-r.topLeft()), int(align) | Qt::TextSingleLine, text);
        painter.end();
        it = m_texts.insert(key, cell);
    }
    p.drawImage(r.topLeft(), *it);
}

void LiveStatusFrame::paintZone(QPainter& p, const QRect& r, int col, int row)
{
    const int zone = 16 * (col / 2) + row;
    if (col % 2 == 0) {
        drawText(p, r, u"ZONA "_s + QString::number(zone + 1), false,
                 Qt::AlignRight | Qt::AlignVCenter, r.adjusted(0, 0, -2, 0));
        return;
    }
    const bool lit = LEDInputs.at(static_cast<size_t>(zone));
    drawPicture(p, r, lit ? m_zoneLed.lit : m_zoneLed.unlit);
}

void LiveStatusFrame::paintOutput(QPainter& p, const QRect& r, int col, int row)
{
    if (col == 0) {
        drawText(p, r, u"SALIDA "_s + QString::number(row + 1), false,
                 Qt::AlignLeft | Qt::AlignVCenter, r.adjusted(2, 0, 0, 0));
        return;
    }
    const bool lit = LEDOutputs.at(static_cast<size_t>(row));
    drawPicture(p, r, lit ? m_outputLed.lit : m_outputLed.unlit);
}

void LiveStatusFrame::paint433(QPainter& p, const QRect& r, int col, int row)
{
    const int c = col % 10;
    if (row == 0) {
        paintText(p, r, QString::fromUtf16(Header433[c]), true);
        return;
    }
    const auto d = static_cast<size_t>(16 * (col / 10) + row - 1);
    switch (c) {
    case 0: paintText(p, r, u"D."_s + QString::number(d + 1), false); return;
    case 1:
        drawPicture(p, r, LEDRadioTamper.at(d) ? m_radioFlagLed.lit : m_radioFlagLed.unlit);
        return;
    case 2:
        drawPicture(p, r, LEDRadioNoSup.at(d) ? m_radioFlagLed.lit : m_radioFlagLed.unlit);
        return;
    case 8: drawBar(p, r, LABELBAT.at(d), BARGRAFBAT.at(d)); return;
    case 9: drawBar(p, r, LABELSIG.at(d), BARGRAFSIG.at(d)); return;
    default: {
        const bool lit = LEDRadioIn.at(static_cast<size_t>(c - 3)).at(d);
        drawPicture(p, r, lit ? m_radioInputLed.lit : m_radioInputLed.unlit);
    }
    }
}

void LiveStatusFrame::paintUnitCell(QPainter& p, const QRect& r, const QString& header,
                                    const QString& name, const UnitLeds* leds, int element,
                                    int percent, int kind)
{
    const bool isHeader = kind & 0x100;
    const auto cell = static_cast<Cell>(kind & 0xFF);
    if (isHeader) {
        if (cell == Cell::Battery || cell == Cell::Signal)
            drawPicture(p, r, m_headers.at(cell == Cell::Battery ? 0 : 1), true);
        else
            paintText(p, r, header, true);
        return;
    }
    switch (cell) {
    case Cell::Name: paintText(p, r, name, false); return;
    case Cell::Flag:
    case Cell::Input: {
        const bool lit = leds && leds->at(static_cast<size_t>(element)) == ledOn;
        const int base = cell == Cell::Flag ? 2 : 0;
        drawPicture(p, r, m_pictures.at(static_cast<size_t>(base + (lit ? 1 : 0))));
        return;
    }
    case Cell::Battery:
    case Cell::Signal:
        drawBar(p, r, QString::number(static_cast<double>(percent), 'f', 1) + u" %"_s, percent);
        return;
    }
}

void LiveStatusFrame::drawBar(QPainter& p, const QRect& r, const QString& caption, int percent)
{
    const QString key = caption + u'|' + QString::number(percent) + u'|' +
                        QString::number(r.width()) + u'x' + QString::number(r.height());
    auto it = m_bars.constFind(key);
    if (it == m_bars.constEnd()) {
        if (m_bars.size() > 4096)
            m_bars.clear();
        QImage bar(r.size(), QImage::Format_RGB32);
        bar.fill(GridBrush);
        QPainter painter(&bar);
        drawProgressBar(&painter, bar.rect(), font(), caption, static_cast<float>(percent));
        painter.end();
        it = m_bars.insert(key, bar);
    }
    p.drawImage(r.topLeft(), *it);
}

void LiveStatusFrame::drawPicture(QPainter& p, const QRect& r, const QImage& image, bool fixedRow)
{
    const QPair<qint64, quint32> key{image.cacheKey(),
                                     quint32(r.width()) << 16 | quint32(r.height())};
    auto it = m_fitted.constFind(key);
    if (it == m_fitted.constEnd()) {
        QImage cell(r.size(), QImage::Format_RGB32);
        cell.fill(fixedRow ? FixedBrush : GridBrush);
        QPainter painter(&cell);
        drawFitted(painter, cell.rect(), image);
        painter.end();
        it = m_fitted.insert(key, cell);
    }
    p.drawImage(r.topLeft(), *it);
}

void LiveStatusFrame::DrawStatus(QPainter* DC, const QRect& R, const QFont& Font,
                                 const QString& Txt, float Progress)
{
    drawProgressBar(DC, R, Font,
                    QString::number(static_cast<double>(Progress), 'f', 1) + u' ' + Txt, Progress);
}

void LiveStatusFrame::showStatus(const PanelStatusRecord& status)
{
    LEDInputs = status.zones;
    LEDOutputs = status.outputs;
    gsmSignalGauge->setPercent(status.gsmPercent);
    batteryGauge->setPercent(status.batteryPercent);
    operatorLabel->setText(shownPanelText(status.operatorName));
    creditLabel->setText(shownCredit(status.creditText));
    LEDStato.at(0)->ChangeValue(status.panelTamper);
    LEDStato.at(1)->ChangeValue(status.lineTamper);
    LEDStato.at(2)->ChangeValue(status.peripheralTamper);
    LEDStato.at(3)->ChangeValue(status.mainsFailure);
    for (size_t d = 0; d < status.radio433.size(); ++d) {
        const RadioUnitState& unit = status.radio433.at(d);
        LEDRadioTamper.at(d) = unit.tamper;
        LEDRadioNoSup.at(d) = unit.supervisionLost;
        for (size_t i = 0; i < 5; ++i)
            LEDRadioIn.at(i).at(d) = unit.inputs.at(i);
        const RadioUnitLevels& levels = status.radio433Levels.at(d);
        BARGRAFBAT.at(d) = levels.batteryPercent;
        LABELBAT.at(d) = levels.batteryText;
        BARGRAFSIG.at(d) = levels.signalPercent;
        LABELSIG.at(d) = levels.signalText;
    }
    for (int u = 1; u <= PanelStatusRecord::Radio868Units; ++u) {
        const RadioUnitState& unit = status.radio868.at(static_cast<size_t>(u - 1));
        const RadioUnitLevels& levels = status.radio868Levels.at(static_cast<size_t>(u - 1));
        const auto put = [&](auto& leds, auto& battery, auto& signal, int index, bool withLeds) {
            const auto i = static_cast<size_t>(index);
            if (withLeds)
                leds.at(i) = unitLeds(unit);
            battery.at(i) = levels.batteryPercent;
            signal.at(i) = levels.signalPercent;
        };
        if (u <= 20)
            put(LED_TELEC, BARGRAF_BAT_TELEC, BARGRAF_SIG_TELEC, u - 1, false);
        else if (u <= 24)
            put(LED_SIRENA, BARGRAF_BAT_SIRENA, BARGRAF_SIG_SIRENA, u - 21, true);
        else if (u <= 56)
            put(LED_DEVICE, BARGRAF_BAT_DEVICE, BARGRAF_SIG_DEVICE, u - 25, true);
        else if (u <= 76)
            put(LED_TELEC, BARGRAF_BAT_TELEC, BARGRAF_SIG_TELEC, u - 37, false);
        else if (u <= 80)
            put(LED_SIRENA, BARGRAF_BAT_SIRENA, BARGRAF_SIG_SIRENA, u - 73, true);
        else
            put(LED_DEVICE, BARGRAF_BAT_DEVICE, BARGRAF_SIG_DEVICE, u - 49, true);
    }
    for (StatusGrid* grid : {radio433Grid, zonesGrid, outputsGrid, radio868DeviceGrid,
                             radio868SirenGrid, radio868RemoteGrid})
        grid->update();
}

} // namespace kestrova

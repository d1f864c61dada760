#pragma once

#include "status/panelstatus.h"
#include "ui/status/ledimages.h"

#include <QHash>
#include <QWidget>
#include <array>
#include <functional>

class QGroupBox;
class QLabel;
class QSplitter;
class QTabWidget;

namespace kestrova {

class LedIndicator;

// A grid of fixed-size cells painted by its owner; row `fixedRows` and below are data rows.
class StatusGrid : public QWidget {
    Q_OBJECT
public:
    using CellPainter = std::function<void(QPainter&, const QRect&, int col, int row)>;
    StatusGrid(const QString& name, QList<int> columnWidths, int rows, int rowHeight, int fixedRows,
               CellPainter painter, QWidget* parent = nullptr);
    QRect cellRect(int col, int row) const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<int> m_widths;
    QList<int> m_left;
    int m_rows;
    int m_rowHeight;
    int m_fixedRows;
    CellPainter m_painter;
};

// A gauge picture: the percentage bar painted over its whole area.
class GaugeImage : public QWidget {
    Q_OBJECT
public:
    GaugeImage(const QString& name, const QString& text, QWidget* parent = nullptr);
    void setPercent(int percent);
    int percent() const { return m_percent; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    int m_percent = 0;
};

// The connected panel's live state: zone and output LEDs, the GSM operator, credit and signal,
// the battery, the panel's state LEDs and the wireless units. Only displays: every value comes
// from a decoded status. The indicators are painted by their grids from the values below; each
// looks like the LED control of its kind (same pictures, colours and border).
class LiveStatusFrame : public QWidget {
    Q_OBJECT
public:
    enum TLeds { ledOn = 0, ledOff = 1 };
    using UnitLeds = std::array<TLeds, 9>; // tamper, supervision, inputs 1..5, two unused

    explicit LiveStatusFrame(QWidget* parent = nullptr);
    ~LiveStatusFrame() override;

    // The live-status decode: every indicator takes its value, the grids repaint.
    void showStatus(const PanelStatusRecord& status);

    bool UpDateFlag = false;

    // Indicator values (true = lit).
    std::array<bool, 64> LEDInputs{};
    std::array<bool, 17> LEDOutputs{};
    std::array<bool, 64> LEDRadioTamper{};
    std::array<bool, 64> LEDRadioNoSup{};
    std::array<std::array<bool, 64>, 5> LEDRadioIn{}; // inputs 1..5
    std::array<int, 64> BARGRAFBAT{};
    std::array<int, 64> BARGRAFSIG{};
    std::array<QString, 64> LABELBAT;
    std::array<QString, 64> LABELSIG;
    std::array<LedIndicator*, 4> LEDStato{};

    std::array<UnitLeds, 40> LED_TELEC{};
    std::array<int, 40> BARGRAF_BAT_TELEC{};
    std::array<int, 40> BARGRAF_SIG_TELEC{};
    std::array<QString, 40> TEXT_TELEC;
    std::array<UnitLeds, 8> LED_SIRENA{};
    std::array<int, 8> BARGRAF_BAT_SIRENA{};
    std::array<int, 8> BARGRAF_SIG_SIRENA{};
    std::array<QString, 8> TEXT_SIRENA;
    std::array<UnitLeds, 64> LED_DEVICE{};
    std::array<int, 64> BARGRAF_BAT_DEVICE{};
    std::array<int, 64> BARGRAF_SIG_DEVICE{};
    std::array<QString, 64> TEXT_DEVICE;
    const TLeds LON = ledOn;
    const TLeds LOFF = ledOff;

    QLabel* operatorLabel = nullptr;
    QLabel* creditLabel = nullptr;
    GaugeImage* gsmSignalGauge = nullptr;
    GaugeImage* batteryGauge = nullptr;
    StatusGrid* radio433Grid = nullptr;       // 433 MHz
    StatusGrid* zonesGrid = nullptr;          // zones
    StatusGrid* outputsGrid = nullptr;        // outputs
    StatusGrid* radio868DeviceGrid = nullptr; // 868 MHz devices
    StatusGrid* radio868SirenGrid = nullptr;  // 868 MHz sirens
    StatusGrid* radio868RemoteGrid = nullptr; // 868 MHz remote controls
    QTabWidget* wirelessTabs = nullptr;

    // "%.1f %s": the percent first, then the text.
    void DrawStatus(QPainter* DC, const QRect& R, const QFont& Font, const QString& Txt,
                    float Progress);

private:
    void buildUpper(QSplitter* splitter);
    void build433();
    void build868();
    void paintZone(QPainter& p, const QRect& r, int col, int row);
    void paintOutput(QPainter& p, const QRect& r, int col, int row);
    void paint433(QPainter& p, const QRect& r, int col, int row);
    void paintUnitCell(QPainter& p, const QRect& r, const QString& header, const QString& name,
                       const UnitLeds* leds, int element, int percent, int kind);
    void paintText(QPainter& p, const QRect& r, const QString& text, bool fixed);
    void drawText(QPainter& p, const QRect& r, const QString& text, bool fixed, Qt::Alignment align,
                  const QRect& area);
    // Cells are drawn from pictures made once per look: a bar per caption, fill and size, an
    // LED or a picture per cell size.
    void drawBar(QPainter& p, const QRect& r, const QString& caption, int percent);
    void drawPicture(QPainter& p, const QRect& r, const QImage& image, bool fixedRow = false);

    LedImages m_zoneLed;
    LedImages m_outputLed;
    LedImages m_radioFlagLed;
    LedImages m_radioInputLed;
    std::array<QImage, 4> m_pictures; // circular blue, circular red, flat blue, flat red
    std::array<QImage, 2> m_headers;  // battery, signal
    QHash<QString, QImage> m_bars;
    QHash<QString, QImage> m_texts;
    QHash<QPair<qint64, quint32>, QImage> m_fitted;
};

// Operator and credit texts as shown: NUL bytes and trailing padding dropped.
QString shownPanelText(const QString& text);
// The credit as shown: its six characters cleaned, followed by " €".
QString shownCredit(const QString& creditText);

} // namespace kestrova

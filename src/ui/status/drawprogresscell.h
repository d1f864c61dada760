#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QPainter;

namespace kestrova {

// Colours of the plain percentage bar.
inline const QColor ProgressTrackColor{235, 235, 235};
inline const QColor ProgressFillColor{132, 193, 255};
inline const QColor ProgressCaptionColor{105, 105, 105}; // the system's dark 3D shadow

// "%s %.1f": the text, a blank, the percent with one decimal.
QString progressCellCaption(const QString& Txt, float Progress);

// Paints a percentage bar with `caption` centred over it. Progress is not clamped: above 100 the
// fill runs past the track, below 0 it is empty. The painter's state is restored afterwards.
void drawProgressBar(QPainter* DC, const QRect& Rect, const QFont& Font, const QString& caption,
                     float Progress);

// The bar with the caption progressCellCaption(Txt, Progress).
void DrawProgressCell(QPainter* DC, const QRect& Rect, const QFont& Font, const QString& Txt,
                      float Progress);

} // namespace kestrova

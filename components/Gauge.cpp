/*
 * Holds a progress value inside a range and paints it as a bar with a percentage. SetRange and
 * SetProgress both go through the same clamp, and a value that clamps to the stored one causes no
 * repaint. The bar's width and the percentage are worked out separately from the same three
 * fields.
 */
#include "components/Gauge.h"

#include "platform/Exception.h"

#include <QPainter>

#include <algorithm>
#include <climits>

TGauge::TGauge(QWidget* parent) : QWidget(parent) {}

void TGauge::SetRange(int Min, int Max) {
    // Thrown before either field changes, so a refused range leaves the gauge as it was; equal
    // bounds are accepted.
    if (Max < Min)
        throw Exception(QStringLiteral("Value must be between %1 and %2").arg(Min).arg(INT_MAX));
    FMinValue = Min;
    FMaxValue = Max;
    // Must follow the new bounds, which the clamp reads: progress 80 becomes 50 when the maximum
    // drops to 50.
    SetProgress(FProgress);
}

void TGauge::SetProgress(int Value) {
    const int clamped = std::clamp(Value, FMinValue, FMaxValue);
    if (clamped == FProgress)
        return;
    FProgress = clamped;
    repaint();
}

int TGauge::PercentDone() const {
    if (FMaxValue == FMinValue)
        return 0;
    // Widened to 64 bits before subtracting and multiplying, which could overflow int; 200 of 0 to
    // 651 gives 30.
    return static_cast<int>((static_cast<qint64>(FProgress) - FMinValue) * 100 /
                            (static_cast<qint64>(FMaxValue) - FMinValue));
}

void TGauge::paintEvent(QPaintEvent*) {
    ++FPaintCount;
    QPainter painter(this);
    // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle's size.
    const QRect frame = rect().adjusted(0, 0, -1, -1);
    const QRect inside = rect().adjusted(1, 1, -1, -1);
    const int filled = FMaxValue == FMinValue
                           ? 0
                           : static_cast<int>((static_cast<qint64>(FProgress) - FMinValue) * inside.width() /
                                              (static_cast<qint64>(FMaxValue) - FMinValue));
    const QRect bar(inside.topLeft(), QSize(filled, inside.height()));
    painter.fillRect(inside, palette().color(QPalette::Button));
    painter.fillRect(bar, palette().color(QPalette::Active, QPalette::Highlight));
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(frame);

    const QString text = QStringLiteral("%1%").arg(PercentDone());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(inside, Qt::AlignCenter, text);
    // Over the bar the text takes the bar's contrasting colour, as the sample gauge draws it.
    painter.setClipRect(bar);
    painter.setPen(palette().color(QPalette::Active, QPalette::HighlightedText));
    painter.drawText(inside, Qt::AlignCenter, text);
}

#pragma once
// The sample gauge: a horizontal bar filled in proportion to its progress, with the percentage in it.

#include <QWidget>

class TGauge final : public QWidget {
    Q_OBJECT

public:
    explicit TGauge(QWidget* parent = nullptr);

    int MinValue() const { return FMinValue; }
    int MaxValue() const { return FMaxValue; }
    int Progress() const { return FProgress; }
    // Refuses a maximum below the minimum with an out-of-range Exception; the progress is kept inside.
    void SetRange(int Min, int Max);
    // Clamped into the range; a change repaints the gauge at once.
    void SetProgress(int Value);
    // 0 to 100, rounded down.
    int PercentDone() const;
    // How often the gauge has painted itself.
    int PaintCount() const { return FPaintCount; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int FMinValue = 0;
    int FMaxValue = 100;
    int FProgress = 0;
    int FPaintCount = 0;
};

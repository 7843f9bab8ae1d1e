#pragma once
// The progress window of long device operations: a status line, a bar and an optional button.

#include "components/RymModalForm.h"

#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class TGauge;

class TRymProgressForm final : public TRymModalForm {
    Q_OBJECT

public:
    // An empty caption hides the button; without a handler the button only sets the result to mrCancel.
    // A maximum below the minimum is refused with an Exception. The window is not shown.
    TRymProgressForm(int Min, int Max, const QString& ButtonCaption = QString(),
                     std::function<void()> ButtonHandler = {});
    // Creates the window, shows it without a modal loop and paints it completely.
    static std::unique_ptr<TRymProgressForm> CreateAndShow(int Min, int Max,
                                                           const QString& ButtonCaption = QString(),
                                                           std::function<void()> ButtonHandler = {});

    // Sets the status line and paints it at once.
    void SetStatus(const QString& Text);
    // Advances by N; true while the maximum is still greater than the position. The position is not capped.
    bool StepBy(int N);
    // Tells the gauge only when the filled width changes by at least one pixel.
    void SetPosition(int P);
    int Position() const { return FPosition; }

    // Only the owner ends the window: these set the modal result and never close it.
    void done(int Result) override;
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void btnButtonClick();

    TGauge* Gauge;
    QLabel* lblStatus;
    QPushButton* btnButton;
    std::function<void()> FButtonHandler;
    int FPosition = 0;
    qint64 FDrawnWidth = 0;
};

/*
 * Runs a progress window without a modal loop. The owner pushes status and position into it, and
 * the calls paint or pass on only what changed. A click runs the owner's handler through Guarded,
 * or else stores mrCancel as the result. Esc, a close request and done leave the window open, so
 * it goes away only when its owner hides or destroys it.
 */
#include "components/RymProgressForm.h"

#include "components/Gauge.h"
#include "components/RymModalResults.h"
#include "platform/ExceptionDisplay.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

TRymProgressForm::TRymProgressForm(int Min, int Max, const QString& ButtonCaption,
                                   std::function<void()> ButtonHandler)
    : TRymModalForm(nullptr), Gauge(new TGauge(this)), lblStatus(new QLabel(this)),
      btnButton(new QPushButton(QStringLiteral("Отмена"), this)), FButtonHandler(std::move(ButtonHandler)) {
    // Customized hints with only the title leave out the system menu and its close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    setFixedSize(382, 96);

    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->move(4, 8);
    lblStatus->adjustSize();

    Gauge->setObjectName(QStringLiteral("Gauge"));
    Gauge->setGeometry(4, 28, 373, 28);

    btnButton->setObjectName(QStringLiteral("btnButton"));
    btnButton->setGeometry(151, 64, 80, 25);
    btnButton->setDefault(true);
    connect(btnButton, &QPushButton::clicked, this, [this] { Guarded([&] { btnButtonClick(); }); });

    ScaleDesignToModalFont();

    // The range may be refused with an Exception here; the child widgets already belong to the
    // window and are deleted with it.
    Gauge->SetRange(Min, Max);
    setWindowTitle(QApplication::applicationDisplayName());
    if (ButtonCaption.isEmpty()) {
        btnButton->hide();
    } else {
        btnButton->setText(ButtonCaption);
        btnButton->show();
    }
}

std::unique_ptr<TRymProgressForm> TRymProgressForm::CreateAndShow(int Min, int Max,
                                                                  const QString& ButtonCaption,
                                                                  std::function<void()> ButtonHandler) {
    auto form = std::make_unique<TRymProgressForm>(Min, Max, ButtonCaption, std::move(ButtonHandler));
    form->show();
    // No event loop need be running, so the first picture is painted here instead of waiting for a
    // queued paint event.
    form->repaint();
    return form;
}

void TRymProgressForm::SetStatus(const QString& Text) {
    lblStatus->setText(Text);
    lblStatus->adjustSize();
    lblStatus->repaint();
}

bool TRymProgressForm::StepBy(int N) {
    SetPosition(FPosition + N);
    // With a maximum of 10 and a position of 8, a step of 2 gives 10 and returns false.
    return Gauge->MaxValue() > FPosition;
}

void TRymProgressForm::SetPosition(int P) {
    FPosition = P;
    const qint64 range = static_cast<qint64>(Gauge->MaxValue()) - Gauge->MinValue();
    // The product is taken in 64 bits so that a large position cannot overflow. For a gauge 373
    // pixels wide and a range of 0 to 1000, position 2 gives 746 / 1000 = 0 and is skipped, while
    // position 3 gives 1 and reaches the gauge.
    const qint64 width = range == 0 ? 0 : static_cast<qint64>(P) * Gauge->width() / range;
    if (width == FDrawnWidth)
        return;
    FDrawnWidth = width;
    Gauge->SetProgress(FPosition);
}

void TRymProgressForm::done(int Result) {
    setResult(Result);
}

// Esc presses the visible button, as a cancel button answers it.
void TRymProgressForm::reject() {
    // isHidden tells whether the button itself was hidden, which the constructor does for an empty
    // caption. click() takes the same guarded path as the mouse.
    if (!btnButton->isHidden() && btnButton->isEnabled())
        btnButton->click();
}

void TRymProgressForm::closeEvent(QCloseEvent* event) {
    event->ignore();
}

void TRymProgressForm::btnButtonClick() {
    if (FButtonHandler)
        FButtonHandler();
    else
        done(mrCancel);
}

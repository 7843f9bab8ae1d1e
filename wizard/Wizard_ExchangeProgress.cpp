#include "wizard/Wizard_ExchangeProgress.h"

#include "components/RymProgressForm.h"

TExchangeProgressWindow::TExchangeProgressWindow() = default;
TExchangeProgressWindow::~TExchangeProgressWindow() = default;

void TExchangeProgressWindow::Begin(int StepCount, const QString& Status) {
    FForm = TRymProgressForm::CreateAndShow(0, StepCount);
    FForm->SetStatus(Status);
}

void TExchangeProgressWindow::Step() {
    if (FForm)
        FForm->StepBy(1);
}

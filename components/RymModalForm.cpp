#include "components/RymModalForm.h"

#include "components/RymFormUtils.h"

#include <QApplication>
#include <QShowEvent>

TRymModalForm::TRymModalForm(QWidget* Owner) : QDialog(Owner) {
    setWindowModality(Qt::ApplicationModal);
    ScaleDesignToModalFont();
}

// QWidget's own destructor hides without our hide handling; hiding here keeps the re-activation.
TRymModalForm::~TRymModalForm() {
    hide();
}

void TRymModalForm::ScaleDesignToModalFont() {
    ScaleFormToFont(this, &ModalFormFont(), 0, 0);
}

void TRymModalForm::setVisible(bool Visible) {
    // Input that arrived while the caller worked must meet the modal block now, not reach the window
    // behind once this one is gone.
    if (!Visible && isVisible())
        QCoreApplication::processEvents();
    QDialog::setVisible(Visible);
    // repaint() paints synchronously only once the window is exposed.
    if (Visible)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TRymModalForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FPrevActiveWindow = QApplication::activeWindow();
}

void TRymModalForm::hideEvent(QHideEvent* event) {
    if (!event->spontaneous())
        ActivateIfThreadWindow(FPrevActiveWindow);
    QDialog::hideEvent(event);
}

/*
 * Polls every 20 ms from inside whatever event loop is running until the wizard's window is the
 * active modal one, then captures each tab and closes the window. Each poll first dismisses
 * visible message boxes, keeping their texts in FErrors, where failed saves go too. Capturing
 * processes events itself, so polls can nest; FBusy lets a nested one answer messages but not
 * start a second capture.
 */
#include "host/ScreenshotDriver.h"

#include <QApplication>
#include <QMessageBox>
#include <QPixmap>
#include <QTabWidget>

namespace {

QWidget* WizardWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->findChild<QTabWidget*>(QStringLiteral("pagesInfo")))
            return widget;
    return nullptr;
}

} // namespace

TScreenshotDriver::TScreenshotDriver(const QDir& Folder) : FFolder(Folder) {
    FPoll.setInterval(20);
    connect(&FPoll, &QTimer::timeout, this, &TScreenshotDriver::Poll);
    FPoll.start();
}

void TScreenshotDriver::Poll() {
    // A failed read shows its message inside the read; the message is answered from a nested loop.
    if (AnswerErrorDisplays() || FBusy)
        return;
    QWidget* window = WizardWindow();
    // While another dialog is modal on top of the wizard, the capture waits for a later tick.
    if (!window || QApplication::activeModalWidget() != window)
        return;
    FBusy = true;
    TakeScreenshots(window);
    FPoll.stop();
    window->close();
    FBusy = false;
}

bool TScreenshotDriver::AnswerErrorDisplays() {
    bool answered = false;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        if (!box || !box->isVisible())
            continue;
        FErrors.append(box->text());
        box->done(QMessageBox::Ok);
        answered = true;
    }
    return answered;
}

void TScreenshotDriver::TakeScreenshots(QWidget* Window) {
    auto* pages = Window->findChild<QTabWidget*>(QStringLiteral("pagesInfo"));
    for (int index = 0; index < pages->count(); ++index) {
        pages->setCurrentIndex(index);
        // Lets the selected tab handle its pending events and paint before the grab; user input is
        // held back meanwhile.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        const QString fileName =
            FFolder.filePath(pages->widget(index)->objectName() + QStringLiteral(".png"));
        if (Window->grab().save(fileName, "PNG"))
            FSaved.append(fileName);
        else
            FErrors.append(QStringLiteral("cannot write %1").arg(fileName));
    }
}

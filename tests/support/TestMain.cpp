// Test programs run inside one QApplication; any Qt warning during a test fails it.

#include <QApplication>
#include <gtest/gtest.h>

namespace {

void FailOnQtWarning(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtDebugMsg || type == QtInfoMsg)
        return;
    // The offscreen platform reports each window feature it lacks (raise, keyboard grab, size hints of
    // a window with a layout); that is the platform's, not a fault of ours.
    if (message.startsWith(QLatin1String("This plugin does not support ")))
        return;
    // Wine lacks the per-monitor scaling of window frames and the shell's stock icons that the windows
    // platform asks for.
    if (message.startsWith(QLatin1String("EnableNonClientDpiScaling() failed")) ||
        message.startsWith(QLatin1String("QPixmap::fromWinHICON(), failed to GetIconInfo()")))
        return;
    ADD_FAILURE_AT(context.file ? context.file : "qt", context.line)
        << "Qt message: " << message.toStdString();
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName("VirdaWizard tests");
    qInstallMessageHandler(FailOnQtWarning);
    return RUN_ALL_TESTS();
}

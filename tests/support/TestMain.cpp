// Test programs run inside one QApplication; any Qt warning during a test fails it.

#include <QApplication>
#include <gtest/gtest.h>

namespace {

void FailOnQtWarning(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtDebugMsg || type == QtInfoMsg)
        return;
    // The offscreen platform says this of every window with a layout; it is not a fault of ours.
    if (message.contains(QLatin1String("does not support propagateSizeHints")))
        return;
    ADD_FAILURE_AT(context.file ? context.file : "qt", context.line) << "Qt message: " << message.toStdString();
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName("VirdaWizard tests");
    qInstallMessageHandler(FailOnQtWarning);
    return RUN_ALL_TESTS();
}

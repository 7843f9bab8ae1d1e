/*
 * Shows exceptions in a modal box that blocks until the operator closes it.
 */
#include "platform/ExceptionDisplay.h"

#include "platform/Exception.h"

#include <QApplication>
#include <QMessageBox>

namespace {

QString MessageOf(const std::exception& error) {
    // The QString is taken directly because what() of this type is UTF-8, while other exceptions
    // are read in the local encoding.
    if (const auto* own = dynamic_cast<const Exception*>(&error))
        return own->Message();
    return QString::fromLocal8Bit(error.what());
}

void Show(const QString& text) {
    QMessageBox box(QMessageBox::Critical, QApplication::applicationDisplayName(), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setObjectName("ExceptionDisplay");
    box.exec();
}

} // namespace

void ShowException(const std::exception& error) {
    // Guarded is noexcept, so an exception leaving its handler would end the program; a failure to
    // show the box is dropped.
    try {
        Show(MessageOf(error));
    } catch (...) {
    }
}

void ShowUnknownException() {
    try {
        Show(QStringLiteral("Unknown error"));
    } catch (...) {
    }
}

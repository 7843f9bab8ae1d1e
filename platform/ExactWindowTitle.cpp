#include "platform/ExactWindowTitle.h"

#include <QGuiApplication>

// Every title ends with the empty text, so an empty display name is appended to none. A display
// name nobody set reads as the application name and is appended to nothing: it is left alone, as
// setting it would make every later window carry it.
TExactWindowTitles::TExactWindowTitles()
    : FDisplayName(QGuiApplication::applicationDisplayName()),
      FStoodAside(FDisplayName != QGuiApplication::applicationName()) {
    if (FStoodAside)
        QGuiApplication::setApplicationDisplayName(QString());
}

TExactWindowTitles::~TExactWindowTitles() {
    if (FStoodAside)
        QGuiApplication::setApplicationDisplayName(FDisplayName);
}

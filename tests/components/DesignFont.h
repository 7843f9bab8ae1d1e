#pragma once
// Makes the application's default font the forms' design font ("MS Sans Serif", 8 points) for one test,
// so that the common font scales nothing and forms keep their design metrics.

#include "components/RymFormUtils.h"

#include <QApplication>
#include <QFont>

class TDesignFont final {
public:
    TDesignFont() : FSaved(QApplication::font()) {
        QApplication::setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
        InitializeModalFormFont();
    }
    ~TDesignFont() {
        QApplication::setFont(FSaved);
        InitializeModalFormFont();
    }
    TDesignFont(const TDesignFont&) = delete;
    TDesignFont& operator=(const TDesignFont&) = delete;

private:
    QFont FSaved;
};

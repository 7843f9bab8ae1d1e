#pragma once
// Qt's platform windows append the application's display name to every window title that does not
// end with it already ("Параметры оборудования — VIRDA"). While an object of this class lives,
// titles reach the window system as they are; the display name is back when it goes.

#include <QString>

class TExactWindowTitles final {
public:
    TExactWindowTitles();
    ~TExactWindowTitles();
    TExactWindowTitles(const TExactWindowTitles&) = delete;
    TExactWindowTitles& operator=(const TExactWindowTitles&) = delete;

private:
    QString FDisplayName;
    bool FStoodAside;
};

#pragma once
// Drives the wizard from inside its modal loop for --screenshot: selects every tab, lets it be read,
// saves the window as a PNG named after the tab sheet, then closes the window. Error displays that
// appear meanwhile are answered and their texts kept.

#include <QDir>
#include <QObject>
#include <QStringList>
#include <QTimer>

class QWidget;

class TScreenshotDriver final : public QObject {
    Q_OBJECT
public:
    explicit TScreenshotDriver(const QDir& Folder);

    const QStringList& Saved() const { return FSaved; }
    const QStringList& Errors() const { return FErrors; }

private:
    void Poll();
    bool AnswerErrorDisplays();
    void TakeScreenshots(QWidget* Window);

    QDir FFolder;
    QTimer FPoll;
    bool FBusy = false;
    QStringList FSaved;
    QStringList FErrors;
};

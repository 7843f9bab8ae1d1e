#pragma once
// The module's own message box: an icon, a text and a row of Russian buttons chosen by flags laid out
// like the system message box's, optionally closing itself after a time-out.

#include "components/RymModalResults.h"

#include <QDialog>
#include <QLabel>
#include <QString>

class QPushButton;
class QTimer;

// A label that sizes itself to its text, shows ampersands as they are, and keeps the message box's
// hidden static text equal to its own.
class TLabelEx final : public QLabel {
    Q_OBJECT

public:
    explicit TLabelEx(QWidget* parent = nullptr);

    void SetCaption(const QString& Caption);
    // Keeps the width and grows downwards, as an auto-sized word-wrapping label does.
    void SetWordWrap(bool On);

protected:
    void changeEvent(QEvent* event) override;

private:
    void AdjustBounds();
};

class TfrmRymMessageBox final : public QDialog {
    Q_OBJECT

public:
    explicit TfrmRymMessageBox(QWidget* Owner = nullptr);

    // The flags of the call.
    int Tag() const { return FTag; }
    void SetTag(int Flags) { FTag = Flags; }
    // 0 clicks the first button when the time-out expires.
    void SetTimeOutResult(int Result) { FTimeOutResult = Result; }
    // Icon, buttons, font, size and button row from the flags and the text.
    void PrepareBox();

    // Every close passes here: a plain cancel becomes the set's cancel result.
    void done(int Result) override;
    void reject() override;

    TLabelEx* lblText;
    QLabel* imgIcon;
    QLabel* stText;
    QTimer* tmrClose;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void tmrCloseTimer();
    void PrepareIcon();
    void CreateButtons();
    void SizeToContent();
    void PlaceButtonRow();
    QList<QPushButton*> Buttons() const;

    int FCancelResult = mrCancel;
    int FFirstButtonIndex = 0;
    int FTimeOutResult = 0;
    int FTag = 0;
    QPushButton* FCancelButton = nullptr;
};

// Shows the box modally and returns the modal result; TimeOut in milliseconds, 0 for none.
int ShowMessageBox(const QString& Text, int Flags, int TimeOut);
// As ShowMessageBox; when the time-out expires the result is TimeOutResult, or with 0 the first button is
// clicked.
int ShowMessageBoxEx(const QString& Text, int Flags, int TimeOut, int TimeOutResult);

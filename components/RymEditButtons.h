#pragma once
// The painted step buttons a number edit embeds at its right end, and their shared repeat timer.

#include <QFont>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>

class QTimer;

using TNotifyEvent = std::function<void(QObject* Sender)>;

// Reads the keyboard repeat timing and creates the shared timer; called when the library loads.
// Calling it again re-reads the timing. Without it, first use does the same.
void InitializeEditButtons();
// Frees the shared timer; called when the library unloads.
void FinalizeEditButtons();
// The one timer that repeats the step of the button held last.
QTimer& EditButtonsRepeatTimer();

// A push button that never takes the focus and repeats while the left mouse button holds it.
class TRymEditButtonCustom : public QWidget {
    Q_OBJECT

public:
    explicit TRymEditButtonCustom(QWidget* parent = nullptr);
    ~TRymEditButtonCustom() override;

    // The shared timer's tick while this button is the one held.
    virtual void RepeatTimer();
    // Ends any press.
    virtual void ResetState();

protected:
    static void StopRepeatTimer();
    void ArmRepeatTimer();
    // Arms the timer when the mouse still holds this button; false when the press has already ended.
    bool ArmRepeatTimerWhileHeld();
    static void ContinueRepeat();
    // Qt keeps no grabber during an implicit grab, and a modal window appearing during the hold
    // swallows the release: both count as the capture being lost.
    bool HoldsCapture() const;
    bool ParentEnabled() const;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool FHeld = false;
    QPointer<QWidget> FModalAtPress;
};

// One square button split along its diagonal: upper-left half steps up, lower-right half down.
class TRymEditButtonDiagonalSpin final : public TRymEditButtonCustom {
    Q_OBJECT

public:
    using TRymEditButtonCustom::TRymEditButtonCustom;

    // 0 released, 1 upper-left half pressed, 2 lower-right half pressed.
    std::uint8_t State() const { return FState; }
    void SetState(std::uint8_t NewState);
    void RepeatTimer() override;
    void ResetState() override;

    TNotifyEvent OnButtonClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::uint8_t HalfAt(QPoint point) const;
    void FireButtonClick();

    std::uint8_t FState = 0;
};

// A push button that steps once when released and paints a raised or sunken face.
class TRymEditBottonCustomUpDown : public TRymEditButtonCustom {
    Q_OBJECT

public:
    using TRymEditButtonCustom::TRymEditButtonCustom;

    // 0 released, 1 pressed.
    std::uint8_t State() const { return FState; }
    void SetState(std::uint8_t NewState);
    void ResetState() override;

    TNotifyEvent OnButtonClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void PaintFace(QPainter& painter) const;
    void PaintEdges(QPainter& painter) const;
    void FireButtonClick();

private:
    std::uint8_t FState = 0;
};

// The "–" or "+" button of a pair; it repeats while held.
class TRymEditButtonPlusOrMinus final : public TRymEditBottonCustomUpDown {
    Q_OBJECT

public:
    TRymEditButtonPlusOrMinus(bool Minus, QWidget* parent = nullptr);

    bool Minus() const { return FMinus; }
    void RepeatTimer() override;
    // The sign's bold "Courier New" for a button Height pixels high: its character cell, not its em,
    // is Height + 4 pixels, or as near below as the font's sizes come.
    static QFont SignFont(int Height);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool FMinus;
};

// Two square buttons, "–" then "+", reporting as one: FiringCode tells which one fired.
class TRymEditButtonMinusAndPlus final : public QObject {
    Q_OBJECT

public:
    // A widget owner becomes the parent of the minus button and then of the plus button, so the
    // plus button is the rightmost one.
    explicit TRymEditButtonMinusAndPlus(QObject* owner);
    ~TRymEditButtonMinusAndPlus() override;

    TRymEditButtonPlusOrMinus* MinusButton() const { return FMinusButton; }
    TRymEditButtonPlusOrMinus* PlusButton() const { return FPlusButton; }
    // 0 none, 1 the plus button, 2 the minus button; set only while OnButtonClick runs.
    std::uint8_t FiringCode() const { return FFiringCode; }

    TNotifyEvent OnButtonClick;

private:
    void ButtonClick(QObject* Sender);

    QPointer<TRymEditButtonPlusOrMinus> FMinusButton;
    QPointer<TRymEditButtonPlusOrMinus> FPlusButton;
    std::uint8_t FFiringCode = 0;
};

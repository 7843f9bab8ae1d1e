#pragma once
// Keeps controls from taking the operator's input (mouse, keyboard, wheel, clipboard, drops) while
// they keep the look of working controls: Qt draws a disabled control greyed, and these must still
// show their values plainly.

#include <QObject>
#include <QPointer>
#include <vector>

class QWidget;

class TInputBlocker final : public QObject {
public:
    explicit TInputBlocker(QObject* Parent = nullptr);
    ~TInputBlocker() override;

    // Control and everything inside it, controls created later included, take no input. Keys
    // typed there go on to the nearest control outside, so the window's own keys (Esc, Tab,
    // Ctrl+Tab) still work.
    void Block(QWidget* Control);
    void Unblock(QWidget* Control);
    // Control was blocked by itself, not through one of its parents.
    bool IsBlockedItself(const QWidget* Control) const;
    // Control or one of its parents is blocked.
    bool IsBlocked(const QWidget* Control) const;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    struct TBlocked {
        QPointer<QWidget> Control;
        bool WasTransparentForMouse;
    };

    QWidget* NearestUnblocked(QWidget* Control) const;

    std::vector<TBlocked> FBlocked;
};

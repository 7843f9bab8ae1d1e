#pragma once
// The look of a check box whose caption starts at the control's left edge and whose box stands at its
// right edge, so that the captions of check boxes placed one under another line up.

#include <QProxyStyle>

class TCaptionLeftCheckStyle final : public QProxyStyle {
    Q_OBJECT

public:
    // The check boxes given this style must go before it: create it after them, with their parent.
    explicit TCaptionLeftCheckStyle(QObject* Parent);

    QRect subElementRect(SubElement Element, const QStyleOption* Option,
                         const QWidget* Widget) const override;
    void drawControl(ControlElement Element, const QStyleOption* Option, QPainter* Painter,
                     const QWidget* Widget) const override;
};

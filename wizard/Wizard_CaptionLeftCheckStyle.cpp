/*
 * Mirrors a check box by answering where its parts lie and then drawing them there. The contents
 * rectangle is worked out from the indicator's, and the focus rectangle from the contents, so
 * moving the indicator moves the others too. Everything else is left to the base style.
 */
#include "wizard/Wizard_CaptionLeftCheckStyle.h"

#include <QStyleOptionButton>

TCaptionLeftCheckStyle::TCaptionLeftCheckStyle(QObject* Parent) {
    setParent(Parent);
}

QRect TCaptionLeftCheckStyle::subElementRect(SubElement Element, const QStyleOption* Option,
                                             const QWidget* Widget) const {
    const QRect& whole = Option->rect;
    switch (Element) {
    case SE_CheckBoxIndicator: {
        QRect box = QProxyStyle::subElementRect(Element, Option, Widget);
        box.moveRight(whole.right());
        return box;
    }
    case SE_CheckBoxContents: {
        const int boxLeft = subElementRect(SE_CheckBoxIndicator, Option, Widget).left();
        const int spacing = pixelMetric(PM_CheckBoxLabelSpacing, Option, Widget);
        // In a control 100 wide from 0, a box 13 wide starts at 87. With a spacing of 6 the
        // caption gets 87 - 6 - 0 = 81.
        return {whole.left(), whole.top(), boxLeft - spacing - whole.left(), whole.height()};
    }
    case SE_CheckBoxFocusRect: {
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(Option);
        const QRect contents = subElementRect(SE_CheckBoxContents, Option, Widget);
        // Without a caption there is no text to frame, so the focus goes round the box.
        if (!button || button->text.isEmpty())
            return subElementRect(SE_CheckBoxIndicator, Option, Widget);
        const QRect text = itemTextRect(Option->fontMetrics, contents, Qt::AlignLeft | Qt::AlignVCenter,
                                        Option->state & State_Enabled, button->text);
        return text.adjusted(-1, 0, 1, 0).intersected(whole);
    }
    case SE_CheckBoxClickRect:
        // The gap between caption and box takes clicks too.
        return whole;
    default:
        return QProxyStyle::subElementRect(Element, Option, Widget);
    }
}

void TCaptionLeftCheckStyle::drawControl(ControlElement Element, const QStyleOption* Option,
                                         QPainter* Painter, const QWidget* Widget) const {
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(Option);
    // The label drawn further down comes back through here and goes to the base style with the
    // rectangle already set.
    if (Element != CE_CheckBox || !button) {
        QProxyStyle::drawControl(Element, Option, Painter, Widget);
        return;
    }
    // Drawn here, part by part, so that every part stands where this style puts it.
    QStyleOptionButton part = *button;
    part.rect = subElementRect(SE_CheckBoxIndicator, button, Widget);
    drawPrimitive(PE_IndicatorCheckBox, &part, Painter, Widget);
    part.rect = subElementRect(SE_CheckBoxContents, button, Widget);
    drawControl(CE_CheckBoxLabel, &part, Painter, Widget);
    if (button->state & State_HasFocus) {
        QStyleOptionFocusRect focus;
        // Takes over the common fields such as state and palette; the rectangle is replaced next.
        focus.QStyleOption::operator=(*button);
        focus.rect = subElementRect(SE_CheckBoxFocusRect, button, Widget);
        drawPrimitive(PE_FrameFocusRect, &focus, Painter, Widget);
    }
}

#include "wizard/Wizard_TypedLengthLimit.h"

#include <QEvent>
#include <QLineEdit>
#include <algorithm>

TTypedLengthLimit::TTypedLengthLimit(QLineEdit* Edit, int Limit)
    : QValidator(Edit), FEdit(Edit), FLimit(Limit) {
    // Qt's own maximum length would cut the program's text too; a validator judges only edits.
    Edit->setValidator(this);
    Edit->installEventFilter(this);
}

QValidator::State TTypedLengthLimit::validate(QString& Input, int&) const {
    return Input.size() <= std::max<qsizetype>(FLimit, FLengthBefore) ? Acceptable : Invalid;
}

bool TTypedLengthLimit::eventFilter(QObject*, QEvent* Event) {
    // Every change the operator makes starts with one of these; the program's changes start with none.
    switch (Event->type()) {
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::Drop:
    case QEvent::MouseButtonRelease:
    case QEvent::ContextMenu:
        FLengthBefore = FEdit->text().size();
        break;
    default:
        break;
    }
    return false;
}

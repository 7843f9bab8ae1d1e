#include "components/RymCustomNumberEdit.h"

#include "components/RymEditButtons.h"
#include "components/RymMessageBox.h"
#include "platform/ExceptionDisplay.h"
#include "platform/NumberFormat.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QSignalBlocker>
#include <QWindow>

namespace {

// Sets a flag for the lifetime of the scope, exceptions included.
class TFlagScope final {
public:
    explicit TFlagScope(bool& flag) : FFlag(flag) { FFlag = true; }
    ~TFlagScope() { FFlag = false; }
    TFlagScope(const TFlagScope&) = delete;
    TFlagScope& operator=(const TFlagScope&) = delete;

private:
    bool& FFlag;
};

// Set while any number edit shows its range message, so no other edit starts a second one.
bool RangeMessageShowing = false;

struct TSelection final {
    int Start;
    int Length;
    bool CaretAtStart;
};

TSelection SelectionOf(const QLineEdit& edit) {
    if (!edit.hasSelectedText())
        return {edit.cursorPosition(), 0, false};
    const int start = edit.selectionStart();
    return {start, edit.selectionLength(), edit.cursorPosition() == start};
}

void Restore(QLineEdit& edit, const TSelection& selection) {
    if (selection.Length == 0)
        edit.setCursorPosition(selection.Start);
    else if (selection.CaretAtStart)
        edit.setSelection(selection.Start + selection.Length, -selection.Length);
    else
        edit.setSelection(selection.Start, selection.Length);
}

void ResetEditButtonsOf(const QWidget& control) {
    for (TRymEditButtonCustom* button :
         control.findChildren<TRymEditButtonCustom*>(Qt::FindDirectChildrenOnly))
        button->ResetState();
}

bool IsCancelButton(const QWidget* widget) {
    for (; widget && !widget->isWindow(); widget = widget->parentWidget())
        if (widget->objectName() == QLatin1String("btnCancel"))
            return true;
    return false;
}

// Keys that, travelling on from the edit, neither move the operator on nor change a setting: the
// modifiers alone, the context-menu key, and Esc, which cancels like "btnCancel".
bool IsHarmlessKey(int key) {
    return (key >= Qt::Key_Shift && key <= Qt::Key_ScrollLock) || key == Qt::Key_Escape ||
           key == Qt::Key_Menu || key == Qt::Key_AltGr || key == Qt::Key_Super_L || key == Qt::Key_Super_R ||
           key == Qt::Key_Mode_switch || key == Qt::Key_unknown;
}

} // namespace

TRymCustomNumberEdit::TRymCustomNumberEdit(QWidget* parent) : TRymCustomButtonEdit(parent) {
    // "0" is a number of every shape, so it needs no filtering.
    QLineEdit::setText(QStringLiteral("0"));
    FAcceptedText = text();
    connect(this, &QLineEdit::textChanged, this, [this] { Guarded([&] { ProgramChangedText(); }); });
    RecreateButtons();
}

void TRymCustomNumberEdit::SetUpDownButtons(bool value) {
    FUpDownButtons = value;
    for (TRymEditButtonCustom* button : Buttons())
        button->setVisible(value);
    UpdateButtonLayout();
}

void TRymCustomNumberEdit::SetUpDownType(TUpDownButtonsType value) {
    if (value == FUpDownType)
        return;
    FUpDownType = value;
    RecreateButtons();
}

QList<TRymEditButtonCustom*> TRymCustomNumberEdit::Buttons() const {
    QList<TRymEditButtonCustom*> buttons;
    if (FDiagonalSpin)
        buttons << FDiagonalSpin;
    if (FMinusAndPlus)
        buttons << FMinusAndPlus->MinusButton() << FMinusAndPlus->PlusButton();
    return buttons;
}

void TRymCustomNumberEdit::RecreateButtons() {
    // The old buttons may be inside their own event handler: they go once it has returned.
    for (TRymEditButtonCustom* button : Buttons()) {
        button->ResetState();
        button->hide();
    }
    if (FDiagonalSpin)
        FDiagonalSpin->deleteLater();
    if (FMinusAndPlus)
        FMinusAndPlus->deleteLater();
    FDiagonalSpin = nullptr;
    FMinusAndPlus = nullptr;

    const TNotifyEvent click = [this](QObject* Sender) { EditButtonClick(Sender); };
    if (FUpDownType == udtMinusAndPlus) {
        FMinusAndPlus = new TRymEditButtonMinusAndPlus(this);
        FMinusAndPlus->OnButtonClick = click;
    } else {
        FDiagonalSpin = new TRymEditButtonDiagonalSpin(this);
        FDiagonalSpin->OnButtonClick = click;
    }
    SetUpDownButtons(FUpDownButtons);
}

void TRymCustomNumberEdit::EditButtonClick(QObject* Sender) {
    int code = 0;
    if (auto* spin = qobject_cast<TRymEditButtonDiagonalSpin*>(Sender))
        code = spin->State();
    else if (auto* pair = qobject_cast<TRymEditButtonMinusAndPlus*>(Sender))
        code = pair->FiringCode();
    if (code != 1 && code != 2)
        return;
    QKeyEvent key(QEvent::KeyPress, code == 1 ? Qt::Key_Up : Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(this, &key);
}

void TRymCustomNumberEdit::ReportInvalidNumber() {
    const TFlagScope showing(RangeMessageShowing);
    ShowMessageBox(QStringLiteral("Введено некорректное число!"), 0x10, 0);
    window()->activateWindow();
    setFocus(Qt::OtherFocusReason);
    selectAll();
}

bool TRymCustomNumberEdit::IsNumberText() const {
    const QString shown = text();
    if (shown.isEmpty())
        return false;
    const QChar separator = QChar::fromLatin1(DecimalSeparator());
    int separatorPosition = 0;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const QChar c = shown[i];
        if (c == u'-' && i == 0 && FSigned)
            continue;
        if (c >= u'0' && c <= u'9')
            continue;
        if (c == separator && separatorPosition == 0 && shown.size() > 1) {
            separatorPosition = int(i) + 1;
            continue;
        }
        return false;
    }
    const int length = int(shown.size());
    const bool negative = shown.startsWith(u'-');
    const int integerDigits = (separatorPosition == 0 ? length : separatorPosition - 1) - (negative ? 1 : 0);
    const int fractionDigits = separatorPosition == 0 ? 0 : length - separatorPosition;
    if (integerDigits > 1 && shown[negative ? 1 : 0] == u'0')
        return false;
    return CheckNumberFormat(length, separatorPosition, integerDigits, fractionDigits);
}

// --- the filter

bool TRymCustomNumberEdit::Accepts(TTextChange change) const {
    const bool step = change == TTextChange::UpKey || change == TTextChange::DownKey;
    const bool program = change == TTextChange::SetText;
    if (!FEditorEnabled && !step && !program)
        return false;
    if (!IsNumberText())
        return false;
    const bool force = step || program || change == TTextChange::Cut || change == TTextChange::Paste ||
                       change == TTextChange::Clear;
    return CheckBounds(force);
}

void TRymCustomNumberEdit::Filtered(TTextChange change, const std::function<void()>& baseHandler) {
    if (FInsideFilter) {
        baseHandler();
        return;
    }
    {
        const TFlagScope inside(FInsideFilter);
        const QString oldText = text();
        const TSelection oldSelection = SelectionOf(*this);
        {
            const QSignalBlocker quiet(this);
            if (!isReadOnly() && change == TTextChange::UpKey)
                StepUp();
            if (!isReadOnly() && change == TTextChange::DownKey)
                StepDown();
            baseHandler();
        }
        const QString newText = text();
        if (newText == oldText)
            return;
        if (!Accepts(change)) {
            const QSignalBlocker quiet(this);
            QLineEdit::setText(oldText);
            if (!newText.isEmpty() && change != TTextChange::SetText)
                Restore(*this, oldSelection);
            else
                selectAll();
            return;
        }
        if (change == TTextChange::UpKey || change == TTextChange::DownKey)
            setModified(true);
        FAcceptedText = newText;
    }
    // Outside the guard, so that text the receiver writes is filtered too.
    if (change != TTextChange::SetText)
        emit OnChange();
}

void TRymCustomNumberEdit::ProgramChangedText() {
    // QLineEdit's own setText, insert, clear and undo slots are not virtual; they land here.
    if (FInsideFilter) {
        FAcceptedText = text();
        return;
    }
    if (text() == FAcceptedText)
        return;
    const TFlagScope inside(FInsideFilter);
    if (Accepts(TTextChange::SetText)) {
        FAcceptedText = text();
        return;
    }
    const QSignalBlocker quiet(this);
    QLineEdit::setText(FAcceptedText);
    selectAll();
}

void TRymCustomNumberEdit::SetText(const QString& text) {
    Filtered(TTextChange::SetText, [&] { QLineEdit::setText(text); });
}

void TRymCustomNumberEdit::CutToClipboard() {
    Filtered(TTextChange::Cut, [&] { cut(); });
}

void TRymCustomNumberEdit::PasteFromClipboard() {
    Filtered(TTextChange::Paste, [&] { paste(); });
}

void TRymCustomNumberEdit::ClearSelection() {
    Filtered(TTextChange::Clear, [&] {
        if (hasSelectedText())
            del();
    });
}

void TRymCustomNumberEdit::keyPressEvent(QKeyEvent* event) {
    Guarded([&] {
        TTextChange change = TTextChange::Key;
        if (event->key() == Qt::Key_Up)
            change = TTextChange::UpKey;
        else if (event->key() == Qt::Key_Down)
            change = TTextChange::DownKey;
        else if (event->matches(QKeySequence::Paste))
            change = TTextChange::Paste;
        else if (event->matches(QKeySequence::Cut))
            change = TTextChange::Cut;
        Filtered(change, [&] { TRymCustomButtonEdit::keyPressEvent(event); });
        // The arrows belong to the edit; they must not travel on to the form.
        if (change == TTextChange::UpKey || change == TTextChange::DownKey)
            event->accept();
    });
}

void TRymCustomNumberEdit::inputMethodEvent(QInputMethodEvent* event) {
    Guarded([&] { Filtered(TTextChange::Key, [&] { TRymCustomButtonEdit::inputMethodEvent(event); }); });
}

void TRymCustomNumberEdit::dropEvent(QDropEvent* event) {
    Guarded([&] { Filtered(TTextChange::Paste, [&] { TRymCustomButtonEdit::dropEvent(event); }); });
}

void TRymCustomNumberEdit::mouseReleaseEvent(QMouseEvent* event) {
    // The middle button pastes the selection clipboard where the platform has one.
    Guarded([&] {
        const TTextChange change =
            event->button() == Qt::MiddleButton ? TTextChange::Paste : TTextChange::Key;
        Filtered(change, [&] { TRymCustomButtonEdit::mouseReleaseEvent(event); });
    });
}

void TRymCustomNumberEdit::contextMenuEvent(QContextMenuEvent* event) {
    Guarded([&] {
        QMenu* menu = CreateContextMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(event->globalPos());
    });
}

QMenu* TRymCustomNumberEdit::CreateContextMenu() {
    // Qt's standard menu calls the edit's slots directly; this one sends every change through the
    // filter and keeps Qt's own texts.
    auto* menu = new QMenu(this);
    const bool editable = !isReadOnly();
    const bool selected = hasSelectedText();
    const auto add = [&](const char* name, const char* text, QKeySequence::StandardKey key, bool enabled,
                         std::function<void()> handler) {
        QString caption = QCoreApplication::translate("QLineEdit", text);
        if (key != QKeySequence::UnknownKey)
            caption += u'\t' + QKeySequence(key).toString(QKeySequence::NativeText);
        QAction* action = menu->addAction(caption);
        action->setObjectName(QLatin1String(name));
        action->setEnabled(enabled);
        connect(action, &QAction::triggered, this, [handler] { Guarded(handler); });
    };
    add("edit-undo", "&Undo", QKeySequence::Undo, editable && isUndoAvailable(),
        [this] { Filtered(TTextChange::Key, [this] { undo(); }); });
    add("edit-redo", "&Redo", QKeySequence::Redo, editable && isRedoAvailable(),
        [this] { Filtered(TTextChange::Key, [this] { redo(); }); });
    menu->addSeparator();
    add("edit-cut", "Cu&t", QKeySequence::Cut, editable && selected, [this] { CutToClipboard(); });
    add("edit-copy", "&Copy", QKeySequence::Copy, selected, [this] { copy(); });
    add("edit-paste", "&Paste", QKeySequence::Paste,
        editable && !QGuiApplication::clipboard()->text().isEmpty(), [this] { PasteFromClipboard(); });
    add("edit-delete", "Delete", QKeySequence::UnknownKey, editable && selected,
        [this] { ClearSelection(); });
    menu->addSeparator();
    add("select-all", "Select All", QKeySequence::SelectAll, selectedText() != text(),
        [this] { selectAll(); });
    return menu;
}

// --- focus

QWidget* TRymCustomNumberEdit::FocusReceiver(const QFocusEvent& event) const {
    // A window of its own (the message box, a menu, another program) is no control of this form.
    if (event.reason() == Qt::ActiveWindowFocusReason || event.reason() == Qt::PopupFocusReason)
        return nullptr;
    QWidget* focus = QApplication::focusWidget();
    return focus && focus->window() == window() ? focus : nullptr;
}

void TRymCustomNumberEdit::focusInEvent(QFocusEvent* event) {
    Guarded([&] {
        // While the focus is here, input aimed elsewhere in the window is vetted first.
        QCoreApplication::instance()->installEventFilter(this);
        const bool fromOwnControl =
            event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason;
        if (FInsideFilter || !fromOwnControl)
            QLineEdit::focusInEvent(event);
        else
            TRymCustomButtonEdit::focusInEvent(event);
    });
}

void TRymCustomNumberEdit::focusOutEvent(QFocusEvent* event) {
    Guarded([&] {
        // While another window is in front the edit stays its window's focus, and the vetting goes on.
        if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
            QCoreApplication::instance()->removeEventFilter(this);
        if (FInsideFilter) {
            QLineEdit::focusOutEvent(event);
            return;
        }
        const TFlagScope inside(FInsideFilter);
        QWidget* receiver = FocusReceiver(*event);
        // A hidden or disabled edit cannot keep the focus, and one message at a time is enough.
        const bool mayLeave = !receiver || receiver == this ||
                              receiver->objectName() == QLatin1String("btnCancel") || !isVisible() ||
                              !isEnabled() || RangeMessageShowing || CheckBounds(true);
        if (mayLeave) {
            if (receiver && receiver != this)
                TRymCustomButtonEdit::focusOutEvent(event);
            else
                QLineEdit::focusOutEvent(event);
            return;
        }
        QLineEdit::focusOutEvent(event);
        RefuseLeaving(*receiver);
    });
}

void TRymCustomNumberEdit::RefuseLeaving(const QWidget& target) {
    // No button may keep auto-repeating behind the message.
    ResetEditButtonsOf(target);
    ResetEditButtonsOf(*this);
    ReportInvalidNumber();
}

bool TRymCustomNumberEdit::eventFilter(QObject* watched, QEvent* event) {
    bool refused = false;
    Guarded([&] {
        QWidget* target = InputTarget(*watched, *event);
        if (!target || target == this || isAncestorOf(target) || target->window() != window() ||
            IsCancelButton(target) || window()->focusWidget() != this || FInsideFilter ||
            RangeMessageShowing || CheckBounds(true))
            return;
        refused = true;
        const TFlagScope inside(FInsideFilter);
        RefuseLeaving(*target);
    });
    return refused;
}

QWidget* TRymCustomNumberEdit::InputTarget(QObject& watched, const QEvent& event) const {
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel: {
        // Judged where the window receives it, before Qt moves the focus to the widget under the
        // pointer; on its way to the widgets it has been judged already.
        if (&watched != window()->windowHandle())
            return nullptr;
        const QPoint at = static_cast<const QSinglePointEvent&>(event).position().toPoint();
        QWidget* child = window()->childAt(at);
        return child ? child : window();
    }
    case QEvent::KeyPress:
        // A key the edit left alone travels on to its containers: a tab change, the default button.
        if (IsHarmlessKey(static_cast<const QKeyEvent&>(event).key()))
            return nullptr;
        return qobject_cast<QWidget*>(&watched);
    case QEvent::Shortcut: {
        // A shortcut of an action belongs to no control; while this window is the active one it is
        // aimed here all the same.
        if (auto* widget = qobject_cast<QWidget*>(&watched))
            return widget;
        return QApplication::activeWindow() == window() ? window() : nullptr;
    }
    default:
        return nullptr;
    }
}

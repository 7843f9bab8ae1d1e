#pragma once
// A number edit: every change of its text is filtered so the text stays a well-formed number, the
// Up/Down keys and the step buttons step it, and neither the focus nor the operator's input can leave
// while it is out of range.

#include "components/RymCustomButtonEdit.h"
#include "components/RymEditButtons.h"

#include <QPointer>

#include <cstdint>
#include <functional>

class QMenu;

enum TUpDownButtonsType : std::uint8_t {
    udtDiagonalSpin = 0, // one square button split along its diagonal
    udtMinusAndPlus = 1, // two square buttons, "–" then "+"
};

// The button kind every new number edit starts with.
inline constexpr TUpDownButtonsType DefaultUpDownButtonsType = udtDiagonalSpin;

class TRymCustomNumberEdit : public TRymCustomButtonEdit {
    Q_OBJECT

public:
    explicit TRymCustomNumberEdit(QWidget* parent = nullptr);

    bool Signed() const { return FSigned; }
    void SetSigned(bool value) { FSigned = value; }
    bool MaxBoundCheck() const { return FMaxBoundCheck; }
    void SetMaxBoundCheck(bool value) { FMaxBoundCheck = value; }
    bool MinBoundCheck() const { return FMinBoundCheck; }
    void SetMinBoundCheck(bool value) { FMinBoundCheck = value; }
    bool EditorEnabled() const { return FEditorEnabled; }
    void SetEditorEnabled(bool value) { FEditorEnabled = value; }
    bool UpDownButtons() const { return FUpDownButtons; }
    void SetUpDownButtons(bool value);
    TUpDownButtonsType UpDownType() const { return FUpDownType; }
    // A different kind rebuilds the buttons.
    void SetUpDownType(TUpDownButtonsType value);

    TRymEditButtonDiagonalSpin* DiagonalSpin() const { return FDiagonalSpin; }
    TRymEditButtonMinusAndPlus* MinusAndPlus() const { return FMinusAndPlus; }

    // The edit's context menu; each of its changes goes through the filter.
    QMenu* CreateContextMenu();

    // The program's ways to change the text; each goes through the filter like the user's.
    void SetText(const QString& text);
    void CutToClipboard();
    void PasteFromClipboard();
    void ClearSelection();

    // Steps as the Up (code 1) or Down (code 2) key would, as the sending button asks.
    void EditButtonClick(QObject* Sender);
    // Tells the operator the number is out of range and puts the focus back, text selected.
    void ReportInvalidNumber();
    // The text has the shape of a number this edit takes.
    bool IsNumberText() const;

signals:
    // An accepted change made by the user: typing, cut, paste, clear, Up/Down keys, buttons.
    void OnChange();

protected:
    // separatorPosition is 1-based, 0 when there is no separator.
    virtual bool CheckNumberFormat(int length, int separatorPosition, int integerDigits,
                                   int fractionDigits) const = 0;
    virtual bool CheckBounds(bool force) const = 0;
    virtual void StepUp() = 0;
    virtual void StepDown() = 0;

    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // While the edit has the focus: refuses a click, wheel, key or shortcut aimed elsewhere in its
    // window when the number is out of range, as a focus change would be refused.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class TTextChange { SetText, Key, UpKey, DownKey, Cut, Paste, Clear };

    void Filtered(TTextChange change, const std::function<void()>& baseHandler);
    bool Accepts(TTextChange change) const;
    void ProgramChangedText();
    void RecreateButtons();
    QList<TRymEditButtonCustom*> Buttons() const;
    QWidget* FocusReceiver(const QFocusEvent& event) const;
    // The control of any window that an input event is aimed at, or null for events not vetted.
    QWidget* InputTarget(QObject& watched, const QEvent& event) const;
    void RefuseLeaving(const QWidget& target);

    QPointer<TRymEditButtonDiagonalSpin> FDiagonalSpin;
    bool FSigned = false;
    bool FInsideFilter = false;
    bool FMaxBoundCheck = false;
    bool FMinBoundCheck = false;
    bool FUpDownButtons = false;
    bool FEditorEnabled = true;
    TUpDownButtonsType FUpDownType = DefaultUpDownButtonsType;
    QPointer<TRymEditButtonMinusAndPlus> FMinusAndPlus;
    // The text last accepted, for changes that bypass the filter's own handlers.
    QString FAcceptedText;
};

#pragma once
// Fitting forms to the common font and placing them on the desktop, with the load-time state they share.

#include <QList>
#include <QRect>

class QFont;
class QWidget;

// Load time, in this order: capture the work area, create the common font. Unload: free the font.
// Without these calls the first use does the same, so the core works inside any QApplication.
void InitializeFormUtilities();
void InitializeModalFormFont();
void FinalizeModalFormFont();

// The application's default font at creation; every modal form and the message box scale to it.
const QFont& ModalFormFont();
// The primary screen's available geometry as captured at load time.
QRect WorkArea();
// Replaces the captured work area, for tests of the placement arithmetic.
void SetWorkArea(const QRect& Area);

// Scales Form and its controls by the smallest of the font ratio and the ratios of the work area (less
// the reserved pixels and the window's frame) to the form, so the whole window fits, then gives them
// Font. A null Font changes nothing and gives 1.0.
double ScaleFormToFont(QWidget* Form, const QFont* Font, int ReservedWidth, int ReservedHeight);
// Gives every descendant control that has a font of its own the family and style of Font, not its size.
void ApplyFontToChildren(QWidget* Control, const QFont& Font);
// Activates Window when it still exists, is enabled and visible, and is a top-level window of this thread.
void ActivateIfThreadWindow(QWidget* Window);
// Centres Form in the work area; ResetPosition makes it keep that place when shown, instead of Qt's.
void CenterInWorkArea(QWidget* Form, bool ResetPosition);

// The controls created under Parent, in creation order. Helper widgets of Qt's compound controls (tab
// bars, viewports, scroll bars, spin-box editors) are looked through, never returned; windows are left out.
QList<QWidget*> ChildControls(const QWidget* Parent);

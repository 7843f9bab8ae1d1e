#include "components/RymFormUtils.h"

#include <QApplication>
#include <QFont>
#include <QScreen>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

std::optional<QRect> CapturedWorkArea;
QFont* CommonFont = nullptr;

QRect AvailableGeometry() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// Plain containers hold controls the form's code created; any other Qt class is a compound control
// whose children are Qt's own helpers.
bool IsContainer(const QWidget* Widget) {
    for (const QMetaObject* meta = Widget->metaObject(); meta; meta = meta->superClass()) {
        const QLatin1String name(meta->className());
        if (!name.startsWith(QLatin1Char('Q')))
            continue;
        return name == QLatin1String("QWidget") || name == QLatin1String("QDialog") ||
               name == QLatin1String("QFrame") || name == QLatin1String("QGroupBox") ||
               name == QLatin1String("QStackedWidget");
    }
    return true;
}

void CollectChildControls(const QWidget* Parent, bool Own, QList<QWidget*>& Controls) {
    for (QObject* object : Parent->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (!child || child->isWindow())
            continue;
        if (Own)
            Controls.append(child);
        else
            CollectChildControls(child, IsContainer(child), Controls);
    }
}

// Windows' MulDiv: the product in 64 bits, rounded half away from zero.
int MulDiv(int Value, int Numerator, int Denominator) {
    return static_cast<int>(std::lround(static_cast<double>(Value) * Numerator / Denominator));
}

// Fixed-size widgets keep their minimum and maximum equal; resize alone would be clamped.
void SetWidgetSize(QWidget* Widget, QSize Size) {
    if (Widget->minimumSize() == Widget->maximumSize())
        Widget->setFixedSize(Size);
    else
        Widget->resize(Size);
}

QFont ScaledFont(QFont Font, int M, int D) {
    if (Font.pointSizeF() > 0)
        Font.setPointSizeF(Font.pointSizeF() * M / D);
    else
        Font.setPixelSize(MulDiv(Font.pixelSize(), M, D));
    return Font;
}

void ScaleChildren(QWidget* Parent, int M, int D) {
    for (QWidget* child : ChildControls(Parent)) {
        const QRect old = child->geometry();
        const int left = MulDiv(old.x(), M, D);
        const int top = MulDiv(old.y(), M, D);
        SetWidgetSize(child, QSize(MulDiv(old.x() + old.width(), M, D) - left,
                                   MulDiv(old.y() + old.height(), M, D) - top));
        child->move(left, top);
        if (child->testAttribute(Qt::WA_SetFont))
            child->setFont(ScaledFont(child->font(), M, D));
        ScaleChildren(child, M, D);
    }
}

void ScaleBy(QWidget* Form, int M, int D) {
    SetWidgetSize(Form, QSize(MulDiv(Form->width(), M, D), MulDiv(Form->height(), M, D)));
    ScaleChildren(Form, M, D);
}

double PointSize(const QFont& Font) {
    if (Font.pointSizeF() > 0)
        return Font.pointSizeF();
    const QScreen* screen = QGuiApplication::primaryScreen();
    return Font.pixelSize() * 72.0 / (screen ? screen->logicalDotsPerInchY() : 96.0);
}

// A form without width or height sets no screen limit.
double ScreenRatio(int Screen, int Reserved, int Form) {
    return Form > 0 ? static_cast<double>(Screen - Reserved) / Form : HUGE_VAL;
}

// The scale in thousandths. Rounding up could push a form that the work area limits one pixel past it.
int ScaleNumerator(double K, double FontRatio) {
    const double thousandths = K * 1000;
    return static_cast<int>(K < FontRatio ? std::floor(thousandths + 1e-6) : std::lround(thousandths));
}

QMargins WindowFrame(const QWidget* Window) {
    const QWindow* handle = Window->windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

// What the window system adds around Form. A form not yet on screen has no frame of its own yet; it
// will get the one the application's windows on screen have.
QMargins FrameMargins(const QWidget* Form) {
    if (!Form->isWindow() || Form->windowFlags().testFlag(Qt::FramelessWindowHint))
        return {};
    if (const QMargins own = WindowFrame(Form); !own.isNull())
        return own;
    for (const QWidget* window : QApplication::topLevelWidgets())
        if (window != Form && window->isVisible())
            if (const QMargins frame = WindowFrame(window); !frame.isNull())
                return frame;
    return {};
}

} // namespace

void InitializeFormUtilities() {
    CapturedWorkArea = AvailableGeometry();
}

void InitializeModalFormFont() {
    FinalizeModalFormFont();
    // Qt fonts carry no character set; the application's default font already covers Cyrillic.
    CommonFont = new QFont(QApplication::font());
    // Freed with the QApplication when the unload call never comes, before Qt's font caches go.
    qAddPostRoutine(FinalizeModalFormFont);
}

void FinalizeModalFormFont() {
    if (!CommonFont)
        return;
    // A library unloaded before the application ends must leave no routine pointing into it.
    qRemovePostRoutine(FinalizeModalFormFont);
    delete CommonFont;
    CommonFont = nullptr;
}

const QFont& ModalFormFont() {
    if (!CommonFont)
        InitializeModalFormFont();
    return *CommonFont;
}

QRect WorkArea() {
    if (!CapturedWorkArea)
        InitializeFormUtilities();
    return *CapturedWorkArea;
}

void SetWorkArea(const QRect& Area) {
    CapturedWorkArea = Area;
}

double ScaleFormToFont(QWidget* Form, const QFont* Font, int ReservedWidth, int ReservedHeight) {
    if (!Font)
        return 1.0;
    // Only the client area grows; the frame keeps its size, and the whole window must fit the work area.
    const QMargins frame = FrameMargins(Form);
    const QRect area = WorkArea();
    const double k1 = PointSize(*Font) / PointSize(Form->font());
    const double k2 = ScreenRatio(area.width() - frame.left() - frame.right(), ReservedWidth, Form->width());
    const double k3 =
        ScreenRatio(area.height() - frame.top() - frame.bottom(), ReservedHeight, Form->height());
    const double k = std::min({k1, k2, k3});
    if (std::abs(k - 1.0) >= 0.0001)
        ScaleBy(Form, ScaleNumerator(k, k1), 1000);
    Form->setFont(*Font);
    ApplyFontToChildren(Form, *Font);
    return k;
}

void ApplyFontToChildren(QWidget* Control, const QFont& Font) {
    for (QWidget* child : ChildControls(Control)) {
        if (child->testAttribute(Qt::WA_SetFont)) {
            QFont font = child->font();
            font.setFamilies(Font.families());
            font.setWeight(Font.weight());
            font.setItalic(Font.italic());
            font.setUnderline(Font.underline());
            font.setStrikeOut(Font.strikeOut());
            child->setFont(font);
        }
        ApplyFontToChildren(child, Font);
    }
}

void ActivateIfThreadWindow(QWidget* Window) {
    if (!Window || !Window->isEnabled() || !Window->isVisible())
        return;
    if (Window->thread() != QThread::currentThread())
        return;
    if (QApplication::topLevelWidgets().contains(Window))
        Window->activateWindow();
}

void CenterInWorkArea(QWidget* Form, bool ResetPosition) {
    const bool placedBefore = Form->testAttribute(Qt::WA_Moved);
    const QRect area = WorkArea();
    // The frame is known only once the platform window exists; centring goes by the outer size.
    if (Form->isWindow())
        Form->winId();
    const QSize size = Form->frameGeometry().size();
    Form->move(area.left() + (area.width() - size.width()) / 2,
               area.top() + (area.height() - size.height()) / 2);
    if (!ResetPosition)
        Form->setAttribute(Qt::WA_Moved, placedBefore);
}

QList<QWidget*> ChildControls(const QWidget* Parent) {
    QList<QWidget*> controls;
    CollectChildControls(Parent, IsContainer(Parent), controls);
    return controls;
}

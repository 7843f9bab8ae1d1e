/*
 * Turns mouse presses on the painted step buttons into clicks that repeat while the left button
 * stays down. A press marks the button as held and goes through SetState, which arms one timer
 * shared by the buttons. Each tick goes to the button that armed it last, which steps again or
 * stops if the hold is gone. The diagonal button steps on the press and on ticks, the plus and
 * minus buttons on ticks and on release, and the pair object passes their clicks on with a code.
 */
#include "components/RymEditButtons.h"

#include "platform/DesignFont.h"
#include "platform/ExceptionDisplay.h"
#include "platform/KeyboardRepeat.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <cmath>
#include <optional>

namespace {

QTimer* RepeatTimerInstance = nullptr;
QPointer<TRymEditButtonCustom> RepeatHandler;
std::optional<TKeyboardRepeatTiming> RepeatTiming;

const TKeyboardRepeatTiming& Timing() {
    if (!RepeatTiming)
        InitializeEditButtons();
    return *RepeatTiming;
}

// The timer is shared, so this ends the repeat of whichever button armed it, not just the
// caller's.
void StopTimer() {
    if (RepeatTimerInstance)
        RepeatTimerInstance->stop();
    RepeatHandler = nullptr;
}

// The framework's system colours, taken from the active group so a disabled button keeps them.
QColor WindowFrame(const QWidget& w) {
    return w.palette().color(QPalette::Active, QPalette::Shadow);
}
QColor BtnFace(const QWidget& w) {
    return w.palette().color(QPalette::Active, QPalette::Button);
}
QColor BtnHighlight(const QWidget& w) {
    return w.palette().color(QPalette::Active, QPalette::Light);
}
QColor BtnShadow(const QWidget& w) {
    return w.palette().color(QPalette::Active, QPalette::Dark);
}

void SetPen(QPainter& painter, const QColor& color) {
    painter.setPen(QPen(color, 1));
}

// GDI's line: every pixel from the start towards the end point, which is left out. Qt's own lines
// leave out whichever end lies further down or right.
void Line(QPainter& painter, QPoint from, QPoint to) {
    const int dx = std::abs(to.x() - from.x());
    const int dy = -std::abs(to.y() - from.y());
    const int sx = from.x() < to.x() ? 1 : -1;
    const int sy = from.y() < to.y() ? 1 : -1;
    QPolygon pixels;
    int error = dx + dy;
    for (QPoint p = from; p != to;) {
        pixels << p;
        // Both tests must use the error from before either step, so that one pass can move x and y
        // together. From (0,3) to (3,0) the error is 0 at the start of each pass, and the pixels
        // are (0,3), (1,2) and (2,1).
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            p.rx() += sx;
        }
        if (twice <= dx) {
            error += dx;
            p.ry() += sy;
        }
    }
    painter.drawPoints(pixels);
}

// The end point one segment leaves out is drawn as the start of the next, so only the last point
// is left out. An outline that ends where it began has no gap.
void Polyline(QPainter& painter, std::initializer_list<QPoint> points) {
    const QPoint* previous = nullptr;
    for (const QPoint& point : points) {
        if (previous)
            Line(painter, *previous, point);
        previous = &point;
    }
}

// GDI's Rectangle(0, 0, W, H): frame on the outermost pixels, face inside.
void FramedFace(QPainter& painter, const QWidget& w) {
    SetPen(painter, WindowFrame(w));
    painter.setBrush(BtnFace(w));
    painter.drawRect(0, 0, w.width() - 1, w.height() - 1);
}

// Rounds down, not towards zero: x = -0.5 becomes -1 and counts as outside the button, where a
// plain cast would give 0, which is inside.
QPoint MousePoint(const QMouseEvent& event) {
    return {static_cast<int>(std::floor(event.position().x())),
            static_cast<int>(std::floor(event.position().y()))};
}

} // namespace

void InitializeEditButtons() {
    RepeatTiming = CurrentKeyboardRepeatTiming();
    if (RepeatTimerInstance)
        return;
    RepeatTimerInstance = new QTimer;
    RepeatTimerInstance->setTimerType(Qt::PreciseTimer);
    QObject::connect(RepeatTimerInstance, &QTimer::timeout, [] {
        Guarded([] {
            if (RepeatHandler)
                RepeatHandler->RepeatTimer();
            else
                StopTimer();
        });
    });
}

void FinalizeEditButtons() {
    RepeatHandler = nullptr;
    delete RepeatTimerInstance;
    RepeatTimerInstance = nullptr;
    RepeatTiming.reset();
}

QTimer& EditButtonsRepeatTimer() {
    if (!RepeatTimerInstance)
        InitializeEditButtons();
    return *RepeatTimerInstance;
}

// --- TRymEditButtonCustom

TRymEditButtonCustom::TRymEditButtonCustom(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
}

// The comparison keeps the destruction of one button from cutting off the repeat of another.
TRymEditButtonCustom::~TRymEditButtonCustom() {
    if (RepeatHandler.data() == this)
        StopTimer();
}

void TRymEditButtonCustom::RepeatTimer() {
    StopRepeatTimer();
}

void TRymEditButtonCustom::ResetState() {
    FHeld = false;
    StopRepeatTimer();
}

void TRymEditButtonCustom::StopRepeatTimer() {
    StopTimer();
}

void TRymEditButtonCustom::ArmRepeatTimer() {
    QTimer& timer = EditButtonsRepeatTimer();
    RepeatHandler = this;
    timer.setInterval(Timing().InitialDelay);
    timer.start();
}

bool TRymEditButtonCustom::ArmRepeatTimerWhileHeld() {
    if (!HoldsCapture())
        return false;
    ArmRepeatTimer();
    return true;
}

// Called after a tick's step. Setting the interval restarts a running timer, so the wait counts
// from the end of the step, but leaves a stopped timer stopped, so a step that ended the press is
// not repeated.
void TRymEditButtonCustom::ContinueRepeat() {
    EditButtonsRepeatTimer().setInterval(Timing().RepeatInterval);
}

// Compares with the modal window at the time of the press, not with null, so a button inside a
// modal dialog can repeat. A message box opened by a step makes the two differ and ends the hold.
bool TRymEditButtonCustom::HoldsCapture() const {
    return FHeld && QApplication::activeModalWidget() == FModalAtPress.data();
}

bool TRymEditButtonCustom::ParentEnabled() const {
    return parentWidget() ? parentWidget()->isEnabled() : isEnabled();
}

// Overrides call this before SetState, because arming the timer depends on FHeld; otherwise the
// press would count as released at once.
void TRymEditButtonCustom::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    FHeld = true;
    FModalAtPress = QApplication::activeModalWidget();
}

// In a release event, buttons() holds the buttons still down, so letting go of another one keeps
// FHeld while the left is down.
void TRymEditButtonCustom::mouseReleaseEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton))
        FHeld = false;
}

// A hidden button may not get its release. Clearing the flag is enough, since the next tick finds
// the hold gone and ends the repeat.
void TRymEditButtonCustom::hideEvent(QHideEvent* event) {
    FHeld = false;
    QWidget::hideEvent(event);
}

void TRymEditButtonCustom::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange)
        update();
    QWidget::changeEvent(event);
}

// --- TRymEditButtonDiagonalSpin

void TRymEditButtonDiagonalSpin::SetState(std::uint8_t NewState) {
    StopRepeatTimer();
    if (NewState != FState) {
        FState = NewState;
        update();
    }
    // Fires on the release too, so the handler has to read State(): 1 and 2 name the pressed half,
    // 0 means the press is over. The state is therefore set before the call.
    FireButtonClick();
    // The handler may have ended the hold, for example by opening a message box. The nested call
    // passes 0, so it goes no deeper.
    if (NewState != 0 && !ArmRepeatTimerWhileHeld())
        SetState(0);
}

void TRymEditButtonDiagonalSpin::RepeatTimer() {
    if (HoldsCapture()) {
        FireButtonClick();
        ContinueRepeat();
        return;
    }
    SetState(0);
    StopRepeatTimer();
}

// Sets the state directly, because SetState(0) would call the handler.
void TRymEditButtonDiagonalSpin::ResetState() {
    TRymEditButtonCustom::ResetState();
    FState = 0;
    update();
}

void TRymEditButtonDiagonalSpin::FireButtonClick() {
    if (OnButtonClick)
        OnButtonClick(this);
}

std::uint8_t TRymEditButtonDiagonalSpin::HalfAt(QPoint point) const {
    // The diagonal runs from the lower-left to the upper-right corner and belongs to the up half.
    const double w = width();
    const double h = height();
    // The subtraction gives the height of the diagonal at this x. In a 20 by 20 button it is 15 at
    // x = 5, so (5,15) gives 1 and (5,16) gives 2.
    return point.y() > h - (h / w) * point.x() ? 2 : 1;
}

void TRymEditButtonDiagonalSpin::mousePressEvent(QMouseEvent* event) {
    Guarded([&] {
        TRymEditButtonCustom::mousePressEvent(event);
        if (event->button() != Qt::LeftButton || !isEnabled())
            return;
        SetState(HalfAt(MousePoint(*event)));
        if (parentWidget())
            parentWidget()->setFocus(Qt::MouseFocusReason);
    });
}

void TRymEditButtonDiagonalSpin::mouseMoveEvent(QMouseEvent* event) {
    Guarded([&] {
        // Once the pointer has left the pressed half the state is 0, so sliding back does not
        // press again; that takes a new press.
        if (!(event->buttons() & Qt::LeftButton) || !isEnabled() || FState == 0)
            return;
        const QPoint point = MousePoint(*event);
        const bool outside = point.x() < 0 || point.x() > width() || point.y() < 0 || point.y() > height();
        if ((outside ? 0 : HalfAt(point)) != FState)
            SetState(0);
    });
}

void TRymEditButtonDiagonalSpin::mouseReleaseEvent(QMouseEvent* event) {
    Guarded([&] {
        TRymEditButtonCustom::mouseReleaseEvent(event);
        SetState(0);
    });
}

void TRymEditButtonDiagonalSpin::paintEvent(QPaintEvent*) {
    Guarded([&] {
        QPainter painter(this);
        const int W = width();
        const int H = height();
        const QColor highlight = BtnHighlight(*this);
        const QColor shadow = BtnShadow(*this);

        FramedFace(painter, *this);
        Line(painter, {0, H - 1}, {W - 1, 0});

        SetPen(painter, FState == 1 ? shadow : highlight);
        Polyline(painter, {{1, H - 3}, {1, 1}, {W - 3, 1}});
        SetPen(painter, FState == 1 ? highlight : shadow);
        Line(painter, {1, H - 3}, {W - 3, 1});

        SetPen(painter, FState == 2 ? highlight : shadow);
        Polyline(painter, {{2, H - 2}, {W - 2, H - 2}, {W - 2, 2}});
        SetPen(painter, FState == 2 ? shadow : highlight);
        Line(painter, {2, H - 2}, {W - 2, 2});

        const QColor arrow = ParentEnabled() ? WindowFrame(*this) : shadow;
        SetPen(painter, arrow);
        painter.setBrush(arrow);
        // The arrows are laid out in seventeenths of the button, rounded down. At 17 by 17 pixels
        // the up arrow has its tip at (5,2), its head spans x 2 to 8 at y 5, and its shaft ends at
        // y 7.
        const int w1 = W / 17, w3 = 3 * W / 17, h3 = 3 * H / 17, h5 = 5 * H / 17;

        const int a = FState == 1 ? 1 : 0;
        const int tx = 5 * W / 17 + a, ty = 2 * H / 17 + a;
        const QPoint up[] = {{tx - w1, ty + h5}, {tx - w1, ty + h3}, {tx - w3, ty + h3}, {tx, ty},
                             {tx + w3, ty + h3}, {tx + w1, ty + h3}, {tx + w1, ty + h5}};
        painter.drawPolygon(up, 7);

        const int b = FState == 2 ? 1 : 0;
        // The up arrow turned half round: at 17 by 17 the tip is at (16 - 5, 16 - 2), which is
        // (11,14).
        const int ux = W - 1 + b - 5 * W / 17, uy = H - 1 + b - 2 * H / 17;
        const QPoint down[] = {{ux - w1, uy - h5}, {ux - w1, uy - h3}, {ux - w3, uy - h3}, {ux, uy},
                               {ux + w3, uy - h3}, {ux + w1, uy - h3}, {ux + w1, uy - h5}};
        painter.drawPolygon(down, 7);
    });
}

// --- TRymEditBottonCustomUpDown

void TRymEditBottonCustomUpDown::SetState(std::uint8_t NewState) {
    // The click comes with the change back to 0, so a release after ResetState only stops the
    // timer. For a button that repeats, a press let go before the first tick clicks once, and one
    // held for three ticks clicks four times.
    StopRepeatTimer();
    if (NewState != FState) {
        FState = NewState;
        update();
        if (NewState != 0) {
            if (parentWidget())
                parentWidget()->setFocus(Qt::MouseFocusReason);
        } else {
            FireButtonClick();
        }
    }
    if (NewState != 0 && !ArmRepeatTimerWhileHeld())
        SetState(0);
}

// Leaves the pressed state without the click that SetState(0) would fire.
void TRymEditBottonCustomUpDown::ResetState() {
    TRymEditButtonCustom::ResetState();
    FState = 0;
    update();
}

void TRymEditBottonCustomUpDown::FireButtonClick() {
    if (OnButtonClick)
        OnButtonClick(this);
}

void TRymEditBottonCustomUpDown::mousePressEvent(QMouseEvent* event) {
    Guarded([&] {
        TRymEditButtonCustom::mousePressEvent(event);
        if (event->button() == Qt::LeftButton && isEnabled())
            SetState(1);
    });
}

void TRymEditBottonCustomUpDown::mouseReleaseEvent(QMouseEvent* event) {
    Guarded([&] {
        TRymEditButtonCustom::mouseReleaseEvent(event);
        SetState(0);
    });
}

void TRymEditBottonCustomUpDown::PaintFace(QPainter& painter) const {
    FramedFace(painter, *this);
    PaintEdges(painter);
}

void TRymEditBottonCustomUpDown::PaintEdges(QPainter& painter) const {
    const int W = width();
    const int H = height();
    const bool pressed = FState != 0;
    SetPen(painter, pressed ? BtnHighlight(*this) : BtnShadow(*this));
    Polyline(painter, {{2, H - 2}, {W - 2, H - 2}, {W - 2, 2}});
    SetPen(painter, pressed ? BtnShadow(*this) : BtnHighlight(*this));
    Polyline(painter, {{1, H - 2}, {1, 1}, {W - 2, 1}});
}

void TRymEditBottonCustomUpDown::paintEvent(QPaintEvent*) {
    Guarded([&] {
        QPainter painter(this);
        PaintFace(painter);
    });
}

// --- TRymEditButtonPlusOrMinus

TRymEditButtonPlusOrMinus::TRymEditButtonPlusOrMinus(bool Minus, QWidget* parent)
    : TRymEditBottonCustomUpDown(parent), FMinus(Minus) {}

void TRymEditButtonPlusOrMinus::RepeatTimer() {
    if (HoldsCapture()) {
        FireButtonClick();
        ContinueRepeat();
        return;
    }
    // The button stays drawn pressed until it is released or reset.
    StopRepeatTimer();
}

QFont TRymEditButtonPlusOrMinus::SignFont(int Height) {
    // Matches the text rectangle in paintEvent, the button grown by 2 pixels on each side: a 20
    // pixel button gets a 24 pixel cell.
    const int cell = Height + 4;
    QFont font = DesignFont(QStringLiteral("Courier New"), cell);
    font.setBold(true);
    // Qt sizes a font by its em; the cell is some pixels taller.
    while (font.pixelSize() > 1 && QFontMetrics(font).height() > cell)
        font.setPixelSize(font.pixelSize() - 1);
    return font;
}

void TRymEditButtonPlusOrMinus::paintEvent(QPaintEvent*) {
    Guarded([&] {
        QPainter painter(this);
        const int W = width();
        const int H = height();
        PaintFace(painter);

        painter.setFont(SignFont(H));
        SetPen(painter, ParentEnabled() ? WindowFrame(*this) : BtnShadow(*this));
        painter.setBackgroundMode(Qt::OpaqueMode);
        painter.setBackground(BtnFace(*this));
        QRect textRect = rect().adjusted(-2, -2, 2, 2);
        if (State() != 0)
            textRect.translate(1, 1);
        painter.drawText(textRect, Qt::AlignCenter, FMinus ? QStringLiteral("\u2013") : QStringLiteral("+"));
        painter.setBackgroundMode(Qt::TransparentMode);

        // The text's opaque background can cover the frame and edges, so both are painted again on
        // top.
        SetPen(painter, WindowFrame(*this));
        Polyline(painter, {{0, 0}, {W - 1, 0}, {W - 1, H - 1}, {0, H - 1}, {0, 0}});
        PaintEdges(painter);
    });
}

// --- TRymEditButtonMinusAndPlus

TRymEditButtonMinusAndPlus::TRymEditButtonMinusAndPlus(QObject* owner) : QObject(owner) {
    auto* parent = qobject_cast<QWidget*>(owner);
    FMinusButton = new TRymEditButtonPlusOrMinus(true, parent);
    FMinusButton->OnButtonClick = [this](QObject* Sender) { ButtonClick(Sender); };
    FPlusButton = new TRymEditButtonPlusOrMinus(false, parent);
    FPlusButton->OnButtonClick = [this](QObject* Sender) { ButtonClick(Sender); };
    if (parent) {
        FMinusButton->show();
        FPlusButton->show();
    }
}

// The buttons belong to the owner, not to this object, so they are deleted here. If the owner
// destroyed them first, the pointers are null and the deletes do nothing.
TRymEditButtonMinusAndPlus::~TRymEditButtonMinusAndPlus() {
    delete FMinusButton.data();
    delete FPlusButton.data();
}

void TRymEditButtonMinusAndPlus::ButtonClick(QObject* Sender) {
    // Uses the diagonal button's numbering, 1 for up and 2 for down. The handler receives the pair
    // as sender, so the code tells it which button fired.
    FFiringCode = Sender == FPlusButton ? 1 : Sender == FMinusButton ? 2 : 0;
    if (OnButtonClick)
        OnButtonClick(this);
    FFiringCode = 0;
}

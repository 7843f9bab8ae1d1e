/*
 * Builds a modal message box from a text and flags, runs it and returns the chosen result. The
 * constructor lays out labels and icon at design size; PrepareBox then adds the buttons, scales
 * everything to the common font and fits the window to its content. Buttons are found by their
 * position among the child controls, so the order of creation matters. Button clicks, Escape, the
 * title-bar close and the time-out end in done(), which settles the final result.
 */
#include "components/RymMessageBox.h"

#include "components/RymFormUtils.h"
#include "components/RymMessageBoxButtons.h"
#include "platform/ExceptionDisplay.h"
#include "platform/MessageBeep.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace {

// The buttons side by side, each gap an eighth of the first button's width.
int ButtonRowWidth(const QList<QPushButton*>& Buttons) {
    // n buttons of width w and n - 1 gaps of w/8 make w * (9n - 1) / 8: three buttons of 80 take
    // 80 * 26 / 8 = 260.
    return Buttons.front()->width() * (9 * static_cast<int>(Buttons.size()) - 1) / 8;
}

} // namespace

TLabelEx::TLabelEx(QWidget* parent) : QLabel(parent) {
    // Plain text also keeps a caption that contains tags from being rendered as rich text.
    setTextFormat(Qt::PlainText);
}

void TLabelEx::SetCaption(const QString& Caption) {
    setText(Caption);
    AdjustBounds();
    if (auto* box = qobject_cast<TfrmRymMessageBox*>(window()))
        box->stText->setText(text());
}

void TLabelEx::SetWordWrap(bool On) {
    setWordWrap(On);
    AdjustBounds();
}

void TLabelEx::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    // Scaling the form changes the font this label inherits; measuring again replaces the scaled
    // size with the one the text really needs.
    if (event->type() == QEvent::FontChange)
        AdjustBounds();
}

void TLabelEx::AdjustBounds() {
    if (wordWrap())
        resize(width(), heightForWidth(width()));
    else
        resize(sizeHint());
}

TfrmRymMessageBox::TfrmRymMessageBox(QWidget* Owner)
    : QDialog(Owner), lblText(new TLabelEx(this)), imgIcon(new QLabel(this)), stText(new QLabel(this)),
      tmrClose(new QTimer(this)) {
    setObjectName(QStringLiteral("frmRymMessageBox"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    // The base of the scaling: a 9-point common font gives 9 / 8 = 1.125, so an 80-pixel button
    // becomes 90 wide, unless the work area sets a smaller factor.
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    // A starting size only: ScaleFormToFont compares it with the work area, and SizeToContent
    // replaces it.
    setFixedSize(278, 81);

    lblText->setObjectName(QStringLiteral("lblText"));
    lblText->move(60, 20);

    imgIcon->setObjectName(QStringLiteral("imgIcon"));
    imgIcon->setGeometry(10, 10, 32, 32);
    imgIcon->setAlignment(Qt::AlignCenter);
    imgIcon->setScaledContents(true);

    // A window that holds the text for whoever reads windows' texts; never seen.
    stText->setObjectName(QStringLiteral("stText"));
    stText->setGeometry(0, 0, 0, 0);
    stText->setEnabled(false);

    tmrClose->setObjectName(QStringLiteral("tmrClose"));
    connect(tmrClose, &QTimer::timeout, this, [this] { Guarded([&] { tmrCloseTimer(); }); });

    FormCreate();
}

void TfrmRymMessageBox::FormCreate() {
    // Runs after the labels exist and before any button does. The timer is no widget, so the count
    // is 3, the index the first button will get. A control added to the constructor must come
    // before this call.
    FFirstButtonIndex = static_cast<int>(ChildControls(this).size());
}

// Needs the flags and the caption set beforehand. Buttons must exist before scaling to be scaled
// with the rest, the size is measured from scaled controls, and the row is placed from the final
// height.
void TfrmRymMessageBox::PrepareBox() {
    PrepareIcon();
    CreateButtons();
    ScaleFormToFont(this, &ModalFormFont(), 0, 0);
    SizeToContent();
    PlaceButtonRow();
}

void TfrmRymMessageBox::PrepareIcon() {
    const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    QPixmap bitmap(size, size);
    // Without an icon the label keeps this blank square, and the text stays at the same indent.
    bitmap.fill(palette().color(QPalette::Window));
    if (const auto icon = IconForFlags(FTag)) {
        QPainter painter(&bitmap);
        painter.drawPixmap(0, 0, style()->standardIcon(*icon, nullptr, this).pixmap(size, size));
    }
    imgIcon->setPixmap(bitmap);
}

void TfrmRymMessageBox::CreateButtons() {
    const TRButtonSet& set = ButtonSetForFlags(FTag);
    int number = 0;
    for (const TRButton& record : set.Buttons) {
        auto* button = new QPushButton(record.Caption, this);
        button->setObjectName(QStringLiteral("btn%1").arg(++number));
        button->setDefault(record.Default);
        button->resize(80, 25);
        const int result = record.ModalResult;
        connect(button, &QPushButton::clicked, this, [this, result] { Guarded([&] { done(result); }); });
        if (record.Cancel)
            FCancelButton = button;
    }
    // What done() answers in place of mrCancel; for the Yes/No set it is mrNo.
    FCancelResult = set.CancelResult;
}

void TfrmRymMessageBox::SizeToContent() {
    const QList<QPushButton*> buttons = Buttons();
    const int h = buttons.front()->height();
    const int m = imgIcon->x();
    const int rowWidth = ButtonRowWidth(buttons);
    // The wider of text and button row, plus a margin m on both sides. With m = 10, text at 60 and
    // 100 wide needs 150, but a row of 260 wins and gives 280.
    const int width = std::max(lblText->x() + lblText->width() - m, rowWidth) + 2 * m;
    const int limit = QGuiApplication::primaryScreen()->geometry().width() - 20;
    int clientWidth = width;
    if (width > limit) {
        clientWidth = limit;
        // Narrowed before wrapping is turned on, because SetWordWrap works out the height from the
        // current width.
        lblText->resize(clientWidth - m - lblText->x(), lblText->height());
        lblText->SetWordWrap(true);
    }
    // One and a half button heights go below the lower of text and icon. PlaceButtonRow starts the
    // row 5/4 of a height above the bottom, leaving about a quarter above and below it: 6 pixels
    // each for h = 25.
    const int clientHeight =
        std::max(lblText->y() + lblText->height(), imgIcon->y() + imgIcon->height()) + 6 * h / 4;
    setFixedSize(clientWidth, clientHeight);
}

void TfrmRymMessageBox::PlaceButtonRow() {
    const QList<QPushButton*> buttons = Buttons();
    const int h = buttons.front()->height();
    int x = (width() - ButtonRowWidth(buttons)) / 2;
    for (QPushButton* button : buttons) {
        button->move(x, height() - 5 * h / 4);
        // A width plus an eighth, the same gap ButtonRowWidth counts: 80 wide steps by 90.
        x += 9 * button->width() / 8;
    }
}

// Callers that take front() rely on CreateButtons having run; each set has at least one button.
QList<QPushButton*> TfrmRymMessageBox::Buttons() const {
    QList<QPushButton*> buttons;
    const QList<QWidget*> controls = ChildControls(this);
    for (qsizetype i = FFirstButtonIndex; i < controls.size(); ++i)
        if (auto* button = qobject_cast<QPushButton*>(controls[i]))
            buttons.append(button);
    return buttons;
}

void TfrmRymMessageBox::done(int Result) {
    // Stopped first so that a time-out cannot answer a box that is already closing.
    tmrClose->stop();
    // Applies to a time-out result of mrCancel as well: with Abort/Retry/Ignore it becomes
    // mrIgnore.
    if (Result == mrCancel && FCancelResult != mrCancel)
        Result = FCancelResult;
    QDialog::done(Result);
}

// The title-bar close and Alt+F4 come here without a button.
void TfrmRymMessageBox::reject() {
    done(mrCancel);
}

void TfrmRymMessageBox::keyPressEvent(QKeyEvent* event) {
    // Escape takes the same path as a click on the set's cancel button, which in the single-button
    // set is OK.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && FCancelButton) {
        FCancelButton->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfrmRymMessageBox::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, such as a restore after minimizing, and must
    // not beep or move the focus again.
    if (event->spontaneous())
        return;
    Guarded([&] {
        MessageBeep(static_cast<unsigned>(FTag & MB_ICONMASK));
        FormShow();
    });
}

void TfrmRymMessageBox::FormShow() {
    // A newly shown window is already in front; activating it keeps it there where the platform lets
    // another window take over (raise() is not supported by every platform plugin).
    activateWindow();
    // A focus bit naming a button beyond the set leaves the focus where Qt puts it.
    const QList<QWidget*> controls = ChildControls(this);
    // The default-button bits count from the first button: a value of 1 gives 3 + 1 = 4, the
    // second button.
    const qsizetype index = FFirstButtonIndex + ((FTag & MB_DEFMASK) >> 8);
    if (index < controls.size())
        controls[index]->setFocus(Qt::OtherFocusReason);
}

void TfrmRymMessageBox::tmrCloseTimer() {
    if (FTimeOutResult != 0)
        done(FTimeOutResult);
    else if (const QList<QPushButton*> buttons = Buttons(); !buttons.isEmpty())
        buttons.front()->click();
}

int ShowMessageBox(const QString& Text, int Flags, int TimeOut) {
    return ShowMessageBoxEx(Text, Flags, TimeOut, 0);
}

int ShowMessageBoxEx(const QString& Text, int Flags, int TimeOut, int TimeOutResult) {
    TfrmRymMessageBox form;
    form.setWindowTitle(QApplication::applicationDisplayName());
    form.lblText->SetCaption(Text);
    form.SetTag(Flags);
    form.PrepareBox();
    form.SetTimeOutResult(TimeOutResult);
    // A negative time-out is an interval no timer reaches: no time-out.
    if (TimeOut > 0) {
        form.tmrClose->setInterval(TimeOut);
        // The time-out is delivered by the event loop that exec() runs below.
        form.tmrClose->start();
    }
    // Comes after PrepareBox, since centring uses the final size.
    CenterInWorkArea(&form, true);
    return form.exec();
}

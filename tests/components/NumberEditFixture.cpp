#include "NumberEditFixture.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

NumberEditFixture::NumberEditFixture()
    : rmeLSpacing(new TRymIntNumberEdit(&FForm)), edtOther(new QLineEdit(&FForm)),
      btnOther(new QPushButton(QStringLiteral("Other"), &FForm)),
      btnCancel(new QPushButton(QStringLiteral("Отмена"), &FForm)) {}

void NumberEditFixture::SetUp() {
    FForm.setObjectName("frmNumberEditTest");
    FForm.resize(300, 120);
    rmeLSpacing->setObjectName("rmeLSpacing");
    rmeLSpacing->setGeometry(10, 10, 153, 21);
    rmeLSpacing->SetUpDownButtons(true);
    rmeLSpacing->SetMaxValue(255);
    rmeLSpacing->SetMinValue(0);
    rmeLSpacing->SetValue(0);
    edtOther->setObjectName("edtOther");
    edtOther->setGeometry(10, 40, 153, 21);
    btnOther->setObjectName("btnOther");
    btnOther->setGeometry(10, 70, 80, 25);
    btnCancel->setObjectName("btnCancel");
    btnCancel->setGeometry(100, 70, 80, 25);
    QObject::connect(rmeLSpacing, &TRymCustomNumberEdit::OnChange, [this] { ++FChanges; });
}

void NumberEditFixture::ShowFocused() {
    FForm.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&FForm));
    FForm.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&FForm));
    rmeLSpacing->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == rmeLSpacing; }, 2000));
}

void NumberEditFixture::AnswerRangeMessages() {
    FAnswer.setInterval(10);
    QObject::connect(&FAnswer, &QTimer::timeout, [this] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (!widget->isVisible() || widget->objectName() != QLatin1String("frmRymMessageBox"))
                continue;
            FMessages << widget->findChild<QLabel*>("lblText")->text();
            widget->findChild<QPushButton*>("btn1")->click();
        }
    });
    FAnswer.start();
}

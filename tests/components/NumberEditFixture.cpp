/*
 * Builds the form shared by the number-edit tests and brings it to a known start: edit focused,
 * value 0, no changes counted. Tests call one of the two show methods after SetUp, the second
 * building on the first.
 */
#include "NumberEditFixture.h"

#include <QApplication>
#include <QTest>

// FForm is the first member, so it exists before the controls that take it as parent, and it
// deletes them.
NumberEditFixture::NumberEditFixture()
    : rmeLSpacing(new TRymIntNumberEdit(&FForm)), edtOther(new QLineEdit(&FForm)),
      btnOther(new QPushButton(QStringLiteral("&Other"), &FForm)),
      btnCancel(new QPushButton(QStringLiteral("Отмена"), &FForm)), cbOther(new QComboBox(&FForm)),
      chkOther(new QCheckBox(QStringLiteral("Other"), &FForm)), actOther(new QAction(&FForm)) {}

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
    cbOther->setObjectName("cbOther");
    cbOther->setGeometry(180, 10, 110, 21);
    cbOther->addItems({"first", "second", "third"});
    chkOther->setObjectName("chkOther");
    chkOther->setGeometry(180, 40, 110, 16);
    actOther->setShortcut(Qt::CTRL | Qt::Key_S);
    FForm.addAction(actOther);
    // Connected last, so the values set above do not count as changes.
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

void NumberEditFixture::ShowWithOutOfRangeNumber() {
    ShowFocused();
    // With the old number selected, "999" replaces it and is not added to the 0; it lies above the
    // maximum of 255.
    rmeLSpacing->selectAll();
    QTest::keyClicks(rmeLSpacing, "999");
    AnswerRangeMessages();
}

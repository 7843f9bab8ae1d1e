#include "wizard/Wizard_Models_DeradodUzuziza_FR.h"

#include "components/InputBlocker.h"
#include "platform/ExactWindowTitle.h"
#include "platform/Exception.h"
#include "platform/ExceptionDisplay.h"
#include "wizard/Wizard_ClisheProp.h"
#include "wizard/Wizard_CommonCS.h"
#include "wizard/Wizard_Export.h"
#include "wizard/Wizard_Import.h"
#include "wizard/Wizard_PaymentsProp.h"
#include "wizard/Wizard_SettingNodes.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QThread>
#include <algorithm>
#include <memory>

namespace {

constexpr int ButtonTop = 402;
constexpr int ButtonWidth = 68;
constexpr int ButtonHeight = 25;

// The controls we placed below Parent, in creation order. Qt's own helpers (a tab widget's bar and
// stack, the viewport and scroll bars of views, the editors inside combo and spin boxes) are not
// controls of the window and must keep working when everything around them is disabled.
QList<QWidget*> ChildControls(QWidget* Parent) {
    QList<QWidget*> children;
    if (auto* tabs = qobject_cast<QTabWidget*>(Parent)) {
        for (int index = 0; index < tabs->count(); ++index)
            children.append(tabs->widget(index));
        return children;
    }
    if (qobject_cast<QAbstractScrollArea*>(Parent) || qobject_cast<QComboBox*>(Parent) ||
        qobject_cast<QAbstractSpinBox*>(Parent) || qobject_cast<QLineEdit*>(Parent))
        return children;
    for (QWidget* child : Parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->isWindow())
            children.append(child);
    return children;
}

bool IsPanel(const QWidget* Control) {
    return Control->metaObject() == &QFrame::staticMetaObject || qobject_cast<const QGroupBox*>(Control);
}

} // namespace

TfrmWizardDezurar::TfrmWizardDezurar()
    : pagesInfo(Own(new QTabWidget(this))), TSCommon(Own(new QWidget(pagesInfo))),
      PCCommon(CreatePanel(TSCommon, "PCCommon")), TSRasresh(Own(new QWidget(pagesInfo))),
      TSCaptions(Own(new QWidget(pagesInfo))), PCClishe(CreatePanel(TSCaptions, "PCClishe")),
      btnOK(CreateButton(QStringLiteral("OK"), "btnOK", 196)),
      btnCancel(CreateButton(QStringLiteral("Отмена"), "btnCancel", 268)),
      btnApply(CreateButton(QStringLiteral("Применить"), "btnApply", 340)),
      btnExport(CreateButton(QStringLiteral("Экспорт"), "btnExport", 4)),
      btnImport(CreateButton(QStringLiteral("Импорт"), "btnImport", 76)) {
    setObjectName(QStringLiteral("frmWizardDezurar"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(412, 434);

    pagesInfo->setObjectName(QStringLiteral("pagesInfo"));
    pagesInfo->setGeometry(0, 0, 412, 393);
    TSCommon->setObjectName(QStringLiteral("TSCommon"));
    TSRasresh->setObjectName(QStringLiteral("TSRasresh"));
    TSCaptions->setObjectName(QStringLiteral("TSCaptions"));
    pagesInfo->addTab(TSCommon, QStringLiteral("Основные"));
    pagesInfo->addTab(TSRasresh, QStringLiteral("Оплата"));
    pagesInfo->addTab(TSCaptions, QStringLiteral("Клише/реклама"));
    pagesInfo->setCurrentWidget(TSCommon);

    btnApply->setEnabled(false);

    connect(btnOK, &QPushButton::clicked, this, [this] { Guarded([&] { btnOKClick(); }); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnApply, &QPushButton::clicked, this, [this] { Guarded([&] { btnApplyClick(); }); });
    connect(btnExport, &QPushButton::clicked, this, [this] { Guarded([&] { btnExportClick(); }); });
    connect(btnImport, &QPushButton::clicked, this, [this] { Guarded([&] { btnImportClick(); }); });

    AfterConstruction();
}

QFrame* TfrmWizardDezurar::CreatePanel(QWidget* TabSheet, const char* Name) {
    auto* panel = Own(new QFrame(TabSheet));
    panel->setObjectName(QLatin1String(Name));
    panel->setFrameShape(QFrame::NoFrame);
    AlignControl(panel, TAlign::alClient);
    return panel;
}

QPushButton* TfrmWizardDezurar::CreateButton(const QString& Caption, const char* Name, int Left) {
    auto* button = Own(new QPushButton(Caption, this));
    button->setObjectName(QLatin1String(Name));
    button->setGeometry(Left, ButtonTop, ButtonWidth, ButtonHeight);
    // The window has no default button: Enter in a page must not export or apply.
    button->setAutoDefault(false);
    return button;
}

void TfrmWizardDezurar::showEvent(QShowEvent* Event) {
    // Qt keeps one focus chain per window and puts controls created later at its end: the pages,
    // created after the window, join the chain inside the page control only when it is set again.
    setTabOrder(btnExport, btnImport);
    setTabOrder(btnImport, btnOK);
    setTabOrder(btnOK, btnCancel);
    setTabOrder(btnCancel, btnApply);
    setTabOrder(btnApply, pagesInfo);
    TCustomWizardMainForm::showEvent(Event);
}

void TfrmWizardDezurar::keyPressEvent(QKeyEvent* Event) {
    const bool enter = Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter;
    if (!enter) {
        QDialog::keyPressEvent(Event);
        return;
    }
    // Enter presses the focused button and nothing else.
    if (auto* button = qobject_cast<QPushButton*>(focusWidget()); button && button->isEnabled())
        button->click();
}

void TfrmWizardDezurar::setVisible(bool Visible) {
    // The window system takes the caption when the native window is made; the caption is set
    // before the window is first shown and not changed after.
    if (Visible && !testAttribute(Qt::WA_WState_Created)) {
        const TExactWindowTitles exactTitles;
        create();
    }
    QDialog::setVisible(Visible);
}

void TfrmWizardDezurar::EnterReadOnlyMode() {
    FReadOnly = true;
    setWindowTitle(windowTitle() + QStringLiteral(" !!! ТОЛЬКО ПРОСМОТР !!!"));
    EnableControls(this, {btnCancel, pagesInfo}, false);
    // Qt greys every control inside a disabled container; the tab sheets take no input instead, so
    // that their pages show the register's values as plainly as in a writable window.
    for (QWidget* sheet : {TSCommon, TSRasresh, TSCaptions})
        FInputBlocker->Block(sheet);
}

void TfrmWizardDezurar::PageModified(QObject* Sender) {
    TCustomWizardMainForm::PageModified(Sender);
    // A read-only window never writes, whatever a page reports while it is read.
    if (!FReadOnly)
        btnApply->setEnabled(true);
}

void TfrmWizardDezurar::ReadPages() {
    // A read that breaks off withdraws what its pages reported as changed, "Применить" included.
    const bool applyEnabled = btnApply->isEnabled();
    try {
        TCustomWizardMainForm::ReadPages();
    } catch (...) {
        btnApply->setEnabled(applyEnabled);
        throw;
    }
}

void TfrmWizardDezurar::btnApplyClick() {
    if (!btnApply->isEnabled())
        return;
    WritePages();
    btnApply->setEnabled(false);
}

void TfrmWizardDezurar::btnOKClick() {
    btnApplyClick();
    if (!btnApply->isEnabled())
        accept();
}

void TfrmWizardDezurar::btnExportClick() {
    ExportSettings(FDriver, SettingNodes, SettingNodesHighIndex);
}

void TfrmWizardDezurar::btnImportClick() {
    if (ImportSettings(FDriver))
        InvalidatePages(true);
}

void EnableControls(QWidget* Parent, std::initializer_list<const QWidget*> Except, bool Enabled) {
    for (QWidget* child : ChildControls(Parent)) {
        if (std::find(Except.begin(), Except.end(), child) != Except.end())
            continue;
        if (!IsPanel(child)) {
            child->setEnabled(Enabled);
            child->repaint();
        }
        EnableControls(child, Except, Enabled);
    }
}

std::unique_ptr<TfrmWizardDezurar> CreateWizardWindow(bool ReadOnly, const QFont& Font,
                                                      const OleVariant& Driver) {
    auto form = std::make_unique<TfrmWizardDezurar>();
    form->setWindowTitle(QStringLiteral("Параметры оборудования"));
    if (ReadOnly)
        form->EnterReadOnlyMode();
    form->setFont(Font);
    form->FDriver = Driver;
    new TfrmWizard_CommonCS(form->PCCommon, TAlign::alTop);
    new TfrmWizard_PaymentsProp(form->TSRasresh, TAlign::alClient, true);
    new TfrmWizard_ClisheProp(form->PCClishe, TAlign::alClient, 69, 10);
    return form;
}

void WizardShowImpl(bool ReadOnly, const QFont* Font, OleVariant& Driver) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        throw Exception(QStringLiteral("WizardShow needs the host's QApplication, and there is none"));
    if (QThread::currentThread() != QCoreApplication::instance()->thread())
        throw Exception(QStringLiteral("WizardShow must be called on the host's user-interface thread"));
    if (!Font)
        throw Exception(QStringLiteral("WizardShow was given no font"));

    CreateWizardWindow(ReadOnly, *Font, Driver)->exec();
}

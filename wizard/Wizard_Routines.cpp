#include "wizard/Wizard_Routines.h"

#include "components/InputBlocker.h"
#include "components/RymProgressForm.h"
#include "components/RymRegistry.h"
#include "platform/Exception.h"
#include "platform/ExceptionDisplay.h"
#include "platform/automation/Automation.h"

#include <QShowEvent>
#include <QTabWidget>

namespace {

const QString WizardFormKey = QStringLiteral("\\Software\\VIRDA\\5.0\\ECRs\\Diruv\\WizardForm");

// Runs on every way out, so that a failing page leaves neither the progress window nor a hidden tab.
template <class Cleanup> class TFinally final {
public:
    explicit TFinally(Cleanup cleanup) : FCleanup(std::move(cleanup)) {}
    TFinally(const TFinally&) = delete;
    TFinally& operator=(const TFinally&) = delete;
    ~TFinally() { FCleanup(); }

private:
    Cleanup FCleanup;
};

int StepTotal(const std::vector<TCustomWizardForm*>& Pages) {
    int total = 0;
    for (const TCustomWizardForm* page : Pages)
        total += page->StepCount();
    return total;
}

} // namespace

TCustomWizardMainForm::TCustomWizardMainForm() : FInputBlocker(new TInputBlocker(this)) {}

TCustomWizardMainForm::~TCustomWizardMainForm() {
    if (QTabWidget* pageControl = PageControl()) {
        TRymRegistry registry;
        if (registry.OpenKey(WizardFormKey))
            registry.SaveActivePage(pageControl);
    }
}

void TCustomWizardMainForm::AfterConstruction() {
    TRymRegistry registry;
    if (QTabWidget* pageControl = PageControl(); pageControl && registry.OpenKeyReadOnly(WizardFormKey))
        registry.LoadActivePage(pageControl);
}

void TCustomWizardMainForm::InsertComponent(QObject* Component) {
    FComponents.emplace_back(Component);
}

QTabWidget* TCustomWizardMainForm::PageControl() const {
    return FComponents.empty() ? nullptr : qobject_cast<QTabWidget*>(FComponents.front().data());
}

std::vector<TCustomWizardForm*> TCustomWizardMainForm::Pages() const {
    std::vector<TCustomWizardForm*> pages;
    for (const QPointer<QObject>& component : FComponents)
        if (auto* page = qobject_cast<TCustomWizardForm*>(component.data()))
            pages.push_back(page);
    return pages;
}

bool TCustomWizardMainForm::IsPartlyRead(const TCustomWizardForm* Page) const {
    // Blocked by itself only while its read is unfinished; read-only mode blocks the tab sheets.
    return FInputBlocker->IsBlockedItself(Page);
}

void TCustomWizardMainForm::PageModified(QObject* Sender) {
    if (auto* page = qobject_cast<TCustomWizardForm*>(Sender))
        page->FModified = true;
}

void TCustomWizardMainForm::ReadPages() {
    QTabWidget* pageControl = PageControl();
    if (!pageControl)
        throw Exception(QStringLiteral("The wizard window has no page control"));
    QWidget* sheet = pageControl->currentWidget();
    std::vector<TCustomWizardForm*> pages = Pages();
    std::erase_if(pages, [&](const TCustomWizardForm* page) {
        return !page->FNeedRead || !IsDescendantOf(page, sheet);
    });
    const int total = StepTotal(pages);
    if (total == 0)
        return;

    std::unique_ptr<TRymProgressForm> progress = TRymProgressForm::CreateAndShow(0, total);
    progress->SetStatus(QStringLiteral("Чтение настроек"));
    // Filling a hidden sheet spares a repaint of every control as it is filled.
    sheet->setVisible(false);
    const TFinally restore([&] {
        progress.reset();
        sheet->setVisible(true);
    });
    for (auto page = pages.begin(); page != pages.end(); ++page) {
        const bool modified = (*page)->FModified;
        try {
            (*page)->ReadSettings(*progress);
        } catch (...) {
            // A half-read page shows values the register never gave: nobody may edit or write them,
            // and what it reported as changed while being read is no change of the operator's.
            (*page)->FModified = modified;
            for (auto unread = page; unread != pages.end(); ++unread)
                FInputBlocker->Block(*unread);
            throw;
        }
        (*page)->FNeedRead = false;
        FInputBlocker->Unblock(*page);
    }
}

void TCustomWizardMainForm::WritePages() {
    std::vector<TCustomWizardForm*> pages = Pages();
    std::erase_if(pages,
                  [&](const TCustomWizardForm* page) { return !page->FModified || IsPartlyRead(page); });
    const int total = StepTotal(pages);
    if (total == 0 && !FModeCallsDue)
        return;

    // Mode calls left over from a failed write are sent without a progress window: no page is due.
    std::unique_ptr<TRymProgressForm> progress;
    if (total > 0) {
        progress = TRymProgressForm::CreateAndShow(0, total);
        progress->SetStatus(QStringLiteral("Запись настроек"));
        for (TCustomWizardForm* page : pages) {
            page->WriteSettings(*progress);
            page->FModified = false;
            FModeCallsDue = true;
        }
    }
    SendModeCalls();
}

void TCustomWizardMainForm::SendModeCalls() {
    // The driver stays in its setting mode until told otherwise; the results tell nothing useful.
    CallMethod(FDriver, u"ResetMode");
    PutProperty(FDriver, u"Mode", 4);
    CallMethod(FDriver, u"SetMode");
    PutProperty(FDriver, u"CaptionTable", 0);
    FModeCallsDue = false;
}

void TCustomWizardMainForm::InvalidatePages(bool ReadNow) {
    for (TCustomWizardForm* page : Pages()) {
        page->FNeedRead = true;
        page->FModified = false;
    }
    if (ReadNow)
        ReadPages();
}

void TCustomWizardMainForm::showEvent(QShowEvent* Event) {
    QDialog::showEvent(Event);
    // A window restored from minimised was never hidden for the wizard: nothing to read anew.
    if (Event->spontaneous() || !isVisible())
        return;
    Guarded([&] {
        if (QTabWidget* pageControl = PageControl())
            connect(pageControl, &QTabWidget::currentChanged, this, &TCustomWizardMainForm::PageControlChange,
                    Qt::UniqueConnection);
        ReadPages();
    });
}

void TCustomWizardMainForm::PageControlChange() {
    Guarded([&] { ReadPages(); });
}

TCustomWizardForm::TCustomWizardForm(QWidget* Parent, TAlign Align)
    : QWidget(Parent), FOwner(Parent->window()) {
    if (auto* mainForm = qobject_cast<TCustomWizardMainForm*>(FOwner.data()))
        mainForm->InsertComponent(this);
    AlignControl(this, Align);
    setVisible(true);
}

TCustomWizardMainForm* TCustomWizardForm::GetMainForm() const {
    auto* mainForm = qobject_cast<TCustomWizardMainForm*>(FOwner.data());
    if (!mainForm)
        throw Exception(QStringLiteral("Invalid class typecast"));
    return mainForm;
}

bool IsDescendantOf(const QWidget* Control, const QWidget* Ancestor) {
    for (const QWidget* parent = Control->parentWidget(); parent; parent = parent->parentWidget())
        if (parent == Ancestor)
            return true;
    return false;
}

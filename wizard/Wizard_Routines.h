#pragma once
// The page framework: the main window that reads and writes its embedded settings pages under a
// progress window, and the base of those pages.

#include "platform/automation/OleVariant.h"
#include "wizard/Wizard_Align.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>
#include <vector>

class QTabWidget;
class TCustomWizardForm;
class TInputBlocker;
class TRymProgressForm;

class TCustomWizardMainForm : public QDialog {
    Q_OBJECT
public:
    TCustomWizardMainForm();
    // Remembers the active tab for the next run.
    ~TCustomWizardMainForm() override;

    // Marks the sending page for the next write; other senders are ignored.
    virtual void PageModified(QObject* Sender);
    // Reads the pages of the visible tab that still need reading. A page whose read breaks off
    // takes no input and is not written until a later read of it succeeds; the changes it
    // reported during that read do not count.
    virtual void ReadPages();
    // Writes every modified page that was read whole, then tells the driver to leave its setting
    // mode; when that fails, the next write tells it again.
    void WritePages();
    // Every page is to be read again and nothing is to be written; ReadNow reads the visible tab at once.
    void InvalidatePages(bool ReadNow);

    // Components in creation order; the first one is the page control.
    void InsertComponent(QObject* Component);
    QObject* Components(int Index) const { return FComponents.at(Index); }
    QTabWidget* PageControl() const;
    std::vector<TCustomWizardForm*> Pages() const;
    // The page's last read broke off: its controls do not hold what the register holds.
    bool IsPartlyRead(const TCustomWizardForm* Page) const;

    OleVariant FDriver;

protected:
    // Called last by the derived constructor, once the components exist: restores the remembered tab.
    void AfterConstruction();
    template <class T> T* Own(T* Component) {
        InsertComponent(Component);
        return Component;
    }

    void showEvent(QShowEvent* Event) override;

    TInputBlocker* FInputBlocker;

private:
    // The page control's change handler.
    void PageControlChange();
    void SendModeCalls();

    std::vector<QPointer<QObject>> FComponents;
    bool FModeCallsDue = false;
};

class TCustomWizardForm : public QWidget {
    Q_OBJECT
public:
    // The page joins the components of the window that holds Parent and is placed in Parent
    // after the pages already aligned there.
    TCustomWizardForm(QWidget* Parent, TAlign Align);

    // The window that owns the page; raises Exception when the owner is not a wizard main window.
    TCustomWizardMainForm* GetMainForm() const;

    virtual void ReadSettings(TRymProgressForm& Progress) = 0;
    virtual void WriteSettings(TRymProgressForm& Progress) = 0;
    // Progress steps that ReadSettings and WriteSettings each take: one per setting.
    virtual int StepCount() const = 0;

    bool FModified = false;
    bool FNeedRead = true;

private:
    QPointer<QWidget> FOwner;
};

// True when Ancestor is on the parent chain of Control; a control is not its own descendant.
bool IsDescendantOf(const QWidget* Control, const QWidget* Ancestor);

#pragma once
// The equipment-parameters window of the register family, and the steps of the library's entry point.

#include "wizard/Wizard_Routines.h"

#include <initializer_list>
#include <memory>

class QFont;
class QFrame;
class QPushButton;

class TfrmWizardDezurar final : public TCustomWizardMainForm {
    Q_OBJECT
public:
    TfrmWizardDezurar();

    // Only "Отмена" and the tabs stay usable; the settings are still read when shown, and the pages
    // look as in a writable window.
    void EnterReadOnlyMode();
    void PageModified(QObject* Sender) override;
    void ReadPages() override;
    // Shows the window with its caption exactly as set, without the application's name after it.
    void setVisible(bool Visible) override;

    void btnApplyClick();
    void btnOKClick();
    void btnExportClick();
    void btnImportClick();

    QTabWidget* pagesInfo;
    QWidget* TSCommon;
    QFrame* PCCommon;
    QWidget* TSRasresh;
    QWidget* TSCaptions;
    QFrame* PCClishe;
    QPushButton* btnOK;
    QPushButton* btnCancel;
    QPushButton* btnApply;
    QPushButton* btnExport;
    QPushButton* btnImport;

protected:
    void showEvent(QShowEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;

private:
    QFrame* CreatePanel(QWidget* TabSheet, const char* Name);
    QPushButton* CreateButton(const QString& Caption, const char* Name, int Left);

    bool FReadOnly = false;
};

// Sets Enabled on every control below Parent, in creation order, except the listed controls and
// everything inside them; panels and group boxes keep their own state while their contents change.
void EnableControls(QWidget* Parent, std::initializer_list<const QWidget*> Except, bool Enabled);

// The window WizardShow shows, with its caption, its read-only mode, the host's font, the driver and
// its three pages, not yet shown.
std::unique_ptr<TfrmWizardDezurar> CreateWizardWindow(bool ReadOnly, const QFont& Font,
                                                      const OleVariant& Driver);

// Shows the wizard modally on the driver object and returns when it closes. Needs the host's
// QApplication on its thread and a font; raises Exception otherwise, before any window exists.
void WizardShowImpl(bool ReadOnly, const QFont* Font, OleVariant& Driver);

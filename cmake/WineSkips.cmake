# Tests that the Wine runs leave out, per program, each group with its reason. They run on Linux as
# ever; what differs here is Wine's, the Windows build's environment, or a run too long for Wine.

set(virda_wine_skips_test_platform
    # OLE writes doubles with the system locale's decimal separator: a comma on the Russian system
    # that the runs use for its ANSI code page 1251.
    Table/OleVariantConversion.convertsAsOleDoes/5
    Table/OleVariantConversion.convertsAsOleDoes/6
    Table/OleVariantConversion.convertsAsOleDoes/7)

set(virda_wine_skips_test_components
    # Window frames in Wine's virtual desktop are not those of Windows.
    ProgressFormTest.AppearsCentredOnTheScreen
    ProgressFormTest.AtALargeFontTheWholeWindowFitsTheWorkArea
    # Activation and input after a refusal go their own way in Wine's virtual desktop.
    ModalFormTest.DisabledPreviousWindowIsNotReactivated
    NumberEditFixture.theEditOnlyVetsInputWhileItIsItsWindowsFocus)

set(virda_wine_skips_test_wizard
    # The start-up runs in child processes with the XDG folders of a Linux session.
    StartupTest.*
    # A fault at every driver call of a full export: hours under Wine, and nothing of the system's own.
    FaultSweepTest.*)

set(virda_wine_skips_test_e2e
    # xch's console output has Windows line ends there; these compare it byte for byte with LF text.
    XchToolTest.showPrintsTheEntriesInImportOrderWithEscapes
    XchToolTest.theDecimalSeparatorOptionReadsCommaFiles
    XchToolTest.exportFromOneModelImportIntoAnotherAndExportAgain
    XchToolTest.diffOfAFreshExportFindsNothingAndOfAnEditedFileFindsTheChanges
    XchToolTest.diffAsksTheRegisterAsAnExportDoes
    Files/XchOddFileTest.*)

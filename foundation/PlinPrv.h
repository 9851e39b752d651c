#pragma once
// The modal print preview of TPlinPrinter, and the print and printer set-up dialogs behind
// replaceable hooks (tests answer them without a person).
#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QPrinter;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QStatusBar;
class QToolButton;
class TPlinPrinter;

// A dialog over the printer; true when the user confirmed it.
using TPrinterDialogHook = std::function<bool(QPrinter* Printer, QWidget* Parent)>;
// Empty hooks restore the real dialogs (QPrintDialog, QPageSetupDialog).
void SetPrintDialogHook(TPrinterDialogHook Hook);
void SetPrinterSetupHook(TPrinterDialogHook Hook);
bool RunPrintDialog(QPrinter* Printer, QWidget* Parent);
bool RunPrinterSetup(QPrinter* Printer, QWidget* Parent);

class TPreview : public QDialog {
    Q_OBJECT
public:
    explicit TPreview(TPlinPrinter* Owner);

    void SetPageCount(int Count);
    int PageCount() const { return FPageCount; }
    int CurrentPage() const;
    // Shows "Strona n z m" and enables the last-page button below the last page.
    virtual void UpdatePageStatus();
    // Called by the print button; the button is enabled only when it is set.
    std::function<void()> OnPrint;

    // Scale list indices.
    enum { scPageWidth = 4, scWholePage = 5 };
    void ApplyScale();

    QComboBox* cbScale;
    QSpinBox* edPage;
    QToolButton* bbLastPage;
    QPushButton* bbPrint;
    QPushButton* bbPrinterSetup;
    QPushButton* bbClose;
    QScrollArea* sbPage;
    QWidget* shShadow;
    QWidget* pbPage; // the white page
    QStatusBar* stStatus;

protected:
    void showEvent(QShowEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void PageChanged();
    void PrinterSetupClick();

    TPlinPrinter* FPrinter;
    int FPageCount = 0;
};

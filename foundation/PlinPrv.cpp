/*
 * Shows a finished report on screen one page at a time, in a dialog with scale, page, print and
 * printer setup controls. The spin box holds the current page: a change of its value repaints the
 * page box, which asks the report printer for that page's picture and stretches it over itself.
 * Scaling therefore just resizes widgets, using the page size of the process-wide printer, which
 * is read afresh for every paint and scale. Set the page count and the print callback before the
 * dialog is shown, because the show handler derives the button states, page range and initial
 * scale from them.
 */
#include "foundation/PlinPrv.h"

#include "foundation/PlinPrn.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>

namespace {

// Holds the replacement for the print dialog in a function-local static, created on first use, so
// a hook may be set even during static initialisation.
TPrinterDialogHook& PrintDialogHook() {
    static TPrinterDialogHook hook;
    return hook;
}
TPrinterDialogHook& PrinterSetupHook() {
    static TPrinterDialogHook hook;
    return hook;
}

// Scale list: the percentages, then page width and whole page.
constexpr const char* kScales[] = {"150 %",      "100 %", "75 %", "50 %", "Szerokość strony",
                                   "Cała strona"};
// Parallel to the first four entries of kScales, so both must keep the same order. The two fitting
// entries have no factor; ApplyScale computes their size from the scroll area.
constexpr double kScaleFactors[] = {1.5, 1.0, 0.75, 0.5};

} // namespace

void SetPrintDialogHook(TPrinterDialogHook Hook) {
    PrintDialogHook() = std::move(Hook);
}
void SetPrinterSetupHook(TPrinterDialogHook Hook) {
    PrinterSetupHook() = std::move(Hook);
}

// A set hook replaces the dialog entirely and its result is returned as is; an empty hook brings
// up the Qt dialog, where anything but acceptance gives false.
bool RunPrintDialog(QPrinter* Printer, QWidget* Parent) {
    if (PrintDialogHook()) return PrintDialogHook()(Printer, Parent);
    QPrintDialog dialog(Printer, Parent);
    return dialog.exec() == QDialog::Accepted;
}

bool RunPrinterSetup(QPrinter* Printer, QWidget* Parent) {
    if (PrinterSetupHook()) return PrinterSetupHook()(Printer, Parent);
    QPageSetupDialog dialog(Printer, Parent);
    return dialog.exec() == QDialog::Accepted;
}

// The white page: the page picture stretched over the box.
class TPreviewPaintBox : public QWidget {
public:
    TPreviewPaintBox(TPlinPrinter* Printer, TPreview* Preview, QWidget* Parent)
        : QWidget(Parent), FPrinter(Printer), FPreview(Preview) {}

protected:
    // The white fill comes before the size check, so a printer without a usable page size still
    // gives a blank sheet. The picture is recorded anew on each paint, so nothing cached needs
    // invalidating when the page or printer changes.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        const TPageGeometry g = TPageGeometry::Of(*Printer());
        if (g.PictureWidth() <= 0 || g.PictureHeight() <= 0) return;
        painter.setRenderHint(QPainter::Antialiasing);
        StretchPicture(painter, FPrinter->PagePicture(FPreview->CurrentPage(), g), rect(), g);
    }

private:
    // Both pointers are borrowed and must outlive any painting.
    TPlinPrinter* FPrinter;
    TPreview* FPreview;
};

// Owner must not be null. If its parent is not a widget, the cast gives null and the dialog has no
// parent window.
TPreview::TPreview(TPlinPrinter* Owner) : QDialog(qobject_cast<QWidget*>(Owner->parent())) {
    FPrinter = Owner;
    setObjectName(QStringLiteral("Preview"));
    setWindowTitle(QStringLiteral("Podgląd wydruku"));
    resize(800, 900);

    auto* tools = new QHBoxLayout;
    cbScale = new QComboBox(this);
    cbScale->setObjectName(QStringLiteral("cbScale"));
    for (const char* s : kScales)
        cbScale->addItem(QString::fromUtf8(s));
    edPage = new QSpinBox(this);
    edPage->setObjectName(QStringLiteral("edPage"));
    edPage->setKeyboardTracking(false); // a typed number counts when the edit is left
    edPage->setMinimum(1);
    bbLastPage = new QToolButton(this);
    bbLastPage->setObjectName(QStringLiteral("bbLastPage"));
    bbLastPage->setText(QStringLiteral(">|"));
    bbPrint = new QPushButton(QStringLiteral(" Drukuj"), this);
    bbPrint->setObjectName(QStringLiteral("bbPrint"));
    bbPrinterSetup = new QPushButton(QStringLiteral(" &Ustawienie drukarki"), this);
    bbPrinterSetup->setObjectName(QStringLiteral("bbPrinterSetup"));
    bbClose = new QPushButton(QStringLiteral("&Zamknij"), this);
    bbClose->setObjectName(QStringLiteral("bbClose"));
    for (QWidget* w : {static_cast<QWidget*>(cbScale), static_cast<QWidget*>(edPage),
                       static_cast<QWidget*>(bbLastPage), static_cast<QWidget*>(bbPrint),
                       static_cast<QWidget*>(bbPrinterSetup), static_cast<QWidget*>(bbClose)})
        tools->addWidget(w);
    tools->addStretch();

    sbPage = new QScrollArea(this);
    sbPage->setObjectName(QStringLiteral("sbPage"));
    sbPage->setBackgroundRole(QPalette::Dark);
    auto* sheet = new QWidget;
    // Created before the page box on the same sheet, so it stacks beneath the page.
    shShadow = new QWidget(sheet);
    shShadow->setObjectName(QStringLiteral("shShadow"));
    shShadow->setAutoFillBackground(true);
    QPalette shadow = shShadow->palette();
    shadow.setColor(QPalette::Window, Qt::darkGray);
    shShadow->setPalette(shadow);
    pbPage = new TPreviewPaintBox(Owner, this, sheet);
    pbPage->setObjectName(QStringLiteral("pbPage"));
    sbPage->setWidget(sheet);
    // Both need the filter: the page box receives the wheel and mouse events over the page, the
    // viewport those around it.
    sbPage->viewport()->installEventFilter(this);
    pbPage->installEventFilter(this);

    stStatus = new QStatusBar(this);
    stStatus->setObjectName(QStringLiteral("stStatus"));
    stStatus->setSizeGripEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(tools);
    layout->addWidget(sbPage, 1);
    layout->addWidget(stStatus);

    // Connected after the list is filled, because adding the first item already changes the
    // current index and ApplyScale needs widgets that are created later in this constructor.
    connect(cbScale, &QComboBox::currentIndexChanged, this, &TPreview::ApplyScale);
    connect(edPage, &QSpinBox::valueChanged, this, &TPreview::PageChanged);
    connect(bbLastPage, &QToolButton::clicked, this, [this] { edPage->setValue(FPageCount); });
    connect(bbPrint, &QPushButton::clicked, this, [this] {
        if (OnPrint) OnPrint();
    });
    connect(bbPrinterSetup, &QPushButton::clicked, this, &TPreview::PrinterSetupClick);
    connect(bbClose, &QPushButton::clicked, this, &QDialog::close);
}

// The spin box maximum stays at least 1 even for an empty report. Lowering it below the current
// page makes the spin box clamp its value, which repaints through PageChanged.
void TPreview::SetPageCount(int Count) {
    FPageCount = Count;
    edPage->setMaximum(std::max(Count, 1));
    UpdatePageStatus();
}

int TPreview::CurrentPage() const {
    return edPage->value();
}

void TPreview::UpdatePageStatus() {
    stStatus->showMessage(QStringLiteral("Strona %1 z %2").arg(CurrentPage()).arg(FPageCount));
    bbLastPage->setEnabled(CurrentPage() < FPageCount);
}

void TPreview::PageChanged() {
    pbPage->update();
    UpdatePageStatus();
}

// An accepted setup may have changed paper size or orientation, so the page is measured and laid
// out again; a cancelled one leaves the view alone.
void TPreview::PrinterSetupClick() {
    if (RunPrinterSetup(Printer(), this)) ApplyScale();
}

void TPreview::ApplyScale() {
    const TPageGeometry g = TPageGeometry::Of(*Printer());
    // Device pixels become inches, then logical screen pixels: 2400 pixels at 300 dpi are 8
    // inches, or 768 pixels on a 96 dpi screen, and 576 at 75 %. The cast avoids integer division.
    const double pageW = double(g.Width) / g.DpiX * logicalDpiX();
    const double pageH = double(g.Height) / g.DpiY * logicalDpiY();
    if (pageW <= 0 || pageH <= 0) return;
    const int index = cbScale->currentIndex();
    double w = 0, h = 0;
    if (index >= 0 && index < scPageWidth) {
        w = pageW * kScaleFactors[index];
        h = pageH * kScaleFactors[index];
    } else {
        const int frame = 2 * sbPage->frameWidth();
        w = sbPage->width() - frame - sbPage->verticalScrollBar()->sizeHint().width() - 40;
        h = w * pageH / pageW;
        const double clientH =
            sbPage->height() - frame - sbPage->horizontalScrollBar()->sizeHint().height() - 40;
        // Whole page starts from the width fit and shrinks when too tall, keeping the proportions:
        // a 600 x 800 result with 600 available becomes 450 x 600.
        if (index == scWholePage && h > clientH) {
            h = clientH;
            w = h * pageW / pageH;
        }
    }
    // A very small scroll area can make the fitted size negative; the page keeps at least one
    // pixel each way.
    const int iw = std::max(1, static_cast<int>(std::lround(w)));
    const int ih = std::max(1, static_cast<int>(std::lround(h)));
    pbPage->setGeometry(20, 20, iw, ih);
    // Same origin as the page but 20 pixels larger, so a strip shows at the right and bottom. The
    // sheet's extra 60 are the left margin, this strip and the right margin.
    shShadow->setGeometry(20, 20, iw + 20, ih + 20);
    sbPage->widget()->resize(iw + 60, ih + 60);
    sbPage->horizontalScrollBar()->setValue(0);
    sbPage->verticalScrollBar()->setValue(0);
    pbPage->update();
}

void TPreview::showEvent(QShowEvent* Event) {
    QDialog::showEvent(Event);
    // The layout must be settled first, since the fitting scales measure the scroll area.
    if (layout()) layout()->activate();
    bbPrint->setEnabled(static_cast<bool>(OnPrint));
    edPage->setRange(1, std::max(FPageCount, 1));
    // Setting an index that is already current emits no signal, hence the direct call in the other
    // branch.
    if (cbScale->currentIndex() != scPageWidth)
        cbScale->setCurrentIndex(scPageWidth); // applies the scale
    else
        ApplyScale();
    bbPrint->setFocus();
    UpdatePageStatus();
}

// Each wheel event moves two single steps whatever its delta, so with a step of 20 a delta of 120
// scrolls up by 40. Returning true keeps the scroll area from scrolling as well; mouse presses are
// passed on after focus returns to the print button.
bool TPreview::eventFilter(QObject* Watched, QEvent* Event) {
    if (Event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(Event);
        QScrollBar* bar = sbPage->verticalScrollBar();
        const int delta = wheel->angleDelta().y();
        if (delta != 0) bar->setValue(bar->value() - (delta > 0 ? 1 : -1) * 2 * bar->singleStep());
        return true;
    }
    if (Event->type() == QEvent::MouseButtonPress) bbPrint->setFocus();
    return QDialog::eventFilter(Watched, Event);
}

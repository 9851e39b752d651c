/*
 * Implements the launcher's wizard, which picks a device program and runs it. The chosen action
 * decides which pages are enabled, and Back and Next walk the page list over the enabled ones.
 * ShowPage switches the page and runs its entry step, which for the recognition page is the whole
 * recognition. The routes through the device, file and recognition pages meet in RunDeviceProgram,
 * which hides the window until the program ends. While m_recognizing is set, navigation is
 * blocked, and Cancel or closing the window just records a request to abort.
 */
#include "qvMain.h"

#include "WindowFuns.h"
#include "qvConsts.h"

#include "foundation/Application.h"
#include "foundation/CommonTools.h"
#include "foundation/ConfigFiles.h"
#include "foundation/FileDialogs.h"
#include "foundation/Folders.h"
#include "foundation/Misc.h"
#include "foundation/mSimples.h"
#include "platform/ProgramFile.h"
#include "platform/RadioGroup.h"
#include "platform/SpinEdit.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QThread>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr int ClientWidth = 555;
constexpr int ClientHeight = 288;
constexpr int ButtonBarHeight = 42;
constexpr int TitlePixels = 16;
constexpr int StatusRowHeight = 16;
constexpr int RecognizedPauseMs = 1000;
constexpr int PortEditWidth = 64;

// The values are the item indexes of rgAction, so they must follow the order of the texts given to
// SetItems.
enum TAction { acNew = 0, acFile = 1, acGet = 2, acRemote = 3 };

struct TColumn {
    const char* Title;
    int Width;
};
// The widths add up to 540, while the 8-pixel side margins of a page leave at most 539 of the 555;
// the first column is stretched later and so gives way.
constexpr TColumn DeviceColumns[] = {
    {"Nadajnik", 300}, {"SMS", 60}, {"CLIP", 60}, {"GPRS", 60}, {"Ethernet", 60}};
// One bit for each column after the name, in the same order as DeviceColumns; wpSelDevicePage
// relies on this to put the marks under the right titles.
constexpr uint32_t MarkBits[] = {dfSMS, dfCLIP, dfGPRS, dfEthernet};

// In the child before exec: no descriptor beyond the three streams stays open in the
// program (only async-signal-safe calls here).
void CloseInheritedDescriptors() {
    // The descriptors are marked, not closed: they remain usable until exec, which QProcess needs
    // for the pipe that reports a failed start to the parent.
    if (close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) == 0) return;
    rlimit limit{};
    // Fallback for when close_range fails. The cap of 65536 bounds the loop when the limit is very
    // large, unlimited or unreadable.
    const int last = getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < 65536
                         ? static_cast<int>(limit.rlim_cur)
                         : 65536;
    for (int fd = 3; fd < last; ++fd) {
        const int flags = fcntl(fd, F_GETFD);
        // A negative answer from F_GETFD means that the number is not an open descriptor, so it is
        // passed over.
        if (flags >= 0) fcntl(fd, F_SETFD, flags | FD_CLOEXEC);
    }
}

} // namespace

TLauncherWaits DefaultLauncherWaits() {
    TLauncherWaits waits;
    // Pause lets waiting events run after the delay, so clicks can be handled in it; Sleep blocks
    // without handling any.
    waits.Pause = [](int Ms) {
        QThread::msleep(static_cast<unsigned long>(Ms));
        QCoreApplication::processEvents();
    };
    waits.Sleep = [](int Ms) { QThread::msleep(static_cast<unsigned long>(Ms)); };
    return waits;
}

TForm1::TForm1(QWidget* Parent, TLauncherWaits Waits) : QWidget(Parent), m_waits(std::move(Waits)) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Tolvern"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(ClientWidth, ClientHeight);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Wizard = new QStackedWidget(this);
    Wizard->setObjectName(QStringLiteral("Wizard"));
    layout->addWidget(Wizard, 1);

    // wpSelAction
    wpSelAction = AddPage("wpSelAction", QStringLiteral("Wybierz jedną z dostępnych akcji"));
    rgAction = new TRadioGroup(wpSelAction);
    rgAction->setObjectName(QStringLiteral("rgAction"));
    rgAction->SetItems({QStringLiteral("Utworzenie nowej konfiguracji urządzenia"),
                        QStringLiteral("Wczytanie konfiguracji z pliku"),
                        QStringLiteral("Pobranie ustawień z podłączonego urządzenia"),
                        QStringLiteral("Połączenie zdalne z urządzeniem")});
    rgAction->SetItemIndex(acNew);
    wpSelAction->layout()->addWidget(rgAction);

    // wpPort
    wpPort = AddPage("wpPort", QStringLiteral("Podaj numer portu do komunikacji z urządzeniem"));
    auto* portRow = new QHBoxLayout;
    auto* portLabel = new QLabel(QStringLiteral("Numer portu szeregowego:"), wpPort);
    portLabel->setObjectName(QStringLiteral("lbPort"));
    edPort = new TSpinEdit(wpPort);
    edPort->setObjectName(QStringLiteral("edPort"));
    // FormCreate later replaces the starting value with the saved port.
    edPort->SetRange(1, 255);
    edPort->SetValue(1);
    edPort->setMinimumWidth(PortEditWidth);
    portLabel->setBuddy(edPort);
    portRow->addWidget(portLabel);
    portRow->addWidget(edPort);
    portRow->addStretch(1);
    static_cast<QVBoxLayout*>(wpPort->layout())->addLayout(portRow);
    static_cast<QVBoxLayout*>(wpPort->layout())->addStretch(1);

    // wpRecognize: the status list, one field of 100 characters.
    wpRecognize = AddPage("wpRecognize", QStringLiteral("Rozpoznawanie urządzenia"));
    // The model belongs to the form and not to the view, which merely displays it.
    m_status = new QStandardItemModel(0, 1, this);
    m_status->setHorizontalHeaderLabels({QStringLiteral("Zdarzenie")});
    grStatus = new QTableView(wpRecognize);
    grStatus->setObjectName(QStringLiteral("grStatus"));
    grStatus->setModel(m_status);
    grStatus->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grStatus->setSelectionBehavior(QAbstractItemView::SelectRows);
    grStatus->setSelectionMode(QAbstractItemView::SingleSelection);
    grStatus->verticalHeader()->hide();
    grStatus->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grStatus->verticalHeader()->setDefaultSectionSize(StatusRowHeight);
    grStatus->horizontalHeader()->setFixedHeight(StatusRowHeight);
    grStatus->horizontalHeader()->setStretchLastSection(true);
    grStatus->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    wpRecognize->layout()->addWidget(grStatus);

    // wpSelDevice
    wpSelDevice = AddPage("wpSelDevice", QStringLiteral("Wybierz typ urządzenia"));
    lvDevices = new QTreeWidget(wpSelDevice);
    lvDevices->setObjectName(QStringLiteral("lvDevices"));
    lvDevices->setRootIsDecorated(false);
    lvDevices->setItemsExpandable(false);
    lvDevices->setAllColumnsShowFocus(true);
    lvDevices->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvDevices->setSelectionMode(QAbstractItemView::SingleSelection);
    lvDevices->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvDevices->setColumnCount(static_cast<int>(std::size(DeviceColumns)));
    QStringList titles;
    for (const TColumn& c : DeviceColumns)
        titles << QString::fromUtf8(c.Title);
    lvDevices->setHeaderLabels(titles);
    lvDevices->header()->setStretchLastSection(false);
    for (int i = 0; i < static_cast<int>(std::size(DeviceColumns)); ++i)
        lvDevices->setColumnWidth(i, DeviceColumns[i].Width);
    // The name takes what the marks leave, so that every column stays in view.
    lvDevices->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    lvDevices->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Grid lines between the cells of the report.
    lvDevices->setStyleSheet(QStringLiteral(
        "QTreeWidget::item { border-right: 1px solid palette(mid); border-bottom: 1px solid "
        "palette(mid); }"
        "QTreeWidget::item:selected { background: palette(highlight); color: "
        "palette(highlighted-text); }"));
    wpSelDevice->layout()->addWidget(lvDevices);

    // wpFile
    wpFile = AddPage("wpFile", QStringLiteral("Wybierz plik z kofiguracją urządzenia"));
    auto* fileLabel = new QLabel(QStringLiteral("Wskaż plik"), wpFile);
    fileLabel->setObjectName(QStringLiteral("lbFile"));
    auto* fileRow = new QHBoxLayout;
    edFile = new QLineEdit(wpFile);
    edFile->setObjectName(QStringLiteral("edFile"));
    edFile->setReadOnly(true);
    btFileDialog = new QToolButton(wpFile);
    btFileDialog->setObjectName(QStringLiteral("btFileDialog"));
    btFileDialog->setText(QStringLiteral("..."));
    fileLabel->setBuddy(btFileDialog);
    fileRow->addWidget(edFile, 1);
    fileRow->addWidget(btFileDialog);
    static_cast<QVBoxLayout*>(wpFile->layout())->addWidget(fileLabel);
    static_cast<QVBoxLayout*>(wpFile->layout())->addLayout(fileRow);
    static_cast<QVBoxLayout*>(wpFile->layout())->addStretch(1);

    // The button bar.
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("WizardButtons"));
    bar->setFixedHeight(ButtonBarHeight);
    auto* buttons = new QHBoxLayout(bar);
    buttons->setContentsMargins(8, 0, 8, 0);
    const auto button = [bar](const char* Name, const QString& Caption) {
        auto* b = new QPushButton(Caption, bar);
        b->setObjectName(QLatin1String(Name));
        b->setAutoDefault(false);
        return b;
    };
    btStart = button("btStart", QStringLiteral("&Od początku"));
    btBack = button("btBack", QStringLiteral("< &Wstecz"));
    btNext = button("btNext", QStringLiteral("&Dalej >"));
    btCancel = button("btCancel", QStringLiteral("Zakończ"));
    buttons->addWidget(btStart);
    buttons->addStretch(1);
    buttons->addWidget(btBack);
    buttons->addWidget(btNext);
    buttons->addSpacing(8);
    buttons->addWidget(btCancel);
    layout->addWidget(bar);

    // One flag per page, with the same index as in m_pages, so this must follow the last AddPage
    // call.
    for (int i = 0; i < m_pages.size(); ++i)
        m_enabled.append(true);

    connect(btCancel, &QPushButton::clicked, this, &TForm1::WizardCancelButtonClick);
    connect(btStart, &QPushButton::clicked, this, &TForm1::WizardStartButtonClick);
    connect(btBack, &QPushButton::clicked, this, &TForm1::WizardBackButtonClick);
    connect(btNext, &QPushButton::clicked, this, &TForm1::WizardNextButtonClick);
    connect(btFileDialog, &QToolButton::clicked, this, &TForm1::edFileButtonClick);
    // The port field must already exist here, and ShowPage needs the buttons and the pages.
    FormCreate();
    ShowPage(wpSelAction);
    // Esc during a recognition asks for the abort; it never closes the window.
    qApp->installEventFilter(this);
}

TForm1::~TForm1() = default;

// Each call appends the page to Wizard and to m_pages, so the order of the calls is the order in
// which Back and Next move.
QWidget* TForm1::AddPage(const char* Name, const QString& Title) {
    auto* page = new QWidget(Wizard);
    page->setObjectName(QLatin1String(Name));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(8, 6, 8, 0);
    auto* title = new QLabel(Title, page);
    title->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    title->setObjectName(QLatin1String(Name) + QStringLiteral("Title"));
    QFont font = title->font();
    font.setBold(true);
    font.setPixelSize(TitlePixels);
    title->setFont(font);
    layout->addWidget(title);
    Wizard->addWidget(page);
    m_pages.append(page);
    return page;
}

// Loads the port that wpRecognizePage saved, or 1 when none is stored.
void TForm1::FormCreate() {
    edPort->SetValue(static_cast<double>(
        SettingsFile().ReadInteger(QStringLiteral("Port"), QStringLiteral("Port"), 1)));
}

QWidget* TForm1::ActivePage() const {
    return Wizard->currentWidget();
}

// Gives -1 for a widget that is not a page. The cast serves the list's element type; the page is
// not changed.
int TForm1::PageIndex(const QWidget* Page) const {
    return m_pages.indexOf(const_cast<QWidget*>(Page));
}

void TForm1::UpdateButtons() {
    const QWidget* page = ActivePage();
    const bool first = page == wpSelAction;
    btStart->setVisible(!first);
    btBack->setEnabled(!first);
    // Both pages start without Next: recognition goes on by itself, and the file page enables the
    // button once a file has been chosen.
    btNext->setEnabled(page != wpRecognize && page != wpFile);
}

// The entry step of wpRecognize can run a device program and call ShowPage again for the first
// page before it returns. Nothing after the steps may therefore assume that Page is still the
// current one.
void TForm1::ShowPage(QWidget* Page) {
    Wizard->setCurrentWidget(Page);
    UpdateButtons();
    // An exception from an entry step is reported here and the wizard stays usable.
    try {
        if (Page == wpSelDevice) wpSelDevicePage();
        if (Page == wpFile) wpFilePage();
        if (Page == wpRecognize) wpRecognizePage();
    } catch (const std::exception& e) {
        HandleException(e);
    }
}

// During a recognition the click sets the flag and leaves the window open; otherwise it closes the
// window.
void TForm1::WizardCancelButtonClick() {
    if (m_recognizing) {
        m_abortRequest = true;
        return;
    }
    close();
}

void TForm1::WizardStartButtonClick() {
    if (m_recognizing) return;
    ShowPage(wpSelAction);
}

void TForm1::WizardBackButtonClick() {
    if (m_recognizing) return;
    // Disabled pages are skipped: with the file action chosen, Back on page 4 passes 3, 2 and 1
    // and arrives at 0.
    for (int i = PageIndex(ActivePage()) - 1; i >= 0; --i) {
        if (m_enabled[i]) {
            ShowPage(m_pages[i]);
            return;
        }
    }
}

void TForm1::WizardNextButtonClick() {
    // The file action shows its window while it works: a second click waits for nothing.
    if (m_recognizing || m_inNext) return;
    // Keeps m_inNext set until the handler is left, on every return path, because
    // wpFileNextButtonClick processes events and could otherwise be entered again.
    const TFlagScope busy(m_inNext);
    // Taken before the handlers run, so that the search below starts from the page on which Next
    // was clicked.
    const QWidget* page = ActivePage();
    try {
        // Of the three handlers this one falls through to the search, because it has just set
        // which pages follow. The device and file handlers return, as the program run decides the
        // next page itself.
        if (page == wpSelAction) wpSelActionNextButtonClick();
        if (page == wpSelDevice) return wpSelDeviceNextButtonClick();
        if (page == wpFile) return wpFileNextButtonClick();
    } catch (const std::exception& e) {
        HandleException(e);
        // After an exception the wizard does not move forward.
        return;
    }
    // With acGet the pages 0, 1 and 2 are enabled, so Next goes from 0 to the port page and from
    // there to the recognition, whose entry step runs inside this call.
    for (int i = PageIndex(page) + 1; i < m_pages.size(); ++i) {
        if (m_enabled[i]) {
            ShowPage(m_pages[i]);
            return;
        }
    }
}

void TForm1::wpSelActionNextButtonClick() {
    // Clears what an earlier choice enabled; without it the pages of two actions would mix after a
    // return to the start.
    for (int i = 0; i < m_pages.size(); ++i)
        m_enabled[i] = m_pages[i] == wpSelAction;
    const auto enable = [this](QWidget* Page) { m_enabled[PageIndex(Page)] = true; };
    switch (rgAction->ItemIndex()) {
    // Both actions use the same page, which reads rgAction again to filter its rows and to pick
    // the program's argument.
    case acNew:
    case acRemote:
        enable(wpSelDevice);
        break;
    case acFile:
        enable(wpFile);
        break;
    case acGet:
        enable(wpPort);
        enable(wpRecognize);
        break;
    default:
        break;
    }
}

void TForm1::wpSelDevicePage() {
    lvDevices->clear();
    m_rows.clear();
    const bool remote = rgAction->ItemIndex() == acRemote;
    for (size_t row = 0; row < DeviceDefs.size(); ++row) {
        const RDeviceDef& def = DeviceDefs[row];
        if (remote && (def.Flags & dfRemote) == 0) continue;
        const QString program = PlatformProgramName(QString::fromLatin1(def.Program));
        // Devices whose program file is not in the program folder are left out.
        if (!QFileInfo(PathNoCase(GetProgramDir(), program)).isFile()) continue;
        QStringList columns{QString::fromLatin1(def.Name)};
        for (uint32_t bit : MarkBits)
            ShowFlagMark((def.Flags & bit) != 0, columns);
        auto* item = new QTreeWidgetItem(lvDevices, columns);
        for (int c = 1; c < columns.size(); ++c)
            item->setTextAlignment(c, Qt::AlignCenter);
        m_rows.append(static_cast<int>(row));
    }
    if (lvDevices->topLevelItemCount() > 0) lvDevices->setCurrentItem(lvDevices->topLevelItem(0));
}

void TForm1::wpSelDeviceNextButtonClick() {
    QTreeWidgetItem* item = lvDevices->currentItem();
    const int line = item ? lvDevices->indexOfTopLevelItem(item) : -1;
    // Without a current item line is -1 and the test ends before item is used. A current item can
    // also be unselected, hence the last condition.
    if (line < 0 || line >= m_rows.size() || !item->isSelected()) {
        Beep();
        return;
    }
    const int row = m_rows[line];
    const QString action =
        rgAction->ItemIndex() == acRemote ? QStringLiteral("/RCONNECT") : QStringLiteral("/NEW");
    // The code is passed in decimal: for row 0, code 0x29, with a new configuration the arguments
    // are "/NEW" and "41".
    RunDeviceProgram(row, {action, QString::number(DeviceDefs[static_cast<size_t>(row)].Code)});
}

// Entering the page forgets the earlier file, and Next stays off until edFileAfterDialog has
// received a new name.
void TForm1::wpFilePage() {
    edFile->clear();
    m_dialogFolder = GetDataDir();
    btNext->setEnabled(false);
}

void TForm1::edFileButtonClick() {
    if (m_recognizing) return;
    TFileDialogRequest request;
    request.Title = QStringLiteral("Otwórz plik");
    request.Folder = m_dialogFolder;
    request.FileName = edFile->text();
    request.Filter = QStringLiteral("Pliki konfiguracji (*.CEN *.cen)");
    edFileAfterDialog(RunFileDialog(request));
}

void TForm1::edFileAfterDialog(const QString& FileName) {
    // An empty name keeps an earlier choice and the state of Next.
    if (FileName.isEmpty()) return;
    edFile->setText(FileName);
    btNext->setEnabled(true);
}

void TForm1::wpFileNextButtonClick() {
    TBusyCursor busy;
    show();
    // Lets the window and the busy cursor be drawn before the file is read, which blocks the event
    // loop.
    QCoreApplication::processEvents();
    const QFileInfo file(edFile->text());
    // Set before the file is checked, so the data folder changes even when the file is then
    // refused.
    SetDataDir(file.absolutePath());
    QStringList list;
    if (!LoadConfigLines(file.absoluteFilePath(), list)) {
        ShowError(QStringLiteral("Nie udało się rozpoznać urządzenia."));
        return;
    }
    // A file without CfgVersion counts as version 0 and is refused.
    if (GetValueInt(list, QStringLiteral("CfgVersion"), 0) != 1) {
        ShowError(QStringLiteral("Niewłaściwa wersja pliku"));
        return;
    }
    // A missing Device gives 0, which no row has. The version is left empty and not compared, so
    // the marker separates the two rows of code 0x12: "Tolvern2009" finds row 5 and "TolvernIII"
    // row 7.
    const int row = FindDeviceDef(GetValueInt(list, QStringLiteral("Device"), 0), QString(),
                                  GetValueStr(list, QStringLiteral("Application"), QString()));
    if (row < 0) {
        ShowError(QStringLiteral("Nie udało się rozpoznać urządzenia."));
        return;
    }
    RunDeviceProgram(row, {file.absoluteFilePath()});
}

// Runs as soon as the page is shown. The port is saved first, so the choice is kept even when no
// device is recognised.
void TForm1::wpRecognizePage() {
    m_status->removeRows(0, m_status->rowCount());
    SettingsFile().WriteInteger(QStringLiteral("Port"), QStringLiteral("Port"),
                                static_cast<int>(edPort->Value()));
    const int row = RecognizeDevice();
    // Without a device the page stays up with its status list, and the user can go back.
    if (row < 0) return;
    // Leaves the status list standing for 1000 ms before the program takes over.
    m_waits.Sleep(RecognizedPauseMs);
    RunDeviceProgram(row, {QStringLiteral("/GET")});
}

// Blocks until the started program ends, then brings the wizard back on its first page.
void TForm1::RunDeviceProgram(int Row, const QStringList& Params) {
    const QString program = PlatformProgramName(DeviceProgram(Row));
    const QString path = PathNoCase(GetProgramDir(), program);
    // The device list was filtered by this same test, but the file and recognition routes arrive
    // here unchecked.
    if (!QFileInfo(path).isFile()) {
        ShowError(QStringLiteral("Brak programu obsługi urządzenia (") + program +
                  QStringLiteral(")"));
        ShowPage(wpSelAction);
        return;
    }
    // The launcher's environment, folder and streams; no other descriptor.
    QProcess process;
    process.setProgram(path);
    process.setArguments(Params);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setInputChannelMode(QProcess::ForwardedInputChannel);
    process.setChildProcessModifier(&CloseInheritedDescriptors);
    process.start();
    // The window is hidden after this check, so it stays on the screen when the program does not
    // start.
    if (!process.waitForStarted(-1)) return;
    SetAppCursor(crHourGlass);
    hide();
    // Waits without a time limit. The process object is local and its destructor would kill a
    // program still running, so the function must not return earlier.
    process.waitForFinished(-1);
    SetAppCursor(crDefault);
    // The page is changed while the window is hidden, so it reappears on the first page.
    ShowPage(wpSelAction);
    show();
    // The device program had the focus until now, so showing the window need not bring it to the
    // front.
    ForceForeground(this);
}

// Applies the rule of the Cancel button to the window's own close request: during a recognition
// the event is refused and the abort flag set.
void TForm1::closeEvent(QCloseEvent* Event) {
    if (m_recognizing) {
        m_abortRequest = true;
        Event->ignore();
        return;
    }
    QWidget::closeEvent(Event);
}

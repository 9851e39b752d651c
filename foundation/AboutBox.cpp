/*
 * Shows the program's name and version, and serves as a progress window during start-up. The
 * version block is held once per program behind VersionInfo; SetProgramVersionInfo has to run
 * before a TAboutBox is constructed, because the constructor copies the texts into its labels and
 * nothing refreshes them later. For use as a splash, SetSplash hides the button and ShowStatus
 * reports each step.
 */
#include "foundation/AboutBox.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QVBoxLayout>

namespace {

std::optional<TVersionInfo>& VersionInfo() {
    // A local static is created at first use, so the accessor works even when called during the
    // start-up of other statics.
    static std::optional<TVersionInfo> info;
    return info;
}

QString VersionText(const TVersionInfo& info) {
    if (!info.FileVersion.isEmpty()) return info.FileVersion;
    return QStringLiteral("%1.%2.%3.%4")
        .arg(info.Major)
        .arg(info.Minor)
        .arg(info.Release)
        .arg(info.Build);
}

QLabel* NewLabel(const char* name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

} // namespace

void SetProgramVersionInfo(std::optional<TVersionInfo> Info) {
    VersionInfo() = std::move(Info);
}

const std::optional<TVersionInfo>& ProgramVersionInfo() {
    return VersionInfo();
}

TAboutBox::TAboutBox(QWidget* Owner) : QDialog(Owner) {
    setObjectName(QStringLiteral("AboutBox"));
    // Changing a window flag hides a visible window, so this belongs here, before the first show.
    setWindowFlag(Qt::WindowStaysOnTopHint);
    const QString title = QGuiApplication::applicationDisplayName();
    setWindowTitle(title);

    ProgramIcon = NewLabel("ProgramIcon", this);
    ProgramIcon->setPixmap(QApplication::windowIcon().pixmap(32, 32));
    ProductName = NewLabel("ProductName", this);
    ProductName->setText(title);
    Version = NewLabel("Version", this);
    Copyright = NewLabel("Copyright", this);
    Comments = NewLabel("Comments", this);
    Comments->setWordWrap(true);
    if (const auto& info = ProgramVersionInfo()) {
        Version->setText(VersionText(*info));
        Copyright->setText(info->LegalCopyright);
        Comments->setText(info->Comments);
    }
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    StatusBar->hide();

    auto* texts = new QVBoxLayout;
    for (QLabel* label : {ProductName, Version, Copyright, Comments})
        texts->addWidget(label);
    auto* top = new QHBoxLayout;
    top->addWidget(ProgramIcon, 0, Qt::AlignTop);
    top->addLayout(texts, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    layout->addWidget(StatusBar);
    setMinimumWidth(360);
}

void TAboutBox::SetSplash(bool On) {
    OKButton->setVisible(!On);
}

void TAboutBox::ShowStatus(const QString& Text) {
    StatusBar->show();
    StatusBar->showMessage(Text);
    show();
    // Start-up work keeps the event loop from running, so the box is painted at once and waiting
    // events are handled here. Handlers of other events can therefore run inside this call.
    repaint();
    QCoreApplication::processEvents();
}

void TAboutBox::showEvent(QShowEvent* Event) {
    QDialog::showEvent(Event);
    // Each show event centres the box again, so a position chosen by the user is lost once it is
    // hidden and shown. On a free area of 1920 x 1040 from 0,0, a box of 360 x 200 goes to 959 -
    // 179 = 780 and 519 - 99 = 420.
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

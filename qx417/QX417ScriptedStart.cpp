/*
 * Runs the program's main block in a temporary folder and gets past its modal windows without a
 * user. The constructor must finish first: it makes the data folder, links the protocol libraries
 * and stores the password signature that the login answer relies on. Run then starts the answering
 * timer before it enters the main block, since control comes back only with the exit code. The
 * folder lives as long as the object.
 */
#include "QX417ScriptedStart.h"

#include "foundation/Folders.h"
#include "foundation/IniFile.h"
#include "foundation/LicenceForm.h"
#include "foundation/LoginForm.h"
#include "foundation/tvTools.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace {

constexpr const char* Password = "tour";

// Answers the agreement and the login window as soon as each is shown.
void AnswerGates() {
    auto* timer = new QTimer(qApp);
    // A zero interval fires whenever the event loop is idle, also inside a modal window's own
    // loop. The timer keeps running after both windows are answered, and other modal windows are
    // left alone.
    QObject::connect(timer, &QTimer::timeout, [] {
        QWidget* w = QApplication::activeModalWidget();
        if (auto* licence = qobject_cast<TLicenceForm*>(w)) {
            licence->rbAccept->click();
            licence->btNext->click();
        } else if (auto* login = qobject_cast<TLoginForm*>(w)) {
            login->edPassword->setText(QLatin1String(Password));
            login->btOK->click();
        }
    });
    timer->start(0);
}

} // namespace

TScriptedStart::TScriptedStart(const QString& Dist) {
    QDir().mkpath(m_root.path() + QStringLiteral("/Dane"));
    // The link target is made absolute because a relative one would be resolved from the temporary
    // folder.
    QFile::link(QDir(Dist).absoluteFilePath(QStringLiteral("Protocols")),
                m_root.path() + QStringLiteral("/Protocols"));
    InitCommonTools(m_root.path());
    SettingsFile().WriteString(QStringLiteral("Users"), QStringLiteral("Signature"),
                               PasswordSignature(QLatin1String(Password)));
}

int TScriptedStart::Run(std::function<void(TFDevice*)> Shown) {
    TMainBlockOptions options;
    options.RootFolder = m_root.path();
    options.Shown = std::move(Shown);
    AnswerGates();
    return RunMainBlock(options);
}

// Start-up cost of the QX417 program: the time from process start until the main window is
// shown (offscreen, the agreement and the password answered by a script) and the time of the
// protocol-library scan. Run: QX417Bench [program folder with Protocols/].
#include "QX417Form.h"
#include "QX417Main.h"
#include "foundation/Application.h"
#include "foundation/Folders.h"
#include "foundation/LicenceForm.h"
#include "foundation/LoginForm.h"
#include "foundation/ProtTools.h"
#include "foundation/tvTools.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

// Seconds since boot at which this process started.
double ProcessStartSeconds() {
    std::ifstream stat("/proc/self/stat");
    std::string line;
    std::getline(stat, line);
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    for (int i = 3; i <= 22 && fields >> field; ++i) {
        if (i == 22) return std::stod(field) / static_cast<double>(sysconf(_SC_CLK_TCK));
    }
    return 0;
}

double NowSinceBoot() {
    timespec t{};
    clock_gettime(CLOCK_BOOTTIME, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

constexpr const char* Password = "bench";

// Answers the agreement and the login window as soon as each is shown.
void AnswerGates() {
    auto* timer = new QTimer(qApp);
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

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication app(argc, argv);
    const QString dist =
        argc > 1 ? QString::fromLocal8Bit(argv[1])
                 : QCoreApplication::applicationDirPath() + QStringLiteral("/../dist/Program");

    // A program folder of its own, with the built protocol libraries and a password set.
    QTemporaryDir root;
    QDir().mkpath(root.path() + QStringLiteral("/Dane"));
    QFile::link(QDir(dist).absoluteFilePath(QStringLiteral("Protocols")),
                root.path() + QStringLiteral("/Protocols"));
    InitCommonTools(root.path());
    SettingsFile().WriteString(QStringLiteral("Users"), QStringLiteral("Signature"),
                               PasswordSignature(QLatin1String(Password)));

    double shownAt = 0;
    TMainBlockOptions options;
    options.RootFolder = root.path();
    options.Shown = [&shownAt](TFDevice* Form) {
        shownAt = NowSinceBoot();
        Form->Modified = false;
        QTimer::singleShot(0, [] { QApplication::exit(0); });
    };
    AnswerGates();
    RunMainBlock(options);

    QElapsedTimer scan;
    scan.start();
    ProtLibraries.clear();
    ScanProtLibraries(0xE0, 5);
    const qint64 scanMs = scan.elapsed();

    std::printf("start-up to main window shown: %.0f ms\n",
                (shownAt - ProcessStartSeconds()) * 1000.0);
    std::printf("protocol-library scan: %lld ms (%zu libraries)\n", static_cast<long long>(scanMs),
                ProtLibraries.size());
    return 0;
}

// Start-up cost of the QX417 program against a bare Qt main window, measured in the same run:
// each is started as a process of its own, several times in turn, and timed from the
// process start until its main window is shown (offscreen; the agreement and the password of
// the program answered by a script). Prints both medians, their ratio and the time of the
// protocol-library scan. Run: QX417Bench [program folder with Protocols/].
#include "QX417Form.h"
#include "QX417ScriptedStart.h"
#include "foundation/Application.h"
#include "foundation/ProtTools.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include <vector>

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

// One start of the program: prints the start-up time and the scan time.
int RunProgram(int argc, char** argv, const QString& Dist) {
    TApplication app(argc, argv);
    TScriptedStart start(Dist);
    double shownAt = 0;
    start.Run([&shownAt](TFDevice* Form) {
        shownAt = NowSinceBoot();
        Form->Modified = false;
        QTimer::singleShot(0, [] { QApplication::exit(0); });
    });

    QElapsedTimer scan;
    scan.start();
    ProtLibraries.clear();
    ScanProtLibraries(0xE0, 5);
    std::printf("%.1f %lld %zu\n", (shownAt - ProcessStartSeconds()) * 1000.0,
                static_cast<long long>(scan.elapsed()), ProtLibraries.size());
    return 0;
}

// One start of a bare main window: prints the start-up time.
int RunBare(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Tolvern"));
    window.show();
    std::printf("%.1f\n", (NowSinceBoot() - ProcessStartSeconds()) * 1000.0);
    return 0;
}

constexpr int Rounds = 5;

double Median(std::vector<double> Values) {
    std::sort(Values.begin(), Values.end());
    return Values.empty() ? 0 : Values[Values.size() / 2];
}

// The first line the child prints, split into numbers; empty when it failed.
QStringList RunChild(const QString& Mode, const QString& Dist) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {Mode, Dist});
    if (!child.waitForFinished(60000) || child.exitCode() != 0) return {};
    return QString::fromLocal8Bit(child.readAllStandardOutput())
        .section(QLatin1Char('\n'), 0, 0)
        .split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (mode == QLatin1String("--program"))
        return RunProgram(1, argv, QString::fromLocal8Bit(argv[2]));
    if (mode == QLatin1String("--bare")) return RunBare(1, argv);

    QCoreApplication app(argc, argv);
    const QString dist =
        argc > 1 ? QString::fromLocal8Bit(argv[1])
                 : QCoreApplication::applicationDirPath() + QStringLiteral("/../dist/Program");
    std::vector<double> program, bare;
    QStringList last;
    for (int round = 0; round < Rounds; ++round) {
        const QStringList b = RunChild(QStringLiteral("--bare"), dist);
        const QStringList p = RunChild(QStringLiteral("--program"), dist);
        if (b.size() < 1 || p.size() < 3) {
            std::fprintf(stderr, "a start failed\n");
            return 1;
        }
        bare.push_back(b[0].toDouble());
        program.push_back(p[0].toDouble());
        last = p;
    }
    const double p = Median(program), b = Median(bare);
    std::printf("start-up to main window shown: %.0f ms (median of %d starts)\n", p, Rounds);
    std::printf("bare Qt main window shown: %.0f ms (median of %d starts, same run)\n", b, Rounds);
    std::printf("ratio: %.1f\n", b > 0 ? p / b : 0.0);
    std::printf("protocol-library scan: %s ms (%s libraries)\n", qPrintable(last[1]),
                qPrintable(last[2]));
    return 0;
}

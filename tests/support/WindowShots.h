#pragma once
// Screenshots of windows on a real display: the window as <name>.png and the whole screen as
// <name>-screen.png, after the event loop has settled.
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <QWidget>

#include <cstdio>
#include <filesystem>
#include <optional>

inline void Settle() {
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
}

inline void Shoot(QWidget* Window, const QString& Folder, const QString& Name) {
    Settle();
    Window->grab().save(Folder + u'/' + Name + QStringLiteral(".png"));
    if (QScreen* screen = QGuiApplication::primaryScreen())
        screen->grabWindow(0).save(Folder + u'/' + Name + QStringLiteral("-screen.png"));
    std::printf("%s\n", qPrintable(Name));
}

// The OUTFOLDER of a shots program's command line, created; none, the usage written, when it
// is missing.
inline std::optional<QString> ShotsFolder(int argc, char** argv, const char* Program) {
    if (argc < 2) {
        std::fprintf(stderr, "%s OUTFOLDER\n", Program);
        return std::nullopt;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    std::filesystem::create_directories(out.toStdString());
    return out;
}

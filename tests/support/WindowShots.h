#pragma once
// Screenshots of windows on a real display: the window as <name>.png and the whole screen as
// <name>-screen.png, after the event loop has settled.
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <QWidget>

#include <cstdio>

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

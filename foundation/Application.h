#pragma once
// The application object: an exception that leaves an event handler is shown in the error box
// (EAbort silently) and the event loop goes on.
#include <QApplication>

#include <exception>

// Shows the exception's message with ShowError; EAbort shows nothing.
void HandleException(const std::exception& Error);

class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int& argc, char** argv) : QApplication(argc, argv) {}
    bool notify(QObject* receiver, QEvent* event) override;
};

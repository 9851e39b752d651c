#pragma once
// Not a test: a whole Get all and Send all of a standalone editor through the real form and
// Memwire4 against the simulated transmitter paced at 115200 baud. Prints each time beside
// the wire time of the bytes that crossed the line, so the program's overhead is a ratio.
#include "StandaloneFixture.h"
#include "foundation/FileDialogs.h"
#include "foundation/MAFTools.h"
#include "tests/sim/WireTime.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStackedWidget>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace bench {

constexpr uint32_t kBaud = 115200;

// Length of the device's reply to one request line (with its CR), by the command's rule.
inline size_t ReplyLength(const std::string& Request) {
    const std::string cmd = Request.substr(0, 2);
    const std::string data = Request.size() > 6 ? Request.substr(6) : std::string();
    if (cmd == "07") return 2 + 8 + 1;
    if (cmd == "0E") return 2 + 56 + 1;
    if (cmd == "0A" || cmd == "09") return 2 + 12 + 1;
    if (cmd == "01" && data.size() >= 6)
        return 2 + 4 + 2 * std::strtoul(data.substr(4, 2).c_str(), nullptr, 16) + 1;
    return 2 + data.size() + 1; // writes echo their data
}

// The mandatory fields the factory leaves empty, so that the walk reaches the last page.
template <typename TForm> void CompleteGprs(TForm& Form) {
    const std::pair<const char*, const char*> mandatory[] = {{"edPIN", "1234"},
                                                             {"edKonto", "12345"},
                                                             {"edRemoteIP1", "10.0.0.1"},
                                                             {"edNazwaAPN1", "apn"},
                                                             {"edUser1IP", "10.0.0.2"}};
    for (const auto& m : mandatory)
        Form.Edit(QLatin1String(m.first))->setText(QLatin1String(m.second));
}

// Session: the simulated device set up; Init: the program's definitions; Ready: the form
// connected and its settings complete before the walk to the last page.
template <typename TForm>
int Run(int argc, char** argv, TStandaloneModel Model, const char* Name, void (*Init)(),
        const std::function<void(TStandaloneSession&)>& Session,
        const std::function<void(TForm&)>& Ready) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    TStandaloneSession session(Model);
    session.Device.SetAccessCode("D4B8");
    session.Device.SetLineSpeed(kBaud);
    if (Session) Session(session);
    Init();
    const QString file = QString::fromStdString((session.Folder / "bench.CEN").string());
    SetConfigFileDialog([file](const TFileDialogRequest&) { return file; });
    TForm form({});
    form.RunCommandLine();
    form.ConnectDirect(TRANSPORT_LOCAL, false);
    if (!form.Connected) {
        std::fprintf(stderr, "no connection to the simulated transmitter\n");
        return 1;
    }
    if (Ready) Ready(form);
    for (int i = 0; i < 20 && form.PageControl->currentWidget() != form.tsFinish; ++i)
        form.bbForwardClick();
    if (form.PageControl->currentWidget() != form.tsFinish) {
        std::fprintf(stderr, "the walk stops on %s\n",
                     qPrintable(form.PageControl->currentWidget()->objectName()));
        return 1;
    }

    const auto wire = [&session] { return sim::WireSeconds(session.Device, ReplyLength, kBaud); };
    session.Device.ClearRecord();
    QElapsedTimer timer;
    timer.start();
    const bool written = form.SendAll();
    const double writeSeconds = timer.nsecsElapsed() / 1e9;
    const double writeWire = wire();

    session.Device.ClearRecord();
    timer.restart();
    const bool read = form.GetAllAction();
    const double readSeconds = timer.nsecsElapsed() / 1e9;
    const double readWire = wire();

    form.Disconnect();
    SetConfigFileDialog({});
    if (!written || !read) {
        std::fprintf(stderr, "transfer failed\n");
        return 1;
    }
    std::printf("%s configuration 0x%04X-0x%04X at %u baud\n", Name, MemoryMap.FirstAddress,
                MemoryMap.LastAddress, kBaud);
    sim::ReportWireRatio("Send all", writeSeconds, writeWire);
    sim::ReportWireRatio("Get all", readSeconds, readWire);
    return 0;
}

} // namespace bench

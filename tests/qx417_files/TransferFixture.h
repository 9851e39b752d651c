#pragma once
// The QX417 editor connected over Memwire5, loaded by path, to the simulated transmitter on a
// pseudo-terminal, with the real transmission window.
#include "FilesFixture.h"

#include "MemAccessSim.h"
#include "TransmitFixture.h"
#include "foundation/CommonTools.h"
#include "qx417/QX417Defs.h"
#include "qx417/QX417Trans.h"
#include "qx417/QX417TransLink.h"

#include <QCoreApplication>

#include <cstdlib>
#include <filesystem>

// The status answer with the arming states of the two partitions.
inline std::string Status(char Arm1, char Arm2) {
    return "1F1F1" + std::string("192.168.001.010") + "356938035643809" + "125" + "1" +
           std::string(14, '0') + "0000" + "0" + "1" + Arm1 + Arm2 + "000" +
           "000000010000000200000003" + std::string(20, 'L') + "K" + std::string(20, 'M') + "N" +
           std::string(20, 'O') + "P" + "12.34.56";
}

inline std::string Hex(const QByteArray& Bytes) {
    return Bytes.toHex().toUpper().toStdString();
}

// The editor with the program's real transmission link: Memwire5 in its protocols folder, the
// COM port links looked for in its folder, the waits on a fake clock, and the log of every
// transmission window that stays up modally recorded.
class RealLink : public FilesFixture {
protected:
    void SetUp() override {
        FilesFixture::SetUp();
        const auto dir = root.path();
        setenv("TOLVERN_APP_DIR", dir.c_str(), 1);
        std::filesystem::create_directory_symlink(testsupport::DistDir() / "Program" / "Protocols",
                                                  dir / "Protocols");
        TransmitModalRunner() = [this](QDialog* Window) {
            if (auto* window = qobject_cast<TModTransmitForm*>(Window))
                modalLogs.append(window->StatusLines());
            return 0;
        };
        TModTransmitForm::ResetBackoff();
        previousLink = SetTransmitLink(&QX417TransmitLink());
    }
    void TearDown() override {
        form.reset();
        CloseTransmitForm();
        TTransmitSession::DeleteFreed();
        TransmitModalRunner() = [](QDialog* Window) { return Window->exec(); };
        unsetenv("TOLVERN_APP_DIR");
        SetTransmitLink(previousLink);
        FilesFixture::TearDown();
    }

    TFakeClock clock;
    QList<QStringList> modalLogs;
    TTransmitLink* previousLink = nullptr;
};

// The real link to the simulated transmitter, in the test's process.
class Transfer : public RealLink {
protected:
    void SetUp() override {
        RealLink::SetUp();
        device.SetAccessCode("D4B8");
        device.SetStatus(Status('0', '0'));
        device.LinkAs(root.path(), 1);
        device.Start();
    }
    void TearDown() override {
        RealLink::TearDown();
        device.Stop();
    }

    // Starts a complete configuration and connects it over the cable library.
    TFDevice& StartConnected() {
        TFDevice& f = Start();
        MakeComplete();
        TConnectionParams params{};
        params.LocalPort = 1;
        f.Connected = f.Connect(PROT_MEMCABLE, false, std::nullopt, params);
        EXPECT_TRUE(f.Connected);
        QCoreApplication::processEvents();
        device.ClearRecord();
        boxes.shown.clear();
        return f;
    }

    // The requests that change the device: memory, clock and restart (not the reads of
    // status, version and memory).
    std::vector<std::string> Writes() const {
        std::vector<std::string> out;
        for (const std::string& r : device.Requests()) {
            const std::string cmd = r.substr(0, 2);
            if (cmd == "00" || cmd == "09" || cmd == "14") out.push_back(r);
        }
        return out;
    }

    sim::TMemAccessSim device;
};

#pragma once
// A QX417 editor on a program folder of its own, with the message boxes scripted and, when
// asked for, the built protocol libraries in its protocols folder.
#include "ScriptedMessages.h"
#include "TestPaths.h"
#include "platform/Tag.h"
#include "qx417/QX417Defs.h"
#include "qx417/QX417Form.h"
#include "qx417/QX417Link.h"
#include "qx417/QX417Main.h"

#include <QCoreApplication>

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

// A transmission link that records what the editor asks of it.
class FakeLink : public TTransmitLink {
public:
    bool Open(const TOpenTransmitRequest& Request) override {
        ++Opens;
        Last = Request;
        Up = OpenResult;
        if (Up && Request.DeviceConfigId) *Request.DeviceConfigId = DeviceId;
        return Up;
    }
    bool Exists() const override { return Up; }
    bool IsConnected() const override { return Up; }
    bool IsLinkAlive() const override { return Up && Alive; }
    void Close() override {
        ++Closes;
        Up = false;
    }
    uint16_t Transport() const override { return TRANSPORT_LOCAL; }
    TDeviceStatusView Status() const override { return StatusView; }
    void FinishSession() override {}
    void ShowSessionWindow() override {}

    int Opens = 0;
    int Closes = 0;
    bool OpenResult = false;
    bool Up = false;
    bool Alive = true;
    QString DeviceId = QStringLiteral("+20261221120000000  ");
    TOpenTransmitRequest Last;
    TDeviceStatusView StatusView;
};

class FrameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        InitQX417Program(QString::fromStdString(root.path().string()));
        SetDumpFileName(QString::fromStdString((root / "Buf.txt").string()));
        previousLink = SetTransmitLink(&link);
    }
    void TearDown() override {
        form.reset();
        SetTransmitLink(previousLink);
    }

    // The protocols folder of the program holds the built libraries.
    void WithProtocolLibraries() {
        std::filesystem::create_directory_symlink(testsupport::DistDir() / "Program" / "Protocols",
                                                  root / "Protocols");
    }

    // Creates the editor and shows it, which runs the command line.
    TFDevice& Start(const QStringList& Params = {}) {
        form = std::make_unique<TFDevice>(Params);
        form->show();
        return *form;
    }

    template <class T> T* Find(const QString& Name) const {
        return qobject_cast<T*>(form->Control(Name));
    }

    QString RootPath(const std::string& Name) const {
        return QString::fromStdString((root / Name).string());
    }

    testsupport::TempDir root;
    ScriptedMessages boxes;
    FakeLink link;
    TTransmitLink* previousLink = nullptr;
    std::unique_ptr<TFDevice> form;
};

#pragma once
// A panel library in DevLibHost with the panel protocol library of the run tree and the
// simulated panel (device type Type, the model's operation table as its device model) as COM1,
// in a temporary application folder; its files and the requests the panel received.
#include "LibraryHostFixture.h"
#include "PanelSim.h"
#include "devlib/PTolvDefs.h"

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

using testsupport::Matching;

class TPanelHostFixture : public TLibraryHostFixture {
protected:
    TPanelHostFixture(uint8_t Type, std::span<const PTolv::TCommOpRec> Ops) {
        SetPanel(Type, Ops);
        Sim.LinkAs(App.path(), 1);
        Sim.Start();
    }
    // The host goes before the panel.
    ~TPanelHostFixture() override { host_.reset(); }

    // The panel answers as device type Type (version 1.2.3) with the operations Ops.
    void SetPanel(uint8_t Type, std::span<const PTolv::TCommOpRec> Ops) {
        Sim.SetVersion(Type, 1, 2, 3);
        Sim.SetOperations(Ops.data(), Ops.size());
    }

    // Value typed into Edit, then a whole read that the panel refuses for its access code Code:
    // the error box, Edit keeps Value and the configuration stays modified.
    void ExpectRefusedRead(testsupport::TDevLibHost& Host, const QString& Edit,
                           const QString& Value, const std::string& Code) {
        Host.Ok("Type " + Edit + ' ' + Value);
        Sim.SetAccessCode(Code);
        Host.Ok("Modal Click rbAll;Click OK");
        Host.Ok("Modal Click OK");
        const testsupport::TDevLibReply read = Host.Run("GetAll");
        EXPECT_EQ(read.Result, "ok 0");
        EXPECT_TRUE(read.Events.contains(QString::fromUtf8(
            "box Błąd: Nie wszystkie dane zostały poprawnie odczytane z centralki.")))
            << read.Events.join('\n').toStdString();
        EXPECT_EQ(Host.Text(Edit), Value);
        EXPECT_EQ(Host.Value("GetDataChanged"), "1");
    }

    // A recorded request (length, code, command, data, sum): its command byte, access code and
    // data.
    struct TRequest {
        uint8_t Command;
        std::string Code;
        std::string Data;
    };
    // The requests since the last call.
    std::vector<TRequest> Requests() {
        std::vector<TRequest> r;
        for (const std::string& q : Sim.Requests())
            if (q.size() >= 7)
                r.push_back(
                    {static_cast<uint8_t>(q[5]), q.substr(1, 4), q.substr(6, q.size() - 7)});
        Sim.ClearRecord();
        return r;
    }
    // The commands in order, each run of one command as "<hex>x<count>" beyond one:
    // "9C 63 41 33x9 ...".
    static std::string Runs(const std::vector<TRequest>& Requests) {
        std::string text;
        for (size_t i = 0; i < Requests.size();) {
            size_t j = i;
            while (j < Requests.size() && Requests[j].Command == Requests[i].Command)
                ++j;
            char part[16];
            std::snprintf(part, sizeof part, "%02X", Requests[i].Command);
            text += (text.empty() ? "" : " ") + std::string(part);
            if (j - i > 1) text += "x" + std::to_string(j - i);
            i = j;
        }
        return text;
    }

    sim::TPanelSim Sim;
};

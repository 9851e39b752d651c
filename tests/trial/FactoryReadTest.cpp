// Trying the QX417 program without a device, as the README tells a user to: MemSim started as
// its own process on the program's folder, the editor connecting locally through Memwire5 and
// reading the whole configuration of the factory-fresh transmitter.
#include "SimProcess.h"
#include "TransferFixture.h"

#include "foundation/ModConsts.h"
#include "qx417/QX417Defs.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>

#include <memory>

namespace {

class FactoryRead : public RealLink {
protected:
    void TearDown() override {
        RealLink::TearDown();
        simulator.reset();
    }

    // MemSim with these options, linked as COM1 of the program's folder.
    void StartSimulator(QStringList Options) {
        Options << Path(QString()) << QStringLiteral("1");
        simulator = std::make_unique<TSimProcess>(QStringLiteral("MemSim"), Options);
        const QString line = simulator->FirstLine();
        ASSERT_TRUE(line.contains(QLatin1String("linked as"))) << simulator->Errors().toStdString();
    }

    // A few values of the configuration changed by the user, not yet saved.
    void Edit() {
        QStringList list;
        form->SaveFormToList(list);
        SetValueStr(list, QStringLiteral("edCzasWyj1"), QStringLiteral("55"));
        SetValueStr(list, QStringLiteral("edWeOpis_1"), QStringLiteral("Drzwi wejściowe"));
        SetValueStr(list, QStringLiteral("edKonto1"), QStringLiteral("4321"));
        form->LoadConfigList(&list);
        form->SetModified(true);
        QCoreApplication::processEvents();
    }

    // The values of the data rows the editor holds.
    QStringList DataValues() const {
        QStringList list, values;
        form->SaveFormToList(list);
        for (const TDataRec& r : QX417DataRecs())
            values << r.Name + QLatin1Char('=') +
                          GetValueStr(list, r.Name, QStringLiteral("<none>"));
        return values;
    }
    QString AccessCode() const { return Find<QLineEdit>(QStringLiteral("edKodDostepu"))->text(); }

    std::unique_ptr<TSimProcess> simulator;
};

TEST_F(FactoryRead, ReadsTheDefaultConfigurationOfTheProgram) {
    StartSimulator({});
    Start();
    const QStringList factory = DataValues();
    Edit();
    ASSERT_NE(DataValues(), factory);

    form->acLocalConnect->trigger();
    ASSERT_TRUE(form->Connected) << modalLogs.value(0).join('\n').toStdString();
    ASSERT_TRUE(form->acGetAll->isEnabled());
    boxes.Answer(idYes); // the changes are discarded
    form->acGetAll->trigger();
    QCoreApplication::processEvents();

    EXPECT_TRUE(modalLogs.isEmpty()) << modalLogs.value(0).join('\n').toStdString();
    EXPECT_EQ(boxes.Texts(), QStringList{"Dane zostały zmienione.\rCzy chcesz porzucić zmiany?"});
    EXPECT_FALSE(form->Modified);
    // Two default values have no stored form of their own, and the program's codecs read back
    // what they wrote for them: 0 in a word-minus-1 field as 65536, an empty hex block as zeros.
    QStringList expected = factory;
    for (QString& line : expected) {
        if (line.startsWith(QLatin1String("vLLNaruszenie_")) && line.endsWith(QLatin1String("=0")))
            line.replace(QLatin1String("=0"), QLatin1String("=65536"));
        if (line == QLatin1String("edCipherKey=")) line += QString(32, QLatin1Char('0'));
    }
    const QStringList read = DataValues();
    ASSERT_EQ(read.size(), expected.size());
    for (qsizetype i = 0; i < read.size(); ++i)
        EXPECT_EQ(read[i].toStdString(), expected[i].toStdString());
    EXPECT_EQ(AccessCode(), GetValueStr(FactoryValues, QStringLiteral("CACode"), {}));
    // The read's debug line holds the whole range, from address 0 to the last.
    QFile dump(Path(QStringLiteral("Buf.txt")));
    ASSERT_TRUE(dump.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = dump.readAll().split('\n');
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[lines.size() - 2].trimmed().size(), 2 * (MemoryMap.LastAddress + 1));
    EXPECT_TRUE(IsLinkAlive());
}

TEST_F(FactoryRead, AnotherAccessCodeConnectsNotAndChangesNothing) {
    StartSimulator({QStringLiteral("--code"), QStringLiteral("1234")});
    Start();
    Edit();
    const QStringList before = DataValues();

    form->acLocalConnect->trigger();
    QCoreApplication::processEvents();

    EXPECT_FALSE(form->Connected);
    ASSERT_EQ(modalLogs.size(), 1);
    EXPECT_EQ(modalLogs[0].last(), QStringLiteral("Odczyt wersji: Błędny kod dostępu"));
    EXPECT_FALSE(form->acGetAll->isEnabled());
    form->acGetAll->trigger();
    EXPECT_EQ(DataValues(), before);
    EXPECT_TRUE(form->Modified);
    EXPECT_TRUE(boxes.shown.isEmpty());
}

} // namespace

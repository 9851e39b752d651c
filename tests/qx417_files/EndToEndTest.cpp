// A whole working session with the QX417 editor: a new configuration is completed and edited
// on every page through its controls, saved, reopened, sent to the simulated transmitter and
// read back into a fresh editor state.
#include "TransferFixture.h"

#include "foundation/LSBNum.h"
#include "platform/IPAddressEdit.h"
#include "platform/SpinEdit.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

namespace {

// Answers the number list the next time it opens: Number is typed into the first row (or
// found there) and chosen, and the list is closed with OK.
void ChooseNumber(const QString& Number) {
    QTimer::singleShot(0, [Number] {
        auto* list = qobject_cast<TLSBNum*>(QApplication::activeModalWidget());
        ASSERT_NE(list, nullptr);
        if (list->RowCount() == 0) {
            ASSERT_TRUE(list->AppendRow());
        }
        ASSERT_TRUE(list->GoToRow(0));
        TLSBNum::TRow& row = list->Row(0);
        if (row.edNumer->text() != Number) {
            row.edNumer->clear();
            QTest::keyClicks(row.edNumer, Number);
        }
        if (!row.cbWybrany->isChecked()) row.cbWybrany->click();
        list->bbOKClick();
        if (list->isVisible()) {
            ADD_FAILURE() << "the number list refused to close";
            list->reject();
        }
    });
}

// "name: before -> after" for every name whose value differs.
QStringList Differences(const QStringList& A, const QStringList& B) {
    QStringList out;
    for (const QStringList* list : {&A, &B})
        for (const QString& line : *list) {
            const QString name = NameOfLine(line);
            const QString before = GetValueStr(A, name, QStringLiteral("<none>"));
            const QString after = GetValueStr(B, name, QStringLiteral("<none>"));
            const QString d = name + QStringLiteral(": ") + before + QStringLiteral(" -> ") + after;
            if (before != after && !out.contains(d)) out.append(d);
        }
    return out;
}

class EndToEnd : public Transfer {
protected:
    void ConnectCable() const {
        TConnectionParams params{};
        params.LocalPort = 1;
        form->Connected = form->Connect(PROT_MEMCABLE, false, std::nullopt, params);
        ASSERT_TRUE(form->Connected);
        QCoreApplication::processEvents();
    }
    QStringList Editor() const {
        QStringList list;
        form->SaveFormToList(list);
        return list;
    }
    // Types Text over the whole field; a fixed-length code is typed over from its start.
    void SetText(const char* Name, const QString& Text, bool FixedLength = false) const {
        QLineEdit* edit = Find<QLineEdit>(QLatin1String(Name));
        ASSERT_NE(edit, nullptr) << Name;
        ASSERT_TRUE(edit->isEnabled()) << Name;
        edit->setFocus();
        if (FixedLength)
            QTest::keyClick(edit, Qt::Key_Home);
        else
            edit->selectAll();
        QTest::keyClicks(edit, Text);
        ASSERT_EQ(edit->text(), Text) << Name;
    }
    void Choose(const char* Name, int64_t Value) const {
        auto* combo = Find<QComboBox>(QLatin1String(Name));
        const int i = combo->findData(QVariant::fromValue<qlonglong>(Value));
        ASSERT_GE(i, 0) << Name << " has no " << Value;
        combo->setCurrentIndex(i);
    }
    // Every enabled number button of the settings page gets the one phone number.
    void AssignSettingsNumbers(const QString& Number) const {
        for (const char* name : {"bbTest", "bbZdalny1", "bbZdalny2", "bbOdsylanieSMS1",
                                 "bbOdsylanieSMS2", "bbNasluch", "bbRetransmSMS"}) {
            auto* button = Find<QPushButton>(QLatin1String(name));
            if (!button || !button->isEnabled()) continue;
            ChooseNumber(Number);
            button->click();
        }
    }
};

TEST_F(EndToEnd, EditedConfigurationSurvivesFileAndDevice) {
    TFDevice& f = Start();
    ConnectCable();
    EXPECT_FALSE(f.Modified);

    // The mandatory fields, as an installer fills them in.
    f.SelectPage(f.tsParams);
    Find<TIPAddressEdit>("edRemoteIP1")->SetAddress(0x0A010203);
    Find<TIPAddressEdit>("edUser1IP")->SetAddress(0x0A010204);
    SetText("edNazwaAPN1", "apn.test");
    SetText("edKonto1", "1234");
    SetText("edPIN", "1111", true);
    SetText("edSMSCenter", "+48601000310");
    f.SelectPage(f.tsSettings);
    AssignSettingsNumbers(QStringLiteral("+48600100200"));
    EXPECT_TRUE(f.ValidateAllPages()) << boxes.Texts().join('|').toStdString();
    EXPECT_TRUE(f.Modified);

    // One field on every page that has fields.
    f.SelectPage(f.tsMode);
    Find<QPlainTextEdit>("edOpis")->setPlainText(QStringLiteral("Sklep przy ul. Polnej"));
    f.SelectPage(f.tsParams);
    SetText("edNazwaPartycji1", "Sklep");
    f.SelectPage(f.tsWe);
    SetText("edWeOpis_2", "Okno zaplecze");
    Choose("cmWyRo_1", 2);
    f.SelectPage(f.tsReactions);
    Find<TSpinEdit>("edOpoznRap")->SetValue(40);
    f.SelectPage(f.tsKeyboards);
    SetText("edKbKod_5", "2468", true);
    SetText("edKodOpis_5", "Anna");
    f.SelectPage(f.tsHarmonogram);
    Find<QCheckBox>("cbUzbPart1_3")->click();
    Find<TSpinEdit>("edUzbPart1H_3")->SetValue(21);
    f.SelectPage(f.tsSettings);
    Find<TSpinEdit>("edMaxSMSWe")->SetValue(7);
    boxes.shown.clear();
    ASSERT_TRUE(f.ValidateAllPages()) << boxes.Texts().join('|').toStdString();
    const QStringList edited = Editor();

    // Saved, a new configuration started, and the file opened again.
    const QString file = Path("sesja.CEN");
    chosenFiles.push_back(file);
    f.acSaveAs->trigger();
    ASSERT_EQ(f.FileName, file);
    EXPECT_FALSE(f.Modified);
    f.acFileNew->trigger();
    ASSERT_TRUE(Find<QLineEdit>("edNazwaPartycji1")->text().isEmpty());
    chosenFiles.push_back(file);
    f.acFileOpen->trigger();
    ASSERT_EQ(f.FileName, file);
    EXPECT_EQ(Differences(edited, Editor()).join('\n').toStdString(), "");
    EXPECT_EQ(Find<QPlainTextEdit>("edOpis")->toPlainText(),
              QStringLiteral("Sklep przy ul. Polnej"));
    EXPECT_FALSE(f.Modified);
    EXPECT_TRUE(f.Complete);

    // Sent to the transmitter.
    device.ClearRecord();
    boxes.shown.clear();
    chosenFiles.push_back(Path("wyslany.CEN")); // the program saves before it programs
    f.acSendAll->trigger();
    EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.Texts().join('|').toStdString();
    ASSERT_FALSE(Writes().empty());
    const QString sentId = ConfigId();
    ASSERT_TRUE(sentId.startsWith(QLatin1Char('+')));
    EXPECT_EQ(device.ReadMemory(MemoryMap.ConfigIdAddress, 20), sentId.toStdString());

    // A new configuration, then everything read back from the transmitter.
    f.acFileNew->trigger();
    ASSERT_TRUE(Find<QLineEdit>("edKbKod_5")->text() != QStringLiteral("2468"));
    boxes.shown.clear();
    f.acGetAll->trigger();
    EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.Texts().join('|').toStdString();
    EXPECT_EQ(f.DeviceConfigId.toStdString(), sentId.toStdString());
    EXPECT_EQ(ConfigId().toStdString(), sentId.toStdString());
    EXPECT_TRUE(f.Complete);
    EXPECT_FALSE(f.Modified);
    // The codecs of the device image change these values: an empty cipher key reads back as
    // zeros, and a stored 0 of a count kept as "value minus one" in a word as 65536.
    QStringList codecChanges = {QStringLiteral("edCipherKey:  -> ") +
                                QString(32, QLatin1Char('0'))};
    for (int n = 1; n <= 14; ++n)
        codecChanges.append(QStringLiteral("vLLNaruszenie_%1: 0 -> 65536").arg(n));
    EXPECT_EQ(Differences(edited, Editor()).join('\n').toStdString(),
              codecChanges.join('\n').toStdString());
}

} // namespace

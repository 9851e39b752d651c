#include "FilesFixture.h"

#include "foundation/CommonTools.h"
#include "foundation/ConfigFiles.h"
#include "platform/IPAddressEdit.h"
#include "platform/RadioGroup.h"
#include "qx417/QX417Defs.h"
#include "qx417/QX417Main.h"

#include <QCoreApplication>

void FilesFixture::SetUp() {
    InitQX417Program(QString::fromStdString(root.path().string()));
    SetDumpFileName(Path(QStringLiteral("Buf.txt")));
    previousDialog = SetConfigFileDialog([this](const TFileDialogRequest& Request) {
        dialogs.append(Request);
        if (chosenFiles.empty()) return QString();
        const QString file = chosenFiles.front();
        chosenFiles.pop_front();
        return file;
    });
}

void FilesFixture::TearDown() {
    form.reset();
    SetConfigFileDialog(std::move(previousDialog));
    SetDumpFileName(QString());
}

TFDevice& FilesFixture::Start(const QStringList& Params) {
    form = std::make_unique<TFDevice>(Params);
    form->show();
    QCoreApplication::processEvents();
    return *form;
}

void FilesFixture::MakeComplete() {
    QStringList list;
    form->SaveFormToList(list);
    const char* const values[][2] = {
        {"edRemoteIP1", "167838211"},  {"edUser1IP", "167838212"},  {"edNazwaAPN1", "apn.test"},
        {"edKonto1", "1234"},          {"edPIN", "1111"},           {"edSMSCenter", "+48601000310"},
        {"edStacja1", "+48600100200"}, {"vUprawnieniaSB1", "FFFF"}, {"edSBKod8", "1234"}};
    for (const auto& v : values)
        SetValueStr(list, QLatin1String(v[0]), QLatin1String(v[1]));
    // Phone number 1 serves every list.
    for (int j = 0; j < 67; ++j) {
        SetValueStr(list, QStringLiteral("vMonitoring%1").arg(j), QStringLiteral("01000000000000"));
        SetValueStr(list, QStringLiteral("vClient%1").arg(j), QStringLiteral("01000000000000"));
    }
    // The hidden 31st event has no list of its own: its pages keep its button off.
    form->Ctl(QStringLiteral("bbEvCln_31"))->setEnabled(false);
    form->LoadConfigList(&list);
}

QString FilesFixture::Path(const QString& Name) const {
    return QString::fromStdString(root.path().string()) + QLatin1Char('/') + Name;
}

void FilesFixture::WriteConfigFile(const QString& File, QStringList Lines) const {
    ASSERT_TRUE(SaveConfigFile(File, Lines));
}

QStringList FilesFixture::ReadConfigFile(const QString& File) const {
    QStringList lines;
    LoadConfigLines(File, lines);
    return lines;
}

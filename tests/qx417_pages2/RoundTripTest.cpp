// Configuration files through the editor: what the editor saved, it opens and saves back to
// the same content, also after every editable field of the output, event, keypad, schedule
// and settings pages was changed.
#include "Pages2Fixture.h"

#include "foundation/ModTools.h"
#include "platform/Components.h"
#include "platform/MaskEdit.h"
#include "platform/Tag.h"
#include "qx417/QX417Defs.h"

#include <QStackedWidget>
#include <QTabWidget>
#include <algorithm>

namespace {

using RoundTrip = Pages2Fixture;

// The lines of a saved configuration file.
QStringList Lines(const QString& File) {
    QStringList list;
    EXPECT_TRUE(LoadConfigFile(File, list)) << File.toStdString();
    return list;
}

// Saves to First, opens it, saves to Second: both files hold the same lines.
void ExpectSameAfterReopen(TFDevice& Form, const QString& First, const QString& Second) {
    ASSERT_TRUE(Form.SaveConfig(First, true));
    ASSERT_TRUE(Form.OpenConfig(First));
    EXPECT_FALSE(Form.Modified);
    ASSERT_TRUE(Form.SaveConfig(Second, true));
    const QStringList a = Lines(First);
    const QStringList b = Lines(Second);
    for (const QString& line : a)
        EXPECT_TRUE(b.contains(line)) << "lost: " << line.toStdString();
    for (const QString& line : b)
        EXPECT_TRUE(a.contains(line)) << "new: " << line.toStdString();
    // The order of the lines follows the order of the controls, which the shown page changes.
    QStringList sortedA = a, sortedB = b;
    sortedA.sort();
    sortedB.sort();
    EXPECT_EQ(sortedA, sortedB);
}

TEST_F(RoundTrip, TheDefaultConfigurationSavesBackUnchanged) {
    ExpectSameAfterReopen(*form, RootPath("default.cfg"), RootPath("again.cfg"));
}

// Shown to the user: neither it nor a panel holding it on Page is hidden.
// A sheet of a tab control counts when its tab is shown.
bool ShownOnPage(const QWidget* W, const QWidget* Page) {
    for (const QWidget* w = W; w && w != Page; w = w->parentWidget()) {
        const auto* stack = qobject_cast<const QStackedWidget*>(w->parentWidget());
        const auto* tabs = stack ? qobject_cast<const QTabWidget*>(stack->parentWidget()) : nullptr;
        if (tabs && !tabs->isTabVisible(tabs->indexOf(const_cast<QWidget*>(w)))) return false;
        if (w->isHidden() && !stack) return false;
    }
    return true;
}

// Every enabled, shown data control of Page takes another value as the user would give it.
void ChangeEveryField(TFDevice& Form, QWidget* Page, int Seed) {
    int n = Seed;
    for (QWidget* w : FormComponents(&Form)) {
        if (!IsInside(w, Page) || !w->isEnabled() || !ShownOnPage(w, Page)) continue;
        if (!(GetTag(w) & tfAddressMask)) continue; // not a data control
        ++n;
        if (auto* box = qobject_cast<QCheckBox*>(w)) {
            box->click();
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            if (combo->count() > 1)
                combo->setCurrentIndex((combo->currentIndex() + 1) % combo->count());
        } else if (auto* spin = qobject_cast<TSpinEdit*>(w)) {
            const double min = spin->MinValue(), max = spin->MaxValue();
            spin->SetValue(spin->Value() < max ? spin->Value() + 1 : min);
        } else if (auto* mask = qobject_cast<TMaskEdit*>(w)) {
            mask->setText(QStringLiteral("01:%1:03").arg(n % 60, 2, 10, QLatin1Char('0')));
        } else if (auto* edit = qobject_cast<QLineEdit*>(w); edit && !edit->isReadOnly()) {
            if (w->objectName().startsWith(QLatin1String("edKbKod_")))
                edit->setText(QString::number(2000 + n));
            else
                edit->setText(QStringLiteral("A%1").arg(n));
        }
    }
}

QWidget* TFDevice::*const ThesePages[] = {&TFDevice::tsWe, &TFDevice::tsReactions,
                                          &TFDevice::tsKeyboards, &TFDevice::tsHarmonogram,
                                          &TFDevice::tsSettings};

// Edits every field of the output, event, keypad, schedule and settings pages.
void EditThesePages(TFDevice& Form) {
    for (auto page : ThesePages)
        ChangeEveryField(Form, Form.*page, 0);
    // Every list the edits opened gets a number, as the page check asks.
    PhoneBook[0].Number = QStringLiteral("600700800");
    for (QWidget* w : FormComponents(&Form)) {
        auto* numbers = qobject_cast<QLineEdit*>(w);
        if (!numbers || !numbers->isReadOnly() || !(GetTag(w) & tfSelfHandled) ||
            !numbers->isEnabled() || !ShownOnPage(numbers, &Form))
            continue;
        const int list = GetTag(w) & 0xFF;
        const QString name = w->objectName();
        const bool user = name.startsWith(QLatin1String("edSBClnNum")) ||
                          name.startsWith(QLatin1String("edEvSBCLn"), Qt::CaseInsensitive);
        const bool rights = name.startsWith(QLatin1String("edWyNum")) ||
                            name.startsWith(QLatin1String("edSBNumZdalny")) ||
                            name.startsWith(QLatin1String("edSBNumNasluch")) ||
                            name.startsWith(QLatin1String("edSBNumRetransmSMS")) ||
                            name.startsWith(QLatin1String("edSBNumOdsylanieSMS")) ||
                            name.startsWith(QLatin1String("edSBNumDownloading"));
        (user     ? PhoneBook[0].UserSet
         : rights ? PhoneBook[0].RightsSet
                  : PhoneBook[0].MonitoringSet)
            .SetFlag(list);
    }
    Form.RefreshListPhones();
}

TEST_F(RoundTrip, EveryEditedFieldOfThesePagesSavesBackUnchanged) {
    EditThesePages(*form);
    ASSERT_TRUE(form->Modified);
    ExpectSameAfterReopen(*form, RootPath("edited.cfg"), RootPath("edited-again.cfg"));
    // The edits reached the file.
    const QStringList saved = Lines(RootPath("edited.cfg"));
    EXPECT_NE(GetValueStr(saved, QStringLiteral("edMaxSMSWe"), QString()), QStringLiteral("30"));
    EXPECT_NE(GetValueStr(saved, QStringLiteral("edEvSMS_25"), QString()), QStringLiteral("EC"));
}

// A decoded value as the editor stores it: without the padding of its field, numbers in
// decimal.
std::string Normal(QString Value) {
    Value.remove(QChar(0));
    bool number = false;
    const qlonglong n = Value.toLongLong(&number);
    return (number ? QString::number(n) : Value).toStdString();
}

// Sending writes the image of the configuration, reading decodes it into the editor again.
TEST_F(RoundTrip, EditedPagesComeBackFromTheDeviceImage) {
    EditThesePages(*form);
    QStringList sent;
    ASSERT_TRUE(form->BuildConfigList(sent));
    QString image;
    ListToImage(sent, image);
    QStringList read;
    ImageToList(read, image);
    form->LoadConfigList(&read);
    QStringList again;
    ASSERT_TRUE(form->BuildConfigList(again));
    // The editor shows what was read (the codecs may have changed a value on the way).
    int same = 0, compared = 0;
    for (const QString& line : read) {
        const QString name = line.section(QLatin1Char('='), 0, 0);
        const QString value = line.section(QLatin1Char('='), 1);
        QWidget* control = form->Control(name);
        if (!control || !std::any_of(std::begin(ThesePages), std::end(ThesePages), [&](auto Page) {
                return IsInside(control, form.get()->*Page);
            }))
            continue;
        ++compared;
        EXPECT_EQ(Normal(GetValueStr(again, name, QString())), Normal(value)) << name.toStdString();
        same += Normal(GetValueStr(sent, name, QString())) == Normal(value);
    }
    EXPECT_GT(compared, 500);
    EXPECT_GT(same, compared * 9 / 10);
}

// Defaults outside their spins' ranges are kept by a load and saved as loaded.
TEST_F(RoundTrip, LoadedValuesOutsideASpinsRangeAreKept) {
    ASSERT_TRUE(form->SaveConfig(RootPath("default.cfg"), true));
    const QStringList saved = Lines(RootPath("default.cfg"));
    for (const char* name : {"vLLNaruszenie_1", "edMaksCzasPol", "edCzasPotw1"})
        EXPECT_EQ(GetValueStr(saved, QLatin1String(name), QString()),
                  GetDefaultValue(QLatin1String(name), QStringLiteral("0")))
            << name;
    // The user's edit gives the spin its range back.
    TSpinEdit* spin = Spin("edMaksCzasPol");
    spin->SetValue(300);
    spin->BeforeExit();
    EXPECT_EQ(spin->Value(), 255);
}

} // namespace

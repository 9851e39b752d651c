#pragma once
// An editor with the default configuration, and the user's gestures on its controls: a click
// runs the handlers as a click does, a choice is made as the user makes it.
#include "FrameFixture.h"

#include "foundation/CommonTools.h"
#include "foundation/ConfigFiles.h"
#include "foundation/ModTools.h"
#include "platform/RadioGroup.h"
#include "platform/SpinEdit.h"
#include "qx417/QX417Defs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

class Pages2Fixture : public FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        Start({});
    }

    QWidget* W(const QString& Name) const {
        QWidget* w = form->Control(Name);
        EXPECT_NE(w, nullptr) << Name.toStdString();
        return w;
    }
    QCheckBox* Box(const QString& Name) const { return qobject_cast<QCheckBox*>(W(Name)); }
    QComboBox* Combo(const QString& Name) const { return qobject_cast<QComboBox*>(W(Name)); }
    QLineEdit* Edit(const QString& Name) const { return qobject_cast<QLineEdit*>(W(Name)); }
    TSpinEdit* Spin(const QString& Name) const { return qobject_cast<TSpinEdit*>(W(Name)); }

    // The user picks the item of Value.
    void Choose(const QString& Name, int64_t Value) const {
        QComboBox* combo = Combo(Name);
        const int i = combo->findData(QVariant::fromValue<qlonglong>(Value));
        ASSERT_GE(i, 0) << Name.toStdString() << " offers no " << Value;
        combo->setCurrentIndex(i);
    }
    int Chosen(const QString& Name) const {
        int64_t v = -1;
        return GetComboObject(Combo(Name), v) ? static_cast<int>(v) : -1;
    }
    // The user clicks a check box: it toggles and its click handlers run.
    void Click(const QString& Name) const { Box(Name)->click(); }
    void SetChecked(const QString& Name, bool On) const {
        if (Box(Name)->isChecked() != On) Click(Name);
    }
    // Shown by the rules: not hidden itself.
    bool Shown(const QString& Name) const { return !W(Name)->isHidden(); }
    bool Enabled(const QString& Name) const { return W(Name)->isEnabled(); }
    bool Checked(const QString& Name) const { return Box(Name)->isChecked(); }

    // The user picks the item Index of a radio group.
    void Pick(const QString& Name, int Index) const {
        qobject_cast<TRadioGroup*>(W(Name))->Button(Index)->click();
    }
    void Partitions(int Count) const { Pick(QStringLiteral("vLiczbaStref"), Count - 1); }
    void TransmitterMode() const {
        Pick(QStringLiteral("rgMode"), 0);
        form->ApplyWorkMode();
    }

    static QString N(const char* Key, int Number) {
        return QLatin1String(Key) + QString::number(Number);
    }
};

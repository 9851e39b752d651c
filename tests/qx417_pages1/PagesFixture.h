#pragma once
// The editor with a configuration loaded the way a file load does it, and small accessors of
// its controls.
#include "FrameFixture.h"

#include "foundation/CommonTools.h"
#include "foundation/ModConsts.h"
#include "foundation/ModTools.h"
#include "foundation/TFlagCollection.h"
#include "platform/RadioGroup.h"
#include "qx417/QX417Defs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>

#include <map>

using TChanges = std::vector<std::pair<QString, QString>>;

// A phone-book entry as a configuration file stores it.
struct TBookEntry {
    int Entry; // 1 to 50
    QString Number;
    QString Description = {};
    std::vector<int> Monitoring = {}; // list indexes of set 0
    std::vector<int> Rights = {};     // list indexes of set 2
};

// Adds the lines of Book to Changes.
inline void AddBook(TChanges& Changes, const std::vector<TBookEntry>& Book) {
    std::map<int, TFlagCollection> lists;
    for (const TBookEntry& b : Book) {
        const QString e = QString::number(b.Entry);
        Changes.emplace_back(QStringLiteral("edStacja") + e, b.Number);
        Changes.emplace_back(QStringLiteral("edSBNazwa") + e, b.Description);
        TFlagCollection rights(16);
        for (int r : b.Rights)
            rights.SetFlag(r);
        Changes.emplace_back(QStringLiteral("vUprawnieniaSB") + e, rights.GetHex());
        for (int m : b.Monitoring)
            lists.try_emplace(m, PhoneBookSize).first->second.SetFlag(b.Entry - 1);
    }
    for (const auto& [list, entries] : lists)
        Changes.emplace_back(QStringLiteral("vMonitoring") + QString::number(list),
                             entries.GetHex());
}

class PagesFixture : public FrameFixture {
protected:
    // The factory configuration with Changes applied, loaded into a started editor as a file
    // load does it.
    TFDevice& Load(const TChanges& Changes = {}) {
        if (!form) Start({});
        QStringList list = FactoryValues;
        for (const auto& [name, value] : Changes)
            list.prepend(name + QLatin1Char('=') + value);
        form->Modified = false; // as after the start-up defaults
        ClearChangedPackets();
        form->LoadConfigList(&list);
        return *form;
    }

    QStringList Saved() const {
        QStringList list;
        SaveControls(form.get(), list);
        return list;
    }

    QWidget* W(const QString& Name) const { return form->Control(Name); }
    QCheckBox* Box(const QString& Name) const { return Find<QCheckBox>(Name); }
    QComboBox* Combo(const QString& Name) const { return Find<QComboBox>(Name); }
    QLineEdit* Edit(const QString& Name) const { return Find<QLineEdit>(Name); }
    // Shown unless the rules hid it (the page itself need not be the visible one).
    bool Shown(const QString& Name) const { return !W(Name)->isHidden(); }

    int64_t Value(const QString& Combo) const {
        int64_t v = -1;
        GetComboObject(this->Combo(Combo), v);
        return v;
    }
    QList<int64_t> Values(const QString& Combo) const {
        QList<int64_t> values;
        for (int i = 0; i < this->Combo(Combo)->count(); ++i)
            values.append(ComboObject(this->Combo(Combo), i));
        return values;
    }
    // A user's choice: the item with Value selected, its handlers run.
    void Choose(const QString& Combo, int64_t Value) const {
        QComboBox* c = this->Combo(Combo);
        const int i = c->findData(QVariant::fromValue<qlonglong>(Value));
        ASSERT_GE(i, 0) << Combo.toStdString() << " has no " << Value;
        c->setCurrentIndex(i);
    }
    void Click(const QString& Name) const { Box(Name)->click(); }
    // Types Text into Edit key by key, as the keyboard delivers it.
    static void Type(QLineEdit* Edit, const QString& Text) {
        for (const QChar c : Text) {
            const int key = c.unicode() < 128 ? c.toUpper().unicode() : int(Qt::Key_unknown);
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(Edit, &press);
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(Edit, &release);
        }
    }

    QStringList VisibleTabs() const {
        QStringList tabs;
        for (int i = 0; i < form->TabBar->count(); ++i)
            if (form->TabBar->isTabVisible(i)) tabs.append(form->TabBar->tabText(i));
        return tabs;
    }
};

inline QString In(const char* Key, int N) {
    return QLatin1String(Key) + QLatin1Char('_') + QString::number(N);
}

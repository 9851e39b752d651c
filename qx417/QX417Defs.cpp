/*
 * Supplies the fixed data of the QX417 device and installs it into the variables and dialect
 * settings that shared code reads. The dialect is set while the program loads; InitQX417Defs sets
 * it again and fills the shared tables, on its first call only. The default configuration is
 * generated rather than stored as text: QX417DefaultConfigText walks the QX417 table in address
 * order and finds each row's value by name, falling back to a value chosen by kind.
 */
#include "QX417Defs.h"

#include "foundation/ModConsts.h"

#include <QHash>

// clang-format off
const TDeviceRecord QX417Device = {
    41, {6, "QX-417"}, 0,
    CAP_CLOCK | CAP_EVENTS | CAP_REMOTE_HOST | CAP_TCP_CHOICE | CAP_CIPHER, // 0x3E
    0xE0, // memory access over cable 0x20, over network 0x40, and 0x80
    0,
};

// The first three agree with the table's families: inputs such as cmWeRo_ run to 14, outputs such
// as cmWyRo_ to 4 and phone-book rows such as edStacja to 50.
const RDeviceCounts QX417Counts = {14, 4, 50, 0, 0x4C};

// The last address is also the end of the last table row: edKodOpis_20 begins at 0x1DEF and its 20
// bytes reach 0x1E02.
const RMemoryMap QX417MemoryMapDefs = {
    29,     // EventSize
    8,      // EventsPerBlock
    2000,   // EventCapacity
    450,    // BlockSize
    0x0000, // AccessCodeAddress
    0x3F6C, // ConfigIdAddress
    20,     // ConfigIdLength
    0x0004, // FirstAddress
    0x1E02, // LastAddress
    nullptr, nullptr, // EventTextFunc: installed by the editor
    {4, 3, 5, 6, 2, 1, 7}, // GetTime, SetTime, GetEvCnt, GetEvent, Get, Set, GetStatus
    nullptr, // the standalone programs' event text
};

// Order matters: the seven numbers in QX417MemoryMapDefs are positions in this array counted from
// 0, so 4 picks GetTime, 3 SetTime and 2 Get. Inserting or moving a line means renumbering them
// there. GetVer at 0 and Restart at 8 are not named by that list.
const std::array<TCommOpRec, QX417OpCount> QX417Operations = {{
    // Name        Cmd   AnsLen Resp Flags CmpLen Description
    {"GetVer",    "07",    8, "08", 0, -1, "Odczyt wersji urządzenia"},
    {"Set",       "00",    0, "02", 1, -1, "Zapis danych"},
    {"Get",       "01",    0, "02", 1,  4, "Odczyt danych"},
    {"SetTime",   "09",    8, "0B", 1, -1, "Ustawienie czasu"},
    {"GetTime",   "0A",    8, "0B", 1, -1, "Odczyt czasu"},
    {"GetEvCnt",  "03",    4, "04", 1, -1, "Odczyt liczby zdarzeń"},
    {"GetEvent",  "05",    0, "06", 1, -1, "Odczyt zdarzeń"},
    {"GetStatus", "0E",  159, "0F", 1, -1, "Odczyt stanu"},
    {"Restart",   "14",    0, "15", 1, -1, "Restart urządzenia"},
}};

const TChoiceList PartitionChoices = {{"1", 1}, {"2", 2}, {"1+2", 3}};

const TChoiceList InputFunctionChoices = {
    {"nieaktywna", 0}, {"24 godzinna", 1}, {"napadowa", 2}, {"śledząca", 3},
    {"opóźniona", 4}, {"natychmiastowa", 5}, {"natychm. z opóźn. sygn.", 6}, {"pożarowa", 7},
    {"uzbr./rozbr. impulsem", 8}, {"uzbr./rozbr. poziomem", 9},
};

// The number belongs to its text and not to the position: the fourth entry carries 19. Entries can
// be moved to change the order without changing what a number means.
const TChoiceList OutputFunctionChoices = {
    {"nieaktywne", 0}, {"alarm", 2}, {"alarm/pożar", 1}, {"pożar", 19},
    {"napad z klawiatury", 3}, {"użycie kodu przymusu", 4}, {"awaria zasilania (~230V)", 8},
    {"awaria-brak akumulatora", 9}, {"zbyt długie nar. wejścia", 17},
    {"gong + zbyt długie nar. wejścia", 18}, {"\"gong\"", 16}, {"śledząca", 12},
    {"wskaz. gotowości do uzbr.", 7}, {"czas na wejście i wyjście", 5}, {"stan uzbrojenia", 6},
    {"reset czujek ppoż. automat.", 10}, {"reset czujek ppoż. ręczny", 11},
    {"sterowane SMS", 13}, {"sterowane CLIP", 14}, {"sterowane SMS i CLIP", 15},
};

const TChoiceList UserNotifyChoices = {
    {"brak", 0}, {"CLIP", 1}, {"CLIP+SMS", 2}, {"CLIP/SMS", 3}, {"SMS", 4},
};

// The numbers are built from the CLIP and SMS codes 1 to 4 of UserNotifyChoices: adding 16 gives
// the forms with "GPRS/" and adding 8 those with "GPRS+". GPRS/SMS is 16 + 4 = 20 and
// GPRS+CLIP/SMS is 8 + 3 = 11, while 16 alone is GPRS only.
const TChoiceList MonitoringNotifyChoices = {
    {"brak", 0}, {"Tylko GPRS", 16}, {"GPRS/CLIP", 17}, {"GPRS/CLIP+SMS", 18},
    {"GPRS/CLIP/SMS", 19}, {"GPRS/SMS", 20}, {"GPRS+CLIP", 9}, {"GPRS+CLIP+SMS", 10},
    {"GPRS+CLIP/SMS", 11}, {"GPRS+SMS", 12}, {"Tylko CLIP", 1}, {"Tylko CLIP+SMS", 2},
    {"Tylko CLIP/SMS", 3}, {"Tylko SMS", 4},
};

const TChoiceList UserSmsChoices = {{"brak", 0}, {"SMS", 1}, {"CLIP+SMS", 2}};
// clang-format on

std::array<TPhoneEntry, PhoneBookSize> PhoneBook;

bool IsPhoneBookRow(const QString& Name) {
    static const char* const keys[] = {"edStacja", "edSBNazwa", "vUprawnieniaSB", "vMonitoring",
                                       "vClient"};
    for (const char* key : keys) {
        const QString k = QString::fromLatin1(key);
        if (!Name.startsWith(k, Qt::CaseInsensitive)) continue;
        const QString number = Name.mid(k.size());
        bool ok = false;
        number.toInt(&ok);
        // toInt also takes a sign, so that is ruled out separately: edStacja12 passes, edStacja+12
        // does not. A bare key fails as well, since an empty number does not convert.
        if (ok && !number.startsWith(QLatin1Char('+')) && !number.startsWith(QLatin1Char('-')))
            return true;
    }
    return false;
}

// ---- default configuration ------------------------------------------------------------------

namespace {

struct TDefault {
    const char* Name;
    const char* Value;
};

// Values that are not the kind's zero value (see KindDefault).
// clang-format off
constexpr TDefault SingleDefaults[] = {
    {"edCzasWyj1", "40"}, {"edCzasWyj2", "40"}, {"edWeOp1", "20"}, {"edWeOp2", "20"},
    {"edHBGodz", "0"}, {"edHBMin", "30"}, {"edHBGodzGPRS", "0"}, {"edHBMinGPRS", "10"},
    {"edOpoznAl1", "120"}, {"edOpoznAl2", "120"},
    {"edLimitCzasuNar1", "00:00:10"}, {"edLimitCzasuNar2", "00:00:10"},
    {"edCzestSMS1", "1"}, {"edCzestSMS2", "1"}, {"edHBIlPow", "10"}, {"edDlugoscCLIP", "60"},
    {"cbTestOnRing", "1"},
    {"edMaxSMSWe", "30"}, {"edMaxSMSPozar", "30"}, {"edMaxSMSWy", "30"}, {"edMaxSMSTest", "48"},
    {"edMaxSMSTech", "30"},
    {"rbAccessCln", "1"}, {"rbAccessSrv", "1"}, {"rgTrybKom", "1"}, {"rgMode", "1"},
    {"edOpoznRap", "30"}, {"edCzulosc", "10"},
    {"edCzasKon1", "1"}, {"edCzasKon2", "1"}, {"edResetIlWyzw1", "1"}, {"edResetIlWyzw2", "1"},
    {"cbResetPPoz1", "1"}, {"cbResetPPoz2", "1"},
    {"edLocalPort", "8082"}, {"edRemotePort1", "8083"}, {"edRemotePort2", "8083"},
    {"edUser1Port", "8085"},
    {"edPIN", "8462"},
    {"edCipherKey", ""}, // the one hex block that is empty rather than zero
    {"edKbKod_1", "7169"},
    {"cbKbU_1", "1"}, {"cbKbR_1", "1"}, {"cbKbB_1", "1"}, {"cbKbZ_1", "1"}, {"cbPart1Kb_1", "1"},
    // report codes of the events
    {"edEvSMS_5", "D6"}, {"edEvSMS_6", "D6"}, {"edEvSMS_7", "D8"}, {"edEvSMS_8", "D8"},
    {"edEvSMS_9", "D2"}, {"edEvSMS_10", "D2"}, {"edEvSMS_11", "ED"}, {"edEvSMS_12", "ED"},
    {"edEvSMS_13", "E2"}, {"edEvSMS_14", "E7"}, {"edEvSMS_15", "E3"}, {"edEvSMS_16", "E8"},
    {"edEvSMS_17", "B1"}, {"edEvSMS_18", "C1"}, {"edEvSMS_19", "B1"}, {"edEvSMS_20", "C1"},
    {"edEvSMS_25", "EC"}, {"edEvSMS_26", "EC"}, {"edEvSMS_27", "DF"}, {"edEvSMS_28", "DF"},
};
// clang-format on

constexpr int InputFunctionDefaults[14] = {4, 3, 5, 5, 1, 1, 4, 3, 5, 5, 1, 1, 0, 0};

QHash<QString, QString> DefaultValuesByName() {
    QHash<QString, QString> v;
    for (const TDefault& d : SingleDefaults)
        v.insert(QString::fromLatin1(d.Name), QString::fromLatin1(d.Value));
    for (int n = 1; n <= 14; ++n) {
        const QString s = QString::number(n);
        v.insert("edWePob_" + s, "4");
        v.insert("cmWeRo_" + s, QString::number(InputFunctionDefaults[n - 1]));
        v.insert("cmWeGlownaPart_" + s, n <= 6 ? "1" : "0");
        v.insert("cmWeTyp_" + s, "1");
        v.insert("cbWeK_" + s, "1");
        v.insert("edWeWyz_" + s, "10");
        // report codes of the inputs: n + 0x10 on trigger, n + 0x50 on restore
        v.insert("edSBLongWeA_" + s, QString::number(n + 0x10, 16).toUpper());
        // number() writes lower-case hex digits, hence toUpper: input 14 gets 1E and 5E.
        v.insert("edSBLongWeP_" + s, QString::number(n + 0x50, 16).toUpper());
    }
    for (int n = 1; n <= 4; ++n)
        v.insert("edWyczas_" + QString::number(n), "10");
    return v;
}

// The value of a row that has none of its own: zero in the kind's form, no text.
QString KindDefault(uint8_t Kind) {
    switch (Kind) {
    case 5:
    case 6:
    case 7:
        return {};
    case 10:
        return QStringLiteral("0000"); // the inactive user code
    case 24:
        return QStringLiteral("00:00:00");
    default:
        return QStringLiteral("0");
    }
}

} // namespace

QString QX417DefaultConfigText() {
    const QHash<QString, QString> values = DefaultValuesByName();
    QHash<QString, QString> written; // a name that stands twice gets the first row's value
    QStringList lines;
    lines.reserve(QX417DataRecCount + 2);
    for (const TDataRec& r : QX417DataRecs()) {
        // A value already written for the name comes first, then the one listed by name, then the
        // kind's default. vSpare1 shows the effect: its row at 0x006D writes 0, and the later row
        // at 0x0B87, of kind 5, repeats that 0 where its own default would be no text.
        QString value = written.value(r.Name, values.value(r.Name, KindDefault(r.Kind)));
        written.insert(r.Name, value);
        lines << r.Name + QLatin1Char('=') + value;
    }
    // These two settings have no row in the table, so the loop cannot yield them; they account for
    // the 2 extra lines reserved.
    lines << QStringLiteral("CACode=") + QLatin1String(QX417DefaultAccessCode);
    lines << QStringLiteral("edConfigID=");
    return lines.join(QLatin1Char('\r'));
}

// ---- start-up -------------------------------------------------------------------------------

void SetQX417Dialect() {
    TMAFDialect& d = MAFDialect();
    d.GetLengthDigits = 4;
    d.SkipEmptyWriteBlocks = false;
    d.NetLog = TNetLogStyle::QX417;
    d.BreakWithCancel = false;
    d.StatusShowsWindow = false;
    d.DumpBuffer = [](const QString& Text) { DumpBuffer(Text); };
}

namespace {

// The unit's initialisation: the image conversions dump from the start.
const bool g_dialectSet = [] {
    SetQX417Dialect();
    return true;
}();

} // namespace

void InitQX417Defs() {
    static bool done = false;
    // Later calls must not get past here: they would overwrite changes made to the shared tables
    // since, such as an event text function installed in MemoryMap.
    if (done) return;
    done = true;
    SetQX417Dialect();
    DeviceRecord = QX417Device;
    DeviceCounts = QX417Counts;
    MemoryMap = QX417MemoryMapDefs;
    DataRecs = QX417DataRecs();
    CommOpRecs = QList<TCommOpRec>(QX417Operations.begin(), QX417Operations.end());
    // Splits at the same carriage return that joins the lines, giving one Name=value entry for
    // each table row plus the last two.
    FactoryValues = QX417DefaultConfigText().split(QLatin1Char('\r'));
}

// The QX417's event definitions and the text of its event records.
#include "QX417Defs.h"

#include "platform/Win1250.h"

#include <QDateTime>

// clang-format off
const std::array<REventDef, QX417EventDefCount> QX417EventDefs = {{
    {1, "USP--", "Uzbrojenie"},
    {2, "U-P--", "Rozbrojenie"},
    {3, "LIP--", "Naruszenie linii wejściowej"},
    {4, "L-P--", "Załączenie wyjścia"},
    {5, "L-P--", "Wyłączenie wyjścia"},
    {6, "--P--", "Brak zasilania 230V"},
    {7, "-----", "Przywrócenie zasilania 230V"},
    {8, "-----", "Niskie napięcie akumulatora"},
    {9, "-----", "Napięcie akumulatora OK"},
    {10, "-----", "Odłączenie akumulatora"},
    {11, "-----", "Podłączenie akumulatora"},
    {12, "-----", "Automatyczne uzbrojenie"},
    {13, "LIP--", "Powrót linii we do stanu normalnego"},
    {14, "-----", "Reset mechaniczny ilości naruszeń linii"},
    {15, "--P--", "Reset automatyczny ilości naruszeń linii"},
    {16, "TRPKT", "Wysłanie SMS o zdarzeniu na monitoring"},
    {17, "-----", "Wysłanie testu"},
    {18, "-----", "Połączenie lokalne z PC"},
    {19, "-----", "Połączenie zdalne z PC"},
    {20, "LIP--", "Zablokowanie linii we po przekroczeniu ilości naruszeń"},
    {23, "LIP--", "Alarm na linii"},
    {24, "LIP--", "Anulowanie alarmu z linii"},
    {25, "-----", "Żądanie wysłania zdarzenie o braku 230V"},
    {26, "-----", "Przerwanie wysyłania testów"},
    {27, "-----", "Wznowienie wysyłania testów"},
    {28, "-----", "Reset procesora"},
    {31, "-----", "brak sygnału GSM"},
    {32, "-----", "powrót sygnału GSM"},
    {33, "-----", "utrata komunikacji z komórką"},
    {34, "-----", "wznowienie komunikacji z komórką"},
    {35, "-----", "Reset zdarzen"},
    {36, "TRP-T", "Wybranie numeru"},
    {37, "TRP-T", "Dodzwonienie się na wybrany nr"},
    {38, "L----", "Zablokowanie linii z klawiatury"},
    {39, "L----", "Odblokowanie linii z klawiatury"},
    {40, "KMP--", "Użycie kodu"},
    {41, "TRP-S", "Wysłanie SMSa do  telefonu użytkownika"},
    {42, "-----", "Wpisanie ustawień fabrycznych"},
    {43, "SRPK-", "Wysłanie pakietu GPRS"},
    {44, "-----", "Zestawienie połączenia GPRS"},
    {45, "-----", "Utrata połączenia GPRS"},
    {46, "-----", "Próba zestawienia połączenia GPRS"},
    {50, "--P--", "Alarm pożarowy"},
    {51, "-----", "Odebranie SMSa"},
    {52, "----S", "Odebranie raportu o dostarczeniu SMSa"},
    {53, "R-P--", "Odebranie pakietu GPRS z rozkazem"},
    {54, "V----", "Pomiar napięcia zasilania"},
    {55, "LIP--", "Zbyt długie naruszenie wejścia"},
    {56, "L-P--", "Aktywny bypass"},
    {61, "-----", "Restart modułu GSM"},
    {62, "-----", "Restart nadajnika"},
    {63, "C----", "CREG_OK"},
    {64, "C----", "CREG_BAD"},
    {65, "-----", "Ktoś CLIPnął"},
    {66, "-----", "Ilościowe zablokowanie SMSów"},
    {67, "-----", "Napięcie stopu dół"},
    {68, "-----", "Napięcie stopu góra"},
    {69, "-----", "Koniec serwisu"},
    {70, "B-P--", "Utrata komunikacji z klawiaturą"},
    {71, "l-P--", "Napad"},
    {72, "B-P--", "Pożar z klawiatury"},
    {73, "B-P--", "Reset czujek ppoż z klawiatury"},
    {254, "DDD--", "Wskaźnik"},
    {255, "-----", "Błąd"},
}};
// clang-format on

const REventDef* FindEventDef(int Code) {
    // The codes have gaps, for example after 20 and 28, so the table is searched by code and
    // cannot be indexed with it.
    for (const REventDef& d : QX417EventDefs)
        if (d.Code == Code) return &d;
    // A code without a definition, such as 21, gives null, and callers must test for it.
    return nullptr;
}

QString UserCodeText(int N, const TUserCodeDescFunc& UserCodeDesc) {
    QString text = QString::number(N);
    // Calling an empty std::function throws, so a missing callback counts as no description. With
    // N = 3 and the description Garage the result is 3 "Garage".
    const QString desc = UserCodeDesc ? UserCodeDesc(N) : QString();
    if (!desc.isEmpty()) text += QStringLiteral(" \"") + desc + QLatin1Char('"');
    return text;
}

namespace {

// Device time: seconds since 1970-01-01 00:00 of the device's wall clock, no time zone.
QString EventTimeText(const uint8_t* e) {
    // The time is stored with its highest byte first. Widening before the shift keeps a top byte
    // above 127 from turning the value negative. Bytes 0, 1, 81, 128 give 86400, shown as
    // 1970/01/02, 00:00:00.
    const qint64 secs = (qint64(e[1]) << 24) | (qint64(e[2]) << 16) | (qint64(e[3]) << 8) | e[4];
    // Reading the seconds as UTC keeps the PC's own time zone from shifting the device's wall
    // clock.
    const QDateTime t = QDateTime::fromSecsSinceEpoch(secs, Qt::UTC);
    // The escaped question marks prevent the compiler from reading a pair of them followed by a
    // slash as a trigraph.
    if (!t.isValid()) return QStringLiteral("\?\?\?\?/\?\?/\?\?, \?\?:\?\?:\?\?");
    return t.toString(QStringLiteral("yyyy/MM/dd, hh:mm:ss"));
}

// Characters of the record; a byte below 32 shows as "_".
QString RecordChars(const uint8_t* p, int count) {
    // Zero bytes become "_" as well and do not end the text, so unused places stay visible. The
    // bytes are converted from Windows-1250 only once all are collected.
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += p[i] < 32 ? '_' : static_cast<char>(p[i]);
    return FromWin1250(bytes);
}

// Pads to two digits, so 10 gives 0A.
QString Hex2(uint8_t b) {
    return QString::number(b, 16).toUpper().rightJustified(2, QLatin1Char('0'));
}

// Turns the source byte into text. The letter from the event definition decides what the byte
// means, since the same number can be an input, a keypad, a code or a voltage; letters without a
// case, such as "-", give an empty text.
QString SourceText(char letter, int code, int s, const TUserCodeDescFunc& desc) {
    const QString sd = QString::number(s);
    switch (letter) {
    case 'B':
        // Keypads are stored from 0 here and shown from 1.
        return QStringLiteral("Nr klawiatury: ") + QString::number(s + 1);
    case 'C':
        return QStringLiteral("CREG: ") + sd;
    case 'D':
        return QStringLiteral("D07: ") + sd;
    case 'K':
        return QStringLiteral("Nr kodu: ") + (s == 0 ? QStringLiteral("<nierozpoznany>") : sd);
    case 'L':
        // Values 1 to 14 are inputs and keypads follow them, so 15 shows as keypad 1.
        if (s >= 1 && s <= 14) return QStringLiteral("Nr linii: ") + sd;
        return QStringLiteral("Nr klawiatury: ") + QString::number(s - 14);
    case 'R':
        return QStringLiteral("Nr kodu: ") + sd;
    case 'S':
        return QStringLiteral("Nr wiadomości: ") + sd;
    case 'T':
        return QStringLiteral("Nr porządkowy telefonu: ") + QString::number(s + 1);
    case 'U':
        if (s >= 1 && s <= 14) return QStringLiteral("linią wejściową ") + sd;
        // Each way of using a code has its own offset, which is taken off before the description
        // is looked up: 23 is code 3 entered normally, 43 the same code under duress, 63 by SMS
        // and 83 by GPRS.
        if (s >= 21 && s <= 35) return QStringLiteral("kodem nr ") + UserCodeText(s - 20, desc);
        if (s == 36) return QStringLiteral(" - szybkie uzbrojenie");
        if (s == 37) return QStringLiteral(" - automatyczne");
        // The same source value reads differently for arming (event 1) and disarming (event 2),
        // the two events whose definitions carry the letter U.
        if (s == 38)
            return code == 1
                       ? QStringLiteral(
                             " - automatyczne uzbrojenie nocne po zawieszeniu uzbrojenia nocnego")
                       : QStringLiteral(" - zawieszenie uzbrojenia nocnego");
        if (s >= 41 && s <= 45)
            return QStringLiteral("pod przymusem kodem nr ") + UserCodeText(s - 40, desc);
        if (s >= 61 && s <= 75)
            return QStringLiteral("zdalnie SMSem kodem nr ") + UserCodeText(s - 60, desc);
        if (s >= 81 && s <= 95)
            return QStringLiteral("zdalnie GPRSem kodem nr ") + UserCodeText(s - 80, desc);
        // Values between the known ranges, such as 50, are shown as a plain number so that nothing
        // is lost.
        return QStringLiteral("Źródło : ") + sd;
    case 'V':
        // The byte counts tenths of a volt, so 137 shows as 13.7V.
        return QStringLiteral("Napięcie: ") + QString::number(s / 10) + QLatin1Char('.') +
               QString::number(s % 10) + QLatin1Char('V');
    // The lower-case letter is distinct from "L": it has the same split at 14 but other wording,
    // and event 71 uses it.
    case 'l':
        if (s >= 1 && s <= 14) return QStringLiteral("Z linii wejściowej nr: ") + sd;
        return QStringLiteral("Z klawiatury nr: ") + QString::number(s - 14);
    default:
        return {};
    }
}

QString ConfigText(char letter, uint8_t c) {
    switch (letter) {
    case 'D':
        return QStringLiteral("D08: ") + QString::number(c);
    case 'I':
        return QStringLiteral("Konfiguracja wejścia: ") + QString::number(c);
    case 'M':
        return QStringLiteral("Maska partycji: 0x") + Hex2(c);
    case 'R':
        return QStringLiteral("Nr porządkowy reakcji: ") + QString::number(c);
    case 'S':
        return QStringLiteral("Wartość SysStatus: ") + QString::number(c);
    default:
        return {};
    }
}

QString PartitionText(char letter, uint8_t p) {
    if (letter == 'D') return QStringLiteral("D09: ") + QString::number(p);
    // A partition event whose byte is neither 1 nor 2 leaves the column empty.
    if (letter == 'P' && (p == 1 || p == 2))
        return QStringLiteral("Partycja: ") + QString::number(p);
    return {};
}

QString ResetText(uint8_t kind) {
    switch (kind) {
    case 0:
        return QStringLiteral("********** Włączenie zasilania**********");
    case 1:
        return QStringLiteral("********** Zapis konfiguracji **********");
    case 2:
        return QStringLiteral("********** Restart techniczny **********");
    default:
        // An unknown kind of reset still gets a separator line, without words.
        return QString(40, QLatin1Char('*'));
    }
}

} // namespace

// The record is read by fixed offsets: 0 status, 1 to 4 time, 5 category, 6 event code, 7 source,
// 8 configuration, 9 partition, 10 and 11 code characters, 12 to 25 telephone, 26 to 28 ID. The
// caller must supply all 29 bytes, as no length is passed or checked.
QList<TEventRow> EventText(const uint8_t* e, const TUserCodeDescFunc& UserCodeDesc) {
    QList<TEventRow> rows;
    // Bit 0 of the status byte marks a hidden record.
    if (e[0] & 0x01) return rows;
    TEventRow row;
    row.DataCzas = EventTimeText(e);
    const int code = e[6];
    const REventDef* def = FindEventDef(code);
    // An undefined code still yields a row, but with the time only, because the meaning of the
    // other bytes depends on the definition.
    if (!def) {
        rows << row;
        return rows;
    }
    row.Opis = QString::fromUtf8(def->Description) + QStringLiteral(" (") + QString::number(code) +
               QLatin1Char(')');
    row.Partycja = PartitionText(def->Letters[2], e[9]);
    row.Zrodlo = SourceText(def->Letters[0], code, e[7], UserCodeDesc);
    row.Konfiguracja = ConfigText(def->Letters[1], e[8]);
    // The code and telephone bytes are shown only for events whose letters ask for them; otherwise
    // the columns stay empty.
    if (def->Letters[3] == 'K') row.Kod = RecordChars(e + 10, 2);
    if (def->Letters[4] == 'S' || def->Letters[4] == 'T') row.NrTel = RecordChars(e + 12, 14);
    // Unlike the time, the ID is stored with its lowest byte first: bytes 1, 2, 0 give 513.
    row.ID = QString::number(e[26] + 256 * e[27] + 65536 * e[28]);
    row.Status = Hex2(e[0]);
    row.Kategoria = Hex2(e[5]);
    rows << row;
    // A processor reset adds a separator row. Its definition has no source letter, so byte 7, the
    // kind of reset, appears only there.
    if (code == 28) {
        TEventRow reset;
        reset.Opis = ResetText(e[7]);
        rows << reset;
    }
    return rows;
}

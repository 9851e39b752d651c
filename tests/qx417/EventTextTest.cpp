// Event records of the QX417 turned into rows of the event list.
#include "qx417/QX417Defs.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using Record = std::array<uint8_t, QX417EventSize>;

// Builds a record that differs from an all-zero one only in its time and the four given bytes.
// Byte 0 stays zero, which keeps the record visible.
Record Event(uint8_t code, uint8_t source = 0, uint8_t config = 0, uint8_t partition = 0) {
    Record r{};
    // Seconds since 1970, highest byte first: 0x386D4380 is 946684800, the start of the year 2000
    // in UTC.
    r[1] = 0x38, r[2] = 0x6D, r[3] = 0x43, r[4] = 0x80; // 2000-01-01 00:00:00
    r[6] = code;
    r[7] = source;
    r[8] = config;
    r[9] = partition;
    return r;
}

// Stands for a caller that knows no names; the empty string keeps a quoted name out of the text.
QString NoDescription(int) {
    return {};
}

} // namespace

TEST(EventText, FieldCases) {
    struct Case {
        Record Rec;
        // A pointer to member lets one table check different columns of the row, each case naming
        // its own.
        QString TEventRow::*Field;
        const char* Expected;
    };
    // The same source byte reads differently under each event code. For codes 1 and 2 an offset is
    // taken off to get the user code: 22 gives 2, 43 gives 3, 61 gives 1 and 95 gives 15. For code
    // 3, sources up to 14 are lines and 16 is keypad 2, so 14 is taken off there. Codes 16 and 70
    // count from zero in the record and from one in the text.
    const Case cases[] = {
        {Event(1, 22), &TEventRow::Zrodlo, "kodem nr 2"},
        {Event(1, 5), &TEventRow::Zrodlo, "linią wejściową 5"},
        {Event(1, 36), &TEventRow::Zrodlo, " - szybkie uzbrojenie"},
        {Event(1, 38), &TEventRow::Zrodlo,
         " - automatyczne uzbrojenie nocne po zawieszeniu uzbrojenia nocnego"},
        {Event(2, 38), &TEventRow::Zrodlo, " - zawieszenie uzbrojenia nocnego"},
        {Event(2, 43), &TEventRow::Zrodlo, "pod przymusem kodem nr 3"},
        {Event(2, 61), &TEventRow::Zrodlo, "zdalnie SMSem kodem nr 1"},
        {Event(2, 95), &TEventRow::Zrodlo, "zdalnie GPRSem kodem nr 15"},
        {Event(2, 50), &TEventRow::Zrodlo, "Źródło : 50"},
        {Event(3, 16), &TEventRow::Zrodlo, "Nr klawiatury: 2"},
        {Event(3, 14), &TEventRow::Zrodlo, "Nr linii: 14"},
        {Event(3, 4, 9), &TEventRow::Konfiguracja, "Konfiguracja wejścia: 9"},
        {Event(71, 3), &TEventRow::Zrodlo, "Z linii wejściowej nr: 3"},
        {Event(71, 15), &TEventRow::Zrodlo, "Z klawiatury nr: 1"},
        {Event(70, 0), &TEventRow::Zrodlo, "Nr klawiatury: 1"},
        {Event(54, 137), &TEventRow::Zrodlo, "Napięcie: 13.7V"},
        {Event(40, 0), &TEventRow::Zrodlo, "Nr kodu: <nierozpoznany>"},
        {Event(40, 7, 0x0A), &TEventRow::Konfiguracja, "Maska partycji: 0x0A"},
        {Event(63, 5), &TEventRow::Zrodlo, "CREG: 5"},
        {Event(16, 0), &TEventRow::Zrodlo, "Nr porządkowy telefonu: 1"},
        {Event(16, 0, 4), &TEventRow::Konfiguracja, "Nr porządkowy reakcji: 4"},
        {Event(1, 1, 2), &TEventRow::Konfiguracja, "Wartość SysStatus: 2"},
        {Event(254, 1, 2, 3), &TEventRow::Zrodlo, "D07: 1"},
        {Event(254, 1, 2, 3), &TEventRow::Konfiguracja, "D08: 2"},
        {Event(254, 1, 2, 3), &TEventRow::Partycja, "D09: 3"},
        {Event(1, 1, 0, 2), &TEventRow::Partycja, "Partycja: 2"},
        {Event(1, 1, 0, 3), &TEventRow::Partycja, ""},
        {Event(7, 9, 9, 1), &TEventRow::Zrodlo, ""},
        {Event(7, 9, 9, 1), &TEventRow::Partycja, ""},
        {Event(41), &TEventRow::Opis, "Wysłanie SMSa do  telefonu użytkownika (41)"},
        {Event(1), &TEventRow::DataCzas, "2000/01/01, 00:00:00"},
    };
    for (const Case& c : cases) {
        const QList<TEventRow> rows = EventText(c.Rec.data(), NoDescription);
        // Stops the test before an empty list is indexed; the expected text tells which case
        // failed.
        ASSERT_EQ(rows.size(), 1) << c.Expected;
        EXPECT_EQ(rows[0].*c.Field, QString::fromUtf8(c.Expected));
    }
}

TEST(EventText, UserCodeNamesOnlyWhenTheEditorGivesThem) {
    const Record r = Event(1, 22);
    // A null callback is accepted and gives the bare number, the same as a callback that returns
    // an empty name.
    EXPECT_EQ(EventText(r.data(), nullptr)[0].Zrodlo, "kodem nr 2");
    const auto names = [](int n) { return n == 2 ? QString("Jan") : QString(); };
    EXPECT_EQ(EventText(r.data(), names)[0].Zrodlo, "kodem nr 2 \"Jan\"");
    // The callback knows only number 2, so 3 stays without quotes.
    EXPECT_EQ(UserCodeText(3, names), "3");
}

TEST(EventText, HiddenUnknownAndResetRecords) {
    Record hidden = Event(1);
    // This one byte is all that sets the record apart from a visible one, and it removes the row
    // altogether.
    hidden[0] = 0x01;
    EXPECT_TRUE(EventText(hidden.data(), NoDescription).isEmpty());

    // An event code without a definition still gives a row with its time, so the entry is not lost
    // from the list; only the description and ID stay empty.
    const QList<TEventRow> unknown = EventText(Event(99).data(), NoDescription);
    ASSERT_EQ(unknown.size(), 1);
    EXPECT_EQ(unknown[0].DataCzas, "2000/01/01, 00:00:00");
    EXPECT_TRUE(unknown[0].Opis.isEmpty());
    EXPECT_TRUE(unknown[0].ID.isEmpty());

    // Source 9 lies outside the known kinds 0 to 2 and gets the line of plain asterisks.
    const std::pair<uint8_t, const char*> resets[] = {
        {0, "********** Włączenie zasilania**********"},
        {1, "********** Zapis konfiguracji **********"},
        {2, "********** Restart techniczny **********"},
        {9, "****************************************"}};
    for (const auto& [kind, text] : resets) {
        const QList<TEventRow> rows = EventText(Event(28, kind).data(), NoDescription);
        // A reset adds a second row with the kind of reset. That row has no time of its own, so it
        // reads as a continuation of the first.
        ASSERT_EQ(rows.size(), 2);
        EXPECT_EQ(rows[0].Opis, "Reset procesora (28)");
        EXPECT_EQ(rows[1].Opis, QString::fromUtf8(text));
        EXPECT_TRUE(rows[1].DataCzas.isEmpty());
    }
}

TEST(EventText, CodeNumberIdAndBytes) {
    Record r = Event(16);
    r[0] = 0x00;
    r[5] = 0xA3;
    // Byte 0x02 cannot be printed and comes out as an underscore, which keeps the text at its full
    // length.
    r[10] = 'A', r[11] = 0x02;
    const char phone[] = "+4860012345\x01\x01\x01";
    // Copies the 11 characters of the number and three control bytes, but not the literal's
    // closing zero. They fill bytes 12 to 25, right up to the ID at byte 26.
    std::copy(phone, phone + 14, r.begin() + 12);
    // The ID is stored lowest byte first, unlike the time: 1 + 512 + 196608 is 197121.
    r[26] = 0x01, r[27] = 0x02, r[28] = 0x03;
    const TEventRow row = EventText(r.data(), NoDescription)[0];
    EXPECT_EQ(row.Kod, "A_");
    EXPECT_EQ(row.NrTel, "+4860012345___");
    EXPECT_EQ(row.ID, QString::number(1 + 256 * 2 + 65536 * 3));
    EXPECT_EQ(row.Status, "00");
    EXPECT_EQ(row.Kategoria, "A3");
    // letter 4 not "K", letter 5 not "S"/"T": no code and no number
    const TEventRow plain = EventText(Event(3).data(), NoDescription)[0];
    EXPECT_TRUE(plain.Kod.isEmpty());
    EXPECT_TRUE(plain.NrTel.isEmpty());
}

TEST(EventDefs, SearchedByCode) {
    EXPECT_EQ(QX417EventDefs.size(), 64u);
    EXPECT_STREQ(FindEventDef(255)->Description, "Błąd");
    EXPECT_STREQ(FindEventDef(71)->Letters, "l-P--");
    // Code 21 falls in a gap between the defined codes, so callers must be ready for a null
    // pointer before they read a definition.
    EXPECT_EQ(FindEventDef(21), nullptr);
}

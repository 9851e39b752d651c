// Event records of both device families as the event list shows them.
#include "devlib/ATFTools.h"
#include "devlib/TolvFTools.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using TRecord = std::array<uint8_t, 8>;

// A record of Code and Parameter stamped 2009-01-02 03:04:05.
TRecord Event(uint8_t Code, uint8_t Parameter) {
    // Bytes 2 to 7 hold the stamp as seconds, minutes, hours, day, month and year, two decimal
    // digits to a byte, one in each nibble. The year byte 0x09 is printed as 2009.
    return {Code, Parameter, 0x05, 0x04, 0x03, 0x02, 0x01, 0x09};
}

enum TFamily { PanelFamily, AtFamily };

// Each case builds one record and compares the whole line, tabs included, because the number of
// leading tabs differs from event to event and is part of the decoder's result.
TEST(Events, RecordsAsLines) {
    // Panel lines carry the time stamp; AT lines here come from a device without a clock.
    const std::string stamp = "2009-01-02 03:04:05 ";
    // Line is the text without the stamp; the loop puts the stamp in front for the panel family
    // only.
    struct Case {
        TFamily Family;
        uint8_t Code, Parameter;
        std::string Line;
    };
    for (const Case& c : {
             Case{PanelFamily, 1, 0, "\t\t\tUzbrojenie systemu (wejście)"},
             Case{PanelFamily, 1, 7, "\t\t\tUzbrojenie systemu (kod: 7)"},
             Case{PanelFamily, 40, 26, "\t\tUżycie kodu (uzbrojenie zdalne)"},
             Case{PanelFamily, 2, 25, "\t\t\tRozbrojenie systemu (autouzbrojenie)"},
             Case{PanelFamily, 38, 0x45, "\t\t\tZablokowanie linii kodem (linia 2, kod 5)"},
             Case{PanelFamily, 16, 9, "Wysłanie kodu SMS (Powrót na linii 3)"},
             Case{PanelFamily, 16, 0, "Wysłanie kodu SMS (Alarm na linii 1)"},
             Case{PanelFamily, 16, 14, "Wysłanie kodu SMS (Brak zasilania sieciowego)"},
             Case{PanelFamily, 16, 21, "Wysłanie kodu SMS (Nieuzbrojenie o czasie)"},
             Case{PanelFamily, 16, 22, "Wysłanie kodu SMS (22)"},
             Case{PanelFamily, 41, 16, "Wysłanie tekstu SMS (GSM: 2, Linia: 2)"},
             Case{PanelFamily, 41, 62, "Wysłanie tekstu SMS (GSM: 5, Linia: 3)"},
             Case{PanelFamily, 41, 70, "Wysłanie tekstu SMS (Odpowiedź na zapytanie)"},
             Case{PanelFamily, 41, 71, "Wysłanie tekstu SMS (71)"},
             Case{PanelFamily, 17, 0, "\t\t\t\tWysłanie testu (CLIP)"},
             Case{PanelFamily, 17, 3, "\t\t\t\tWysłanie testu (SMS)"},
             Case{PanelFamily, 4, 2, "\t*** Pobudzenie linii wyjściowej (2)"},
             Case{PanelFamily, 42, 1, "Zdarzenie niezdefiniowane (42) (1)"},
             Case{PanelFamily, 0, 0, "Zdarzenie niezdefiniowane (0) (0)"},
             Case{AtFamily, 1, 0, "\t\t\tUzbrojenie systemu (wejście)"},
             Case{AtFamily, 1, 7, "\t\t\tUzbrojenie systemu (kod: 7)"},
             Case{AtFamily, 39, 0x2F, "\t\t\tOdblokowanie linii kodem (linia 2, kod 16-24)"},
             Case{AtFamily, 39, 0x23, "\t\t\tOdblokowanie linii kodem (linia 2, kod 3)"},
             Case{AtFamily, 41, 16, "Wysłanie tekstu SMS (GSM: 2, Linia: 2)"},
             Case{AtFamily, 41, 134, "Wysłanie tekstu SMS (GSM: 9, Linia: 15)"},
             Case{AtFamily, 41, 142, "Wysłanie tekstu SMS (Odpowiedź na zapytanie)"},
             Case{AtFamily, 41, 143, "Wysłanie tekstu SMS (143)"},
             Case{AtFamily, 16, 14, "Wysłanie kodu SMS (Alarm na linii 15)"},
             Case{AtFamily, 43, 15, "Wysłanie pakietu zdarzenia GPRSem (Powrót na linii 1)"},
             Case{AtFamily, 47, 37, "Wysłanie pakietu Ethernetem  (Nieuzbrojenie o czasie)"},
             Case{AtFamily, 47, 38, "Wysłanie pakietu Ethernetem  (38)"},
             Case{AtFamily, 17, 2, "\t\t\t\tWysłanie testu (GPRS)"},
             Case{AtFamily, 17, 3, "\t\t\t\tWysłanie testu ()"},
             Case{AtFamily, 49, 0, "Podłączenie kabla sieciowego Ethernet (0)"},
             Case{AtFamily, 50, 4, "Zdarzenie 50 (4)"},
         }) {
        // The message after each comparison names the family, code and parameter, since a failure
        // in this loop would not otherwise tell which case it was.
        const TRecord record = Event(c.Code, c.Parameter);
        if (c.Family == PanelFamily)
            EXPECT_EQ(TolvFTools::DecodePanelEvent(record.data()).toStdString(), stamp + c.Line)
                << "panel " << int(c.Code) << "/" << int(c.Parameter);
        else
            EXPECT_EQ(ATFTools::DecodeATEvent(record.data(), false).toStdString(), c.Line)
                << "AT " << int(c.Code) << "/" << int(c.Parameter);
    }
    // The same record with the flag set gains the stamp, so the flag alone decides whether the
    // time is shown, not the bytes of the record.
    const TRecord armed = Event(1, 0);
    EXPECT_EQ(ATFTools::DecodeATEvent(armed.data(), true).toStdString(),
              stamp + "\t\t\tUzbrojenie systemu (wejście)");
}

// The tables hold 50 and 42 names, so the last codes with an entry are 49 and 41. Code 50 falls
// back to a text made from its number, and so does code 0. A name keeps its leading tabs, which is
// why they show in the expected text of code 12.
TEST(EventNames, OutOfRangeCodesAndTabs) {
    EXPECT_EQ(ATFTools::ATEventName(0).toStdString(), "Zdarzenie 0");
    EXPECT_EQ(ATFTools::ATEventName(50).toStdString(), "Zdarzenie 50");
    EXPECT_EQ(ATFTools::ATEventName(12).toStdString(), "\t\t\tNie uzbrojenie o czasie");
    EXPECT_EQ(ATFTools::ATEventNames().size(), 50);
    EXPECT_EQ(TolvFTools::PanelEventNames().size(), 42);
    EXPECT_EQ(TolvFTools::PanelEventName(41).toStdString(), "Wysłanie tekstu SMS");
}

TEST(EventTimeStamp, NibblesAboveNineBecomeTheCharactersAfterTheDigits) {
    // The time bytes start with the seconds here, without the code and parameter in front. The
    // high nibble of 0xA5 is 10, and the character ten places after '0' is ':', so the seconds
    // read ":5" instead of being rejected.
    const uint8_t bytes[] = {0xA5, 0x59, 0x23, 0x31, 0x12, 0x26};
    EXPECT_EQ(TolvFTools::PanelEventDateTime(bytes).toStdString(), "2026-12-31 23:59::5");
    EXPECT_EQ(ATFTools::EventDateTimeText(bytes).toStdString(), "2026-12-31 23:59::5");
}

TEST(HexText, BytesAndWordsAtTheirIndex) {
    QString text;
    // An index counts bytes, two characters each: index 2 writes characters 4 and 5, and the empty
    // text is first filled up with four zeros.
    ATFTools::PutHexByteAt(text, 2, 0xAB);
    EXPECT_EQ(text.toStdString(), "0000AB") << "lengthened with zeros";
    // Only the low 16 bits are kept, 0x2345, and they cover the bytes at index 1 and 2.
    ATFTools::PutHexWordAt(text, 1, 0x12345);
    EXPECT_EQ(text.toStdString(), "002345") << "16 bits, most significant first";
    ATFTools::PutHexByteAt(text, 0, 0x7);
    EXPECT_EQ(text.toStdString(), "072345");
    struct Case {
        const char* Text;
        int Index, Value;
    };
    // A pair that is not a hex number reads as 0, and so does an index before the start or past
    // the end. A space or a minus sign is refused, but "$5" reads as 5, because '$' is taken as a
    // hex prefix.
    for (const Case& c : {Case{"072345", 1, 0x23}, Case{"07ab45", 1, 0xAB}, Case{"07G345", 1, 0},
                          Case{"07 345", 1, 0}, Case{"07-145", 1, 0}, Case{"07$545", 1, 5},
                          Case{"0723", 2, 0}, Case{"0723", -1, 0}})
        EXPECT_EQ(ATFTools::GetHexByteAt(QString::fromLatin1(c.Text), c.Index), c.Value)
            << c.Text << " at " << c.Index;
}

} // namespace

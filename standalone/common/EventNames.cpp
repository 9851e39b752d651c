#include "EventNames.h"

namespace {

// One text, lines separated by carriage returns.
const char* const kEventNames =
    "\t\t\t\tWeryfikacja\r"
    "\t\t\tUzbrojenie systemu\r"
    "\t\t\tRozbrojenie systemu\r"
    "\tPobudzenie linii wejściowej\r"
    "\t*** Pobudzenie linii wyjściowej\r"
    "\t*** Powrót linii wyjściowej do stanu normalnego\r"
    "\t\t\tBrak zasilania 230V\r"
    "\t\t\tPrzywrócenie zasilania 230V\r"
    "\t\t\tNiskie napięcie zasilania\r"
    "\t\t\tNapięcie zasilania OK\r"
    "\t\t\tOdłączenie akumulatora\r"
    "\t\t\tPodłączenie akumulatora\r"
    "\t\t\tNie uzbrojenie o czasie\r"
    "\tPowrót linii wejściowej do stanu normalnego\r"
    "\t\t\tReset mechaniczny ilości wyzwoleńwejść\r"
    "\t\t\tReset ilości ilości wyzwoleń wejść\r"
    "Wysłanie kodu SMS\r"
    "\t\t\t\tWysłanie testu\r"
    "\t\t\tLokalna komunikacja RS\r"
    "\t\t\tZdalny dostęp do nadajnika\r"
    "\t\t\tZablokowanie linii wejściowej po przekroczeniu ilości wyzwoleń\r"
    "\t\tŻądanie wysłania informacji dodatkowej SMS\r"
    "\t\tCichy alarm spowodowany pobudzeniem linii\r"
    "\t\tAlarm spowodowany pobudzeniem linii\r"
    "\t\tAnulowanie alarmu z linii\r"
    "\t\tŻądanie wysłania SMS o braku zasilania 230V\r"
    "\t\t\tPrzerwanie wysyłania testów\r"
    "\t\t\tWznowienie wysyłania testów\r"
    "Uruchamianie nadajnika\r"
    "\t\t\tAwaria linii telefonicznej\r"
    "\t\t\tPowrót sprawności linii telefonicznej\r"
    "\t\t\tBrak sygnału GSM\r"
    "\t\t\tSygnał GSM OK\r"
    "\t\t\tUtrata komunikacji z modułem GSM\r"
    "\t\t\tWznowienie komunikacji z modułem GSM\r"
    "Reset zdarzeń\r"
    "Wybieranie numeru\r"
    "Dodzwonienie się na wybrany numer\r"
    "\t\t\tZablokowanie linii kodem\r"
    "\t\t\tOdblokowanie linii kodem\r"
    "\t\tUżycie kodu\r"
    "Wysłanie tekstu SMS\r"
    "Wpisanie ustawień fabrycznych\r"
    "Wysłanie pakietu zdarzenia GPRSem\r"
    "Zestawienie połączenia GPRS\r"
    "Utrata połączenia GPRS\r"
    "Próba zestawienia połączenia GPRS\r"
    "Wysłanie pakietu Ethernetem \r"
    "Odłączenie kabla sieciowego Ethernet\r"
    "Podłączenie kabla sieciowego Ethernet\r"
    "\r\r\r\r\r\r\r\r\r\r\r" // 50 to 60
    "Restart modułu GSM\r"
    "Restart nadajnika\r"
    "Rejestracja karty SIM w sieci udana\r"
    "Rejestracja karty SIM w sieci nieudana\r"
    "Wymuszenie testu dzwonieniem\r"
    "Przekroczona maks.liczba SMS wysłanych w ciągu godz.\r"
    "Wyłączenie modułu GSM - zbyt niskie napięcie zasilania\r"
    "Włączenie modułu GSM - powrót dobrego napięcia zasilania";

// A BCD byte printed in hex shows its decimal digits: 0x09 gives "09" and 0x24 gives "24".
QString TwoHex(uint8_t Value) {
    return QString::number(Value, 16).toUpper().rightJustified(2, QLatin1Char('0'));
}

} // namespace

const QStringList& EventNames() {
    // The split keeps empty parts, which holds the names after the gap at their own codes. The
    // list is made once and shared by later calls.
    static const QStringList names = QString::fromUtf8(kEventNames).split(QLatin1Char('\r'));
    return names;
}

void EventName(int Code, QString& Text) {
    const QStringList& names = EventNames();
    Text.clear();
    if (Code >= 1 && Code < names.size()) Text = names[Code];
    if (Text.isEmpty()) Text = names[0] + " (" + QString::number(Code) + ")";
}

// Bytes must point to at least six bytes, year first: 0x24 0x03 0x09 0x14 0x05 0x00 gives
// "2024-03-09 14:05:00".
void EventTimeText(const uint8_t* Bytes, QString& Text) {
    Text = "20" + TwoHex(Bytes[0]) + "-" + TwoHex(Bytes[1]) + "-" + TwoHex(Bytes[2]) + " " +
           TwoHex(Bytes[3]) + ":" + TwoHex(Bytes[4]) + ":" + TwoHex(Bytes[5]);
}

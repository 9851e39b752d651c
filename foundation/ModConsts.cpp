/*
 * Defines the shared Polish user texts as constants, the global default-value lists, and two small
 * functions built on the texts. SharedTexts copies the constants into one fixed-order list on its
 * first call and returns that same list from then on. PolishToPlain works from two parallel
 * alphabets, so those two constants are data for an algorithm as well as text. FactoryValues,
 * DefaultValues and FallbackAccessCode start empty and can be changed from anywhere in the
 * program.
 */
#include "ModConsts.h"

#include "LibIface.h"

const QString sCheckedMark = QStringLiteral("X");
const QString sUncheckedMark = QStringLiteral("-");
const QString sEvNone = QStringLiteral("Brak");
const QString sEvTest = QStringLiteral("Test");
const QString sEvArming = QStringLiteral("Uzbrojenie");
const QString sEvDisarming = QStringLiteral("Rozbrojenie");
const QString sEvMainsLost = QStringLiteral("Brak 230V");
const QString sEvMainsBack = QStringLiteral("Powrót 230V");
const QString sEvBatteryFault = QStringLiteral("Awaria akumulatora");
const QString sEvBatteryOk = QStringLiteral("Akumulator OK");
const QString sEvNotArmedInTime = QStringLiteral("Nieuzbrojenie o czasie");
const QString sEmptySmsText = QStringLiteral("Opis zdarzenia w SMS-ie nie może być pusty");
const QString sLineCodeTemplate = QStringLiteral("linia @, kod @");
const QString sCodeTemplate = QStringLiteral("kod: @");
const QString sEvInput = QStringLiteral("wejście");
const QString sEvPartitionPrefix = QStringLiteral("p/");
const QString sColEvent = QStringLiteral("Zdarzenie");
const QString sColInput = QStringLiteral("Wejście");
const QString sColLine = QStringLiteral("Linia");
const QString sColText = QStringLiteral("Tekst");
const QString sColActive = QStringLiteral("Aktywny");
const QString sColAlarm = QStringLiteral("Alarm");
const QString sEvAutoArming = QStringLiteral("autouzbrojenie");
const QString sEvRemoteArming = QStringLiteral("uzbrojenie zdalne");
const QString sAccessCodeCaption = QStringLiteral("Zmiana kodu dostępu");
const QString sMacAddressCaption = QStringLiteral("Zmiana adresu MAC");
const QString sAskAccessCodeChange = QStringLiteral("Zmienić kod dostępu?");
const QString sOutputInactive = QStringLiteral("Stan nieaktywny");
const QString sOutputActiveTime = QStringLiteral("Czas aktywności [s]");
const QString sOptionNotImplemented = QStringLiteral("Opcja niezaimplementowana");
const QString sFilterTextFiles = QStringLiteral("Pliki tekstowe");
const QString sFilterCsvFiles = QStringLiteral("Pliki CSV");
const QString sFilterAllFiles = QStringLiteral("Wszyskie pliki");
const QString sReadSetCaption = QStringLiteral("Zakres danych pobieranych");
const QString sWriteSetCaption = QStringLiteral("Zakres danych wysyłanych");
// Paired with sPlainLetters by index: both hold 18 characters, nine small letters and then their
// nine capitals. A letter added or moved in one string needs the same change in the other,
// otherwise PolishToPlain returns wrong letters or reads past the shorter string.
const QString sPolishLetters = QStringLiteral("ąćęłńóśźżĄĆĘŁŃÓŚŹŻ");
const QString sPlainLetters = QStringLiteral("acelnoszzACELNOSZZ");

// The order gives each kind its index, 0 for the first and 7 for the last. The two literals join
// into one string, so the space that ends the first one belongs inside the fifth text.
const QString sInputTypes =
    QStringLiteral("24 godzinna\rśledząca\ropóźniona\rnatychmiastowa\rsterowanie "
                   "uzbrajaniem\rinformacyjna\ruzbr./rozbr. impulsem\ruzbr./rozbr. poziomem");

QStringList FactoryValues;
QStringList DefaultValues;
QString FallbackAccessCode;

// Interface affects only the print row: 6 gives daPrint6, and every other value, 0 included, gives
// daPrint. The list is built anew on each call, so a caller may change its copy.
QList<TDevAction> DevActions(uint32_t Interface) {
    return {{daSendAll, QStringLiteral("Wyślij dane")},
            {daGetAll, QStringLiteral("Pobierz dane")},
            {daSeparator, QStringLiteral("-")},
            {daPacketList, QStringLiteral("Lista pakietów do wysłania")},
            {Interface == 6 ? daPrint6 : daPrint, QStringLiteral("Wydruk konfiguracji")},
            {daTools, QStringLiteral("Narzędzia")}};
}

const QStringList& SharedTexts() {
    // Position is the contract: sEvNone at index 2 is number 3, and inserting or moving an entry
    // renumbers those after it. The texts are copied at the first call, so a call from another
    // file's static initialiser could come before they are constructed.
    static const QStringList texts = {sCheckedMark,
                                      sUncheckedMark,
                                      sEvNone,
                                      sEvTest,
                                      sEvArming,
                                      sEvDisarming,
                                      sEvMainsLost,
                                      sEvMainsBack,
                                      sEvBatteryFault,
                                      sEvBatteryOk,
                                      sEvNotArmedInTime,
                                      sEmptySmsText,
                                      sLineCodeTemplate,
                                      sCodeTemplate,
                                      sEvInput,
                                      sEvPartitionPrefix,
                                      sColEvent,
                                      sColInput,
                                      sColLine,
                                      sColText,
                                      sColActive,
                                      sColAlarm,
                                      sEvAutoArming,
                                      sEvRemoteArming,
                                      sAccessCodeCaption,
                                      sMacAddressCaption,
                                      sAskAccessCodeChange,
                                      sOutputInactive,
                                      sOutputActiveTime,
                                      sOptionNotImplemented,
                                      sFilterTextFiles,
                                      sFilterCsvFiles,
                                      sFilterAllFiles,
                                      sReadSetCaption,
                                      sWriteSetCaption,
                                      sPolishLetters,
                                      sPlainLetters};
    return texts;
}

QString PolishToPlain(const QString& Text) {
    QString result = Text;
    for (QChar& c : result) {
        // The search is case-sensitive, so capitals land in the second half of the table: Ł is
        // found at index 12 and becomes L, and Łódź turns into Lodz. A character not found gives
        // -1 and stays as it is, so the length does not change.
        const qsizetype i = sPolishLetters.indexOf(c);
        if (i >= 0) c = sPlainLetters[i];
    }
    return result;
}

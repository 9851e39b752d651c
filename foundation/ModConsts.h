#pragma once
// The user texts shared by the editors and libraries, and the two default-value lists that
// the device definitions fill at start-up.
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

extern const QString sCheckedMark;          // "X"
extern const QString sUncheckedMark;        // "-"
extern const QString sEvNone;               // "Brak"
extern const QString sEvTest;               // "Test"
extern const QString sEvArming;             // "Uzbrojenie"
extern const QString sEvDisarming;          // "Rozbrojenie"
extern const QString sEvMainsLost;          // "Brak 230V"
extern const QString sEvMainsBack;          // "Powrót 230V"
extern const QString sEvBatteryFault;       // "Awaria akumulatora"
extern const QString sEvBatteryOk;          // "Akumulator OK"
extern const QString sEvNotArmedInTime;     // "Nieuzbrojenie o czasie"
extern const QString sEmptySmsText;         // "Opis zdarzenia w SMS-ie nie może być pusty"
extern const QString sLineCodeTemplate;     // "linia @, kod @"
extern const QString sCodeTemplate;         // "kod: @"
extern const QString sEvInput;              // "wejście"
extern const QString sEvPartitionPrefix;    // "p/"
extern const QString sColEvent;             // "Zdarzenie"
extern const QString sColInput;             // "Wejście"
extern const QString sColLine;              // "Linia"
extern const QString sColText;              // "Tekst"
extern const QString sColActive;            // "Aktywny"
extern const QString sColAlarm;             // "Alarm"
extern const QString sEvAutoArming;         // "autouzbrojenie"
extern const QString sEvRemoteArming;       // "uzbrojenie zdalne"
extern const QString sAccessCodeCaption;    // "Zmiana kodu dostępu"
extern const QString sMacAddressCaption;    // "Zmiana adresu MAC"
extern const QString sAskAccessCodeChange;  // "Zmienić kod dostępu?"
extern const QString sOutputInactive;       // "Stan nieaktywny"
extern const QString sOutputActiveTime;     // "Czas aktywności [s]"
extern const QString sOptionNotImplemented; // "Opcja niezaimplementowana"
extern const QString sFilterTextFiles;      // "Pliki tekstowe"
extern const QString sFilterCsvFiles;       // "Pliki CSV"
extern const QString sFilterAllFiles;       // "Wszyskie pliki"
extern const QString sReadSetCaption;       // "Zakres danych pobieranych"
extern const QString sWriteSetCaption;      // "Zakres danych wysyłanych"
extern const QString sPolishLetters;        // "ąćęłńóśźżĄĆĘŁŃÓŚŹŻ"
extern const QString sPlainLetters;         // "acelnoszzACELNOSZZ"

// The eight input kinds, CR-separated (the device libraries' editors; not in SharedTexts).
extern const QString sInputTypes;

// All of the above in their table order (1-based numbers are index + 1).
const QStringList& SharedTexts();

// Every Polish letter replaced by its plain letter, position by position.
QString PolishToPlain(const QString& Text);

// The device's factory configuration (name=value lines), filled by the device definitions.
extern QStringList FactoryValues;
// Texts an editor restores when a field becomes enabled again.
extern QStringList DefaultValues;

// Device libraries: the access code used while no editor exists (the definitions set it:
// "D4B8" in the AT family, empty for the panels). Never shown or logged.
extern QString FallbackAccessCode;

struct TDevAction;
// Device libraries: the six rows of the action list in their order; the print row carries 2
// under interface 4 and -4 under interface 6.
QList<TDevAction> DevActions(uint32_t Interface);

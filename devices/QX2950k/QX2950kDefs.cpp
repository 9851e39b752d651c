#include "QX2950kDefs.h"

namespace QX2950kDefs {

namespace {
using PTolv::okGroupRead;
using PTolv::okGroupWrite;
using PTolv::okPlain;
constexpr uint16_t ds = PTolv::opInDataSets;
} // namespace

const std::array<PTolv::TCommOpRec, OpCount> CommOps = {{
    {"GetDevVer", 0x9C, 4, 0xC1, 0, 0, okPlain, 0, "Odczyt wersji urządzenia", 0},
    {"SetGrWyjscia", 0x3F, 1, 0xD5, ds, 0x002, okGroupWrite, 0, "Zapis grupy \"Wyjścia\"", 0},
    {"GetGrWyjscia", 0x40, 24, 0xD5, ds, 0x002, okGroupRead, 0, "Odczyt grupy \"Wyjścia\"", 0},
    {"SetGrInne", 0x39, 1, 0xD8, ds, 0x040, okGroupWrite, 0, "Zapis grupy \"Inne\"", 0},
    {"GetGrInne", 0x3A, 3, 0xD8, ds, 0x040, okGroupRead, 0, "Odczyt grupy \"Inne\"", 0},
    {"SetGrSB", 0x3B, 1, 0xD7, ds, 0x020, okGroupWrite, 0, "Zapis konfiguracji stacji bazowych", 0},
    {"GetGrSB", 0x3C, 48, 0xD7, ds, 0x020, okGroupRead, 0, "Odczyt konfiguracji stacji bazowych",
     0},
    {"SetGrPow", 0x3D, 1, 0xD6, ds, 0x004, okGroupWrite, 0, "Zapis grupy \"Powiązania\"", 0},
    {"GetGrPow", 0x3E, 27, 0xD6, ds, 0x004, okGroupRead, 0, "Odczyt grupy \"Powiązania\"", 0},
    {"SetGrWejscia", 0x41, 1, 0xD4, ds, 0x001, okGroupWrite, 0, "Zapis grupy \"Wejścia\"", 0},
    {"GetGrWejscia", 0x42, 80, 0xD4, ds, 0x001, okGroupRead, 0, "Odczyt grupy \"Wejścia\"", 0},
    {"SetSMSCenter", 0x54, 0, 0xCA, ds, 0x040, okGroupWrite, 0, "Zapis numeru centrum SMS", 0},
    {"GetSMSCenter", 0x55, 1, 0xCA, ds, 0x040, okGroupRead, 0, "Odczyt numeru centrum SMS", 0},
    {"SetZdalnyKod", 0x5C, 0, 0xC6, ds, 0x010, okGroupWrite, 0,
     "Zapis konfiguracji informacji tekstowych", 0},
    {"GetZdalnyKod", 0x5D, 54, 0xC6, ds, 0x010, okGroupRead, 0,
     "Odczyt konfiguracji informacji tekstowych", 0},
    {"SetSMS", 0x6B, 0, 0xA7, ds, 0x010, okGroupWrite, 0, "Zapis SMS", 1},
    {"GetSMS", 0x6C, 2, 0xA7, ds, 0x010, okGroupRead, 0, "Odczyt SMS", 1},
    {"SetGSMNum", 0x77, 0, 0xAE, ds, 0x010, okGroupWrite, 0, "Zapis numeru GSM", 1},
    {"GetGSMNum", 0x78, 2, 0xAE, ds, 0x010, okGroupRead, 0, "Odczyt numeru GSM", 1},
    {"SetPIN", 0x9F, 0, 0xC3, ds, 0x040, okGroupWrite, 0, "Zapis kodu PIN", 0},
    {"GetPIN", 0x5F, 4, 0xC3, ds, 0x040, okGroupRead, 0, "Odczyt kodu PIN", 0},
    {"SetKeybKod", 0x65, 0, 0xA4, ds, 0x008, okGroupWrite, 0, "Zapis grupy \"Klawiatura\"", 0},
    {"GetKeybKod", 0x66, 57, 0xA4, ds, 0x008, okGroupRead, 0, "Odczyt grupy \"Klawiatura\"", 0},
    {"SetSBNum", 0x33, 0, 0xDB, ds, 0x100, okGroupWrite, 0, "Zapis numerów stacji bazowych", 1},
    {"GetSBNum", 0x34, 81, 0xDB, ds, 0x100, okGroupRead, 0, "Odczyt numerów stacji bazowych", 1},
    {"SetCzas", 0x63, 0, 0xA3, 0, 0, okPlain, 0, "Ustawienie czasu", 0},
    {"GetCzas", 0x64, 6, 0xA3, 0, 0, okPlain, 0, "Odczyt czasu", 0},
    {"SetKodCA", 0x69, 0, 0xA6, 0, 0, okPlain, 0, "Ustawienie kodu CA", 0},
    {"GetKodCA", 0x6A, 4, 0xA6, 0, 0, okPlain, 0, "Odczyt kodu CA", 0},
    {"GetEventCnt", 0x60, 2, 0xA0, ds, 0, okPlain, 0, "Odczyt ilości zdarzeń", 0},
    {"GetLastEvents", 0x47, 1, 0xD1, ds, 0, okPlain, 0, "Odczyt zdarzeń", 0},
}};

const std::array<PTolv::TDataOpPair, PairCount> DataOpPairs = {{
    {9, 10, 43},  // inputs
    {1, 2, 18},   // outputs
    {5, 6, 48},   // receiver configuration and events
    {23, 24, 62}, // receiver telephone numbers, per sub-index
    {3, 4, 2},    // other parameters
    {11, 12, 0},  // SMS centre number
    {19, 20, 4},  // SIM PIN
    {15, 16, 0},  // SMS texts, per sub-index
    {7, 8, 27},   // bindings and automatic arming
    {13, 14, 36}, // remote codes, GSM technical alarms and reactions
    {17, 18, 0},  // GSM numbers, per sub-index
    {21, 22, 0},  // keypad codes and rights
}};

const RTransmissionSets& TransmissionSets() {
    static const RTransmissionSets sets = {
        {0x001, QString::fromUtf8("Wejścia")},
        {0x002, QString::fromUtf8("Wyjścia")},
        {0x004, QString::fromUtf8("Powiązania")},
        {0x008, QString::fromUtf8("Klawiatura")},
        {0x010, QString::fromUtf8("Informacje tekstowe")},
        {0x020, QString::fromUtf8("Stacje bazowe - Konfiguracja")},
        {0x100, QString::fromUtf8("Stacje bazowe - Numery")},
        {0x040, QString::fromUtf8("Inne")},
        {0x080, QString::fromUtf8("Stacje bazowe - Kody SMS")},
    };
    return sets;
}

} // namespace QX2950kDefs

/*
 * Holds the protocol of the panel as two constant tables. The first lists the operations, the
 * second joins a write and a read operation into a pair by their row numbers. Other code refers to
 * both by position, so inserting or moving a row means adjusting the pairs, the op constants in
 * the header and the pair numbers used by the control map.
 */
#include "QX6120Defs.h"

namespace QX6120Defs {

namespace {
using PTolv::okGroupRead;
using PTolv::okGroupWrite;
using PTolv::okPlain;
constexpr uint16_t ds = PTolv::opInDataSets;
} // namespace

// The set mask ties an operation to a data set, and several may share one: set 0x40 covers the
// other parameters, the SMS centre and the PIN. Rows with mask 0 belong to no set.
const std::array<PTolv::TCommOpRec, OpCount> CommOps = {{
    {"GetDevVer", 0x9C, 4, 0xC1, 0, 0, okPlain, 0, "Odczyt wersji urządzenia", 0},
    {"SetGrWyjscia", 0x3F, 1, 0xD5, ds, 0x02, okGroupWrite, 0, "Zapis grupy \"Wyjścia\"", 0},
    {"GetGrWyjscia", 0x40, 18, 0xD5, ds, 0x02, okGroupRead, 0, "Odczyt grupy \"Wyjścia\"", 0},
    {"SetGrInne", 0x39, 1, 0xD8, ds, 0x40, okGroupWrite, 0, "Zapis grupy \"Inne\"", 0},
    {"GetGrInne", 0x3A, 2, 0xD8, ds, 0x40, okGroupRead, 0, "Odczyt grupy \"Inne\"", 0},
    {"SetGrSB", 0x3B, 1, 0xD7, ds, 0x20, okGroupWrite, 0, "Zapis konfiguracji stacji bazowych", 0},
    {"GetGrSB", 0x3C, 48, 0xD7, ds, 0x20, okGroupRead, 0, "Odczyt konfiguracji stacji bazowych", 0},
    {"SetGrWejscia", 0x41, 1, 0xD4, ds, 0x01, okGroupWrite, 0, "Zapis grupy \"Wejścia\"", 0},
    {"GetGrWejscia", 0x42, 80, 0xD4, ds, 0x01, okGroupRead, 0, "Odczyt grupy \"Wejścia\"", 0},
    {"SetSMSCenter", 0x54, 0, 0xCA, ds, 0x40, okGroupWrite, 0, "Zapis numeru centrum SMS", 0},
    {"GetSMSCenter", 0x55, 1, 0xCA, ds, 0x40, okGroupRead, 0, "Odczyt numeru centrum SMS", 0},
    {"SetSMS", 0x6B, 0, 0xA7, ds, 0x10, okGroupWrite, 0, "Zapis SMS", 1},
    {"GetSMS", 0x6C, 2, 0xA7, ds, 0x10, okGroupRead, 0, "Odczyt SMS", 1},
    {"SetPIN", 0x9F, 0, 0xC3, ds, 0x40, okGroupWrite, 0, "Zapis kodu PIN", 0},
    {"GetPIN", 0x5F, 4, 0xC3, ds, 0x40, okGroupRead, 0, "Odczyt kodu PIN", 0},
    {"SetSBNum", 0x33, 0, 0xDB, ds, 0x100, okGroupWrite, 0, "Zapis numerów stacji bazowych", 1},
    {"GetSBNum", 0x34, 81, 0xDB, ds, 0x100, okGroupRead, 0, "Odczyt numerów stacji bazowych", 1},
    {"SetKodCA", 0x69, 0, 0xA6, 0, 0, okPlain, 0, "Ustawienie kodu CA", 0},
    {"GetKodCA", 0x6A, 4, 0xA6, 0, 0, okPlain, 0, "Odczyt kodu CA", 0},
    {"GetEventCnt", 0xA0, 2, 0xA0, ds, 0, okPlain, 0, "Odczyt ilości zdarzeń", 0},
    {"GetLastEvents", 0x47, 1, 0xD1, ds, 0, okPlain, 0, "Odczyt zdarzeń", 0},
}};

// Write row first, then read row: {7, 8, ...} joins SetGrWejscia and GetGrWejscia. The order must
// match the pair enum in QX6120Tables.cpp.
const std::array<PTolv::TDataOpPair, PairCount> DataOpPairs = {{
    {7, 8, 43},   // inputs
    {1, 2, 18},   // outputs
    {5, 6, 48},   // base-station configuration
    {15, 16, 62}, // base-station numbers, sub 0 to 8
    {3, 4, 2},    // other parameters
    {9, 10, 0},   // SMS centre
    {13, 14, 4},  // PIN
    {11, 12, 0},  // SMS texts, sub 0 to 33
}};

} // namespace QX6120Defs

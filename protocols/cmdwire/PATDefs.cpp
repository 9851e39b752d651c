/*
 * Holds the result texts of the AT protocol in the order of the TATResult codes, so entry 0
 * belongs to atOK and entry 12 to atBadArguments.
 */
#include "protocols/cmdwire/PATDefs.h"

namespace {

const char* const kTexts[] = {
    "OK",
    "Błąd zapisu",
    "Błąd odczytu",
    "Niewłaściwy kod odpowiedzi",
    "Operacja nie wykonana",
    "Odebrany pakiet jest zbyt krótki",
    "Odebrany pakiet jest zbyt długi",
    "Transmisja przerwana przez użytkownika",
    "Błąd dostępu",
    "Błąd kodu",
    "Przekłamanie danych",
    "Niedozwolony znak",
    "Błąd parametrów wywołania",
};

} // namespace

TResultTexts ATTexts() {
    return {kTexts, sizeof kTexts / sizeof kTexts[0]};
}

/*
 * Holds the result texts at the positions of the TPanelResult values, so a new code needs its text
 * at the same index.
 */
#include "protocols/tolvwire/PTolvDefs.h"

namespace {

const char* const kTexts[] = {
    "OK",
    "Błąd zapisu",
    "Błąd odczytu",
    "Błąd sumy kontrolnej",
    "Niewłaściwy kod odpowiedzi",
    "Operacja nie wykonana",
    "Brak gotowości centralki",
    "Odebrany pakiet jest zbyt krótki",
    "Transmisja przerwana przez użytkownika",
    "Błąd dostępu",
    "Błąd kodu",
    "Błąd parametrów wywołania",
};

} // namespace

TResultTexts PanelTexts() {
    return {kTexts, sizeof kTexts / sizeof kTexts[0]};
}

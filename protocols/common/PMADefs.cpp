/*
 * Holds the result texts in code order and hands out a view of the first part of them, as far as
 * the caller's last code.
 */
#include "protocols/common/PMADefs.h"

namespace {

const char* const kTexts[] = {
    "OK",
    "Błąd zapisu",
    "Błąd odczytu",
    "Niewłaściwy kod odpowiedzi",
    "Operacja nie wykonana",
    "Brak gotowości centralki",
    "Transmisja przerwana przez użytkownika",
    "Błąd dostępu",
    "Błąd parametrów wywołania",
    "Niewłaściwa długość pakietu",
    "Błąd weryfikacji danych",
    "Za długi pakiet",
    "Niedopuszczalna wartość",
    "Niewłaściwa struktura pakietu",
    "Błędny kod dostępu",
    "Niespodziewane zakończenie połaczenia",
    "Wartość poza zakresem",
};

} // namespace

TResultTexts MemAccessTexts(int32_t LastCode) {
    const size_t all = sizeof kTexts / sizeof kTexts[0];
    // A last code of 14 gives 15 texts, a negative one gives none, and larger ones stop at the
    // table's end.
    size_t count = LastCode < 0 ? 0 : static_cast<size_t>(LastCode) + 1;
    if (count > all) count = all;
    return {kTexts, count};
}

#pragma once
// Description records and result texts of the protocol libraries.
#include "foundation/ProtIface.h"

#include <cstddef>
#include <cstdint>
#include <string>

// The 268-byte description (interfaces 4 and 5), every other byte zero.
RProtLibraryInfo ProtLibraryInfo(uint16_t ProtocolId, const std::string& Name, uint16_t Transport,
                                 uint16_t Priority, uint32_t Flags);
// The 262-byte description of interface 3: the first 262 bytes of the one above.
RProtLibraryInfo3 ProtLibraryInfo3(uint16_t ProtocolId, const std::string& Name, uint16_t Transport,
                                   uint16_t Priority);

// A table of result texts, indexed by result code (UTF-8).
struct TResultTexts {
    const char* const* Texts;
    size_t Count;
};

// The text of Code, "???" beyond the table (negative codes included).
std::string ResultText(const TResultTexts& Table, int32_t Code);
// PL_GetResultDesc: sets *Desc unless Desc is null.
void GetResultDesc(const TResultTexts& Table, std::string* Desc, int32_t Code);

// Runs Body and returns its result; any exception becomes Failure, so that nothing is
// thrown across an export.
template <class R, class F> R Guarded(R Failure, F&& Body) noexcept {
    try {
        return Body();
    } catch (...) {
        return Failure;
    }
}

// The same for an export without a result.
template <class F> void Guarded(F&& Body) noexcept {
    try {
        Body();
    } catch (...) {
    }
}

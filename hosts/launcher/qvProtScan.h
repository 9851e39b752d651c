#pragma once
// The launcher's list of protocol libraries: every library of the protocols folder, of any
// interface, that reaches a device over a local serial line.
#include <cstdint>

// Fills ProtLibraries (ProtTools.h) from the program's protocols folder: the first file in
// name order for each protocol id, local transport only, then sorted by priority. False
// after the error box "Nie znaleziono bibliotek obsługi transmisji." when none was found.
bool ScanLocalProtLibraries();

// Index of the first entry of ProtLibraries with this protocol id, -1 when none.
int FindLocalProtocol(uint16_t ProtocolId);

#pragma once
// Unit tvTools: the search for a device's configuration file, the patch of one value in a
// configuration file, the start flags, the agreement step and the password gate.
//
// The password gate is a convenience lock against casual use only: the stored signature is
// a short, unsalted checksum of the password that anyone with the settings file can reset
// or match. Nothing else is protected by it.
//
// Writes to the settings file raise EIniFileException when it cannot be written.
#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstdint>

// The device code of the running program, compared with "Device" by FindConfigByID.
void SetProgramDeviceCode(int64_t Code);
int64_t ProgramDeviceCode();

// The first configuration file below Folder (given without a trailing "/"), depth first in
// the order the file system lists entries (names starting with "." passed over), with the
// extension ".CEN" in any letter case, the marker "Tolvern2009", "CfgVersion" 1, "Device"
// equal to the program's device code and a "ConfigID" that starts with IdPrefix (letter
// case counts). FileName is its path, or empty. A file that cannot be read is passed over.
bool FindConfigByID(const QString& Folder, const QString& IdPrefix, QString& FileName);

// The prefix of a device's template file names: the device code as four upper-case hex
// digits and "_" (26: "001A_").
QString TemplatePrefix(int64_t DeviceCode);
inline void TemplateFilePrefix(int64_t DeviceCode, QString& Result) {
    Result = TemplatePrefix(DeviceCode);
}

// The standalone programs' scan of the protocols folder: libraries of interface 4 whose
// protocol id shares a bit with Mask, highest priority first.
bool ScanProtLibraries(uint32_t Mask);

// Sets Name in an existing configuration file to the four characters whose codes are the
// bytes of Value, lowest first (the line is replaced, or appended when missing), and saves
// the file with its backup. A file that does not load is left alone (its error is shown).
// True when the file was written.
bool StoreRawConfigValue(const QString& FileName, const QString& Name, uint32_t Value);

// Start flags, from the program's parameters compared in upper case.
enum : uint32_t { sfInstal = 0x01, sfDontSave = 0x02, sfOtherParam = 0x04 };
uint32_t ParseStartupFlags(const QStringList& Params);
// The flags of the running program's parameters, read once.
uint32_t StartFlags();

// The agreement step: true at once when [Application] Accept is set; otherwise the
// agreement window, and true (stored as Accept=1) only when it closes with the agreement
// accepted.
bool AskLicenceAgreement();

// The decimal signature text of a password, as [Users] Signature stores it.
QString PasswordSignature(const QString& Password);
// The signature of the empty password: "no password set".
QString EmptyPasswordSignature();
// [Users] Signature, default the empty password's signature.
QString ReadPasswordSignature();
// The login window's check: the typed password must match the stored signature, else
// "Nieprawidłowe hasło" and false. Any other form passes.
bool ValidateLoginPassword(QWidget* Form);
// The start-up gate: true at once without a password; otherwise the login window.
bool CheckLoginAtStart();
// The current password and the new one twice; on OK the new signature is stored.
bool ChangePassword();

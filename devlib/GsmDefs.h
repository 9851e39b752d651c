#pragma once
// The device tables of the GSM/GPRS transmitters (QX539, QX547 and their relatives): one
// operation vocabulary, one group table and one control-to-block map, with what a model has
// or lacks as a variant record. A model's definitions unit gives its variant and its data
// sets; BuildGsmTables fills the framework's tables and the two default lists.
#include "devlib/ATFTools.h"
#include "foundation/DataRec.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <span>

constexpr uint16_t NoSubIndex = 255;

// Builders of a model's control-to-block map and of its default lists.
struct TRecBuilder {
    TDataRecs Recs;
    void Add(const QString& Name, uint8_t Kind, uint16_t Address, uint16_t P1, uint16_t P2,
             uint16_t Group, uint16_t Sub, uint32_t Set) {
        Recs.push_back({Name, Kind, Address, P1, P2, Group, Sub, Set});
    }
    // A family Name1..NameN at consecutive (Step) addresses.
    void Family(const char* Name, int Count, uint8_t Kind, uint16_t Address, int Step, uint16_t P1,
                uint16_t P2, uint16_t Group, uint32_t Set, int FirstNumber = 1) {
        for (int i = 0; i < Count; ++i)
            Add(QString::fromLatin1(Name) + QString::number(FirstNumber + i), Kind,
                static_cast<uint16_t>(Address + Step * i), P1, P2, Group, NoSubIndex, Set);
    }
    // A family of indexed texts, member i with sub-number Sub[i].
    void Indexed(const char* Name, int Count, uint16_t Group, int FirstSub, uint32_t Set,
                 int FirstNumber = 1) {
        for (int i = 0; i < Count; ++i)
            Add(QString::fromLatin1(Name) + QString::number(FirstNumber + i), dkShortText, 0, 0, 0,
                Group, static_cast<uint16_t>(FirstSub + i), Set);
    }
};

struct TListBuilder {
    QStringList Lines;
    void Add(const QString& Name, const QString& Value) { Lines << Name + u'=' + Value; }
    void Family(const char* Name, int Count, const QString& Value, int First = 1) {
        for (int i = 0; i < Count; ++i)
            Add(QString::fromLatin1(Name) + QString::number(First + i), Value);
    }
};

struct TGsmTableVariant {
    // The "Szyfrowanie i downloading" group (cipher and incoming connections, group 15 and
    // its two operations) and the protocol choice of the GPRS block.
    bool Download = true;
    // The extended-report bit of the outputs block (cbSN).
    bool ExtendedReport = true;
    // Data-set bits of the operation families.
    uint16_t SetInne = 0x80;    // other parameters, SMS centre, PIN
    uint16_t SetSBNum = 0x200;  // base-station numbers
    uint16_t SetGprs = 0x400;   // GPRS block and the twelve APN operations
    uint16_t SetSzyfr = 0x40;   // cipher and downloading
    uint32_t GprsLength = 51;   // DataLen of the GPRS pair
    uint16_t KontoAddress = 51; // where the account name begins in the GPRS block
    // Two communication modes stored by value and a protocol and cipher switch per GPRS
    // connection (cbUseCipher1/2, cmAPNProto1/2) in place of cbUseCipher, edUser2Port,
    // rgProtocol and edProbGPRS.
    bool PerConnectionGprs = false;
    // Factory values that differ between the models (the names of the default text).
    std::span<const char* const> FactoryOverrides; // "name=value" lines replacing the defaults
    // Field defaults of the six technical SMS texts; the input texts: codes (true) or empty.
    const char* const* TechnicalTexts = nullptr; // 6 texts
    bool InputCodes = true;
};

// The secrets of the factory values, each a setting of the device's section of TOLVERN.INI
// with its built-in default: "AccessCode" (the framework's access code, 4 hexadecimal
// characters, default D4B8), "DefaultPIN" (4 digits, 8462), "DefaultCipherKey" (32
// hexadecimal digits). A value that does not fit its form is ignored.
struct TGsmSecrets {
    QString AccessCode;
    QString Pin;
    QString CipherKey;
    QString UserCode; // "DefaultUserCode": the first keypad user's code (4 digits, 7169)
};
TGsmSecrets ReadGsmSecrets();

// The SMS-service number of the default configurations (a public operator's).
inline QString GsmDefaultSmsCenter() {
    return QStringLiteral("+48601000310");
}

// One data set of a model's table: its bit and caption (UTF-8).
struct TSetRow {
    uint32_t Bit;
    const char* Caption;
};
RTransmissionSets GsmTransmissionSets(std::span<const TSetRow> Rows);

// Fills ATFTools' tables, SpecialOps, FactoryValues and DefaultValues for a model.
void BuildGsmTables(const TGsmTableVariant& Variant, const RTransmissionSets& Sets);

// The head of a GSM model's factory text: the access code, the inputs and the outputs.
void AddGsmIoFactoryValues(TListBuilder& List, const TGsmSecrets& Secrets);

// The default configuration of a model, in the order of its factory text.
QStringList GsmFactoryValues(const TGsmTableVariant& Variant, const TGsmSecrets& Secrets);

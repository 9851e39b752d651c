#pragma once
// The configuration-file steps the memory-access editors (QX417 and the standalone programs)
// share: the open and save dialogs with the data folder, the checks of a read file, and the
// keys a configuration list carries besides its controls.
#include "foundation/EditorTools.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The open dialog in the data folder; a chosen file's folder becomes the data folder. Empty
// when none was chosen.
QString ChooseConfigToOpen();
// The save dialog (Title) in the folder of Current (the data folder when there is none);
// Save writes the chosen file, whose folder then becomes the data folder. The saved file, or
// empty when none was chosen or written.
QString SaveConfigAsChosen(const QString& Title, const QString& Current,
                           const std::function<bool(const QString& File)>& Save);
// Reads File into List and accepts it (ConfigListRefusal); a refusal is shown. False when
// the file cannot be used: the editor then changes nothing.
bool ReadAcceptedConfig(const QString& File, int DeviceCode, bool HigherDeviceAccepted,
                        QStringList& List);

// The keys of a configuration list besides its controls.
struct TConfigFileKeys {
    bool WithId = true; // "ConfigID" is written (a device with an identifier)
    QString ConfigId;
    int DeviceCode = 0;
    QString Description;
    TDescriptionLines DescriptionLines = TDescriptionLines::ByValue;
    QString AccessCode;
};
// The header keys at the top of List, the description lines and "CACode" at the end.
void AddConfigFileKeys(QStringList& List, const TConfigFileKeys& Keys);

// What a read list gives of those keys: the description, and the access code and the
// identifier when the list has them.
struct TReadConfigKeys {
    QString Description;
    std::optional<QString> AccessCode;
    std::optional<QString> ConfigId;
};
TReadConfigKeys ReadConfigFileKeys(const QStringList& List);

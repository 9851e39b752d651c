#pragma once
// The data-set chooser: before a read or a send the user picks the whole configuration, the
// changed packets (sending) or chosen data sets (reading).
#include "foundation/ObjectStrings.h"

#include <QDialog>

#include <cstdint>

class QGroupBox;
class QListWidget;
class QPushButton;
class QRadioButton;

// Chooser flags: in 1 reading, 2 sending; out 1 when the choice is the whole configuration.
constexpr uint16_t tsReading = 1;
constexpr uint16_t tsSending = 2;
constexpr uint16_t tsWhole = 1;
// The mask of the whole configuration.
constexpr uint16_t tsAllSets = 0xFFFF;

class TTransmissionSetForm2 : public QDialog {
    Q_OBJECT
public:
    explicit TTransmissionSetForm2(QWidget* Parent = nullptr);

    QGroupBox* gbZestawy;
    QRadioButton* rbAll;
    QRadioButton* rbZmiany;
    QPushButton* bbDetails;
    QRadioButton* rbWybrane;
    QListWidget* liZestawy; // one checkable item per set, its bit as the item's data
    QPushButton* bbCancel;
    QPushButton* bbOK;

    // List: the offered sets (caption, bit); ChangedMask: the sets holding changes; Details: the
    // changed-packets text; Flags: the in-flags; PresetMask: the stored mask of a read.
    void Setup(const TObjectStrings& List, uint16_t ChangedMask, const QString& Details,
               uint16_t Flags, uint16_t PresetMask);
    // Flags comes in as the in-flags and goes out as the result flags.
    void GetSelection(uint16_t& Mask, uint16_t& Flags) const;

    void rbAllClick() { RadioClick(rbAll); }
    void rbZmianyClick() { RadioClick(rbZmiany); }
    void rbWybraneClick() { RadioClick(rbWybrane); }
    void RadioClick(QRadioButton* Sender);
    // The packet-list window with the details text.
    void bbDetailsClick();

private:
    uint16_t TickedMask() const;
    void TickItems(uint16_t Mask);

    QString details_;
    uint16_t workMask_ = 0;
    uint16_t fullMask_ = 0;
    bool inRadioClick_ = false;
};

// Runs the chooser with Caption over the device's sets (TDeviceDefinitions): True for OK, with
// Mask and Flags the choice; False for Cancel or closing, Mask and Flags untouched.
bool ChooseTransmissionSets(const QString& Caption, uint16_t& Mask, uint16_t& Flags,
                            const QString& Details);

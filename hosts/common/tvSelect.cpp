/*
 * Offers the entries of DevLibraries by name and hands back the index of the chosen one. The list
 * lines follow the order of DevLibraries, so a row number serves directly as an index into it.
 */
#include "hosts/common/tvSelect.h"

#include "hosts/common/HostScans.h"
#include "hosts/common/HostSettings.h"
#include "platform/Win1250.h"

#include <QListWidget>
#include <QPushButton>

namespace Hosts {

TFSelectDevice::TFSelectDevice(QWidget* Parent)
    : TListChooserForm(Parent, "liDevices", "bbOK", "bbCancel", false) {
    setObjectName(QStringLiteral("FSelectDevice"));
    setWindowTitle(QString::fromUtf8("Wybierz urządzenie"));
    setFixedSize(224, 269);
    for (const RDevLibraryInfo2& entry : DevLibraries)
        liDevices->addItem(FromWin1250(GetShortString(entry.Info.Name)));
    SetSelected(0);
}

void TFSelectDevice::SetSelected(int Index) {
    liDevices->setCurrentRow(Index >= 0 && Index < liDevices->count() ? Index : 0);
}

int TFSelectDevice::GetSelected() const {
    return SelectedRow();
}

// Index is left untouched whenever the result is false.
bool ChooseDevice(int& Index) {
    if (DevLibraries.empty()) return false;
    if (DevLibraries.size() == 1 && !Host().ChooserAlwaysShown) {
        Index = 0;
        return true;
    }
    TFSelectDevice form;
    form.SetSelected(Index);
    if (form.exec() != QDialog::Accepted) return false;
    const int chosen = form.GetSelected();
    // Covers a list without a selection (-1) and keeps the result within 0 to 255.
    if (chosen < 0 || chosen >= static_cast<int>(DevLibraries.size()) || chosen > 255) return false;
    Index = chosen;
    return true;
}

} // namespace Hosts

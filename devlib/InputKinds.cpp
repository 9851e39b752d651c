#include "InputKinds.h"

#include "devlib/LibEngine.h"
#include "foundation/ModTools.h"

#include <QComboBox>

int SelectedInputKind(const QComboBox* Box) {
    int64_t kind = -1;
    return GetComboObject(Box, kind) ? static_cast<int>(kind) : -1;
}

QChar ArmingInputMode(const QList<QComboBox*>& Boxes) {
    QChar mode = u' ';
    for (const QComboBox* box : Boxes) {
        const int kind = SelectedInputKind(box);
        if (kind == KindArmingImpulse) {
            if (mode != u' ') return u'2';
            mode = u'I';
        } else if (kind == KindArmingLevel) {
            return u'P';
        }
    }
    return mode;
}

void FilterInputKinds(const QList<QComboBox*>& Boxes, QChar Mode, uint8_t DeviceOptions) {
    for (QComboBox* c : Boxes) {
        const int kind = SelectedInputKind(c);
        AssignItems(c, IndexedItems());
        if (DeviceOptions & 0x40) {
            if (Mode != u' ' && (!(kind == 4 || IsArmingKind(kind)) || Mode == u'2')) {
                DeleteObjectItem(c, KindArmingLevel);
                if (Mode == u'P') DeleteObjectItem(c, KindArmingImpulse);
            }
            DeleteObjectItem(c, 5);
            DeleteObjectItem(c, 4);
        } else {
            for (int k : {7, 6, 5})
                DeleteObjectItem(c, k);
        }
        c->setCurrentIndex(kind >= 0 ? IndexOfObjectOr(c, kind, -1) : -1);
    }
}

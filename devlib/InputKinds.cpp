/*
 * Keeps the arming inputs of a device consistent: the kinds chosen in all boxes give one arming
 * mode, and that mode decides which kinds each box may still offer. Callers work out the mode
 * first and then filter with it.
 */
#include "InputKinds.h"

#include "devlib/LibEngine.h"
#include "foundation/ModTools.h"

#include <QComboBox>

namespace {

constexpr int KindArmingImpulse = 6;
constexpr int KindArmingLevel = 7;
constexpr uint8_t ArmingKindFilter = 0x40;

int KindOf(const QComboBox* Box) {
    int64_t kind = -1;
    return GetComboObject(Box, kind) ? static_cast<int>(kind) : -1;
}

} // namespace

bool IsArmingKind(int Kind) {
    return Kind == KindArmingImpulse || Kind == KindArmingLevel;
}

QChar ArmingInputMode(const QList<QComboBox*>& Kinds) {
    QChar mode = u' ';
    for (const QComboBox* c : Kinds) {
        const int kind = KindOf(c);
        if (kind == KindArmingImpulse) {
            if (mode != u' ') return u'2';
            mode = u'I';
        } else if (kind == KindArmingLevel) {
            // One level input settles the mode at once.
            return u'P';
        }
    }
    return mode;
}

void FilterInputKinds(const QList<QComboBox*>& Kinds, uint8_t DeviceOptions, QChar Mode) {
    for (QComboBox* c : Kinds) {
        const int kind = KindOf(c);
        // Starting from the full list brings back kinds an earlier call removed.
        AssignItems(c, IndexedItems());
        if (DeviceOptions & ArmingKindFilter) {
            // With 'I' the arming box keeps both arming kinds and a plain one loses the level;
            // with 'P' a plain box loses both; with '2' every box loses the level.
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
        // Deletions shift positions, so the kind is found again by its object.
        c->setCurrentIndex(kind >= 0 ? IndexOfObjectOr(c, kind, -1) : -1);
    }
}

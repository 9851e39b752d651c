/*
 * Sets up the shared list chooser as the protocol picker, with its names, title and starting size.
 */
#include "hosts/common/selProt.h"

namespace Hosts {

TSelectProtForm::TSelectProtForm(QWidget* Parent)
    : TListChooserForm(Parent, "liProtocols", "bbOK", "BitBtn2", true) {
    setObjectName(QStringLiteral("SelectProtForm"));
    setWindowTitle(QString::fromUtf8("Wybierz protokół"));
    resize(249, 242);
}

} // namespace Hosts

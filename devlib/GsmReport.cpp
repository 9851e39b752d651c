// The report body of the GSM editor.
#include "GsmEditor.h"

void TGsmEditor::PrintPages() {}

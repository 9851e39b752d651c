#pragma once
// The configuration printout of a standalone editor as text, its preview gone at once.
#include "foundation/PlinPrn.h"
#include "foundation/PlinPrv.h"
#include "standalone/common/ConfigReport.h"

#include <QStringList>

#include <gtest/gtest.h>

// A preview that is gone at once (the printer touches it no more).
class TNoPreview : public TPreview {
public:
    using TPreview::TPreview;
    int exec() override {
        delete this;
        return 0;
    }
};

// The pages of Form's printout, joined by new lines.
template <class TForm> QString PrintoutText(TForm& Form) {
    TPlinPrinter& printer = Form.Report->PlinPrinter;
    printer.PreviewClass = [](TPlinPrinter* P) { return new TNoPreview(P); };
    Form.PrintConfiguration();
    return printer.Pages().join('\n');
}

// Text holds each of Has and none of HasNot.
inline void ExpectPrintoutTexts(const QString& Text, const QStringList& Has,
                                const QStringList& HasNot) {
    for (const QString& t : Has)
        EXPECT_TRUE(Text.contains(t)) << t.toStdString();
    for (const QString& t : HasNot)
        EXPECT_FALSE(Text.contains(t)) << t.toStdString();
}

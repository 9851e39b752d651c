// The main window on its screen: whatever the user does, its frame stays inside the screen's
// available geometry, and the pages scroll inside the page list instead.
#include "FilesFixture.h"

#include "platform/RadioGroup.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>

namespace {

using Geometry = FilesFixture;

// The frame lies inside the available geometry of the window's screen.
void ExpectOnScreen(TFDevice& F, const char* After) {
    QCoreApplication::processEvents();
    const QRect screen = F.screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(F.frameGeometry()))
        << After << ": frame " << F.frameGeometry().width() << "x" << F.frameGeometry().height()
        << "+" << F.frameGeometry().x() << "+" << F.frameGeometry().y() << ", screen "
        << screen.width() << "x" << screen.height();
    EXPECT_EQ(F.frameGeometry().width(), screen.width())
        << After << ": the form takes the screen's width";
}

QPushButton* Forward(TFDevice& F) {
    return F.bbForward;
}

TEST_F(Geometry, TheWindowStaysOnTheScreenInBothModes) {
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode ? "panel mode" : "transmitter mode");
        form.reset();
        TFDevice& f = Start();
        ExpectOnScreen(f, "start");
        Find<TRadioGroup>(QStringLiteral("rgMode"))->SetItemIndex(mode);
        Forward(f)->click();
        ASSERT_EQ(f.PageControl->currentWidget(), f.tsParams);
        ExpectOnScreen(f, "Dalej > on the mode page");

        // The parameters page is incomplete: "Dalej >" stays, a tab click is let through.
        Forward(f)->click();
        EXPECT_EQ(f.PageControl->currentWidget(), f.tsParams);
        ExpectOnScreen(f, "a refused Dalej >");
        f.TabBar->setCurrentIndex(f.PageControl->indexOf(f.tsSettings));
        ExpectOnScreen(f, "a tab click");

        MakeComplete();
        f.SelectPage(f.tsParams);
        while (f.PageControl->currentWidget() != f.tsFinish) {
            QWidget* before = f.PageControl->currentWidget();
            Forward(f)->click();
            ASSERT_NE(f.PageControl->currentWidget(), before)
                << before->objectName().toStdString() << " refused Dalej >";
            ExpectOnScreen(f, qPrintable(f.PageControl->currentWidget()->objectName()));
        }
        // The page list scrolls instead of widening the window.
        EXPECT_GE(f.PageControl->width(), f.sbMain->viewport()->width());

        const QString file = Path(QStringLiteral("geometry.cen"));
        ASSERT_TRUE(f.SaveConfig(file, true));
        f.NewConfig(f.tsMode);
        ExpectOnScreen(f, "a new configuration");
        ASSERT_TRUE(f.OpenConfig(file));
        ExpectOnScreen(f, "a configuration loaded from a file");
        EXPECT_EQ(f.PageControl->currentWidget(), f.tsParams);
    }
}

} // namespace

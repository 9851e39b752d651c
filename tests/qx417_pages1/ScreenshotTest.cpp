// Pictures of every page for a reviewer, rendered offscreen into the build tree.
#include "PagesFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QPixmap>

namespace {

using Screenshots = PagesFixture;

TEST_F(Screenshots, EveryPageIsRenderedToAPicture) {
    const QString folder = QStringLiteral(PAGES_SCREENSHOT_DIR);
    QDir().mkpath(folder);
    for (int mode : {0, 1}) {
        Load({{"rgMode", QString::number(mode)}, {"vLiczbaStref", QString::number(mode)}});
        form->resize(1400, 1000);
        for (int i = 0; i < form->PageControl->count(); ++i) {
            QWidget* page = form->PageControl->widget(i);
            form->PageControl->setCurrentWidget(page);
            QCoreApplication::processEvents();
            const QString file =
                folder + QLatin1Char('/') + page->objectName() +
                (mode ? QStringLiteral("-panel") : QStringLiteral("-transmitter")) +
                QStringLiteral(".png");
            // The whole page, also what the scroll box hides.
            EXPECT_TRUE(page->grab().save(file)) << file.toStdString();
            EXPECT_GT(QFileInfo(file).size(), 0) << file.toStdString();
        }
    }
}

} // namespace

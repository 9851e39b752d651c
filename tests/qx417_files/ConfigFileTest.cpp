#include "FilesFixture.h"

#include <QStackedWidget>

namespace {

using ConfigFile = FilesFixture;

TEST_F(ConfigFile, Explore) {
    TFDevice& f = Start();
    MakeComplete();
    for (int i = 0; i < f.PageControl->count(); ++i) {
        QWidget* page = f.PageControl->widget(i);
        const bool ok = f.ValidatePage(page, false, true);
        std::printf("%s %d\n", page->objectName().toUtf8().constData(), ok);
    }
    std::printf("complete %d id %s\n", f.Complete, ConfigId().toUtf8().constData());
    for (auto& t : boxes.Texts())
        std::printf("box %s\n", t.toUtf8().constData());
}

} // namespace

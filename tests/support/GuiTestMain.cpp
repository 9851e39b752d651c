#include "platform/MessageBox.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

// A message box no test scripted would wait for a person: fail the test and close the box
// as its close button would, so the run goes on.
int UnscriptedMessageBox(const TMessageRequest& request) {
    ADD_FAILURE() << "unscripted message box: " << request.Text.toStdString();
    return request.Buttons == TMsgButtons::Ok ? idOk : idCancel;
}

} // namespace

// Runs GoogleTest inside a QApplication on the offscreen platform.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen"
                                                                     : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    SetMessageHandler(UnscriptedMessageBox);
    return RUN_ALL_TESTS();
}

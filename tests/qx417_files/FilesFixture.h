#pragma once
// A QX417 editor on a program folder of its own, with the message boxes and the file dialogs
// scripted, and helpers that fill the required fields so that the configuration is complete.
#include "ScriptedMessages.h"
#include "TestPaths.h"
#include "qx417/QX417Form.h"

#include <QLineEdit>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <deque>
#include <memory>

class FilesFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the editor and shows it, which starts a new configuration.
    TFDevice& Start(const QStringList& Params = {});
    // Fills the fields the defaults leave empty, so that every page is valid.
    void MakeComplete();

    template <class T> T* Find(const QString& Name) const {
        return qobject_cast<T*>(form->Ctl(Name));
    }
    QString ConfigId() const { return Find<QLineEdit>(QStringLiteral("edConfigID"))->text(); }
    QString Path(const QString& Name) const;
    // A configuration file written as the program writes them, from plain lines.
    void WriteConfigFile(const QString& File, QStringList Lines) const;
    // The unscrambled lines of a configuration file.
    QStringList ReadConfigFile(const QString& File) const;

    testsupport::TempDir root;
    ScriptedMessages boxes;
    // Files the next file dialogs choose; an empty entry (or none left) cancels.
    std::deque<QString> chosenFiles;
    QList<TFileDialogRequest> dialogs;
    std::unique_ptr<TFDevice> form;

private:
    TFileDialogHook previousDialog;
};

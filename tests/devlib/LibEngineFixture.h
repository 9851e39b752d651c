#pragma once
// The library build of the engine for a test: its switches on while the fixture lives, the
// message boxes recorded.
#include "ScriptedMessages.h"
#include "devlib/LibEngine.h"
#include "foundation/FoundationOptions.h"

#include <gtest/gtest.h>

class LibEngineTest : public ::testing::Test {
protected:
    LibEngineTest() : saved_(FoundationOptions) { SetLibraryEngineOptions(); }
    ~LibEngineTest() override { FoundationOptions = saved_; }

    ScriptedMessages boxes;

private:
    TFoundationOptions saved_;
};

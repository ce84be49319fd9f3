// AppTest: the fixture of every test that touches process-wide state.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/AppHarness.h"

namespace test {

/// The app outlives the members of a derived fixture. If a scene's callbacks use those members, call Quit() in
/// TearDown(). A failed test prints what was logged.
class AppTest : public testing::Test, public AppHarness {
protected:
    ~AppTest() override {
        if (!HasFailure()) return;
        for (const auto& line : Log()) std::printf("  log: %s\n", line.c_str());
    }
};

}  // namespace test

#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/Log.h"

// Every test starts from a new install: fresh singletons and engine, temp folders for the
// player's data, the shipped settings and art beside the built executable, a manual clock.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Advances n frames of 1/60 s.
    void Frames(int n = 1);
    // Advances frames until `done` holds or `seconds` of game time pass; returns done().
    bool RunUntil(const std::function<bool()>& done, float seconds = 10.f);
    void Seconds(float seconds);

    std::filesystem::path mDataDir;
    std::string mSettingsDir;
    platform::LogCapture mLog;
};

// Folders of the build: the executables and their data.
std::string BinDir();
std::string SourceDir();

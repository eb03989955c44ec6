/*
 * Writes a game configuration with four guides, has the guide model read it, then starts the UI
 * manager.
 */
#include "tests/features/GuideFixture.h"

#include "features/ZRKGuideModel.h"
#include "ui/ZRKUIManager.h"

std::string GuideFixture::GuideConfig() {
    // Only guide 1 has a trigger, and it has no button text.
    return std::string(R"({"ExtraCfg":[{"HintDiamond":5}],"GuideCfg":[)") +
           R"({"Id":1,"TriggerArgs":"1_1","Description":")" + DESC_FIRST + R"(","BtnText":""},)" +
           R"({"Id":2,"TriggerArgs":"","Description":")" + DESC_INTERFERENCE + R"(","BtnText":"Got it"},)" +
           R"({"Id":3,"TriggerArgs":"","Description":")" + DESC_FILL2 + R"(","BtnText":"Got it"},)" +
           R"({"Id":4,"TriggerArgs":"","Description":")" + DESC_BLACK_HOLE + R"(","BtnText":"Got it"}]})";
}

void GuideFixture::SetUp() {
    GameFixture::SetUp();
    UseOwnSettings(false);
    // Must precede LoadGuideConfig, which would otherwise miss these guides.
    WriteDocument("GameConfigIOS", GuideConfig());
    ZRKGuideModel::Inst().LoadGuideConfig();
    StartUIManager();
}

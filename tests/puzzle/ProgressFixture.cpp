#include "tests/puzzle/ProgressFixture.h"

#include <filesystem>
#include <fstream>

#include "platform/Engine.h"
#include "puzzle/ZRKLevelModel.h"
#include "storage/ZRKDes.h"

namespace {

std::string Catalogue() {
    std::string levels;
    auto add = [&](const std::string& id, int reward) {
        levels += std::string(levels.empty() ? "" : ",") + R"({"LevelId":")" + id + R"(","Crop":"1|2","IsRewardLevel":)" +
                  (reward ? "1" : "0") + R"(,"RewardDiamond":)" + std::to_string(reward) + "}";
    };
    for (int n = 1; n <= 3; ++n) add("1_" + std::to_string(n), n == 3 ? 20 : 0);
    for (int n = 1; n <= 6; ++n) add("2_" + std::to_string(n), 0);
    add("3_1", 0);
    return R"({"LevelCfg":[)" + levels + R"(],"ChapterCfg":[)"
           R"({"ChapterId":1,"Name":"Spring","UnlockCondition":0,"UnlockDiamond":0},)"
           R"({"ChapterId":2,"Name":"Summer","UnlockCondition":3,"UnlockDiamond":50},)"
           R"({"ChapterId":3,"Name":"Autumn","UnlockCondition":30,"UnlockDiamond":90}]})";
}

}  // namespace

void ProgressFixture::SetUp() {
    GameFixture::SetUp();
    std::filesystem::path settings = mDataDir / "Settings";
    std::filesystem::create_directories(settings / "Data");
    std::filesystem::copy_file(BinDir() + "/Settings/Data/GameConfigIOS.bytes", settings / "Data/GameConfigIOS.bytes");
    mSettingsDir = settings.string();
    platform::Engine::Get().SetSettingsPath(mSettingsDir);
    WriteDocument("LevelConfig", Catalogue());
}

void ProgressFixture::WriteDocument(const std::string& name, const std::string& json) const {
    ZRKDes::Bytes plain(json.begin(), json.end());
    ZRKDes::Bytes cipher = ZRKDes::DesEncrypt(plain);
    std::ofstream out(mSettingsDir + "/Data/" + name + ".bytes", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(cipher.data()), static_cast<std::streamsize>(cipher.size()));
}

void ProgressFixture::LoadLevels() {
    auto& model = ZRKLevelModel::Inst();
    model.LoadLevelConfig();
    model.LoadUnlockChapter();
}

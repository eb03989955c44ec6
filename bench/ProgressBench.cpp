#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchInstall.h"
#include "bridges/ZRKSdkHelper.h"
#include "core/ZRKEvent.h"
#include "puzzle/ZRKLevelManager.h"
#include "puzzle/ZRKLevelModel.h"
#include "storage/ZRKDefSyncData.h"
#include "storage/ZRKPlayerData.h"

namespace {

constexpr int LEVELS = 12;
constexpr int PIECES = 8;

// A played install in a temp folder with a one-chapter catalogue of twelve eight-piece levels.
class ProgressInstall {
public:
    ProgressInstall() {
        mInstall.WriteSettingsDocument("LevelConfig", Catalogue());
        ZRKLevelModel::Inst().LoadLevelConfig();
        auto& store = ZRKDefSyncData::shared();
        for (int i = 0; i < 300; ++i) store.setIntDataByKey("quest_received" + std::to_string(i), i);
        store.setBoolDataByKey(ZRKSdkHelper::strNeedSendFBEventKey, true);
        ZRKEvent::CollectCropChange().Add(this, [] {});
        ZRKEvent::FirstFinishLevel().Add(this, [](const std::string&) {});
    }

private:
    static std::string Catalogue() {
        std::string levels;
        for (int n = 1; n <= LEVELS + 1; ++n)  // rows come in threes plus one
            levels += std::string(n > 1 ? "," : "") + R"({"LevelId":")" + (n <= LEVELS ? "1_" : "2_") +
                      std::to_string(n <= LEVELS ? n : 1) + R"(","Crop":"1|2|3|4|5|6|7|8"})";
        return R"({"LevelCfg":[)" + levels + R"(],"ChapterCfg":[{"ChapterId":1},{"ChapterId":2}]})";
    }
    BenchInstall mInstall;
};

// The writes of one solved board, as the completion records them: one transaction with the
// day's count, the first finish and its flower, the harvested crops and the early play time.
void BM_LevelFinishTransaction(benchmark::State& state) {
    ProgressInstall install;
    auto& model = ZRKLevelModel::Inst();
    auto& store = ZRKDefSyncData::shared();
    auto& manager = ZRKLevelManager::Inst();
    int n = 0;
    for (auto _ : state) {
        if (n == LEVELS) {
            state.PauseTiming();
            model.SaveFinishLevel(1, 0);
            n = 0;
            state.ResumeTiming();
        }
        std::string levelId = "1_" + std::to_string(++n);
        manager.SetLevel(levelId);
        manager.EndLevel();
        store.begin();
        model.IncPlayerLevelCountToday();
        model.IncFinishLevel(levelId);
        for (int p = 1; p <= PIECES; ++p) model.IncCollectCropCount(static_cast<Crop>(p), 4);
        ZRKEvent::CollectCropChange()();
        int playTime = model.ReadPlayTimeSinceInstallDay3() + manager.getPlayTime();
        model.SavePlayTimeSinceInstallDay3(playTime);
        if (playTime >= 600) ZRKSdkHelper::Inst().TrySendFBStandardEvent("T3_10");
        store.commit();
    }
}
BENCHMARK(BM_LevelFinishTransaction)->Unit(benchmark::kMicrosecond);

}  // namespace

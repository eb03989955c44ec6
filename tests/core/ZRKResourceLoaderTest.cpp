/*
 * Checks that requests for a path which is still loading share one platform load, and that loading
 * ends only as frames run. The fixture writes a small JSON template into its own data folder and
 * points the engine there.
 */
#include <filesystem>
#include <fstream>

#include "core/ZRKResourceLoader.h"
#include "platform/Engine.h"
#include "tests/support/engine/EngineFixture.h"

class ZRKResourceLoaderTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto data = mDataDir / "data";
        std::filesystem::create_directories(data / "templates" / "UI");
        // The temporary stream closes at the end of the statement, so the template is whole on
        // disk before a load reads it.
        std::ofstream(data / "templates" / "UI" / "Probe.json") << R"({"name": "Probe", "children": []})";
        platform::Engine::Get().SetDataPath(data.string());
    }
};

TEST_F(ZRKResourceLoaderTest, RequestsForOnePathShareOneLoad) {
    auto& loader = ZRKResourceLoader::Inst();
    auto first = loader.Load("UI/Probe");
    auto second = loader.Load("UI/Probe");
    EXPECT_FALSE(first->isFinish);
    EXPECT_EQ(platform::Engine::Get().RunningTaskCount(), 1u);  // one platform load
    Frames(1);
    ASSERT_TRUE(first->isFinish);
    ASSERT_TRUE(second->isFinish);
    ASSERT_TRUE(first->mResult);
    EXPECT_EQ(first->mResult, second->mResult);
    EXPECT_EQ((*first->mResult)["name"], "Probe");

    auto again = loader.Load("UI/Probe");  // a finished path loads afresh
    EXPECT_FALSE(again->isFinish);
    EXPECT_TRUE(RunUntil([&] { return again->isFinish; }));
    EXPECT_TRUE(again->mResult);
}

TEST_F(ZRKResourceLoaderTest, AMissingResourceFinishesWithNothing) {
    auto result = ZRKResourceLoader::Inst().Load("UI/Missing");
    // Waiting has to go by isFinish: a missing resource finishes too, but its mResult stays empty.
    EXPECT_TRUE(RunUntil([&] { return result->isFinish; }));
    EXPECT_FALSE(result->mResult);
    EXPECT_TRUE(mLog.Contains(platform::LogLevel::Error, "UI/Missing"));
}

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/Resources.h"
#include "tests/support/engine/EngineFixture.h"

class ResourcesTest : public EngineFixture {};

// A screen's template builds its screen once (screens stay for the run): its parsed tree goes
// once the load is done with, though the screen may look into it while it is built without a
// second read. A template asked for again and again stays parsed.
TEST_F(ResourcesTest, AScreensTemplateGoesOnceBuiltWhileARepeatedOneStaysCached) {
    const auto folder = mDataDir / "templates";
    std::filesystem::create_directories(folder);
    for (const char* name : {"Screen", "Cell"})
        std::ofstream(folder / (std::string(name) + ".json")) << R"({"name": ")" << name << R"(", "children": []})";
    auto& resources = platform::Engine::Get().GetResources();
    resources.AddRoot(folder.string());

    std::weak_ptr<const platform::Resources::Json> screen, cell;
    {
        auto request = resources.LoadAsync("Screen");
        ASSERT_TRUE(request->asset);
        screen = request->asset;
        platform::Node* built = resources.Instantiate(*request->asset, platform::Engine::Get().Scene());
        ASSERT_NE(built, nullptr);
        EXPECT_EQ(built->Name(), "Screen");
        EXPECT_EQ(resources.Peek("Screen").get(), request->asset.get());
        cell = resources.Load("Cell");
    }
    EXPECT_TRUE(screen.expired());
    ASSERT_FALSE(cell.expired());
    EXPECT_EQ(resources.Load("Cell").get(), cell.lock().get());
}

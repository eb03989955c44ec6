/*
 * Gives the settings folder with and without a trailing slash and expects the same stored form
 * from both.
 */
#include "core/ZRKPath.h"
#include "platform/Engine.h"
#include "tests/support/engine/EngineFixture.h"

class ZRKPathTest : public EngineFixture {};

TEST_F(ZRKPathTest, SettingFolderEndsWithOneSlash) {
    for (std::string folder : {std::string("/opt/game/Settings"), std::string("/opt/game/Settings/")}) {
        platform::Engine::Get().SetSettingsPath(folder);
        auto& path = ZRKPath::Inst();
        // A single step has to fill the fields. The second pass reuses the same instance, so it
        // must also overwrite the first values.
        path.OnInit().Step();
        EXPECT_EQ(path.mSettingPath, "/opt/game/Settings/");
        EXPECT_EQ(path.mSettingPath_NoPrefix, "/opt/game/Settings/");
        EXPECT_EQ(path.mSettingName, "Settings");
    }
    EXPECT_EQ(ZRKPath::GetUIPath() + "Level", "UI/Level");
}

/*
 * Checks the guide board that explains special levels, from starting a guide to its record as
 * finished. A guide is started through the manager, which opens the board with the text and cell
 * animation for that id; the OK button closes it, ends the guiding state and marks the id
 * finished, after which the manager refuses to start it again.
 */
#include <gtest/gtest.h>

#include <string>

#include "features/ZRKGuideManager.h"
#include "features/ZRKGuideModel.h"
#include "platform/Node.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Label.h"
#include "tests/features/GuideFixture.h"
#include "ui/ZRKUIManager.h"

namespace {

class ZRKUIGuideTest : public GuideFixture {
protected:
    bool StartBoard(GuideId id) {
        // A refusal by the manager, as for a finished guide, returns at once and does not wait the
        // two seconds for a board.
        if (!ZRKGuideManager::Inst().TryStartGuide(id)) return false;
        bool open = RunUntil([&] { return IsOpen("Guide"); }, 2.f);
        Frames(1);
        return open;
    }
    std::string Tips() const { return Child("Guide", "TipsLabel")->GetComponent<platform::Label>()->text; }
    std::string Clip() const {
        auto entry = Child("Guide", "Hexa/Ani")->GetComponent<platform::Animator>()->Current(0);
        // With no clip playing on layer 0 the result is an empty string, which fails a comparison
        // instead of crashing.
        return entry ? entry->name : "";
    }
};

TEST_F(ZRKUIGuideTest, EachExplanationShowsItsTextAndItsCell) {
    struct Case {
        GuideId id;
        const char* tips;
        bool showsHexa;
        const char* clip;
    };
    const Case cases[] = {
        {GuideId::eInterferenceLevel, DESC_INTERFERENCE, false, ""},
        {GuideId::eBlockHoleLevel, DESC_BLACK_HOLE, true, "XWST_dj"},
        {GuideId::eFill2Level, DESC_FILL2, true, "SLYS_sl3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.id));
        ASSERT_TRUE(StartBoard(c.id));
        EXPECT_EQ(Tips(), c.tips);
        EXPECT_EQ(Child("Guide", "Hexa")->ActiveSelf(), c.showsHexa);
        if (c.showsHexa) {
            EXPECT_EQ(Clip(), c.clip);
        }
        EXPECT_EQ(Child("Guide", "OkBtn/Animation/Label")->GetComponent<platform::Label>()->text, "Got it");
        Seconds(0.5f);
        Tap(Child("Guide", "OkBtn"));
        EXPECT_FALSE(IsOpen("Guide"));
        EXPECT_FALSE(ZRKGuideManager::Inst().IsGuiding());
        EXPECT_TRUE(ZRKGuideModel::Inst().IsGuideFinished(c.id));
        EXPECT_FALSE(ZRKGuideManager::Inst().TryStartGuide(c.id));
    }
}

TEST_F(ZRKUIGuideTest, AnIdThatIsNoExplanationIsLoggedAndLeavesTheBoardAsItWas) {
    ASSERT_TRUE(StartBoard(GuideId::eFill2Level));
    // Goes past the manager and reopens the board directly while the Fill2 text is showing, so the
    // unchanged text below proves that the unknown id replaced nothing.
    ZRKUIManager::Inst().OpenUI("Guide", {1});
    Frames(1);
    EXPECT_TRUE(mLog.Contains("Guide Error"));
    EXPECT_EQ(Tips(), DESC_FILL2);
}

}  // namespace

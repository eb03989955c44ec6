/*
 * Builds a screen in code with one button and checks how its click, hover and press listeners are
 * added and removed. Input takes the real path: pointer events are queued, a frame handles them,
 * and the screen's methods write to a list that the test compares. A sound belongs to the listener
 * it was added with, so the tests also count the sounds played. Buttons are 80 units wide and lie
 * at x = 100 and x = -100, so they do not overlap.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Node.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/ui/Collider.h"
#include "platform/ui/EventListener.h"
#include "tests/support/ui/UIFixture.h"
#include "ui/ZRKUI.h"

namespace {

// A screen built in place, with one button, recording what its listeners hear.
class ButtonScreen : public ZRKUI {
public:
    std::vector<std::string> heard;
    void OnA() { heard.push_back("A"); }
    void OnB() { heard.push_back("B"); }
    void OnNeverAdded() { heard.push_back("never"); }
    void OnBackground() { heard.push_back("background"); }
    void OnHover(bool over) { heard.push_back(over ? "over" : "out"); }
    void OnPress(bool down) { heard.push_back(down ? "down" : "up"); }
};

class ZRKUITest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        platform::Node* root = platform::Engine::Get().Scene()->AddChild("Screen");
        mScreen = root->AddComponent<ButtonScreen>();
        mScreen->mUIName = "Buttons";
        mButton = AddButton("Btn", {100, 0});
    }
    platform::Node* AddButton(const std::string& name, platform::Vec2 at) {
        platform::Node* button = mScreen->GetNode()->AddChild(name);
        button->localPosition = {at.x, at.y, 0};
        auto* c = button->AddComponent<platform::Collider>();
        c->width = c->height = 80;
        return button;
    }
    std::vector<std::string> TapOn(platform::Node* button) {
        // Cleared first, so the result holds only what this tap raised.
        mScreen->heard.clear();
        Tap(button, 1);
        return mScreen->heard;
    }
    void Pointer(platform::PointerEvent::Type type, platform::Vec2 at) {
        platform::Engine::Get().Input().Queue({type, at});
        // One frame per event, so that each is handled before the next is queued.
        Frames(1);
    }
    using Heard = std::vector<std::string>;
    ButtonScreen* mScreen = nullptr;
    platform::Node* mButton = nullptr;
};

}  // namespace

TEST_F(ZRKUITest, ARemovedClickHandlerNoLongerFires) {
    // Only this listener brings a sound, and the name Default plays the one called Button. The
    // second is added without one, so a tap on both makes a single sound.
    mScreen->AddOnClick(mButton, &ButtonScreen::OnA, "Default");
    mScreen->AddOnClick(mButton, &ButtonScreen::OnB);
    EXPECT_EQ(TapOn(mButton), (Heard{"A", "B"}));
    EXPECT_EQ(Audio().LastSound(), "Button");

    // Taking off what was never there changes nothing, the sound included.
    mScreen->DelOnClick(mButton, &ButtonScreen::OnNeverAdded);
    mScreen->DelOnClick(nullptr, &ButtonScreen::OnA);
    platform::Node* bare = mScreen->GetNode()->AddChild("Bare");
    mScreen->DelOnClick(bare, &ButtonScreen::OnA);
    // Removing from a node without listeners must not create the listener component as a side
    // effect.
    EXPECT_EQ(bare->GetComponent<platform::EventListener>(), nullptr);
    // The count is taken before the tap; one more afterwards shows that the failed removals left
    // the sound in place.
    size_t sounds = Audio().Sounds().size();
    EXPECT_EQ(TapOn(mButton), (Heard{"A", "B"}));
    EXPECT_EQ(Audio().Sounds().size(), sounds + 1);

    // Taking one off leaves the other, and silences the click.
    mScreen->DelOnClick(mButton, &ButtonScreen::OnA);
    EXPECT_EQ(TapOn(mButton), (Heard{"B"}));
    // Still the count from the earlier tap: the sound went away with OnA, and OnB has none.
    EXPECT_EQ(Audio().Sounds().size(), sounds + 1);

    // With none left a button listens to nothing: a tap goes on to the screen behind it.
    platform::Node* plain = AddButton("Plain", {-100, 0});
    // The handler sits on the parent of the buttons, which hears a tap once the button itself no
    // longer takes it.
    mScreen->AddOnClick(mScreen->GetNode(), &ButtonScreen::OnBackground);
    mScreen->AddOnClick(plain, &ButtonScreen::OnA);
    mScreen->DelOnClick(plain, &ButtonScreen::OnA);
    EXPECT_EQ(TapOn(plain), (Heard{"background"}));
}

TEST_F(ZRKUITest, HoverAndPressListenersComeOffOneAtATime) {
    mScreen->AddOnHover(mButton, &ButtonScreen::OnHover);
    mScreen->AddOnPress(mButton, &ButtonScreen::OnPress, "Tick");
    mScreen->AddOnPress(mButton, &ButtonScreen::OnPress);
    using Type = platform::PointerEvent::Type;
    Pointer(Type::Move, {100, 0});
    // x = -200 is outside the button, which covers 60 to 140, so the pointer leaves it.
    Pointer(Type::Move, {-200, 0});
    Pointer(Type::Press, {100, 0});
    Pointer(Type::Release, {100, 0});
    // Both press listeners hear the press before either hears the release. Pressing without a move
    // beforehand raises no second "over".
    EXPECT_EQ(mScreen->heard, (Heard{"over", "out", "down", "down", "up", "up"}));
    EXPECT_EQ(Audio().LastSound(), "Tick");

    // Added twice, taken off once: one is left.
    mScreen->DelOnHover(mButton, &ButtonScreen::OnHover);
    mScreen->DelOnPress(mButton, &ButtonScreen::OnPress);
    mScreen->heard.clear();
    Pointer(Type::Move, {100, 0});
    Pointer(Type::Move, {-200, 0});
    Pointer(Type::Press, {100, 0});
    Pointer(Type::Release, {100, 0});
    // Hover is silent now, and one of the two equal press listeners still answers.
    EXPECT_EQ(mScreen->heard, (Heard{"down", "up"}));
}

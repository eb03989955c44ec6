#include "ui/ZRKCameraInput.h"

#include "platform/Engine.h"

ZRKCameraInput::ZRKCameraInput() { mUseMouse = mUseTouch = platform::Engine::Get().Input().Enabled(); }

void ZRKCameraInput::EnableInput(bool isEnable) {
    // Our input system has one switch for mouse, touch, keyboard and controller alike.
    platform::Engine::Get().Input().SetEnabled(isEnable ? (mUseMouse || mUseTouch) : false);
    mInputEnable = isEnable;
}

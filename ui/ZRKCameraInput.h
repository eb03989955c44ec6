#pragma once

// The input switch of the UI camera: off drops every pointer event, on restores what the
// camera had at creation.
class ZRKCameraInput {
public:
    ZRKCameraInput();
    void EnableInput(bool isEnable);
    bool IsEnable() const { return mInputEnable; }

    bool mUseMouse = true, mUseKeyboard = true, mUseTouch = true, mUseController = true;
    bool mInputEnable = true;
};

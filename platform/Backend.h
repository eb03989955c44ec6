#pragma once
#include <string>

#include "platform/Math.h"

namespace platform {

class Engine;
class Node;

// Sounds and music; the headless back-end only records what was asked.
class Audio {
public:
    virtual ~Audio() = default;
    virtual void PlayMusic(const std::string& clip, bool loop) = 0;
    virtual void StopMusic() = 0;
    virtual void PlaySound(const std::string& clip) = 0;
    virtual void SetMusicVolume(float volume) = 0;  // 0..1
    virtual void SetSoundVolume(float volume) = 0;
    virtual float MusicVolume() const = 0;
    virtual float SoundVolume() const = 0;
    virtual std::string CurrentMusic() const = 0;
};

// Where frames go and input comes from: a window, or nothing at all.
class Backend {
public:
    virtual ~Backend() = default;
    virtual bool Headless() const = 0;
    // Feeds pending window and input events to the engine; false when the user closed the window.
    virtual bool PollEvents(Engine& engine) = 0;
    // Draws the scene and shows it, unless nothing changed since the last picture shown;
    // true when a picture was shown (headless: never).
    virtual bool Present(Node* scene) = 0;
    // How long a frame lasts at least, counted from its start: the display's refresh while in
    // use (0 when showing the picture already waited for it), longer once the picture has
    // stayed the same for a while, a few frames a second while hidden or in the background;
    // 0 = as fast as the CPU allows.
    virtual double FramePeriod(bool focused, bool shown) const = 0;
    // Waits up to `seconds`, less if the user acts (a back-end with no user sleeps it all).
    virtual void Wait(double seconds);
    // Renders the current scene to a PNG file; works with no display.
    virtual bool Screenshot(Node* scene, const std::string& path) = 0;
    // A PNG of the window's own picture of the scene, as the player sees it; false, logged,
    // where there is no window.
    virtual bool WindowShot(Node* scene, const std::string& path);
    virtual Audio& GetAudio() = 0;
    // The output in pixels.
    virtual Vec2 WindowSize() const = 0;
    // Where anchored UI goes, in design units: the design height, and the whole width of a
    // window wider than the design (a narrower one shows the design in a band).
    Vec2 ScreenSize() const;
    // Opens a URL (web page, mailto:) with the desktop's own opener.
    virtual bool OpenUrl(const std::string& url) = 0;
    // Switches a window between fullscreen (borderless, the desktop's size) and windowed.
    virtual void ToggleFullscreen() {}
};

}  // namespace platform

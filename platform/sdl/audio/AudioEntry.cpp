#include "platform/sdl/audio/SdlAudio.h"

// The entry of the audio library, looked up by name when the library is loaded.
extern "C" platform::Audio* CropfitAudioCreate() { return new platform::SdlAudio(); }

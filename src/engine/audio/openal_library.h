#pragma once
// OpenAL Soft, loaded when a sound output is first opened rather than when the program starts: a
// headless run mixes nothing and never maps it or the sound-server libraries it pulls in. The
// engine calls OpenAL only through this table; the program is not linked to the library, so a
// direct call fails to link. OpenAL's own headers still give the types and constants.
#include <AL/al.h>
#include <AL/alc.h>

#include <string>

namespace engine {

#define ENGINE_OPENAL_FUNCTIONS(X) \
    X(alcOpenDevice)               \
    X(alcCloseDevice)              \
    X(alcCreateContext)            \
    X(alcDestroyContext)           \
    X(alcMakeContextCurrent)       \
    X(alcGetCurrentContext)        \
    X(alcIsExtensionPresent)       \
    X(alcGetProcAddress)           \
    X(alcGetString)                \
    X(alGetError)                  \
    X(alDistanceModel)             \
    X(alGenBuffers)                \
    X(alDeleteBuffers)             \
    X(alBufferData)                \
    X(alGenSources)                \
    X(alDeleteSources)             \
    X(alSourcef)                   \
    X(alSourcefv)                  \
    X(alSourcei)                   \
    X(alSourcePlay)                \
    X(alSourcePause)               \
    X(alSourceStop)                \
    X(alListenerf)                 \
    X(alListenerfv)

struct OpenAlLibrary {
#define ENGINE_OPENAL_POINTER(name) decltype(&::name) name = nullptr;
    ENGINE_OPENAL_FUNCTIONS(ENGINE_OPENAL_POINTER)
#undef ENGINE_OPENAL_POINTER
};

// Loads the library and resolves the table on the first call; null, with the reason in `why`,
// when the library or one of its functions cannot be had (later calls give the same answer).
const OpenAlLibrary* LoadOpenAl(std::string& why);

}  // namespace engine

#pragma once
// The OpenGL 3.3 core functions the engine draws with, resolved through the window system's own
// lookup when a window opens (LoadGlFunctions), so that a headless run maps and links no GL
// loader at all. Inside namespace engine the unqualified names below are these pointers; a GL
// function missing from the list still resolves to the driver's prototype and fails to link:
// add it here.
#define GL_GLEXT_PROTOTYPES
#include <GL/glcorearb.h>

#include <string>

namespace engine {

// clang-format off
#define ENGINE_GL_FUNCTIONS(X) \
    X(glActiveTexture) \
    X(glAttachShader) \
    X(glBindBuffer) \
    X(glBindFramebuffer) \
    X(glBindRenderbuffer) \
    X(glBindSampler) \
    X(glBindTexture) \
    X(glBindVertexArray) \
    X(glBlendFuncSeparate) \
    X(glBufferData) \
    X(glCheckFramebufferStatus) \
    X(glClear) \
    X(glClearColor) \
    X(glColorMask) \
    X(glCompileShader) \
    X(glCreateProgram) \
    X(glCreateShader) \
    X(glCullFace) \
    X(glDeleteBuffers) \
    X(glDeleteFramebuffers) \
    X(glDeleteProgram) \
    X(glDeleteRenderbuffers) \
    X(glDeleteSamplers) \
    X(glDeleteShader) \
    X(glDeleteTextures) \
    X(glDeleteVertexArrays) \
    X(glDepthFunc) \
    X(glDepthMask) \
    X(glDisable) \
    X(glDrawArrays) \
    X(glDrawBuffer) \
    X(glDrawElements) \
    X(glDrawElementsInstanced) \
    X(glEnable) \
    X(glEnableVertexAttribArray) \
    X(glFinish) \
    X(glFlush) \
    X(glFramebufferRenderbuffer) \
    X(glFramebufferTexture2D) \
    X(glFrontFace) \
    X(glGenBuffers) \
    X(glGenFramebuffers) \
    X(glGenRenderbuffers) \
    X(glGenSamplers) \
    X(glGenTextures) \
    X(glGenVertexArrays) \
    X(glGetError) \
    X(glGetIntegerv) \
    X(glGetProgramInfoLog) \
    X(glGetProgramiv) \
    X(glGetShaderInfoLog) \
    X(glGetShaderiv) \
    X(glGetString) \
    X(glGetUniformLocation) \
    X(glLinkProgram) \
    X(glPixelStorei) \
    X(glPolygonOffset) \
    X(glReadBuffer) \
    X(glReadPixels) \
    X(glRenderbufferStorage) \
    X(glSamplerParameteri) \
    X(glScissor) \
    X(glShaderSource) \
    X(glTexImage2D) \
    X(glTexParameteri) \
    X(glUniform1f) \
    X(glUniform1i) \
    X(glUniform2f) \
    X(glUniform3f) \
    X(glUniform4f) \
    X(glUniformMatrix3fv) \
    X(glUniformMatrix4fv) \
    X(glUseProgram) \
    X(glVertexAttribDivisor) \
    X(glVertexAttribPointer) \
    X(glViewport)

// Newer than 3.3 and used when the context has them (version 4.3 or later); null otherwise, and
// the engine does without.
#define ENGINE_GL_OPTIONAL_FUNCTIONS(X) \
    X(glCopyImageSubData)
// clang-format on

#define ENGINE_GL_POINTER(name) inline decltype(&::name) name = nullptr;
ENGINE_GL_FUNCTIONS(ENGINE_GL_POINTER)
ENGINE_GL_OPTIONAL_FUNCTIONS(ENGINE_GL_POINTER)
#undef ENGINE_GL_POINTER

// Fills every pointer above from `lookup` (the current context's proc address lookup), the
// optional ones only where the context's version has them. False, naming the first required
// function the driver lacks in `missing`, if any is not found.
bool LoadGlFunctions(void* (*lookup)(const char*), std::string& missing);

// The context's version as major * 10 + minor (33 for 3.3), read from its version text; 0 when
// there is none.
int GlVersion();

}  // namespace engine

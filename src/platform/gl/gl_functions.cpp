/*
 * Defines the epoxy_ function pointers that libepoxy's header routes every listed gl* call
 * through, and fills them from libepoxy opened at run time. LoadGlFunctions opens the library
 * once. For each name it copies the value of the library's own pointer variable into the local
 * one; that value is libepoxy's resolver, which looks up the driver's function on its first call.
 * Until loading succeeds, every listed pointer is null.
 */
#include "platform/gl/gl_functions.h"

#include <epoxy/gl.h>

#include "platform/lazy_library.h"

// Every GL function called by platform/gl and platform/sdl.
#define QV_GL_FUNCTIONS(X)                                                                                  \
  X(glActiveTexture) X(glAttachShader) X(glBindBuffer) X(glBindFramebuffer) X(glBindRenderbuffer)           \
  X(glBindSampler) X(glBindTexture) X(glBindVertexArray) X(glBlendFunc) X(glBlitFramebuffer)                \
  X(glBufferData) X(glBufferSubData) X(glCheckFramebufferStatus) X(glClear) X(glClearColor) X(glClearDepth) \
  X(glCompileShader) X(glCreateProgram) X(glCreateShader) X(glCullFace) X(glDeleteBuffers)                  \
  X(glDeleteFramebuffers) X(glDeleteProgram) X(glDeleteRenderbuffers) X(glDeleteSamplers) X(glDeleteShader) \
  X(glDeleteTextures) X(glDeleteVertexArrays) X(glDepthFunc) X(glDepthMask) X(glDisable) X(glDrawArrays)    \
  X(glDrawElements) X(glEnable) X(glEnableVertexAttribArray) X(glFinish) X(glFramebufferRenderbuffer)       \
  X(glFramebufferTexture2D) X(glGenBuffers) X(glGenFramebuffers) X(glGenRenderbuffers) X(glGenSamplers)     \
  X(glGenTextures) X(glGenVertexArrays) X(glGetError) X(glGetFloatv)                                        \
  X(glGetFramebufferAttachmentParameteriv) X(glGetIntegerv) X(glGetProgramiv) X(glGetShaderiv)              \
  X(glGetUniformLocation) X(glLinkProgram) X(glPixelStorei) X(glProvokingVertex) X(glReadPixels)            \
  X(glRenderbufferStorage) X(glSamplerParameteri) X(glScissor) X(glShaderSource) X(glTexImage2D)            \
  X(glTexParameteri) X(glTexSubImage2D) X(glUniform1f) X(glUniform1i) X(glUniform2f) X(glUniform3f)         \
  X(glUniform3fv) X(glUniform4f) X(glUniform4fv) X(glUniformMatrix3fv) X(glUniformMatrix4fv)                \
  X(glUseProgram) X(glVertexAttrib3f) X(glVertexAttribPointer) X(glViewport)

// The pointers the header's gl* names call through, defined here instead of in the
// library. Each takes the library's own value, which finds the driver's function on its
// first call.
#define QV_GL_POINTER(name) decltype(epoxy_##name) epoxy_##name = nullptr;
QV_GL_FUNCTIONS(QV_GL_POINTER)

namespace qv {

namespace {

// Bind hands back the address of the library's variable named symbol; the local pointer needs that
// variable's current value, not its address.
template <class F>
bool CopyPointer(LazyLibrary& library, const char* symbol, F& pointer) {
  F* theirs = nullptr;
  if (!library.Bind(symbol, theirs)) return false;
  pointer = *theirs;
  return true;
}

#define QV_GL_COPY(name) &&CopyPointer(library, "epoxy_" #name, epoxy_##name)

}  // namespace

bool LoadGlFunctions(std::string* error) {
  static LazyLibrary library(QV_SONAME_EPOXY);
  // Worked out once per process: the && chain stops at the first missing symbol, and every later
  // call returns the same verdict.
  static const bool loaded = library.Open() QV_GL_FUNCTIONS(QV_GL_COPY);
  // The reason is read from the library again on each failing call, so every caller that passes
  // error receives it.
  if (!loaded && error) *error = library.Error();
  return loaded;
}

}  // namespace qv

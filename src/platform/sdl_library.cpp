// The SDL functions the runner and its window kit call, each forwarding to the library
// opened the first time one is called: a run that opens no window or sound device never
// loads SDL and the many libraries it pulls in. A new SDL call fails to link until its
// forwarder is added here (its declaration copied from the SDL header).
#include <SDL.h>

#include <utility>

#include "platform/lazy_library.h"

namespace qv {

// Each listed name is expanded twice: by QV_LIBRARY_FIELD into a slot of SdlFunctions, and by
// QV_LIBRARY_BIND into the loading expression in LoadSdl. A forwarder below reaches its function
// only through the slot of the same name, so a name must appear both here and as a forwarder. A
// listed name the opened library lacks makes the whole load fail, and then every call answers as
// if there were no library.
#define QV_SDL_FUNCTIONS(X)          \
  X(SDL_CaptureMouse)                \
  X(SDL_CloseAudioDevice)            \
  X(SDL_CreateRenderer)              \
  X(SDL_CreateSystemCursor)          \
  X(SDL_CreateTexture)               \
  X(SDL_CreateWindow)                \
  X(SDL_Delay)                       \
  X(SDL_DestroyRenderer)             \
  X(SDL_DestroyTexture)              \
  X(SDL_DestroyWindow)               \
  X(SDL_DisableScreenSaver)          \
  X(SDL_EnableScreenSaver)           \
  X(SDL_FreeCursor)                  \
  X(SDL_GL_CreateContext)            \
  X(SDL_GL_DeleteContext)            \
  X(SDL_GL_GetCurrentContext)        \
  X(SDL_GL_GetCurrentWindow)         \
  X(SDL_GL_GetDrawableSize)          \
  X(SDL_GL_MakeCurrent)              \
  X(SDL_GL_SetAttribute)             \
  X(SDL_GL_SetSwapInterval)          \
  X(SDL_GL_SwapWindow)               \
  X(SDL_GameControllerClose)         \
  X(SDL_GameControllerGetAxis)       \
  X(SDL_GameControllerGetButton)     \
  X(SDL_GameControllerGetJoystick)   \
  X(SDL_GameControllerName)          \
  X(SDL_GameControllerOpen)          \
  X(SDL_GetClipboardText)            \
  X(SDL_GetCurrentVideoDriver)       \
  X(SDL_GetCursor)                   \
  X(SDL_GetDesktopDisplayMode)       \
  X(SDL_GetDisplayMode)              \
  X(SDL_GetError)                    \
  X(SDL_GetGlobalMouseState)         \
  X(SDL_GetKeyboardFocus)            \
  X(SDL_GetModState)                 \
  X(SDL_GetMouseFocus)               \
  X(SDL_GetMouseState)               \
  X(SDL_GetNumDisplayModes)          \
  X(SDL_GetPerformanceCounter)       \
  X(SDL_GetTicks)                    \
  X(SDL_GetPerformanceFrequency)     \
  X(SDL_GetWindowBordersSize)        \
  X(SDL_GetWindowDisplayIndex)       \
  X(SDL_GetWindowFlags)              \
  X(SDL_GetWindowID)                 \
  X(SDL_GetWindowPosition)           \
  X(SDL_GetWindowSize)               \
  X(SDL_HasClipboardText)            \
  X(SDL_HideWindow)                  \
  X(SDL_Init)                        \
  X(SDL_InitSubSystem)               \
  X(SDL_IsGameController)            \
  X(SDL_JoystickClose)               \
  X(SDL_JoystickGetAxis)             \
  X(SDL_JoystickGetButton)           \
  X(SDL_JoystickGetDeviceInstanceID) \
  X(SDL_JoystickGetHat)              \
  X(SDL_JoystickInstanceID)          \
  X(SDL_JoystickName)                \
  X(SDL_JoystickNumAxes)             \
  X(SDL_JoystickNumButtons)          \
  X(SDL_JoystickNumHats)             \
  X(SDL_JoystickOpen)                \
  X(SDL_OpenAudioDevice)             \
  X(SDL_PauseAudioDevice)            \
  X(SDL_PeepEvents)                  \
  X(SDL_PollEvent)                   \
  X(SDL_PumpEvents)                  \
  X(SDL_QueryTexture)                \
  X(SDL_Quit)                        \
  X(SDL_QuitSubSystem)               \
  X(SDL_RaiseWindow)                 \
  X(SDL_RenderClear)                 \
  X(SDL_RenderCopy)                  \
  X(SDL_RenderFillRect)              \
  X(SDL_RenderPresent)               \
  X(SDL_SetClipboardText)            \
  X(SDL_SetCursor)                   \
  X(SDL_SetHint)                     \
  X(SDL_SetModState)                 \
  X(SDL_SetRenderDrawColor)          \
  X(SDL_SetTextureBlendMode)         \
  X(SDL_SetWindowAlwaysOnTop)        \
  X(SDL_SetWindowBordered)           \
  X(SDL_SetWindowDisplayMode)        \
  X(SDL_SetWindowFullscreen)         \
  X(SDL_SetWindowMinimumSize)        \
  X(SDL_SetWindowOpacity)            \
  X(SDL_SetWindowPosition)           \
  X(SDL_SetWindowResizable)          \
  X(SDL_SetWindowSize)               \
  X(SDL_SetWindowTitle)              \
  X(SDL_ShowCursor)                  \
  X(SDL_ShowMessageBox)              \
  X(SDL_ShowSimpleMessageBox)        \
  X(SDL_ShowWindow)                  \
  X(SDL_UpdateTexture)               \
  X(SDL_WaitEventTimeout)            \
  X(SDL_WarpMouseGlobal)             \
  X(SDL_WarpMouseInWindow)           \
  X(SDL_WasInit)                     \
  X(SDL_free)

// Holds one slot per listed function, named as the function. CallSdl calls through a slot by
// member pointer, so each slot's type decides what a forwarder may pass and what it gets back.
struct SdlFunctions {
  QV_SDL_FUNCTIONS(QV_LIBRARY_FIELD)
};

namespace {

// A function-local static, built on its first call. LoadSdl opens it, and SDL_GetError asks it why
// opening failed.
LazyLibrary& SdlLibrary() {
  static LazyLibrary library(QV_SONAME_SDL2);
  return library;
}

// Null when the library or one of its functions is missing.
const SdlFunctions* LoadSdl() {
  // Filled by the binding below; when loading fails it is never handed out.
  static SdlFunctions functions;
  // Evaluated once, on the first call from any forwarder, and kept, so a failed load is not tried
  // again and every later call sees the same null. The listed names expand into the rest of this
  // single expression, whose value becomes loaded.
  static const bool loaded = [] {
    LazyLibrary& library = SdlLibrary();
    return library.Open() QV_SDL_FUNCTIONS(QV_LIBRARY_BIND);
  }();
  return loaded ? &functions : nullptr;
}

// Without the library every call does nothing and answers zero (no window, no device);
// the calls that start SDL fail and SDL_GetError says why.
template <class F, class... A>
auto CallSdl(F SdlFunctions::*slot, A... args) {
  using Result = decltype(std::declval<F>()(args...));
  // Every forwarder comes through here: the first call anywhere pays for opening and binding, and
  // the rest only read the kept result.
  const SdlFunctions* sdl = LoadSdl();
  // Without the library, pointers come back null, counts, flags, IDs and ticks come back 0, and
  // void functions just return.
  if (!sdl) return Result();
  return (sdl->*slot)(args...);
}

}  // namespace

}  // namespace qv

extern "C" {

// Unlike the other forwarders, a missing library answers -1, SDL's failure code, because 0 would
// read as success and MakeSdlPlatform would go on to make a platform.
int SDLCALL SDL_Init(Uint32 flags) { return qv::LoadSdl() ? qv::CallSdl(&qv::SdlFunctions::SDL_Init, flags) : -1; }
// As with SDL_Init, -1 reports the failure when the library could not be loaded.
int SDLCALL SDL_InitSubSystem(Uint32 flags) {
  return qv::LoadSdl() ? qv::CallSdl(&qv::SdlFunctions::SDL_InitSubSystem, flags) : -1;
}
// Without the library, SDL has no error text of its own, so the loader's message is returned
// instead; MakeSdlPlatform copies it into its error once SDL_Init fails.
const char* SDLCALL SDL_GetError(void) {
  return qv::LoadSdl() ? qv::CallSdl(&qv::SdlFunctions::SDL_GetError) : qv::SdlLibrary().Error().c_str();
}
// Ticks read 0 without the library, so any difference between two readings is 0.
Uint32 SDLCALL SDL_GetTicks(void) { return qv::CallSdl(&qv::SdlFunctions::SDL_GetTicks); }
int SDLCALL SDL_CaptureMouse(SDL_bool enabled) { return qv::CallSdl(&qv::SdlFunctions::SDL_CaptureMouse, enabled); }
void SDLCALL SDL_CloseAudioDevice(SDL_AudioDeviceID dev) {
  return qv::CallSdl(&qv::SdlFunctions::SDL_CloseAudioDevice, dev);
}
SDL_Renderer* SDLCALL SDL_CreateRenderer(SDL_Window* window, int index, Uint32 flags) {
  return qv::CallSdl(&qv::SdlFunctions::SDL_CreateRenderer, window, index, flags);
}
SDL_Cursor* SDLCALL SDL_CreateSystemCursor(SDL_SystemCursor id) {
  return qv::CallSdl(&qv::SdlFunctions::SDL_CreateSystemCursor, id);
}
SDL_Texture* SDLCALL SDL_CreateTexture(SDL_Renderer* renderer, Uint32 format, int access, int w, int h) {
  return qv::CallSdl(&qv::SdlFunctions::SDL_CreateTexture, renderer, format, access, w, h);
}
SDL_Window* SDLCALL SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags) {
  return qv::CallSdl(&qv::SdlFunctions::SDL_CreateWindow, title, x, y, w, h, flags);
}
// Without the library this returns at once instead of waiting.
void SDLCALL SDL_Delay(Uint32 ms) { return qv::CallSdl(&qv::SdlFunctions::SDL_Delay, ms); }
void SDLCALL SDL_DestroyRenderer(SDL_Renderer* renderer) {
  return qv::CallSdl(&qv::SdlFunctions::SDL_DestroyRenderer, renderer);
}
void SDLCALL SDL_DestroyTexture(SDL_Texture* texture) {
  return qv::CallSdl(&qv::SdlFunctions::SDL_DestroyTexture, texture);
}
void SDLCALL SDL_DestroyWindow(SDL_Window* window) { return qv::CallSdl(&qv::SdlFunctions::SDL_DestroyWindow, window); }
void SDLCALL SDL_DisableScreenSaver(void) { return qv::CallSdl(&qv::SdlFunctions::SDL_DisableScreenSaver); }
void SDLCALL SDL_EnableScreenSaver(void) { return qv::CallSdl(&qv::SdlFunctions::SDL_EnableScreenSaver); }
void SDLCALL SDL_FreeCursor(SDL_Cursor* cursor) { return qv::CallSdl(&qv::SdlFunctions::SDL_FreeCursor, cursor); }
SDL_GLContext SDLCALL SDL_GL_CreateContext(SDL_Window* window) {
  return qv::CallSdl(&qv::SdlFunctions::SDL_GL_CreateContext, window);
}
void SDLCALL SDL_GL_DeleteContext(SDL_GLContext context) {
  return qv::CallSdl(&qv::SdlFunctions::SDL_GL_DeleteContext, context);
}
// Null when no context is current, and also without the library; code that saves and restores the
// current context then restores null.
SDL_GLContext SDLCALL SDL_GL_GetCurrentContext(void) {
  return qv::CallSdl(&qv::SdlFunctions::SDL_GL_GetCurrentContext);
}
SDL_Window* SDLCALL SDL_GL_GetCurrentWindow(void) { return qv::CallSdl(&qv::SdlFunctions::SDL_GL_GetCurrentWindow); }
void SDLCALL SDL_GL_GetDrawableSize(SDL_Window* window, int* w, int* h) {
  return qv::CallSdl(&qv::SdlFunctions::SDL_GL_GetDrawableSize, window, w, h);
}
int SDLCALL SDL_GL_MakeCurrent(SDL_Window* window, SDL_GLContext context) {
  return qv::CallSdl(&qv::SdlFunctions::SDL_GL_MakeCurrent, window, context);
}
int SDLCALL SDL_GL_SetAttribute(SDL_GLattr attr, int value) {
  return qv::CallSdl(&qv::SdlFunctions::SDL_GL_SetAttribute, attr, value);
}
int SDLCALL SDL_GL_SetSwapInterval(int interval) {
  return qv::CallSdl(&qv::SdlFunctions::SDL_GL_SetSwapInterval, interval);
}
void SDLCALL SDL_GL_SwapWindow(SDL_Window* window) { return qv::CallSdl(&qv::SdlFunctions::SDL_GL_SwapWindow, window); }
void SDLCALL SDL_GameControllerClose(SDL_GameController* gamecontroller) {
  return qv::CallSdl(&qv::SdlFunctions::SDL_GameControllerClose, gamecontroller);
}
Sint16 SDLCALL SDL_GameControllerGetAxis(SDL_GameController* gamecontroller, SDL_GameControllerAxis axis) {
  return qv::CallSdl(&qv::SdlFunctions::SDL_GameControllerGetAxis, gamecontroller, axis);
}
Uint8 SDLCALL SDL_GameControllerGetButton(SDL_GameController* gamecontroller, SDL_GameControllerButton button) {
  return qv::CallSdl(&qv::SdlFunctions::SDL_GameControllerGetButton, gamecontroller, button);
}
SDL_Joystick* SDLCALL SDL_GameControllerGetJoystick(SDL_GameController* gamecontroller) {
  return qv::CallSdl(&qv::SdlFunctions::SDL_GameControllerGetJoystick, gamecontroller);
}
const char* SDLCALL SDL_GameControllerName(SDL_GameController* gamecontroller) {
  return qv::CallSdl(&qv::SdlFunctions::SDL_GameControllerName, gamecontroller);
}
// Null without the library, as when SDL cannot open the controller.
SDL_GameController* SDLCALL SDL_GameControllerOpen(int joystick_index) {
  return qv::CallSdl(&qv::SdlFunctions::SDL_GameControllerOpen, joystick_index);
}
// The text is the caller's to give back through SDL_free. Without the library it is null, which
// SdlPlatform::ClipboardText turns into an empty string.
char* SDLCALL SDL_GetClipboardText(void) { return qv::CallSdl(&qv::SdlFunctions::SDL_GetClipboardText); }
const char* SDLCALL SDL_GetCurrentVideoDriver(void) {
  return qv::CallSdl(&qv::SdlFunctions::SDL_GetCurrentVideoDriver);
}
SDL_Cursor* SDLCALL SDL_GetCursor(void) { return qv::CallSdl(&qv::SdlFunctions::SDL_GetCursor); }
int SDLCALL SDL_GetDesktopDisplayMode(int displayIndex, SDL_DisplayMode* mode) {
  return qv::CallSdl(&qv::SdlFunctions::SDL_GetDesktopDisplayMode, displayIndex, mode);
}
int SDLCALL SDL_GetDisplayMode(int displayIndex, int modeIndex, SDL_DisplayMode* mode) {
  return qv::CallSdl(&qv::SdlFunctions::SDL_GetDisplayMode, displayIndex, modeIndex, mode);
}
Uint32 SDLCALL SDL_GetGlobalMouseState(int* x, int* y) {
  return qv::CallSdl(&qv::SdlFunctions::SDL_GetGlobalMouseState, x, y);
}
SDL_Window* SDLCALL SDL_GetKeyboardFocus(void) { return qv::CallSdl(&qv::SdlFunctions::SDL_GetKeyboardFocus); }
// Without the library every modifier reads as released, since KMOD_NONE is 0.
SDL_Keymod SDLCALL SDL_GetModState(void) { return qv::CallSdl(&qv::SdlFunctions::SDL_GetModState); }
SDL_Window* SDLCALL SDL_GetMouseFocus(void) { return qv::CallSdl(&qv::SdlFunctions::SDL_GetMouseFocus); }
Uint32 SDLCALL SDL_GetMouseState(int* x, int* y) { return qv::CallSdl(&qv::SdlFunctions::SDL_GetMouseState, x, y); }
int SDLCALL SDL_GetNumDisplayModes(int displayIndex) {
  return qv::CallSdl(&qv::SdlFunctions::SDL_GetNumDisplayModes, displayIndex);
}
Uint64 SDLCALL SDL_GetPerformanceCounter(void) { return qv::CallSdl(&qv::SdlFunctions::SDL_GetPerformanceCounter); }
Uint64 SDLCALL SDL_GetPerformanceFrequency(void) { return qv::CallSdl(&qv::SdlFunctions::SDL_GetPerformanceFrequency); }
int SDLCALL SDL_GetWindowBordersSize(SDL_Window* window, int* top, int* left, int* bottom, int* right) {
  return qv::CallSdl(&qv::SdlFunctions::SDL_GetWindowBordersSize, window, top, left, bottom, right);
}
int SDLCALL SDL_GetWindowDisplayIndex(SDL_Window* window) {
  return qv::CallSdl(&qv::SdlFunctions::SDL_GetWindowDisplayIndex, window);
}
Uint32 SDLCALL SDL_GetWindowFlags(SDL_Window* window) {
  return qv::CallSdl(&qv::SdlFunctions::SDL_GetWindowFlags, window);
}
// Events are routed to panels by comparing their window ID with this value.
Uint32 SDLCALL SDL_GetWindowID(SDL_Window* window) { return qv::CallSdl(&qv::SdlFunctions::SDL_GetWindowID, window); }
void SDLCALL SDL_GetWindowPosition(SDL_Window* window, int* x, int* y) {
  return qv::CallSdl(&qv::SdlFunctions::SDL_GetWindowPosition, window, x, y);
}
void SDLCALL SDL_GetWindowSize(SDL_Window* window, int* w, int* h) {
  return qv::CallSdl(&qv::SdlFunctions::SDL_GetWindowSize, window, w, h);
}
// SDL_FALSE without the library, so there is never anything to paste.
SDL_bool SDLCALL SDL_HasClipboardText(void) { return qv::CallSdl(&qv::SdlFunctions::SDL_HasClipboardText); }
void SDLCALL SDL_HideWindow(SDL_Window* window) { return qv::CallSdl(&qv::SdlFunctions::SDL_HideWindow, window); }
SDL_bool SDLCALL SDL_IsGameController(int joystick_index) {
  return qv::CallSdl(&qv::SdlFunctions::SDL_IsGameController, joystick_index);
}
void SDLCALL SDL_JoystickClose(SDL_Joystick* joystick) {
  return qv::CallSdl(&qv::SdlFunctions::SDL_JoystickClose, joystick);
}
Sint16 SDLCALL SDL_JoystickGetAxis(SDL_Joystick* joystick, int axis) {
  return qv::CallSdl(&qv::SdlFunctions::SDL_JoystickGetAxis, joystick, axis);
}
Uint8 SDLCALL SDL_JoystickGetButton(SDL_Joystick* joystick, int button) {
  return qv::CallSdl(&qv::SdlFunctions::SDL_JoystickGetButton, joystick, button);
}
SDL_JoystickID SDLCALL SDL_JoystickGetDeviceInstanceID(int device_index) {
  return qv::CallSdl(&qv::SdlFunctions::SDL_JoystickGetDeviceInstanceID, device_index);
}
Uint8 SDLCALL SDL_JoystickGetHat(SDL_Joystick* joystick, int hat) {
  return qv::CallSdl(&qv::SdlFunctions::SDL_JoystickGetHat, joystick, hat);
}
SDL_JoystickID SDLCALL SDL_JoystickInstanceID(SDL_Joystick* joystick) {
  return qv::CallSdl(&qv::SdlFunctions::SDL_JoystickInstanceID, joystick);
}
const char* SDLCALL SDL_JoystickName(SDL_Joystick* joystick) {
  return qv::CallSdl(&qv::SdlFunctions::SDL_JoystickName, joystick);
}
int SDLCALL SDL_JoystickNumAxes(SDL_Joystick* joystick) {
  return qv::CallSdl(&qv::SdlFunctions::SDL_JoystickNumAxes, joystick);
}
int SDLCALL SDL_JoystickNumButtons(SDL_Joystick* joystick) {
  return qv::CallSdl(&qv::SdlFunctions::SDL_JoystickNumButtons, joystick);
}
int SDLCALL SDL_JoystickNumHats(SDL_Joystick* joystick) {
  return qv::CallSdl(&qv::SdlFunctions::SDL_JoystickNumHats, joystick);
}
// Null without the library, as when the device cannot be opened.
SDL_Joystick* SDLCALL SDL_JoystickOpen(int device_index) {
  return qv::CallSdl(&qv::SdlFunctions::SDL_JoystickOpen, device_index);
}
// 0 is SDL's failure value for opening audio, and also what a missing library gives, so both look
// alike to the caller.
SDL_AudioDeviceID SDLCALL SDL_OpenAudioDevice(const char* device, int iscapture, const SDL_AudioSpec* desired,
                                              SDL_AudioSpec* obtained, int allowed_changes) {
  return qv::CallSdl(&qv::SdlFunctions::SDL_OpenAudioDevice, device, iscapture, desired, obtained, allowed_changes);
}
void SDLCALL SDL_PauseAudioDevice(SDL_AudioDeviceID dev, int pause_on) {
  return qv::CallSdl(&qv::SdlFunctions::SDL_PauseAudioDevice, dev, pause_on);
}
// Without the library this answers 0, meaning no events were looked at, not SDL's -1 for an error.
int SDLCALL SDL_PeepEvents(SDL_Event* events, int numevents, SDL_eventaction action, Uint32 minType, Uint32 maxType) {
  return qv::CallSdl(&qv::SdlFunctions::SDL_PeepEvents, events, numevents, action, minType, maxType);
}
// 0 means the queue is empty, so a loop over polled events, as in PumpEvents, ends at once without
// the library.
int SDLCALL SDL_PollEvent(SDL_Event* event) { return qv::CallSdl(&qv::SdlFunctions::SDL_PollEvent, event); }
void SDLCALL SDL_PumpEvents(void) { return qv::CallSdl(&qv::SdlFunctions::SDL_PumpEvents); }
int SDLCALL SDL_QueryTexture(SDL_Texture* texture, Uint32* format, int* access, int* w, int* h) {
  return qv::CallSdl(&qv::SdlFunctions::SDL_QueryTexture, texture, format, access, w, h);
}
void SDLCALL SDL_Quit(void) { return qv::CallSdl(&qv::SdlFunctions::SDL_Quit); }
void SDLCALL SDL_QuitSubSystem(Uint32 flags) { return qv::CallSdl(&qv::SdlFunctions::SDL_QuitSubSystem, flags); }
void SDLCALL SDL_RaiseWindow(SDL_Window* window) { return qv::CallSdl(&qv::SdlFunctions::SDL_RaiseWindow, window); }
int SDLCALL SDL_RenderClear(SDL_Renderer* renderer) {
  return qv::CallSdl(&qv::SdlFunctions::SDL_RenderClear, renderer);
}
int SDLCALL SDL_RenderCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* srcrect,
                           const SDL_Rect* dstrect) {
  return qv::CallSdl(&qv::SdlFunctions::SDL_RenderCopy, renderer, texture, srcrect, dstrect);
}
int SDLCALL SDL_RenderFillRect(SDL_Renderer* renderer, const SDL_Rect* rect) {
  return qv::CallSdl(&qv::SdlFunctions::SDL_RenderFillRect, renderer, rect);
}
void SDLCALL SDL_RenderPresent(SDL_Renderer* renderer) {
  return qv::CallSdl(&qv::SdlFunctions::SDL_RenderPresent, renderer);
}
int SDLCALL SDL_SetClipboardText(const char* text) {
  return qv::CallSdl(&qv::SdlFunctions::SDL_SetClipboardText, text);
}
void SDLCALL SDL_SetCursor(SDL_Cursor* cursor) { return qv::CallSdl(&qv::SdlFunctions::SDL_SetCursor, cursor); }
// SDL_FALSE without the library: the hint was not set.
SDL_bool SDLCALL SDL_SetHint(const char* name, const char* value) {
  return qv::CallSdl(&qv::SdlFunctions::SDL_SetHint, name, value);
}
void SDLCALL SDL_SetModState(SDL_Keymod modstate) { return qv::CallSdl(&qv::SdlFunctions::SDL_SetModState, modstate); }
int SDLCALL SDL_SetRenderDrawColor(SDL_Renderer* renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
  return qv::CallSdl(&qv::SdlFunctions::SDL_SetRenderDrawColor, renderer, r, g, b, a);
}
int SDLCALL SDL_SetTextureBlendMode(SDL_Texture* texture, SDL_BlendMode blendMode) {
  return qv::CallSdl(&qv::SdlFunctions::SDL_SetTextureBlendMode, texture, blendMode);
}
void SDLCALL SDL_SetWindowAlwaysOnTop(SDL_Window* window, SDL_bool on_top) {
  return qv::CallSdl(&qv::SdlFunctions::SDL_SetWindowAlwaysOnTop, window, on_top);
}
void SDLCALL SDL_SetWindowBordered(SDL_Window* window, SDL_bool bordered) {
  return qv::CallSdl(&qv::SdlFunctions::SDL_SetWindowBordered, window, bordered);
}
int SDLCALL SDL_SetWindowDisplayMode(SDL_Window* window, const SDL_DisplayMode* mode) {
  return qv::CallSdl(&qv::SdlFunctions::SDL_SetWindowDisplayMode, window, mode);
}
int SDLCALL SDL_SetWindowFullscreen(SDL_Window* window, Uint32 flags) {
  return qv::CallSdl(&qv::SdlFunctions::SDL_SetWindowFullscreen, window, flags);
}
void SDLCALL SDL_SetWindowMinimumSize(SDL_Window* window, int min_w, int min_h) {
  return qv::CallSdl(&qv::SdlFunctions::SDL_SetWindowMinimumSize, window, min_w, min_h);
}
int SDLCALL SDL_SetWindowOpacity(SDL_Window* window, float opacity) {
  return qv::CallSdl(&qv::SdlFunctions::SDL_SetWindowOpacity, window, opacity);
}
void SDLCALL SDL_SetWindowPosition(SDL_Window* window, int x, int y) {
  return qv::CallSdl(&qv::SdlFunctions::SDL_SetWindowPosition, window, x, y);
}
void SDLCALL SDL_SetWindowResizable(SDL_Window* window, SDL_bool resizable) {
  return qv::CallSdl(&qv::SdlFunctions::SDL_SetWindowResizable, window, resizable);
}
void SDLCALL SDL_SetWindowSize(SDL_Window* window, int w, int h) {
  return qv::CallSdl(&qv::SdlFunctions::SDL_SetWindowSize, window, w, h);
}
void SDLCALL SDL_SetWindowTitle(SDL_Window* window, const char* title) {
  return qv::CallSdl(&qv::SdlFunctions::SDL_SetWindowTitle, window, title);
}
// Answers 0 without the library, the value SDL gives for a hidden cursor when queried.
int SDLCALL SDL_ShowCursor(int toggle) { return qv::CallSdl(&qv::SdlFunctions::SDL_ShowCursor, toggle); }
// Without the library this answers 0, SDL's success value, and leaves the button ID as the caller
// set it.
int SDLCALL SDL_ShowMessageBox(const SDL_MessageBoxData* messageboxdata, int* buttonid) {
  return qv::CallSdl(&qv::SdlFunctions::SDL_ShowMessageBox, messageboxdata, buttonid);
}
int SDLCALL SDL_ShowSimpleMessageBox(Uint32 flags, const char* title, const char* message, SDL_Window* window) {
  return qv::CallSdl(&qv::SdlFunctions::SDL_ShowSimpleMessageBox, flags, title, message, window);
}
void SDLCALL SDL_ShowWindow(SDL_Window* window) { return qv::CallSdl(&qv::SdlFunctions::SDL_ShowWindow, window); }
int SDLCALL SDL_UpdateTexture(SDL_Texture* texture, const SDL_Rect* rect, const void* pixels, int pitch) {
  return qv::CallSdl(&qv::SdlFunctions::SDL_UpdateTexture, texture, rect, pixels, pitch);
}
// 0 here means no event arrived; without the library it comes back at once rather than after the
// timeout.
int SDLCALL SDL_WaitEventTimeout(SDL_Event* event, int timeout) {
  return qv::CallSdl(&qv::SdlFunctions::SDL_WaitEventTimeout, event, timeout);
}
int SDLCALL SDL_WarpMouseGlobal(int x, int y) { return qv::CallSdl(&qv::SdlFunctions::SDL_WarpMouseGlobal, x, y); }
void SDLCALL SDL_WarpMouseInWindow(SDL_Window* window, int x, int y) {
  return qv::CallSdl(&qv::SdlFunctions::SDL_WarpMouseInWindow, window, x, y);
}
// 0 means no subsystem was started, which also holds when no library was loaded.
Uint32 SDLCALL SDL_WasInit(Uint32 flags) { return qv::CallSdl(&qv::SdlFunctions::SDL_WasInit, flags); }
// Takes the pointer SDL_GetClipboardText returned; without the library that pointer is null and
// nothing is called.
void SDLCALL SDL_free(void* mem) { return qv::CallSdl(&qv::SdlFunctions::SDL_free, mem); }

}  // extern "C"

/*
 * Connects the engine to an SDL window with an OpenGL 3.3 context. open() builds everything in
 * order and hands back null with an error text when a needed step fails. Each frame, beginFrame()
 * empties the 2D list, turns SDL events into engine input and refreshes Screen, and render() then
 * draws through GLRenderer. A finished frame is shown during the next render() call, which
 * framePending_ keeps track of. Positions passed to the input have their origin at the bottom
 * left, while SDL's is at the top left.
 */
#include "engine/render/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "engine/core/Engine.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/PngFile.h"
#include "engine/render/Screen.h"

namespace dd {

std::string engineKeyName(int key) {
  switch (key) {
    case SDLK_SPACE: return "space";
    case SDLK_LEFT: return "left";
    case SDLK_RIGHT: return "right";
    case SDLK_UP: return "up";
    case SDLK_DOWN: return "down";
    case SDLK_ESCAPE: return "escape";
    case SDLK_RETURN: return "return";
    case SDLK_KP_ENTER: return "enter";
    case SDLK_LSHIFT: return "lshift";
    case SDLK_RSHIFT: return "rshift";
    case SDLK_LCTRL: return "lctrl";
    case SDLK_RCTRL: return "rctrl";
    case SDLK_LALT: return "lalt";
    case SDLK_RALT: return "ralt";
    case SDLK_TAB: return "tab";
    case SDLK_BACKSPACE: return "backspace";
    default: break;
  }
  if (key >= SDLK_F1 && key <= SDLK_F12) return "f" + std::to_string(key - SDLK_F1 + 1);
  // Other keys take SDL's own name without spaces and in lower case, so "Page Up" becomes
  // "pageup". Bindings must be spelled the same way.
  std::string name = SDL_GetKeyName(static_cast<SDL_Keycode>(key));
  name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

std::string enginePadButtonName(int button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return "pad_a";
    case SDL_CONTROLLER_BUTTON_B: return "pad_b";
    case SDL_CONTROLLER_BUTTON_X: return "pad_x";
    case SDL_CONTROLLER_BUTTON_Y: return "pad_y";
    case SDL_CONTROLLER_BUTTON_BACK: return "pad_back";
    case SDL_CONTROLLER_BUTTON_START: return "pad_start";
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return "pad_lstick";
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return "pad_rstick";
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return "pad_lb";
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "pad_rb";
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return "pad_up";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "pad_down";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "pad_left";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "pad_right";
    // An empty name tells padEvent() to ignore the button.
    default: return {};
  }
}

std::string enginePadAxisName(int axis) {
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX: return "pad_lx";
    case SDL_CONTROLLER_AXIS_LEFTY: return "pad_ly";
    case SDL_CONTROLLER_AXIS_RIGHTX: return "pad_rx";
    case SDL_CONTROLLER_AXIS_RIGHTY: return "pad_ry";
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return "pad_lt";
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return "pad_rt";
    default: return {};
  }
}

// Once w exists, each early return destroys it, and the destructor releases whatever was made so
// far. SDL's error text is read before that, while it still describes the failure.
std::unique_ptr<WindowSystem> WindowSystem::open(Engine& engine, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("SDL video: ") + SDL_GetError();
    return nullptr;
  }
  // Pads are welcome but not needed: without the subsystem the game plays on keys and touch.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    engine.log().warn("input", std::string("no game controllers: ") + SDL_GetError());
  // Touch is handled as fingers; SDL's mouse copies of touches would double them.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // The GL attributes must be set before the window is made, because SDL reads them when it
  // creates the window and the context.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // The 3D view goes straight into the window when no pass reads it back.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

  const LaunchOptions& o = engine.options();
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  std::unique_ptr<WindowSystem> w(new WindowSystem());
  w->engine_ = &engine;
  w->window_ = SDL_CreateWindow("Drift District", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                std::max(o.width, 64), std::max(o.height, 64), flags);
  if (!w->window_) {
    // Without a depth buffer the renderer draws every frame off-screen first.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    w->window_ = SDL_CreateWindow("Drift District", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  std::max(o.width, 64), std::max(o.height, 64), flags);
  }
  if (!w->window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
    return nullptr;
  }
  // GLEW needs a current context, which SDL_GL_CreateContext has just made. The experimental flag
  // makes it load entry points that a core profile does not announce in the old extension string.
  glewExperimental = GL_TRUE;
  const GLenum glew = glewInit();
  if (glew != GLEW_OK && glew != 4 /* GLEW_ERROR_NO_GLX_DISPLAY under some setups */) {
    error = std::string("GLEW: ") + reinterpret_cast<const char*>(glewGetErrorString(glew));
    return nullptr;
  }
  // glewInit can leave a GL error behind on a core profile; draining it here keeps later checks
  // from reporting it as their own.
  while (glGetError() != GL_NO_ERROR) {
  }
  SDL_GL_SetSwapInterval(0);  // vertical sync off; the frame loop caps the rate
  // Built only now because the renderer's GL calls need the context and the entry points loaded
  // above.
  w->renderer_ = std::make_unique<GLRenderer>(engine.log());
  if (!w->renderer_->init(error)) {
    error = "renderer: " + error;
    return nullptr;
  }
  engine.log().info(std::string("[render] OpenGL ") +
                    reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
                    reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  return w;
}

// Undoes open() in reverse, and also runs on a half-built window, hence the null checks. Pads are
// closed before their subsystem quits, and that one is quit only if it started, since open()
// carries on without it.
WindowSystem::~WindowSystem() {
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad));
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  renderer_.reset();  // GL objects go while the context is still current
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Maps SDL's finger ids to small pointer numbers. Only a finger going down may add one; an unknown
// finger otherwise gives -1 and its event is dropped. Number 0 is left to the mouse.
int WindowSystem::fingerPointer(int64_t fingerId, bool add) {
  auto it = fingers_.find(fingerId);
  if (it != fingers_.end()) return it->second;
  if (!add) return -1;
  // The smallest free id from 1 up: a finger lifted frees its number.
  int id = 1;
  // Tries 1, 2, 3 and so on until no finger holds the number: with 1 and 3 in use, 1 is taken and
  // 2 is returned. The break comes before ++id, so id still is the free number.
  for (bool taken = true; taken; ++id) {
    taken = false;
    for (auto& [f, p] : fingers_) taken |= p == id;
    if (!taken) break;
  }
  fingers_[fingerId] = id;
  return id;
}

void WindowSystem::padEvent(Engine& engine, const SDL_Event& e) {
  Input& input = engine.input();
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
        // Keyed by instance id because SDL's events disagree: the added event carries a device
        // index, while the removed event carries the instance id looked up below.
        pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
        engine.log().info(std::string("[input] game pad: ") + (SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "?"));
      }
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (auto it = pads_.find(e.cdevice.which); it != pads_.end()) {
        SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second));
        pads_.erase(it);
        input.releasePad();  // nothing stays held by a pad that is gone
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (std::string name = enginePadButtonName(e.cbutton.button); !name.empty())
        input.pushPadButton(name, e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (std::string name = enginePadAxisName(e.caxis.axis); !name.empty()) {
        // Scales SDL's 16-bit value to about -1..1, and a trigger, which starts at rest from 0, to
        // 0..1. A stick pushed halfway up reads about -16384 and ends as +0.5 after the flip.
        float v = static_cast<float>(e.caxis.value) / 32767.0f;
        if (name == "pad_ly" || name == "pad_ry") v = -v;  // up is + for the game
        input.pushPadAxis(name, v);
      }
      break;
    default:
      break;
  }
}

void WindowSystem::handleEvent(Engine& engine, const SDL_Event& e) {
  Input& input = engine.input();
  int w = 1, h = 1;
  // The size is asked for anew here because Screen is refreshed only after all events are handled,
  // and a resize among them would make its height wrong for flipping y.
  SDL_GetWindowSize(window_, &w, &h);
  switch (e.type) {
    case SDL_QUIT:
      engine.quit();
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) engine.quit();
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      engine.applicationPause(true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      engine.applicationPause(false);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Repeats that the system sends for a held key are dropped, so one press arrives as one down
      // and one up.
      if (!e.key.repeat) input.pushKey(engineKeyName(e.key.keysym.sym), e.type == SDL_KEYDOWN);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Mouse events that SDL makes from touches are skipped, as the finger events already report
      // them. Only the left button counts, as pointer 0.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      input.pushPointer(0, e.type == SDL_MOUSEBUTTONDOWN ? PointerAction::Down : PointerAction::Up,
                        {static_cast<float>(e.button.x), static_cast<float>(h - e.button.y)});
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      input.pushPointer(0, PointerAction::Move,
                        {static_cast<float>(e.motion.x), static_cast<float>(h - e.motion.y)});
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const int id = fingerPointer(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (id < 0) break;
      // SDL gives fingers as fractions of the window from the top left: (0.5, 0.25) in a 1280 by
      // 720 window becomes (640, 540).
      const glm::vec2 at{e.tfinger.x * static_cast<float>(w), (1 - e.tfinger.y) * static_cast<float>(h)};
      const PointerAction action = e.type == SDL_FINGERDOWN   ? PointerAction::Down
                                   : e.type == SDL_FINGERUP   ? PointerAction::Up
                                                              : PointerAction::Move;
      input.pushPointer(id, action, at);
      // The number is freed only after the Up event has gone out under it, so the next finger down
      // may take it again.
      if (e.type == SDL_FINGERUP) fingers_.erase(e.tfinger.fingerId);
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
      padEvent(engine, e);
      break;
    default:
      break;
  }
}

void WindowSystem::beginFrame(Engine& engine) {
  // Emptied here rather than after drawing, so that a screenshot can draw the frame again.
  engine.shared<DrawList2D>().clear();
  SDL_Event e;
  while (SDL_PollEvent(&e)) handleEvent(engine, e);
  // Read after the events, so that a resize handled just now counts for this frame.
  int w = 1, h = 1;
  SDL_GetWindowSize(window_, &w, &h);
  engine.shared<Screen>() = {w, h};
  // The swap interval is touched only when the engine's setting changes.
  if (engine.time().vsync() != vsync_) {
    vsync_ = engine.time().vsync();
    SDL_GL_SetSwapInterval(vsync_ ? 1 : 0);
  }
}

void WindowSystem::render(Engine& engine) {
  int dw = 1, dh = 1, w = 1, h = 1;
  // On high-density displays the drawable has more pixels than the window has units, so the
  // renderer gets both sizes.
  SDL_GL_GetDrawableSize(window_, &dw, &dh);
  SDL_GetWindowSize(window_, &w, &h);
  // The frame drawn last time is shown while this one is drawn, just before this one first
  // writes the window: software GL finishes rasterising it while the game updates and this
  // frame's off-screen work is handed over, rather than the game waiting for it.
  renderer_->prepareFrame(engine);
  // The callback shows the previous frame's back buffer. On the first call nothing is pending, so
  // it swaps nothing.
  renderer_->renderFrame(engine, {dw, dh}, {w, h}, [this] {
    if (framePending_) SDL_GL_SwapWindow(window_);
  });
  // Hands the queued commands to the driver without waiting for them to finish; the swap follows
  // in the next render() call.
  glFlush();
  framePending_ = true;
}

// Draws the current frame again at the current sizes, using the 2D list that stays filled until
// the next beginFrame(). Call it after the frame's 2D drawing has been recorded, or that part will
// be absent.
bool WindowSystem::capture(std::vector<uint8_t>& rgba, int& width, int& height) {
  int dw = 1, dh = 1, w = 1, h = 1;
  SDL_GL_GetDrawableSize(window_, &dw, &dh);
  SDL_GetWindowSize(window_, &w, &h);
  return renderer_->captureFrame(*engine_, {dw, dh}, {w, h}, rgba, width, height);
}

bool WindowSystem::screenshot(const std::string& path) {
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  // Nothing is written when the capture fails; the result is true only if both steps succeed.
  return capture(rgba, w, h) && writePng(path, w, h, rgba);
}

}  // namespace dd

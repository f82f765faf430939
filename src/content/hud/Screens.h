#pragma once
// The overlays of the intro, start, loading and help screens.
#include <string>

namespace dd {

class Engine;
class GameObject;
class Scene0;
class Text;

// The intro: a full-screen tap area carrying Scene0 over the movie, the title and the skip
// hint; the black cover and the start screen (with StarScene and the version) wait hidden.
Scene0& buildIntroOverlay(Engine& engine, GameObject& movie);
// The loading screen: title, progress bar, a tip, the connection icon and message.
void buildLoadingOverlay(Engine& engine, const std::string& tip);
// The help screen: the controls taught page by page while it waits, and a skip button.
void buildHelpOverlay(Engine& engine);

// The hidden message that progress could not be saved, with its SaveNotice, on a canvas;
// its middle at `heightShare` of the canvas (the HUD's messages sit at 0.62).
void addSaveNotice(GameObject& canvas, float heightShare = 0.62f);

// Tips for the loading screen, one is picked per visit: the key of a loading tip in the table of texts; the index wraps.
const char* loadingTipKey(int index);
int loadingTipCount();

}  // namespace dd

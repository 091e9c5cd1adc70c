#pragma once
// The game's side of the phone page, in the browser build only (elsewhere
// these do nothing). The page (web/spindle-page.js) measures what only it
// can see and calls in between frames, on the same thread as the frames:
//   spindle_web_set_insets(left, top, right, bottom)  the safe-area insets
//       from env(safe-area-inset-*), in canvas pixels; the game's safe area
//       follows them and every later size of the canvas
//   spindle_web_app_event(0 | 1)  the page hidden (background) or shown
//       again (foreground), handled at once: a hidden page gets no frames
//   spindle_web_dump()            the --dump snapshot as JSON text
//   spindle_web_where()           where the object at the path the page left
//       in Module.spindleAsk is on screen:
//       a UI element's rectangle, or the screen bounds of an object's mesh
// and hears from the game through Module.spindleFileWritten(path), called
// after every file the game replaces (a save, the preferences, an export).

class World;

namespace WebPage {
// Ties `world` to the page until Detach. Call once the window is open.
void Attach(World& world);
void Detach();
}  // namespace WebPage

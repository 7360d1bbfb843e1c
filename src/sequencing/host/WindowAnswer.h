#pragma once

// A window's answer to its own save question, the one its close asks: save its unsaved edits
// first, drop them, or cancel what asked. Asking acts on nothing: whatever asked carries the
// answer out, once every question of the user's action has been answered.

enum class WindowAnswer { save, drop, cancel };

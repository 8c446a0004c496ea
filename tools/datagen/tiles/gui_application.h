#pragma once

namespace datagen::tiles {

// Text in pictures needs a QGuiApplication; the tool has no window, so one
// is made on the offscreen platform when none exists.
void ensureGuiApplication();

}  // namespace datagen::tiles

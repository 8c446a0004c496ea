#pragma once
// Qt's fonts and image codecs need a QGuiApplication; the tool has no window,
// so one offscreen application is made on first use and lives for the process.

namespace datagen {

void ensureGuiApplication();

}  // namespace datagen

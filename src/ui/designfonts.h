#pragma once

#include <QFont>

// Registers the Tahoma files of Debian's fonts-wine with the application, once; without them
// Tahoma falls back to the system's sans font.
void registerDesignFonts();

// The design's fonts at a pixel size. Arial is Liberation Sans through fontconfig.
QFont tahoma(int pixelSize);
QFont arial(int pixelSize);

#pragma once

#include <QColor>
#include <QPalette>

// Contrast as WCAG measures it: the relative luminance of a colour, and the ratio of two.
double relativeLuminance(const QColor &color);
double contrastRatio(const QColor &a, const QColor &b);

// Black or white, whichever stands out more against a fixed background.
QColor contrastingText(const QColor &background);

// Whether the user's colours are a high-contrast theme's: a window and its text of pure black
// and white. An ordinary light or dark theme is not.
bool isHighContrast(const QPalette &palette);

// A colour of the design, or under a high-contrast theme the theme's own colour for ROLE: there
// the user's colours win over the design's green and amber.
QColor designColor(const QPalette &palette, QRgb stored, QPalette::ColorRole role);

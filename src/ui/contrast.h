#pragma once

#include <QColor>

// Contrast as WCAG measures it: the relative luminance of a colour, and the ratio of two.
double relativeLuminance(const QColor &color);
double contrastRatio(const QColor &a, const QColor &b);

// Black or white, whichever stands out more against a fixed background.
QColor contrastingText(const QColor &background);

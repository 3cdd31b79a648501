#pragma once

#include <QColor>

// A colour as the design stores it: an integer whose lowest byte is red, then green, then blue.
constexpr QRgb storedColor(quint32 value)
{
    return qRgb(value & 0xff, (value >> 8) & 0xff, (value >> 16) & 0xff);
}

inline constexpr quint32 backgroundGreen = 9685681;
inline constexpr quint32 panelAmber = 5755391;
inline constexpr quint32 hoverAmber = 5158607;

#include "ui/contrast.h"

#include <algorithm>
#include <cmath>

namespace {

double linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

} // namespace

double relativeLuminance(const QColor &color)
{
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) +
           0.0722 * linear(color.blueF());
}

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor contrastingText(const QColor &background)
{
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    return contrastRatio(background, black) >= contrastRatio(background, white) ? black : white;
}

bool isHighContrast(const QPalette &palette)
{
    const auto pure = [](const QColor &color) {
        return color.rgb() == qRgb(0, 0, 0) || color.rgb() == qRgb(255, 255, 255);
    };
    const QColor window = palette.color(QPalette::Window);
    const QColor text = palette.color(QPalette::WindowText);
    return pure(window) && pure(text) && window.rgb() != text.rgb();
}

QColor designColor(const QPalette &palette, QRgb stored, QPalette::ColorRole role)
{
    return isHighContrast(palette) ? palette.color(role) : QColor(stored);
}

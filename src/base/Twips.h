#pragma once
// Positions and sizes stay in twips in the model; a widget is placed in pixels.
// The program runs at 96 logical dpi, where a pixel is 15 twips.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <cmath>

namespace pel {

inline constexpr int TwipsPerPixel = 15;

// Nearest whole pixel, halves away from zero (22 twips give 1, 23 give 2, -23 give -2).
inline int twipsToPixels(double twips)
{
    return int(std::lround(twips / TwipsPerPixel));
}
inline int pixelsToTwips(int pixels)
{
    return pixels * TwipsPerPixel;
}

inline QPoint twipsToPixels(const QPoint& p)
{
    return {twipsToPixels(p.x()), twipsToPixels(p.y())};
}
inline QSize twipsToPixels(const QSize& s)
{
    return {twipsToPixels(s.width()), twipsToPixels(s.height())};
}
// Left, top, width and height each converted on its own, as each was set on its own.
inline QRect twipsToPixels(const QRect& r)
{
    return {twipsToPixels(r.topLeft()), twipsToPixels(r.size())};
}

inline QPoint pixelsToTwips(const QPoint& p)
{
    return p * TwipsPerPixel;
}
inline QSize pixelsToTwips(const QSize& s)
{
    return s * TwipsPerPixel;
}
inline QRect pixelsToTwips(const QRect& r)
{
    return {pixelsToTwips(r.topLeft()), pixelsToTwips(r.size())};
}

} // namespace pel

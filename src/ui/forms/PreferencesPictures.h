#pragma once

#include <QImage>
#include <QRect>
#include <QStringList>

// The drawn look of the preferences: a cream body with the five page tabs standing one
// under another at its left side, each tab's caption turned on its side, and the
// program's badge in the body's corner.
namespace preferences_look {

constexpr int PageCount = 5;
// The captions of the tabs, in page order.
QStringList TabCaptions();
// A tab's place on the window's picture.
QRect TabArea(int page);
// The area of the body that the pages cover.
QRect PageArea();

enum class Look { Resting, Hover, Current };
// The whole window's picture, over its background, with every tab in that look (the map
// shows one tab's part).
QImage WindowPicture(const QImage& background, Look look);

} // namespace preferences_look

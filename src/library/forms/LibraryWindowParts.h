#pragma once

#include <QRect>
#include <QString>

class ButtonPicture;
class QWidget;

// A rounded button of the library windows: a picture box at the place given, its
// caption centred on it in a label named "lblButton<index>".
ButtonPicture* MakeRoundButtonPicture(QWidget& window, int index, const QRect& place, const QString& caption);

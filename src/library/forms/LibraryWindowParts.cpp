/*
 * Builds a picture with a word-wrapped caption label as its child, so the two move and disappear
 * together.
 */
#include "LibraryWindowParts.h"

#include "ui/forms/ButtonPicture.h"

#include <QLabel>
#include <QRect>

ButtonPicture* MakeRoundButtonPicture(QWidget& window, int index, const QRect& place, const QString& caption)
{
    auto* picture = new ButtonPicture(&window);
    picture->setObjectName(QStringLiteral("picButton%1").arg(index));
    picture->setGeometry(place);
    auto* label = new QLabel(caption, picture);
    label->setObjectName(QStringLiteral("lblButton%1").arg(index));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    // Coordinates are relative to the picture; 8 pixels stay free left and right, so a 420 wide
    // button gets a 404 wide caption.
    label->setGeometry(8, 0, place.width() - 16, place.height());
    return picture;
}

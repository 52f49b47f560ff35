#pragma once

#include <QImage>

// The main window's own artwork, painted once: the full button bar and the collapsed
// strip in their states (1 normal, 2 mouse over, 3 pressed, 4 disabled), the still
// logo and the frames of the busy logo. Sizes as ButtonBarRegions.h gives them.
QImage MainMenuPicture(int state);
QImage MainMenuCollapsedPicture(int state);
QImage StillLogoPicture();
QImage LogoFramePicture(int frame);

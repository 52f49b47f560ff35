/*
 * Loads the shell's pictures by name from compiled-in resources, registering these before each
 * lookup so that callers need no set-up call.
 */
#include "ShellPictures.h"

#include "ui/ResToPicture.h"

#include <QtGlobal>

void RegisterShellPictures()
{
    // The pictures live in static libraries, so they are registered by hand.
    static const bool registered = [] {
        // The initialiser of a static local runs once, so later calls cost next to nothing.
        Q_INIT_RESOURCE(shell);
        Q_INIT_RESOURCE(gelButtonPanel);
        return true;
    }();
    (void)registered;
}

QImage LibraryTabPicture(bool highlighted)
{
    RegisterShellPictures();
    return ResDataToPicture(QStringLiteral("GIF"), highlighted ? QStringLiteral("LibraryTab_over")
                                                               : QStringLiteral("LibraryTab"));
}

QImage MenuBackgroundPicture(QSize size)
{
    return ScaledShellPicture(QStringLiteral("MenuBackground"), size);
}

QIcon ProgramIcon()
{
    RegisterShellPictures();
    return QIcon(QStringLiteral(":/Icons/Veldrin.png"));
}

QImage ScaledShellPicture(const QString& name, QSize size)
{
    RegisterShellPictures();
    const QImage picture = ResDataToPicture(QStringLiteral("GIF"), name);
    // Each side is raised to at least 1, because scaling to an empty size gives a null image: 0 by
    // 20 becomes 1 by 20.
    return picture.scaled(size.expandedTo(QSize(1, 1)), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

#pragma once

#include <QDir>
#include <QImage>
#include <QString>

// Writes what a widget shows to $VELDRIN_REVIEW_DIR/<name>.png, for looking at by hand;
// nothing when the variable is not set.
inline void SaveForReview(const QImage& image, const QString& name)
{
    const QString folder = qEnvironmentVariable("VELDRIN_REVIEW_DIR");
    if (!folder.isEmpty())
        image.save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

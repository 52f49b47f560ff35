#pragma once

#include <QDir>
#include <QString>
#include <QWidget>

// Writes what a window shows to $VELDRIN_REVIEW_DIR/<name>.png, for looking at by hand;
// nothing when the variable is not set.
inline void SaveWidgetForReview(QWidget& widget, const QString& name)
{
    const QString folder = qEnvironmentVariable("VELDRIN_REVIEW_DIR");
    if (!folder.isEmpty())
        widget.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

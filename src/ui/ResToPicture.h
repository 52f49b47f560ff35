#pragma once

#include <QImage>
#include <QString>

// The program's pictures are Qt resources filed by kind and name: ":/GIF/CHECK.png"
// is the "GIF" resource "CHECK". Kinds and names compare without regard to case and
// without the file's extension; the content may be any format Qt reads.

// The resource's path; rt::Error 326 when there is no such resource.
QString FindPictureResource(const QString& kind, const QString& name);

// The picture of a resource, decoded in memory. rt::Error 326 when the resource is
// missing; a null image when its data is no picture.
QImage ResDataToPicture(const QString& kind, const QString& name);

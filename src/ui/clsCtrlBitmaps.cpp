/*
 * Composes one picture sheet per control type and scheme and hands the sheets out by reference.
 * Each build loads the four state pictures into one button, paints its strip as row 0, then
 * reloads the same button with the "_on" pictures for row 1. The getters go through sheet(), which
 * checks the pair before it indexes the array. The registered pointer is merely stored and
 * returned, so its object must outlive its users.
 */
#include "clsCtrlBitmaps.h"

#include "cButtonClipped.h"

#include <QPainter>

namespace {

constexpr int SheetColumns = 8;

// The order fixes the state numbers: loadRow passes k + 1, so "_Down" at index 2 loads as state 3.
const std::array<QString, ButtonStateCount> stateSuffixes = {
    QString(), QStringLiteral("_Over"), QStringLiteral("_Down"), QStringLiteral("_Disabled")};

clsCtrlBitmaps* registered = nullptr;

bool validKind(int iType, int iScheme)
{
    return iType >= 1 && iType <= 2 && iScheme >= 1 && iScheme <= 2;
}

std::size_t sheetIndex(int iType, int iScheme)
{
    // Needs a pair that passed validKind; type 2 with scheme 1 gives 1 * 2 + 0 = 2.
    return static_cast<std::size_t>((iType - 1) * 2 + (iScheme - 1));
}

void loadRow(cButtonClipped& button, const QString& baseName)
{
    for (int k = 0; k < ButtonStateCount; ++k)
        button.loadPicture(QStringLiteral("GIF"), baseName + stateSuffixes[static_cast<std::size_t>(k)],
                           k + 1);
}

void copyRow(QImage& sheet, const cButtonClipped& button, int row)
{
    QPainter painter(&sheet);
    // A new QImage starts with uninitialised pixels, so they are replaced here, not blended with.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const QRect cells(0, 0, SheetColumns * button.Width(), button.Height());
    painter.drawImage(QPoint(0, row * button.Height()), button.hdcBMP(), cells);
}

} // namespace

clsCtrlBitmaps::clsCtrlBitmaps()
{
    for (int iType : {CheckBox, RadioButton})
        for (int iScheme : {1, 2})
            CreateBitmapFromTypeAndScheme(iType, iScheme);
}

QString clsCtrlBitmaps::pictureBaseName(int iType, int iScheme)
{
    const QString kind = iType == CheckBox ? QStringLiteral("Checkbox") : QStringLiteral("Radio");
    return iScheme == 1 ? QStringLiteral("b") + kind : kind;
}

void clsCtrlBitmaps::CreateBitmapFromTypeAndScheme(int iType, int iScheme)
{
    if (!validKind(iType, iScheme))
        return;
    // One button for both rows: the first off picture gives the transparent colour.
    cButtonClipped button;
    const QString baseName = pictureBaseName(iType, iScheme);
    loadRow(button, baseName);
    // The size comes from the button, so the off row must be loaded before the sheet is created.
    QImage bitmap(SheetColumns * button.Width(), 2 * button.Height(), QImage::Format_RGB32);
    copyRow(bitmap, button, 0);
    loadRow(button, baseName + QStringLiteral("_on"));
    copyRow(bitmap, button, 1);
    m_sheets[sheetIndex(iType, iScheme)] = {bitmap, static_cast<std::int16_t>(button.Width()),
                                            static_cast<std::int16_t>(button.Height())};
}

const clsCtrlBitmaps::Sheet& clsCtrlBitmaps::sheet(int iType, int iScheme) const
{
    // Static, because callers receive a reference that must stay valid after the return.
    static const Sheet none;
    return validKind(iType, iScheme) ? m_sheets[sheetIndex(iType, iScheme)] : none;
}

const QImage& clsCtrlBitmaps::getbitmap(int iType, int iScheme) const
{
    return sheet(iType, iScheme).bitmap;
}

std::int16_t clsCtrlBitmaps::Width(int iType, int iScheme) const
{
    return sheet(iType, iScheme).width;
}

std::int16_t clsCtrlBitmaps::Height(int iType, int iScheme) const
{
    return sheet(iType, iScheme).height;
}

void setCtrlBitmaps(clsCtrlBitmaps* bitmaps)
{
    registered = bitmaps;
}

clsCtrlBitmaps* CtrlBitmaps()
{
    return registered;
}

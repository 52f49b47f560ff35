#pragma once

#include <QImage>
#include <QString>

#include <array>
#include <cstdint>

// The check box and radio button pictures that the graphic controls share, built once
// at start-up. Per type and scheme a sheet of eight glyph cells by two: row 0 the
// off pictures, row 1 the on pictures, each row a sprite strip of the four states
// (cell 2k the picture of state k + 1, cell 2k + 1 its mask).
class clsCtrlBitmaps {
public:
    static constexpr int CheckBox = 1;
    static constexpr int RadioButton = 2;

    // Builds the four sheets from the "GIF" pictures; rt::Error when one is missing.
    clsCtrlBitmaps();

    // A null sheet and a size of 0 for a type or scheme other than 1 or 2.
    const QImage& getbitmap(int iType, int iScheme) const;
    std::int16_t Width(int iType, int iScheme) const;
    std::int16_t Height(int iType, int iScheme) const;

    void CreateBitmapFromTypeAndScheme(int iType, int iScheme);

    // The base of the type's and scheme's picture names ("bCheckbox", "Radio", ...).
    static QString pictureBaseName(int iType, int iScheme);

private:
    struct Sheet {
        QImage bitmap;
        std::int16_t width = 0;
        std::int16_t height = 0;
    };
    const Sheet& sheet(int iType, int iScheme) const;

    std::array<Sheet, 4> m_sheets;
};

// The program-wide pictures, registered by the start-up sequence; nullptr when none.
void setCtrlBitmaps(clsCtrlBitmaps* bitmaps);
clsCtrlBitmaps* CtrlBitmaps();

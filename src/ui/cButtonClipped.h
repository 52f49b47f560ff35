#pragma once

#include "ButtonPainter.h"

#include <QImage>
#include <QSize>

#include <array>
#include <optional>

// A sprite button: one picture per state, cut out by a transparent colour, over
// exactly what lies behind the canvas, with an optional caption under it.
class cButtonClipped : public ButtonPainter {
public:
    static constexpr int StripCells = 12;

    // Caption colour in states 1 to 3, and in state 4.
    draw::Colour CaptionColor = draw::White;
    draw::Colour DisabledCaptionColor = draw::Black;

    cButtonClipped();

    void setCanvas(ButtonCanvas* pic) override;
    // 0 until the first picture gives it: the colour of its pixel (1, 1). A picture
    // whose pixel (1, 1) is black leaves it 0, so the next picture samples again.
    draw::Colour TransparentColor() const override { return m_transparent; }
    void setTransparentColor(draw::Colour colour) override { m_transparent = colour; }

    // A picture resource ("BMP" or any other kind) as the picture of the state
    // (1 to 4). rt::Error when the resource is missing or holds no picture.
    void loadPicture(const QString& picType, const QString& picName, std::int32_t state);
    // The first picture gives the cell size; larger ones are cut to it.
    void loadPicture(const QImage& picture, std::int32_t state);

    // The background source and the canvas's place in it, given by a holder that
    // knows better than the canvas's container; then show no longer looks them up.
    void setHDCParent(const BackgroundSource* hdc);
    void setLeft(int l);
    void setTop(int t);
    int left() const { return m_left; }
    int top() const { return m_top; }

    // The strip of picture and mask cells (null before the first picture).
    const QImage& hdcBMP() const { return m_strip; }
    // x of the state's cell; which 0 the picture, 1 the mask.
    int spritexFromState(std::int32_t state, int which) const;

    void show() override;
    // Paints the state (the current one without an argument) without keeping it.
    void showstate(std::optional<std::int32_t> state = std::nullopt);

    QString Caption() const override { return m_caption; }
    // Resizes the canvas to the cell and the caption under it.
    void setCaption(const QString& newCaption) override;
    // The cell size.
    int Width() const override { return m_cell.width(); }
    int Height() const override { return m_cell.height(); }

private:
    void storeCells(const QImage& picture, int stateIndex);
    void fillMissingCells();
    void refreshPlace();
    void sizeToCell();
    QSize fittedSize(int width) const;
    void paint(std::int32_t state);
    void paintCaption(QImage& image, std::int32_t state) const;
    QPoint cellAt(int stateIndex, int which) const;

    draw::Colour m_transparent = 0;
    QImage m_strip;
    QSize m_cell;
    std::array<bool, ButtonStateCount> m_loaded{};
    QString m_caption;
    const BackgroundSource* m_parent = nullptr;
    bool m_parentGiven = false;
    bool m_leftGiven = false;
    bool m_topGiven = false;
    int m_left = 0;
    int m_top = 0;
    bool m_sized = false;
};

/*
 * Stands in for the window side of the picture buttons, so that painting and mouse tracking can be
 * tested without a screen. A painter reads size, font, label and background from FakeButtonCanvas,
 * whose plain fields a test sets beforehand, and hands back finished images, which are kept in
 * order. The cursor is faked separately: ProgramCursor installs its probe for as long as it lives,
 * and a test moves the cursor by setting the object under it.
 */
#pragma once

#include "ui/ButtonCanvas.h"
#include "ui/clsMouseTracker.h"

#include <QObject>

#include <memory>
#include <optional>
#include <vector>

// A background of one colour, or of a picture where one is given.
struct FakeBackground : BackgroundSource {
    QColor colour{128, 128, 128};
    QImage picture;
    QImage pixels(const QRect& area) const override
    {
        if (!picture.isNull())
            return picture.copy(area);
        QImage image(area.size(), QImage::Format_RGB32);
        image.fill(colour);
        return image;
    }
};

struct FakeLabel : ButtonLabel {
    QString text = QStringLiteral("Caption");
    QFont labelFont{QStringLiteral("Liberation Sans"), 8};
    draw::Colour colour = draw::Black;
    QRect area{0, 0, 80, 20};
    Qt::Alignment align = Qt::AlignLeft;
    bool hidden = false;

    QString caption() const override { return text; }
    void setCaption(const QString& caption) override { text = caption; }
    QFont font() const override { return labelFont; }
    draw::Colour textColor() const override { return colour; }
    QRect geometry() const override { return area; }
    Qt::Alignment alignment() const override { return align; }
    void hide() override { hidden = true; }
};

// A canvas without a window: it records what the painter shows.
struct FakeButtonCanvas : ButtonCanvas {
    QObject identity;
    QString canvasName = QStringLiteral("picButton");
    bool isEnabled = true;
    QSize canvasSize{80, 24};
    QFont canvasFont{QStringLiteral("Liberation Sans"), 8};
    QPoint at{10, 20};
    FakeBackground background;
    // Reset this to test a button without a label; findLabel then returns null. The pointer it
    // otherwise returns leads into this member and ends with it.
    std::optional<FakeLabel> label = FakeLabel();
    std::vector<QImage> shown;

    const QObject* hWnd() const override { return &identity; }
    QString name() const override { return canvasName; }
    bool enabled() const override { return isEnabled; }
    void setEnabled(bool on) override { isEnabled = on; }
    QSize size() const override { return canvasSize; }
    void resize(const QSize& size) override { canvasSize = size; }
    QFont font() const override { return canvasFont; }
    const BackgroundSource& container() const override { return background; }
    QPoint position() const override { return at; }
    ButtonLabel* findLabel() override { return label ? &*label : nullptr; }
    void display(const QImage& image) override { shown.push_back(image); }

    // Needs at least one display call before it. The reference may dangle after the next one, as
    // the vector can move its images.
    const QImage& lastShown() const { return shown.back(); }
};

// The cursor as the trackers see it.
struct FakeCursor : CursorProbe {
    const QObject* under = nullptr;
    const QObject* windowUnderCursor() const override { return under; }
};

// Registers the fake cursor as the program-wide probe for the test's lifetime.
struct ProgramCursor {
    FakeCursor cursor;
    // The probe is registered by address, which is why copying is deleted. The destructor clears
    // the registration whatever it holds, so two of these must not overlap.
    ProgramCursor() { setCursorProbe(&cursor); }
    ~ProgramCursor() { setCursorProbe(nullptr); }
    ProgramCursor(const ProgramCursor&) = delete;
    ProgramCursor& operator=(const ProgramCursor&) = delete;
};

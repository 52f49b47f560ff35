#pragma once

#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

class QWidget;

// What a user of a shown window cannot read: a caption cut by its box, measured with the
// caption's own font, or one whose colour stands out too little from what it is drawn
// on. Walks labels, buttons, check boxes, radios, group-box titles, tab captions, grid
// headings and cells, and the captions that owner-drawn pictures paint themselves.
struct CaptionFault {
    QString widget;  // the object name of the widget (or its class when unnamed)
    QString caption; // the text as the user should see it
    QString what;    // "cut ..." or "contrast ..."
};

// The window must be shown (offscreen is enough); widgets hidden within it are skipped.
std::vector<CaptionFault> CaptionFaults(QWidget& window);

// One line per fault, for a test's failure message.
QString DescribeCaptionFaults(const std::vector<CaptionFault>& faults);

// Shows the window (offscreen), lets it settle, and passes when it has no caption fault.
// With $VELDRIN_REVIEW_DIR set it also writes what the window shows to <name>.png there.
testing::AssertionResult CaptionsReadable(QWidget& window, const QString& name);

// One window of a caption table: its name and how a test opens it (not yet shown).
struct CaptionRow {
    const char* name;
    std::function<std::unique_ptr<QWidget>()> open;
};

// Every row's window, at each platform font, passes CaptionsReadable; a failure names the
// window and the font.
void ExpectCaptionsReadable(const std::function<std::vector<CaptionRow>()>& rows);

// Runs the action once with the application's own font and once with Liberation Sans at the
// same size (the fonts this platform installs), each set before any window is made; the
// action gets the family. The application font is restored after.
void ForEachPlatformFont(const std::function<void(const QString& family)>& action);

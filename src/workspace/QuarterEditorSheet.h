#pragma once

#include "HoldwickEditorCells.h"
#include "RovaAEditorCells.h"

#include "ui/clsDataGrid.h"

#include "platform/draw/Colour.h"

class WorksheetHost;

// What the two quarterly editors share without their widgets: the entry grid over the
// cell picture, the owner's callbacks that keep the study, and the entry box's keys.
class QuarterEditorSheet : public TableGridOwner {
public:
    static constexpr std::int16_t GridId = 1;

    QuarterEditorSheet(WorksheetHost* host, draw::Colour secondColour) : m_host(host), m_second(secondColour) {}

    clsDataGrid grid;
    // The Shift key is held in the entry box.
    bool ShiftDown = false;

    rt::Variant getData(std::int16_t gridId, const rt::Variant& key, std::int16_t row) override;
    bool ValidData(std::int16_t gridId, const rt::Variant& key, std::int16_t row, EntryBox& box) override;
    void SetData(std::int16_t gridId, const rt::Variant& key, std::int16_t row, const rt::Variant& value) override;

    // Registers the grid on the cell picture with the entry box; the columns follow.
    void attach(draw::Canvas& canvas, EntryBox& box, GridFieldPainter painter);
    // Every cell: the typed columns in black, the others in the second colour.
    void DrawAllFields();

    // A key pressed in the entry box; True when it is consumed. Enter and Tab commit and
    // move (backwards with Shift), Down is an Enter and Up a Shift+Enter. tabbedTo
    // receives the cell a Tab moved to (column 0 for none).
    bool keyDown(int key, clsDataGrid::Cell* tabbedTo = nullptr);
    void keyUp(int key);

    // Something was stored since the window opened.
    bool changed() const { return m_changed; }
    void clearChanged() { m_changed = false; }

    virtual int keyCount() const = 0;
    virtual int rowCount() const = 0;
    virtual bool editableKey(int key) const = 0;

protected:
    draw::Canvas* canvas() const { return m_canvas; }
    virtual rt::Variant cellValue(int key, int row) const = 0;
    virtual QString refusal(int key, const QString& text) const = 0;
    virtual EditorChange store(int key, int row, const rt::Variant& value) = 0;

private:
    void drawCell(const EditorCell& cell, draw::Colour colour);

    WorksheetHost* m_host;
    draw::Colour m_second;
    draw::Canvas* m_canvas = nullptr;
    bool m_changed = false;
};

// The Holdwick section 3 editor's sheet.
class HoldwickEditorSheet : public QuarterEditorSheet {
public:
    static constexpr draw::Colour Blue = 0xFF0000;
    HoldwickEditorSheet(WorksheetHost* host, clsTRS& trs) : QuarterEditorSheet(host, Blue), cells(trs) {}
    HoldwickEditorCells cells;

    // The first fill: every cell printed straight onto the cell picture, without the
    // grid's cell boxes; the typed columns in black, the others in blue.
    void PutDataIntoSect3(double columnWidth, double rowPitch);

    int keyCount() const override { return HoldwickEditorCells::Keys; }
    int rowCount() const override { return HoldwickEditorCells::Rows; }
    bool editableKey(int key) const override { return HoldwickEditorCells::editable(key); }

protected:
    rt::Variant cellValue(int key, int row) const override { return cells.getData(key, row); }
    QString refusal(int key, const QString& text) const override { return cells.refusal(key, text); }
    EditorChange store(int key, int row, const rt::Variant& value) override { return cells.SetData(key, row, value); }
};

// The Rova-A quarterly editor's sheet.
class RovaAEditorSheet : public QuarterEditorSheet {
public:
    static constexpr draw::Colour Olive = 0x008080;
    RovaAEditorSheet(WorksheetHost* host, clsTRS& trs) : QuarterEditorSheet(host, Olive), cells(trs) {}
    RovaAEditorCells cells;

    int keyCount() const override { return RovaAEditorCells::Keys; }
    int rowCount() const override { return RovaAEditorCells::Rows; }
    bool editableKey(int key) const override { return RovaAEditorCells::editable(key); }

protected:
    rt::Variant cellValue(int key, int row) const override { return cells.getData(key, row); }
    QString refusal(int, const QString& text) const override { return cells.refusal(text); }
    EditorChange store(int key, int row, const rt::Variant& value) override { return cells.SetData(key, row, value); }
};

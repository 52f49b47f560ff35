#pragma once

#include "EntryControls.h"

#include "platform/runtime/Variant.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace draw {
class Canvas;
}

// The window that hosts a free-form grid: the grid keeps no data and asks it for every
// value, check and store by the field's id.
class FreeFormOwner {
public:
    virtual ~FreeFormOwner() = default;
    // The field's value; for a combo field the list index to select (-1 for none).
    virtual rt::Variant GetFFGData(std::int16_t fieldId) = 0;
    // May rewrite the box's text; False after the owner showed why the text is refused.
    virtual bool ValidFFData(std::int16_t fieldId, EntryBox& box) = 0;
    virtual void SetFFGData(std::int16_t fieldId, const rt::Variant& value) = 0;
};

// A form of named entry fields placed anywhere on a canvas (twips): captions, value
// cells in their status colours and one entry box (or the owner's combo box) that
// moves to the field being edited. The owner forwards the canvas's mouse, the Tab and
// Enter keys, the right box's changes and its combos' focus.
class clsFFGrid {
public:
    struct GridField {
        std::int16_t id = 0;
        QString caption;
        std::int16_t status = EntryStatus::Optional;
        std::int16_t top = 0;
        std::int16_t left = 0;
        std::int16_t width = 0;
        std::int16_t height = 0;
        QString format;
        std::int16_t justify = 0; // 0 left, 1 right, 2 centred (drawing only)
        std::int16_t source = 0;  // 0 drawn by the grid, 1 a combo box
        EntryCombo* object = nullptr;
    };

    void setInActive(bool locked) { m_inActive = locked; }
    bool inActive() const { return m_inActive; }
    // -1 when no field is active.
    std::int16_t ActiveFieldId() const;
    int activePosition() const { return m_active; }

    void RegisterGrid(FreeFormOwner& owner, draw::Canvas& canvas, std::int16_t count, EntryBox& fieldR,
                      EntryBox& fieldL, GridFieldPainter painter);
    void RegisterFields(std::int16_t id, const QString& caption, std::int16_t status, std::int16_t top,
                        std::int16_t left, std::int16_t width, std::int16_t height, const QString& format,
                        std::int16_t justify, std::int16_t source, EntryCombo* combo = nullptr);
    int fieldCount() const { return static_cast<int>(m_fields.size()); }
    const GridField& field(int position) const { return m_fields.at(position - 1); }

    void DrawAllFields();
    void DrawDataField(int position);
    void PrintCaption(const QString& caption, double left, double top, double height);

    void mousedown(double x, double y);
    void mouseup(double x, double y);
    // True when the pointer should be the I-beam.
    bool mousemove(double x, double y) const;
    void click();
    // The position of the field under the point (edges included), 0 when none.
    int ConvertXY(double x, double y) const;
    // The next navigable field from position in direction +1 or -1, wrapping; False
    // (position unchanged) when the form has none.
    bool GetNextActiveCell(int& position, int direction) const;
    bool Cellenabled(int position) const;
    void SetFieldStatus(int position, std::int16_t status);
    void SetEntryFocus();

    bool Accepttext() { return DetectAndRecordDataChanged(); }
    void RestoreOriginalValue();
    bool DetectAndRecordDataChanged();
    void setdataEntry();
    void GotFocusCombo(std::int16_t fieldId);
    int GetFieldNumFromId(std::int16_t fieldId) const;
    // Both return the new position (the old one when the commit was refused).
    int TabPressed(bool shift);
    int ReturnPressed(bool shift) { return TabPressed(shift); }
    // Filters the right-aligned box by the active field's format: a change bringing a
    // character the field cannot take is undone. True when the text was put back.
    bool TextChange();
    // The owner's value of a field as its entry box shows it.
    QString storedText(int position);

private:
    void ShowEntryBox();
    void StoreEntry();
    static bool numberOrEmpty(const GridField& f, const QString& text);
    EntryBox& boxOf(const GridField& f);
    GridField* activeField();

    FreeFormOwner* m_owner = nullptr;
    draw::Canvas* m_canvas = nullptr;
    EntryBox* m_fieldR = nullptr;
    EntryBox* m_fieldL = nullptr;
    GridFieldPainter m_painter;
    std::vector<GridField> m_fields;
    std::int16_t m_capacity = 0;
    int m_active = 0;
    bool m_changed = false;
    int m_pressed = 0;
    bool m_clickConfirmed = false;
    bool m_inActive = false;
    bool m_showing = false;
    EntryTypingFilter m_typing;
};

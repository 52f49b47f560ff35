#pragma once

#include "ui/EntryControls.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

// The entry grids' boxes over Qt widgets that lie on the grid's canvas widget; twips
// become pixels at 15 twips a pixel.
class LineEditEntry : public EntryBox {
public:
    explicit LineEditEntry(QLineEdit& edit) : m_edit(edit) {}
    QString text() const override;
    void setText(const QString& text) override;
    void selectAll() override;
    void setBackColor(draw::Colour colour) override;
    void setVisible(bool visible) override;
    void place(double left, double top, double width) override;
    void setEntryFocus() override;
    void leaveToTypingFilter() override;
    QLineEdit& widget() const { return m_edit; }

private:
    QLineEdit& m_edit;
};

// A multi-line box: the text keeps what is pasted into it, line breaks included.
class PlainTextEntry : public EntryBox {
public:
    explicit PlainTextEntry(QPlainTextEdit& edit) : m_edit(edit) {}
    QString text() const override;
    void setText(const QString& text) override;
    void selectAll() override;
    void setBackColor(draw::Colour colour) override;
    void setVisible(bool visible) override;
    void place(double left, double top, double width) override;
    void setEntryFocus() override;

private:
    QPlainTextEdit& m_edit;
};

class ComboEntry : public EntryCombo {
public:
    explicit ComboEntry(QComboBox& combo) : m_combo(combo) {}
    int listIndex() const override;
    void setListIndex(int index) override;
    void setBackColor(draw::Colour colour) override;
    void place(double left, double top, double width) override;
    void setEntryFocus() override;

private:
    QComboBox& m_combo;
};

#pragma once

#include "study/StudyNote.h"

#include "ui/cButtonRoundRect.h"

#include <QWidget>

#include <memory>

class ButtonPicture;
class NoteMenus;
class QLabel;
class QPlainTextEdit;
class clsCollector;
class gelButtonPanel;

// The note window of one study: a notes page and a description page, switched by its
// rounded button. It reports once, as it closes, through "NoteEvent": "Save" from its
// Save button, its close box or its study; "Close" from Cancel.
class frmNote : public QWidget, public NoteWindow {
    Q_OBJECT
public:
    explicit frmNote(std::shared_ptr<clsCollector> parameters, QWidget* parent = nullptr);
    ~frmNote() override;

    void showNote() override;
    void closeNote() override;

    // 0 the notes page, 1 the description page.
    int shownPage() const { return m_page; }
    void switchPage();
    QPlainTextEdit* shownTextBox() const;
    bool reported() const { return m_reported; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void createControls();
    void placeControls();
    void loadPages();
    void showPage(int page);
    void save();
    void cancel();
    // More than a note may hold (the .VDX file's text cap): such a text is never saved.
    bool tooLongToSave() const;
    void refuseSaving();
    void report(QString tag);

    std::shared_ptr<clsCollector> m_parameters;
    NoteMenus* m_menus = nullptr;
    QLabel* m_title = nullptr;
    ButtonPicture* m_pageButton = nullptr;
    cButtonRoundRect m_pagePainter;
    QPlainTextEdit* m_notes = nullptr;
    QPlainTextEdit* m_description = nullptr;
    gelButtonPanel* m_panel = nullptr;
    int m_page = 0;
    bool m_reported = false;
    bool m_closingForStudy = false;
};

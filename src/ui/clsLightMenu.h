#pragma once

#include "IndexOrKey.h"
#include "LightMenuLayout.h"
#include "mouseTrackable.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <vector>

class PictureCanvas;
class clsMouseTracker;

// A light tool bar of text buttons on a picture box with a background picture: the
// buttons are laid out by their caption widths and painted in their normal, hover,
// pressed and disabled looks directly on the picture. The host forwards the picture's
// mouse events and its click, and decides what each key does.
class clsLightMenu : public QObject, public mouseTrackable {
    Q_OBJECT
public:
    static constexpr std::int16_t DefaultMargins = 10;
    // The looks a button is painted in.
    enum Look { Normal = 0, Hover = 1, Pressed = 2, Disabled = 3 };

    // The program-wide tracker, which must outlive the bar.
    explicit clsLightMenu(clsMouseTracker& programTracker);
    ~clsLightMenu() override;

    clsLightMenu(const clsLightMenu&) = delete;
    clsLightMenu& operator=(const clsLightMenu&) = delete;

    // Not owned; it must outlive the bar or its terminate. nullptr detaches the bar.
    // (`register` is a reserved word.)
    void Register(PictureCanvas* pbuttonbar);
    // The text inset on each side of a caption, used at the next layout.
    void setMargins(std::int16_t pixels);
    void addPlaceholder(std::int16_t width);
    void add(const QString& key, const QString& bcaption);

    // A button by its position (from 1) or its key; rt::Error subscript for none.
    void setEnabled(const IndexOrKey& buttonindexorkey, bool on);
    // Takes effect at the next refresh.
    void setVisible(const IndexOrKey& buttonindexorkey, bool on);
    void setItalic(const IndexOrKey& buttonindexorkey, bool on);
    void setBold(const IndexOrKey& buttonindexorkey, bool on);
    void setToolTipText(const IndexOrKey& buttonindexorkey, const QString& text);
    void setCaption(const IndexOrKey& buttonindexorkey, const QString& text);

    void mouseExit(const QString& key, const QObject* window) override;
    // Lays out when needed, clears the picture and paints every button.
    void refresh();
    // x and y in pixels of the picture.
    void mousedown();
    void mouseup();
    void mousemove(double x, double y);
    bool pointinButton(double x, double y, int buttonindex) const;
    // Lets the picture go.
    void terminate();
    // The picture's click: a click for the button pressed when it is still the one under the mouse.
    void click();
    // Paints the button pressed and raises its click.
    void clickButton(const IndexOrKey& buttonindexorkey);

    int buttonCount() const { return static_cast<int>(m_buttons.size()) - 1; }
    // Slot 0 is no button.
    const LightMenuButton& button(int index) const;
    int hoverIndex() const { return m_hover; }
    int pressedIndex() const { return m_pressed; }

Q_SIGNALS:
    // The bar's click event, with the button's key.
    void clicked(const QString& key);

private:
    int checkedButton(const IndexOrKey& buttonindexorkey) const;
    LightMenuButton& entry(int index) { return m_buttons[static_cast<std::size_t>(index)]; }
    void layOut();
    int hitTest(double x, double y) const;
    // Normal or disabled, by the button's flag.
    void paintResting(int index);
    void paintButton(int index, Look look);
    void paintBackground(const LightMenuButton& button);
    void paintCaption(const LightMenuButton& button, Look look);
    void setBarToolTip(int index);
    void stopTracking();

    clsMouseTracker& m_tracker;
    PictureCanvas* m_bar = nullptr;
    // The window registered with the tracker, kept to unregister after the picture went.
    const QObject* m_trackedWindow = nullptr;
    std::vector<LightMenuButton> m_buttons{LightMenuButton{}};
    std::int16_t m_margins = DefaultMargins;
    bool m_layoutValid = false;
    int m_hover = 0;
    int m_pressed = 0;
    bool m_mouseDown = false;
    bool m_registered = false;
};

#pragma once

#include "platform/draw/Colour.h"

#include <QWidget>

#include <array>

class QAbstractButton;
class QCheckBox;
class QRadioButton;

// The options panel of the Rova-A graph view: which items to graph, from which data, and
// which guide lines to show, kept in the settings section "ROVAAGRAPH". A click stores the
// choice and asks the window either to repaint (the first three items, which the graph
// draws on every paint) or to set the graph up again (everything else).
class RovaAGraphOptions : public QWidget {
    Q_OBJECT
public:
    explicit RovaAGraphOptions(QWidget* parent = nullptr);

    // Builds the buttons from the settings; later calls do nothing.
    void createGraphOptions();
    bool created() const { return m_created; }
    // The captions of the series take the chart colours.
    void setCaptionColours(draw::Colour sales, draw::Colour eps, draw::Colour profit);

    std::array<bool, 4> itemsToGraph() const;
    std::array<bool, 2> dataSource() const;
    std::array<bool, 4> toShow() const;

    QCheckBox& itemButton(int index) const { return *m_items[static_cast<std::size_t>(index)]; }
    QCheckBox& showButton(int index) const { return *m_show[static_cast<std::size_t>(index)]; }
    QRadioButton& sourceButton(int index) const { return *m_source[static_cast<std::size_t>(index)]; }

Q_SIGNALS:
    void repaintAsked();
    void rebuildAsked();

private:
    QWidget* group(const QString& caption, const std::initializer_list<QAbstractButton*>& buttons);
    void itemClicked(int index);
    void showClicked(int index);
    void sourceClicked(int index);

    bool m_created = false;
    std::array<QCheckBox*, 4> m_items{};
    std::array<QCheckBox*, 4> m_show{};
    std::array<QRadioButton*, 2> m_source{};
};

#pragma once

#include "exchange/WebLinkEdits.h"

#include "library/clsListHandler.h"

#include "platform/grid/FlexGrid.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class LightMenuPicture;
class QTabWidget;
class clsLightMenu;
class clsMouseTracker;
class clsStrPass;
class gelButtonPanel;
namespace grid {
class FlexGridView;
}

// "Internet Access": the company links on the tab "Companies" and the favourites on
// "Favorites", with a tool bar that adds, edits, deletes and opens them. One per run,
// a document window of the main window. Needs the web-links database open.
class frmInternet : public QWidget {
    Q_OBJECT
public:
    explicit frmInternet(QWidget* parent = nullptr);
    ~frmInternet() override;

    // A link through the link dialog; name and ticker filled in when a name is given.
    void AddURL(const QString& ticker = QString(), const QString& name = QString());
    // "Add", "Edit", "Delete" and "Internet" (open), in any case.
    void mb_click(const QString& key);
    void selectTab(weblinks::Tab tab);
    // OK and the close box.
    void okClick();

    // The link dialog, modal; tests replace it.
    std::function<void(clsStrPass&)> showLinkDialog;

    weblinks::Tab currentTab() const { return m_tab; }
    grid::FlexGrid& list(weblinks::Tab tab) { return m_grids[index(tab)]; }
    const clsLightMenu& toolbar() const { return *m_mb; }
    QWidget& frameWindow();

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    static std::size_t index(weblinks::Tab tab) { return static_cast<std::size_t>(tab); }
    void createControls();
    void createToolbar();
    void joinMainWindow();
    void setUpList(weblinks::Tab tab);
    clsListHandler& handler() { return m_lists[index(m_tab)]; }
    grid::FlexGrid& grid() { return m_grids[index(m_tab)]; }
    // The current list's selected data row; 0 for none.
    int selectedRow();
    std::int32_t selectedId();
    void openSelectedLink();
    void editSelectedLink();
    void deleteSelectedLink();
    void disableLinkButtons();
    void enableLinkButtons();
    void closeSteps();

    std::unique_ptr<clsMouseTracker> m_ownTracker;
    clsMouseTracker& m_tracker;
    std::array<grid::FlexGrid, 2> m_grids;
    std::array<clsListHandler, 2> m_lists;
    std::array<bool, 2> m_listSetUp{};
    std::array<grid::FlexGridView*, 2> m_views{};
    weblinks::Tab m_tab = weblinks::Tab::Companies;
    QTabWidget* m_tabs = nullptr;
    LightMenuPicture* m_picButtons = nullptr;
    std::unique_ptr<clsLightMenu> m_mb;
    gelButtonPanel* m_gbp = nullptr;
    QWidget* m_frame = nullptr;
    bool m_linkChosen = false;
    bool m_closed = false;
};

#pragma once

#include "frame/UnloadableWindow.h"

#include <QRect>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class clsTRS;

// How a company window shows: minimised, maximised or normal, where, its view and its
// zoom. The window that replaces a closed one is given it back.
struct CompanyWindowLayout {
    // Only the minimised and maximised flags.
    Qt::WindowStates state = Qt::WindowNoState;
    // The frame's place and size in the main window when it shows normally, also while
    // it is minimised or maximised.
    QRect normalGeometry;
    int view = 1;
    // None: the zoom the view keeps for its next window.
    std::optional<int> zoom;
};

// What the open-company registry and the main window ask of a company window
// (frmCompany, in the workspace's windows). The registry holds windows through this
// interface only, so that it stays free of widgets and tests can register fakes.
//
// Ownership: the window owns itself (it is an MDI child). It deletes itself some time
// after unload() succeeded; before that, its unload step has called
// clsCompanies::Remove with its Tag, so the registry never holds a dead window.
class CompanyWindow : public virtual UnloadableWindow {
public:
    virtual ~CompanyWindow() = default;

    // The study shown; set once by the registry before load(), never replaced.
    std::shared_ptr<clsTRS> trs;
    // 0 new, 1 stock library, 2 importing, 3 imported (clsTRS::LoadSource).
    std::int16_t TRSDataLoadSource = 0;

    virtual QString Tag() const = 0;
    virtual void setTag(const QString& tag) = 0;
    virtual QString Caption() const = 0;
    virtual void setCaption(const QString& caption) = 0;

    // Runs the window's load steps once (invisible afterwards).
    virtual void load() = 0;
    virtual void show() = 0;
    // unload() (UnloadableWindow): True when the window unloaded and so left the registry.
    // Brings the window forward and gives it the focus.
    virtual void activate() = 0;

    virtual bool blnDirty() const = 0;
    virtual void setBlnDirty(bool dirty) = 0;
    // Switches to a page view, 1 (Tressel front) to 7 (Rova-B).
    virtual void showsheet(int view) = 0;
    // Re-applies menus and buttons.
    virtual void setmenus() = 0;
    // The Internet Company Research menu: element 0 stays, one element per search link
    // name follows in order; with no names the menu is hidden.
    virtual void setSearchMenu(const QStringList& linkNames) = 0;
    // Opens the company's own web link (the main window's web-links popup asks).
    virtual void OpenCompanyURL() {}
    virtual CompanyWindowLayout layout() const { return {}; }
    // Gives the window, shown on the layout's view, its zoom, place and state.
    virtual void restoreLayout(const CompanyWindowLayout&) {}
};

// Makes a new, unloaded company window, through the workspace's window table
// (WorkspaceWindows.h). With none registered the registry creates no window.
using CompanyWindowFactory = std::function<CompanyWindow*()>;
CompanyWindow* NewCompanyWindow();

#pragma once

#include "workspace/CompanyWindow.h"
#include "workspace/clsCompanies.h"

#include <QString>
#include <QStringList>

#include <vector>

// A company window that records what the registry and the main window ask of it;
// unloading leaves the registry as a company window's unload step does, unless the
// window is told to refuse.
class FakeCompanyWindow : public CompanyWindow {
public:
    explicit FakeCompanyWindow(clsCompanies& registry) : m_registry(registry) {}

    QString Tag() const override { return m_tag; }
    void setTag(const QString& tag) override { m_tag = tag; }
    QString Caption() const override { return m_caption; }
    void setCaption(const QString& caption) override { m_caption = caption; }

    void load() override
    {
        ++loads;
        tagAtLoad = m_tag;
        captionAtLoad = m_caption;
    }
    void show() override { ++shows; }
    bool unload() override
    {
        ++unloads;
        if (refuseClose)
            return false;
        unloaded = true;
        m_registry.Remove(m_tag);
        return true;
    }
    void activate() override { ++activations; }
    bool blnDirty() const override { return m_dirty; }
    void setBlnDirty(bool dirty) override { m_dirty = dirty; }
    void showsheet(int view) override { views.push_back(view); }
    void setmenus() override { ++menuResets; }
    void setSearchMenu(const QStringList& linkNames) override { searchMenus.push_back(linkNames); }

    int loads = 0;
    int shows = 0;
    int unloads = 0;
    int activations = 0;
    int menuResets = 0;
    bool unloaded = false;
    bool refuseClose = false;
    QString tagAtLoad;
    QString captionAtLoad;
    std::vector<int> views;
    std::vector<QStringList> searchMenus;

private:
    clsCompanies& m_registry;
    QString m_tag;
    QString m_caption;
    bool m_dirty = false;
};

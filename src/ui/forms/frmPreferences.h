#pragma once

#include "frame/Preferences.h"

#include <QDialog>
#include <QString>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class ButtonPicture;
class QLabel;
class QLineEdit;
class RegionPicture;
class cButton;
class clsGrapicCtrls;
class clsGraphicRegionManager;
class clsMouseTracker;

// "Preferences": the program-wide settings on five pages behind drawn tabs. Clicks are
// written at once; Ok and the close box save the texts and thresholds (there is no
// Cancel). The proxy page only collects its four texts: the caller fills them and
// stores them afterwards.
class frmPreferences : public QDialog {
    Q_OBJECT
public:
    static constexpr int PageCount = 5;

    explicit frmPreferences(const ProxyValues& proxy, QWidget* parent = nullptr);
    ~frmPreferences() override;

    ProxyValues proxyValues() const;
    // True once the saving went through (the dialog then closes).
    bool saved() const { return m_saved; }
    std::optional<QString> captionToShow() const { return m_session.captionToShow(); }

    // The graphic check box of that number and whether it is ticked.
    ButtonPicture& check(int index) const;
    bool checkValue(int index) const;
    // As a click on the check box: it toggles and writes its key at once.
    void checkClick(int index);
    ButtonPicture& radio(PreferenceRadio group, int choice) const;
    int radioChosen(PreferenceRadio group) const;
    void radioClick(PreferenceRadio group, int choice);
    // The drawn buttons by name: "cmdOk", "cmdHelp", "cmdGraphColors", "cmdSubscription",
    // "cmdBrowseExport", "cmdBrowseAttachments".
    ButtonPicture& button(const QString& name) const;
    QLineEdit& thresholdText(Threshold threshold) const
    {
        return *m_thresholds[static_cast<std::size_t>(threshold)];
    }
    QLineEdit& text(const QString& name) const;
    // The page in front, from 0 (General), and the picture whose tabs bring one to the front.
    int currentPage() const { return m_page; }
    void showPage(int page);
    QWidget& tabPicture() const;
    const clsGraphicRegionManager& tabMap() const { return *m_tabMap; }
    QWidget& page(int index) const { return *m_pages.at(static_cast<std::size_t>(index)); }
    // Ok: the saving, then the dialog closes unless the user stays to correct a path.
    void okClicked();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Radios {
        std::vector<ButtonPicture*> pictures;
        std::vector<std::unique_ptr<clsGrapicCtrls>> painters;
    };
    // Places the controls of a page one row under another.
    struct Rows {
        QWidget* page;
        int top;
    };

    void buildTabs();
    void buildSpriteButtons();
    void buildPage(std::size_t index, Rows rows);
    void generalPage(Rows rows);
    void stockStudyPage(Rows rows);
    void fileLocationsPage(Rows rows);
    void internetPage(Rows rows);
    void thresholdsPage(Rows rows);
    void addCheck(Rows& rows, int index, int height = 0);
    void addRadios(Rows& rows, const QString& title, PreferenceRadio group, const QStringList& captions);
    ButtonPicture* addButton(QWidget& parent, const QRect& area, const QString& name, const QString& caption,
                             std::function<void()> action);
    QLineEdit* addText(Rows& rows, const QString& name, const QString& caption, const QString& value,
                       int captionWidth = 0);
    void keyboardClicks(ButtonPicture& picture, cButton& painter, std::function<void()> action);
    void showDependentTexts();
    void tabClicked();
    bool save();
    PreferenceTexts typedTexts() const;

    PreferencesSession m_session;
    std::unique_ptr<clsMouseTracker> m_ownTracker;
    clsMouseTracker* m_tracker = nullptr;
    RegionPicture* m_picTabs = nullptr;
    std::unique_ptr<clsGraphicRegionManager> m_tabMap;
    std::array<QWidget*, PageCount> m_pages{};
    int m_page = -1;
    std::map<int, ButtonPicture*> m_checks;
    std::map<int, std::unique_ptr<clsGrapicCtrls>> m_checkPainters;
    std::map<PreferenceRadio, Radios> m_radios;
    std::map<QString, ButtonPicture*> m_buttons;
    std::vector<std::unique_ptr<cButton>> m_buttonPainters;
    // A drawn control the keyboard reaches: Space clicks it.
    std::map<const QObject*, std::pair<cButton*, std::function<void()>>> m_keyboard;
    std::map<QString, QLineEdit*> m_texts;
    std::array<QLineEdit*, ThresholdCount> m_thresholds{};
    QString m_altKeys;
    bool m_saved = false;
};

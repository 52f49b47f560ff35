#pragma once

#include "frame/Preferences.h"

#include <QDialog>
#include <QString>

#include <array>
#include <map>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

// "Preferences": the program-wide settings on five pages. Clicks are written at once;
// Ok and the close box save the texts and thresholds (there is no Cancel). The proxy
// page only collects its four texts: the caller fills them and stores them afterwards.
class frmPreferences : public QDialog {
    Q_OBJECT
public:
    explicit frmPreferences(const ProxyValues& proxy, QWidget* parent = nullptr);
    ~frmPreferences() override;

    ProxyValues proxyValues() const;
    // True once the saving went through (the dialog then closes).
    bool saved() const { return m_saved; }
    std::optional<QString> captionToShow() const { return m_session.captionToShow(); }

    QCheckBox& check(int index) const { return *m_checks.at(index); }
    QLineEdit& thresholdText(Threshold threshold) const
    {
        return *m_thresholds[static_cast<std::size_t>(threshold)];
    }
    QLineEdit& text(const QString& name) const;
    QTabWidget& pages() const { return *m_pages; }
    // Ok: the saving, then the dialog closes unless the user stays to correct a path.
    void okClicked();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* generalPage();
    QWidget* stockStudyPage();
    QWidget* fileLocationsPage();
    QWidget* internetPage();
    QWidget* thresholdsPage();
    QCheckBox* addCheck(QWidget& page, int index);
    QButtonGroup* addRadios(QWidget& page, const QString& title, PreferenceRadio group, const QStringList& captions);
    QLineEdit* addText(QWidget& page, const QString& name, const QString& caption, const QString& value);
    void showDependentTexts();
    void pageChanged(int page);
    bool save();
    PreferenceTexts typedTexts() const;

    PreferencesSession m_session;
    QTabWidget* m_pages = nullptr;
    std::map<int, QCheckBox*> m_checks;
    std::map<QString, QLineEdit*> m_texts;
    std::array<QLineEdit*, ThresholdCount> m_thresholds{};
    QString m_altKeys;
    bool m_saved = false;
};
